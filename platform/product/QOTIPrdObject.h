#pragma once

#include <runtime/QOTInterface.h>
#include <runtime/QOTList.h>

/// A reference, an instance or an occurrence. Each getter hands out the interface `iid` of what it finds, counted.
QOT_DECLARE_INTERFACE(QOTIPrdObject);
class QOTIPrdObject : public QOTInterface<IID_QOTIPrdObject> {
 public:
  virtual bool IsReference() = 0;
  /// A reference gives itself.
  virtual HRESULT GetReferenceProduct(void** reference, const IID& iid) = 0;
  /// An occurrence gives its father occurrence, an instance the reference that holds it.
  virtual HRESULT GetFatherProduct(void** father, const IID& iid) = 0;
  /// The root occurrence of the structure.
  virtual HRESULT GetContextProduct(void** context, const IID& iid) = 0;
};

/// Edits the instances of a product's reference.
QOT_DECLARE_INTERFACE(QOTIPLMProducts);
class QOTIPLMProducts : public QOTInterface<IID_QOTIPLMProducts> {
 public:
  virtual HRESULT AddProduct(QOTIPLMProducts* reference, void** instance, const IID& iid) = 0;
  /// A reference that loses its last instance is deleted, with everything in its part.
  virtual HRESULT RemoveProduct(QOTIPLMProducts* instance) = 0;
};

/// A product as the owner of representations.
QOT_DECLARE_INTERFACE(QOTIPLMRepInstances);
class QOTIPLMRepInstances : public QOTInterface<IID_QOTIPLMRepInstances> {};

/// The 3D shape of a reference, which holds its part.
QOT_DECLARE_INTERFACE(QOTIPsiRepresentationReference);
class QOTIPsiRepresentationReference : public QOTInterface<IID_QOTIPsiRepresentationReference> {
 public:
  /// They answer QOTIPrdObject, whose father is the reference that they attach the representation to.
  virtual HRESULT ListRepInstances(QOTListValQOTBaseUnknown_var& instances) = 0;
};

/// What attaches a representation to its reference.
QOT_DECLARE_INTERFACE(QOTIPsiRepresentationInstance);
class QOTIPsiRepresentationInstance : public QOTInterface<IID_QOTIPsiRepresentationInstance> {};

/// A port that a product publishes.
QOT_DECLARE_INTERFACE(QOTIPLMPort);
class QOTIPLMPort : public QOTInterface<IID_QOTIPLMPort> {
 public:
  virtual HRESULT GetOwner(QOTBaseUnknown** owner) = 0;
};
