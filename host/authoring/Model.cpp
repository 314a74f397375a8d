/*
 * Builds and edits the product structure and gives the ways into it. A product is made as a
 * reference, filled, and then instantiated by Place, which returns the new occurrence. PlacePart
 * and AddPoint do not call Update, so the caller does that before reading results that depend on
 * it. Lookups raise the platform error where they find nothing, so the code after them needs no
 * null checks.
 */
#include "host/authoring/Model.h"

#include "host/authoring/Products.h"
#include "host/authoring/Require.h"
#include "host/features/AxisSystem.h"
#include "host/features/Points.h"
#include "host/geometry/Shapes.h"
#include "host/math/Math.h"
#include "host/product/Import.h"

namespace host {
namespace {

/// The body of a part.
class Block final : public Class<Block, Feature> {
 public:
  explicit Block(const BlockSpec& spec) : spec_(spec) {}
  const char* IsA() const override { return "Block"; }

 private:
  // Joins two equal rectangles that face along x. With low (0 0 0) and high (10 20 30), both
  // measure 20 by 30, and their centres are (0 10 15) and (10 10 15).
  Ref<Body> Build() override {
    const QOTMathVector size = spec_.high - spec_.low;
    const auto faceAt = [&](double x) {
      return Face{{spec_.low + QOTMathVector{x, size.y / 2.0, size.z / 2.0}}, {Outline::kRectangle, size.y, size.z}};
    };
    return RuledSolid::Through({faceAt(0.0), faceAt(size.x)});
  }

  BlockSpec spec_;
};

Ref<Reference> MakeAssembly(const std::string& name) {
  return QOTMake<Reference>(name, *QOTMake<KnowledgeType>(kAssemblyType));
}

}  // namespace

Reference& RequireReference(const QOTBaseUnknown* product) { return Require(ReferenceOf(product), "find the product"); }

Model::Model() : root_(Occurrence::MakeRoot(*MakeAssembly("Root"))) {}
// The tree is deleted explicitly, because a handle held by a caller can keep the root occurrence
// alive after root_ is released.
Model::~Model() { As<Occurrence>(root_)->Delete(); }

const Discipline& RequireDiscipline(const char* name) { return Require(FindDiscipline(name), "find the discipline"); }

Occurrence& Place(QOTBaseUnknown* father, Reference& reference, const QOTMathTransformation& placement) {
  Occurrence& parent = Require(OccurrenceOf(father), "find the father product");
  // Checked before the child is added, so that a refused placement leaves the father as it was.
  Require(IsRigid(placement) ? S_OK : E_INVALIDARG, "use a placement that is not rigid");
  parent.Definition().AddChild(reference, placement);
  // Relies on AddChild appending: the new occurrence is taken from the end of the father's
  // children.
  return *parent.Children().back();
}

OccurrenceHandle AddAssembly(QOTBaseUnknown* father, const std::string& name, const QOTMathTransformation& placement) {
  return &Place(father, *MakeAssembly(name), placement);
}

OccurrenceHandle PlacePart(QOTBaseUnknown* father, const PartSpec& spec) {
  const Discipline& discipline = RequireDiscipline(spec.discipline);
  Ref<KnowledgeType> type = KnowledgeType::Derive(discipline.partType, kPartType);
  // The given type gets the discipline's part type as its father, so the part still belongs to
  // that kind.
  if (!spec.type.empty()) type = QOTMake<KnowledgeType>(spec.type, type);

  const Ref<Reference> part = MakeDomainReference(discipline, *type, spec.name);
  SetAttributes(part, spec.attributes);
  Container& container = part->GetContainer();
  if (spec.body) container.CreateUnder<Block>(container.RootPart(), *spec.body);
  for (const PortSpec& port : spec.ports) {
    auto& axisSystem =
        container.CreateUnder<AxisSystem>(container.RootPart(), FrameAlong(port.origin, port.direction, port.up));
    // The name is made from the ports published so far: with none it is "Port1", then "Port2".
    // This matches the numbers that PortOf takes.
    SetAttributes(&part->Publish("Port" + std::to_string(part->Ports().size() + 1), axisSystem), port.attributes);
  }
  // Placed last, so the occurrence appears with its body, ports and attributes complete.
  return &Place(father, *part, spec.placement);
}

void SetAttributes(QOTBaseUnknown* object, const Attributes& attributes) {
  Port* port = As<Port>(object);
  // A port has attributes of its own. Anything else must lead to a product, whose reference holds
  // them for all of its occurrences.
  AttributeSet& set = port ? port->Attributes() : RequireReference(object).Attributes();
  for (const auto& [name, value] : attributes) set.Define(name, value);
}

void AddRepresentation(QOTBaseUnknown* product) { RequireReference(product).AddRepresentation(); }

void Update(QOTBaseUnknown* product) {
  Reference& reference = RequireReference(product);
  // Children come first, then the part of this product. The first failure raises, and what would
  // follow is not updated. A reference placed twice under one father is updated twice.
  for (const Ref<Instance>& child : reference.Children()) Update(child);
  Require(reference.GetContainer().RootPart().Update(), ("update " + reference.GetAlias()).ConvertToChar());
}

QOTISpecObject_var PartOf(QOTBaseUnknown* product) { return RequireReference(product).GetContainer().GetPart(); }
QOTIContainer_var ContainerOf(QOTBaseUnknown* product) { return &RequireReference(product).GetContainer(); }

QOTBaseUnknown_var PortOf(QOTBaseUnknown* product, int number) {
  const std::vector<Ref<Port>>& ports = RequireReference(product).Ports();
  // Number 1 is index 0. Zero, a negative number or one above the count becomes null and raises
  // the error.
  return &Require(number >= 1 && number <= std::ssize(ports) ? ports[number - 1].Get() : nullptr, "find the port");
}

QOTISpecObject_var PortGeometryOf(QOTBaseUnknown* product, int number) {
  return As<Port>(PortOf(product, number))->Geometry();
}

QOTISpecObject_var AddPoint(QOTBaseUnknown* product, const QOTMathPoint& position) {
  Container& container = RequireReference(product).GetContainer();
  CoordinatePoint& point = CoordinatePoint::At(container, position);
  point.FileUnder(container.RootPart());
  return &point;
}

void MovePoint(QOTBaseUnknown* point, const QOTMathPoint& position) {
  // The inner check refuses a point of another kind, the outer one a move that fails.
  Require(Require(As<CoordinatePoint>(point), "move a point that has no coordinates").MoveTo(position),
          "move the point");
}

QOTISpecObject_var ImportFeature(QOTBaseUnknown* feature, QOTBaseUnknown* from, QOTBaseUnknown* to) {
  constexpr char kTask[] = "import the feature";
  Feature& source = Require(RequireReference(from).GetContainer().Own(feature), kTask);
  return &Require(Import::Make(source, Require(OccurrenceOf(from), kTask), Require(OccurrenceOf(to), kTask)), kTask);
}

}  // namespace host
