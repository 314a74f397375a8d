#pragma once

#include <optional>
#include <vector>

#include <routing/QOTIRvxInsulated.h>

#include "frame/Extension.h"
#include "insulation/QOTERvxInsulatedPartSizing.h"

namespace rvx {

class ShapeKit;

/// Empties the outputs of an analysis of ports, which are filled only when it succeeds. The lists of the groups that
/// were held are the caller's, who may still hold them elsewhere: they are let go, not deleted.
void ResetPortAnalysis(int& count, QOTListValQOTBaseUnknown_var& ports, QOTRawCollPV& groups,
                       QOTListValQOTUnicodeString& sizes);

/// Fills the part of an insulation with a shape that is fitted to the ports of this part.
class QOTERvxInsulatedPart final : public Extension<QOTERvxInsulatedPart, QOTImplements<QOTIRvxInsulatedPart>> {
 public:
  HRESULT SetPartInsulationValue(QOTBaseUnknown*, QOTBaseUnknown*, double, QOTBaseUnknown*) override {
    return E_NOTIMPL;
  }
  HRESULT CheckNotAlreadyInsulated(int option) override;
  HRESULT ReservedOperation() override { return E_NOTIMPL; }
  HRESULT CreateInsulationShape(QOTBaseUnknown* insulation, int shapeType, int bendMode, const QOTUnicodeString& type,
                                double thickness, int* portCount, QOTListValQOTBaseUnknown_var* ports,
                                QOTRawCollPV* groups, QOTListValQOTUnicodeString* sizes) override;
  HRESULT ComputeInsulationPorts(int& count, QOTListValQOTBaseUnknown_var& ports, QOTRawCollPV& groups,
                                 QOTListValQOTUnicodeString& sizes) override;

 private:
  struct PortAnalysis {
    int count = 0;
    QOTListValQOTBaseUnknown_var ports;
    std::vector<QOTRawCollint> groups;
    QOTListValQOTUnicodeString sizes;
  };

  struct Request {
    int shapeType;
    int bendMode;
    double thickness;  ///< In millimetres.
  };

  HRESULT AnalysePorts(PortAnalysis& analysis);
  QOTListValQOTBaseUnknown_var PortsToAnalyse();

  HRESULT PlaceAtPart(QOTBaseUnknown* insulation);
  HRESULT BuildInsulationShape(QOTBaseUnknown* insulation, const Request& request, const PortAnalysis& analysis);
  std::array<double, 3> ComputeLocalBoundingBox();
  std::optional<Section> GetHvacEnvelope();

  static void DispatchTwoPortInsulation(const ShapeKit& kit, const Request& request, const PortAnalysis& analysis,
                                        const Section& section, bool transition);
  static void DispatchThreePortInsulation(const ShapeKit& kit, const PortAnalysis& analysis, const Section& section);
  static void BuildCrossInsulation(const ShapeKit& kit, const PortAnalysis& analysis, const Section& section);
};

}  // namespace rvx
