#include "host/routing/Disciplines.h"

#include <product/QOTOrzProdServices.h>
#include <routing/QOTIOrzInsulation.h>
#include <routing/QOTIOrzPorts.h>

#include "host/math/Math.h"
#include "host/routing/DisciplineRoute.h"
#include "host/routing/Insulation.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

constexpr Discipline kDisciplines[] = {
    {kPipingDiscipline, "Piping_Rigid_Pipe", "Piping_Flexible_Pipe", "Piping_Part", "Piping_Insulation",
     "V_NominalSize", false},
    {kHvacDiscipline, "HVAC_Rigid_Duct", "HVAC_Flexible_Duct", "HVAC_Part", "HVAC_Insulation", "V_EquivalentDiameter",
     true},
    {kRacewayDiscipline, "Raceway_Rigid_Route", "Raceway_Flexible_Route", "Raceway_Part", "Raceway_Insulation",
     "V_NominalSize", true},
};

struct AttributeOfSort {
  const char* sort;
  const char* name;
  Value::Kind kind;
};

constexpr AttributeOfSort kAttributes[] = {
    {kRouteType, "V_MaterialName", Value::kText},        {kRouteType, "V_Shape", Value::kText},
    {kRouteType, "V_InstanciationRule", Value::kText},   {kPartType, "V_MaterialName", Value::kText},
    {kPartType, "V_InstanciationRule", Value::kText},    {kInsulationType, "V_NominalSize", Value::kText},
    {kInsulationType, "V_InsulationType", Value::kText}, {kInsulationType, "V_InsulationThickness", Value::kLength},
    {kInsulationType, "V_Length", Value::kLength},
};

/// The reference that a domain object takes its discipline from: its own, or for a port its owner's.
Reference* DomainReferenceOf(const QOTBaseUnknown& object) {
  const Port* port = As<Port>(&object);
  Reference* reference = port ? port->Owner() : ReferenceOf(&object);
  return reference && !reference->Discipline().IsEmpty() ? reference : nullptr;
}

class DomainObject final : public View<Node, QOTIOrzObject, QOTIOrzAttribute> {
 public:
  static bool AppliesTo(Node& object) { return DomainReferenceOf(object) != nullptr; }

  HRESULT GetDiscipline(QOTUnicodeString& discipline) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    const Reference* reference = DomainReferenceOf(*this);
    discipline = reference ? reference->Discipline() : "";
    return reference ? S_OK : E_FAIL;
  }

  HRESULT QueryDisciplineInterface(const QOTUnicodeString& discipline, const IID& iid, void** out) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    const Reference* reference = DomainReferenceOf(*this);
    const bool own = reference && (discipline.IsEmpty() || reference->Discipline() == discipline);
    QOTBaseUnknown* implementation = own ? GetImpl() : nullptr;
    if (implementation && iid == IID_QOTIRvxRoute) implementation = DisciplineRouteOf(*implementation);
    return HandOut(implementation, iid, out);
  }

  HRESULT GetAttribute(const QOTUnicodeString& name, QOTILmvParm** value) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    if (const std::optional<Value> derived = Derived(name))
      return QOTHandOut(QOTMake<Parameter>(name, *derived), value);
    return Attributes().Read(name, value);
  }

  HRESULT SetAttribute(const QOTUnicodeString& name, QOTILmvParm* value) override {
    auto* parameter = As<Parameter>(value);
    if (!parameter) return E_INVALIDARG;
    return Subject().IsDeleted() || Derived(name) ? E_FAIL : Attributes().Write(name, parameter->Content());
  }

 private:
  /// The value of an attribute that follows the geometry.
  std::optional<Value> Derived(const QOTUnicodeString& name) const {
    const std::optional<double> length = name == kInsulationLengthAttribute ? GuideLengthOf(this) : std::nullopt;
    return length ? std::optional(Value::Length(*length / kMillimetresPerMetre)) : std::nullopt;
  }

  AttributeSet& Attributes() const {
    Port* port = As<Port>(this);
    return port ? port->Attributes() : As<Product>(this)->Definition().Attributes();
  }
};

template <class Marker, const char* Name>
class DisciplineMarker final : public View<Node, Marker> {
 public:
  static bool AppliesTo(Node& object) {
    const Reference* reference = DomainReferenceOf(object);
    return reference && reference->Discipline() == Name;
  }
};

class DomainPort final : public View<Port, QOTIOrzPort> {
 public:
  static bool AppliesTo(Port& port) { return DomainReferenceOf(port) != nullptr; }
};

class PhysicalReference final : public View<Reference, QOTIOrzPhysReference> {
 public:
  static bool AppliesTo(Reference& reference) { return DomainReferenceOf(reference) != nullptr; }

  HRESULT GetFeatureByType(const QOTUnicodeString& representation, const QOTUnicodeString& type,
                           QOTISpecObject_var& feature) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    feature = nullptr;
    // Of a reference that was unloaded only the structure is left until it is switched to design mode.
    if (!representation.IsEmpty() || !Subject().IsLoaded()) return E_FAIL;
    for (Feature* child : Subject().GetContainer().RootPart().Children()) {
      if (type.Utf8() != child->IsA()) continue;
      feature = child;
      return S_OK;
    }
    return E_FAIL;
  }

  HRESULT GetRepresentation(const QOTUnicodeString& name, QOTIPsiRepresentationInstance_var& instance,
                            QOTIPsiRepresentationReference_var& representation) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return QOTOrzProdServices::GetProdRefRepByName(&Subject(), name, representation.Put(), instance.Put());
  }
};

class RouteOccurrence final : public View<Occurrence, QOTIFluRouteOcc> {
 public:
  static bool AppliesTo(Occurrence& occurrence) { return IsProductOfType(&occurrence, kRouteType); }

  bool IsFlexible() override {
    const Discipline* discipline = FindDiscipline(Subject().Definition().Discipline());
    return discipline && IsProductOfType(this, discipline->flexibleRouteType);
  }
};

class Application final : public View<QOTBaseUnknown, QOTIOrzApplication> {
 public:
  static bool AppliesTo(QOTBaseUnknown& object) { return FindDiscipline(object.IsA()) != nullptr; }

  HRESULT IsOptionActive(Option option, bool& active) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    active = option == kSectionOrientation && Own().orientsSections;
    return S_OK;
  }

  HRESULT GetAttributeName(QOTUnicodeString& name) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    name = Own().sizeAttribute;
    return S_OK;
  }

  HRESULT GetTypeName(QOTUnicodeString& name) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    name = Own().partType;
    return S_OK;
  }

 private:
  const Discipline& Own() const { return *FindDiscipline(Subject().IsA()); }
};

const Offer<DomainObject> kDomainObject;
const Offer<DisciplineMarker<QOTIOrzPipingObj, kPipingDiscipline>> kPipingObject;
const Offer<DisciplineMarker<QOTIOrzHvacObj, kHvacDiscipline>> kHvacObject;
const Offer<DisciplineMarker<QOTIOrzRwyObj, kRacewayDiscipline>> kRacewayObject;
const Offer<DomainPort> kDomainPort;
const Offer<PhysicalReference> kPhysicalReference;
const Offer<RouteOccurrence> kRouteOccurrence;
const Offer<Application> kApplication;

}  // namespace

const Discipline* FindDiscipline(const QOTUnicodeString& name) {
  for (const Discipline& discipline : kDisciplines) {
    if (name.Utf8() == discipline.name) return &discipline;
  }
  return nullptr;
}

const Discipline* DisciplineWithType(const QOTUnicodeString& type) {
  for (const Discipline& discipline : kDisciplines) {
    for (const char* base : discipline.BaseTypes()) {
      if (type == base) return &discipline;
    }
  }
  return nullptr;
}

const Discipline* DisciplineOfType(const KnowledgeType& type) {
  for (const Discipline& discipline : kDisciplines) {
    if (type.IsSortOf(discipline.partType) || type.IsSortOf(discipline.insulationType)) return &discipline;
  }
  return nullptr;
}

Ref<Reference> MakeDomainReference(const Discipline& discipline, KnowledgeType& type, const QOTUnicodeString& name) {
  const auto reference = QOTMake<Reference>(name, type, discipline.name);
  reference->Attributes().Define(discipline.sizeAttribute, Value::Unset(Value::kText));
  for (const AttributeOfSort& attribute : kAttributes) {
    if (type.IsSortOf(attribute.sort)) reference->Attributes().Define(attribute.name, Value::Unset(attribute.kind));
  }
  return reference;
}

bool IsProductOfType(const QOTBaseUnknown* product, const char* type) {
  const Reference* reference = ReferenceOf(product);
  return reference && reference->Type().IsSortOf(type);
}

bool IsNoRoute(QOTBaseUnknown* object) { return As<Product>(object) && !IsProductOfType(object, kRouteType); }

}  // namespace host
