/*
 * Presents an electrical branch as a list of points and finds where a picked position falls along
 * it. Construction copies the members and the bend radius, and the point queries answer from that
 * copy. A pick is converted to local coordinates, measured as a length along the branch curve from
 * the first member, and compared with the lengths at which the members lie. RestrictToSegmentRun
 * replaces the shared list with the used stretch around the pick, so point counts, indices and
 * LocateSegment refer to that stretch afterwards.
 */
#include "topology/QOTERvxParallelMasterRouteElectrical.h"

#include <memory>
#include <optional>

#include <routing/QOTIOrzBranch.h>
#include <routing/QOTRvxGeometryServices.h>

#include "support/Features.h"

namespace rvx {
namespace {

using Members = QOTListValQOTISpecObject_var;
using Components = QOTListValQOTBaseUnknown_var;

/// A picked point, as seen from the branch.
struct Pick {
  QOTISpecObject_var curve;
  QOTMathPoint local;
  double along = 0.0;  ///< From the first member.
};

// The conversion works on the pick's own copy, so the caller's point stays as it is. The length
// counts from members[1] and can be compared only with lengths taken from the same list.
std::optional<Pick> PickOn(QOTIOrzBranch* branch, const Members& members, QOTBaseUnknown* context,
                           const QOTMathPoint& picked) {
  QOTBaseUnknown_var curve;
  if (!branch || members.IsEmpty() || FAILED(branch->GetCurve(curve.Put()))) return std::nullopt;
  Pick pick{curve, picked};
  if (!pick.curve || FAILED(QOTRvxGeometryServices::ConvertGlobalToLocal(pick.local, context)) ||
      FAILED(QOTRvxGeometryServices::GetPointPositionOnCurve(pick.local, pick.curve, pick.along, members[1]))) {
    return std::nullopt;
  }
  return pick;
}

/// The first position in `candidates` whose member lies strictly beyond the pick; 0 when none does or can be measured.
int FirstBeyond(const Pick& pick, const Members& members, const QOTRawCollint& candidates) {
  // Candidates must follow the order of the curve, since the first hit ends the search. With
  // members at 0, 100 and 250 and candidates 2 and 3, a pick at exactly 100 is not short of member
  // 2, so position 2 is returned.
  for (int i = 1; i <= candidates.Size(); ++i) {
    double along = 0.0;
    if (FAILED(QOTRvxGeometryServices::GetElecPositionPointOnCurve(members[candidates[i]], pick.curve, along,
                                                                   members[1]))) {
      return 0;
    }
    if (along > pick.along) return i;
  }
  return 0;
}

/// For each segment, the member at which it ends.
QOTRawCollint SegmentEnds(const Members& members) {
  // An inner branch point closes a segment, and the last member closes the final one whatever its
  // kind. Seven members with branch points at 3 and 5 give the ends 3, 5 and 7.
  QOTRawCollint ends;
  for (int i = 2; i < members.Size(); ++i) {
    if (QOTIOrzBranchPoint_var(members[i])) ends.Append(i);
  }
  ends.Append(members.Size());
  return ends;
}

/// Leaves `offset` as it is for a pick beyond the end of the branch.
HRESULT MeasureOffset(const QOTIOrzBranchProperties_var& branch, const Pick& pick, double& offset) {
  double length = 0.0;
  if (!branch || FAILED(branch->GetLength(length))) return E_FAIL;
  if (pick.along > length) return S_OK;
  QOTMathPoint onCurve;
  // The curve is asked by fraction: a pick 50 along a length of 200 gives 0.25.
  if (FAILED(QOTRvxGeometryServices::GetMathPointOnCurveFromLength(pick.curve, pick.along / length, onCurve))) {
    return E_FAIL;
  }
  offset = onCurve.DistanceTo(pick.local);
  return S_OK;
}

/// The first segment that carries nothing, going from `from` by `step`; just outside the list when there is none.
std::optional<int> NearestUnused(const Components& segments, int from, int step) {
  int index = from;
  for (; segments.HasIndex(index); index += step) {
    const QOTIOrzSegmentProperties_var properties(segments[index]);
    QOTUnicodeString text;
    if (!properties || FAILED(properties->GetSegmentString(text))) return std::nullopt;
    if (text.Compare("NONE") != QOTUnicodeString::kDifferent) break;
  }
  return index;
}

/// The members of the used segments around `picked`; none when that segment is itself unused.
std::optional<Members> RunAround(int picked, const Components& segments, const QOTRawCollint& ends,
                                 const Members& members) {
  const std::optional<int> after = NearestUnused(segments, picked, 1);
  // A segment that cannot be read leaves `after` empty, which differs from `picked` and so is
  // reported as a failure below.
  if (after == picked) return Members();
  const std::optional<int> before = NearestUnused(segments, picked - 1, -1);
  if (!after || !before) return std::nullopt;

  Members run;
  // The run starts at the member that ends the unused segment before it. With ends 3, 5 and 7, a
  // pick in segment 2 and only segment 1 unused, `before` is 1 and `after` is 4, so members 3 to 7
  // are kept.
  for (int i = *before == 0 ? 1 : ends[*before]; i <= ends[*after - 1]; ++i) run.Append(members[i]);
  return run;
}

}  // namespace

// The fields are set together at the end, so a failure on the way leaves an empty list and a
// radius of 0.
void QOTERvxParallelMasterRouteElectrical::InitMembers() {
  const QOTIOrzBranch_var branch(GetImpl());
  const QOTIOrzBranchProperties_var properties(branch);
  double bendRadius = 0.0;
  if (!properties || FAILED(properties->GetBendRadius(bendRadius))) return;

  Components* listed = nullptr;
  const HRESULT result = branch->ListMembers(listed, QOTIOrzBranch::kPassingPoints | QOTIOrzBranch::kBranchPoints,
                                             /*withSupports=*/false, /*ordered=*/true);
  // Takes ownership before the result is checked, so that a list that came with a failure is freed
  // too.
  const std::unique_ptr<Components> components(listed);
  if (FAILED(result) || !components) return;

  Members members;
  for (const QOTBaseUnknown_var& component : *components) members.Append(component);
  // One component that is no QOTISpecObject voids the whole list, as leaving it out would shift
  // the indices of the others.
  if (members.Locate(nullptr) != 0) return;
  members_ = members;
  bendRadius_ = bendRadius;
}

HRESULT QOTERvxParallelMasterRouteElectrical::RestrictToSegmentRun(QOTBaseUnknown* context,
                                                                   const QOTMathPoint& picked) {
  if (members_.IsEmpty() || !context) return E_INVALIDARG;
  const QOTIOrzBranch_var branch(this);
  Components* listed = nullptr;
  const HRESULT result = branch ? branch->ListSegments(listed, /*ordered=*/true) : E_FAIL;
  const std::unique_ptr<Components> segments(listed);
  const QOTRawCollint ends = SegmentEnds(members_);
  // Segments and ends are paired by position, so their counts must agree. A list already shortened
  // to part of the branch fails here.
  if (FAILED(result) || !segments || segments->Size() != ends.Size()) return E_FAIL;

  const std::optional<Pick> pick = PickOn(branch, members_, context, picked);
  const int segment = pick ? FirstBeyond(*pick, members_, ends) : 0;
  if (segment == 0 || FAILED(MeasureOffset(branch, *pick, pickedOffset_))) return E_FAIL;
  // Counted over the whole branch, not within the run that is kept.
  pickedSegment_ = segment;

  const std::optional<Members> run = RunAround(segment, *segments, ends, members_);
  if (!run) return E_FAIL;
  // Empty when the picked segment is unused, which still counts as success.
  members_ = *run;
  return S_OK;
}

HRESULT QOTERvxParallelMasterRouteElectrical::GetPoint(const int* index, QOTISpecObject** point) {
  if (!point || *point || !index || !members_.HasIndex(*index)) return E_INVALIDARG;
  return QOTHandOut(members_[*index], point);
}

HRESULT QOTERvxParallelMasterRouteElectrical::GetNbPoints(int& count) {
  count = members_.Size();
  return S_OK;
}

HRESULT QOTERvxParallelMasterRouteElectrical::ListPoints(QOTListValQOTISpecObject_var& points) {
  points = members_;
  return points.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QOTERvxParallelMasterRouteElectrical::GetDefaultBendRadius(double& radius) {
  radius = bendRadius_;
  return S_OK;
}

HRESULT QOTERvxParallelMasterRouteElectrical::LocateSegment(QOTBaseUnknown* context, const QOTMathPoint& picked,
                                                            int& segment, QOTMathPoint& start, QOTMathPoint& end) {
  if (!context) return E_INVALIDARG;
  const std::optional<Pick> pick = PickOn(QOTIOrzBranch_var(this), members_, context, picked);
  QOTRawCollint intervalEnds;
  // Each gap between neighbouring members is an interval here, whether or not a branch point lies
  // there. Position i stands for member i + 1, so a pick between members 3 and 4 gives interval 3.
  for (int i = 2; i <= members_.Size(); ++i) intervalEnds.Append(i);
  const int interval = pick ? FirstBeyond(*pick, members_, intervalEnds) : 0;

  if (interval == 0 || FAILED(QOTRvxGeometryServices::GetMathPoint(members_[interval], start, context)) ||
      FAILED(QOTRvxGeometryServices::GetMathPoint(members_[interval + 1], end, context))) {
    return E_FAIL;
  }
  segment = interval;
  return S_OK;
}

HRESULT QOTERvxParallelMasterRouteElectrical::GetPickedSegment(int& segment, double* offset) {
  segment = pickedSegment_;
  if (segment < 1) return E_FAIL;
  if (offset) *offset = pickedOffset_;
  return S_OK;
}

}  // namespace rvx
