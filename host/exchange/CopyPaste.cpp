/*
 * Pastes features from one container into another, either as full copies or as datums of their
 * results. CopyPaste first makes and files all the copies, then calls Update on those that offer
 * QOTICutAndPastable, handing them the place of paste as a Path. The stock Update at the end moves
 * the feature to the place that the path yields and brings it up to date.
 */
#include <exchange/QOTCopyPaste.h>

#include "host/features/Datum.h"
#include "host/runtime/Dictionary.h"

using host::As;
using host::Feature;

namespace {

class Path final : public QOTImplements<QOTPathElement> {
 public:
  explicit Path(Feature& end) : end_(&end) {}

  QOTBaseUnknown* FindElement(const IID& iid) override;

 private:
  host::Ref<Feature> end_;
};

// Returns null for a missing original and, when pasting as result, for a feature that has none;
// either ends the paste with E_FAIL.
Feature* CopyOf(Feature* original, const QOTFormat& format, host::Copier& copier) {
  if (!original) return nullptr;
  if (format.name == kPasteAsSpecified) return copier(original);
  return original->Result() ? copier.Create<host::Datum>(*original->Result()).Get() : nullptr;
}

// A part names its own place for new features; any other target takes the copies itself.
Feature& PlaceOfPaste(Feature& target) {
  auto* part = As<host::Part>(&target);
  return part ? part->PlaceForNewFeatures() : target;
}

// Climbs from the end towards the root and returns the first element that answers the interface.
// Detach leaves the caller with a reference to release, which Update below takes over with Adopt.
QOTBaseUnknown* Path::FindElement(const IID& iid) {
  for (Feature* element = end_; element; element = element->Father()) {
    if (host::Answers(*element, iid)) return QOTBaseUnknown_var(element).Detach();
  }
  return nullptr;
}

}  // namespace

HRESULT CopyPaste(const QOTIContainer_var& source, const QOTUnicodeString& format,
                  const QOTListValQOTISpecObject_var& features, const QOTIContainer_var& targetContainer,
                  const QOTISpecObject_var& target, QOTListValQOTISpecObject_var& copies) {
  // Emptied at once and filled only at the end, so every failure returns an empty list.
  copies.RemoveAll();
  const auto* from = As<host::Container>(source);
  auto* to = As<host::Container>(targetContainer);
  // The target has to belong to the target container, which also makes it valid to dereference
  // Own(target) further down.
  if (!from || !to || !to->Own(target)) return E_INVALIDARG;
  if (format != kPasteAsSpecified && format != kPasteAsResult) return E_NOTIMPL;
  if (!to->MayEdit()) return E_FAIL;

  const QOTFormat pasteFormat{format};
  Feature& place = PlaceOfPaste(*to->Own(target));
  host::Copier copier(*to);
  QOTBaseUnknown_Associations associations{.originals = features};
  for (const QOTISpecObject_var& feature : features) {
    Feature* copy = CopyOf(from->Own(feature), pasteFormat, copier);
    if (!copy) return E_FAIL;
    copy->FileUnder(place);
    associations.copies.Append(copy);
  }

  // Kept apart from the loop above so that each Update receives the complete list of originals and
  // copies, not just those made so far.
  for (const QOTISpecObject_var& copy : associations.copies) {
    const QOTICutAndPastable_var pasted(copy);
    if (!pasted) continue;
    const QOTListValQOTBaseUnknown_var paths{QOTMake<Path>(place)};
    pasted->Update(associations, &pasteFormat, &paths);
  }
  copies = std::move(associations.copies);
  return S_OK;
}

int QOTSpecIsClipSource(const QOTIContainer_var& container) {
  const auto* found = As<host::Container>(container);
  // Only a container without a holder counts as a source.
  return found && !found->Holder() ? 1 : 0;
}

int QOTECutAndPastableFMAdpt::Update(QOTBaseUnknown_Associations& /*associations*/, const QOTFormat* /*format*/,
                                     const QOTListValQOTBaseUnknown_var* targetPaths) {
  auto* feature = As<Feature>(this);
  if (!feature) return 0;
  // Lists count from 1, so this is the first path. Without one the feature stays where it is but
  // is still updated.
  if (const QOTPathElement_var path{targetPaths && !targetPaths->IsEmpty() ? (*targetPaths)[1] : nullptr}) {
    feature->MoveUnder(As<Feature>(QOTBaseUnknown_var::Adopt(path->FindElement(IID_QOTISpecObject))));
  }
  return SUCCEEDED(QOTOrzSpecUpdate::UpdateSP(feature, true, "")) ? 1 : 0;
}
