/*
 * Decides how spans nest or clash, adds up the thickness of stacked layers, and translates node
 * indices to places among distinct points. Everything works on values passed in, without touching
 * the model.
 */
#include "insulation/Spans.h"

#include "support/Features.h"

namespace rvx {

bool Span::Contains(const Span& other) const {
  return IsProper() && other.IsProper() && Low() <= other.Low() && other.High() <= High();
}

bool Span::ConflictsWith(const Span& added) const {
  // Spans may meet at a node: 1-3 and 3-5 do not conflict, 1-3 and 2-5 do. An added 1-5 conflicts
  // with an existing 2-4, while an added 2-4 lies inside 1-5 and does not.
  return IsProper() && added.IsProper() && !Contains(added) && added.Low() < High() && Low() < added.High();
}

std::vector<double> LayerOffsets(const std::vector<Layer>& layers) {
  std::vector<double> offsets;
  for (const Layer& layer : layers) {
    double beneath = 0.0;
    for (const Layer& other : layers) {
      // Take span 1-5 with size 0.10 and thickness 0.02, and span 2-4 with size 0.14 and thickness
      // 0.03: the offsets are 0.02 and 0.05. The size test is strict, so a layer never lies
      // beneath itself.
      if (other.LiesBeneath(layer)) beneath += other.thickness;
    }
    offsets.push_back(beneath + layer.thickness);
  }
  return offsets;
}

int NodePoints::PlaceOf(int node) const {
  // With nodes 2 and 3 skipped, nodes 1, 2 and 3 all give place 1, and node 4 gives 4 - 2 = 2.
  return node - static_cast<int>(std::ranges::count_if(skipped, [&](int index) { return index <= node; }));
}

NodePoints GetNodePoints(const QOTListValQOTMathPoint& nodes) {
  NodePoints distinct;
  for (int index = 1; index <= nodes.Size(); ++index) {
    // The comparison is with the node just before, even if that one was skipped, so a run of tiny
    // steps shrinks to its first node.
    if (index == 1 || nodes[index].DistanceTo(nodes[index - 1]) > kGeometricTolerance) {
      distinct.points.Append(nodes[index]);
    } else {
      distinct.skipped.Append(index);
    }
  }
  return distinct;
}

int NodeAtPosition(const QOTListValQOTMathPoint& nodes, const QOTMathPoint& position, int mapped) {
  // The position must be the very same, but for what a change of coordinates does to it.
  constexpr double kRounding = 1e-6;
  const auto isThere = [&](const QOTMathPoint& node) { return node.DistanceTo(position) <= kRounding; };
  // `mapped` is read unchecked and must be a valid index. Trying it first lets it win over an
  // earlier node at the same position.
  if (isThere(nodes[mapped])) return mapped;
  const auto match = std::ranges::find_if(nodes, isThere);
  return match == nodes.end() ? mapped : static_cast<int>(match - nodes.begin()) + 1;
}

}  // namespace rvx
