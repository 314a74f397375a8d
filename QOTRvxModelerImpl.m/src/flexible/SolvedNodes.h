#pragma once

#include <vector>

#include <math/QOTMathVector.h>

namespace rvx {

struct SolvedNode {
  QOTMathPoint position;  ///< In millimetres.
  QOTMathVector tangent;
};

/// The nodes that the result passes: no two in a row coincide. Only the tangents at the two ends are meant.
std::vector<SolvedNode> KeptNodesOf(const std::vector<SolvedNode>& nodes, short version);

}  // namespace rvx
