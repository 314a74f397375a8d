#include "host/features/Split.h"

#include <algorithm>

#include "host/features/ShapeFactory.h"
#include "host/geometry/Curve.h"

namespace host {

Ref<Body> Split::Build() {
  const Curve* curve = ResultOf<Curve>(curve_.Get());
  const std::optional<QOTMathPoint> first = PositionOf(first_.Get());
  const std::optional<QOTMathPoint> second = PositionOf(second_.Get());
  if (!curve || !first || !second) return nullptr;
  const auto [from, to] = std::minmax({curve->Locate(*first), curve->LocateAsEnd(*second)});
  return curve->Trimmed(from, to);
}

QOTIPVQSplit_var ShapeFactory::CreateSplit() { return Subject().TryCreate<Split>(); }

}  // namespace host
