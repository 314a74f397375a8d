/*
 * Sorts the insulation requests on an occurrence by kind: span requests go to its view as an
 * insulated route, shape and port requests to its view as an insulated part. Removing insulations
 * and writing type or thickness are done here on the insulation objects themselves. After a
 * removal, or a changed thickness written through SetInsulationAttributes, the layers of a route
 * are resized. The object keeps no state of its own and looks the views up again at each call.
 */
#include "insulation/QOTERvxInsulatedOcc.h"

#include <cmath>

#include <routing/QOTIRvxInsulatedRoute.h>
#include <routing/QOTIRvxInsulationRoute.h>

#include "insulation/QOTERvxInsulatedPart.h"
#include "support/Domain.h"
#include "support/Insulations.h"
#include "support/Products.h"

namespace rvx {
namespace {

/// Nothing when an entry is null. An insulation of a span is known by either of its views, so that one lookup that
/// fails does not keep it.
std::optional<QOTListValQOTBaseUnknown_var> InsulationsAmong(const QOTListPtrQOTBaseUnknown& objects) {
  QOTListValQOTBaseUnknown_var insulations;
  for (QOTBaseUnknown* object : objects) {
    if (!object) return std::nullopt;
    if (QOTIOrzInsulation_var(object) || QOTIRvxInsulationRoute_var(object)) insulations.Append(object);
  }
  return insulations;
}

// A product is taken out through its father: the father reference must offer the product list too,
// or nothing is removed.
HRESULT RemoveFromModel(QOTBaseUnknown* occurrence) {
  const QOTIPLMNavInstance_var instance = InstanceOf(occurrence);
  const QOTIPLMProducts_var product(instance);
  QOTIPLMNavReference_var father;
  if (!product || FAILED(instance->GetFather(father.Put()))) return E_FAIL;
  const QOTIPLMProducts_var siblings(father);
  return siblings ? siblings->RemoveProduct(product) : E_FAIL;
}

/// S_FALSE when the stored thickness is as good as the same.
HRESULT ChangeThickness(QOTBaseUnknown* insulation, double thickness) {
  constexpr double kLeastChange = 0.0001;
  const QOTILmvParm_var stored = AttributeOf(insulation, kInsulationThicknessAttribute);
  if (!stored) return E_FAIL;
  // A stored value that cannot be read counts as 0. With 0.05 stored, 0.05005 differs by 0.00005
  // and is left alone, while 0.0502 differs by 0.0002 and is written.
  if (std::abs(RealOf(stored).value_or(0.0) - thickness) <= kLeastChange) return S_FALSE;
  return WriteAttribute(insulation, Volatile()->CreateLength(kInsulationThicknessAttribute, thickness));
}

}  // namespace

// The route view is tested first, so an occurrence that answers both views is handled as a route.
QOTIRvxInsulatedPart_var QOTERvxInsulatedOcc::AsPart() { return QOTIRvxInsulatedRoute_var(this) ? nullptr : this; }

HRESULT QOTERvxInsulatedOcc::CheckSpanOverlap(int start, int end, int* result) {
  if (!result) return E_INVALIDARG;
  *result = -1;
  // The result is already -1 here, so a caller reads that value even when there is no route.
  const QOTIRvxInsulatedRoute_var route(this);
  return route ? route->CheckSpanOverlap(start, end, result) : E_INVALIDARG;
}

HRESULT QOTERvxInsulatedOcc::InsulateSpan(QOTBaseUnknown* insulation, int start, int end, const QOTUnicodeString& type,
                                          double thickness) {
  const QOTIRvxInsulatedRoute_var route(this);
  // The route gets the addresses of this method's own copies, so whatever it writes there does not
  // reach the caller.
  return route ? route->InsulateSpan(insulation, &start, &end, type, &thickness, nullptr, nullptr) : E_INVALIDARG;
}

HRESULT QOTERvxInsulatedOcc::ResizeInsulationLayers() {
  const QOTIRvxInsulatedRoute_var route(this);
  // Without a route there are no layers to resize. That counts as success, so that
  // RemoveInsulations and SetInsulationAttributes also work on a part.
  return route ? route->ResizeInsulationLayers() : S_OK;
}

HRESULT QOTERvxInsulatedOcc::CheckNotAlreadyInsulated(int option) {
  const QOTIRvxInsulatedPart_var part = AsPart();
  return part ? part->CheckNotAlreadyInsulated(option) : E_INVALIDARG;
}

HRESULT QOTERvxInsulatedOcc::CreateInsulationShape(QOTBaseUnknown* insulation, int shapeType, int bendMode,
                                                   const QOTUnicodeString& type, double thickness, int* portCount,
                                                   QOTListValQOTBaseUnknown_var* ports, QOTRawCollPV* groups,
                                                   QOTListValQOTUnicodeString* sizes) {
  const QOTIRvxInsulatedPart_var part = AsPart();
  if (!part) return E_FAIL;
  return part->CreateInsulationShape(insulation, shapeType, bendMode, type, thickness, portCount, ports, groups, sizes);
}

HRESULT QOTERvxInsulatedOcc::SetPartInsulationValue(QOTBaseUnknown* first, QOTBaseUnknown* second, double value,
                                                    QOTBaseUnknown* fourth) {
  const QOTIRvxInsulatedPart_var part = AsPart();
  return part ? part->SetPartInsulationValue(first, second, value, fourth) : E_FAIL;
}

HRESULT QOTERvxInsulatedOcc::ComputeInsulationPorts(int& count, QOTListValQOTBaseUnknown_var& ports,
                                                    QOTRawCollPV& groups, QOTListValQOTUnicodeString& sizes) {
  const QOTIRvxInsulatedPart_var part = AsPart();
  if (part) return part->ComputeInsulationPorts(count, ports, groups, sizes);
  // A route leaves the outputs as empty as a failed analysis of a part does, so no old content can
  // pass for a result.
  ResetPortAnalysis(count, ports, groups, sizes);
  return E_FAIL;
}

HRESULT QOTERvxInsulatedOcc::RemoveInsulations(const QOTListPtrQOTBaseUnknown& insulations) {
  // An empty list stands for all insulations of this occurrence. A given list is checked to its
  // end before the first removal, so a null entry fails with nothing removed; objects that are not
  // insulations are passed over.
  const auto unwanted = insulations.IsEmpty() ? InsulationsOf(this) : InsulationsAmong(insulations);
  if (!unwanted) return E_FAIL;
  if (unwanted->IsEmpty()) return S_FALSE;

  for (QOTBaseUnknown* insulation : *unwanted) {
    // The first failure ends the loop: insulations before it are already gone, and the layers are
    // not resized.
    if (FAILED(RemoveFromModel(insulation))) return E_FAIL;
  }
  return ResizeInsulationLayers();
}

HRESULT QOTERvxInsulatedOcc::SetInsulationAttributes(QOTBaseUnknown* insulation, const QOTUnicodeString& type,
                                                     double thickness) {
  // The type goes first because its check also rejects a null insulation, which ChangeThickness
  // does not test.
  if (const HRESULT typed = SetInsulationType(insulation, type); FAILED(typed)) return typed;
  const HRESULT changed = ChangeThickness(insulation, thickness);
  if (FAILED(changed)) return changed;
  // S_FALSE is a success code, so FAILED lets it through. An unchanged thickness needs no new
  // layers.
  return changed == S_FALSE ? S_OK : ResizeInsulationLayers();
}

HRESULT QOTERvxInsulatedOcc::SetInsulationType(QOTBaseUnknown* insulation, const QOTUnicodeString& type) {
  if (!insulation || type.IsEmpty()) return E_INVALIDARG;
  return WriteAttribute(insulation, TextParameter(kInsulationTypeAttribute, type));
}

HRESULT QOTERvxInsulatedOcc::SetInsulationThickness(QOTBaseUnknown* insulation, double thickness) {
  if (!insulation) return E_INVALIDARG;
  const HRESULT changed = ChangeThickness(insulation, thickness);
  // An unchanged thickness is reported as E_FAIL here, unlike in SetInsulationAttributes, and a
  // changed one does not resize the layers.
  return changed == S_FALSE ? E_FAIL : changed;
}

}  // namespace rvx
