#pragma once

#include <routing/QOTARvxRoute.h>
#include <runtime/QOTSysWeakRef.h>

#include "host/product/Product.h"

namespace host {

class GeomRoute;

/// A discipline's own implementation of the route interface: the plain edits of the geometric route. It is a component
/// of its own, owned by the route product.
class DisciplineRoute final : public Class<DisciplineRoute, QOTARvxRoute> {
 public:
  explicit DisciplineRoute(Product& route) : route_(Ref<QOTSysWeakRef>::Adopt(route.GetComponentWeakRef())) {}

  /// Null once the product is gone.
  Product* Route() const;

  HRESULT UpdatePointAtIndex(const int* index, QOTIPLMNavOccurrence* occurrence) override;
  HRESULT InsertPoint(QOTBaseUnknown* point, int index, QOTIPLMNavOccurrence* occurrence, int mode, int* insertedIndex,
                      bool markDirty) override;
  HRESULT GetPoint(const int* index, QOTBaseUnknown** point) override;
  HRESULT RemoveRoutePoints(const QOTRawCollint& indices, QOTIPLMNavOccurrence* occurrence, bool markDirty) override;
  HRESULT ReplacePoint(QOTBaseUnknown* newPoint, int index, QOTIPLMNavOccurrence* occurrence, bool markDirty,
                       bool withNode) override;
  HRESULT GetNbPoints(int* count) override;
  HRESULT ListPoints(QOTListValQOTISpecObject_var& points) override;
  HRESULT GetGeomRoute(QOTISpecObject_var& geomRoute) override;
  HRESULT GetDefaultBendRadius(double* radius) override;
  HRESULT GetBendRadiusAtPoint(const int* index, double* radius) override;
  HRESULT LocateSegment(QOTBaseUnknown* context, const QOTMathPoint* point, int* segment, QOTMathPoint& start,
                        QOTMathPoint& end, bool local) override;
  HRESULT UpdateRoute(QOTIPLMNavOccurrence* occurrence) override;

  HRESULT PlacePartOnRoute(QOTRvxPartPositionData* position, QOTRawCollint& indices, QOTBaseUnknown* context,
                           const int* keepLink, const int* addDirectionalPoint, const int* importMode,
                           QOTIPLMNavOccurrence* occurrence, bool markDirty, int* blockingIndex,
                           QOTRawCollint* removedIndices) override;
  /// The computed points.
  HRESULT ListAuxiliaryPoints(QOTListValQOTISpecObject_var& points) override;
  HRESULT GetPortDataAtPoint(QOTBaseUnknown* context, const QOTMathPoint* point, QOTRvxPortData** data) override;
  HRESULT IsolatePoint(const int* index) override;
  /// S_FALSE for a point that does not follow that route.
  HRESULT UpdatePointLink(int index, const QOTIRvxRoute_var& linkedRoute, int* linkedIndex, int mode,
                          QOTIPLMNavOccurrence* occurrence, QOTBaseUnknown* context) override;

 private:
  /// Runs `operation` on the geometric route; E_FAIL without one.
  template <class Operation>
  HRESULT OnGeometry(Operation operation) const;

  Ref<QOTSysWeakRef> route_;
};

/// Null for anything but a route product.
DisciplineRoute* DisciplineRouteOf(QOTBaseUnknown& object);
/// The product behind any of its views or behind its discipline route, so that the route adapter can serve both.
Product* ProductBehind(const QOTBaseUnknown* route);

}  // namespace host
