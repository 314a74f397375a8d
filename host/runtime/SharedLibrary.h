#pragma once

#include <cstdint>
#include <string>
#include <utility>

// The operating system's loader. Nothing here may include a platform header: <windows.h> defines the same names.
namespace host {

/// Loads a library for the rest of the process. Gives null, and the system's reason, when it cannot be loaded.
void* OpenSharedLibrary(const std::string& path, std::string& reason);
void* FindExport(void* library, const char* name);

/// The address of the first byte of a loaded library's code, and that of the byte after its last.
std::pair<std::uintptr_t, std::uintptr_t> CodeOf(void* library);

/// The path that the library `name` would have in the directory of the host library.
std::string PathBesideHost(const std::string& name);

}  // namespace host
