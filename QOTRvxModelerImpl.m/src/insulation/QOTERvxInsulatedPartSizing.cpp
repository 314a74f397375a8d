/*
 * Turns the directions, points and sizes of a part into the groups, sections and radii that its
 * insulation is sized by. The functions keep no state and do not call one another: each result
 * rests on the arguments alone. Where input has no usable answer, the two searches return nothing,
 * while the size calculations fall back to a plain value.
 */
#include "insulation/QOTERvxInsulatedPartSizing.h"

#include <algorithm>

#include <math/QOTRvxMathServices.h>

#include "support/Features.h"

namespace rvx {

std::optional<std::vector<QOTRawCollint>> GroupParallel(const std::vector<QOTMathVector>& directions) {
  std::vector<QOTRawCollint> groups;
  for (int position = 1; position <= std::ssize(directions); ++position) {
    QOTRawCollint* group = nullptr;
    for (QOTRawCollint& members : groups) {
      bool parallel = false;
      // Each direction is compared with the first member of a group alone, which stands for the
      // rest.
      if (FAILED(QOTRvxMathServices::CheckIfVectorsAreParallel(directions[members[1] - 1], directions[position - 1],
                                                               parallel, kGeometricTolerance))) {
        return std::nullopt;
      }
      if (parallel) {
        group = &members;
        break;
      }
    }
    (group ? *group : groups.emplace_back()).Append(position);
  }
  // A direction without a partner is dropped: x, -x and y leave one group, {1, 2}.
  std::erase_if(groups, [](const QOTRawCollint& members) { return members.Size() < 2; });
  return groups;
}

std::optional<std::pair<int, int>> EndsOfRow(const QOTListValQOTMathPoint& points) {
  for (int i = 2; i < points.Size(); ++i) {
    if (!AreParallel(points[i - 1] - points[i], points[i] - points[i + 1])) return std::nullopt;
  }

  std::optional<std::pair<int, int>> ends;
  double farthest = 0.0;
  for (int i = 1; i < points.Size(); ++i) {
    for (int j = i + 1; j <= points.Size(); ++j) {
      // Points that all coincide never exceed 0, so they have no ends.
      if (const double distance = points[i].DistanceTo(points[j]); distance > farthest) {
        farthest = distance;
        ends = {i, j};
      }
    }
  }
  return ends;
}

double EnvelopeSize(std::array<double, 3> edges, bool inLine) {
  std::ranges::sort(edges);
  if (inLine) return edges.back();
  // The search stops before the longest edge, which is the fallback: {0, 50, 80} gives 50, {0, 0,
  // 80} gives 80.
  return *std::find_if_not(edges.begin(), edges.end() - 1,
                           [](double edge) { return QOTRvxMathServices::IsEqual(edge, 0.0, kGeometricTolerance); });
}

Section OuterSection(const Section& inner, bool rectangular, double thickness) {
  const double width = inner.width + 2.0 * thickness;
  const double height = inner.height + 2.0 * thickness;
  if (rectangular) return {width, height, true};
  // An inner width of 100 with no height and a thickness of 20 gives 140 by 40, so 140 both ways.
  return {std::max(width, height), std::max(width, height), false};
}

double ArcRadius(double setBack, double angle) {
  // Legs at a right angle give a half bend of 45 degrees, whose tangent is 1, so the radius equals
  // the set-back.
  const double halfBend = (QOTPI - angle) / 2.0;
  return std::abs(halfBend - QOTPI / 2.0) < kGeometricTolerance ? 0.0 : setBack / std::tan(halfBend);
}

std::array<double, 2> ReducerRadii(double firstSize, double secondSize, double diameter) {
  const double radius = diameter / 2.0;
  const double ratio = firstSize / secondSize;
  // Sizes 100 and 50 with diameter 120 give radii 60 and 30. A first size of 0 gives 60 at both
  // ends.
  if (ratio > 1.0) return {radius, radius / ratio};
  return {ratio > 0.0 ? radius * ratio : radius, radius};
}

double SphereRadius(double length, double portSize, double diameter) {
  return std::max(std::hypot(length, portSize), diameter) / 2.0;
}

}  // namespace rvx
