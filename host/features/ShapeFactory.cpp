#include "host/features/ShapeFactory.h"

namespace host {
namespace {

const Offer<ShapeFactory> kShapeFactory;

}  // namespace
}  // namespace host

HRESULT QOTEngPVQServices::DeclarePVQFeature(const QOTISpecObject_var& feature, int show,
                                             const QOTISpecObject_var& sibling) {
  auto* declared = host::As<host::Feature>(feature);
  const auto* neighbour = host::As<host::Feature>(sibling);
  if (!declared || !neighbour) return E_INVALIDARG;
  if (FAILED(declared->MoveUnder(neighbour->Father()))) return E_FAIL;
  declared->Show(show != 0);
  return S_OK;
}
