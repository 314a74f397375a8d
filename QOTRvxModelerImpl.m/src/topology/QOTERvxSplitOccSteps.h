#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include <features/QOTIPVQPoint.h>
#include <math/QOTMathVector.h>
#include <routing/QOTIRvxInsulationRoute.h>
#include <routing/QOTIRvxRoute.h>
#include <routing/QOTIWqmGeomRoute.h>

#include "support/Results.h"
#include "topology/EndConnection.h"

// The steps of a split, and what they share.

namespace rvx {

/// Both halves are complete and the indices valid. They number the points as they were before the split.
struct RouteSplit {
  struct Half {
    QOTIRvxRoute_var route;
    QOTIWqmGeomRoute_var geometry;
  };

  Half source;
  Half copy;
  int splitIndex = 0;
  int firstCopyIndex = 0;
  int pointCount = 0;
  QOTBaseUnknown* caller = nullptr;
  bool checked = false;  ///< Whether the indices are known to fit the points.
  /// The insulations of either half whose ends could not be read before the split, and which it leaves as they are.
  QOTListValQOTBaseUnknown_var unreadableInsulations;

  /// The cut runs from this point to the copy's first. It is the split point, unless the copy takes that as well.
  int CutStart() const { return std::min(splitIndex, firstCopyIndex - 1); }
  int IndexInCopy(int index) const { return index - firstCopyIndex + 1; }
};

/// Gives the copied points the inputs that their originals take from other products.
HRESULT ReimportAllPointInputs(const RouteSplit& split);

/// The insulations of the source that pass the split point. Nothing when that cannot be told.
std::optional<QOTListValQOTBaseUnknown_var> PassingInsulationsOf(const RouteSplit& split);
/// Leaves each insulation with both its ends on nodes of one half.
HRESULT CutInsulations(const RouteSplit& split, const QOTListValQOTBaseUnknown_var& passing);

/// An insulation's end that is set back from a node at the cut. Lengths count from the middle of a bend, and the split
/// takes that bend away.
struct SetBackEnd {
  QOTIRvxInsulationRoute_var insulation;
  QOTBaseUnknown_var point;
  QOTMathPoint globalPosition;
  bool onCopy;
};

/// The insulations of either half whose ends cannot be read.
QOTListValQOTBaseUnknown_var UnreadableInsulationsOf(const RouteSplit& split);
/// Takes off either half those of its insulations that no longer end on two of its nodes, but for those that did not
/// before. A split that fails part way must leave none such behind, since one fails every lookup on its route.
HRESULT RemoveStrandedInsulations(const RouteSplit& split);

std::vector<SetBackEnd> CollectSetBackEndsAtCut(const RouteSplit& split);
/// Gives each end the set-back that leaves it where it lay, on the trimmed halves.
HRESULT RestoreSetBackEnds(const RouteSplit& split, const std::vector<SetBackEnd>& ends);

/// Frees the source's new end from the route that it runs parallel to, and rebuilds the copy's parallel points.
void CutParallelPoints(const RouteSplit& split);

/// Removes the surplus points of both halves, and carries port links, branches and the end connection across. The
/// source keeps its points unless the copy has become a sound route.
HRESULT TrimRouteHalves(const RouteSplit& split);

/// Deletes a feature unless something is built on it.
void DeleteIfUnused(const QOTISpecObject_var& feature);

/// Along the route's curve, in millimetres, from its point at the index to a global position.
std::optional<double> DistanceFromRoutePoint(const RouteSplit::Half& half, int index,
                                             std::optional<QOTMathPoint> position);

/// A branch route with points on that stretch of the source's curve which goes to the copy.
struct CarriedBranch {
  struct Point {
    QOTIPVQPointOnCurve_var point;
    int referenceIndex;  ///< In the trimmed copy.
  };

  QOTBaseUnknown_var route;
  std::vector<Point> points;
  QOTListValQOTISpecObject_var obsoleteImports;  ///< None while a point of the branch stays behind.
};

/// A point of a branch route on that stretch of the curve which the source keeps.
struct StayingPoint {
  QOTBaseUnknown_var route;
  int index;
  QOTMathPoint globalPosition;
};

struct BranchPoints {
  std::vector<CarriedBranch> carried;
  std::vector<StayingPoint> staying;
};

/// Nothing when a branch cannot be read.
std::optional<BranchPoints> CollectConnectedRoutePointsOnCurve(const RouteSplit& split);
/// A point that counts backward shifts when the source loses its reference, or the bend there. This puts it back.
HRESULT KeepInPlace(const RouteSplit::Half& source, const std::vector<StayingPoint>& points);
HRESULT RecreatePointsOnCurveOnNewRoute(const RouteSplit::Half& copy, const std::vector<CarriedBranch>& branches);

/// The first end of another route that follows the source's last point. S_FALSE and none for a source that does not
/// have two end ports.
HRESULT CollectEndPortConnections(const RouteSplit& split, std::optional<EndConnection>& end);
HRESULT RelinkEndPortConnections(const RouteSplit::Half& copy, const EndConnection& end);

}  // namespace rvx
