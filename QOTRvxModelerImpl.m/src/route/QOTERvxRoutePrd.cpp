/*
 * Passes route calls on to the delegate of the product's discipline. Most methods first reset
 * their outputs, so that a missing delegate or a failed call leaves no old values behind, and then
 * go through Forward, which fetches the delegate and returns E_FAIL without one. The delegate is
 * remembered by a weak reference that all calls share. Methods that take an occurrence replace it
 * by the object's own when it has one.
 */
#include "route/QOTERvxRoutePrd.h"

#include <routing/QOTOrzServices.h>

#include "support/Domain.h"
#include "support/Results.h"

namespace rvx {

QOTIRvxRoute_var QOTERvxRoutePrd::GetRouteDelegate() {
  if (delegateRef_) {
    // Adopt takes over the reference that GetComponent returned, without counting it again. If the
    // component is gone or no longer gives a route, the reference is dropped and the lookup below
    // starts afresh.
    if (QOTIRvxRoute_var known = QOTBaseUnknown_var::Adopt(delegateRef_->GetComponent())) return known;
    delegateRef_ = nullptr;
  }

  QOTIRvxRoute_var delegate = DisciplineInterface<QOTIRvxRoute>(this);
  if (!delegate) return nullptr;
  // Reached only once a delegate was found, so an object without a route is not switched. A call
  // answered from the remembered reference skips this step.
  QOTOrzPLMObjServices::ChangeToDesign(this);
  // The reference is weak, so remembering the delegate does not keep it alive.
  delegateRef_ = QOTHandle<QOTSysWeakRef>::Adopt(delegate->GetImpl()->GetComponentWeakRef());
  return delegate;
}

QOTIPLMNavOccurrence_var QOTERvxRoutePrd::OwnOccurrenceOr(QOTIPLMNavOccurrence* given) {
  QOTIPLMNavOccurrence_var own(this);
  // The given occurrence counts only when this object is none itself, and it may be null.
  return own ? own : QOTIPLMNavOccurrence_var(given);
}

HRESULT QOTERvxRoutePrd::PlacePartOnRoute(QOTRvxPartPositionData* position, QOTRawCollint& indices,
                                          QOTBaseUnknown* context, const int* keepLink, const int* addDirectionalPoint,
                                          const int* importMode, QOTIPLMNavOccurrence* occurrence, bool markDirty,
                                          int* blockingIndex, QOTRawCollint* removedIndices) {
  // Cleared before the delegate is fetched, so the list is empty even when there is none. The
  // blocking index and the removed indices are handed on as they came.
  indices.RemoveAll();
  // The handle made for the occurrence is a temporary that lives until the end of this statement,
  // and so outlasts the delegate's call.
  return Forward(&QOTIRvxRoute::PlacePartOnRoute, position, indices, context, keepLink, addDirectionalPoint, importMode,
                 OwnOccurrenceOr(occurrence), markDirty, blockingIndex, removedIndices);
}

HRESULT QOTERvxRoutePrd::UpdatePointAtIndex(const int* index, QOTIPLMNavOccurrence* occurrence) {
  return Forward(&QOTIRvxRoute::UpdatePointAtIndex, index, OwnOccurrenceOr(occurrence));
}

HRESULT QOTERvxRoutePrd::InsertPoint(QOTBaseUnknown* point, int index, QOTIPLMNavOccurrence* occurrence, int mode,
                                     int* insertedIndex, bool markDirty) {
  // Fetched here instead of through Forward, because the upkeep after the insertion needs the same
  // delegate.
  const QOTIRvxRoute_var delegate = GetRouteDelegate();
  if (!delegate) return E_FAIL;
  const HRESULT result =
      delegate->InsertPoint(point, index, OwnOccurrenceOr(occurrence), mode, insertedIndex, markDirty);
  // The upkeep runs only after a successful insertion at index 1 or above; an index of 0 or -1
  // skips it. Its status is ignored, and the caller gets the status of the insertion.
  if (SUCCEEDED(result) && index >= 1) UpdateNextParallelPointOnInsert(delegate, index);
  return result;
}

HRESULT QOTERvxRoutePrd::InsertPointInContext(QOTBaseUnknown* point, int index, QOTBaseUnknown* context,
                                              QOTIPLMNavOccurrence* occurrence, int mode, int* insertedIndex,
                                              bool markDirty) {
  return Forward(&QOTIRvxRoute::InsertPointInContext, point, index, context, OwnOccurrenceOr(occurrence), mode,
                 insertedIndex, markDirty);
}

HRESULT QOTERvxRoutePrd::GetPoint(const int* index, QOTBaseUnknown** point) {
  // A null output is refused before the delegate is looked up, so such a call cannot switch the
  // object to design mode.
  if (!Reset(point)) return E_INVALIDARG;
  return Forward(&QOTIRvxRoute::GetPoint, index, point);
}

HRESULT QOTERvxRoutePrd::GetNbPoints(int* count) {
  if (!Reset(count)) return E_INVALIDARG;
  return Forward(&QOTIRvxRoute::GetNbPoints, count);
}

HRESULT QOTERvxRoutePrd::ListPoints(QOTListValQOTISpecObject_var& points) {
  points.RemoveAll();
  return Forward(&QOTIRvxRoute::ListPoints, points);
}

HRESULT QOTERvxRoutePrd::ListAuxiliaryPoints(QOTListValQOTISpecObject_var& points) {
  points.RemoveAll();
  return Forward(&QOTIRvxRoute::ListAuxiliaryPoints, points);
}

HRESULT QOTERvxRoutePrd::GetGeomRoute(QOTISpecObject_var& geomRoute) {
  geomRoute = nullptr;
  return Forward(&QOTIRvxRoute::GetGeomRoute, geomRoute);
}

HRESULT QOTERvxRoutePrd::GetDefaultBendRadius(double* radius) {
  if (!Reset(radius)) return E_INVALIDARG;
  return Forward(&QOTIRvxRoute::GetDefaultBendRadius, radius);
}

HRESULT QOTERvxRoutePrd::GetBendRadiusAtPoint(const int* index, double* radius) {
  if (!Reset(radius)) return E_INVALIDARG;
  return Forward(&QOTIRvxRoute::GetBendRadiusAtPoint, index, radius);
}

HRESULT QOTERvxRoutePrd::QueryPointData(QOTBaseUnknown* context, const QOTMathPoint* point, QOTRvxPortData** data) {
  if (!Reset(data)) return E_INVALIDARG;
  return Forward(&QOTIRvxRoute::QueryPointData, context, point, data);
}

HRESULT QOTERvxRoutePrd::QueryPointDataWithCount(QOTBaseUnknown* context, const QOTMathPoint* point,
                                                 QOTRvxPortData** data, int* count) {
  // The count is reset ahead of the test on `data`, so it is defined even when `data` is null. A
  // null `count` is caught by the second half of the test, after `data` was reset.
  Reset(count);
  if (!Reset(data) || !count) return E_INVALIDARG;
  return Forward(&QOTIRvxRoute::QueryPointDataWithCount, context, point, data, count);
}

HRESULT QOTERvxRoutePrd::GetPortDataAtPoint(QOTBaseUnknown* context, const QOTMathPoint* point, QOTRvxPortData** data) {
  if (!Reset(data)) return E_INVALIDARG;
  return Forward(&QOTIRvxRoute::GetPortDataAtPoint, context, point, data);
}

HRESULT QOTERvxRoutePrd::GetSegmentEnds(QOTBaseUnknown* context, const QOTMathPoint* point, QOTBaseUnknown** segment,
                                        QOTMathPoint& start, QOTMathPoint& end) {
  // The ends are set before the segment is checked, so they hold defaults on each failing return
  // of this method.
  start = end = {};
  if (!Reset(segment)) return E_INVALIDARG;
  return Forward(&QOTIRvxRoute::GetSegmentEnds, context, point, segment, start, end);
}

HRESULT QOTERvxRoutePrd::LocateSegment(QOTBaseUnknown* context, const QOTMathPoint* point, int* segment,
                                       QOTMathPoint& start, QOTMathPoint& end, bool local) {
  start = end = {};
  if (!Reset(segment)) return E_INVALIDARG;
  return Forward(&QOTIRvxRoute::LocateSegment, context, point, segment, start, end, local);
}

HRESULT QOTERvxRoutePrd::QueryPointDirection(QOTBaseUnknown* context, const int* index, QOTMathVector& direction) {
  // The direction falls back on a unit vector and not on zero, so only the status tells a failure
  // from a real answer.
  direction = QOTMathI;
  return Forward(&QOTIRvxRoute::QueryPointDirection, context, index, direction);
}

HRESULT QOTERvxRoutePrd::QueryPointValue(QOTBaseUnknown* context, const int* index, QOTMathPoint& position) {
  position = {};
  return Forward(&QOTIRvxRoute::QueryPointValue, context, index, position);
}

HRESULT QOTERvxRoutePrd::UpdatePointLink(int index, const QOTIRvxRoute_var& linkedRoute, int* linkedIndex, int mode,
                                         QOTIPLMNavOccurrence* occurrence, QOTBaseUnknown* context) {
  // `linkedIndex` is handed on as it came, with no reset.
  return Forward(&QOTIRvxRoute::UpdatePointLink, index, linkedRoute, linkedIndex, mode, OwnOccurrenceOr(occurrence),
                 context);
}

HRESULT QOTERvxRoutePrd::ListRealValues(QOTRawColldouble& values) {
  values.RemoveAll();
  return Forward(&QOTIRvxRoute::ListRealValues, values);
}

HRESULT QOTERvxRoutePrd::ApplyObject(QOTBaseUnknown* object) { return Forward(&QOTIRvxRoute::ApplyObject, object); }

HRESULT QOTERvxRoutePrd::SetPointFlag(const int* index, QOTBaseUnknown* context, bool flag) {
  return Forward(&QOTIRvxRoute::SetPointFlag, index, context, flag);
}

HRESULT QOTERvxRoutePrd::ListIntegerValues(QOTRawCollint& values) {
  values.RemoveAll();
  return Forward(&QOTIRvxRoute::ListIntegerValues, values);
}

HRESULT QOTERvxRoutePrd::ListRelatedFeatures(QOTISpecObject_var feature, QOTListValQOTISpecObject_var& related,
                                             QOTRawCollint& indices) {
  // Both lists are emptied together, so a failed call cannot leave old indices beside an empty
  // list of features.
  related.RemoveAll();
  indices.RemoveAll();
  return Forward(&QOTIRvxRoute::ListRelatedFeatures, feature, related, indices);
}

HRESULT QOTERvxRoutePrd::UpdateInOccurrence(QOTBaseUnknown* object, QOTIPLMNavOccurrence* occurrence) {
  return Forward(&QOTIRvxRoute::UpdateInOccurrence, object, OwnOccurrenceOr(occurrence));
}

}  // namespace rvx
