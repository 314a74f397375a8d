#include "flexible/RelaxedDof.h"

#include <algorithm>

#include "flexible/PointData.h"
#include "flexible/Versions.h"

namespace rvx {
namespace {

constexpr Freedom kFreeToTilt = "000010";

// The rules differ for up to two constrained points, for up to five, and for more.
constexpr int kFewPoints = 2;
constexpr int kSomePoints = 5;

/// The constrained points, by their 1-based indices among all passing points.
class Constrained {
 public:
  explicit Constrained(const std::vector<Constraint>& points) : points_(points) {
    for (int index = 1; index <= std::ssize(points); ++index) {
      if (IsConstrained(points[index - 1].type)) indices_.push_back(index);
    }
  }

  template <class Rule>
  RelaxedDof Each(Rule rule) const {
    RelaxedDof list;
    for (const int index : indices_) list.push_back(rule(index));
    return list;
  }

  int Count() const { return static_cast<int>(indices_.size()); }
  int Half() const { return Count() / 2; }
  int First() const { return indices_.front(); }
  int Second() const { return indices_[1]; }
  int BeforeMiddle() const { return indices_[Half() - 1]; }
  int Middle() const { return indices_[Half()]; }
  int Last() const { return indices_.back(); }

  bool HasTangent(int index) const { return points_[index - 1].hasTangent; }
  int WithTangent() const {
    return static_cast<int>(std::ranges::count_if(indices_, [&](int index) { return HasTangent(index); }));
  }
  // These two look at every passing point.
  bool NoneHasTangent() const { return std::ranges::none_of(points_, &Constraint::hasTangent); }
  bool AllAreDirected() const {
    return std::ranges::all_of(points_, [](const Constraint& point) { return point.hasTangent && point.type != 0; });
  }

  /// The one point that is clamped when some are constrained.
  int Anchor() const {
    const auto isInner = [&](int index) { return HasTangent(index) && index != 1 && index != std::ssize(points_); };
    const bool stopsAtMiddle = isInner(Middle());
    const bool otherInner =
        std::any_of(indices_.begin(), stopsAtMiddle ? indices_.begin() + Half() : indices_.end(), isInner);
    if (First() == 1 && HasTangent(1) && !otherInner) return 1;
    return stopsAtMiddle ? Middle() : Last();
  }

 private:
  const std::vector<Constraint>& points_;
  std::vector<int> indices_;
};

/// Compares indices with counts, which name the same points only while every point is constrained.
RelaxedDof ClampEndsAndMiddle(const Constrained& points) {
  return points.Each(
      [&](int index) { return index == 1 || index == points.Half() || index == points.Count() ? kClamped : kLoose; });
}

/// Which of many points start clamped, if they have a tangent, when at least three have one and some have none.
std::vector<int> ClampsAmongMany(const Constrained& points) {
  const bool atFirst = points.HasTangent(points.First());
  const bool atMiddle = points.HasTangent(points.Middle());
  const bool atLast = points.HasTangent(points.Last());
  if (points.WithTangent() == points.Count() - 1) {
    if (!atFirst || !atLast) return {points.Middle(), points.Second()};
    return {atMiddle ? points.Middle() : points.BeforeMiddle()};
  }
  if (!atMiddle && atFirst && atLast) return {points.First(), points.BeforeMiddle(), points.Last()};
  if (atMiddle && !atFirst) return {points.Middle()};
  if (atMiddle && !atLast) return {points.First(), points.Middle()};
  return {points.BeforeMiddle()};
}

RelaxedDof InitialOfMany(const Constrained& points) {
  const int withTangent = points.WithTangent();
  if (withTangent == 0 || withTangent == points.Count()) return ClampEndsAndMiddle(points);
  if (withTangent <= 2) {
    return points.Each([&](int index) {
      if (points.HasTangent(index)) return kClamped;
      return withTangent == 1 && (index == points.First() || index == points.Last()) ? kPinned : kLoose;
    });
  }
  const std::vector<int> clamps = ClampsAmongMany(points);
  return points.Each(
      [&](int index) { return points.HasTangent(index) && std::ranges::count(clamps, index) > 0 ? kClamped : kLoose; });
}

/// The point that is held against twist, so that the cable cannot spin as a whole.
int HeldAgainstTwist(const Constrained& points) {
  if (points.Count() <= kFewPoints) return 1;
  if (points.AllAreDirected()) return points.Half();
  if (points.Count() <= kSomePoints) return points.Anchor();
  return points.HasTangent(points.Middle()) ? points.Middle() : points.BeforeMiddle();
}

}  // namespace

RelaxedDof InitialRelaxedDofOf(const std::vector<Constraint>& constraints, short version, bool amongObstacles) {
  const Constrained points(constraints);
  if (points.NoneHasTangent()) return points.Each([](int index) { return index == 1 ? kClamped : kPinned; });
  if (points.Count() <= kFewPoints) {
    const Freedom directed = version >= kTurboVersion ? kFreeToTilt : kClamped;
    return points.Each([&](int index) { return points.HasTangent(index) ? directed : kPinned; });
  }
  if (points.AllAreDirected()) return ClampEndsAndMiddle(points);
  if (points.Count() > kSomePoints) return InitialOfMany(points);
  return points.Each([&](int index) {
    if (index == points.Anchor()) return kClamped;
    return points.HasTangent(index) && amongObstacles ? kFreeToTwist : kLoose;
  });
}

RelaxedDof FinalRelaxedDofOf(const std::vector<Constraint>& constraints) {
  const Constrained points(constraints);
  if (points.NoneHasTangent()) return points.Each([](int) { return kPinned; });

  const int held = HeldAgainstTwist(points);
  const bool some = points.Count() > kFewPoints && points.Count() <= kSomePoints;
  const bool onlyTangent = points.Count() > kSomePoints && points.WithTangent() == 1;
  return points.Each([&](int index) {
    // The anchor of some points is clamped even where it has no tangent.
    if (!points.HasTangent(index)) return some && index == held ? kClamped : kPinned;
    return index == held || onlyTangent ? kClamped : kFreeToTwist;
  });
}

std::string ToText(const RelaxedDof& list) {
  std::string text;
  for (const Freedom freedom : list) text.append(freedom).push_back(' ');
  return text;
}

std::vector<bool> ToFlags(const RelaxedDof& list) {
  std::vector<bool> flags;
  for (const Freedom freedom : list) {
    for (const char digit : freedom) flags.push_back(digit == '1');
  }
  return flags;
}

}  // namespace rvx
