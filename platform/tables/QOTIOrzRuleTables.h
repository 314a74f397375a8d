#pragma once

#include <routing/QOTIOrzRoute.h>
#include <tables/QOTIOrzWYDTable.h>

// The lookups that routing commands make in design-rule tables. After a failure, the lists must not be used.

QOT_DECLARE_INTERFACE(QOTIOrzAutomatedOffsetTable);
class QOTIOrzAutomatedOffsetTable : public QOTInterface<IID_QOTIOrzAutomatedOffsetTable> {
 public:
  /// Each key is named after its column. The last is "Discipline", which is "ALL" when no row matches the discipline
  /// of `disciplineObject`. `fluidObject` may be null.
  virtual HRESULT GetOffsetSearchKeys(const QOTBaseUnknown_var& item, const QOTBaseUnknown_var& disciplineObject,
                                      const QOTBaseUnknown_var& fluidObject, QOTListValQOTILmvParm_var& keys) = 0;
};

/// The keys of a route, a part or an equipment at one of its ports, as parallel lists.
QOT_DECLARE_INTERFACE(QOTIOrzConnectionTechnoTable);
class QOTIOrzConnectionTechnoTable : public QOTInterface<IID_QOTIOrzConnectionTechnoTable> {
 public:
  virtual HRESULT GetKeyValuesAtPort(const QOTBaseUnknown_var& object, const QOTBaseUnknown_var& port,
                                     QOTListValQOTUnicodeString& attributes, QOTListValQOTUnicodeString& columns,
                                     QOTListValQOTUnicodeString& values) = 0;
  virtual HRESULT GetKeyParametersAtPort(const QOTBaseUnknown_var& object, const QOTBaseUnknown_var& port,
                                         QOTListValQOTUnicodeString& attributes, QOTListValQOTUnicodeString& columns,
                                         QOTListValQOTILmvParm_var& keys) = 0;
};

QOT_DECLARE_INTERFACE(QOTIOrzDirectionalLengthTable);
class QOTIOrzDirectionalLengthTable : public QOTInterface<IID_QOTIOrzDirectionalLengthTable> {
 public:
  virtual HRESULT GetKeyValuesAtPort(const QOTBaseUnknown_var& route, const QOTBaseUnknown_var& port,
                                     QOTListValQOTUnicodeString& attributes, QOTListValQOTUnicodeString& values) = 0;
  /// Each key is named after its column.
  virtual HRESULT GetKeyParametersAtPort(const QOTBaseUnknown_var& route, const QOTBaseUnknown_var& port,
                                         QOTListValQOTUnicodeString& attributes, QOTListValQOTILmvParm_var& keys) = 0;
  /// The rows for flexible or for rigid routes; the whole table when it does not tell them apart.
  virtual HRESULT GetTableForFlexibility(QOTIOrzWYDTable_var& table, bool flexible) = 0;
};

QOT_DECLARE_INTERFACE(QOTIOrzSpoolRuleTable);
class QOTIOrzSpoolRuleTable : public QOTInterface<IID_QOTIOrzSpoolRuleTable> {
 public:
  /// A sub-type without a rule is inside the spool; an object whose data is missing is forbidden in it.
  enum Behavior { kInside = 1, kBorder = 2, kForbidden = 3, kInsideWithDifferentSpecification = 4 };

  /// Reports unknown behaviours and duplicate rules through the last error.
  virtual HRESULT CheckTable() = 0;
  virtual HRESULT GetPortSpoolBehavior(QOTBaseUnknown_var port, int* behavior) = 0;
  /// S_FALSE when the table has no rule for the object's sub-type.
  virtual HRESULT IsAllowedInSpool(const QOTBaseUnknown_var& object, QOTBoolean& allowed) = 0;
  virtual HRESULT HasDifferentSpecificationRule(QOTBoolean& hasRule) = 0;
  virtual HRESULT GetRouteEndSpoolBehavior(QOTIOrzRoute_var route, QOTBaseUnknown_var endPoint, int* behavior) = 0;
  virtual HRESULT GetFastenerSpoolBehavior(const QOTUnicodeString& endStyle, int* behavior) = 0;
};
