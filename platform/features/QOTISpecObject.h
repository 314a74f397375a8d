#pragma once

#include <runtime/QOTInterface.h>
#include <runtime/QOTList.h>

/// What stores the features and parameters of a part, and answers their factories.
QOT_DECLARE_INTERFACE(QOTIContainer);
class QOTIContainer : public QOTInterface<IID_QOTIContainer> {};

/// A feature.
QOT_DECLARE_INTERFACE(QOTISpecObject);
class QOTISpecObject : public QOTInterface<IID_QOTISpecObject> {
 public:
  /// The feature under which this one is filed, or null.
  virtual QOTISpecObject_var GetFather() = 0;
  /// Null once the feature is deleted.
  virtual QOTIContainer_var GetFeatureContainer() = 0;
  virtual QOTUnicodeString GetDisplayName() = 0;
  QOTUnicodeString GetName() { return GetDisplayName(); }
  virtual QOTUnicodeString GetTypeName() = 0;
  /// The host's feature types have no subtypes.
  bool IsSubTypeOf(const QOTUnicodeString& type) { return GetTypeName() == type; }
  /// Ends the definition of a new feature, and computes it.
  virtual HRESULT FinishFeature() = 0;
};

using QOTListValQOTISpecObject_var = QOTList<QOTISpecObject_var>;

/// An element that another part can refer to.
QOT_DECLARE_INTERFACE(QOTILinkableObject);
class QOTILinkableObject : public QOTInterface<IID_QOTILinkableObject> {};

/// A feature under which others are filed. The lists hold those that answer the named interface.
QOT_DECLARE_INTERFACE(QOTIDescendants);
class QOTIDescendants : public QOTInterface<IID_QOTIDescendants> {
 public:
  virtual HRESULT Append(const QOTISpecObject_var& feature) = 0;
  virtual void GetDirectChildren(const char* interfaceName, QOTListValQOTISpecObject_var& children) = 0;
  /// At every depth, each feature before its own children.
  virtual void GetAllChildren(const char* interfaceName, QOTListValQOTISpecObject_var& children) = 0;
};

QOT_DECLARE_INTERFACE(QOTIPVQProceduralView);
class QOTIPVQProceduralView : public QOTInterface<IID_QOTIPVQProceduralView> {
 public:
  /// The one mode of the host: the feature goes last under its new father.
  static constexpr int kAppend = 1;
  virtual HRESULT InsertInProceduralView(const QOTIDescendants_var& father, int mode) = 0;
};

QOT_DECLARE_INTERFACE(QOTIStructureAnalyse);
class QOTIStructureAnalyse : public QOTInterface<IID_QOTIStructureAnalyse> {
 public:
  /// The features that take this one as an input and answer the named interface, each once. An import is no user.
  virtual void ListUsers(const char* interfaceName, QOTListValQOTBaseUnknown_var& users) = 0;
  void ListUsersOfClass(const char* interfaceName, QOTListValQOTBaseUnknown_var& users) {
    ListUsers(interfaceName, users);
  }
};

/// Makes a feature of a vertex, an edge or a face.
enum QOTMfFeaturizeMode { MfPermanentBody };
QOT_DECLARE_INTERFACE(QOTIFeaturize);
class QOTIFeaturize : public QOTInterface<IID_QOTIFeaturize> {
 public:
  virtual QOTISpecObject_var Featurize(QOTMfFeaturizeMode mode) = 0;
  QOTISpecObject_var FeaturizeDefault() { return Featurize(MfPermanentBody); }
};

class QOTOrzSpecUpdate {
 public:
  /// Recomputes the feature (for a part or a set: what is filed under it) and its dirty inputs. A platform error that
  /// a build raises gives E_FAIL and stays the last error. The host updates alike whatever `silent` and `context` are.
  static HRESULT UpdateSP(const QOTISpecObject_var& feature, bool silent, const QOTUnicodeString& context);
};
