#pragma once

#include "host/product/Product.h"

namespace host {

/// Moves the assembly connection at a port, if it has one, to another port in the same place. No product moves.
void MoveAssemblyConnection(const Occurrence& from, const Port& port, Occurrence& to, Port& successor);

}  // namespace host
