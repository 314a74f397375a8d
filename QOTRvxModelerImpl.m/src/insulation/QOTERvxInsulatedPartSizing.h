#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <math/QOTMathVector.h>

// The calculations behind the insulation of a part. Lengths are in millimetres, and positions in a list count from 1.
namespace rvx {

/// A round section has its width as its diameter.
struct Section {
  double width = 0.0;
  double height = 0.0;
  bool rectangular = false;
};

/// The positions of the directions that are parallel or opposite to another, in groups; nothing when two cannot be
/// compared.
std::optional<std::vector<QOTRawCollint>> GroupParallel(const std::vector<QOTMathVector>& directions);
/// The positions of the two points that are farthest apart; nothing unless all lie on one line.
std::optional<std::pair<int, int>> EndsOfRow(const QOTListValQOTMathPoint& points);

/// The size of a part by the edges of its box: the longest for an in-line part, else the shortest that is not flat.
double EnvelopeSize(std::array<double, 3> edges, bool inLine);
/// The section of a layer around `inner`.
Section OuterSection(const Section& inner, bool rectangular, double thickness);

/// The radius of the arc that touches two legs `setBack` from the corner, where they meet at `angle`; 0 when the legs
/// are folded onto each other.
double ArcRadius(double setBack, double angle);
/// The radii at the two ends of a reducer, from its port sizes in any one unit. The larger end has `diameter`.
std::array<double, 2> ReducerRadii(double firstSize, double secondSize, double diameter);
/// The radius of the ball that reaches the rims of two ports `length` apart, and is at least `diameter` across.
double SphereRadius(double length, double portSize, double diameter);

}  // namespace rvx
