/*
 * Builds the insulation shape of a part from the number, directions and sizes of its ports.
 * AnalysePorts collects these and groups the parallel ports; ComputeInsulationPorts hands the
 * result out, and CreateInsulationShape takes it back or makes its own. The insulation must get
 * its attributes and its place before BuildInsulationShape works out the section and picks a
 * builder by port count. Groups refer to ports by position, so the port list must keep its order
 * between analysis and build.
 */
#include "insulation/QOTERvxInsulatedPart.h"

#include <algorithm>

#include <product/QOTIPLMNavigation.h>
#include <routing/QOTIFluMovable.h>
#include <routing/QOTIOrzInsulation.h>
#include <routing/QOTIRvxPart.h>
#include <routing/QOTOrzServices.h>

#include "insulation/QOTERvxInsulatedPartShapes.h"
#include "support/Domain.h"
#include "support/Guarded.h"
#include "support/Insulations.h"
#include "support/Ports.h"
#include "support/Reports.h"
#include "support/Units.h"

namespace rvx {
namespace {

// Serves twice: above it PortsToAnalyse looks for the ends of a row, and CreateInsulationShape
// refuses an analysis of its own that still has more.
constexpr int kMostPorts = 4;

/// The two ports that a group names.
Ports PairOf(const QOTRawCollint& group, const Ports& ports) {
  // Positions count from 1, so a pair sits at group[1] and group[2]. A group may come from the
  // caller, hence the check of both against the port list.
  Need(group.Size() == 2 && ports.HasIndex(group[1]) && ports.HasIndex(group[2]));
  return {Need(ports[group[1]]), Need(ports[group[2]])};
}

}  // namespace

void ResetPortAnalysis(int& count, QOTListValQOTBaseUnknown_var& ports, QOTRawCollPV& groups,
                       QOTListValQOTUnicodeString& sizes) {
  count = 0;
  ports.RemoveAll();
  groups.RemoveAll();
  sizes.RemoveAll();
}

HRESULT QOTERvxInsulatedPart::CheckNotAlreadyInsulated(int /*option*/) {
  constexpr SourceLine kWhere{"QOTERvxInsulatedPart", 365};
  const QOTIOrzInsulatedPart_var carrier(this);
  if (!carrier) return E_FAIL;
  // Stays false if the call does not set it, and the part then counts as free to insulate.
  bool insulated = false;
  carrier->IsInsulated(insulated);
  return insulated ? UserError("RvxInsulAlreadyInsulated", {}, kWhere) : S_OK;
}

HRESULT QOTERvxInsulatedPart::ComputeInsulationPorts(int& count, QOTListValQOTBaseUnknown_var& ports,
                                                     QOTRawCollPV& groups, QOTListValQOTUnicodeString& sizes) {
  // Lists that held something before would mix with the analysis: the positions in the groups would name other ports.
  ResetPortAnalysis(count, ports, groups, sizes);
  // Filled apart from the outputs, so that a failure half way leaves those empty.
  PortAnalysis analysis;
  if (FAILED(AnalysePorts(analysis))) return E_FAIL;
  count = analysis.count;
  ports = std::move(analysis.ports);
  sizes = std::move(analysis.sizes);
  // The list holds untyped pointers, so each group moves into a heap object that passes to the
  // caller. CreateInsulationShape casts such entries back to QOTRawCollint.
  for (QOTRawCollint& group : analysis.groups) groups.Append(new QOTRawCollint(std::move(group)));
  return S_OK;
}

HRESULT QOTERvxInsulatedPart::AnalysePorts(PortAnalysis& analysis) {
  const QOTUnicodeString sizeAttribute = SizeAttributeOf(DisciplineOf(this));
  const QOTListValQOTBaseUnknown_var ports = PortsToAnalyse();
  if (!QOTIPLMNavOccurrence_var(this) || sizeAttribute.IsEmpty() || ports.IsEmpty()) return E_FAIL;
  // Counts the ports analysed, not those of the part: a manifold reduced to its ends gives 2.
  analysis.count = ports.Size();
  const QOTIMovable_var ownFrame(this);
  if (!ownFrame) return E_FAIL;

  std::vector<QOTMathVector> directions;
  for (QOTBaseUnknown* port : ports) {
    const QOTIRvxPort_var geometry = PortGeometryOf(this, port);
    // All directions are asked for in the part's own frame, so that they can be compared. They
    // stand in the order of the ports, which lets a position in a group name a port.
    if (!geometry || FAILED(geometry->GetPortDirection(this, ownFrame, directions.emplace_back()))) return E_FAIL;
    analysis.ports.Append(geometry);
    const QOTUnicodeString size = TextOf(AttributeOf(port, sizeAttribute));
    if (size.IsEmpty()) return E_FAIL;
    analysis.sizes.Append(size);
  }
  if (analysis.ports.Size() != analysis.count || analysis.sizes.Size() != analysis.count) return E_FAIL;

  const std::optional<std::vector<QOTRawCollint>> groups = GroupParallel(directions);
  if (!groups) return E_FAIL;
  analysis.groups = *groups;
  // Must follow the comparison with the count, since sizes no longer match ports one to one after
  // it. Two ports of sizes 50 and 50 leave one entry, while 50 and 80 leave two, which
  // BuildInsulationShape reads as a change of size.
  analysis.sizes.RemoveDuplicates();
  return S_OK;
}

/// All of them; but of a manifold, whose many ports stand in one row, only the two at its ends.
QOTListValQOTBaseUnknown_var QOTERvxInsulatedPart::PortsToAnalyse() {
  QOTListValQOTBaseUnknown_var ports;
  for (QOTBaseUnknown* port : PortsOf(this)) ports.Append(port);
  if (ports.Size() <= kMostPorts) return ports;

  QOTListValQOTMathPoint origins;
  for (QOTBaseUnknown* port : ports) {
    const QOTIRvxPort_var geometry = PortGeometryOf(this, port);
    QOTMathPoint origin;
    // One origin that cannot be read gives up the search and returns the full list.
    // CreateInsulationShape then fails on the count.
    if (!geometry || FAILED(geometry->GetPortOrigin(this, nullptr, origin))) return ports;
    origins.Append(origin);
  }
  const std::optional<std::pair<int, int>> ends = EndsOfRow(origins);
  // For six ports with ends 1 and 6, just these two go on, and the manifold is insulated like a
  // part with two ports.
  return ends ? QOTListValQOTBaseUnknown_var{ports[ends->first], ports[ends->second]} : ports;
}

HRESULT QOTERvxInsulatedPart::CreateInsulationShape(QOTBaseUnknown* insulation, int shapeType, int bendMode,
                                                    const QOTUnicodeString& type, double thickness, int* portCount,
                                                    QOTListValQOTBaseUnknown_var* ports, QOTRawCollPV* groups,
                                                    QOTListValQOTUnicodeString* sizes) {
  if (!insulation || type.IsEmpty() || QOTIFluRouteOcc_var(this)) return E_INVALIDARG;
  if (!QOTIPLMNavOccurrence_var(this)) return E_FAIL;

  PortAnalysis analysis;
  // The analysis comes whole or not at all: four pointers use the caller's, none has it made
  // below, and a mixture is refused.
  const bool analysed = portCount && ports && groups && sizes;
  if (analysed) {
    // Locate gives 0 for an entry that is not there. A null group must be refused here because the
    // loop below dereferences each one.
    if (groups->Locate(nullptr) != 0) return E_INVALIDARG;
    analysis = {*portCount, *ports, {}, *sizes};
    for (const void* group : *groups) analysis.groups.push_back(*static_cast<const QOTRawCollint*>(group));
  } else if (portCount || ports || groups || sizes) {
    return E_INVALIDARG;
  }

  return Guarded([&] {
    // The insulation of another object would be moved here and take this part's shape beside its own.
    if (const QOTBaseUnknown_var carrier = CarrierOf(insulation); carrier && !IsEqual(carrier)) return E_INVALIDARG;
    // Every occurrence is insulated through its facade, which writes the attributes.
    const QOTIRvxInsulated_var facade(this);
    if (!facade || FAILED(facade->SetInsulationAttributes(insulation, type, thickness))) return E_FAIL;
    QOTOrzPLMObjServices::ChangeToDesign(this);
    if (FAILED(PlaceAtPart(insulation))) return E_FAIL;
    if (!analysed && (FAILED(AnalysePorts(analysis)) || analysis.count > kMostPorts)) return E_FAIL;
    // The attribute was written with the thickness as given; the shape is built in millimetres.
    return BuildInsulationShape(insulation, {shapeType, bendMode, ToMillimetres(thickness)}, analysis);
  });
}

/// The shape is built in the coordinates of the part, so the insulation must stand where the part does: one that
/// cannot be placed would carry the shape elsewhere. An absolute position would not do: it is not read and set in the
/// same frame when the root has a placement.
HRESULT QOTERvxInsulatedPart::PlaceAtPart(QOTBaseUnknown* insulation) {
  const QOTIFluMovable_var movable(insulation);
  const QOTIMovable_var here(this);
  // The identity relative to the part's frame puts the insulation exactly on the part.
  return movable && here ? movable->SetPosition(QOTMathTransformation(), here) : E_FAIL;
}

// The try block spans the whole body, so a StepFailed from any builder or dispatcher below ends as
// E_FAIL.
HRESULT QOTERvxInsulatedPart::BuildInsulationShape(QOTBaseUnknown* insulation, const Request& request,
                                                   const PortAnalysis& analysis) try {
  const bool rectangular = request.shapeType == kRectangularShape;
  // Two ports in one group are parallel, as on a straight piece; an elbow has two ports and no
  // group.
  const bool inLine = analysis.ports.Size() == 2 && analysis.groups.size() == 1;
  const double size = EnvelopeSize(ComputeLocalBoundingBox(), inLine);
  const std::optional<Section> duct = GetHvacEnvelope();
  // The envelope of a duct takes precedence over the box. Any other part gets a square section
  // from the box size, to which the thickness is added.
  const Section section = OuterSection(duct.value_or(Section{size, size}), rectangular, request.thickness);

  const ShapeKit kit(*this, *insulation);
  if (analysis.count == 2) {
    const bool twoSizes = analysis.sizes.Size() == 2;
    // Two sizes make a reducer, except for rectangular insulation on a duct, which goes on as a
    // transition. With a size of 100 and a thickness of 20 the reducer gets 100 + 2 * 20 = 140.
    if (twoSizes && !(rectangular && IsDuct(this))) {
      BuildReducerInsulation(kit, analysis.ports, analysis.sizes, size + 2.0 * request.thickness);
    } else {
      DispatchTwoPortInsulation(kit, request, analysis, section, /*transition=*/twoSizes);
    }
  } else if (analysis.count == 3) {
    DispatchThreePortInsulation(kit, analysis, section);
  } else if (analysis.count == 4) {
    BuildCrossInsulation(kit, analysis, section);
  } else if (!duct) {
    // A duct with another number of ports passes without a call to a builder; any other part
    // fails.
    return E_FAIL;
  }
  // Reached after the builder has finished, so a failed step neither changes visibility nor
  // publishes a port.
  kit.SetInsulationPartVisibility();
  kit.PublishInsulationPort();
  return S_OK;
} catch (const StepFailed&) {
  return E_FAIL;
}

/// The three edges of the part's box; zero when it has none.
std::array<double, 3> QOTERvxInsulatedPart::ComputeLocalBoundingBox() {
  const QOTIRvxPart_var part(this);
  std::array<QOTMathPoint, 8> corners;
  QOTMathPoint baseCentre;
  QOTMathPoint low;
  QOTMathPoint high;
  if (!part || FAILED(part->GetPartPosition(corners, baseCentre, low, high, /*local=*/true))) return {};
  // Corners 0, 1 and 2 follow each other round one face, and corner 4 lies across from corner 0,
  // which gives one edge for each direction.
  return {corners[0].DistanceTo(corners[1]), corners[1].DistanceTo(corners[2]), corners[0].DistanceTo(corners[4])};
}

/// The section that holds every port of a duct part with its wall; nothing for any other part.
std::optional<Section> QOTERvxInsulatedPart::GetHvacEnvelope() {
  const QOTCountedList ports = PortsOf(this);
  if (!IsDuct(this) || ports.IsEmpty()) {
    return std::nullopt;
  }

  Section inside;
  double wall = 0.0;
  for (QOTBaseUnknown* port : ports) {
    const std::optional<Section> opening = SectionOfPort(port);
    const std::optional<double> thickness = RealOf(AttributeOf(port, "V_WallThickness"));
    // One port without a section or wall thickness drops the whole envelope, and the caller falls
    // back to the box.
    if (!opening || !thickness) return std::nullopt;
    // Width and height grow separately, so the result may match no single port: 200 x 100 and 150
    // x 120 give 200 x 120. The thickest wall is then added around it.
    inside = {std::max(inside.width, opening->width), std::max(inside.height, opening->height)};
    wall = std::max(wall, ToMillimetres(*thickness));
  }
  return OuterSection(inside, /*rectangular=*/true, wall);
}

void QOTERvxInsulatedPart::DispatchTwoPortInsulation(const ShapeKit& kit, const Request& request,
                                                     const PortAnalysis& analysis, const Section& section,
                                                     bool transition) {
  const Ports& ports = analysis.ports;
  Need(ports.Size() == 2 && analysis.groups.size() <= 1);
  // No group means that the two ports are not parallel, so the part is an elbow and the bend mode
  // decides its form.
  if (analysis.groups.empty()) {
    if (request.bendMode == kMitredBend) return BuildMitredElbowInsulation(kit, ports, section);
    return BuildSweptElbowInsulation(kit, ports, section);
  }

  // The group must be sound, but the order of the ports is that of the list.
  PairOf(analysis.groups.front(), ports);
  // Tested before the spherical shape, but the two cannot meet: a transition reaches this point
  // with rectangular insulation. It gets the bare thickness, since one section cannot fit two
  // different ends.
  if (transition) return BuildHvacTransitionInsulation(kit, ports, request.thickness);
  if (request.shapeType == kSphericalShape) return BuildSphereInsulation(kit, ports, section.width);
  BuildStraightInsulation(kit, ports, section);
}

void QOTERvxInsulatedPart::DispatchThreePortInsulation(const ShapeKit& kit, const PortAnalysis& analysis,
                                                       const Section& section) {
  Need(analysis.ports.Size() == 3 && analysis.groups.size() <= 1);
  // Without a parallel pair there is no run to tell from a branch, so the three legs are treated
  // alike.
  if (analysis.groups.empty()) return BuildThreeLegInsulation(kit, analysis.ports, section.width);

  // The parallel pair is the run and the port left over is the branch. With ports 1, 2, 3 and the
  // group {1, 3}, port 2 is the branch.
  const Ports run = PairOf(analysis.groups.front(), analysis.ports);
  Ports others;
  for (const QOTBaseUnknown_var& port : analysis.ports) {
    if (run.Locate(port) == 0) others.Append(port);
  }
  // Fails for a group that names one port twice, as two ports would then be left over.
  Need(others.Size() == 1);
  BuildTeeInsulation(kit, run, Need(others[1]), section);
}

void QOTERvxInsulatedPart::BuildCrossInsulation(const ShapeKit& kit, const PortAnalysis& analysis,
                                                const Section& section) {
  Need(analysis.ports.Size() == 4 && analysis.groups.size() == 2);
  // Groups {1, 3} and {2, 4} give two straight pieces that cross. Both pairs are checked before
  // the first piece is built, so an unsound second group leaves no half cross.
  for (const Ports& run : {PairOf(analysis.groups[0], analysis.ports), PairOf(analysis.groups[1], analysis.ports)}) {
    BuildStraightInsulation(kit, run, section);
  }
}

}  // namespace rvx
