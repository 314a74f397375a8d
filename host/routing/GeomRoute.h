#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include <routing/QOTIWqmGeomRoute.h>
#include <routing/QOTIWqmSection.h>

#include "host/features/Container.h"
#include "host/geometry/Solid.h"
#include "host/runtime/FaultPoint.h"

namespace host {

/// The points of a route and the curve through them. Indices are 1-based and must be in range.
class CentreCurve final : public Class<CentreCurve, Feature> {
 public:
  explicit CentreCurve(Parameter& defaultRadius) : defaultRadius_(*this, &defaultRadius) {}
  const char* IsA() const override { return "CentreCurve"; }

  int Count() const { return static_cast<int>(vertices_.size()); }
  bool HasIndex(int index) const { return index >= 1 && index <= Count(); }
  /// Null when the point was deleted from under the route.
  Feature* PointAt(int index) const { return VertexAt(index).Get(); }
  QOTRawCollint IndicesOf(const Feature& point) const;

  void Insert(int index, Feature* point);
  void Replace(int index, Feature* point) { VertexAt(index).Set(point); }
  void Remove(const QOTRawCollint& indices);

  Parameter& DefaultRadius() const { return *defaultRadius_.Get(); }
  std::optional<double> OwnRadiusAt(int index) const { return VertexAt(index).radius; }
  void SetOwnRadiusAt(int index, double radius);

  /// The curve through the points as they last stood, with another default radius; null when there is none.
  Ref<Curve> CurveWith(double defaultRadius) const;

  Feature* Guide() const { return guide_.Get(); }
  HRESULT SetGuide(QOTBaseUnknown* guide) { return SetInput(guide_, guide); }

 private:
  struct Vertex : LinkTo<Feature> {
    using LinkTo::LinkTo;
    std::optional<double> radius;
    int number = 0;  ///< One more than that of the vertex before it, so that an end is added without renumbering.
  };

  Vertex& VertexAt(int index) const { return *vertices_.at(index - 1); }
  void Renumber();
  Ref<Body> Build() override;

  LinkTo<Parameter> defaultRadius_;
  LinkTo<Feature> guide_{*this};
  std::deque<std::unique_ptr<Vertex>> vertices_;
};

class Sweep final : public Class<Sweep, Feature> {
 public:
  Sweep(CentreCurve& curve, Parameter& size, const QOTWqmProfile& profile)
      : curve_(*this, &curve), size_(*this, &size), profile_(profile) {}
  const char* IsA() const override { return kSweepType; }

  Parameter& Size() const { return *size_.Get(); }
  QOTWqmProfile Profile() const;
  HRESULT SetProfile(const QOTWqmProfile& profile);
  /// The section at the start takes the up direction that is closest to this one.
  const QOTMathVector& Up() const { return up_; }
  HRESULT SetUp(const QOTMathVector& up) { return SetValue(up_, up); }
  /// For a sweep that has no result yet.
  void Orient(const QOTMathVector& up) { up_ = up; }

 private:
  Ref<Body> Build() override;

  LinkTo<CentreCurve> curve_;
  LinkTo<Parameter> size_;
  QOTWqmProfile profile_;
  QOTMathVector up_ = QOTMathK;
};

/// The profile with the sizes that it has on the outside of its wall.
QOTWqmProfile OutsideOf(QOTWqmProfile profile);

class GeomRoute : public Class<GeomRoute, Aggregate, QOTIWqmGeomRoute> {
 public:
  // Under the part, without points.
  static GeomRoute& MakeRound(Container& container, double diameter, double thickness, double bendRadius);
  static GeomRoute& MakeSketched(Container& container, const QOTWqmProfile& profile, double bendRadius);
  const char* IsA() const override { return kGeomRouteType; }

  /// The section, the radii and the points with their construction, but no ports. A point that is an import is copied
  /// as it stands.
  Ref<Feature> Duplicate(Copier& copy) override;

  // These go with the route, so they may be asked for only while it is not deleted.
  CentreCurve& Centre() const { return *centre_.Get(); }
  Sweep& GetSweep() const { return *sweep_.Get(); }
  bool IsIntact() const { return centre_ && sweep_; }

  HRESULT GetNbPoints(int& count) override;
  HRESULT GetPoint(int index, QOTBaseUnknown** point) override;
  HRESULT GetPointIndices(QOTBaseUnknown* point, QOTRawCollint& indices) override;
  HRESULT AddPoint(QOTBaseUnknown* point, int index, bool markDirty) override;
  HRESULT ReplacePoint(QOTBaseUnknown* point, int index, bool markDirty) override;
  HRESULT RemovePoints(const QOTRawCollint& indices, bool markDirty) override;
  HRESULT GetDefaultBendRadius(double& radius) override;
  HRESULT SetDefaultBendRadius(double radius) override;
  HRESULT GetBendRadiusAtPoint(int index, double& radius) override;
  HRESULT SetBendRadiusAtPoint(int index, double radius) override;
  HRESULT GetBendRadiusParm(QOTBaseUnknown_var& parameter) override;
  HRESULT SetMinTangentLength(double length) override;
  HRESULT GetMinTangentLengthParm(QOTBaseUnknown_var& parameter) override;
  HRESULT GetSecondSweepValue(double& length) override;
  HRESULT GetRouteCurve(QOTISpecObject_var& curve, bool withBends) override;
  HRESULT GetResultFeature(QOTISpecObject_var& feature) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return GetInput(sweep_, feature);
  }
  HRESULT Refresh() override;

  Parameter& MinTangentLength() const { return *minTangentLength_.Get(); }

 protected:
  /// Reads one size of the section.
  HRESULT ReadProfile(double QOTWqmProfile::*size, double& value, bool outside = false) const;
  HRESULT ReadSizeParameter(QOTILmvParm_var& size) const;

 private:
  void Assemble(const QOTWqmProfile& profile, double bendRadius);
  bool HasIndex(int index) const { return IsIntact() && Centre().HasIndex(index); }
  HRESULT SetLength(Parameter& parameter, double millimetres);
  /// The feature of this part that the component is, when it is a point.
  Feature* AsRoutePoint(QOTBaseUnknown* point) const;
  void FileIfLoose(Feature& point);
  /// Points and their construction are updated as inputs of the curve, or not at all.
  bool UpdatesWith(const Feature& child) const override;

  LinkTo<CentreCurve> centre_{*this, nullptr, Link::kReference};
  LinkTo<Sweep> sweep_{*this, nullptr, Link::kReference};
  LinkTo<Parameter> minTangentLength_{*this, nullptr, Link::kReference};
};

/// The geometric route of a product, or of its discipline route; null when it has none that is intact.
GeomRoute* GeomRouteOf(const QOTBaseUnknown* route);

}  // namespace host
