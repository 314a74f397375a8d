/*
 * Works out starting positions for the nodes of a rod. Supports with at least one true entry in
 * held become waypoints, SpansThrough joins them into spans, and the inner nodes of each span are
 * spread along a course in proportion to the rod's lengths. Nodes before the first or after the
 * last of these supports go on straight lines. An empty result means that no starting shape could
 * be made.
 */
#include <algorithm>
#include <numeric>

#include "host/cable/Detour.h"
#include "host/cable/Rod.h"
#include "host/cable/SlackSpan.h"
#include "host/math/Math.h"

namespace host {
namespace {

/// Among obstacles the rod starts taut, and its slack is let out as it settles.
Ref<Curve> TautCourse(const Rod& rod, const SlackSpan& span) {
  std::vector<Curve::Corner> corners;
  for (const QOTMathPoint& point : PathAround(rod.obstacles, span.from.position, span.to.position, rod.clearance)) {
    corners.push_back({point});
  }
  return Curve::Filleted(corners);
}

// Falls back to the straight segment when no fullness gives the length, as when the rod is shorter
// than the gap it has to bridge.
Ref<Curve> SlackCourse(const SlackSpan& span, double length) {
  const std::optional<double> fullness = FullnessFor({span}, length);
  const Ref<Curve> course = fullness ? Curve::Through(span.StationsAt(*fullness)) : nullptr;
  return course ? course : Curve::Segment(span.from.position, span.to.position);
}

}  // namespace

std::vector<QOTMathPoint> StartingShapeOf(const Rod& rod) {
  std::vector<int> nodes;
  std::vector<Waypoint> waypoints;
  for (const Rod::Support& support : rod.supports) {
    if (std::ranges::count(support.held, true) == 0) continue;
    nodes.push_back(support.node);
    waypoints.push_back({support.position, support.tangent});
  }
  const std::vector<SlackSpan> spans = SpansThrough(waypoints);
  // Without waypoints this compares 1 with 0 and returns, so front() and back() below have an
  // element. A single support passes, with no spans.
  if (spans.size() + 1 != waypoints.size()) return {};

  // The distance of each node from node 0: lengths of 2 and 3 give 0, 2 and 5, one entry more than
  // there are lengths.
  std::vector<double> along{0.0};
  std::partial_sum(rod.lengths.begin(), rod.lengths.end(), std::back_inserter(along));
  std::vector<QOTMathPoint> shape(along.size());
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const double start = along[nodes[i]];
    const double length = along[nodes[i + 1]] - start;
    const Ref<Curve> course = rod.obstacles.empty() ? SlackCourse(spans[i], length) : TautCourse(rod, spans[i]);
    if (!course) return {};
    shape[nodes[i]] = waypoints[i].position;
    for (int node = nodes[i] + 1; node < nodes[i + 1]; ++node) {
      // Scaling by the share of the span makes the nodes fit a course of another length: on a
      // course of 8 for a rod length of 10, the node at 5 lands at 4.
      shape[node] = course->PointAt(course->Length() * (along[node] - start) / length);
    }
  }

  // A free end runs straight on from its last support, or hangs from it.
  const QOTMathVector down = UnitOf(rod.weight).value_or(-QOTMathK);
  // Both directions point towards higher node numbers. Offsets before the first support are
  // negative, so it takes -down here to make that end hang downward.
  const QOTMathVector in =
      waypoints.front().tangent.value_or(spans.empty() ? -down : Normalized(shape[nodes[0] + 1] - shape[nodes[0]]));
  const QOTMathVector out = waypoints.back().tangent.value_or(
      spans.empty() ? down : Normalized(waypoints.back().position - shape[nodes.back() - 1]));
  for (int node = 0; node < nodes.front(); ++node) {
    shape[node] = waypoints.front().position + (along[node] - along[nodes.front()]) * in;
  }
  // Starts at the support's own node, which the loop over the spans leaves unset; its offset is
  // zero.
  for (int node = nodes.back(); node < std::ssize(shape); ++node) {
    shape[node] = waypoints.back().position + (along[node] - along[nodes.back()]) * out;
  }
  return shape;
}

}  // namespace host
