#pragma once

#include <optional>

#include <routing/QOTARvxRoute.h>
#include <runtime/QOTSysWeakRef.h>

#include "frame/Extension.h"

namespace rvx {

class ConnectedImports;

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

  // Edits of points: the delegate's, with the upkeep and the clean-up around them.
  HRESULT RemoveRoutePoint(const int* index, QOTIPLMNavOccurrence* occurrence, QOTBaseUnknown* context, bool withNode,
                           int* blockingIndex, QOTRawCollint* removedIndices, bool markDirty) override;
  HRESULT RemoveRoutePoints(const QOTRawCollint& indices, QOTIPLMNavOccurrence* occurrence, bool markDirty) override;
  HRESULT RemoveRoutePointsKeepSpecs(const QOTRawCollint& indices, QOTListValQOTISpecObject_var& removedPoints,
                                     QOTListValQOTISpecObject_var& portReferences, QOTIPLMNavOccurrence* occurrence,
                                     bool markDirty) override;
  HRESULT ReplacePoint(QOTBaseUnknown* newPoint, int index, QOTIPLMNavOccurrence* occurrence, bool markDirty,
                       bool withNode) override;
  HRESULT IsolatePoint(const int* index) override;
  HRESULT RemoveIsolatedExternalReferences() override;

  // The route and what hangs on it.
  HRESULT UpdateRoute(QOTIPLMNavOccurrence* occurrence) override;
  HRESULT ListConnectedObjects(const bool& withConnected, const bool& withSupports, const bool& withInsulation,
                               QOTListPtrQOTBaseUnknown*& objects, QOTRawCollint* pointIndices,
                               QOTRawCollint* supportNodes, QOTRawCollPV* connectors,
                               QOTBaseUnknown_var context) override;
  HRESULT UpdateBranchConnection(QOTIPrdObject* target, QOTIPrdObject* source, int fromIndex, int toIndex,
                                 bool updateTargetFirst) override;
  HRESULT GetOrientationAtPoint(const int* index, QOTUnicodeString& orientation) override;
  HRESULT CorrectReferencesAfterEdit() override;

  // Parallel routes.
  HRESULT ListParallelRoutes(QOTListValQOTBaseUnknown_var& routes, QOTRawCollPV& pointLists,
                             QOTRawCollPV& firstIndexLists, QOTRawCollPV& secondIndexLists,
                             QOTRawCollPV& flagLists) override;
  HRESULT UpdateParallelRoutePoints(QOTRawCollint& oldIndices, QOTRawCollint& newIndices,
                                    QOTListValQOTBaseUnknown_var& routes, QOTRawCollPV& pointLists,
                                    QOTRawCollPV& firstIndexLists, QOTRawCollPV& secondIndexLists,
                                    QOTRawCollPV& flagLists) override;
  HRESULT UpdateParallelPoint(const QOTIWqmParallelPoint_var& point, const QOTIWqmParallelPoint_var& previousCreated,
                              const int* index, QOTIWqmParallelPoint_var& created, bool inOrder) override;

 private:
  struct OutgoingPoints;

  /// Null when the object's discipline has no route for it. Finding it switches the object to design mode.
  QOTIRvxRoute_var GetRouteDelegate();
  /// A route that is an occurrence is always addressed in itself.
  QOTIPLMNavOccurrence_var OwnOccurrenceOr(QOTIPLMNavOccurrence* given);

  /// Unlinks, unchains and hides the points, which stay in the route.
  OutgoingPoints Detach(QOTIRvxRoute* delegate, const QOTRawCollint& indices);
  /// Nothing for a point that the route passes twice, or not at all.
  std::optional<int> SoleIndexOf(QOTBaseUnknown* point);

  // The upkeep of parallel points. An edit goes ahead whether or not these succeed.
  HRESULT DeleteRemovedParallelPoint(const QOTIWqmParallelPoint_var& point);
  HRESULT UpdateNextParallelPointOnReplace(QOTBaseUnknown* newPoint, QOTIRvxRoute* delegate, int index);
  HRESULT UpdateNextParallelPointOnInsert(QOTIRvxRoute* delegate, int index);
  HRESULT RelinkParallelPointsToNewPoint(const QOTISpecObject_var& oldPoint, int index);
  /// After `removed` left the route, whose points were `former`: the parallel points that followed them through
  /// `imports` follow the points on either side instead.
  HRESULT FollowOverRemovedPoints(const ConnectedImports& imports, const QOTListValQOTISpecObject_var& former,
                                  const QOTListValQOTISpecObject_var& removed);
  HRESULT StartChainAt(const QOTIWqmParallelPoint_var& point, int index);
  HRESULT RepositionParallelPoint(const QOTIWqmParallelPoint_var& point, int index);

  template <class Operation, class... Arguments>
  HRESULT Forward(Operation operation, Arguments&&... arguments) {
    const QOTIRvxRoute_var delegate = GetRouteDelegate();
    return delegate ? (*delegate.*operation)(std::forward<Arguments>(arguments)...) : E_FAIL;
  }

  QOTHandle<QOTSysWeakRef> delegateRef_;
};

}  // namespace rvx
