#pragma once

#include <features/QOTISpecObject.h>

/// The root feature of a container.
QOT_DECLARE_INTERFACE(QOTIPrtPart);
class QOTIPrtPart : public QOTInterface<IID_QOTIPrtPart> {
 public:
  /// Where the part's solids go.
  virtual QOTISpecObject_var GetMainBody() = 0;
  /// The feature under which the user's next features go; null when there is none.
  virtual QOTISpecObject_var GetCurrentFeature() = 0;
  virtual HRESULT SetCurrentFeature(const QOTISpecObject_var& feature) = 0;
  HRESULT ActivateFeature(const QOTISpecObject_var& feature) { return SetCurrentFeature(feature); }
  /// The construction geometry in the part and its geometrical sets: every feature with a result, but for solids,
  /// surfaces and what belongs to a route.
  virtual QOTListValQOTISpecObject_var ListGeometryFeatures() = 0;
};

QOT_DECLARE_INTERFACE(QOTIPrtContainer);
class QOTIPrtContainer : public QOTInterface<IID_QOTIPrtContainer> {
 public:
  virtual QOTISpecObject_var GetPart() = 0;
  /// What holds the geometry. It answers QOTGeoFactory.
  virtual QOTBaseUnknown_var GetGeometricContainer() = 0;
};

// A geometrical set answers both of these.
QOT_DECLARE_INTERFACE(QOTIPVQTool);
class QOTIPVQTool : public QOTInterface<IID_QOTIPVQTool> {};
QOT_DECLARE_INTERFACE(QOTIMmiGeometricalSet);
class QOTIMmiGeometricalSet : public QOTInterface<IID_QOTIMmiGeometricalSet> {};

class QOTOrzPartServices {
 public:
  static HRESULT GetPartFromPartElement(QOTBaseUnknown* feature, QOTIPrtPart_var& part);
  /// The host inserts a set nowhere but directly under the part.
  static HRESULT InsertGeometricalSet(const QOTIPrtPart_var& part, QOTISpecObject_var& set, bool underPart,
                                      bool makeCurrent);
  /// Deletes the feature with everything that is filed under it.
  static HRESULT RemovePartFeature(QOTBaseUnknown* feature);
};
