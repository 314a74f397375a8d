/*
 * Reads results that are already built, moves them into global coordinates, and renders a product
 * tree as text that can be compared. The single readings go through GlobalResult, which applies
 * the absolute placement of an occurrence to the stored result of a feature. Readings of a route
 * pass the route along, so that its own occurrence counts and not the first one of its part.
 * DescribeModel runs ModelText in two passes: the first gives labels, the second writes, so that a
 * link can name a node that comes later in the text.
 */
#include "host/authoring/Measure.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "host/authoring/Products.h"
#include "host/authoring/Require.h"
#include "host/features/BuiltFeature.h"
#include "host/features/FeatureAttributes.h"
#include "host/product/Materials.h"
#include "host/routing/Groups.h"
#include "host/routing/ProductRecords.h"

namespace host {
namespace {

Feature& RequireFeature(const QOTBaseUnknown* feature) { return Require(As<Feature>(feature), "find the feature"); }

/// Without a product, the feature is placed by the first occurrence of its part.
template <class BodyClass>
Ref<BodyClass> GlobalResult(Feature& feature, const QOTBaseUnknown* product = nullptr) {
  // Where no occurrence is found, the identity is used below and the result stays in the
  // coordinates of its part.
  Occurrence* occurrence = OccurrenceOf(product ? product : OwnerOf(&feature));
  const Ref<Body> placed = Require(feature.Result(), "read a feature that has no result")
                               .Transformed(occurrence ? occurrence->Absolute() : QOTMathTransformation());
  // The returned reference is made before `placed` goes out of scope, so the transformed body has
  // an owner all the time.
  return &Require(As<BodyClass>(placed), "read a result of another kind");
}

QOTMathPoint GlobalPositionIn(Feature& feature, const QOTBaseUnknown* product) {
  const std::optional<QOTMathPoint> position = PositionIn(GlobalResult<Body>(feature, product));
  // The optional is turned into a pointer, null when empty, so that Require can raise the error.
  // The point is returned by value, before `position` ends.
  return Require(position ? &*position : nullptr, "read the position of what is no point");
}

/// Rounded, so that the same construction made twice reads the same.
std::string Number(double value) {
  // The value is rounded to four decimals, and the stream's default precision then keeps at most
  // six significant digits: 12.34567 reads 12.3457, and 1234.56789 reads 1234.57.
  std::ostringstream out;
  const double rounded = std::round(value * 1e4) / 1e4;
  // A tiny negative value such as -0.00001 rounds to -0.0, which compares equal to 0.0 and is
  // replaced by it. Otherwise "-0" and "0" would tell equal models apart.
  out << (rounded == 0.0 ? 0.0 : rounded);
  return out.str();
}

std::string Text(const QOTMathPoint& point) {
  return "(" + Number(point.x) + " " + Number(point.y) + " " + Number(point.z) + ")";
}
std::string Text(const QOTMathVector& vector) { return Text(QOTMathPoint{} + vector); }
std::string Text(const QOTMathAxis& frame) {
  return Text(frame.origin) + Text(frame.first) + Text(frame.second) + Text(frame.third);
}

// The first kind that matches decides the text. A solid is told by its bounding box alone, and a
// kind not listed here by its class name alone, so two different results of such a kind can read
// the same.
std::string Text(Body* body) {
  if (!body) return "no result";
  if (auto* point = As<PointBody>(body)) return Text(point->Get());
  if (auto* direction = As<DirectionBody>(body)) return Text(direction->Get());
  if (auto* frame = As<FrameBody>(body)) return Text(frame->Get());
  if (auto* plane = As<PlaneBody>(body)) return Text(plane->Get().GetOrigin()) + Text(plane->Get().GetNormal());
  if (auto* curve = As<Curve>(body)) {
    // Piece by piece, so that two curves between the same ends, of the same length, read apart.
    std::string text;
    for (const Curve::Piece& piece : curve->Pieces()) {
      text += "[" + Text(piece.start) + Text(piece.tangent) + " " + Number(piece.curvature) + " " +
              Number(piece.length) + "]";
    }
    // The pieces tell only where they start, so the end of the last one is added here.
    return text + Text(curve->PointAt(curve->Length()));
  }
  if (auto* solid = As<Solid>(body)) return Text(solid->Bounds().low) + Text(solid->Bounds().high);
  return body->IsA();
}

// Writes one model. Labels follow the order of traversal and never show an address, so equal
// structures read equal in different runs. The maps and sets are keyed by address and the counters
// only go up, which is why DescribeModel makes a new object for each text.
class ModelText {
 public:
  std::string Of(Occurrence& root) {
    Label(root);
    Write(root, "");
    return out_.str();
  }

 private:
  // A reference is numbered when it is first met, and its nodes and ports are labelled only then,
  // however often it is placed. Occurrences are counted across the whole tree. The root reads
  // P1@1, the third node of its part P1.3 and its first port P1:1; if the fourth occurrence places
  // P2 again, it reads P2@4.
  void Label(Occurrence& occurrence) {
    Reference& reference = occurrence.Definition();
    if (labelled_.insert(&reference).second) {
      // The reference is already in the set, so the size is its own number, from 1.
      const std::string name = "P" + std::to_string(labelled_.size());
      labels_[&reference] = name;
      int index = 0;
      for (const Ref<Node>& node : reference.GetContainer().Contents()) {
        labels_[node.Get()] = name + "." + std::to_string(++index);
      }
      index = 0;
      for (const Ref<Port>& port : reference.Ports()) labels_[port.Get()] = name + ":" + std::to_string(++index);
    }
    labels_[&occurrence] = labels_[&reference] + "@" + std::to_string(++occurrences_);
    for (const Ref<Occurrence>& child : occurrence.Children()) Label(*child);
  }

  // A target that the first pass did not meet, for example one outside this tree, is told by its
  // class name, and a null one by "none".
  std::string LabelOf(const Node* node) const {
    const auto found = labels_.find(node);
    return found != labels_.end() ? found->second : node ? node->IsA() : "none";
  }

  void Write(Occurrence& occurrence, const std::string& indent) {
    Reference& reference = occurrence.Definition();
    out_ << indent << LabelOf(&occurrence) << (occurrence.IsDeleted() ? " deleted" : "") << " at "
         << Text(occurrence.Absolute().GetFrame());
    for (QOTBaseUnknown* group : GroupsOf(occurrence)) out_ << " in " << GroupLabel(group);
    out_ << "\n";
    // Effectivity and these attributes belong to the single placement, so they are written for
    // each occurrence that has an instance.
    if (Instance* instance = occurrence.GetInstance()) {
      if (const QOTUnicodeString effectivity = EffectivityOf(*instance); !effectivity.IsEmpty()) {
        out_ << indent << "  effective " << effectivity.Utf8() << "\n";
      }
      WriteAttributes(instance->Attributes(), indent + "  ");
    }
    // Written before the check below, so the attributes of a reference are repeated at each of its
    // occurrences.
    WriteAttributes(reference.Attributes(), indent + "  ");
    // The rest belongs to the reference and is written under its first occurrence only. The
    // children come after this block, because each occurrence has its own, with their own
    // placements.
    if (written_.insert(&reference).second) {
      out_ << indent << "  named " << reference.GetAlias().Utf8() << "\n";
      if (const Material* material = CoreMaterialOf(reference)) {
        out_ << indent << "  material " << material->Name().Utf8() << "\n";
      }
      for (const std::string& specification : SpecificationsOf(reference)) {
        out_ << indent << "  specification " << specification << "\n";
      }
      for (const Ref<Node>& node : reference.GetContainer().Contents()) Write(*node, indent + "  ");
      for (const Ref<Port>& port : reference.Ports()) {
        out_ << indent << "  " << LabelOf(port.Get()) << " port '" << port->Name().Utf8() << "' on "
             << LabelOf(port->Geometry()) << "\n";
        WriteAttributes(port->Attributes(), indent + "    ");
      }
    }
    for (const Ref<Occurrence>& child : occurrence.Children()) Write(*child, indent + "  ");
  }

  void WriteAttributes(const AttributeSet& attributes, const std::string& indent, const std::string& prefix = "") {
    for (const Ref<Parameter>& attribute : attributes.All()) {
      out_ << indent << prefix << attribute->Name().Utf8() << " = " << attribute->Content().ToText() << "\n";
    }
  }

  /// A group or a logical line, which is no node, by the order in which the text first meets it.
  std::string GroupLabel(const QOTBaseUnknown* group) {
    // An existing label is left alone, so the counter rises only for a new group: the first one
    // reads G1, and still reads G1 when a later product is in it too.
    const auto [found, added] = labels_.try_emplace(group, "G" + std::to_string(groups_ + 1));
    groups_ += added ? 1 : 0;
    return found->second;
  }

  void Write(Node& node, const std::string& indent) {
    out_ << indent << LabelOf(&node) << " " << node.IsA() << (node.IsDeleted() ? " deleted" : "");
    auto* feature = As<Feature>(&node);
    if (feature) {
      out_ << " '" << feature->Name().Utf8() << "' " << (feature->IsShown() ? "shown" : "hidden");
      if (const Feature* father = feature->Father()) out_ << " under " << LabelOf(father);
      const QOTVisPropertiesValues& appearance = feature->Appearance();
      // The appearance is left out while it is the default colour at opacity 255. If either
      // differs, all four numbers are written.
      if (!(appearance.GetColor() == QOTVisPropertiesValues::Color{}) || appearance.GetOpacity() != 255) {
        const QOTVisPropertiesValues::Color& color = appearance.GetColor();
        out_ << " (" << color.red << " " << color.green << " " << color.blue << " " << appearance.GetOpacity() << ")";
      }
      out_ << " " << Text(feature->Result());
      if (const QOTSoftwareConfiguration* configuration = StoredConfigurationOf(*feature)) {
        out_ << " configured";
        for (const QOTUnicodeString& modification : configuration->GetModifications()) {
          out_ << " " << modification.Utf8();
        }
      }
    }
    if (auto* parameter = As<Parameter>(&node)) {
      out_ << " '" << parameter->Name().Utf8() << "' = " << parameter->Content().ToText();
    }
    // A link reads as its kind and its target: "2>P1.3" is a link of kind 2 to the third node of
    // the first reference.
    for (const Link* link : node.OutgoingLinks()) out_ << " " << int{link->GetKind()} << ">" << LabelOf(link->Target());
    out_ << "\n";
    if (feature) {
      for (const auto& [application, attributes] : StoredAttributesOf(*feature)) {
        // Attributes filed under an empty application name stand alone; the others read
        // "application.name".
        WriteAttributes(*attributes, indent + "  ", application.empty() ? "" : application + ".");
      }
    }
  }

  std::ostringstream out_;
  // Each pass needs its own record of the references that it has met. With a shared one, the
  // second pass would find them all known and skip their contents.
  std::set<const void*> labelled_;
  std::set<const void*> written_;
  std::map<const void*, std::string> labels_;
  int occurrences_ = 0;
  int groups_ = 0;
};

}  // namespace

std::string DescribeModel(QOTBaseUnknown* root) {
  return ModelText().Of(Require(OccurrenceOf(root), "find the root product"));
}

QOTMathPoint GlobalPosition(QOTBaseUnknown* feature) { return GlobalPositionIn(RequireFeature(feature), nullptr); }
QOTMathAxis GlobalFrame(QOTBaseUnknown* axisSystem) {
  return GlobalResult<FrameBody>(RequireFeature(axisSystem))->Get();
}
Ref<Curve> GlobalCurve(QOTBaseUnknown* feature) { return GlobalResult<Curve>(RequireFeature(feature)); }
Ref<Solid> GlobalSolid(QOTBaseUnknown* feature) { return GlobalResult<Solid>(RequireFeature(feature)); }

std::vector<QOTMathPoint> GlobalPoints(QOTBaseUnknown* route) {
  const CentreCurve& centre = RequireGeometry(route).Centre();
  std::vector<QOTMathPoint> points;
  // Route points count from 1, so the last index is the count itself.
  for (int index = 1; index <= centre.Count(); ++index) {
    points.push_back(GlobalPositionIn(RequireFeature(centre.PointAt(index)), route));
  }
  return points;
}

Ref<Curve> CentreLineOf(QOTBaseUnknown* route) { return GlobalResult<Curve>(RequireGeometry(route).Centre(), route); }

Ref<SweptSolid> SweepOf(QOTBaseUnknown* route) {
  return GlobalResult<SweptSolid>(RequireGeometry(route).GetSweep(), route);
}

bool IsShown(QOTBaseUnknown* feature) { return RequireFeature(feature).IsShown(); }
QOTVisPropertiesValues AppearanceOf(QOTBaseUnknown* feature) { return RequireFeature(feature).Appearance(); }
bool IsDeleted(QOTBaseUnknown* object) { return Require(As<Node>(object), "find the object").IsDeleted(); }

std::vector<QOTISpecObject_var> ShownFeaturesOf(QOTBaseUnknown* product) {
  std::vector<QOTISpecObject_var> shown;
  for (const Ref<Node>& node : RequireReference(product).GetContainer().Contents()) {
    auto* feature = As<Feature>(node);
    const Body* result = feature && feature->IsShown() ? feature->Result() : nullptr;
    // A direction is left out even when it is shown, and so is a feature without a result.
    if (result && !As<DirectionBody>(result)) shown.emplace_back(feature);
  }
  return shown;
}

int ContentCount(QOTBaseUnknown* product) {
  return static_cast<int>(Require(ReferenceOf(product), "find the product").GetContainer().Contents().size());
}

}  // namespace host
