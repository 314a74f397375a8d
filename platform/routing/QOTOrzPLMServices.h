#pragma once

#include <knowledge/QOTIType.h>
#include <product/QOTIPLMComponent.h>

class QOTOrzPLMServices {
 public:
  /// One of the types that the platform itself defines.
  static HRESULT RetrieveKnowledgeType(const QOTUnicodeString& name, QOTIType_var& type);
  /// Opens the one stored reference of that type and name into `bag`, and hands out its interface `iid`. E_FAIL when
  /// there is none and S_FALSE when there are several; the host stores only materials.
  static HRESULT QueryAndOpenReference(const QOTIType_var& type, const QOTUnicodeString& name, const IID& iid,
                                       void** reference, QOTOmbLifeCycleRootsBag& bag);
  /// Whether the reference was released, so that new uses must start from a copy of it.
  static bool IsFrozen(const QOTBaseUnknown_var& reference);
};
