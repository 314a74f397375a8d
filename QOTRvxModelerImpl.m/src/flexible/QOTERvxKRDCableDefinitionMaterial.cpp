/*
 * Finds the material constants of a flexible curve and hands them to the solver as arrays of one
 * value, marked as uniform. GetMaterial starts from the built-in values of MaterialValues, and
 * ChooseMaterial overwrites them from the applied material or, failing that, from the default set
 * named in the curve's settings. The applied material is reached through the curve's
 * representation instance, and its constants through the behaviours of one simulation domain. The
 * returned HRESULT tells which of these sources the values came from, so it matters even though
 * the arrays are filled.
 */
#include <algorithm>

#include <cable/TYRIMatMaterialDomain.h>
#include <product/QOTIPLMLinkable.h>
#include <routing/QOTOrzPLMServices.h>
#include <runtime/QOTObject.h>

#include "flexible/FlexCurve.h"
#include "flexible/QOTERvxKRDCableDefinition.h"

namespace rvx {
namespace {

using namespace QOTQuvBuildWarnings;

template <class Behaviour>
std::optional<double> PropertyOf(const QOTHandle<Behaviour>& behaviour, int index) {
  constexpr int kFirstRow = 1;
  TYRIMatProperty_var property;
  double value = 0.0;
  // A null behaviour is allowed, so callers can pass a handle whose conversion failed and simply
  // get no value.
  if (!behaviour || FAILED(behaviour->GetProperty(index, property.Put())) || !property) return std::nullopt;
  return SUCCEEDED(property->GetValue(kFirstRow, value)) ? std::optional(value) : std::nullopt;
}

std::optional<double> DensityIn(const TYRIMatDensity_var& behaviour) {
  // A direct value wins over the property.
  if (behaviour && behaviour->HasDirectValue()) return behaviour->GetDirectValue();
  return PropertyOf(behaviour, TYRIMatDensity::kDensity);
}

/// Those of the material's last simulation domain that has an elasticity; none when there is no such domain.
QOTListValQOTBaseUnknown_var BehavioursOf(QOTIMaterialReference& material) {
  QOTIType_var domainType;
  QOTOrzPLMServices::RetrieveKnowledgeType(kMaterialDomainType, domainType);
  QOTCountedList domains;
  material.ListDomains(domains);

  QOTListValQOTBaseUnknown_var chosen;
  for (const QOTIMaterialDomain_var domain : domains) {
    // If the domain type could not be looked up, every domain is skipped and the material counts
    // as having no behaviours.
    if (!domain || !domainType || !domain->IsOfType(domainType)) continue;
    QOTIMaterialDomainContent_var content;
    domain->GetContent(kSimulationContentKind, content.Put());
    const TYRIMatMaterialDomain_var simulation(content);
    QOTCountedList behaviours;
    if (!simulation || FAILED(simulation->ListContents(behaviours))) continue;

    // The handle is null when the item does not offer the interface, so building one is the test.
    const auto isElasticity = [](QOTBaseUnknown* item) { return TYRIIsotropicElasticityAccess_var(item) != nullptr; };
    if (std::ranges::none_of(behaviours, isElasticity)) continue;
    // A later domain replaces the earlier choice as a whole, so behaviours of two domains are
    // never mixed.
    chosen.RemoveAll();
    for (QOTBaseUnknown* behaviour : behaviours) chosen.Append(behaviour);
  }
  return chosen;
}

}  // namespace

// The starting values reach the solver when neither a material nor a default set is used. They
// also fill in for a modulus, ratio, density or expansion that an applied material lacks.
struct QOTERvxKRDCableDefinition::MaterialValues {
  double youngsModulus = 4.0e9;
  double secondModulus = 4.0e8;
  double shearModulus = 14285714286.0;
  double poissonsRatio = 0.4;
  double density = 1200.0;
  double expansion = 8.0e-5;

  /// Takes what the behaviours give, one of which is an elasticity, and tells whether that was everything.
  bool Read(const QOTListValQOTBaseUnknown_var& behaviours) {
    bool hasModulus = false;
    bool hasRatio = false;
    bool hasDensity = false;
    bool hasExpansion = false;
    // A behaviour without the property changes nothing; if several have it, the last one wins.
    const auto take = [](std::optional<double> found, double& value, bool& has) {
      value = found.value_or(value);
      has = has || found;
    };
    // The list mixes kinds of behaviour, so each item is asked for every property, and those it
    // does not have come back empty.
    for (const QOTBaseUnknown_var& behaviour : behaviours) {
      const TYRIIsotropicElasticityAccess_var elasticity(behaviour);
      take(PropertyOf(elasticity, TYRIIsotropicElasticityAccess::kYoungsModulus), youngsModulus, hasModulus);
      take(PropertyOf(elasticity, TYRIIsotropicElasticityAccess::kPoissonsRatio), poissonsRatio, hasRatio);
      take(DensityIn(behaviour), density, hasDensity);
      take(PropertyOf(TYRIMatExpansion_var(behaviour), TYRIMatExpansion::kExpansionCoefficient), expansion,
           hasExpansion);
    }
    // If no Young's modulus was found, the second modulus keeps its own starting value instead of
    // copying the other one.
    if (hasModulus) secondModulus = youngsModulus;
    // This is the isotropic relation G = E / (2(1 + v)): a modulus of 2.0e9 and a ratio of 0.25
    // give 8.0e8. It waits until after the loop because the two may come from different
    // behaviours.
    shearModulus = youngsModulus / (2.0 * (poissonsRatio + 1.0));
    return hasModulus && hasRatio && hasDensity && hasExpansion;
  }
};

HRESULT QOTERvxKRDCableDefinition::GetMaterial(bool* uniform, double** youngsModulus, double** secondModulus,
                                               double** shearModulus, double** poissonsRatio, double** density,
                                               double** expansion) {
  // Every pointer is checked before anything is allocated, so a refused call leaves no arrays
  // behind.
  if (!uniform || !youngsModulus || !secondModulus || !shearModulus || !poissonsRatio || !density || !expansion) {
    return E_INVALIDARG;
  }
  MaterialValues values;
  // The result is held back until the outputs are filled. Even with E_FAIL the caller receives
  // seven outputs, six of them arrays to free.
  const HRESULT result = ChooseMaterial(values);
  *uniform = true;
  *youngsModulus = new double[1]{values.youngsModulus};
  *secondModulus = new double[1]{values.secondModulus};
  *shearModulus = new double[1]{values.shearModulus};
  *poissonsRatio = new double[1]{values.poissonsRatio};
  *density = new double[1]{values.density};
  *expansion = new double[1]{values.expansion};
  return result;
}

HRESULT QOTERvxKRDCableDefinition::ChooseMaterial(MaterialValues& values) {
  // Older curves do not look for an applied material at all; for them the default set is the
  // normal source.
  const bool takesMaterial = VersionOf(this) >= kTurboVersion;
  QOTIMaterialReference_var material;
  if (!takesMaterial) {
    Record(this, {Category::Material, Material::MaterialNotTaken, Criticity::OK});
  } else if (FAILED(GetAppliedMaterial(this, material)) || !material) {
    Record(this, {Category::Material, Material::No_Material, Criticity::P2});
  } else if (const QOTListValQOTBaseUnknown_var behaviours = BehavioursOf(*material); !behaviours.IsEmpty()) {
    // A material without usable behaviours does not get here and goes on to the default set below.
    const bool complete = values.Read(behaviours);
    Record(this, complete ? Warning{Category::Material, Material::MaterialOK, Criticity::OK}
                          : Warning{Category::Material, Material::Incomplete_Material, Criticity::P1});
    // An incomplete material ends here, so the default set never fills its gaps; the starting
    // values do, and E_FAIL reports it.
    return complete ? S_OK : E_FAIL;
  }

  int refinement = 0;
  int defaultSet = 0;
  double temperature = 0.0;
  double pressure = 0.0;
  // Only the default set matters here; the other three values are read because the call gives them
  // all together.
  QOTRvxFlexCurveServices::GetYq1KORDACurveData(this, refinement, defaultSet, temperature, pressure);
  // Zero means that no set is chosen, so the built-in values stand and the result is S_OK.
  if (defaultSet == 0) return S_OK;
  QOTRvxFlexCurveServices::GetDefaultMaterialsData(defaultSet, values.youngsModulus, values.secondModulus,
                                                   values.shearModulus, values.poissonsRatio, values.density,
                                                   values.expansion);
  // S_FALSE is kept for curves that could have used an applied material but did not get one.
  return takesMaterial ? S_FALSE : S_OK;
}

HRESULT QOTERvxKRDCableDefinition::GetAppliedMaterial(QOTBaseUnknown* curve, QOTIMaterialReference_var& material) {
  const QOTIPLMComponent_var instance = FindRepresentationInstance(curve);
  if (!instance) return E_FAIL;
  QOTOmbObjectInContext_var object;
  HRESULT result = QOTOmbObjectInContext::CreateObjectInContext({}, instance, object.Put());
  // This can return success without a material, as can the last line. That is why ChooseMaterial
  // tests the handle as well as the result.
  if (FAILED(result) || !object) return result;

  QOTBaseUnknown_var core;
  result = QOTMatAppliedAccess::GetMaterialCore(object, core.Put(), QOTIMaterialReference::ClassName());
  return SUCCEEDED(result) && core ? core->QueryInterface(IID_QOTIMaterialReference, material.PutVoid()) : result;
}

QOTBaseUnknown_var QOTERvxKRDCableDefinition::FindRepresentationInstance(const QOTBaseUnknown_var& curve) {
  QOTIPLMLinkable_var services;
  QOTInstantiateComponent(kLinkableServicesClass, IID_QOTIPLMLinkable, services.PutVoid());
  QOTIPLMComponent_var holder;
  // Each step accepts that the one before found nothing: no services means no holder, no holder
  // means an empty list, and that gives null.
  if (services) services->GetPLMComponent(QOTILinkableObject_var(curve), holder.Put());
  QOTCountedList instances;
  if (const QOTIPLMNavRepReference_var representation{holder}) representation->ListRepInstances(instances);
  // Only the first instance is used; the list counts from 1.
  return instances.IsEmpty() ? nullptr : instances[1];
}

}  // namespace rvx
