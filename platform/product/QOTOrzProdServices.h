#pragma once

#include <features/QOTISpecObject.h>
#include <knowledge/QOTIType.h>
#include <product/QOTIPrdObject.h>

/// An import answers both of these for as long as it follows its source.
QOT_DECLARE_INTERFACE(QOTIMmiContextualImport);
class QOTIMmiContextualImport : public QOTInterface<IID_QOTIMmiContextualImport> {};

QOT_DECLARE_INTERFACE(QOTIMechanicalImportInternal);
class QOTIMechanicalImportInternal : public QOTInterface<IID_QOTIMechanicalImportInternal> {
 public:
  virtual HRESULT ReleaseImportLink() = 0;
};

class QOTOrzProdServices {
 public:
  /// The one kind of import that the host makes: a copy that follows its source, placed by the two occurrences.
  static constexpr int kContextualImport = 2;

  /// Makes a new copy of `source` in `part`. A product that is not given is found from the feature or the part.
  /// The flags are hints, which the host does not need.
  static HRESULT Import(const QOTISpecObject_var& source, QOTBaseUnknown* part, int mode, QOTISpecObject_var& import,
                        const QOTIPLMProducts_var& sourceProduct, const QOTIPLMProducts_var& targetProduct,
                        bool keepLink, bool reuseSet, bool show, bool update);

  /// Where an import comes from: the occurrence that it lies in, its source, and the source's occurrence. Fails for a
  /// feature that is no import or no longer follows its source. The host needs neither the flags nor the context.
  static HRESULT GetImportFeatureSourceShallow(const QOTISpecObject_var& import, QOTIPrdObject_var& product,
                                               QOTBaseUnknown_var& source, QOTIPrdObject_var& sourceProduct,
                                               bool loadSource, bool toDesignMode, const QOTBaseUnknown_var& context);
  /// The same through imports of imports, to the first source that is none.
  static HRESULT GetImportFeatureSourceDeep(const QOTISpecObject_var& import, QOTIPrdObject_var& product,
                                            QOTBaseUnknown_var& source, QOTIPrdObject_var& sourceProduct,
                                            bool loadSource, bool toDesignMode, const QOTBaseUnknown_var& context);

  /// A new reference of a discipline's part or insulation type, which is placed nowhere yet.
  static HRESULT Create3DPartFromType(const QOTIType_var& type, QOTIPLMProducts_var& reference);
  /// The first occurrence of the instance below `context`.
  static HRESULT GetInstanceInContext(const QOTIPrdObject_var& instance, const QOTIPrdObject_var& context,
                                      QOTIPrdObject_var& occurrence);

  /// The occurrence of `product` in the structure of `context` or, without one, in that of `neighbour`. An occurrence
  /// of that structure gives itself.
  static HRESULT GetPrdObjOccInRootContext(QOTIPrdObject* neighbour, QOTIPrdObject* product,
                                           QOTIPrdObject_var& occurrence, QOTIPrdObject* context);
  /// A reference has one representation, whose name is empty.
  static HRESULT GetProdRefRepByName(QOTIPLMProducts* product, const QOTUnicodeString& name,
                                     QOTIPsiRepresentationReference** representation,
                                     QOTIPsiRepresentationInstance** instance);
  static HRESULT GetRepRefByGeometry(QOTILinkableObject* geometry, QOTIPsiRepresentationReference** representation);
  static HRESULT GetRefPrdByRepRef(QOTIPsiRepresentationReference* representation, QOTIPrdObject** reference);
  /// Loads what is needed to edit the product.
  static HRESULT PutInEditMode(QOTIPrdObject* product);
  /// The caller deletes the list.
  static HRESULT ListPartsFromProduct(QOTIPLMRepInstances* product, QOTListValQOTISpecObject_var*& parts);
};
