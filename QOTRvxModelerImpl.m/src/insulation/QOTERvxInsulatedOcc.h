#pragma once

#include <routing/QOTIRvxInsulated.h>

#include "frame/Extension.h"

namespace rvx {

/// The entry to the insulation of an occurrence. It removes insulations and writes their attributes itself, and leaves
/// the rest to the occurrence's view as an insulated route or as an insulated part.
class QOTERvxInsulatedOcc final : public Extension<QOTERvxInsulatedOcc, QOTImplements<QOTIRvxInsulated>> {
 public:
  HRESULT CheckSpanOverlap(int start, int end, int* result) override;
  HRESULT InsulateSpan(QOTBaseUnknown* insulation, int start, int end, const QOTUnicodeString& type,
                       double thickness) override;
  HRESULT CheckNotAlreadyInsulated(int option) override;
  HRESULT CreateInsulationShape(QOTBaseUnknown* insulation, int shapeType, int bendMode, const QOTUnicodeString& type,
                                double thickness, int* portCount, QOTListValQOTBaseUnknown_var* ports,
                                QOTRawCollPV* groups, QOTListValQOTUnicodeString* sizes) override;
  HRESULT SetPartInsulationValue(QOTBaseUnknown* first, QOTBaseUnknown* second, double value,
                                 QOTBaseUnknown* fourth) override;
  HRESULT RemoveInsulations(const QOTListPtrQOTBaseUnknown& insulations) override;
  HRESULT SetInsulationAttributes(QOTBaseUnknown* insulation, const QOTUnicodeString& type, double thickness) override;
  HRESULT SetInsulationType(QOTBaseUnknown* insulation, const QOTUnicodeString& type) override;
  HRESULT SetInsulationThickness(QOTBaseUnknown* insulation, double thickness) override;
  HRESULT ResizeInsulationLayers() override;
  HRESULT ComputeInsulationPorts(int& count, QOTListValQOTBaseUnknown_var& ports, QOTRawCollPV& groups,
                                 QOTListValQOTUnicodeString& sizes) override;

 private:
  /// Null for a route, even when that answers the view.
  QOTIRvxInsulatedPart_var AsPart();
};

}  // namespace rvx
