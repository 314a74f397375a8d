#pragma once

#include <runtime/QOTInterface.h>
#include <runtime/QOTList.h>

// The product structure. A reference is a definition; an instance places a reference in another; an occurrence is one
// path of instances from the root. Every pointer that is handed out is counted.

QOT_DECLARE_INTERFACE(QOTIPLMNavReference);
class QOTIPLMNavReference : public QOTInterface<IID_QOTIPLMNavReference> {
 public:
  enum EntityKind { kRepresentationInstances = 3 };

  /// Appends what the reference holds of that kind.
  virtual HRESULT ListNavEntities(QOTListPtrQOTBaseUnknown& entities, EntityKind kind) = 0;
};

QOT_DECLARE_INTERFACE(QOTIPLMNavInstance);
class QOTIPLMNavInstance : public QOTInterface<IID_QOTIPLMNavInstance> {
 public:
  /// The reference that holds this instance.
  virtual HRESULT GetFather(QOTIPLMNavReference** father) = 0;
};

QOT_DECLARE_INTERFACE(QOTIPLMNavOccurrence);
class QOTIPLMNavOccurrence : public QOTInterface<IID_QOTIPLMNavOccurrence> {
 public:
  /// Succeeds with null for the root.
  virtual HRESULT GetFather(QOTIPLMNavOccurrence** father) = 0;
  /// Fails for the root.
  virtual HRESULT GetInstance(QOTIPLMNavInstance** instance) = 0;
  virtual HRESULT GetReference(QOTIPLMNavReference** reference) = 0;
};

class QOTPLMNavHelpers {
 public:
  static QOTIPLMNavOccurrence_var GetRootOccurrence(QOTIPLMNavOccurrence* occurrence);
};
