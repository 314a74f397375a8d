#pragma once

#include <routing/QOTIWqmRoutePoints.h>

#include "host/features/Lines.h"
#include "host/product/Import.h"
#include "host/routing/Ports.h"

namespace host {

/// The base of the points that only routes have.
class EngineeringPoint : public Class<EngineeringPoint, Feature> {
 public:
  const char* IsA() const override { return kEngineeringPointType; }
};

class DirectionalPoint final : public Class<DirectionalPoint, EngineeringPoint, QOTIWqmGeomDirectionalPoint> {
 public:
  /// The point takes over the direction, which is filed under it.
  static DirectionalPoint& Make(Container& container, Feature* reference, Direction& direction, Parameter* length);
  DirectionalPoint(Feature* reference, Direction& direction, Parameter* length)
      : reference_(*this, reference), direction_(*this, &direction), length_(*this, length) {}

  Feature* ReferenceInput() const { return reference_.Get(); }
  /// Makes the point leave a port along the port's direction, from a vertex that is filed under the point.
  void LeaveFrom(Feature& port);
  /// The route point that it counts from; for the vertex of a port, the point that sits on the port.
  Feature* Anchor() const;
  Ref<Feature> Duplicate(Copier& copy) override;

  HRESULT GetReferencePoint(QOTISpecObject** point) override;
  HRESULT SetReferencePoint(QOTISpecObject* point) override { return SetInput(reference_, point); }
  HRESULT GetDirection(QOTISpecObject_var& direction, int which) override;
  HRESULT SetDirectionElement(const QOTISpecObject_var& element, int which) override;
  HRESULT ListRelatedPoints(QOTListValQOTISpecObject_var& points) override;

 private:
  Ref<Body> Build() override;

  LinkTo<Feature> reference_;
  LinkTo<Direction> direction_;
  LinkTo<Parameter> length_;
};

/// A point at a fixed offset from another.
class OffsetPoint final : public Class<OffsetPoint, EngineeringPoint> {
 public:
  OffsetPoint(Feature* anchor, const QOTMathVector& offset) : anchor_(*this, anchor), offset_(offset) {}

  Feature* Anchor() const { return anchor_.Get(); }
  Ref<Feature> Duplicate(Copier& copy) override;

 private:
  Ref<Body> Build() override;

  LinkTo<Feature> anchor_;
  QOTMathVector offset_;
};

/// The right-angled corner of the way that leaves one point along a direction and arrives at another.
class ComputedPoint final : public Class<ComputedPoint, EngineeringPoint, QOTIWqmGeomComputedPoint> {
 public:
  ComputedPoint(Feature* from, const QOTMathVector& direction, Feature* to, QOTUnicodeString usage)
      : from_(*this, from), to_(*this, to), direction_(Normalized(direction)), usage_(std::move(usage)) {}

  Ref<Feature> Duplicate(Copier& copy) override;
  HRESULT GetUsage(QOTUnicodeString& usage) override;

 private:
  Ref<Body> Build() override;

  LinkTo<Feature> from_;
  LinkTo<Feature> to_;
  QOTMathVector direction_;
  QOTUnicodeString usage_;
};

/// Whether a route runs through the feature.
bool IsRoutePoint(const Feature& feature);
/// The import that a route point is, or that it sits on as a port point; null when that follows no source.
Import* ImportFollowedBy(Feature* point);
/// Deletes a feature that nothing names any more, and that is not deleted yet.
void DeleteIfUnused(Feature* feature);
/// Deletes an import once nothing names it but, for a port, its own vertex and edges.
void DeleteVacatedImport(Import* import);

}  // namespace host
