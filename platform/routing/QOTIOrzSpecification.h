#pragma once

#include <runtime/QOTInterface.h>
#include <runtime/QOTUnicodeString.h>

/// A specification, and the resource of its discipline under which it is found.
struct QOTOrzWYDSpecification {
  QOTUnicodeString resource;
  QOTUnicodeString name;
};

/// A QOTObject whose late type is a discipline's name answers it.
QOT_DECLARE_INTERFACE(QOTIOrzSpecResource);
class QOTIOrzSpecResource : public QOTInterface<IID_QOTIOrzSpecResource> {
 public:
  /// The discipline's own name for a kind of specification. The host knows "InsulationSpec".
  virtual HRESULT GetResourceValue(const QOTUnicodeString& kind, QOTUnicodeString& resource) = 0;
};

/// A domain product, as what is made to specifications: one for each resource.
QOT_DECLARE_INTERFACE(QOTIOrzPhysical);
class QOTIOrzPhysical : public QOTInterface<IID_QOTIOrzPhysical> {
 public:
  enum Status : unsigned { kNoSpecification = 0, kInherited = 1, kOwn = 2 };

  virtual HRESULT GetSpecification(const QOTUnicodeString& resource, QOTOrzWYDSpecification& specification,
                                   Status& status) = 0;
  virtual HRESULT SetSpecification(const QOTOrzWYDSpecification& specification, Status status) = 0;

  /// Deletes the product's instance.
  virtual HRESULT DeletePhysical() = 0;
  /// Before the instance is removed: its part, which other instances may share, stops following other products.
  virtual HRESULT PrepareRemoval() = 0;
};
