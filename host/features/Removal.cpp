#include <algorithm>

#include <features/QOTICutAndPastable.h>

#include "host/features/Container.h"
#include "host/runtime/Dictionary.h"

namespace host {
namespace {

class Removal final : public View<Container, QOTICutAndPastable> {
 public:
  HRESULT Remove(const QOTListValQOTBaseUnknown_var& features) override {
    const auto removable = [&](QOTBaseUnknown* feature) { return Subject().Own(feature) && !As<Part>(feature); };
    if (!std::ranges::all_of(features, removable)) return E_INVALIDARG;
    if (!Subject().MayEdit()) return E_FAIL;
    for (QOTBaseUnknown* feature : features) As<Feature>(feature)->Delete();
    return S_OK;
  }

  int Update(QOTBaseUnknown_Associations&, const QOTFormat*, const QOTListValQOTBaseUnknown_var*) override { return 0; }
};

const Offer<Removal> kRemoval;

}  // namespace
}  // namespace host
