#pragma once

#include <features/QOTISpecObject.h>
#include <geometry/QOTGeoFactory.h>

/// The result of a feature. Only that of a feature which answers QOTIBuild can be replaced, by one body.
QOT_DECLARE_INTERFACE(QOTIGeometricalElement);
class QOTIGeometricalElement : public QOTInterface<IID_QOTIGeometricalElement> {
 public:
  virtual QOTBody_var GetBodyResult() = 0;
  virtual HRESULT ResetResult() = 0;
  virtual HRESULT SetResult(const QOTList<QOTBody_var>& bodies) = 0;
};

/// A vertex, an edge or a face of another feature's result.
QOT_DECLARE_INTERFACE(QOTIMfBRep);
class QOTIMfBRep : public QOTInterface<IID_QOTIMfBRep> {
 public:
  virtual QOTBody_var GetBody() = 0;
};

class QOTGmoUtilitiesBody {
 public:
  /// Null for a feature without a result.
  static QOTBody_var GetFirstBody(QOTBaseUnknown* feature);
  /// A point, the origin of a frame or the start of a curve; null for any other body.
  static QOTPoint_var GetFirstVertex(QOTBody* body);
  static QOTGeoFactory_var GetGeoFactory(QOTBaseUnknown* feature);
  static bool GetBodyFromMathPoint(QOTGeoFactory* factory, const QOTMathPoint& point, QOTBody_var& body);
  /// The unit tangent of the curve where it comes closest to the point, and that place. Zero for other bodies.
  static QOTMathVector GetTangent(QOTBody* curve, QOTBody* point, QOTGeoFactory* factory, QOTMathPoint& place);
};
