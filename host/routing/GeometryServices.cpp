/*
 * Reads positions of features, converts points and vectors between a product's own coordinates and
 * global ones, and creates and shows points. The four conversions share one template, which takes
 * the placement of the product behind the context and applies it or its inverse.
 */
#include <routing/QOTRvxGeometryServices.h>

#include "host/features/Points.h"
#include "host/math/Math.h"
#include "host/routing/DisciplineRoute.h"
#include "host/runtime/FaultPoint.h"

using host::As;

namespace {

enum class Towards { kGlobal, kLocal };

// The absolute placement leads from local to global. For a product moved by 100 along x, the local
// point (5,0,0) becomes (105,0,0), and kLocal leads back. InverseOfRigid requires a placement
// without scaling. On failure `shape` is left unchanged.
template <class Shape>
HRESULT Convert(Shape& shape, const QOTBaseUnknown* context, Towards towards) {
  host::Product* product = host::ProductBehind(context);
  if (!product) return E_INVALIDARG;
  if (product->IsDeleted()) return E_FAIL;
  shape = (towards == Towards::kGlobal ? product->Absolute() : host::InverseOfRigid(product->Absolute())) * shape;
  return S_OK;
}

}  // namespace

HRESULT QOTRvxGeometryServices::GetMathPoint(const QOTISpecObject_var& feature, QOTMathPoint& position,
                                             QOTBaseUnknown* context) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  std::optional<QOTMathPoint> found = PositionOf(As<host::Feature>(feature));
  // Without a context the position is returned as the feature has it. The conversion works on the
  // local copy, so a failure leaves `position` untouched.
  if (!found || (context && FAILED(ConvertLocalToGlobal(*found, context)))) return E_FAIL;
  position = *found;
  return S_OK;
}

HRESULT QOTRvxGeometryServices::ConvertLocalToGlobal(QOTMathPoint& point, QOTBaseUnknown* context) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  return Convert(point, context, Towards::kGlobal);
}

HRESULT QOTRvxGeometryServices::ConvertLocalToGlobal(QOTMathVector& vector, QOTBaseUnknown* context) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  return Convert(vector, context, Towards::kGlobal);
}

HRESULT QOTRvxGeometryServices::ConvertGlobalToLocal(QOTMathPoint& point, QOTBaseUnknown* context) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  return Convert(point, context, Towards::kLocal);
}

HRESULT QOTRvxGeometryServices::ConvertGlobalToLocal(QOTMathVector& vector, QOTBaseUnknown* context) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  return Convert(vector, context, Towards::kLocal);
}

HRESULT QOTRvxGeometryServices::SetVisibility(const QOTBaseUnknown_var& element, int show) {
  const QOTIGraphicProperties_var properties(element);
  // An element without graphic properties counts as a bad argument; otherwise the outcome is that
  // of SetShowFlag.
  return properties ? properties->SetShowFlag(show) : E_INVALIDARG;
}

HRESULT QOTRvxGeometryServices::CreateCoordPoint(const QOTMathPoint& position, const QOTISpecObject_var& father,
                                                 QOTISpecObject** point, int show) {
  auto* holder = As<host::Feature>(father);
  if (!holder || !point || !host::IsFinite(position)) return E_INVALIDARG;
  // The arguments are sound here but the father may not be edited, so nothing is created and null
  // is handed out.
  if (!holder->MayEdit()) return QOTHandOut(nullptr, point);
  host::CoordinatePoint& made = host::CoordinatePoint::At(*holder->GetContainer(), position);
  made.FileUnder(*holder);
  made.Show(show != 0);
  return QOTHandOut(&made, point);
}
