/*
 * Implements the route interface in two layers, so that a concrete route overrides only what it
 * supports. The first group declares shared behaviour; the second fails at once with E_NOTIMPL,
 * except for IsFlexibleRoute, which answers 0. These fallbacks ignore their arguments, so out
 * parameters keep whatever the caller put in them, and the result has to be checked before they
 * are read. No fallback calls another, so overriding one method does not bring related ones to
 * life. Each method is marked override, so a signature that drifts from the interface stops
 * compiling.
 */
#pragma once

#include <routing/QOTIRvxRoute.h>

/// The base of every implementation of the route interface.
class QOTARvxRoute : public QOTImplements<QOTIRvxRoute> {
 public:
  // What the adapter answers itself, for the route that the instance stands for.
  HRESULT GetSelectedSegment(QOTBaseUnknown* context, const QOTMathPoint& point, int& segment, int* nearerEnd) override;
  /// Discipline, size and section must agree. Layers of insulation, given from the inside, that differ in type or
  /// thickness are only refused. The lists are appended to.
  HRESULT IsCompatible(QOTBaseUnknown* other, QOTBoolean& compatible, QOTListValQOTUnicodeString* reasons,
                       QOTListPtrQOTBaseUnknown* ownInsulations, QOTListPtrQOTBaseUnknown* otherInsulations,
                       QOTRawCollint* refusedOwn, QOTRawCollint* refusedOther) override;
  /// Each new point sits on the port that the old one sits on, and carries what is connected to the old one.
  HRESULT ManageMergePortLinks(const QOTIPLMNavOccurrence_var& absorbed, const QOTRawCollint& oldIndices,
                               const QOTRawCollint& newIndices, QOTBaseUnknown* caller,
                               QOTBoolean sameDirection) override;
  // `node` refers to the caller's own pointer, so the call can make it point elsewhere. A caller
  // that still needs the earlier node must keep a copy of the pointer.
  HRESULT ListAssociatedNodes(const int& index, const QOTIPLMNavOccurrence_var& occurrence,
                              QOTRvxRouteNodeData*& node) override;
  HRESULT ListAssociatedNodesForSupport(const int& index, const QOTIPLMNavOccurrence_var& occurrence,
                                        QOTRvxRouteNodeData*& node, QOTBoolean& onSupport) override;
  HRESULT ListAssociatedNodesFromOffestPoint(const int& index, const QOTIPLMNavOccurrence_var& occurrence,
                                             QOTRvxRouteNodeData*& node) override;
  HRESULT GetSupportFromRouteNode(const QOTIRvxRoute_var& route, const int& index, QOTIPrdObject_var& support,
                                  QOTBoolean& isShared, int& supportIndex, QOTISpecObject* point,
                                  QOTBaseUnknown_var context) override;
  /// Each new point stands where its old point does, and is chained after the one before it.
  HRESULT CreateParallelRoutePtsWithLink(QOTIRvxRoute* master, QOTWqmParallelPointData* data, QOTISpecObject* linkPoint,
                                         QOTListValQOTBaseUnknown_var& oldPoints,
                                         QOTListValQOTBaseUnknown_var& masterPoints,
                                         QOTListValQOTBaseUnknown_var& secondMasterPoints,
                                         QOTListValQOTBaseUnknown_var& created) override;
  /// A point that something is still built on stays. Imports of a deleted point are frozen, and the imports that only
  /// it used go with it.
  HRESULT DeleteRemovedPointsOptimized(const QOTIPLMNavOccurrence_var& occurrence,
                                       QOTListValQOTISpecObject_var& removedPoints,
                                       QOTListValQOTISpecObject_var& portReferences) override;
  /// For a full copy of `source`: puts its port points in the range on the ports that their originals sit on.
  HRESULT UpdatePortLinks(const QOTIRvxRoute_var& source, const QOTIPLMNavOccurrence_var& occurrence,
                          const int& firstIndex, const int& lastIndex, QOTBaseUnknown* caller) override;

  // What it leaves to a derived class.
  HRESULT PlacePartOnRoute(QOTRvxPartPositionData*, QOTRawCollint&, QOTBaseUnknown*, const int*, const int*, const int*,
                           QOTIPLMNavOccurrence*, bool, int*, QOTRawCollint*) override {
    // A failure code, so FAILED() is true for it and a caller can tell an unsupported operation
    // from one that ran and found nothing to do, which would be S_OK or S_FALSE.
    return E_NOTIMPL;
  }
  HRESULT UpdatePointAtIndex(const int*, QOTIPLMNavOccurrence*) override { return E_NOTIMPL; }
  HRESULT InsertPoint(QOTBaseUnknown*, int, QOTIPLMNavOccurrence*, int, int*, bool) override { return E_NOTIMPL; }
  // Does not fall back on InsertPoint. A derived class that supports insertion both with and
  // without a context has to override the two methods separately.
  HRESULT InsertPointInContext(QOTBaseUnknown*, int, QOTBaseUnknown*, QOTIPLMNavOccurrence*, int, int*, bool) override {
    return E_NOTIMPL;
  }
  HRESULT GetPoint(const int*, QOTBaseUnknown**) override { return E_NOTIMPL; }
  HRESULT RemoveRoutePoint(const int*, QOTIPLMNavOccurrence*, QOTBaseUnknown*, bool, int*, QOTRawCollint*,
                           bool) override {
    return E_NOTIMPL;
  }
  // Does not loop over RemoveRoutePoint, so a class that overrides only the removal of one point
  // still refuses a list, even an empty one or one with a single index.
  HRESULT RemoveRoutePoints(const QOTRawCollint&, QOTIPLMNavOccurrence*, bool) override { return E_NOTIMPL; }
  HRESULT RemoveRoutePointsKeepSpecs(const QOTRawCollint&, QOTListValQOTISpecObject_var&, QOTListValQOTISpecObject_var&,
                                     QOTIPLMNavOccurrence*, bool) override {
    return E_NOTIMPL;
  }
  HRESULT ReplacePoint(QOTBaseUnknown*, int, QOTIPLMNavOccurrence*, bool, bool) override { return E_NOTIMPL; }
  // The count is not set to 0. A caller that loops up to it without checking the result would use
  // whatever value its variable had before.
  HRESULT GetNbPoints(int*) override { return E_NOTIMPL; }
  // The list is neither filled nor cleared. After this fallback an empty list does not mean a
  // route without points; only the result tells the two apart.
  HRESULT ListPoints(QOTListValQOTISpecObject_var&) override { return E_NOTIMPL; }
  HRESULT ListAuxiliaryPoints(QOTListValQOTISpecObject_var&) override { return E_NOTIMPL; }
  HRESULT GetGeomRoute(QOTISpecObject_var&) override { return E_NOTIMPL; }
  // No radius is written, not even 0. A class without a default radius can leave this as it is,
  // and its callers then have to supply their own value.
  HRESULT GetDefaultBendRadius(double*) override { return E_NOTIMPL; }
  HRESULT GetBendRadiusAtPoint(const int*, double*) override { return E_NOTIMPL; }
  HRESULT QueryPointData(QOTBaseUnknown*, const QOTMathPoint*, QOTRvxPortData**) override { return E_NOTIMPL; }
  HRESULT QueryPointDataWithCount(QOTBaseUnknown*, const QOTMathPoint*, QOTRvxPortData**, int*) override {
    return E_NOTIMPL;
  }
  HRESULT GetPortDataAtPoint(QOTBaseUnknown*, const QOTMathPoint*, QOTRvxPortData**) override { return E_NOTIMPL; }
  // The two end points stay as they were. Freshly declared ones are both (0, 0, 0), which would
  // read as a segment of length zero at the origin if the failure were ignored.
  HRESULT GetSegmentEnds(QOTBaseUnknown*, const QOTMathPoint*, QOTBaseUnknown**, QOTMathPoint&,
                         QOTMathPoint&) override {
    return E_NOTIMPL;
  }
  HRESULT GetSegmentExtremity(QOTBaseUnknown*, int&, QOTMathPoint&, QOTMathPoint&) override { return E_NOTIMPL; }
  HRESULT LocateSegment(QOTBaseUnknown*, const QOTMathPoint*, int*, QOTMathPoint&, QOTMathPoint&, bool) override {
    return E_NOTIMPL;
  }
  HRESULT UpdateRoute(QOTIPLMNavOccurrence*) override { return E_NOTIMPL; }
  // The vector stays untouched. A fresh one is (0, 0, 0), and normalizing it gives (1, 0, 0),
  // which looks like a real direction, so check the result first.
  HRESULT QueryPointDirection(QOTBaseUnknown*, const int*, QOTMathVector&) override { return E_NOTIMPL; }
  HRESULT QueryPointValue(QOTBaseUnknown*, const int*, QOTMathPoint&) override { return E_NOTIMPL; }
  // The one fallback that returns no HRESULT and so cannot report that it is unsupported. The 0
  // means "not flexible" and is not S_OK; a flexible route must override this, or its callers will
  // take it for a rigid one.
  QOTBoolean IsFlexibleRoute(QOTISpecObject_var&) override { return 0; }
  HRESULT UpdatePointLink(int, const QOTIRvxRoute_var&, int*, int, QOTIPLMNavOccurrence*, QOTBaseUnknown*) override {
    return E_NOTIMPL;
  }
  HRESULT ListRealValues(QOTRawColldouble&) override { return E_NOTIMPL; }
  HRESULT ApplyObject(QOTBaseUnknown*) override { return E_NOTIMPL; }
  HRESULT UpdateBranchConnection(QOTIPrdObject*, QOTIPrdObject*, int, int, bool) override { return E_NOTIMPL; }
  // The list is passed as a reference to a pointer, and this fallback allocates nothing. A caller
  // that deletes the list afterwards should start it at null, so that the delete has no effect
  // after a failure.
  HRESULT ListConnectedObjects(const bool&, const bool&, const bool&, QOTListPtrQOTBaseUnknown*&, QOTRawCollint*,
                               QOTRawCollint*, QOTRawCollPV*, QOTBaseUnknown_var) override {
    return E_NOTIMPL;
  }
  HRESULT IsolatePoint(const int*) override { return E_NOTIMPL; }
  HRESULT UpdateGuideCurve(QOTBoolean*) override { return E_NOTIMPL; }
  // Shares its name with the overload answered above; the type of the fourth argument, math points
  // here and old point objects there, selects between them. A derived class that overrides just
  // one of them hides the other for calls made through the derived type, unless it adds a
  // using-declaration.
  HRESULT CreateParallelRoutePtsWithLink(QOTIRvxRoute*, QOTWqmParallelPointData*, QOTISpecObject*,
                                         QOTListPtrQOTMathPoint&, QOTListValQOTBaseUnknown_var&,
                                         QOTListValQOTBaseUnknown_var&, QOTListValQOTBaseUnknown_var&) override {
    return E_NOTIMPL;
  }
  // Separate from DeleteRemovedPointsOptimized, which has its own answer above. Calls to this one
  // do not reach it and delete nothing.
  HRESULT DeleteRemovedPoints(QOTListValQOTISpecObject_var&) override { return E_NOTIMPL; }
  HRESULT SetPointFlag(const int*, QOTBaseUnknown*, bool) override { return E_NOTIMPL; }
  HRESULT UpdateParallelRoutePoints(QOTRawCollint&, QOTRawCollint&, QOTListValQOTBaseUnknown_var&, QOTRawCollPV&,
                                    QOTRawCollPV&, QOTRawCollPV&, QOTRawCollPV&) override {
    return E_NOTIMPL;
  }
  HRESULT ListParallelRoutes(QOTListValQOTBaseUnknown_var&, QOTRawCollPV&, QOTRawCollPV&, QOTRawCollPV&,
                             QOTRawCollPV&) override {
    return E_NOTIMPL;
  }
  HRESULT UpdateParallelPoint(const QOTIWqmParallelPoint_var&, const QOTIWqmParallelPoint_var&, const int*,
                              QOTIWqmParallelPoint_var&, bool) override {
    return E_NOTIMPL;
  }
  HRESULT GetOrientationAtPoint(const int*, QOTUnicodeString&) override { return E_NOTIMPL; }
  // Fails even when there is nothing to correct. A derived class for which this step is needless
  // should override it to return S_OK if its callers stop at the first failure.
  HRESULT CorrectReferencesAfterEdit() override { return E_NOTIMPL; }
  HRESULT ListIntegerValues(QOTRawCollint&) override { return E_NOTIMPL; }
  HRESULT ListRelatedFeatures(QOTISpecObject_var, QOTListValQOTISpecObject_var&, QOTRawCollint&) override {
    return E_NOTIMPL;
  }
  HRESULT UpdateInOccurrence(QOTBaseUnknown*, QOTIPLMNavOccurrence*) override { return E_NOTIMPL; }
  HRESULT RemoveIsolatedExternalReferences() override { return E_NOTIMPL; }
  HRESULT UpdateLocalSlackOnFlexCurve(QOTISpecObject_var, QOTISpecObject_var) override { return E_NOTIMPL; }
  HRESULT ManageTangencyOnPoint(const QOTISpecObject_var&, const QOTIRvxPort_var&, const QOTIPLMNavOccurrence_var&,
                                const QOTIPLMNavOccurrence_var&, const int&) override {
    return E_NOTIMPL;
  }
  // No attribute is set, and an empty list fails in the same way as a full one.
  HRESULT SetAttributeOnRoute(QOTBaseUnknown*, const QOTListValQOTBaseUnknown_var&) override { return E_NOTIMPL; }
};
