/*
 * Answers which insulations of a route cover a segment or node, pass a node, end at a node or lie
 * within a range of nodes. Nodes count from 1, and a segment bears the number of the node it
 * starts at. Four of the lookups first turn the caller's input into a Place and then let Findings
 * run a test over the insulations, which sorts the hits by outer size. GetInsulationInfo instead
 * keeps the order of the route's own list and describes both ends through EndRecords. An
 * insulation whose ends do not fit the route makes these lookups fail rather than being skipped.
 */
#include <new>

#include <routing/QOTIOrzObject.h>
#include <routing/QOTRvxGeometryServices.h>

#include "insulation/QOTERvxInsulatedRouteOcc.h"
#include "insulation/RouteNodes.h"
#include "support/Insulations.h"
#include "support/Results.h"
#include "support/Routes.h"

namespace rvx {
namespace {

// S_FALSE is a success code, so FAILED does not catch it. A test can thus answer yes, no or failed
// in a single value, and Collect has to compare with S_FALSE explicitly.
constexpr HRESULT Verdict(bool qualifies) { return qualifies ? S_OK : S_FALSE; }

/// A node, or the segment that starts at it, among `count` nodes.
struct Place {
  int index = 0;
  int count = 0;

  bool IsRouteEnd() const { return index == 1 || index == count; }
};

// Chooses the list in which a node object is looked up: the route's points in any case, or the
// control points if the route is seen through them.
enum class Nodes { kRoutePoints, kOfTheRoutesKind };

HRESULT FindNode(QOTBaseUnknown* route, const int* index, QOTBaseUnknown* node, Nodes nodes, Place& place) {
  // An index of 1 or more wins over the node object. A null index or one below 1 means that the
  // node is to be used, and without a node the call is invalid.
  const bool byIndex = index && *index >= 1;
  if (!byIndex && !node) return E_INVALIDARG;
  if (!QOTIFluRouteOcc_var(route)) return E_FAIL;

  if (byIndex) {
    place = {*index, PointCountOf(QOTIRvxRoute_var(route))};
  } else if (nodes == Nodes::kOfTheRoutesKind && IsSeenThroughControlPoints(route)) {
    if (!QOTIEbmControlPoint_var(node)) return E_INVALIDARG;
    const QOTListValQOTBaseUnknown_var controlPoints = ControlPointsOf(route);
    place = {controlPoints.Locate(node), controlPoints.Size()};
  } else {
    if (!QOTISpecObject_var(node)) return E_INVALIDARG;
    // Without points the place stays as the caller passed it, 0 of 0, and is refused below.
    if (const auto points = PointsOf(QOTIRvxRoute_var(route))) place = {points->Locate(node), points->Size()};
  }
  // A route needs two nodes to have a segment, and an index below 1 means that the node was not
  // located. Too high an index can only be the caller's: with 6 nodes, index 7 gives E_INVALIDARG,
  // while a route of one node gives E_FAIL.
  if (place.count < 2 || place.index < 1) return E_FAIL;
  return place.index <= place.count ? S_OK : E_INVALIDARG;
}

HRESULT FindRigidSegment(const QOTIRvxRoute_var& route, const QOTMathPoint& point, QOTBaseUnknown* context,
                         Place& segment) {
  segment.count = PointCountOf(route);
  if (segment.count < 2) return E_FAIL;
  // The route itself finds the segment and writes its number into the place. A point that it
  // cannot assign to a segment is reported as an invalid argument.
  return SUCCEEDED(route->GetSelectedSegment(context, point, segment.index, nullptr)) ? S_OK : E_INVALIDARG;
}

// The point is taken by value because it is converted to global coordinates in place, which must
// not alter the caller's point.
HRESULT FindFlexibleSegment(const QOTIFluFlexibleRouteOcc_var& route, QOTMathPoint point, QOTBaseUnknown* context,
                            Place& segment) {
  QOTIFluFlexibleSegment_var picked;
  QOTIEbmControlPoint_var start;
  if (FAILED(QOTOrzGeometryServices::ConvertLocalToGlobal(point, context)) || !route ||
      FAILED(route->GetSegmentAtPoint(picked, point)) || !picked || FAILED(picked->GetFirstControlPoint(start))) {
    return E_FAIL;
  }
  const QOTListValQOTBaseUnknown_var controlPoints = ControlPointsOf(route);
  // The segment is numbered by the position of its first control point. Whether that is a valid
  // number is left to GetInsulationsAtPoint, which tests the range.
  segment = {controlPoints.Locate(start), controlPoints.Size()};
  return S_OK;
}

// No value if the ends cannot be read or lie outside the route. With 6 nodes, ends 5 and 2 are
// accepted and ends 3 and 7 are not.
std::optional<InsulationEnds> EndsWithin(int nodeCount, QOTBaseUnknown* insulation) {
  std::optional<InsulationEnds> ends = EndsOf(insulation);
  return ends && SpanBetween(*ends).Low() >= 1 && SpanBetween(*ends).High() <= nodeCount ? ends : std::nullopt;
}

/// The outputs of a lookup, which are reset at once and kept in ascending order of outer size.
class Findings {
 public:
  // Keeps a reference to `found` and the bare list pointers, so these must outlive the object. The
  // lookups create it before their other checks, so that an early return leaves the outputs empty
  // and not stale. Lists may be null if the caller does not want them.
  Findings(bool& found, QOTListPtrQOTBaseUnknown* insulations, QOTListPtrQOTBaseUnknown* endPoints = nullptr,
           QOTRawCollint* atFirstEnd = nullptr)
      : found_(found), insulations_(insulations), endPoints_(endPoints), atFirstEnd_(atFirstEnd) {
    found_ = false;
    Empty(insulations_);
    Empty(endPoints_);
    Reset(atFirstEnd_);
  }

  /// `qualifies` gives a verdict on an insulation and its ends, or a failure that ends the lookup. After a failure,
  /// nothing is found, and what was entered is released.
  template <class Test>
  HRESULT Collect(QOTBaseUnknown* route, const Place& place, Test qualifies) {
    const auto insulations = InsulationsOf(route);
    if (!insulations) return E_FAIL;
    for (QOTBaseUnknown* insulation : *insulations) {
      const std::optional<InsulationEnds> ends = EndsWithin(place.count, insulation);
      // One insulation with unusable ends fails the whole lookup, because leaving it out would
      // give an incomplete answer that looks complete.
      const HRESULT verdict = ends ? qualifies(insulation, *ends) : E_FAIL;
      if (FAILED(verdict)) return Clear();
      if (verdict == S_FALSE) continue;

      found_ = true;
      // If only yes or no is wanted, the first hit settles it. The remaining insulations are then
      // not examined, so a bad one among them goes unnoticed.
      if (!insulations_ && !endPoints_ && !atFirstEnd_) break;
      if (FAILED(Enter(insulation, *ends, place.index))) return Clear();
    }
    return S_OK;
  }

 private:
  HRESULT Clear() {
    found_ = false;
    // The entries carry references of their own, so these lists are released and not just emptied.
    ReleaseAll(insulations_);
    ReleaseAll(endPoints_);
    Reset(atFirstEnd_);
    sizes_.RemoveAll();
    return E_FAIL;
  }

  HRESULT Enter(const QOTIRvxInsulationRoute_var& insulation, const InsulationEnds& ends, int node) {
    double size = 0.0;
    if (!insulation || FAILED(insulation->GetSectionOuterSize(size))) return E_FAIL;
    // upper_bound gives an offset from 0, while InsertAt counts from 1. With sizes 80, 120, 120, a
    // new 100 has offset 1 and goes to place 2, and a new 120 has offset 3 and goes to place 4,
    // behind its equals.
    const int place = static_cast<int>(std::ranges::upper_bound(sizes_, size) - sizes_.begin()) + 1;
    sizes_.InsertAt(place, size);

    // Meant for a node at which the insulation ends: if it is not the first end, it is taken to be
    // the second.
    const bool atFirstEnd = ends.first.index == node;
    const InsulationEnd& end = atFirstEnd ? ends.first : ends.second;
    // Detach hands the reference over to the list of bare pointers, so the caller has to release
    // each entry. All lists use the same place, which keeps their entries matched.
    if (insulations_) insulations_->InsertAt(place, QOTBaseUnknown_var(insulation).Detach());
    if (endPoints_) endPoints_->InsertAt(place, QOTBaseUnknown_var(end.point).Detach());
    if (atFirstEnd_) atFirstEnd_->InsertAt(place, atFirstEnd ? 1 : 0);
    return S_OK;
  }

  bool& found_;
  QOTListPtrQOTBaseUnknown* insulations_;
  QOTListPtrQOTBaseUnknown* endPoints_;
  QOTRawCollint* atFirstEnd_;
  // The sort keys of the entries so far. They are kept even if the caller wants no insulations,
  // since the other lists are ordered by them too.
  QOTRawColldouble sizes_;
};

/// What a caller wants to know of one end of each insulation.
class EndRecords {
 public:
  EndRecords(QOTListValQOTBaseUnknown_var* points, QOTRawCollint* indices, QOTListValQOTMathPoint* positions)
      : points_(points), indices_(indices), positions_(positions) {
    Clear();
  }

  // Can be const because it changes the caller's lists and not the pointers held here. Lists that
  // are null are allowed.
  void Clear() const {
    Reset(points_);
    Reset(indices_);
    Reset(positions_);
  }

  // Positions do not count by themselves, because Append fills them only together with the
  // indices.
  bool AreWanted() const { return points_ || indices_; }

  // Adds one entry to each wanted list, so that equal places in the lists describe the same
  // insulation. A node without a position is a failure, as the lists would otherwise get out of
  // step.
  HRESULT Append(QOTBaseUnknown* route, const InsulationEnd& end) const {
    if (points_) points_->Append(end.point);
    if (indices_) indices_->Append(end.index);
    if (!indices_ || !positions_) return S_OK;
    const std::optional<QOTMathPoint> position = NodePositionAt(route, end.index);
    if (position) positions_->Append(*position);
    return position ? S_OK : E_FAIL;
  }

 private:
  QOTListValQOTBaseUnknown_var* points_;
  QOTRawCollint* indices_;
  QOTListValQOTMathPoint* positions_;
};

}  // namespace

HRESULT QOTERvxInsulatedRouteOcc::GetInsulationsAtPoint(const QOTMathPoint& point, QOTBaseUnknown* context, bool* found,
                                                        QOTListPtrQOTBaseUnknown* insulations) {
  if (!found) return E_INVALIDARG;
  Findings findings(*found, insulations);
  const auto all = InsulationsOf(this);
  if (!all || !QOTIFluRouteOcc_var(this)) return E_FAIL;
  // Without insulations the answer is no, whatever the point is, so a point off the route is not
  // reported in this case.
  if (all->IsEmpty()) return S_OK;

  Place segment;
  const HRESULT result = IsSeenThroughControlPoints(this) ? FindFlexibleSegment(this, point, context, segment)
                                                          : FindRigidSegment(this, point, context, segment);
  if (FAILED(result)) return result;
  // The last node starts no segment, so with 6 nodes the valid segments are 1 to 5.
  if (segment.index < 1 || segment.index >= segment.count) return E_FAIL;
  return findings.Collect(this, segment, [&](QOTBaseUnknown*, const InsulationEnds& ends) {
    // The whole segment must lie within the span: segment 3 is the stretch from 3 to 4, which span
    // 2 to 5 contains and span 4 to 6 does not.
    return Verdict(SpanBetween(ends).Contains({segment.index, segment.index + 1}));
  });
}

HRESULT QOTERvxInsulatedRouteOcc::GetInsulationsAtNode(const int* index, QOTBaseUnknown* node, bool* found,
                                                       QOTListPtrQOTBaseUnknown* insulations) {
  if (!found) return E_INVALIDARG;
  Findings findings(*found, insulations);
  Place place;
  const HRESULT result = FindNode(this, index, node, Nodes::kOfTheRoutesKind, place);
  // At either end of the route the lookup succeeds with nothing found, and the insulations are not
  // examined.
  if (FAILED(result) || place.IsRouteEnd()) return result;
  return findings.Collect(this, place, [&](QOTBaseUnknown*, const InsulationEnds& ends) {
    return Verdict(SpanBetween(ends).Holds(place.index));
  });
}

HRESULT QOTERvxInsulatedRouteOcc::GetInsulationsPassingPoint(const int* index, QOTBaseUnknown* node, bool* found,
                                                             QOTListPtrQOTBaseUnknown* insulations) {
  if (!found) return E_INVALIDARG;
  Findings findings(*found, insulations);
  Place place;
  // Asks for the route's points even if the route is seen through control points, because
  // PassesNode measures distances from a point feature of the route.
  const HRESULT result = FindNode(this, index, node, Nodes::kRoutePoints, place);
  if (FAILED(result) || place.IsRouteEnd()) return result;
  const QOTISpecObject_var point = PointAt(QOTIRvxRoute_var(this), place.index);
  if (!point) return E_FAIL;
  return findings.Collect(this, place, [&](QOTBaseUnknown* insulation, const InsulationEnds& ends) {
    return PassesNode(insulation, ends, place.index, point);
  });
}

HRESULT QOTERvxInsulatedRouteOcc::PassesNode(QOTBaseUnknown* insulation, const InsulationEnds& ends, int index,
                                             const QOTISpecObject_var& node) {
  const QOTIPVQPointOnCurve_var first(ends.first.point);
  const QOTIPVQPointOnCurve_var second(ends.second.point);
  // If neither end is a point on a curve, both lie at their nodes and the indices suffice. Ends 2
  // and 5 pass nodes 3 and 4, but not 2 and 5 themselves.
  if (!first && !second) return Verdict(ends.Lower().index < index && index < ends.Higher().index);

  const std::optional<double> toFirst = DistanceFromNode(node, insulation, first);
  const std::optional<double> toSecond = DistanceFromNode(node, insulation, second);
  // The distances carry a sign, so the node lies between the ends exactly if their product is
  // negative: -30 and 50 pass it, 20 and 50 lie on the same side. An end exactly at the node gives
  // 0 and does not pass. If only one end is a point on a curve, the other has no distance and the
  // test fails.
  return toFirst && toSecond ? Verdict(*toFirst * *toSecond < 0.0) : E_FAIL;
}

// Measures along the curve on which the end point was made, with the node as origin. The
// insulation and the route are passed along as the contexts of the end point and the node.
std::optional<double> QOTERvxInsulatedRouteOcc::DistanceFromNode(const QOTISpecObject_var& node,
                                                                 QOTBaseUnknown* insulation,
                                                                 const QOTIPVQPointOnCurve_var& endPoint) {
  QOTISpecObject_var curve;
  double distance = 0.0;
  if (!endPoint || FAILED(endPoint->GetCurve(curve)) || !curve ||
      FAILED(QOTRvxGeometryServices::GetPointPositionOnCurve(endPoint, curve, distance, node, insulation, this))) {
    return std::nullopt;
  }
  return distance;
}

HRESULT QOTERvxInsulatedRouteOcc::GetInsulationsEndingAtNode(const int* index, QOTBaseUnknown* node, bool* found,
                                                             QOTListPtrQOTBaseUnknown* insulations,
                                                             QOTListPtrQOTBaseUnknown* endPoints,
                                                             QOTRawCollint* atFirstEnd) {
  if (!found) return E_INVALIDARG;
  Findings findings(*found, insulations, endPoints, atFirstEnd);
  Place place;
  // The ends of the route are not excluded here, unlike in the lookups for covering and passing,
  // since an insulation may well end there.
  if (const HRESULT result = FindNode(this, index, node, Nodes::kOfTheRoutesKind, place); FAILED(result)) return result;
  return findings.Collect(this, place, [&](QOTBaseUnknown*, const InsulationEnds& ends) {
    const bool atFirst = ends.first.index == place.index;
    const bool atSecond = ends.second.index == place.index;
    // An insulation with both ends at the same node has no length, and it could not be told which
    // end to report, so the lookup fails.
    return atFirst && atSecond ? E_FAIL : Verdict(atFirst || atSecond);
  });
}

// Succeeds if no insulation ends at the node. E_FAIL means that one does or that the lookup
// failed, and the caller cannot tell these apart.
HRESULT QOTERvxInsulatedRouteOcc::CheckNodeIsInsulationEnd(int index) {
  if (index < 1) return E_INVALIDARG;
  bool found = false;
  const HRESULT result = GetInsulationsEndingAtNode(&index, nullptr, &found, nullptr, nullptr, nullptr);
  return FAILED(result) || found ? E_FAIL : S_OK;
}

HRESULT QOTERvxInsulatedRouteOcc::GetInsulationInfo(QOTListValQOTBaseUnknown_var& insulations, int first, int last,
                                                    QOTListValQOTBaseUnknown_var* endPoints1,
                                                    QOTListValQOTBaseUnknown_var* endPoints2, QOTRawCollint* indices1,
                                                    QOTRawCollint* indices2, QOTListValQOTMathPoint* positions1,
                                                    QOTListValQOTMathPoint* positions2) {
  insulations.RemoveAll();
  const EndRecords firstEnds(endPoints1, indices1, positions1);
  const EndRecords secondEnds(endPoints2, indices2, positions2);
  const auto all = InsulationsOf(this);
  if (!all || !QOTIFluRouteOcc_var(this)) return E_FAIL;
  const int count = NodeCountOf(this);
  // Zero or less leaves that side of the range open. With 6 nodes, a first of 6 is refused because
  // no insulation can begin at the last node and run on, and a last of 7 because there is no such
  // node.
  if ((first > 0 && first >= count) || last > count) return E_INVALIDARG;

  // With no range and no details wanted, the list is returned as it is, without reading the ends
  // of the insulations.
  if (first <= 0 && last <= 0 && !firstEnds.AreWanted() && !secondEnds.AreWanted()) {
    insulations = *all;
    return S_OK;
  }
  const auto fail = [&] {
    insulations.RemoveAll();
    firstEnds.Clear();
    secondEnds.Clear();
    return E_FAIL;
  };
  for (QOTBaseUnknown* insulation : *all) {
    const std::optional<InsulationEnds> ends = EndsWithin(count, insulation);
    if (!ends) return fail();
    // Only insulations that lie wholly within the range are kept, whichever way they run. For 2 to
    // 5, ends 3 and 5 or 5 and 2 qualify, while 1 and 4 or 4 and 6 do not.
    if (ends->Lower().index < first || (last > 0 && ends->Higher().index > last)) continue;
    insulations.Append(insulation);
    if (FAILED(firstEnds.Append(this, ends->first)) || FAILED(secondEnds.Append(this, ends->second))) return fail();
  }
  return S_OK;
}

HRESULT QOTERvxInsulatedRouteOcc::GetInsulationsCoveringNode(int index, QOTListPtrQOTBaseUnknown*& insulations) {
  // The list is allocated before the checks and belongs to the caller, also when the call fails.
  // It is null only if the allocation failed.
  insulations = new (std::nothrow) QOTListPtrQOTBaseUnknown;
  if (!insulations || !QOTIFluRouteOcc_var(this) || index < 1 || index > NodeCountOf(this)) return E_FAIL;
  for (QOTBaseUnknown* insulation : Insulations()) {
    if (SpanOf(insulation).Holds(index)) QOTAppendCounted(*insulations, insulation);
  }
  // Finding nothing is a failure here, whereas the lookups with a `found` output report it as a
  // success.
  return insulations->IsEmpty() ? E_FAIL : S_OK;
}

}  // namespace rvx
