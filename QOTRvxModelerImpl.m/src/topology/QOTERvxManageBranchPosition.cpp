#include "topology/QOTERvxManageBranchPosition.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include <features/QOTIPVQPoint.h>
#include <math/QOTRvxMathServices.h>
#include <routing/QOTIOrzBranchPortsMgr.h>
#include <routing/QOTRvxUpdateServices.h>

#include "support/Domain.h"
#include "support/Features.h"
#include "support/Points.h"
#include "support/RoutePath.h"
#include "support/Routes.h"
#include "support/Units.h"

namespace rvx {
namespace {

/// Where the route leaves the moved point towards a branch point that counts forward along it, or backward: towards
/// the point after it or the one before, which has not moved. Nothing at the route's end, or when it cannot be read.
std::optional<QOTMathVector> LegTowards(const QOTIRvxRoute_var& route, int index, bool forward,
                                        const QOTMathPoint& oldPosition) {
  const std::optional<QOTMathPoint> next = PositionOf(PointAt(route, forward ? index + 1 : index - 1), route);
  if (!next) return std::nullopt;
  return *next - oldPosition;
}

/// The route's curve before the move and after it, worked out from its points and bends, as the route will run once
/// it is updated.
struct Curves {
  Path before;
  Path after;
};

/// Nothing when a point of the route or its bend cannot be read.
std::optional<Curves> CurvesOf(const QOTIRvxRoute_var& route, int index, const QOTMathPoint& oldPosition,
                               const QOTMathPoint& newPosition) {
  std::optional<std::vector<Node>> nodes = NodesOf(route, PointCountOf(route));
  if (!nodes || index > static_cast<int>(nodes->size())) return std::nullopt;
  (*nodes)[index - 1].position = newPosition;
  std::optional<Path> after = Path::AsBuilt(*nodes);
  (*nodes)[index - 1].position = oldPosition;
  std::optional<Path> before = Path::AsBuilt(*nodes);
  if (!before || !after) return std::nullopt;
  return Curves{std::move(*before), std::move(*after)};
}

/// The length, in metres, that leads from the point at `reference` to where a branch point of the length lay before
/// the point at `moved` went. Where the stretch between the two points on either side of the branch point runs as it
/// did, the branch point keeps its place; else it goes to the nearest place on that stretch. A stretch that ends at the
/// moved point reaches on to the point beyond it, so that a point that passes the branch point leaves it on the other
/// side, and one that the route's end passes stays at that end.
double LengthAfter(const Curves& curves, int reference, int moved, double length, QOTPVQOrientation orientation) {
  const double sign = orientation == kSameOrientation ? 1.0 : -1.0;
  const int from = reference - 1;
  const int turned = moved - 1;
  const int last = curves.before.NodeCount() - 1;
  const double along = std::clamp(curves.before.At(from) + sign * ToMillimetres(length), 0.0, curves.before.Length());
  int stretch = 0;
  while (stretch < last - 1 && curves.before.At(stretch + 1) <= along + kSamePlace) ++stretch;
  double start = curves.after.At(stretch);
  double end = curves.after.At(stretch + 1);
  if (stretch == turned) start = turned > 0 ? curves.after.At(turned - 1) : 0.0;
  if (stretch + 1 == turned) end = turned < last ? curves.after.At(turned + 1) : curves.after.Length();
  const double offset = curves.after.Closest(curves.before.PointAt(along), start, end) - curves.after.At(from);
  return sign * ToMetres(offset);
}

/// Whether the point moved along one of its legs. Nothing when that cannot be told.
std::optional<bool> MovedAlongALeg(const QOTIRvxRoute_var& route, int index, const QOTMathPoint& oldPosition,
                                   const QOTMathVector& move) {
  for (const bool forward : {false, true}) {
    const std::optional<QOTMathVector> leg = LegTowards(route, index, forward, oldPosition);
    bool parallel = false;
    bool opposite = false;
    if (!leg) continue;
    if (FAILED(QOTRvxMathServices::CheckIfVectorsAreParallel(*leg, move, parallel, kGeometricTolerance, nullptr,
                                                             &opposite))) {
      return std::nullopt;
    }
    if (parallel) return true;
  }
  return false;
}

/// Whether the point moved along the leg towards a branch point that counts from it, or along its other leg. Nothing
/// when that cannot be told.
std::optional<bool> MovedAlongItsLine(const QOTBaseUnknown_var& route, int index, bool forward,
                                      const QOTMathPoint& branchPoint, const QOTMathPoint& oldPosition,
                                      const QOTMathPoint& newPosition) {
  const QOTMathVector move = newPosition - oldPosition;
  const std::optional<QOTMathVector> leg = LegTowards(route, index, forward, oldPosition);
  const QOTMathVector towardsBranch = leg ? *leg : branchPoint - oldPosition;
  bool alongTheLine = false;
  bool away = false;
  if (FAILED(QOTRvxMathServices::CheckIfVectorsAreParallel(towardsBranch, move, alongTheLine, kGeometricTolerance,
                                                           nullptr, &away))) {
    return std::nullopt;
  }
  if (alongTheLine) return true;
  const std::optional<QOTMathVector> otherLeg = LegTowards(route, index, !forward, oldPosition);
  if (otherLeg && FAILED(QOTRvxMathServices::CheckIfVectorsAreParallel(*otherLeg, move, alongTheLine,
                                                                       kGeometricTolerance, nullptr, &away))) {
    return std::nullopt;
  }
  return alongTheLine;
}

/// A branch point that counts from a point of the route. That of a branch port made at a bend stands on the bend of
/// its point wherever the bend goes.
struct CountingPoint {
  QOTBaseUnknown_var point;
  bool onABend = false;
};

/// Those of branches first, then those of branch ports. Nothing when they cannot all be told, for some would then be
/// left where the move takes them.
std::optional<std::vector<CountingPoint>> CountingFrom(QOTBaseUnknown* route, QOTBaseUnknown* point) {
  const QOTRvxUpdateManager manager;
  bool referred = false;
  QOTListValQOTBaseUnknown_var branchPoints;
  QOTListValQOTBaseUnknown_var branches;
  QOTListValQOTBaseUnknown_var portPoints;
  QOTListValQOTBaseUnknown_var portRoutes;
  if (FAILED(manager.CheckIfPtIsReferredByBranch(route, point, referred, branchPoints, branches)) ||
      FAILED(manager.CheckIfPtIsReferredByRigidBranch(route, point, referred, portPoints, portRoutes)) ||
      branchPoints.Size() + portPoints.Size() != branches.Size() + portRoutes.Size()) {
    return std::nullopt;
  }
  std::vector<CountingPoint> counting;
  for (const QOTBaseUnknown_var& branchPoint : branchPoints) counting.push_back({branchPoint});
  for (const QOTBaseUnknown_var& portPoint : portPoints) {
    RouteBranchCreationMode mode = kBranchByOffset;
    if (FAILED(QOTFluBranchServices::IsBranchPortOnBend(route, portPoint, mode))) return std::nullopt;
    counting.push_back({portPoint, mode == kBranchAtNode});
  }
  return counting;
}

/// A branch point's length, in metres, with the parameter that holds it and the way it counts.
struct BranchLength {
  QOTILmvParm_var parameter;
  double value = 0.0;
  QOTPVQOrientation orientation = kSameOrientation;

  /// Nothing for a branch point whose length cannot be read.
  static std::optional<BranchLength> Of(const QOTIPVQPointOnCurve_var& branchPoint) {
    BranchLength length;
    if (!branchPoint || FAILED(branchPoint->GetLength(length.parameter)) ||
        FAILED(branchPoint->GetOrientation(length.orientation))) {
      return std::nullopt;
    }
    const std::optional<double> value = RealOf(length.parameter);
    if (!value) return std::nullopt;
    length.value = *value;
    return length;
  }

  HRESULT WriteTo(const QOTIPVQPointOnCurve_var& branchPoint, double newValue) const {
    if (FAILED(parameter->SetRealValue(newValue))) return E_FAIL;
    return branchPoint->SetLength(parameter);
  }
};

/// A point that cannot be read is passed over. The curves are worked out the first time that they are needed.
HRESULT KeepInPlace(const QOTIPVQPointOnCurve_var& branchPoint, const QOTBaseUnknown_var& route, int index,
                    const QOTMathPoint& oldPosition, const QOTMathPoint& newPosition, bool onABend,
                    std::optional<Curves>& curves) {
  const std::optional<BranchLength> length = BranchLength::Of(branchPoint);
  const std::optional<QOTMathPoint> position = length ? GlobalPositionOf(branchPoint, route) : std::nullopt;
  if (!length || !position) return S_OK;
  const QOTPVQOrientation orientation = length->orientation;

  // The length's size is the distance along the route from the point, whichever way it counts, and its sign and the
  // point's orientation tell that way. Moved along one of its legs, the point turns the other one and changes the
  // bends at both ends of it, and so the distance to a branch point also changes beyond the legs, by more or less
  // than the move: it is measured again on the route as it will run. A port on the point's bend goes with the bend.
  const bool forward = (length->value >= 0.0) == (orientation == kSameOrientation);
  const std::optional<bool> alongTheLine =
      onABend ? std::optional(false) : MovedAlongItsLine(route, index, forward, *position, oldPosition, newPosition);
  if (!alongTheLine) return E_FAIL;
  double newLength = length->value;
  if (*alongTheLine) {
    if (!curves) curves = CurvesOf(QOTIRvxRoute_var(route), index, oldPosition, newPosition);
    if (!curves) return E_FAIL;
    newLength = LengthAfter(*curves, index, index, length->value, orientation);
  }
  return length->WriteTo(branchPoint, newLength);
}

/// A branch point that counts from another point of the route lies as far from it along the route as before, which
/// the move changes where the route between them runs over the moved point. One that cannot be read is passed over.
HRESULT KeepCountedFromElsewhere(const QOTIPVQPointOnCurve_var& branchPoint, int reference, int moved,
                                 const Curves& curves) {
  const std::optional<BranchLength> length = BranchLength::Of(branchPoint);
  if (!length) return S_OK;
  constexpr double kSameLengthInMetres = 1e-9;
  const double newLength = LengthAfter(curves, reference, moved, length->value, length->orientation);
  if (std::abs(newLength - length->value) <= kSameLengthInMetres) return S_OK;
  return length->WriteTo(branchPoint, newLength);
}

/// The branch points that count from the route's other points, after those of the moved point.
HRESULT KeepOthersInPlace(const QOTBaseUnknown_var& route, int index, const QOTMathPoint& oldPosition,
                          const QOTMathPoint& newPosition, std::optional<Curves>& curves) {
  const QOTIRvxRoute_var self(route);
  const std::optional<bool> alongALeg = MovedAlongALeg(self, index, oldPosition, newPosition - oldPosition);
  if (!alongALeg) return E_FAIL;
  if (!*alongALeg) return S_OK;
  if (!curves) curves = CurvesOf(self, index, oldPosition, newPosition);
  if (!curves) return E_FAIL;

  const int count = PointCountOf(self);
  for (int reference = 1; reference <= count; ++reference) {
    if (reference == index) continue;
    const QOTISpecObject_var point = PointAt(self, reference);
    const std::optional<std::vector<CountingPoint>> counting = point ? CountingFrom(route, point) : std::nullopt;
    if (!counting) return E_FAIL;
    for (const CountingPoint& branchPoint : *counting) {
      // The move may turn the bend of that point.
      if (branchPoint.onABend) continue;
      if (FAILED(KeepCountedFromElsewhere(branchPoint.point, reference, index, *curves))) return E_FAIL;
    }
  }
  return S_OK;
}

}  // namespace

HRESULT QOTERvxManageBranchPosition::UpdateBranchPointsAfterMove(const QOTBaseUnknown_var* route, const int* index,
                                                                 const QOTMathPoint* oldPosition,
                                                                 const QOTMathPoint* newPosition) {
  if (!route || !*route || !index || *index < 1 || !oldPosition || !newPosition) return E_INVALIDARG;
  const QOTISpecObject_var point = PointAt(QOTIRvxRoute_var(*route), *index);
  if (!point) return E_FAIL;
  if (*newPosition == *oldPosition) return S_OK;

  const std::optional<std::vector<CountingPoint>> counting = CountingFrom(*route, point);
  if (!counting) return E_FAIL;

  std::optional<Curves> curves;
  for (const auto& [branchPoint, onABend] : *counting) {
    if (FAILED(KeepInPlace(branchPoint, *route, *index, *oldPosition, *newPosition, onABend, curves))) return E_FAIL;
  }
  return KeepOthersInPlace(*route, *index, *oldPosition, *newPosition, curves);
}

}  // namespace rvx
