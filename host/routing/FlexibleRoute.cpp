#include <routing/QOTIFluFlexibleRoute.h>
#include <runtime/QOTVariables.h>

#include "host/math/Math.h"
#include "host/product/Import.h"
#include "host/product/OccurrenceDescriptor.h"
#include "host/routing/DisciplineRoute.h"
#include "host/routing/Disciplines.h"
#include "host/routing/Ports.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"

// The control points of a flexible route are those of its geometric route, seen as objects of their own.
namespace host {
namespace {

/// Owned by its point feature, so that each point has one control point.
class ControlPoint final : public Class<ControlPoint, Object, QOTIEbmControlPoint> {
 public:
  explicit ControlPoint(Feature& point) : point_(Ref<QOTSysWeakRef>::Adopt(point.GetComponentWeakRef())) {}
  static ControlPoint* Of(Feature* point) { return point ? &AttachmentOf<ControlPoint>(*point, *point) : nullptr; }

  Feature* Point() const {
    auto* point = As<Feature>(QOTBaseUnknown_var::Adopt(point_->GetComponent()));
    return point && !point->IsDeleted() ? point : nullptr;
  }

  HRESULT GetPointFeature(QOTBaseUnknown_var& feature) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    feature = Point();
    return feature ? S_OK : E_FAIL;
  }

 private:
  Ref<QOTSysWeakRef> point_;
};

class ControlPointOnPort final : public View<ControlPoint, QOTIEbmCPPortPoint> {
 public:
  static bool AppliesTo(ControlPoint& point) { return As<PortPoint>(point.Point()) != nullptr; }

  HRESULT GetPort(QOTBaseUnknown_var& port) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    const auto* point = As<PortPoint>(Subject().Point());
    port = point ? point->PortInput() : nullptr;
    return port ? S_OK : E_FAIL;
  }
};

class Segment final : public QOTImplements<QOTIFluFlexibleSegment> {
 public:
  explicit Segment(ControlPoint* first) : first_(first) {}

  HRESULT GetFirstControlPoint(QOTIEbmControlPoint_var& point) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    point = first_;
    return point ? S_OK : E_FAIL;
  }

 private:
  Ref<ControlPoint> first_;
};

class FlexibleRoute final
    : public View<Occurrence, QOTIFluFlexibleRouteOcc, QOTIFluFlexibleRouteOccHelper, QOTIFluFlexibleRoute> {
 public:
  static bool AppliesTo(Occurrence& occurrence) {
    const QOTIFluRouteOcc_var route(&occurrence);
    return route && route->IsFlexible();
  }

  HRESULT GetFlexibleRoute(QOTIFluFlexibleRoute_var& route) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    route = GeomRouteOf(this) ? this : nullptr;
    return route ? S_OK : E_FAIL;
  }

  HRESULT GetSegmentAtPoint(QOTIFluFlexibleSegment_var& segment, const QOTMathPoint& point) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    DisciplineRoute* route = DisciplineRouteOf(Subject());
    int index = 0;
    const bool found = route && SUCCEEDED(route->GetSelectedSegment(this, point, index, nullptr));
    segment = found ? QOTMake<Segment>(At(index)) : nullptr;
    return segment ? S_OK : E_FAIL;
  }

  int GetNbControlPoints() override {
    const GeomRoute* geometry = GeomRouteOf(this);
    return geometry ? geometry->Centre().Count() : 0;
  }

  HRESULT ListControlPoints(QOTOmxBaseVector<QOTIEbmControlPoint_var>& points) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    points.clear();
    const int count = GetNbControlPoints();
    for (int index = 1; index <= count; ++index) points.emplace_back(At(index));
    return GeomRouteOf(this) ? S_OK : E_FAIL;
  }

  HRESULT GetEndControlPoints(QOTIEbmControlPoint_var& first, QOTIEbmControlPoint_var& last) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    first = At(1);
    last = At(GetNbControlPoints());
    return first && last ? S_OK : E_FAIL;
  }

  HRESULT GetDiameterParameter(QOTILmvParm_var& diameter) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    const GeomRoute* geometry = GeomRouteOf(this);
    diameter = geometry ? &geometry->GetSweep().Size() : nullptr;
    return diameter ? S_OK : E_FAIL;
  }

  HRESULT GetThicknessParameter(QOTILmvParm_var& thickness) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    const GeomRoute* geometry = GeomRouteOf(this);
    thickness = nullptr;
    if (!geometry) return E_FAIL;
    const double metres = geometry->GetSweep().Profile().thickness / kMillimetresPerMetre;
    thickness = QOTMake<Parameter>("Thickness", Value::Length(metres));
    return S_OK;
  }

  HRESULT GetCurveInContext(const PLMIOmbVirtualObjectDescriptor_var& target,
                            const PLMIOmbVirtualObjectDescriptor_var& source, QOTISpecObject_var& curve) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    const GeomRoute* geometry = GeomRouteOf(this);
    Occurrence* from = DescribedOccurrence(source);
    Occurrence* to = DescribedOccurrence(target);
    curve = nullptr;
    if (!from || !to || ReferenceOf(from) != ReferenceOf(this)) return E_INVALIDARG;
    if (geometry && to->MayEdit()) curve = Import::Make(geometry->Centre(), *from, *to);
    return curve ? S_OK : E_FAIL;
  }

 private:
  ControlPoint* At(int index) const {
    const GeomRoute* geometry = GeomRouteOf(this);
    if (!geometry || !geometry->Centre().HasIndex(index)) return nullptr;
    return ControlPoint::Of(geometry->Centre().PointAt(index));
  }
};

const Offer<ControlPointOnPort> kControlPointOnPort;
const Offer<FlexibleRoute> kFlexibleRoute;

}  // namespace
}  // namespace host

bool QOTOrzNewFlexMigration::GetVariableStatus() {
  QOTBoolean status = 0;
  QOTOrzTechVariable::GetVariableStatus(kVariable, status);
  return status != 0;
}
