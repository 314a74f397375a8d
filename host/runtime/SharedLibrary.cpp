#include "host/runtime/SharedLibrary.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>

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

std::pair<std::uintptr_t, std::uintptr_t> CodeOf(void* library) {
  // A module's image lies in one piece from its handle on, and its headers give the size.
  const auto* image = static_cast<const char*>(library);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
  const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
  const auto begin = reinterpret_cast<std::uintptr_t>(image);
  return {begin, begin + headers->OptionalHeader.SizeOfImage};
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

std::pair<std::uintptr_t, std::uintptr_t> CodeOf(void* library) {
  struct Search {
    const link_map* library;
    std::uintptr_t begin = UINTPTR_MAX;
    std::uintptr_t end = 0;
  } search{};
  if (dlinfo(library, RTLD_DI_LINKMAP, &search.library) != 0) return {0, 0};
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        auto& found = *static_cast<Search*>(data);
        if (info->dlpi_addr != found.library->l_addr) return 0;
        for (int index = 0; index < info->dlpi_phnum; ++index) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[index];
          if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0) continue;
          const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
          found.begin = std::min(found.begin, begin);
          found.end = std::max(found.end, begin + segment.p_memsz);
        }
        return 1;
      },
      &search);
  return {std::min(search.begin, search.end), search.end};
}

std::string PathBesideHost(const std::string& name) {
  Dl_info self{};
  return (dladdr(&kAddressInHost, &self) != 0 ? DirectoryOf(self.dli_fname) : "") + name + ".so";
}

#endif

}  // namespace host
