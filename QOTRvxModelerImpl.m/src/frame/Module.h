#pragma once

#ifdef _WIN32
#define QOT_EXPORT __declspec(dllexport)
#else
#define QOT_EXPORT __attribute__((visibility("default")))
#endif

namespace rvx {

/// The framework that the module belongs to, which also names its message catalog.
inline constexpr char kFramework[] = "QOTOrzVantor";

/// Whether errors are printed on the console too. Read from the environment once, when the library is loaded.
extern const bool kDisplayErrorsInConsole;

}  // namespace rvx
