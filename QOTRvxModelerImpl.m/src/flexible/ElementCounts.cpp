/*
 * Shares finite elements out over the spans of a cable. The newer way sets a target for the whole
 * cable and gives each span its part by length, while the older one looks at each span alone.
 */
#include "flexible/ElementCounts.h"

#include <algorithm>
#include <array>

#include "flexible/PointData.h"

namespace rvx {
namespace {

constexpr int kBaseCount = 4;
constexpr int kMostElements = 400;
constexpr double kLeastPerMillimetre = 0.004;
constexpr double kMostPerMillimetre = 0.2;
/// For the whole cable, by the refinement level from 1. From level 11 on the length alone decides.
constexpr std::array<int, 20> kTargets{20, 30, 40, 70, 90, 120, 144, 168, 184, 200};

/// Truncated, and defined for any number.
int CountOf(double value) {
  constexpr double kBeyondAnySolver = 1e6;
  return value > 0.0 ? static_cast<int>(std::min(value, kBeyondAnySolver)) : 0;
}

/// 0 for a level that asks for no more than the base counts.
int TargetFor(int refinement, double cableLength) {
  if (refinement < 1 || refinement > std::ssize(kTargets)) return 0;
  const double target = kTargets[refinement - 1];
  // The length sets a floor and then a ceiling. Level 3 asks for 40, but a cable of 100 mm can
  // have no more than 0.2 * 100 = 20.
  return CountOf(std::min(std::max(target, kLeastPerMillimetre * cableLength), kMostPerMillimetre * cableLength));
}

}  // namespace

std::vector<int> ElementCountsOf(const std::vector<double>& spanLengths, double cableLength,
                                 const std::vector<int>& types, int refinement) {
  const int spanCount = static_cast<int>(spanLengths.size());
  const int target = TargetFor(refinement, cableLength);
  std::vector<int> counts;
  for (int span = 0; span < spanCount; ++span) {
    const bool rigid = span + 1 < std::ssize(types) && types[span] == kRigidStart && types[span + 1] != kRigidStart;
    int count = rigid ? 1 : kBaseCount;
    // With a target of 40 and 5 spans, a base count of 4 makes 20, so a span of 250 mm in 1000 mm
    // gets 10. A cable length of 0 gives the target 0 and never reaches the division.
    if (target > count * spanCount) {
      count = std::max(count, CountOf(target * spanLengths[span] / cableLength));
      count = std::min(count, std::max(kMostElements / spanCount, 1));
    }
    counts.push_back(count);
  }
  return counts;
}

std::vector<int> OldElementCountsOf(const std::vector<double>& spanLengths, int refinement) {
  constexpr int kLeastCount = 2;
  constexpr double kElementAtFirstLevel = 20.0;
  constexpr double kRoundingAllowance = 0.1;
  std::vector<int> counts;
  counts.reserve(spanLengths.size());
  for (const double length : spanLengths) {
    // The allowance keeps a length just under a step from losing an element: at level 2, 59.95 mm
    // gives 6.005 and so 6, where 5.995 would give 5.
    counts.push_back(std::max(CountOf(refinement * (length + kRoundingAllowance) / kElementAtFirstLevel), kLeastCount));
  }
  return counts;
}

}  // namespace rvx
