#include "host/geometry/Body.h"

#include <algorithm>

namespace host {

void Box::Add(const QOTMathPoint& point) {
  low = {std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z)};
  high = {std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z)};
}

void Box::Add(const Box& box) {
  if (box.IsEmpty()) return;
  Add(box.low);
  Add(box.high);
}

QOTMathPlane operator*(const QOTMathTransformation& transformation, const QOTMathPlane& plane) {
  return {transformation * plane.GetOrigin(), transformation * plane.GetFirstDirection(),
          transformation * plane.GetSecondDirection()};
}

std::optional<QOTMathPoint> PositionIn(const Body* body) {
  if (const auto point = ShapeIn<QOTMathPoint>(body)) return point;
  const auto frame = ShapeIn<QOTMathAxis>(body);
  return frame ? std::optional(frame->origin) : std::nullopt;
}

}  // namespace host
