#pragma once

#include <routing/QOTIWqmGeomRoute.h>

#include "host/product/Product.h"
#include "host/routing/GeomRoute.h"
#include "host/runtime/FaultPoint.h"

namespace host {

/// The late type of the points that only routes have.
inline constexpr char kEngineeringPointType[] = "EngPoint";

enum class RouteEnd { kFirst, kLast };

class GeomPort final : public Class<GeomPort, Aggregate, QOTIWqmGeomPort> {
 public:
  explicit GeomPort(QOTIWqmGeomPort::Type type) : type_(type) {}
  const char* IsA() const override { return "GeomPort"; }
  HRESULT GetPortType(int& type) override;

 private:
  QOTIWqmGeomPort::Type type_;
};

class PortPoint final : public Class<PortPoint, Feature, QOTIWqmGeomPortPoint, QOTIEngPointCoord> {
 public:
  explicit PortPoint(Feature* port) : port_(*this, port) {}
  const char* IsA() const override { return kEngineeringPointType; }

  /// The axis system that the point sits on: as a rule, the import of another product's port.
  Feature* PortInput() const { return port_.Get(); }
  void SitOn(Feature& port) { port_.Set(&port); }
  HRESULT BreakLink() override { return port_ ? port_->BreakLink() : S_FALSE; }
  Ref<Feature> Duplicate(Copier& copy) override;

  HRESULT GetPortReference(QOTBaseUnknown** port) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return QOTHandOut(port_.Get(), port);
  }
  HRESULT SetPortReference(QOTBaseUnknown* port) override { return port ? SetInput(port_, port) : E_INVALIDARG; }

 private:
  Ref<Body> Build() override { return BodyOf(PositionOf(port_.Get())); }

  LinkTo<Feature> port_;
};

/// Gives a route its two ports, which follow the ends of its sweep and point outward.
void PublishEndPorts(Reference& route, GeomRoute& geometry);
/// Null for a product without one.
Port* EndPortOf(const Reference& route, RouteEnd end);

}  // namespace host
