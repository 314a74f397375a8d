/*
 * Answers questions about flat faces: where a solid ends, where a face is centred and which
 * boundary surrounds it. GetBodyCells, GetFaceCenter and ExtractShellBoundary narrow the general
 * body they are given, and the wrong kind yields E_INVALIDARG or null.
 */
#include <geometry/QOTEngTopoServices.h>

#include "host/geometry/Solid.h"
#include "host/runtime/FaultPoint.h"

using host::As;

HRESULT QOTEngTopoServices::GetBodyCells(QOTBody* body, int dimension, QOTList<QOTCell_var>& cells) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  // Emptied before the argument checks, so a call they turn down leaves no cells from an earlier
  // query.
  cells.RemoveAll();
  const auto* solid = As<host::Solid>(body);
  if (!solid) return E_INVALIDARG;
  if (dimension != kFaceDimension) return E_NOTIMPL;
  for (const host::Face& face : solid->EndFaces()) cells.Append(host::BodyOf(face));
  return S_OK;
}

HRESULT QOTEngTopoServices::GetFaceCenter(const QOTCell_var& face, QOTMathPoint& centre) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const std::optional<host::Face> shape = host::ShapeIn<host::Face>(As<host::Body>(face));
  if (shape) centre = shape->frame.origin;
  return shape ? S_OK : E_INVALIDARG;
}

QOTBody_var QOTEngTopoServices::CreateBody(QOTGeoFactory* factory, const QOTList<QOTCell_var>& cells, int dimension) {
  // The list counts from 1, so its single cell is cells[1], and that cell itself serves as the
  // body.
  return factory && cells.Size() == 1 && dimension == kFaceDimension ? cells[1] : nullptr;
}

QOTBody_var QOTEngTopoServices::ExtractShellBoundary(QOTBody* shell, const QOTTopData& /*data*/) {
  const std::optional<host::Face> face = host::ShapeIn<host::Face>(As<host::Body>(shell));
  return face ? host::BodyOf(host::Boundary{*face}) : nullptr;
}
