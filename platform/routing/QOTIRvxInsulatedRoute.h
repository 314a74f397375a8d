#pragma once

#include <math/QOTMathVector.h>
#include <runtime/QOTInterface.h>

/// A route as what carries insulations. Each covers a span between two nodes; one whose span lies within that of
/// another is a layer on top of it.
///
/// Node indices are 1-based; thicknesses and set-backs are in metres. A lookup that takes an index and a node uses the
/// node when the index is below 1. Raw pointer lists are emptied and filled with counted entries; an output that is
/// passed by pointer may be null, except `found`. The lookups with `found` list from the innermost layer outward.
QOT_DECLARE_INTERFACE(QOTIRvxInsulatedRoute);
class QOTIRvxInsulatedRoute : public QOTInterface<IID_QOTIRvxInsulatedRoute> {
 public:
  /// As a side, the last node.
  static constexpr int kLastNode = -1;

  /// Builds an empty insulation occurrence on a span. Each set-back, which may be null, moves an end into the span.
  virtual HRESULT InsulateSpan(QOTBaseUnknown* insulation, const int* start, const int* end,
                               const QOTUnicodeString& type, const double* thickness, const double* setBack1,
                               const double* setBack2) = 0;
  /// Puts the node at `side` into the geometric routes of the insulations that touch it; without a list, of all.
  virtual HRESULT RelinkInsulationsAtRouteEnd(int side, int skipEnds, const QOTListPtrQOTBaseUnknown* insulations) = 0;
  /// S_OK when no insulation ends at the node.
  virtual HRESULT CheckNodeIsInsulationEnd(int index) = 0;
  virtual HRESULT MoveInsulationEndsToNode(QOTBaseUnknown* newNode, int index) = 0;
  virtual HRESULT ResizeInsulationLayers() = 0;
  /// Gives each insulation the route's bend radii.
  virtual HRESULT SyncInsulationSweepParameters() = 0;
  /// The thickness and the number of the insulations whose spans contain this one.
  virtual HRESULT GetLayerThicknessOnSpan(int start, int end, double* sum, int* count) = 0;

  /// Those that cover the whole segment on which the point was picked. A rigid route takes the point and the context
  /// as QOTIRvxRoute::GetSelectedSegment does; one seen through control points, in the coordinates of the context.
  virtual HRESULT GetInsulationsAtPoint(const QOTMathPoint& point, QOTBaseUnknown* context, bool* found,
                                        QOTListPtrQOTBaseUnknown* insulations) = 0;
  /// Those whose span holds the node; none at an end of the route.
  virtual HRESULT GetInsulationsAtNode(const int* index, QOTBaseUnknown* node, bool* found,
                                       QOTListPtrQOTBaseUnknown* insulations) = 0;
  /// Those that reach beyond the node on both sides, with their set-backs.
  virtual HRESULT GetInsulationsPassingPoint(const int* index, QOTBaseUnknown* node, bool* found,
                                             QOTListPtrQOTBaseUnknown* insulations) = 0;
  /// For each, also its end point at the node, and 1 when that is its first end or 0 when it is its second.
  virtual HRESULT GetInsulationsEndingAtNode(const int* index, QOTBaseUnknown* node, bool* found,
                                             QOTListPtrQOTBaseUnknown* insulations, QOTListPtrQOTBaseUnknown* endPoints,
                                             QOTRawCollint* atFirstEnd) = 0;
  /// Those between two nodes, in the route's own order; a bound below 1 sets no limit. The positions are those of the
  /// nodes in the route's part, and are given only together with their indices.
  virtual HRESULT GetInsulationInfo(QOTListValQOTBaseUnknown_var& insulations, int first, int last,
                                    QOTListValQOTBaseUnknown_var* endPoints1, QOTListValQOTBaseUnknown_var* endPoints2,
                                    QOTRawCollint* indices1, QOTRawCollint* indices2,
                                    QOTListValQOTMathPoint* positions1, QOTListValQOTMathPoint* positions2) = 0;
  /// Moves insulations, as GetInsulationInfo recorded them before an edit, onto this route. The old and the new
  /// indices map the recorded nodes to those of this route.
  virtual HRESULT ReattachInsulationsAfterEdit(const bool* sameOrientation,
                                               const QOTListValQOTBaseUnknown_var& insulations,
                                               const QOTListValQOTBaseUnknown_var& endPoints1,
                                               const QOTListValQOTBaseUnknown_var& endPoints2,
                                               const QOTRawCollint& indices1, const QOTRawCollint& indices2,
                                               const QOTRawCollint& oldIndices, const QOTRawCollint& newIndices,
                                               const QOTListValQOTMathPoint& positions1,
                                               const QOTListValQOTMathPoint& positions2) = 0;
  /// The caller owns the new list, also after a failure. E_FAIL when it stays empty.
  virtual HRESULT GetInsulationsCoveringNode(int index, QOTListPtrQOTBaseUnknown*& insulations) = 0;
  /// With a `reference` insulation, only those that are smaller than it.
  virtual HRESULT GetInsulationsContainingSpan(int start, int end, QOTListPtrQOTBaseUnknown& insulations,
                                               QOTBaseUnknown* reference) = 0;
  /// S_OK and 0 when the span may be insulated; E_FAIL and -1 when it would cross the end of an insulation.
  virtual HRESULT CheckSpanOverlap(int start, int end, int* result) = 0;
  virtual HRESULT UpdateAllInsulations() = 0;

  /// Ends each insulation at node A, and continues it from node B by a new one. Give the inner layers first.
  virtual HRESULT SplitInsulationsAtNode(const QOTListPtrQOTBaseUnknown* insulations, const int* nodeA,
                                         const int* nodeB, QOTListPtrQOTBaseUnknown* created) = 0;
  /// Takes the lists of GetInsulationsEndingAtNode, and moves second ends to node A and first ends to node B.
  virtual HRESULT RelinkInsulationEnds(const int* nodeA, const int* nodeB, const QOTListPtrQOTBaseUnknown* insulations,
                                       const QOTListPtrQOTBaseUnknown* endPoints, const QOTRawCollint* atFirstEnd) = 0;
};
