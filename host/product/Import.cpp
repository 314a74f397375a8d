#include "host/product/Import.h"

#include <product/QOTOrzProdServices.h>

#include "host/features/AxisSystem.h"
#include "host/features/Copier.h"
#include "host/math/Math.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

const char* LateTypeOfImport(const Body* result) { return As<FrameBody>(result) ? kAxisSystemType : "Import"; }

template <class Accepts>
std::vector<Import*> ImportsLinkedTo(const Node& node, Accepts accepts) {
  std::vector<Import*> imports;
  for (const Link* link : node.IncomingLinks()) {
    Import* import = As<Import>(&link->Owner());
    const bool listed = !imports.empty() && imports.back() == import;
    if (import && !listed && accepts(*import)) imports.push_back(import);
  }
  return imports;
}

/// The occurrence of `reference` that a caller means: the one it names, or else the first.
Occurrence* OccurrenceMeant(Reference* reference, const QOTBaseUnknown* named) {
  if (!reference || (named && ReferenceOf(named) != reference)) return nullptr;
  return named ? OccurrenceOf(named) : reference->FirstOccurrence();
}

HRESULT Describe(const Import* first, const Import* last, QOTIPrdObject_var& product, QOTBaseUnknown_var& source,
                 QOTIPrdObject_var& sourceProduct) {
  const bool follows = last && last->Source() && last->From();
  product = follows ? first->To() : nullptr;
  source = follows ? last->Source() : nullptr;
  sourceProduct = follows ? last->From() : nullptr;
  return follows ? S_OK : E_FAIL;
}

class LinkedImport final : public View<Import, QOTIMmiContextualImport, QOTIMechanicalImportInternal> {
 public:
  static bool AppliesTo(Import& import) { return import.To() != nullptr; }
  HRESULT ReleaseImportLink() override { return Subject().MayEdit() ? Subject().BreakLink() : E_FAIL; }
};

const Offer<LinkedImport> kLinkedImport;

}  // namespace

Import* Import::Make(Feature& source, Occurrence& from, Occurrence& to) {
  if (!source.Result()) return nullptr;
  Container& container = to.Definition().GetContainer();
  auto& import = container.CreateUnder<Import>(container.RootPart().SystemSet(kExternalReferences), source, from, to);
  import.SetName(source.GetAlias());
  import.EnsureResult();
  return &import;
}

Import::Import(Feature& source, Occurrence& from, Occurrence& to) : lateType_(LateTypeOfImport(source.Result())) {
  source_.Set(&source);
  from_.Set(&from);
  to_.Set(&to);
}

Import::Import(Body& frozen) : frozen_(&frozen), lateType_(LateTypeOfImport(&frozen)) {}

HRESULT Import::BreakLink() {
  if (frozen_) return S_FALSE;
  frozen_ = Result();
  source_.Set(nullptr);
  from_.Set(nullptr);
  to_.Set(nullptr);
  FileUnder(GetContainer()->RootPart().SystemSet(kIsolatedExternalReferences));
  return S_OK;
}

Ref<Feature> Import::Duplicate(Copier& copy) { return frozen_ ? copy.Create<Import>(*frozen_) : nullptr; }

Ref<Body> Import::Build() {
  if (frozen_) return frozen_;
  const QOTMathTransformation placement = InverseOfRigid(to_->Absolute()) * from_->Absolute();
  Body* original = source_->Result();
  if (!original || placement.IsIdentity()) return original;
  return original->Transformed(placement);
}

std::vector<Import*> ImportsOf(const Feature& source) {
  return ImportsLinkedTo(source, [](const Import&) { return true; });
}

std::vector<Import*> ImportsFrom(const Occurrence& occurrence) {
  return ImportsLinkedTo(occurrence, [&](const Import& import) { return import.From() == &occurrence; });
}

std::vector<Import*> ImportsInto(const Occurrence& occurrence) {
  return ImportsLinkedTo(occurrence, [&](const Import& import) { return import.To() == &occurrence; });
}

}  // namespace host

using host::As;

HRESULT QOTOrzProdServices::Import(const QOTISpecObject_var& source, QOTBaseUnknown* part, int mode,
                                   QOTISpecObject_var& import, const QOTIPLMProducts_var& sourceProduct,
                                   const QOTIPLMProducts_var& targetProduct, bool keepLink, bool reuseSet, bool show,
                                   bool update) {
  auto* original = As<host::Feature>(source);
  host::Occurrence* from = host::OccurrenceMeant(OwnerOf(original), sourceProduct);
  host::Occurrence* to = host::OccurrenceMeant(OwnerOf(As<host::Feature>(part)), targetProduct);
  import = nullptr;
  // An import here always follows its source, lies hidden in the one set for imports and is born with its result.
  if (mode != kContextualImport || !keepLink || !reuseSet || show || !update) return E_NOTIMPL;
  if (!from || !to) return E_INVALIDARG;
  if (to->MayEdit()) import = host::Import::Make(*original, *from, *to);
  return import ? S_OK : E_FAIL;
}

HRESULT QOTOrzProdServices::GetImportFeatureSourceShallow(const QOTISpecObject_var& import, QOTIPrdObject_var& product,
                                                          QOTBaseUnknown_var& source, QOTIPrdObject_var& sourceProduct,
                                                          bool /*loadSource*/, bool /*toDesignMode*/,
                                                          const QOTBaseUnknown_var& /*context*/) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  return host::Describe(As<host::Import>(import), As<host::Import>(import), product, source, sourceProduct);
}

HRESULT QOTOrzProdServices::GetImportFeatureSourceDeep(const QOTISpecObject_var& import, QOTIPrdObject_var& product,
                                                       QOTBaseUnknown_var& source, QOTIPrdObject_var& sourceProduct,
                                                       bool /*loadSource*/, bool /*toDesignMode*/,
                                                       const QOTBaseUnknown_var& /*context*/) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const host::Import* last = As<host::Import>(import);
  while (last) {
    const host::Import* next = As<host::Import>(last->Source());
    if (!next || !next->Source()) break;
    last = next;
  }
  return host::Describe(As<host::Import>(import), last, product, source, sourceProduct);
}
