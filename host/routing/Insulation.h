#pragma once

#include <optional>
#include <vector>

#include "host/product/Product.h"

// What an insulation belongs to is derived from its links: the import of a route's curve, or the tie to a part.
namespace host {

/// The shape around a part imports nothing from it, so the command that makes the insulation ties the two.
void TieToPart(Occurrence& insulation, Occurrence& part);

/// The occurrence that carries an insulation; null while there is none.
Occurrence* CarrierOf(const QOTBaseUnknown* insulation);
/// The insulations that a route or a part carries, in the order in which they were attached to it.
std::vector<Occurrence*> InsulationsOf(const QOTBaseUnknown* carrier);

/// The length of an insulation's guide at its last update, in millimetres; nothing for a product without a guide.
std::optional<double> GuideLengthOf(const QOTBaseUnknown* insulation);

}  // namespace host
