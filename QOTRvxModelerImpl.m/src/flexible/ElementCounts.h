#pragma once

#include <vector>

// How many finite elements each span of a cable gets. Lengths are in millimetres.
namespace rvx {

/// `types` has one entry per passing point, or none.
std::vector<int> ElementCountsOf(const std::vector<double>& spanLengths, double cableLength,
                                 const std::vector<int>& types, int refinement);
/// For a curve from before kPointDataVersion.
std::vector<int> OldElementCountsOf(const std::vector<double>& spanLengths, int refinement);

}  // namespace rvx
