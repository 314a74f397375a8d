#pragma once

#include <routing/QOTARvxRoute.h>
#include <runtime/QOTSysWeakRef.h>

#include "frame/Extension.h"

namespace rvx {

/// The route view of a product. The plain work is done by the delegate, the discipline's own implementation.
class QOTERvxRoutePrd final : public Extension<QOTERvxRoutePrd, QOTARvxRoute> {
 public:
  // Forwarded to the delegate, after the outputs were reset.
  HRESULT PlacePartOnRoute(QOTRvxPartPositionData* position, QOTRawCollint& indices, QOTBaseUnknown* context,
                           const int* keepLink, const int* addDirectionalPoint, const int* importMode,
                           QOTIPLMNavOccurrence* occurrence, bool markDirty, int* blockingIndex,
                           QOTRawCollint* removedIndices) override;
  HRESULT UpdatePointAtIndex(const int* index, QOTIPLMNavOccurrence* occurrence) override;
  HRESULT InsertPoint(QOTBaseUnknown* point, int index, QOTIPLMNavOccurrence* occurrence, int mode, int* insertedIndex,
                      bool markDirty) override;
  HRESULT InsertPointInContext(QOTBaseUnknown* point, int index, QOTBaseUnknown* context,
                               QOTIPLMNavOccurrence* occurrence, int mode, int* insertedIndex, bool markDirty) override;
  HRESULT GetPoint(const int* index, QOTBaseUnknown** point) override;
  HRESULT GetNbPoints(int* count) override;
  HRESULT ListPoints(QOTListValQOTISpecObject_var& points) override;
  HRESULT ListAuxiliaryPoints(QOTListValQOTISpecObject_var& points) override;
  HRESULT GetGeomRoute(QOTISpecObject_var& geomRoute) override;
  HRESULT GetDefaultBendRadius(double* radius) override;
  HRESULT GetBendRadiusAtPoint(const int* index, double* radius) override;
  HRESULT QueryPointData(QOTBaseUnknown* context, const QOTMathPoint* point, QOTRvxPortData** data) override;
  HRESULT QueryPointDataWithCount(QOTBaseUnknown* context, const QOTMathPoint* point, QOTRvxPortData** data,
                                  int* count) override;
  HRESULT GetPortDataAtPoint(QOTBaseUnknown* context, const QOTMathPoint* point, QOTRvxPortData** data) override;
  HRESULT GetSegmentEnds(QOTBaseUnknown* context, const QOTMathPoint* point, QOTBaseUnknown** segment,
                         QOTMathPoint& start, QOTMathPoint& end) override;
  HRESULT LocateSegment(QOTBaseUnknown* context, const QOTMathPoint* point, int* segment, QOTMathPoint& start,
                        QOTMathPoint& end, bool local) override;
  HRESULT QueryPointDirection(QOTBaseUnknown* context, const int* index, QOTMathVector& direction) override;
  HRESULT QueryPointValue(QOTBaseUnknown* context, const int* index, QOTMathPoint& position) override;
  HRESULT UpdatePointLink(int index, const QOTIRvxRoute_var& linkedRoute, int* linkedIndex, int mode,
                          QOTIPLMNavOccurrence* occurrence, QOTBaseUnknown* context) override;
  HRESULT ListRealValues(QOTRawColldouble& values) override;
  HRESULT ApplyObject(QOTBaseUnknown* object) override;
  HRESULT SetPointFlag(const int* index, QOTBaseUnknown* context, bool flag) override;
  HRESULT ListIntegerValues(QOTRawCollint& values) override;
  HRESULT ListRelatedFeatures(QOTISpecObject_var feature, QOTListValQOTISpecObject_var& related,
                              QOTRawCollint& indices) override;
  HRESULT UpdateInOccurrence(QOTBaseUnknown* object, QOTIPLMNavOccurrence* occurrence) override;

 private:
  /// Null when the object's discipline has no route for it. Finding it switches the object to design mode.
  QOTIRvxRoute_var GetRouteDelegate();
  /// A route that is an occurrence is always addressed in itself.
  QOTIPLMNavOccurrence_var OwnOccurrenceOr(QOTIPLMNavOccurrence* given);

  template <class Operation, class... Arguments>
  HRESULT Forward(Operation operation, Arguments&&... arguments) {
    const QOTIRvxRoute_var delegate = GetRouteDelegate();
    return delegate ? (*delegate.*operation)(std::forward<Arguments>(arguments)...) : E_FAIL;
  }

  QOTHandle<QOTSysWeakRef> delegateRef_;
};

}  // namespace rvx
