/*
 * Wraps a material's simulation constants in a domain and adds it to the material. The domain's
 * constructor groups the given values into behaviours, which serve them by index as properties of
 * one constant row. The domain hands itself out as its simulation content, and that content lists
 * the behaviours.
 */
#include "host/cable/SimulationDomain.h"

#include <cable/TYRIMatMaterialDomain.h>

#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

/// A property that does not vary, and so has one row.
class ConstantProperty final : public QOTImplements<TYRIMatProperty> {
 public:
  explicit ConstantProperty(double value) : value_(value) {}

  HRESULT GetValue(int row, double& value) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    // Rows count from 1, so the single row is row 1.
    if (row != 1) return E_INVALIDARG;
    value = value_;
    return S_OK;
  }

 private:
  double value_;
};

template <class Interface>
class Behaviour : public QOTImplements<Interface> {
 public:
  explicit Behaviour(QOTList<std::optional<double>> values) : values_(std::move(values)) {}

  HRESULT GetProperty(int index, TYRIMatProperty** property) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    // An index out of range and a value that was not given end alike, with a null property for
    // QOTHandOut.
    const std::optional<double> value = values_.HasIndex(index) ? values_[index] : std::nullopt;
    return QOTHandOut(value ? QOTMake<ConstantProperty>(*value) : nullptr, property);
  }

 private:
  QOTList<std::optional<double>> values_;
};

// Keeps its value twice: in the base class as a property like the others, and here for callers
// that ask for the number directly.
class Density final : public Behaviour<TYRIMatDensity> {
 public:
  explicit Density(double density) : Behaviour({density}), density_(density) {}
  bool HasDirectValue() override { return true; }
  double GetDirectValue() override { return density_; }

 private:
  double density_;
};

/// A domain that is its own content.
class SimulationDomain final
    : public QOTImplements<QOTIMaterialDomain, QOTIMaterialDomainContent, TYRIMatMaterialDomain> {
 public:
  explicit SimulationDomain(const SimulationProperties& properties) {
    using Values = QOTList<std::optional<double>>;
    // The names bind by position to the members of SimulationProperties. These share one type, so
    // reordering them there would swap values here without an error.
    const auto& [youngsModulus, poissonsRatio, density, expansion] = properties;
    if (youngsModulus || poissonsRatio) {
      // Both slots are filled even if one value is missing, so that Poisson's ratio keeps the
      // second place when it comes alone.
      behaviours_.Append(QOTMake<Behaviour<TYRIIsotropicElasticityAccess>>(Values{youngsModulus, poissonsRatio}));
    }
    if (density) behaviours_.Append(QOTMake<Density>(*density));
    if (expansion) behaviours_.Append(QOTMake<Behaviour<TYRIMatExpansion>>(Values{expansion}));
  }

  bool IsOfType(QOTIType* type) override { return type && type->GetName() == kMaterialDomainType; }
  HRESULT GetContent(const QOTUnicodeString& kind, QOTIMaterialDomainContent** content) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return QOTHandOut(kind == kSimulationContentKind ? this : nullptr, content);
  }
  HRESULT ListContents(QOTListPtrQOTBaseUnknown& behaviours) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    // Appends to what the caller's list already holds; the list is not emptied first.
    for (const QOTBaseUnknown_var& behaviour : behaviours_) QOTAppendCounted(behaviours, behaviour);
    return S_OK;
  }

 private:
  QOTListValQOTBaseUnknown_var behaviours_;
};

}  // namespace

void AddSimulationDomain(Material& material, const SimulationProperties& properties) {
  material.AddDomain(QOTMake<SimulationDomain>(properties));
}

}  // namespace host
