#pragma once

#include <optional>

#include "host/product/Materials.h"

namespace host {

/// In SI units. A behaviour none of whose values is given is left out of the domain.
struct SimulationProperties {
  std::optional<double> youngsModulus;
  std::optional<double> poissonsRatio;
  std::optional<double> density;
  std::optional<double> expansion;
};

void AddSimulationDomain(Material& material, const SimulationProperties& properties);

}  // namespace host
