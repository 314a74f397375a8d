#pragma once

#include <string>

#include <runtime/QOTDictionary.h>

#include "host/runtime/SharedLibrary.h"

namespace host {

/// A plug-in library. It stays loaded until the process ends.
class Module {
 public:
  /// Loads the library without registering its classes. Raises the platform error when the file cannot be loaded or
  /// is not a module.
  static Module Open(const std::string& path);

  /// Calls the functions of the registration table, in order. Doing so again changes nothing.
  void Register() const;

  const QOTOMModule& ModuleObject() const { return *object_; }

  /// An exported function, or null.
  template <class Function>
  Function* Export(const char* name) const {
    return reinterpret_cast<Function*>(FindExport(library_, name));
  }

 private:
  Module(void* library, const QOTOMModule* object) : library_(library), object_(object) {}

  void* library_;
  const QOTOMModule* object_;
};

/// Opens and registers the module of that name, which lies beside the host library.
Module LoadModule(const std::string& name);

}  // namespace host
