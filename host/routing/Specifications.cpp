/*
 * Keeps a name and a status for each resource of a product, and hands them out through views.
 * Physical reads and writes the entries in an attachment of the product's definition, and also
 * removes a product's instance; Resources forms the resource string for a discipline;
 * SpecificationsOf lists the stored entries as text. Because the entries hang on the definition,
 * products with the same definition share them.
 */
#include <map>

#include <routing/QOTIOrzSpecification.h>

#include "host/product/Import.h"
#include "host/routing/Disciplines.h"
#include "host/routing/ProductRecords.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"
#include "host/runtime/Lifetime.h"

namespace host {
namespace {

struct Specifications final : Class<Specifications, Object> {
  struct Entry {
    QOTUnicodeString name;
    QOTIOrzPhysical::Status status = QOTIOrzPhysical::kNoSpecification;
  };
  std::map<std::string, Entry> byResource;
};

class Physical final : public View<Product, QOTIOrzPhysical> {
 public:
  static bool AppliesTo(Product& product) { return !product.Definition().Discipline().IsEmpty(); }

  HRESULT GetSpecification(const QOTUnicodeString& resource, QOTOrzWYDSpecification& specification,
                           Status& status) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    const Specifications::Entry& entry = EntryFor(resource);
    specification = {resource, entry.name};
    status = entry.status;
    // The outputs are filled even when the product is deleted and the call fails.
    return Subject().IsDeleted() ? E_FAIL : S_OK;
  }

  HRESULT SetSpecification(const QOTOrzWYDSpecification& specification, Status status) override {
    if (!Subject().MayEdit()) return E_FAIL;
    EntryFor(specification.resource) = {specification.name, status};
    return S_OK;
  }

  HRESULT DeletePhysical() override {
    const Occurrence* occurrence = OccurrenceOf(this);
    // The instance is checked before PrepareRemoval runs, so no link is broken when there is
    // nothing to delete.
    if (!occurrence || !occurrence->GetInstance() || FAILED(PrepareRemoval())) return E_FAIL;
    occurrence->GetInstance()->Delete();
    return S_OK;
  }

  HRESULT PrepareRemoval() override {
    const Occurrence* occurrence = OccurrenceOf(this);
    if (!occurrence || !occurrence->MayEdit()) return E_FAIL;
    for (Import* import : ImportsInto(*occurrence)) import->BreakLink();
    return S_OK;
  }

 private:
  Specifications::Entry& EntryFor(const QOTUnicodeString& resource) const {
    // The index operator adds a default entry for an unknown resource, so a first read yields
    // kNoSpecification and an empty name.
    return AttachmentOf<Specifications>(Subject().Definition()).byResource[resource.Utf8()];
  }
};

class Resources final : public View<QOTBaseUnknown, QOTIOrzSpecResource> {
 public:
  static bool AppliesTo(QOTBaseUnknown& object) { return FindDiscipline(object.IsA()) != nullptr; }

  HRESULT GetResourceValue(const QOTUnicodeString& kind, QOTUnicodeString& resource) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    // A late type X with the kind InsulationSpec gives X.InsulationSpec.
    resource = kind == "InsulationSpec" ? QOTUnicodeString(Subject().IsA()) + "." + kind : "";
    return resource.IsEmpty() ? E_FAIL : S_OK;
  }
};

const Offer<Physical> kPhysical;
const Offer<Resources> kResources;

}  // namespace

std::vector<std::string> SpecificationsOf(const Reference& reference) {
  std::vector<std::string> texts;
  // Looks the attachment up without asking for a new one, so a reference that has none gives an
  // empty list.
  const auto* stored = As<Specifications>(Lifetime::FindAttachment(reference, Specifications::ClassId()));
  if (!stored) return texts;
  for (const auto& [resource, entry] : stored->byResource) {
    // A read of a resource that was never set leaves an empty entry behind, which is no specification.
    if (entry.name.IsEmpty() && entry.status == QOTIOrzPhysical::kNoSpecification) continue;
    // Resource R, name N and a status numbered 2 give "R N 2".
    texts.push_back(resource + " " + entry.name.Utf8() + " " + std::to_string(static_cast<int>(entry.status)));
  }
  return texts;
}
}  // namespace host
