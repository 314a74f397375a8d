/*
 * Turns ports into features inside the part of one insulation, and offers the steps from which its
 * shapes are built. The constructor of ShapeKit finds the container and the factories and makes
 * the geometrical set and the parameter set, on which the later steps rely. From there a port is
 * read as plain geometry, redrawn as a point, a line and a plane, and given a limit plane that
 * follows a user parameter. Sketches on such planes become extrusions, sweeps or lofts, and
 * Construct or Finish files the results. A step that fails throws through Need, so callers go on
 * without testing results.
 */
#include "insulation/QOTERvxInsulatedPartKit.h"

#include <features/QOTIGraphicProperties.h>
#include <features/QOTIMechanicalFeature.h>
#include <features/QOTIMf3DAxisSystem.h>
#include <geometry/QOTBody.h>
#include <product/PLMIPublications.h>
#include <routing/QOTOrzPLMServices.h>
#include <routing/QOTWqmServices.h>

#include "support/Domain.h"
#include "support/Features.h"
#include "support/Ports.h"
#include "support/Products.h"
#include "support/Units.h"

namespace rvx {
namespace {

QOTUnicodeString Numbered(const char* name, int number) { return name + std::to_string(number); }

// Called by Finish after the update; the colour goes on the feature itself, not on the set that
// holds it.
void ApplyInsulationColor(const QOTIVisProperties_var& shape) {
  constexpr QOTVisPropertiesValues::Color kViolet{177, 78, 231};
  constexpr int kTranslucent = 125;
  Paint(shape, kViolet, kTranslucent);
}

/// Around the origin of the sketch, and constrained to stay so.
void DrawRectangle(QOTI2DWFFactory& draw, QOTI2DConstraintFactory& constrain, double alongFirst, double alongSecond) {
  // The centre is a construction element, so it serves the constraints below without becoming part
  // of the outline. It is updated before its coordinates are read.
  const QOTI2DPoint_var centre = Need(draw.CreatePoint({}));
  Need(Need(QOTI2DProperties_var(centre))->SetMode(QOTI2DProperties::kConstruction));
  Need(UpdateFeature(centre));

  const auto [u, v] = centre->GetCoordinates();
  // Half sizes, measured from the centre: 100 by 60 gives a = 50 and b = 30, so the top runs from
  // (-50, 30) to (50, 30). The four lines go round in one direction, each starting where the one
  // before it ends.
  const double a = alongFirst / 2.0;
  const double b = alongSecond / 2.0;
  const QOTI2DCurve_var top = Need(draw.CreateLine({u - a, v + b}, {u + a, v + b}));
  const QOTI2DCurve_var right = Need(draw.CreateLine({u + a, v + b}, {u + a, v - b}));
  const QOTI2DCurve_var bottom = Need(draw.CreateLine({u + a, v - b}, {u - a, v - b}));
  const QOTI2DCurve_var left = Need(draw.CreateLine({u - a, v - b}, {u - a, v + b}));

  // One right angle and two pairs of parallels keep the outline a rectangle; the two equidistances
  // keep the centre midway between opposite sides.
  Need(constrain.CreateConstraint(QOTI2DConstraintFactory::kPerpendicular, {top, right}));
  Need(constrain.CreateConstraint(QOTI2DConstraintFactory::kParallel, {right, left}));
  Need(constrain.CreateConstraint(QOTI2DConstraintFactory::kParallel, {top, bottom}));
  Need(constrain.CreateConstraint(QOTI2DConstraintFactory::kEquidistant, {right, left, centre}));
  Need(constrain.CreateConstraint(QOTI2DConstraintFactory::kEquidistant, {top, bottom, centre}));

  // The lines were made from separate coordinates and so only happen to touch. Sharing their end
  // points joins them into one closed outline; the last call closes the loop back to the top.
  Need(right->SetStartPoint(top->GetEndPoint()));
  Need(bottom->SetStartPoint(right->GetEndPoint()));
  Need(left->SetStartPoint(bottom->GetEndPoint()));
  Need(left->SetEndPoint(top->GetStartPoint()));
}

}  // namespace

// The name of the discipline is read only when the part does not carry the marker. Every result of
// Compare other than kDifferent counts as a match.
template <class Marker>
bool IsOfDiscipline(QOTBaseUnknown* part, const char* discipline) {
  return QOTHandle<Marker>(part) || DisciplineOf(part).Compare(discipline) != QOTUnicodeString::kDifferent;
}

bool IsDuct(QOTBaseUnknown* part) { return IsOfDiscipline<QOTIOrzHvacObj>(part, kHvacDiscipline); }
bool IsPipe(QOTBaseUnknown* part) { return IsOfDiscipline<QOTIOrzPipingObj>(part, kPipingDiscipline); }

// The attributes hold metres: 0.4 by 0.2 gives a section of 400 by 200. Only the two sizes are
// filled in here; whether the section is rectangular is for the caller to settle.
std::optional<Section> SectionOfPort(QOTBaseUnknown* port) {
  const std::optional<double> width = RealOf(AttributeOf(port, kPortWidthAttribute));
  const std::optional<double> height = RealOf(AttributeOf(port, kPortHeightAttribute));
  if (!width || !height) return std::nullopt;
  return Section{ToMillimetres(*width), ToMillimetres(*height)};
}

ShapeKit::ShapeKit(QOTBaseUnknown& part, QOTBaseUnknown& insulation)
    : part_(part), insulation_(insulation), insulationPart_(Need(PartOf(&insulation))) {
  // Checked before anything is created, so that an insulated part without a part feature leaves
  // the model untouched.
  Need(PartOf(&part));
  Need(QOTWqmMdlServices::GetPartContainer(RepresentationOf(&insulation), container_));
  factory_ = Need(QOTIPVQFactory_var(container_));
  parameters_ = Need(QOTILmvParmFactory_var(container_));
  // CreateShapeGeometricalSet uses container_ and insulationPart_, so both must be set by now.
  // From here on a failure leaves the new set behind.
  set_ = Need(QOTIDescendants_var(CreateShapeGeometricalSet("System Defined Shape")));

  const QOTILmvRelationFactory_var relations = Need(QOTILmvRelationFactory_var(container_));
  parameterSet_ = Need(QOTIParmPublisher_var(relations->CreateParameterSet("SystemDefinedShapeParameterSet")));
  // CreateEnds adds the end lengths to this parameter set, which hangs under the insulation's
  // part.
  Need(Need(QOTIParmPublisher_var(insulationPart_))->Append(parameterSet_));
}

// Making the set current is optional: without the management interface the build goes on, since
// Construct and Finish append to set_ explicitly.
QOTISpecObject_var ShapeKit::CreateShapeGeometricalSet(const QOTUnicodeString& name) const {
  QOTISpecObject_var set;
  Need(Need(QOTIMechanicalRootFactory_var(container_))->CreateGeometricalSet(name, insulationPart_, set));
  if (const QOTIPrtManagement_var management{insulationPart_}) management->SetCurrentFeature(set);
  return set;
}

// The factory takes metres, so 50 becomes 0.05. Callers stay in millimetres and must not convert
// beforehand.
QOTILmvParm_var ShapeKit::Length(const QOTUnicodeString& name, double millimetres) const {
  return Need(parameters_->CreateLength(name, ToMetres(millimetres)));
}

QOTILmvParm_var ShapeKit::Angle(const QOTUnicodeString& name, double radians) const {
  return Need(parameters_->CreateAngle(name, radians));
}

QOTILmvParm_var ShapeKit::Real(const QOTUnicodeString& name, double value) const {
  return Need(parameters_->CreateReal(name, value));
}

// The element is appended before it is updated. It comes back up to date, so that the next feature
// can be built on it straight away.
QOTISpecObject_var ShapeKit::Construct(const QOTISpecObject_var& element) const {
  // Hidden first, so that it does not show when a later step fails.
  Need(Hide(Need(element)));
  Need(set_->Append(element));
  Need(UpdateFeature(element));
  return element;
}

// Unlike Construct this leaves the shape visible. The colour comes last, so a shape whose update
// fails stays unpainted.
QOTISpecObject_var ShapeKit::Finish(const QOTISpecObject_var& shape) const {
  Need(set_->Append(Need(shape)));
  Need(UpdateFeature(shape));
  ApplyInsulationColor(shape);
  return shape;
}

// The port is found in the context of the insulated part, but its coordinates are given in
// `frame`. Pointers turn into handles on the way in, so an object without the needed interface
// arrives as null and is stopped by the first check.
PortAxis ShapeKit::ReadPort(const QOTIRvxPort_var& port, const QOTIMovable_var& frame) const {
  PortAxis axis;
  Need(port && frame);
  Need(port->GetPortOrigin(&part_, frame, axis.origin));
  Need(port->GetPortDirection(&part_, frame, axis.direction));
  Need(port->GetPortUpDirection(&part_, frame, axis.up));
  return axis;
}

PortAxis ShapeKit::ReadPort(QOTBaseUnknown* port) const { return ReadPort(port, &part_); }

// The list counts from 1. It holds the part's published ports, so the geometry behind the port has
// to be fetched before it can be read.
PortAxis ShapeKit::GetFirstPortFrame() const {
  const QOTCountedList ports = PortsOf(&part_);
  Need(!ports.IsEmpty());
  return ReadPort(PortGeometryOf(&part_, ports[1]), &insulation_);
}

// A port without a full section ends the build instead of being skipped; otherwise the later
// sections would move up and belong to the wrong ports. Element 0 is the part's first port.
std::vector<Section> ShapeKit::GetPortSections() const {
  std::vector<Section> sections;
  for (QOTBaseUnknown* port : PortsOf(&part_)) {
    const std::optional<Section> section = SectionOfPort(port);
    Need(section.has_value());
    sections.push_back(*section);
  }
  return sections;
}

// Each feature rests on the one before it: the line needs the point and the direction, and the
// plane needs the line. The line starts at the port and runs 50 mm outward, so a caller that needs
// the axis inside the part must unbound it first.
PortFrame ShapeKit::CreatePortFrameGeometry(const PortAxis& axis) const {
  constexpr double kDrawnLength = 50.0;
  // Skips the conversion in Length on purpose: the components of a direction are ratios, not
  // millimetres.
  const auto component = [&](const char* name, double value) { return Need(parameters_->CreateLength(name, value)); };
  PortFrame frame{axis};

  const std::array origin{Length("X1", axis.origin.x), Length("Y1", axis.origin.y), Length("Z1", axis.origin.z)};
  frame.point = Construct(factory_->CreatePointFromParameters(origin[0], origin[1], origin[2]));
  const std::array along{component("xParam", axis.direction.x), component("yParam", axis.direction.y),
                         component("zParam", axis.direction.z)};
  frame.direction = Need(factory_->CreateDirectionFromComponents(along[0], along[1], along[2]));
  const std::array span{Length("StartLen", 0.0), Length("EndLen", kDrawnLength)};
  frame.line =
      Construct(factory_->CreateLinePointDirection(frame.point, frame.direction, span[0], span[1], kSameOrientation));
  frame.plane = Construct(factory_->CreatePlaneNormalToCurve(frame.line, frame.point));
  return frame;
}

// Lists of ports count from 1 and the result from 0, so the end of ports[1] is element 0. With
// `firstNumber` 3, a single port gets "End Length3" and "Limit3", which keeps its names apart from
// those of two ends made earlier.
std::vector<ShapeEnd> ShapeKit::CreateEnds(const Ports& ports, int firstNumber) const {
  QOTListValQOTILmvParm_var endLengths;
  for (int i = 1; i <= ports.Size(); ++i) {
    // Starts at zero, so the shape ends exactly at the port until the user enters a length.
    endLengths.Append(Length(Numbered("End Length", firstNumber + i - 1), 0.0));
    Need(parameterSet_->Append(endLengths[i]));
  }

  std::vector<ShapeEnd> ends;
  for (int i = 1; i <= ports.Size(); ++i) {
    const PortFrame frame = CreatePortFrameGeometry(ReadPort(ports[i]));
    const QOTUnicodeString name = Numbered("Limit", firstNumber + i - 1);
    ends.push_back({frame, Construct(CreateFormulaOffsetPlane(frame.plane, endLengths[i], name))});
  }
  return ends;
}

// The plane does not take the user's length directly but a second parameter, which a formula keeps
// equal to it. In the formula "a1" stands for the first parameter of the list, here `offset`. The
// plane is returned neither filed nor updated; CreateEnds passes it to Construct for that.
QOTISpecObject_var ShapeKit::CreateFormulaOffsetPlane(const QOTISpecObject_var& support, const QOTILmvParm_var& offset,
                                                      const QOTUnicodeString& name) const {
  const QOTILmvParm_var follower = Length(name, 0.0);
  Need(QOTILmvRelationFactory_var(container_)
           ->CreateFormula(name, "", "", follower, {offset}, "a1", insulationPart_, /*useRealNames=*/false));
  return factory_->CreateOffsetPlane(support, follower, kSameOrientation);
}

QOTISpecObject_var ShapeKit::CreateHiddenPoint(const QOTMathPoint& position) const {
  return Need(CreateCoordPoint(position, set_));
}

// Hidden but not appended to the set here, unlike what goes through Construct. Vectors that the
// axis refuses end the build before a feature is made.
QOTISpecObject_var ShapeKit::CreateHiddenAxisSystem(const QOTMathPoint& origin, const QOTMathVector& first,
                                                    const QOTMathVector& second, const QOTMathVector& third) const {
  QOTMathAxis frame;
  QOTIMf3DAxisSystem_var axisSystem;
  Need(frame.Set(origin, first, second, third));
  Need(Need(QOTIMf3DAxisSystemFactory_var(container_))->CreateAxisSystem(frame, axisSystem));
  Need(Hide(axisSystem));
  return Need(axisSystem);
}

// For a circle the width is the diameter, and the height and `up` play no part.
QOTISketch_var ShapeKit::CreateProfile(const QOTISpecObject_var& plane, const Section& section,
                                       const QOTMathVector& up) const {
  return section.rectangular ? CreateRectangleSketch(plane, section.width, section.height, up)
                             : CreateCircleSketch(plane, section.width);
}

// `draw` runs while the sketch is open for edition and gets the factories of this very sketch. The
// update waits until the edition is closed, so that it sees the whole outline.
template <class Draw>
QOTISketch_var ShapeKit::CreateSketch(const QOTISpecObject_var& plane, Draw draw) const {
  const QOTISketch_var sketch = Need(Need(QOTISketchFactory_var(container_))->CreateSketch(plane));
  Need(Hide(sketch));
  Need(sketch->OpenEdition());
  draw(*Need(QOTI2DWFFactory_var(sketch)), *Need(QOTI2DConstraintFactory_var(sketch)));
  Need(sketch->CloseEdition());
  Need(UpdateFeature(sketch));
  return sketch;
}

QOTISketch_var ShapeKit::CreateCircleSketch(const QOTISpecObject_var& plane, double diameter) const {
  return CreateSketch(plane, [&](QOTI2DWFFactory& draw, QOTI2DConstraintFactory& constrain) {
    const QOTI2DCircle_var circle = Need(draw.CreateCircle({}, diameter / 2.0));
    Need(circle->GetCenterPoint());
    Need(constrain.CreateConstraint(QOTI2DConstraintFactory::kRadius, {circle}));
  });
}

/// The sides follow the axes of the plane: `up` only chooses the axis that carries the height.
QOTISketch_var ShapeKit::CreateRectangleSketch(const QOTISpecObject_var& plane, double width, double height,
                                               const QOTMathVector& up) const {
  QOTMathAxis axes;
  Need(QOTPlane_var(plane))->GetAxis(axes.origin, axes.first, axes.second);
  // An `up` at a right angle to the second axis lies along the first, so the height belongs there.
  // A section of 400 by 200 is then drawn as 200 along the first axis and 400 along the second.
  if (std::abs(axes.second.GetAngleTo(up) - QOTPI / 2.0) < kGeometricTolerance) std::swap(width, height);
  return CreateSketch(plane, [&](QOTI2DWFFactory& draw, QOTI2DConstraintFactory& constrain) {
    DrawRectangle(draw, constrain, width, height);
  });
}

QOTISpecObject_var ShapeKit::CreateExtrudeBetweenPlanes(const QOTISketch_var& profile,
                                                        const QOTIPVQDirection_var& direction,
                                                        const QOTISpecObject_var& first,
                                                        const QOTISpecObject_var& second) const {
  // An extrusion is born between two lengths, and only then takes elements as its limits.
  constexpr double kInitialLength = 20.0;
  const std::array lengths{Length("Limit1", kInitialLength), Length("Limit2", kInitialLength)};
  const QOTIPVQExtrude_var extrude =
      Need(factory_->CreateExtrude(profile, direction, lengths[0], lengths[1], kSameOrientation));
  Need(UpdateFeature(extrude));

  // The elements replace the initial lengths. The extrusion is returned without a second update,
  // so it reaches its limits only once the caller passes it to Finish.
  Need(extrude->SetFirstLimitType(QOTIPVQExtrude::kUpToElement));
  Need(extrude->SetFirstLimitElement(first));
  Need(extrude->SetSecondLimitType(QOTIPVQExtrude::kUpToElement));
  Need(extrude->SetSecondLimitElement(second));
  return extrude;
}

// Knows two kinds of plane: normal to a curve, as CreatePortFrameGeometry makes them, and parallel
// through a point. Any other kind leaves the point null and ends the build.
QOTISpecObject_var ShapeKit::GetPlanePoint(const QOTISketch_var& sketch) {
  QOTISpecObject_var plane;
  QOTISpecObject_var point;
  Need(sketch->GetSupportPlane(plane));
  if (const QOTIPVQPlaneNormal_var normal{plane}) {
    normal->GetPoint(point);
  } else if (const QOTIPVQPlaneOffsetPt_var parallel{plane}) {
    parallel->GetPoint(point);
  }
  return Need(point);
}

// The point lies `distance` from the centre along the sketch's first axis, which is normalized so
// that the distance holds whatever the axis's length. When the position or the axes cannot be
// read, or no point results, the loft gets no closing point for this section.
void ShapeKit::CreateClosingPoint(const QOTISketch_var& sketch, QOTIPVQLoft& loft, double distance) const {
  QOTMathAxis axes;
  const std::optional<QOTMathPoint> centre = PositionOf(GetPlanePoint(sketch));
  if (!centre || FAILED(sketch->GetAxes(axes.origin, axes.first, axes.second))) return;
  if (const QOTISpecObject_var point = CreateCoordPoint(*centre + distance * Normalized(axes.first), set_)) {
    loft.SetClosingPoint(sketch, point);
  }
}

void ShapeKit::SetInsulationPartVisibility() const { HidePartGeometry(insulationPart_); }

/// The insulation's port faces the first port of the part, so that the two can be connected.
void ShapeKit::PublishInsulationPort() const {
  // With a port direction of (1, 0, 0) and an up of (0, 0, 1), the axes become (-1, 0, 0), (0, -1,
  // 0) and (0, 0, 1): the first looks back at the part, and the three stay right-handed.
  const PortAxis port = GetFirstPortFrame();
  const QOTMathVector facing = Normalized(-port.direction);
  const QOTILinkableObject_var axisSystem =
      CreateHiddenAxisSystem(port.origin, facing, Normalized(Cross(port.up, facing)), port.up);

  const QOTIPrdObject_var reference = ReferenceProductOf(&insulation_);
  QOTIPsiRepresentationInstance_var instance;
  QOTIPsiRepresentationReference_var representation;
  Need(Need(QOTIOrzPhysReference_var(reference))->GetRepresentation("", instance, representation));
  // Ties the axis system to the representation that holds it, so that a publication on the
  // reference product can point at it.
  const auto descriptor = Need(PLMIOmbVirtualObjectDescriptor::MakeDescriptor({}, representation, axisSystem));

  QOTIType_var type;
  QOTIPLMPort_var publication;
  Need(QOTOrzPLMServices::RetrieveKnowledgeType(kPortType, type));
  Need(PLMIPublications_var(reference))->CreatePublication(type, "Insulation_Port1", descriptor, publication.Put());
  // A result that reports success is not enough: the publication itself must have come back.
  Need(publication);
}

}  // namespace rvx
