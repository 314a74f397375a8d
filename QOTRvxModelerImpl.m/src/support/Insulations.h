#pragma once

#include <optional>

#include <routing/QOTIOrzInsulation.h>

namespace rvx {

/// The insulations that a route or a part carries; nothing when they cannot be listed.
std::optional<QOTListValQOTBaseUnknown_var> InsulationsOf(QOTBaseUnknown* carrier);

}  // namespace rvx
