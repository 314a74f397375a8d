#include "flexible/SolvedNodes.h"

#include <algorithm>

#include "flexible/Versions.h"
#include "support/Features.h"

namespace rvx {
namespace {

bool Coincide(const SolvedNode& a, const SolvedNode& b) {
  const QOTMathVector apart = a.position - b.position;
  return std::max({std::abs(apart.x), std::abs(apart.y), std::abs(apart.z)}) <= kGeometricTolerance;
}

}  // namespace

std::vector<SolvedNode> KeptNodesOf(const std::vector<SolvedNode>& nodes, short version) {
  std::vector<SolvedNode> kept;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (i == 0 || !Coincide(nodes[i], nodes[i - 1])) {
      kept.push_back(nodes[i]);
    } else if (i + 1 == nodes.size() && version >= kLastNodeVersion) {
      kept.back() = nodes[i];
    }
  }
  if (version >= kLastNodeVersion) return kept;

  // An older curve ends along the node that stands where its last point would, had none been dropped.
  for (std::size_t i = 1; i < kept.size(); ++i) kept[i].tangent = i + 1 == kept.size() ? nodes[i].tangent : QOTMathI;
  return kept;
}

}  // namespace rvx
