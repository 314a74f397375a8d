#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rvx {

/// The degrees of freedom of a point, as six digits: three translations, the twist and the two other rotations.
/// A 1 is relaxed and a 0 is imposed.
using Freedom = std::string_view;
inline constexpr Freedom kClamped = "000000";
inline constexpr Freedom kFreeToTwist = "000100";
inline constexpr Freedom kPinned = "000111";
inline constexpr Freedom kLoose = "111111";

/// One entry for each constrained point.
using RelaxedDof = std::vector<Freedom>;

struct Constraint {
  int type;
  bool hasTangent;
};

// Each of these takes one constraint per passing point.
RelaxedDof InitialRelaxedDofOf(const std::vector<Constraint>& constraints, short version, bool amongObstacles);
RelaxedDof FinalRelaxedDofOf(const std::vector<Constraint>& constraints);

/// As the console shows it, with a blank after each point.
std::string ToText(const RelaxedDof& list);
/// As the solver takes it.
std::vector<bool> ToFlags(const RelaxedDof& list);

}  // namespace rvx
