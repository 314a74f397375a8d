#include "host/routing/Ports.h"

#include <routing/QOTIOrzPorts.h>

#include "host/features/AxisSystem.h"
#include "host/features/Copier.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

class EndFrame final : public Class<EndFrame, Feature> {
 public:
  EndFrame(Sweep& sweep, RouteEnd end) : sweep_(*this, &sweep), end_(end) {}
  const char* IsA() const override { return kAxisSystemType; }
  RouteEnd End() const { return end_; }

 private:
  Ref<Body> Build() override {
    const Solid* solid = ResultOf<Solid>(sweep_.Get());
    return solid ? BodyOf(solid->EndFaces().at(end_ == RouteEnd::kFirst ? 0 : 1).frame) : nullptr;
  }

  LinkTo<Sweep> sweep_;
  RouteEnd end_;
};

class PortOwner final : public View<Product, QOTIOrzPorts> {
 public:
  static bool AppliesTo(Product& product) { return !product.Definition().Discipline().IsEmpty(); }

  HRESULT ListPorts(const QOTUnicodeString& discipline, QOTListPtrQOTBaseUnknown& ports) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return List(discipline, ports, [](const Port&) { return true; });
  }

  HRESULT ListPortsOfType(const QOTUnicodeString& discipline, PortKind kind, QOTListPtrQOTBaseUnknown& ports) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    if (kind != kEndPorts) return E_NOTIMPL;
    return List(discipline, ports, [](const Port& port) { return As<EndFrame>(port.Geometry()) != nullptr; });
  }

 private:
  HRESULT List(const QOTUnicodeString& discipline, QOTListPtrQOTBaseUnknown& ports, bool (*wanted)(const Port&)) const {
    const Reference* reference = ReferenceOf(this);
    if (!reference) return E_FAIL;
    for (const Ref<Port>& port : reference->Ports()) {
      if (reference->Discipline() == discipline && wanted(*port)) QOTAppendCounted(ports, port);
    }
    return S_OK;
  }
};

const Offer<PortOwner> kPortOwner;

}  // namespace

HRESULT GeomPort::GetPortType(int& type) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  type = type_;
  return S_OK;
}

Ref<Feature> PortPoint::Duplicate(Copier& copy) { return copy.Create<PortPoint>(copy(port_)); }

void PublishEndPorts(Reference& route, GeomRoute& geometry) {
  Container& container = route.GetContainer();
  for (const RouteEnd end : {RouteEnd::kFirst, RouteEnd::kLast}) {
    auto& port = container.CreateUnder<GeomPort>(geometry, QOTIWqmGeomPort::kRouteEnd);
    route.Publish(end == RouteEnd::kFirst ? "Port1" : "Port2",
                  container.CreateUnder<EndFrame>(port, geometry.GetSweep(), end));
  }
}

Port* EndPortOf(const Reference& route, RouteEnd end) {
  for (const Ref<Port>& port : route.Ports()) {
    if (const auto* frame = As<EndFrame>(port->Geometry()); frame && frame->End() == end) return port;
  }
  return nullptr;
}

}  // namespace host

using host::As;

HRESULT QOTOrzPortServices::GetPortGeometry(QOTIPrdObject* product, QOTIPLMPort* port, QOTILinkableObject** geometry) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const auto* published = As<host::Port>(port);
  const bool owned = published && published->Owner() == host::ReferenceOf(product);
  return QOTHandOut(owned ? published->Geometry() : nullptr, geometry);
}

HRESULT QOTOrzPortServices::GetDirectlyPublishedObject(QOTIPLMPort* port, QOTBaseUnknown*& object) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const auto* published = As<host::Port>(port);
  return QOTHandOut(published ? published->Geometry() : nullptr, &object);
}

HRESULT QOTRvxPortServices::BreakLink(QOTBaseUnknown* element) {
  auto* feature = As<host::Feature>(element);
  if (!feature) return E_INVALIDARG;
  return feature->MayEdit() ? feature->BreakLink() : E_FAIL;
}
