#pragma once

// Geometry is in millimetres; knowledge values and the solver's data are in metres.
namespace rvx {

constexpr double ToMillimetres(double metres) { return metres * 1000.0; }
constexpr double ToMetres(double millimetres) { return millimetres / 1000.0; }

}  // namespace rvx
