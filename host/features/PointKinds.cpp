#include "host/features/PointKinds.h"

#include "host/features/Copier.h"
#include "host/geometry/Curve.h"
#include "host/math/Math.h"

namespace host {

Ref<Feature> PointOnPlane::Duplicate(Copier& copy) {
  return copy.Create<PointOnPlane>(copy(plane_), copy(reference_), copy(target_), copy(direction_), along_, across_);
}

Ref<Body> PointOnPlane::Build() {
  const std::optional<QOTMathPlane> plane = ShapeOf<QOTMathPlane>(plane_.Get());
  if (!plane) return nullptr;
  const std::optional<QOTMathPoint> from = reference_ ? PositionOf(reference_.Get()) : plane->GetOrigin();
  const std::optional<QOTMathVector> wish = direction_ ? DirectionOf(direction_.Get()) : plane->GetFirstDirection();
  const std::optional<QOTMathVector> first = wish ? UnitAcross(*wish, plane->GetNormal()) : std::nullopt;
  const std::optional<QOTMathPlane> target = target_ ? ShapeOf<QOTMathPlane>(target_.Get()) : plane;
  if (!from || !first || !target) return nullptr;
  return BodyOf(target->Project(plane->Project(*from) + along_ * *first + across_ * Cross(plane->GetNormal(), *first)));
}

Ref<Feature> PointOnSurface::Duplicate(Copier& copy) {
  return copy.Create<PointOnSurface>(copy(surface_), copy(reference_), offset_);
}

Ref<Body> PointOnSurface::Build() {
  const std::optional<QOTMathPlane> surface = ShapeOf<QOTMathPlane>(surface_.Get());
  const std::optional<QOTMathPoint> from = PositionOf(reference_.Get());
  return surface && from ? BodyOf(surface->Project(*from + offset_)) : nullptr;
}

Ref<Feature> CentrePoint::Duplicate(Copier& copy) { return copy.Create<CentrePoint>(copy(curve_)); }

Ref<Body> CentrePoint::Build() {
  const Curve* curve = ResultOf<Curve>(curve_.Get());
  if (!curve) return nullptr;
  for (const Curve::Piece& piece : curve->Pieces()) {
    if (piece.curvature > 0.0) return BodyOf(piece.start + piece.inward / piece.curvature);
  }
  return nullptr;
}

Ref<Feature> TangentPoint::Duplicate(Copier& copy) { return copy.Create<TangentPoint>(copy(curve_), copy(direction_)); }

Ref<Body> TangentPoint::Build() {
  const Curve* curve = ResultOf<Curve>(curve_.Get());
  const std::optional<QOTMathVector> direction = DirectionOf(direction_.Get());
  if (!curve || !direction) return nullptr;
  for (const Curve::Piece& piece : curve->Pieces()) {
    if (piece.curvature == 0.0) continue;
    const double angle = std::atan2(Dot(*direction, piece.inward), Dot(*direction, piece.tangent));
    const double along = (angle < -kAngularResolution ? angle + QOTPI : angle) / piece.curvature;
    if (along <= piece.length + kResolution && !UnitAcross(piece.TangentAt(along), *direction)) {
      return BodyOf(piece.PointAt(along));
    }
  }
  return nullptr;
}

}  // namespace host
