#pragma once

#include <features/QOTISpecObject.h>
#include <math/QOTMathVector.h>
#include <product/QOTI3DGeoVisu.h>
#include <product/QOTIMovable.h>

/// A context is a product: its placement takes the coordinates of its part to global ones.
class QOTRvxGeometryServices {
 public:
  /// The position of a point, or the origin of an axis system; without a context, in the coordinates of its part.
  static HRESULT GetMathPoint(const QOTISpecObject_var& feature, QOTMathPoint& position,
                              QOTBaseUnknown* context = nullptr);

  static HRESULT ConvertLocalToGlobal(QOTMathPoint& point, QOTBaseUnknown* context);
  static HRESULT ConvertLocalToGlobal(QOTMathVector& vector, QOTBaseUnknown* context);
  static HRESULT ConvertGlobalToLocal(QOTMathPoint& point, QOTBaseUnknown* context);
  static HRESULT ConvertGlobalToLocal(QOTMathVector& vector, QOTBaseUnknown* context);

  /// The box around what is drawn, and the centre of its bottom face. They are in the coordinates of the part, so the
  /// host has no use for the placement. Fails when nothing is drawn.
  static HRESULT GetBaseCenter(QOTI3DGeoVisu* drawn, const QOTIMovable_var& placement, QOTMathPoint& baseCentre,
                               QOTMathPoint& low, QOTMathPoint& high);
  /// The length along a curve, in millimetres, from the place of `reference` to that of `point`: negative when the
  /// point comes first. Without a reference, it counts from the curve's start. A feature of another part is placed by
  /// its product, which is the first occurrence of that part when none is given.
  static HRESULT GetPointPositionOnCurve(const QOTISpecObject_var& point, const QOTISpecObject_var& curve,
                                         double& position, const QOTISpecObject_var& reference,
                                         QOTBaseUnknown* curveProduct, QOTBaseUnknown* referenceProduct);
  /// Likewise for a position in the coordinates of the curve's part.
  static HRESULT GetPointPositionOnCurve(const QOTMathPoint& point, const QOTISpecObject_var& curve, double& position,
                                         const QOTISpecObject_var& reference);
  static HRESULT GetElecPositionPointOnCurve(const QOTISpecObject_var& point, const QOTISpecObject_var& curve,
                                             double& position, const QOTISpecObject_var& reference = nullptr) {
    return GetPointPositionOnCurve(point, curve, position, reference, nullptr, nullptr);
  }
  /// The point that lies at a ratio, 0 to 1, of the curve's length.
  static HRESULT GetMathPointOnCurveFromLength(const QOTISpecObject_var& curve, double ratio, QOTMathPoint& point);

  /// 0 hides, any other value shows.
  static HRESULT SetVisibility(const QOTBaseUnknown_var& element, int show);
  /// A point by coordinates, filed under `father` and handed out counted.
  static HRESULT CreateCoordPoint(const QOTMathPoint& position, const QOTISpecObject_var& father,
                                  QOTISpecObject** point, int show);
  /// Whether the feature is a directional point whose reference point is filed under it.
  static HRESULT CheckIfRefPtOfDirPtIsAggregatedInItself(QOTISpecObject* point, QOTBoolean& aggregated);
};

using QOTOrzGeometryServices = QOTRvxGeometryServices;
