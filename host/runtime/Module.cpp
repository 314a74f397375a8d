#include "host/runtime/Module.h"

#include <map>

#include "host/runtime/Errors.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

/// The module object that the library being loaded on this thread has constructed.
thread_local const QOTOMModule* announced = nullptr;

}  // namespace

Module Module::Open(const std::string& path) {
  const qmx::internal::om_guard guard;
  static std::map<void*, const QOTOMModule*> modules;

  announced = nullptr;
  std::string reason;
  void* library = OpenSharedLibrary(path, reason);
  if (!library) Raise("LibraryNotLoaded", {path, reason});

  // A library that is loaded already does not construct its module object again.
  const auto [entry, isNew] = modules.try_emplace(library, announced);
  const QOTOMModule* object = entry->second;
  if (!object) Raise("LibraryIsNoModule", {path});
  if (isNew) {
    const auto [begin, end] = CodeOf(library);
    CountCallsFrom(begin, end);
  }
  return {library, object};
}

void Module::Register() const {
  const QOTOMModuleInfo& table = object_->GetInfo();
  for (const QOTRegistrationFunction* entry = table.begin; entry != table.end; ++entry) {
    if (*entry) (*entry)();
  }
}

Module LoadModule(const std::string& name) {
  const Module module = Module::Open(PathBesideHost(name));
  module.Register();
  return module;
}

}  // namespace host

QOTOMModule::QOTOMModule(const QOTOMModuleInfo& info) : info_(info) { host::announced = this; }
