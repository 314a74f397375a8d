#pragma once

// A flexible curve is built by the rules of the version that it was stored with. Each of these is the first version
// that has what it names.
namespace rvx {

inline constexpr short kUnknownVersion = -1;

/// The per-point data, and with it the present element counts and boundary conditions, the finer tolerance and the
/// retries.
inline constexpr short kPointDataVersion = 2090;
/// The last solved node always ends the result.
inline constexpr short kLastNodeVersion = 2140;
/// A point close behind one without slack constrains the cable.
inline constexpr short kClosePointVersion = 2141;
/// The second solver variant, with its own warnings and the applied material.
inline constexpr short kTurboVersion = 2150;

}  // namespace rvx
