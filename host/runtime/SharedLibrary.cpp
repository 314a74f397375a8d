#include "host/runtime/SharedLibrary.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace host {
namespace {

const char kAddressInHost = 0;

std::string DirectoryOf(const std::string& path) { return path.substr(0, path.find_last_of("/\\") + 1); }

}  // namespace

#ifdef _WIN32

void* OpenSharedLibrary(const std::string& path, std::string& reason) {
  const HMODULE library = LoadLibraryA(path.c_str());
  if (!library) reason = "system error " + std::to_string(GetLastError());
  return library;
}

void* FindExport(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

std::string PathBesideHost(const std::string& name) {
  HMODULE self = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     &kAddressInHost, &self);
  std::string path(UNICODE_STRING_MAX_CHARS, '\0');
  path.resize(GetModuleFileNameA(self, path.data(), static_cast<DWORD>(path.size())));
  return DirectoryOf(path) + name + ".dll";
}

#else

void* OpenSharedLibrary(const std::string& path, std::string& reason) {
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) reason = dlerror();
  return library;
}

void* FindExport(void* library, const char* name) { return dlsym(library, name); }

std::string PathBesideHost(const std::string& name) {
  Dl_info self{};
  return (dladdr(&kAddressInHost, &self) != 0 ? DirectoryOf(self.dli_fname) : "") + name + ".so";
}

#endif

}  // namespace host
