#pragma once

#include <features/QOTISpecObject.h>
#include <math/QOTMathVector.h>
#include <product/QOTIPLMNavigation.h>
#include <product/QOTIPrdObject.h>

class QOTIRvxPort;
class QOTIWqmParallelPoint;
class QOTRvxPartPositionData;
class QOTRvxPortData;
class QOTRvxRouteNodeData;
struct QOTWqmParallelPointData;
using QOTIRvxPort_var = QOTHandle<QOTIRvxPort>;
using QOTIWqmParallelPoint_var = QOTHandle<QOTIWqmParallelPoint>;
using QOTListPtrQOTMathPoint = QOTList<QOTMathPoint*>;

/// A route: an ordered list of points with a section swept along them.
///
/// Indices are 1-based and lengths are in millimetres. Pointers that are handed out are counted. An `occurrence` names
/// the occurrence in which a route reference is addressed, and may be null. A `context` is the product whose placement
/// takes the route's coordinates to those of the points that are passed or returned.
QOT_DECLARE_INTERFACE(QOTIRvxRoute);
class QOTIRvxRoute : public QOTInterface<IID_QOTIRvxRoute> {
 public:
  /// Puts the route point that `position` names on its port; `indices` receives the points that changed.
  virtual HRESULT PlacePartOnRoute(QOTRvxPartPositionData* position, QOTRawCollint& indices, QOTBaseUnknown* context,
                                   const int* keepLink, const int* addDirectionalPoint, const int* importMode,
                                   QOTIPLMNavOccurrence* occurrence, bool markDirty, int* blockingIndex,
                                   QOTRawCollint* removedIndices) = 0;
  virtual HRESULT UpdatePointAtIndex(const int* index, QOTIPLMNavOccurrence* occurrence) = 0;
  /// The point takes the index; an index below 1 appends it. `insertedIndex` may be null.
  virtual HRESULT InsertPoint(QOTBaseUnknown* point, int index, QOTIPLMNavOccurrence* occurrence, int mode,
                              int* insertedIndex, bool markDirty) = 0;
  virtual HRESULT InsertPointInContext(QOTBaseUnknown* point, int index, QOTBaseUnknown* context,
                                       QOTIPLMNavOccurrence* occurrence, int mode, int* insertedIndex,
                                       bool markDirty) = 0;
  virtual HRESULT GetPoint(const int* index, QOTBaseUnknown** point) = 0;

  /// With `blockingIndex` given, an insulation that ends at the point vetoes the removal: S_OK with that index.
  virtual HRESULT RemoveRoutePoint(const int* index, QOTIPLMNavOccurrence* occurrence, QOTBaseUnknown* context,
                                   bool withNode, int* blockingIndex, QOTRawCollint* removedIndices,
                                   bool markDirty) = 0;
  virtual HRESULT RemoveRoutePoints(const QOTRawCollint& indices, QOTIPLMNavOccurrence* occurrence, bool markDirty) = 0;
  virtual HRESULT RemoveRoutePointsKeepSpecs(const QOTRawCollint& indices, QOTListValQOTISpecObject_var& removedPoints,
                                             QOTListValQOTISpecObject_var& portReferences,
                                             QOTIPLMNavOccurrence* occurrence, bool markDirty) = 0;
  virtual HRESULT DeleteRemovedPointsOptimized(const QOTIPLMNavOccurrence_var& occurrence,
                                               QOTListValQOTISpecObject_var& removedPoints,
                                               QOTListValQOTISpecObject_var& portReferences) = 0;
  virtual HRESULT ReplacePoint(QOTBaseUnknown* newPoint, int index, QOTIPLMNavOccurrence* occurrence, bool markDirty,
                               bool withNode) = 0;

  virtual HRESULT GetNbPoints(int* count) = 0;
  virtual HRESULT ListPoints(QOTListValQOTISpecObject_var& points) = 0;
  virtual HRESULT ListAuxiliaryPoints(QOTListValQOTISpecObject_var& points) = 0;
  virtual HRESULT GetGeomRoute(QOTISpecObject_var& geomRoute) = 0;
  virtual HRESULT GetDefaultBendRadius(double* radius) = 0;
  virtual HRESULT GetBendRadiusAtPoint(const int* index, double* radius) = 0;

  virtual HRESULT QueryPointData(QOTBaseUnknown* context, const QOTMathPoint* point, QOTRvxPortData** data) = 0;
  virtual HRESULT QueryPointDataWithCount(QOTBaseUnknown* context, const QOTMathPoint* point, QOTRvxPortData** data,
                                          int* count) = 0;
  virtual HRESULT GetPortDataAtPoint(QOTBaseUnknown* context, const QOTMathPoint* point, QOTRvxPortData** data) = 0;
  /// The segment nearest to the point. Segment i runs from point i to point i + 1; `nearerEnd` may be null.
  virtual HRESULT GetSelectedSegment(QOTBaseUnknown* context, const QOTMathPoint& point, int& segment,
                                     int* nearerEnd) = 0;
  virtual HRESULT GetSegmentEnds(QOTBaseUnknown* context, const QOTMathPoint* point, QOTBaseUnknown** segment,
                                 QOTMathPoint& start, QOTMathPoint& end) = 0;
  virtual HRESULT GetSegmentExtremity(QOTBaseUnknown* context, int& segment, QOTMathPoint& start,
                                      QOTMathPoint& end) = 0;
  /// With `local`, the ends are given in the route's own coordinates.
  virtual HRESULT LocateSegment(QOTBaseUnknown* context, const QOTMathPoint* point, int* segment, QOTMathPoint& start,
                                QOTMathPoint& end, bool local) = 0;
  virtual HRESULT UpdateRoute(QOTIPLMNavOccurrence* occurrence) = 0;

  /// The node of points on the ports of one part, or of a point that directional points count from. Like the two
  /// lookups for offset points and for supports, it gives S_FALSE and null for a point in no such node.
  virtual HRESULT ListAssociatedNodes(const int& index, const QOTIPLMNavOccurrence_var& occurrence,
                                      QOTRvxRouteNodeData*& node) = 0;
  virtual HRESULT UpdatePortLinks(const QOTIRvxRoute_var& source, const QOTIPLMNavOccurrence_var& occurrence,
                                  const int& firstIndex, const int& lastIndex, QOTBaseUnknown* caller) = 0;
  virtual HRESULT ManageMergePortLinks(const QOTIPLMNavOccurrence_var& absorbed, const QOTRawCollint& oldIndices,
                                       const QOTRawCollint& newIndices, QOTBaseUnknown* caller,
                                       QOTBoolean sameDirection) = 0;
  virtual HRESULT QueryPointDirection(QOTBaseUnknown* context, const int* index, QOTMathVector& direction) = 0;
  virtual HRESULT QueryPointValue(QOTBaseUnknown* context, const int* index, QOTMathPoint& position) = 0;
  virtual QOTBoolean IsFlexibleRoute(QOTISpecObject_var& flexibleCurve) = 0;
  /// Frees the point at the index from `linkedRoute`; `linkedIndex` receives the point of that route it followed.
  virtual HRESULT UpdatePointLink(int index, const QOTIRvxRoute_var& linkedRoute, int* linkedIndex, int mode,
                                  QOTIPLMNavOccurrence* occurrence, QOTBaseUnknown* context) = 0;
  virtual HRESULT IsCompatible(QOTBaseUnknown* other, QOTBoolean& compatible, QOTListValQOTUnicodeString* reasons,
                               QOTListPtrQOTBaseUnknown* ownInsulations, QOTListPtrQOTBaseUnknown* otherInsulations,
                               QOTRawCollint* refusedOwn, QOTRawCollint* refusedOther) = 0;
  virtual HRESULT ListRealValues(QOTRawColldouble& values) = 0;
  virtual HRESULT ApplyObject(QOTBaseUnknown* object) = 0;
  /// Moves the branch ports of `source` that lie strictly between two of its points to `target`. An index below 1 sets
  /// no limit.
  virtual HRESULT UpdateBranchConnection(QOTIPrdObject* target, QOTIPrdObject* source, int fromIndex, int toIndex,
                                         bool updateTargetFirst) = 0;
  /// S_FALSE and null for a point that sits on no support. `supportIndex` is the number of the support's port.
  virtual HRESULT GetSupportFromRouteNode(const QOTIRvxRoute_var& route, const int& index, QOTIPrdObject_var& support,
                                          QOTBoolean& isShared, int& supportIndex, QOTISpecObject* point,
                                          QOTBaseUnknown_var context) = 0;
  virtual HRESULT ListAssociatedNodesForSupport(const int& index, const QOTIPLMNavOccurrence_var& occurrence,
                                                QOTRvxRouteNodeData*& node, QOTBoolean& onSupport) = 0;
  virtual HRESULT ListAssociatedNodesFromOffestPoint(const int& index, const QOTIPLMNavOccurrence_var& occurrence,
                                                     QOTRvxRouteNodeData*& node) = 0;
  /// The caller owns `objects`, which must be null on entry and stays null when nothing is found.
  virtual HRESULT ListConnectedObjects(const bool& withConnected, const bool& withSupports, const bool& withInsulation,
                                       QOTListPtrQOTBaseUnknown*& objects, QOTRawCollint* pointIndices,
                                       QOTRawCollint* supportNodes, QOTRawCollPV* connectors,
                                       QOTBaseUnknown_var context) = 0;
  /// Puts an independent point in the place of the one at the index.
  virtual HRESULT IsolatePoint(const int* index) = 0;
  virtual HRESULT UpdateGuideCurve(QOTBoolean* changed) = 0;

  virtual HRESULT CreateParallelRoutePtsWithLink(QOTIRvxRoute* master, QOTWqmParallelPointData* data,
                                                 QOTISpecObject* linkPoint, QOTListPtrQOTMathPoint& positions,
                                                 QOTListValQOTBaseUnknown_var& masterPoints,
                                                 QOTListValQOTBaseUnknown_var& secondMasterPoints,
                                                 QOTListValQOTBaseUnknown_var& created) = 0;
  virtual HRESULT CreateParallelRoutePtsWithLink(QOTIRvxRoute* master, QOTWqmParallelPointData* data,
                                                 QOTISpecObject* linkPoint, QOTListValQOTBaseUnknown_var& oldPoints,
                                                 QOTListValQOTBaseUnknown_var& masterPoints,
                                                 QOTListValQOTBaseUnknown_var& secondMasterPoints,
                                                 QOTListValQOTBaseUnknown_var& created) = 0;
  virtual HRESULT DeleteRemovedPoints(QOTListValQOTISpecObject_var& removedPoints) = 0;
  virtual HRESULT SetPointFlag(const int* index, QOTBaseUnknown* context, bool flag) = 0;
  virtual HRESULT UpdateParallelRoutePoints(QOTRawCollint& oldIndices, QOTRawCollint& newIndices,
                                            QOTListValQOTBaseUnknown_var& routes, QOTRawCollPV& pointLists,
                                            QOTRawCollPV& firstIndexLists, QOTRawCollPV& secondIndexLists,
                                            QOTRawCollPV& flagLists) = 0;
  /// For each route, appends one new inner list to each raw list; the caller deletes them. They are, in order, a
  /// QOTListValQOTBaseUnknown_var, two QOTRawCollint and a QOTListValQOTBoolean.
  virtual HRESULT ListParallelRoutes(QOTListValQOTBaseUnknown_var& routes, QOTRawCollPV& pointLists,
                                     QOTRawCollPV& firstIndexLists, QOTRawCollPV& secondIndexLists,
                                     QOTRawCollPV& flagLists) = 0;
  virtual HRESULT UpdateParallelPoint(const QOTIWqmParallelPoint_var& point,
                                      const QOTIWqmParallelPoint_var& previousCreated, const int* index,
                                      QOTIWqmParallelPoint_var& created, bool inOrder) = 0;

  virtual HRESULT GetOrientationAtPoint(const int* index, QOTUnicodeString& orientation) = 0;
  virtual HRESULT CorrectReferencesAfterEdit() = 0;
  virtual HRESULT ListIntegerValues(QOTRawCollint& values) = 0;
  virtual HRESULT ListRelatedFeatures(QOTISpecObject_var feature, QOTListValQOTISpecObject_var& related,
                                      QOTRawCollint& indices) = 0;
  virtual HRESULT UpdateInOccurrence(QOTBaseUnknown* object, QOTIPLMNavOccurrence* occurrence) = 0;
  virtual HRESULT RemoveIsolatedExternalReferences() = 0;
  virtual HRESULT UpdateLocalSlackOnFlexCurve(QOTISpecObject_var curve, QOTISpecObject_var point) = 0;
  virtual HRESULT ManageTangencyOnPoint(const QOTISpecObject_var& point, const QOTIRvxPort_var& port,
                                        const QOTIPLMNavOccurrence_var& occurrence,
                                        const QOTIPLMNavOccurrence_var& portOccurrence, const int& index) = 0;
  virtual HRESULT SetAttributeOnRoute(QOTBaseUnknown* route, const QOTListValQOTBaseUnknown_var& attributes) = 0;
};
