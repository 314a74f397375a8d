/*
 * Finds a way around boxes by a shortest-path search over a limited set of points. Each box is
 * grown by the required distance, its corners and some edge points become places to turn, and a
 * straight leg counts when it crosses none of the grown boxes. The search starts at the end point,
 * so following its links from the start gives the path in forward order.
 */
#include "host/cable/Detour.h"

#include <algorithm>

#include "host/math/Math.h"

namespace host {
namespace {

// A negative distance shrinks the box, as Crosses needs.
Box Grown(const Box& box, double distance) {
  const QOTMathVector margin{distance, distance, distance};
  return {box.low - margin, box.high + margin};
}

/// Whether the segment passes through the inside of the box. It may run along the surface.
bool Crosses(const Box& box, const QOTMathPoint& from, const QOTMathPoint& to) {
  // Turning points lie on the surface of the grown boxes, so without this shrinking, legs along a
  // face could count as blocked.
  const Box inside = Grown(box, -kResolution);
  // The part of the segment inside the box, as fractions of its length, narrowed axis by axis.
  // From x = 0 to 10, a box from 4 to 6 leaves 0.4 to 0.6.
  double enter = 0.0;
  double leave = 1.0;
  for (const auto axis : kAxes) {
    const double step = (to - from).*axis;
    const double low = (inside.low - from).*axis;
    const double high = (inside.high - from).*axis;
    // A segment that does not move along this axis would divide by zero. It either misses the box
    // or is not limited here.
    if (step == 0.0) {
      if (low > 0.0 || high < 0.0) return false;
      continue;
    }
    enter = std::max(enter, std::min(low / step, high / step));
    leave = std::min(leave, std::max(low / step, high / step));
  }
  return enter < leave;
}

/// Where a path may turn: the corners of the box, and on each edge the point nearest to `near`.
void AddTurningPoints(const Box& box, const QOTMathPoint& near, std::vector<QOTMathPoint>& points) {
  const QOTMathPoint middle = near - OffsetFrom(box, near);
  for (const double z : {box.high.z, middle.z, box.low.z}) {
    for (const double y : {box.high.y, middle.y, box.low.y}) {
      for (const double x : {box.high.x, middle.x, box.low.x}) {
        // Three faces meet at a corner and two at an edge. Points on a single face or inside are
        // dropped.
        const int faces = (x == box.low.x || x == box.high.x) + (y == box.low.y || y == box.high.y) +
                          (z == box.low.z || z == box.high.z);
        if (faces >= 2) points.push_back({x, y, z});
      }
    }
  }
}

}  // namespace

QOTMathVector OffsetFrom(const Box& box, const QOTMathPoint& point) {
  return point - QOTMathPoint{std::clamp(point.x, box.low.x, box.high.x), std::clamp(point.y, box.low.y, box.high.y),
                              std::clamp(point.z, box.low.z, box.high.z)};
}

std::vector<QOTMathPoint> PathAround(const std::vector<Box>& boxes, const QOTMathPoint& from, const QOTMathPoint& to,
                                     double distance) {
  std::vector<Box> keptOut;
  // The start is index 0 and the end is index 1; the search and the walk at the end rely on it.
  std::vector<QOTMathPoint> points{from, to};
  for (const Box& box : boxes) {
    keptOut.push_back(Grown(box, distance));
    AddTurningPoints(keptOut.back(), from + 0.5 * (to - from), points);
  }

  // The shortest way back from `to`, over the straight legs that are free.
  struct Visit {
    double length = Box::kFar;
    std::size_t next = 0;
    bool settled = false;
  };
  std::vector<Visit> visits(points.size());
  visits[1].length = 0.0;
  // Dijkstra's algorithm: settles the nearest open point each time, and stops once that is the
  // start.
  for (std::size_t here = 1; here != 0;) {
    visits[here].settled = true;
    for (std::size_t other = 0; other < points.size(); ++other) {
      const double length = visits[here].length + points[here].DistanceTo(points[other]);
      const auto blocks = [&](const Box& box) { return Crosses(box, points[here], points[other]); };
      // Demanding a real gain keeps rounding from relinking settled points. The cheap length test
      // also spares most crossing tests.
      if (length < visits[other].length - kResolution && std::ranges::none_of(keptOut, blocks)) {
        visits[other] = {length, here};
      }
    }
    const auto openLength = [](const Visit& visit) { return visit.settled ? Box::kFar : visit.length; };
    here = std::ranges::min_element(visits, {}, openLength) - visits.begin();
    // What is still open cannot be reached, so there is no way.
    if (openLength(visits[here]) == Box::kFar) return {};
  }

  std::vector<QOTMathPoint> path{from};
  for (std::size_t here = 0; here != 1; here = visits[here].next) path.push_back(points[visits[here].next]);
  return path;
}

}  // namespace host
