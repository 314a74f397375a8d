/*
 * Ties the three coordinates of a point to a size parameter, so that the point's position is
 * computed from the size. StandOff gives each coordinate a relation that holds a fixed place, one
 * component of a direction and a link to the size, and Evaluate turns these into a value. The two
 * services recognise such a point by its relations and copy their places and directions to another
 * point, with the size that they are given.
 */
#include "host/routing/SectionOffset.h"

#include <array>

#include <routing/QOTRvxCreateGeoServices.h>

#include "host/features/Container.h"
#include "host/math/Math.h"

namespace host {
namespace {

/// Drives one coordinate of a POF point.
class SectionOffset final : public Class<SectionOffset, Relation> {
 public:
  SectionOffset(double place, double direction, Parameter& size)
      : Class("SectionOffset"), place_(place), direction_(direction), size_(*this, &size) {}

  double Place() const { return place_; }
  double Direction() const { return direction_; }

  std::optional<double> Evaluate() override {
    if (!size_) return std::nullopt;
    // Place and size count in millimetres and the result in metres: place 100, direction -1 and
    // size 50 give (100 - 25) / 1000 = 0.075.
    return (place_ + direction_ * size_->Millimetres() / 2.0) / kMillimetresPerMetre;
  }

 private:
  double place_;
  double direction_;
  LinkTo<Parameter> size_;
};

/// All three are null for anything but a point by coordinates.
std::array<Parameter*, 3> CoordinatesOf(const QOTBaseUnknown* point) {
  QOTILmvParm_var x;
  QOTILmvParm_var y;
  QOTILmvParm_var z;
  if (auto* byCoordinates = As<CoordinatePoint>(point)) byCoordinates->GetCoordinates(x, y, z);
  return {As<Parameter>(x), As<Parameter>(y), As<Parameter>(z)};
}

// Null for a coordinate that is missing, has no driver or is driven by some other relation.
const SectionOffset* OffsetOf(const Parameter* coordinate) {
  return coordinate ? As<SectionOffset>(coordinate->Driver()) : nullptr;
}

}  // namespace

void StandOff(CoordinatePoint& point, const QOTMathPoint& place, const QOTMathVector& direction, Parameter& size) {
  const auto [x, y, z] = CoordinatesOf(&point);
  x->DriveBy(QOTMake<SectionOffset>(place.x, direction.x, size));
  y->DriveBy(QOTMake<SectionOffset>(place.y, direction.y, size));
  z->DriveBy(QOTMake<SectionOffset>(place.z, direction.z, size));
}

}  // namespace host

bool QOTRvxCreateGeoServices::IsPOFPoint(const QOTISpecObject_var& point) {
  const auto [x, y, z] = host::CoordinatesOf(point);
  return host::OffsetOf(x) && host::OffsetOf(y) && host::OffsetOf(z);
}

HRESULT QOTRvxCreateGeoServices::UpdateAsPOFPoint(const QOTISpecObject_var& father, const QOTISpecObject_var& model,
                                                  const QOTISpecObject_var& point, const QOTILmvParm_var& size) {
  using namespace host;
  const auto* holder = As<Feature>(father);
  auto* follower = As<CoordinatePoint>(point);
  auto* parameter = As<Parameter>(size);
  if (!holder || !follower || !parameter || !IsPOFPoint(model)) return E_INVALIDARG;
  if (follower->GetContainer() != holder->GetContainer()) return E_INVALIDARG;
  if (!follower->MayEdit()) return E_FAIL;

  // The places and directions are copied out before StandOff replaces a relation, so the model may
  // be the point itself.
  const auto [x, y, z] = CoordinatesOf(model);
  StandOff(*follower, {OffsetOf(x)->Place(), OffsetOf(y)->Place(), OffsetOf(z)->Place()},
           {OffsetOf(x)->Direction(), OffsetOf(y)->Direction(), OffsetOf(z)->Direction()}, *parameter);
  return S_OK;
}
