#pragma once

#include <algorithm>
#include <vector>

#include <math/QOTMathVector.h>

// The arithmetic of spans, layers and node indices. Indices are 1-based.
namespace rvx {

/// The stretch between two nodes, in either order. 0 stands for no node.
struct Span {
  int start = 0;
  int end = 0;

  int Low() const { return std::min(start, end); }
  int High() const { return std::max(start, end); }
  bool Holds(int node) const { return Low() <= node && node <= High(); }
  /// Only such a span contains, is contained, or conflicts.
  bool IsProper() const { return start != 0 && end != 0 && start != end; }
  /// Equal spans contain each other.
  bool Contains(const Span& other) const;
  /// Whether `added` shares more than a node with this span without lying inside it, and so could be no layer on it.
  bool ConflictsWith(const Span& added) const;
};

struct Layer {
  Span span;
  double outerSize = 0.0;
  double thickness = 0.0;

  bool LiesBeneath(const Layer& other) const { return span.Contains(other.span) && outerSize < other.outerSize; }
};

/// For each layer, its own thickness plus that of the layers beneath it.
std::vector<double> LayerOffsets(const std::vector<Layer>& layers);

struct NodePoints {
  QOTListValQOTMathPoint points;
  QOTRawCollint skipped;

  /// The place in `points` of a node, or of the first of the run of nodes that it coincides with.
  int PlaceOf(int node) const;
};

/// The positions of a route's nodes, without each that coincides with the node before it.
NodePoints GetNodePoints(const QOTListValQOTMathPoint& nodes);

/// The node at which an end lay: `mapped`, unless that is elsewhere and another one is there.
int NodeAtPosition(const QOTListValQOTMathPoint& nodes, const QOTMathPoint& position, int mapped);

}  // namespace rvx
