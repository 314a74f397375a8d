/*
 * Checks the solids that insulate fittings, valves, dampers and manifolds. A test describes a part
 * by its ports and its box, places it in a turned assembly and asks the part to shape an
 * insulation around itself. The resulting solids are read back in global coordinates and held
 * against the part's own ports. A table of fittings runs through three general tests, for size and
 * placement, for adjustable ends and for failing calls, and single tests cover special shapes,
 * refusals and ownership. Geometry is in millimetres, while attributes and parameters are set in
 * metres.
 */
#include <algorithm>
#include <memory>
#include <set>

#include <features/QOTIPVQPoint.h>
#include <features/QOTISketch.h>
#include <geometry/QOTEngTopoServices.h>
#include <routing/QOTIOrzInsulation.h>
#include <routing/QOTIRvxInsulated.h>

#include "host/authoring/Insulation.h"
#include "host/authoring/Parts.h"
#include "host/authoring/Products.h"
#include "host/math/Math.h"
#include "host/product/Product.h"
#include "tests/support/FaultSweep.h"
#include "tests/support/Fixture.h"

namespace test {
namespace {

// Every insulation here is 25 mm thick.
constexpr double kThickness = 0.025;
// The first three are shape types and the other two bend modes. Both are passed as plain int, and
// kRectangular and kSwept share the value 1, so arguments in the wrong order would compile without
// a word.
constexpr int kRound = 2;
constexpr int kRectangular = 1;
constexpr int kSpherical = 3;
constexpr int kSwept = 1;
constexpr int kMitred = 2;

/// A port at `origin` that faces along `direction`.
PortSpec Pipe(const QOTMathPoint& origin, const QOTMathVector& direction, const char* size = "100") {
  // The outside diameter is 0.1 m whatever size is given, so a port of size "50" still has a rim
  // 100 mm across. A test that needs another rim has to replace the attributes.
  return {
      origin, direction, QOTMathK, {{"V_NominalSize", Value::Text(size)}, {"V_OutsideDiameter", Value::Length(0.1)}}};
}

/// With a wall of 1 mm.
PortSpec Duct(const QOTMathPoint& origin, const QOTMathVector& direction, double width = 400, double height = 200,
              const QOTMathVector& up = QOTMathK) {
  return {origin,
          direction,
          up,
          {{"V_EquivalentDiameter", Value::Text(std::to_string(width))},
           {"V_Shape", Value::Text("Rectangle")},
           {"V_Width", Value::Length(width / 1000)},
           {"V_Height", Value::Length(height / 1000)},
           {"V_WallThickness", Value::Length(0.001)}}};
}

PartSpec Fitting(std::vector<PortSpec> ports, const QOTMathPoint& low, const QOTMathPoint& high) {
  return {.ports = std::move(ports), .body = {{low, high}}};
}

PartSpec DuctFitting(std::vector<PortSpec> ports) { return {.discipline = kHvacDiscipline, .ports = std::move(ports)}; }

/// 100 mm thick, from the first port to the second around a corner at the origin.
PartSpec Elbow(double firstLeg, double secondLeg, double rise = 0) {
  // The rise takes the second port out of the plane of the first leg. At 40 the axes of the two
  // ports pass each other 40 mm apart and have no common corner, which a mitre needs and a sweep
  // does not.
  return Fitting({Pipe({-firstLeg, 0, 0}, -QOTMathI), Pipe({0, secondLeg, rise}, QOTMathJ)}, {-firstLeg, -50, -50},
                 {50, secondLeg, 50});
}

/// 100 mm thick, bent by 45 degrees at the origin.
PartSpec Lateral() {
  const QOTMathVector onward = Normalized({1, 1, 0});
  return Fitting({Pipe({-300, 0, 0}, -QOTMathI), Pipe(QOTMathPoint{} + 200 * onward, onward)}, {-300, -50, -50},
                 {150, 150, 50});
}

PartSpec Valve() {
  return Fitting({Pipe({-200, 0, 0}, -QOTMathI), Pipe({200, 0, 0}, QOTMathI)}, {-200, -75, -75}, {200, 75, 75});
}

PartSpec Tee() {
  return Fitting({Pipe({-200, 0, 0}, -QOTMathI), Pipe({200, 0, 0}, QOTMathI), Pipe({0, 300, 0}, QOTMathJ, "50")},
                 {-200, -50, -50}, {200, 300, 50});
}

/// The feature that was made last in the part of a product.
QOTISpecObject_var NewestFeatureOf(QOTBaseUnknown* product) {
  // Goes through the contents from the back, which relies on their being kept in the order of
  // making. Nodes that are no features are passed over, and a part without features gives null.
  const auto& contents = RequireReference(product).GetContainer().Contents();
  for (auto node = contents.rbegin(); node != contents.rend(); ++node) {
    if (auto* feature = As<Feature>(*node)) return feature;
  }
  return nullptr;
}

struct Case {
  const char* name;
  PartSpec part;
  int shapeType = kRound;
  int bendMode = kSwept;
  std::vector<std::pair<double, double>> ends;  ///< The width and the height at each port; the last serves the rest.
  // Counts the features that are shown: two for the legs of a mitre, the run and the branch of a
  // tee or the two runs of a cross, and three for three legs at right angles.
  int shapes = 1;
  std::optional<Box> bounds;  ///< In the coordinates of the part.
  bool hasEndLengths = true;
  /// How far each end spans along a direction, in the coordinates of the part; the last serves the rest. Empty for
  /// none to check.
  std::vector<std::pair<QOTMathVector, double>> spans = {};
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::vector<Case> Fittings() {
  // A section of 400 by 200 with walls of 1 mm is 402 by 202 outside, and 25 mm of insulation on
  // either side makes 452 by 252. A wall of 3 mm gives 456 by 256, even though just one port has
  // it, and no wall gives 450 by 250.
  const PartSpec ductElbow = DuctFitting({Duct({-500, 0, 0}, -QOTMathI), Duct({0, 500, 0}, QOTMathJ)});
  const auto walled = [](PortSpec port, double metres) {
    for (auto& [name, value] : port.attributes) {
      if (name == "V_WallThickness") value = Value::Length(metres);
    }
    return port;
  };
  const PortSpec thickWalled = walled(Duct({-500, 0, 0}, -QOTMathI), 0.003);
  // It turns upward, so its top turns back.
  const PartSpec uprightElbow =
      DuctFitting({Duct({-500, 0, 0}, -QOTMathI), Duct({0, 0, 500}, QOTMathK, 400, 200, -QOTMathI)});
  // For pipes the size comes from the part's box: an elbow 100 mm thick gets 100 + 50 = 150. A
  // reducer gives the box to its larger end, 200 + 50 = 250, and scales the other by the nominal
  // sizes, 250 * 50 / 100 = 125; in inches, 100 * 0.75 / 1.5 = 50. The round transition scales by
  // the equivalent diameters, 450 * 300 / 400 = 337.5. The rectangular transition leaves the walls
  // out, so its ends are 450 by 250 and 350 by 200.
  return {
      {"Valve", Valve(), kRound, kSwept, {{450, 450}}, 1, Box{{-200, -225, -225}, {200, 225, 225}}},
      {"SweptElbow", Elbow(300, 200), kRound, kSwept, {{150, 150}}, 1, Box{{-300, -75, -75}, {75, 200, 75}}},
      {"TightElbow", Elbow(60, 60), kRound, kSwept, {{150, 150}}},
      {"SkewElbow", Elbow(300, 200, 40), kRound, kSwept, {{150, 150}}},
      {"MitredElbow", Elbow(300, 200), kRound, kMitred, {{150, 150}}, 2, Box{{-300, -75, -75}, {75, 200, 75}}},
      {"SweptDuctElbow", ductElbow, kRectangular, kSwept, {{452, 252}}, 1, Box{{-500, -226, -126}, {226, 500, 126}}},
      {"MitredDuctElbow", ductElbow, kRectangular, kMitred, {{452, 252}}, 2, Box{{-500, -226, -126}, {226, 500, 126}}},
      {"DuctElbowWithAThickerWallAtOnePort",
       DuctFitting({thickWalled, Duct({0, 500, 0}, QOTMathJ)}),
       kRectangular,
       kSwept,
       {{456, 256}}},
      {"DuctElbowWithoutWalls",
       DuctFitting({walled(Duct({-500, 0, 0}, -QOTMathI), 0), walled(Duct({0, 500, 0}, QOTMathJ), 0)}),
       kRectangular,
       kSwept,
       {{450, 250}}},
      {"ReducingDuctElbow",
       DuctFitting({Duct({-500, 0, 0}, -QOTMathI), Duct({0, 500, 0}, QOTMathJ, 300, 150)}),
       kRectangular,
       kSwept,
       {{452, 252}},
       1,
       Box{{-500, -226, -126}, {226, 500, 126}}},
      {"RoundOnDuct", ductElbow, kRound, kSwept, {{452, 452}}, 1, Box{{-500, -226, -226}, {226, 500, 226}}},
      {"UprightDuctElbow",
       uprightElbow,
       kRectangular,
       kSwept,
       {{452, 252}},
       1,
       Box{{-500, -226, -126}, {126, 226, 500}},
       true,
       {{QOTMathK, 252}, {QOTMathI, 252}}},
      {"UprightMitredDuctElbow",
       uprightElbow,
       kRectangular,
       kMitred,
       {{452, 252}},
       2,
       Box{{-500, -226, -126}, {126, 226, 500}},
       true,
       {{QOTMathK, 252}, {QOTMathI, 252}}},
      {"DuctElbowUprightByItsSecondPort",
       DuctFitting({Duct({-500, 0, 0}, -QOTMathI, 400, 200, QOTMathJ), Duct({0, 500, 0}, QOTMathJ)}),
       kRectangular,
       kSwept,
       {{452, 252}},
       1,
       Box{{-500, -226, -126}, {226, 500, 126}},
       true,
       {{QOTMathK, 252}}},
      {"DuctOnItsSideByItsSecondPort",
       DuctFitting({Duct({0, 0, 0}, -QOTMathI), Duct({600, 0, 0}, QOTMathI, 400, 200, QOTMathJ)}),
       kRectangular,
       kSwept,
       {{252, 452}},
       1,
       Box{{0, -126, -226}, {600, 126, 226}},
       true,
       {{QOTMathJ, 252}}},
      {"Reducer",
       Fitting({Pipe({0, 0, 0}, -QOTMathI, "DN100"), Pipe({200, 0, 0}, QOTMathI, "DN50")}, {0, -60, -60},
               {200, 60, 60}),
       kRound,
       kSwept,
       {{250, 250}, {125, 125}},
       1,
       Box{{0, -125, -125}, {200, 125, 125}}},
      {"IncreaserInInches",
       Fitting({Pipe({0, 0, 0}, -QOTMathI, "3/4in"), Pipe({50, 0, 0}, QOTMathI, "1 1/2in")}, {0, -20, -20},
               {50, 20, 20}),
       kRound,
       kSwept,
       {{50, 50}, {100, 100}}},
      {"RoundTransition",
       {.discipline = kHvacDiscipline,
        .ports = {Duct({0, 0, 0}, -QOTMathI), Duct({300, 0, 0}, QOTMathI, 300, 150)},
        .body = {{{0, -200, -100}, {300, 200, 100}}}},
       kRound,
       kSwept,
       {{450, 450}, {337.5, 337.5}},
       1,
       Box{{0, -225, -225}, {300, 225, 225}}},
      {"Transition",
       DuctFitting({Duct({0, 0, 0}, -QOTMathI), Duct({300, 100, 0}, QOTMathI, 300, 150)}),
       kRectangular,
       kSwept,
       {{450, 250}, {350, 200}},
       1,
       Box{{0, -225, -125}, {300, 275, 125}},
       false},
      {"ThreeLegs",
       Fitting({Pipe({200, 0, 0}, QOTMathI), Pipe({0, 200, 0}, QOTMathJ), Pipe({0, 0, 200}, QOTMathK)}, {-50, -50, -50},
               {200, 200, 200}),
       kRectangular,
       kSwept,
       {{300, 300}},
       3,
       Box{{-150, -150, -150}, {200, 200, 200}}},
      {"Tee", Tee(), kRound, kSwept, {{150, 150}}, 2, Box{{-200, -75, -75}, {200, 300, 75}}},
      {"DuctTee",
       DuctFitting({Duct({-500, 0, 0}, -QOTMathI), Duct({500, 0, 0}, QOTMathI), Duct({0, 400, 0}, QOTMathJ, 300, 150)}),
       kRectangular,
       kSwept,
       {{452, 252}},
       2,
       Box{{-500, -226, -126}, {500, 400, 126}}},
      {"LateralElbow", Lateral(), kRound, kSwept, {{150, 150}}},
      {"LateralMitre", Lateral(), kRound, kMitred, {{150, 150}}, 2},
      {"Cross",
       Fitting({Pipe({-200, 0, 0}, -QOTMathI), Pipe({200, 0, 0}, QOTMathI), Pipe({0, -250, 0}, -QOTMathJ),
                Pipe({0, 250, 0}, QOTMathJ)},
               {-200, -250, -50}, {200, 250, 50}),
       kRound,
       kSwept,
       {{150, 150}},
       2,
       Box{{-200, -250, -75}, {200, 250, 75}}},
  };
}

// The members describe the part that was wrapped last. A second Wrap in a test places another part
// with an insulation of its own and leaves the earlier ones in the model, so a test that still
// needs those has to copy the handles first.
class InsulationShapeTest : public ModelTest {
 protected:
  HRESULT Wrap(const PartSpec& spec, int shapeType = kRound, int bendMode = kSwept) {
    Place(spec);
    return Build(shapeType, bendMode);
  }

  void Place(const PartSpec& spec) {
    part_ = PlacePart(skid_, spec);
    insulation_ = AddInsulation(part_);
  }

  // The four nulls stand for the number of ports, the ports, their groups and the sizes, so the
  // part works these out by itself. Being apart from Place, the call can be put under a fault with
  // the part already standing.
  HRESULT Build(int shapeType = kRound, int bendMode = kSwept) const {
    return part_->CreateInsulationShape(insulation_, shapeType, bendMode, "Foam", kThickness, nullptr, nullptr, nullptr,
                                        nullptr);
  }

  std::vector<Ref<Solid>> Shapes() const {
    std::vector<Ref<Solid>> shapes;
    for (const QOTISpecObject_var& feature : ShownFeaturesOf(insulation_)) {
      if (As<Solid>(QOTEngTopoServices::GetSpecBody(feature))) shapes.push_back(GlobalSolid(feature));
    }
    return shapes;
  }

  /// The end that lies `beyond` a port and faces its way.
  std::optional<Face> EndFaceAt(int number, double beyond = 0) const {
    // The first axis of the port's frame points out of the part. Both the place and the direction
    // of a face have to match, so an end that stands on the port but faces into the part is not
    // taken, and no match gives nullopt.
    const QOTMathAxis port = GlobalFrame(PortGeometryOf(part_, number));
    for (const Ref<Solid>& shape : Shapes()) {
      for (const Face& face : shape->EndFaces()) {
        if (IsAt(face.frame.origin, port.origin + beyond * port.first) && PointsAlong(face.frame.first, port.first))
          return face;
      }
    }
    return std::nullopt;
  }
  std::optional<Outline> EndAt(int number, double beyond = 0) const {
    const std::optional<Face> face = EndFaceAt(number, beyond);
    return face ? std::optional(face->outline) : std::nullopt;
  }

  // Turns the part's X into the global Y and shifts it by 1000 in X, so that the corner of an
  // elbow is at (1000,0,0). This has to be declared before skid_, which is placed with it, since
  // members are initialised in the order of their declaration.
  const QOTMathTransformation skidPlacement_ = QuarterTurnThen({1000, 0, 0});
  const OccurrenceHandle skid_ = AddAssembly(Root(), "Skid", skidPlacement_);
  QOTIRvxInsulated_var part_;
  OccurrenceHandle insulation_;
};

class FittingTest : public InsulationShapeTest, public testing::WithParamInterface<Case> {
 protected:
  const QOTMathTransformation kAskew =
      QOTMathTransformation::Translation({30, -700, 2000}) * QOTMathTransformation::Rotation({1, 2, 3}, 1);

  int PortCount() const { return static_cast<int>(GetParam().part.ports.size()); }
};

TEST_P(FittingTest, IsWrappedFromPortToPortWhereverItStands) {
  const Case& c = GetParam();
  // The inverse of the assembly's placement cancels it, so that the part stands in the world as in
  // its own coordinates. kAskew is the general case, with no axis of the part along a global one.
  for (const QOTMathTransformation& placement : {InverseOfRigid(skidPlacement_), kAskew}) {
    PartSpec spec = c.part;
    spec.placement = placement;
    ASSERT_EQ(Wrap(spec, c.shapeType, c.bendMode), S_OK);

    ASSERT_EQ(std::ssize(ShownFeaturesOf(insulation_)), c.shapes);
    for (const QOTISpecObject_var& shape : ShownFeaturesOf(insulation_)) {
      EXPECT_EQ(AppearanceOf(shape).GetColor(), (QOTVisPropertiesValues::Color{177, 78, 231}));
      EXPECT_EQ(AppearanceOf(shape).GetOpacity(), 125);
      EXPECT_EQ(shape->GetFather()->GetDisplayName(), "System Defined Shape");
    }
    QOTListValQOTISpecObject_var sketches;
    QOTIDescendants_var(PartOf(insulation_))->GetAllChildren(QOTISketch::ClassName(), sketches);
    for (const QOTISpecObject_var& sketch : sketches) {
      EXPECT_EQ(sketch->GetFather()->GetDisplayName(), "System Defined Shape");
    }

    for (int port = 1; port <= PortCount(); ++port) {
      const std::optional<Face> face = EndFaceAt(port);
      ASSERT_TRUE(face) << "at port " << port;
      const Outline& end = face->outline;
      // Port numbers start at 1, and a list that is too short is served by its last entry: for a
      // tee with one entry, port 3 reads min(3, 1) - 1 = 0.
      const auto [width, height] = c.ends[std::min<int>(port, std::ssize(c.ends)) - 1];
      EXPECT_NEAR(end.width, width, kTolerance);
      EXPECT_NEAR(end.height, height, kTolerance);
      EXPECT_EQ(end.shape, width == height ? Outline::kEllipse : Outline::kRectangle);
      if (c.spans.empty()) continue;
      const auto [along, span] = c.spans[std::min<int>(port, std::ssize(c.spans)) - 1];
      const QOTMathVector direction = skidPlacement_ * placement * along;
      // Reach is half the extent of the outline along a direction given in the axes of the face,
      // hence the doubling. It tells a duct end of 452 by 252 from the same end turned on its
      // side, which width and height alone cannot.
      EXPECT_NEAR(2 * end.Reach(Dot(direction, face->frame.second), Dot(direction, face->frame.third)), span,
                  kTolerance)
          << "at port " << port;
    }

    Box bounds;
    for (const Ref<Solid>& shape : Shapes()) {
      // The solids are taken back into the part's coordinates before they are measured, because a
      // box along the global axes would be larger around a part that stands askew.
      bounds.Add(As<Solid>(shape->Transformed(InverseOfRigid(skidPlacement_ * placement)))->Bounds());
    }
    EXPECT_TRUE(!c.bounds || Spans(bounds, c.bounds->low, c.bounds->high)) << bounds.low << bounds.high;

    const QOTMathAxis own = GlobalFrame(PortGeometryOf(part_, 1));
    const QOTMathAxis published = GlobalFrame(PortGeometryOf(insulation_, 1));
    EXPECT_TRUE(IsAt(published.origin, own.origin));
    // The insulation's port looks into the part. Its frame is the part's own after half a turn
    // about the third axis, so the first two axes are reversed and the third is kept.
    EXPECT_TRUE(PointsAlong(published.first, -own.first));
    EXPECT_TRUE(PointsAlong(published.second, -own.second));
    EXPECT_TRUE(PointsAlong(published.third, own.third));
  }
}

TEST_P(FittingTest, AnEndLengthMovesOnlyItsOwnEndOutward) {
  for (const QOTMathTransformation& placement : {QOTMathTransformation(), kAskew}) {
    PartSpec spec = GetParam().part;
    spec.placement = placement;
    ASSERT_EQ(Wrap(spec, GetParam().shapeType, GetParam().bendMode), S_OK);
    const QOTListValQOTILmvParm_var lengths = ParametersOf(insulation_, "SystemDefinedShapeParameterSet");
    ASSERT_EQ(lengths.Size(), GetParam().hasEndLengths ? PortCount() : 0);

    for (int moved = 1; moved <= lengths.Size(); ++moved) {
      // Each run of a cross numbers its own ends.
      EXPECT_EQ(lengths[moved]->GetName(),
                "End Length" + std::to_string(PortCount() == 4 && moved > 2 ? moved - 2 : moved));
      // 0.03 m moves the end 30 mm out, while the other ends are checked against 0. The length
      // goes back to 0 afterwards, so that the next round again lengthens a single end.
      lengths[moved]->SetRealValue(0.03);
      Update(insulation_);
      for (int port = 1; port <= PortCount(); ++port) {
        EXPECT_TRUE(EndAt(port, port == moved ? 30 : 0)) << moved << port;
      }
      lengths[moved]->SetRealValue(0);
    }
  }
}

TEST_P(FittingTest, SucceedsOnlyWithAWholeShapeWhicheverCallFails) {
  // Placed askew, so that an insulation left where it was would not fit the part.
  PartSpec spec = GetParam().part;
  spec.placement = kAskew;
  SweepFaults(
      [&](const Attempt& attempt) {
        Place(spec);
        const HRESULT result = attempt([&] { return Build(GetParam().shapeType, GetParam().bendMode); });
        if (result == E_FAIL) {
          // What was made stays, but none of its construction shows, but for the one that the failure kept hidden.
          std::vector<QOTISpecObject_var> shown;
          for (const QOTISpecObject_var& feature : ShownFeaturesOf(insulation_)) {
            if (!As<Solid>(QOTEngTopoServices::GetSpecBody(feature))) shown.push_back(feature);
          }
          QOTListValQOTISpecObject_var sketches;
          QOTIDescendants_var(PartOf(insulation_))->GetAllChildren(QOTISketch::ClassName(), sketches);
          for (const QOTISpecObject_var& sketch : sketches) {
            if (IsShown(sketch) && std::ranges::count(shown, sketch) == 0) shown.push_back(sketch);
          }
          // At most one feature may be left showing, and that the newest, because the failing call
          // can be the one that hides it. The message reads shown[0] only when the check fails,
          // and by then the list is not empty.
          EXPECT_TRUE(shown.empty() || (shown.size() == 1 && shown[0] == NewestFeatureOf(insulation_)))
              << shown.size() << " shown, the first " << shown[0]->GetDisplayName();
          return;
        }
        // A result other than E_FAIL has to be a full success, with an end at each port and the
        // insulation's own port in place. A failed ASSERT here leaves just this function, not the
        // whole sweep.
        ASSERT_EQ(result, S_OK);
        for (int port = 1; port <= PortCount(); ++port) ASSERT_TRUE(EndAt(port));
        EXPECT_TRUE(PortOf(insulation_, 1));
      },
      {});
}

// The last argument makes the name of the case part of the test's name, so the names in the table
// have to be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(, FittingTest, testing::ValuesIn(Fittings()), [](const auto& row) { return row.param.name; });

TEST_F(InsulationShapeTest, AnElbowFollowsAnArcOnlyWhileThatIsWiderThanItsSection) {
  ASSERT_EQ(Wrap(Elbow(300, 200)), S_OK);
  // The arc is as wide as the shorter leg allows, a radius of 200, and the longer leg keeps 300 -
  // 200 = 100 of straight run.
  EXPECT_NEAR(As<SweptSolid>(Shapes().at(0))->Path().Length(), 100 + 200 * QOTPI / 2, kTolerance);
  // At 45 degrees the arc must still touch the shorter leg at its port.
  ASSERT_EQ(Wrap(Lateral()), S_OK);
  // A turn by 45 degrees that touches a leg of 200 at its port has a radius of 200 / tan(22.5
  // degrees) = 482.8, so the arc is 379.2 long and follows a straight 100.
  EXPECT_NEAR(As<SweptSolid>(Shapes().at(0))->Path().Length(), 100 + 200 / std::tan(QOTPI / 8) * QOTPI / 4, kTolerance);
  // The section is 150 across. A radius of 76 still exceeds half of that, 75, so the path stays an
  // arc; the 74 further down does not, and the path becomes a spline.
  ASSERT_EQ(Wrap(Elbow(76, 76)), S_OK);
  EXPECT_EQ(As<SweptSolid>(Shapes().at(0))->Path().Pieces().size(), 1U);

  // The middle of a cubic lies an eighth of the difference of its end speeds off its chord.
  ASSERT_EQ(Wrap(Elbow(74, 74)), S_OK);
  const Ref<Solid> shape = Shapes().at(0);
  const Curve& spline = As<SweptSolid>(shape)->Path();
  // The chord from (-74,0) to (0,74) has its middle at (-37,37) and a length of 74 * sqrt(2) =
  // 104.65, which is taken as the speed at both ends. An eighth of that, 13.08, shifts the middle
  // towards the corner in X and in Y, which leaves 23.92.
  const double offCorner = 37 - 74 * std::sqrt(2) / 8;
  EXPECT_TRUE(IsAt(spline.PointAt(spline.Length() / 2), skidPlacement_ * QOTMathPoint{-offCorner, offCorner, 0}));
}

TEST_F(InsulationShapeTest, TheLegsOfAMitreShareOneFace) {
  ASSERT_EQ(Wrap(Elbow(300, 200), kRound, kMitred), S_OK);
  const QOTMathVector across = skidPlacement_ * Normalized({1, 1, 0});
  for (const int leg : {0, 1}) {
    // Either leg has the joint as its second end face, at the corner. The two faces lie back to
    // back, so the direction of the second is the reverse of the first's.
    const QOTMathAxis joint = Shapes().at(leg)->EndFaces().at(1).frame;
    EXPECT_TRUE(IsAt(joint.origin, {1000, 0, 0}));
    EXPECT_TRUE(PointsAlong(joint.first, leg == 0 ? across : -across));
  }
}

TEST_F(InsulationShapeTest, ASphereReachesTheRimsOfThePortsOrHoldsTheEnvelope) {
  const PartSpec stub = Fitting({Pipe({0, 0, 0}, -QOTMathI), Pipe({240, 0, 0}, QOTMathI)}, {0, 0, 0}, {100, 50, 50});
  // The rim of the second port, 70 mm across, is what the sphere reaches.
  PartSpec narrowing = stub;
  narrowing.ports[1].attributes = {{"V_NominalSize", Value::Text("100")}, {"V_OutsideDiameter", Value::Length(0.07)}};
  const PartSpec damper = DuctFitting({Duct({0, 0, 0}, -QOTMathI), Duct({300, 0, 0}, QOTMathI)});
  // A round duct's opening is its height, 300 mm, though it has no width.
  PartSpec roundDamper = DuctFitting({Duct({0, 0, 0}, -QOTMathI), Duct({400, 0, 0}, QOTMathI)});
  for (PortSpec& port : roundDamper.ports) {
    port.attributes = {{"V_EquivalentDiameter", Value::Text("300")},
                       {"V_Shape", Value::Text("Circle")},
                       {"V_Height", Value::Length(0.3)},
                       {"V_WallThickness", Value::Length(0.001)}};
  }
  // A part of neither kind has no opening that counts: the sphere reaches the ports' origins, 200 mm apart.
  PartSpec tray = Fitting({Pipe({0, 0, 0}, -QOTMathI), Pipe({400, 0, 0}, QOTMathI)}, {0, 0, 0}, {100, 50, 50});
  tray.discipline = kRacewayDiscipline;
  // Half the distance and half the opening are the sides of a right triangle: 120 and 50 give 130
  // for the stub, 120 and 35 give 125, and 150 and 200 give 250 for the damper. The valve's rims
  // lie at 206, but its box asks for 400 / 2 + 25 = 225, and the larger wins. The decimals in the
  // first entry make the numbers of the others double too.
  for (const auto& [spec, middle, radius] : {std::tuple{stub, 120.0, 130.0},
                                             {narrowing, 120, 125},
                                             {Valve(), 0, 225},
                                             {damper, 150, 250},
                                             {roundDamper, 200, 250},
                                             {tray, 200, 200}}) {
    ASSERT_EQ(Wrap(spec, kSpherical), S_OK);
    ASSERT_EQ(Shapes().size(), 1U);
    // The shape reaches the full radius across the axis of the ports but ends earlier along it, at
    // radius / sqrt(2), which for 130 is 91.9 on either side of the middle. The part's X is the
    // global Y here.
    const double band = radius * std::sqrt(0.5);
    EXPECT_TRUE(
        Spans(Shapes()[0]->Bounds(), {1000 - radius, middle - band, -radius}, {1000 + radius, middle + band, radius}));
  }
}

TEST_F(InsulationShapeTest, AnEccentricReducerIsTurnedAboutTheAxisOfItsSecondPort) {
  // Ends of 250 and 125 mm about their own axes, the second 25 mm lower. Turned about the second axis, the first end
  // reaches 25 mm further from it, along the second port's up direction whichever way the first port's stands.
  for (const QOTMathVector& firstUp : {QOTMathK, QOTMathJ}) {
    SCOPED_TRACE(testing::Message() << "the first port's up along " << firstUp.x << ", " << firstUp.y);
    PortSpec first = Pipe({0, 0, 0}, -QOTMathI, "DN100");
    first.up = firstUp;
    ASSERT_EQ(Wrap(Fitting({first, Pipe({200, 0, -25}, QOTMathI, "DN50")}, {0, -60, -85}, {200, 60, 60})), S_OK);
    ASSERT_EQ(Shapes().size(), 1U);
    const std::vector<Face> ends = Shapes()[0]->EndFaces();
    ASSERT_EQ(ends.size(), 2U);
    // Gives 0 where no end has its centre, so a missing end fails the comparison. The first end is
    // looked for at z = -25, on the axis of the second port, and not at its own port's origin.
    const auto diameterAt = [&](const QOTMathPoint& centre) {
      for (const Face& end : ends) {
        if (IsAt(end.frame.origin, skidPlacement_ * centre)) return end.outline.width;
      }
      return 0.0;
    };
    EXPECT_NEAR(diameterAt({0, 0, -25}), 2 * (125 + 25), kTolerance);
    EXPECT_NEAR(diameterAt({200, 0, -25}), 125, kTolerance);
  }
}

TEST_F(InsulationShapeTest, APlacedRootDoesNotMoveTheInsulationOffItsPart) {
  As<Occurrence>(Root())->RootPosition() = QuarterTurnThen({0, 0, 700});
  PartSpec valve = Valve();
  valve.placement = QOTMathTransformation::Translation({500, 0, 0});
  ASSERT_EQ(Wrap(valve), S_OK);
  EXPECT_TRUE(EndAt(1) && EndAt(2));
}

TEST_F(InsulationShapeTest, AManifoldIsWrappedBetweenTheEndsOfItsRow) {
  PartSpec manifold = Valve();
  // Each branch goes in at the front, so ports 1 to 3 stand at x = 100, 0 and -100, and the ends
  // of the row are ports 4 and 5.
  for (const double x : {-100, 0, 100}) manifold.ports.insert(manifold.ports.begin(), Pipe({x, 0, 0}, QOTMathK, "25"));
  ASSERT_EQ(Wrap(manifold), S_OK);
  EXPECT_TRUE(EndAt(4) && EndAt(5));

  for (const int off : {0, 1}) {
    PartSpec bent = manifold;
    bent.ports[off].origin.z = 80;
    EXPECT_EQ(Wrap(bent), E_FAIL) << "port " << off + 1 << " off the row";
  }

  // With its ends first and last.
  std::rotate(manifold.ports.begin(), manifold.ports.begin() + 3, manifold.ports.begin() + 4);
  ASSERT_EQ(Wrap(manifold), S_OK);
  EXPECT_TRUE(EndAt(1) && EndAt(5));
}

TEST_F(InsulationShapeTest, WhatIsNoCrossNorTransitionIsNotWrapped) {
  // Four ports of which only two are opposed, and three that would be a transition were they two.
  const PartSpec fourWays = Fitting({Pipe({-200, 0, 0}, -QOTMathI), Pipe({200, 0, 0}, QOTMathI),
                                     Pipe({0, 200, 0}, QOTMathJ), Pipe({0, 0, 200}, QOTMathK)},
                                    {-200, -50, -50}, {200, 200, 200});
  EXPECT_EQ(Wrap(fourWays), E_FAIL);
  EXPECT_TRUE(Shapes().empty());

  // Ports that stand in one place, and a transition whose port has no width.
  EXPECT_EQ(
      Wrap(Fitting({Pipe({0, 0, 0}, -QOTMathI), Pipe({0, 0, 0}, QOTMathI)}, {0, -50, -50}, {100, 50, 50}), kSpherical),
      E_FAIL);
  EXPECT_TRUE(Shapes().empty());
  PortSpec narrow = Duct({300, 0, 0}, QOTMathI, 300, 150);
  std::erase_if(narrow.attributes, [](const auto& attribute) { return attribute.first == "V_Width"; });
  EXPECT_EQ(Wrap(DuctFitting({Duct({0, 0, 0}, -QOTMathI), narrow}), kRectangular), E_FAIL);
  EXPECT_TRUE(Shapes().empty());

  Place(
      DuctFitting({Duct({0, 0, 0}, -QOTMathI), Duct({300, 0, 0}, QOTMathI, 300, 150), Duct({150, 200, 0}, QOTMathJ)}));
  // The lists offer just ports 1 and 2, which alone would make a transition from 400 to 300, but
  // the part itself still has three ports and the call fails. groups holds a pointer to run, so
  // run has to outlive the call.
  int count = 2;
  QOTListValQOTBaseUnknown_var ports{PortGeometryOf(part_, 1), PortGeometryOf(part_, 2)};
  QOTRawCollint run{1, 2};
  QOTRawCollPV groups{&run};
  QOTListValQOTUnicodeString sizes{"400", "300"};
  EXPECT_EQ(part_->CreateInsulationShape(insulation_, kRectangular, kSwept, "Foam", kThickness, &count, &ports, &groups,
                                         &sizes),
            E_FAIL);
  EXPECT_TRUE(Shapes().empty());
}

TEST_F(InsulationShapeTest, ADuctWhosePortsLackPartOfTheirSectionIsSizedByItsBox) {
  // A box of 700 by 600 by 380 mm: without the ports' sections the elbow is 380 + 50 mm across, with them 402 + 50.
  for (const char* lacking : {"", "V_WallThickness", "V_Width"}) {
    SCOPED_TRACE(lacking);
    PortSpec second = Duct({0, 500, 0}, QOTMathJ);
    // Just the second port loses the attribute; port 1, where the width is read, keeps its section
    // in full. One incomplete port is thus enough for the whole elbow to be sized by the box, 380
    // + 50 = 430.
    std::erase_if(second.attributes, [&](const auto& attribute) { return attribute.first == lacking; });
    PartSpec elbow = DuctFitting({Duct({-500, 0, 0}, -QOTMathI), second});
    elbow.body = {{{-500, -100, -190}, {200, 500, 190}}};
    ASSERT_EQ(Wrap(elbow), S_OK);
    const std::optional<Outline> end = EndAt(1);
    ASSERT_TRUE(end);
    EXPECT_NEAR(end->width, *lacking ? 430 : 452, kTolerance);
  }
}

/// The names of the parameters in the part of a product.
std::set<std::string> ParameterNamesOf(QOTBaseUnknown* product) {
  std::set<std::string> names;
  for (const Ref<Node>& node : RequireReference(product).GetContainer().Contents()) {
    if (const auto* parameter = As<Parameter>(node)) names.insert(parameter->Name().Utf8());
  }
  return names;
}

TEST_F(InsulationShapeTest, WhatAShapeIsMadeOfBearsItsName) {
  // These names are expected with each of the shapes below. The ends add what shapes with
  // adjustable ends have, which leaves the sphere out, and the table adds what a single kind
  // needs.
  const std::set<std::string> frame{"X1", "Y1", "Z1", "xParam", "yParam", "zParam", "StartLen", "EndLen"};
  const auto with = [&](std::set<std::string> names) {
    names.insert(frame.begin(), frame.end());
    return names;
  };
  const std::set<std::string> ends = with({"End Length1", "End Length2", "Limit1", "Limit2"});
  const auto more = [&](std::set<std::string> names) {
    names.insert(ends.begin(), ends.end());
    return names;
  };
  const PartSpec reducer =
      Fitting({Pipe({0, 0, 0}, -QOTMathI, "DN100"), Pipe({200, 0, 0}, QOTMathI, "DN50")}, {0, -60, -60}, {200, 60, 60});
  const PartSpec threeLegs =
      Fitting({Pipe({200, 0, 0}, QOTMathI), Pipe({0, 200, 0}, QOTMathJ), Pipe({0, 0, 200}, QOTMathK)}, {-50, -50, -50},
              {200, 200, 200});
  for (const auto& [spec, shapeType, names] : {
           std::tuple{Valve(), kRound, ends},
           // The corner is a point by its coordinates, which the host names.
           {Elbow(300, 200), kRound, more({"PolylineRadius", "X", "Y", "Z"})},
           {Elbow(60, 60), kRound, more({"Tension1", "Tension2"})},
           {Valve(), kSpherical, with({"RadiusSphere", "CenterPoint", "Angle1", "Angle2", "Angle3", "Angle4"})},
           {reducer, kRound,
            more({"X1Orient", "Y1Orient", "Z1Orient", "Zero", "DistPort1", "DistPort2", "Angle1", "Angle2"})},
           {threeLegs, kRound, more({"End Length3", "Limit3"})},
       }) {
    ASSERT_EQ(Wrap(spec, shapeType), S_OK);
    EXPECT_EQ(ParameterNamesOf(insulation_), names);
  }
  // Each port is drawn as a line of 50 mm.
  for (const Ref<Node>& node : RequireReference(insulation_).GetContainer().Contents()) {
    if (auto* parameter = As<Parameter>(node); parameter && parameter->Name() == "EndLen") {
      EXPECT_NEAR(parameter->Millimetres(), 50, kTolerance);
    }
  }
}

TEST_F(InsulationShapeTest, ATransitionClosesEachSectionHalfItsWidthFromItsPort) {
  ASSERT_EQ(Wrap(DuctFitting({Duct({0, 0, 0}, -QOTMathI), Duct({300, 0, 0}, QOTMathI, 300, 150)}), kRectangular), S_OK);
  std::vector<double> distances;
  QOTListValQOTISpecObject_var points;
  QOTIDescendants_var(PartOf(insulation_))->GetAllChildren(QOTIPVQPoint::ClassName(), points);
  for (const QOTISpecObject_var& point : points) {
    // Each point is tried against both port planes. 225 is half of 400 + 50 at the first port and
    // 175 half of 300 + 50 at the second; the sorting makes the order of the points irrelevant.
    for (const int port : {1, 2}) {
      const QOTMathAxis frame = GlobalFrame(PortGeometryOf(part_, port));
      const QOTMathVector offset = GlobalPosition(point) - frame.origin;
      // In the plane of the port, off its origin.
      if (std::abs(Dot(offset, frame.first)) < kTolerance && offset.Norm() > kTolerance) {
        distances.push_back(offset.Norm());
      }
    }
  }
  std::ranges::sort(distances);
  EXPECT_EQ(distances.size(), 2U);
  // The size is asked for again because EXPECT_EQ does not end the test, and reading the second
  // entry of a shorter list would be undefined.
  EXPECT_TRUE(distances.size() == 2 && std::abs(distances[0] - 175) < kTolerance &&
              std::abs(distances[1] - 225) < kTolerance);
}

TEST_F(InsulationShapeTest, WhatCannotBeWrappedFailsAndStaysUninsulated) {
  PartSpec noSize = Valve();
  noSize.ports[1].attributes = {};
  PartSpec zeroSize = Valve();
  zeroSize.ports[1] = Pipe({200, 0, 0}, QOTMathI, "none");
  PartSpec legsApart = Elbow(300, 200);
  legsApart.ports.push_back(Pipe({40, 0, 200}, QOTMathK));
  const PartSpec cap = Fitting({Pipe({}, QOTMathI)}, {0, 0, 0}, {50, 50, 50});

  // None of these has what a mitre needs. In turn they have axes that pass 40 mm apart, a port
  // without a size, a size that is no number, a third leg whose axis misses the corner by 40, and
  // a single port.
  for (const PartSpec& spec : {Elbow(300, 200, 40), noSize, zeroSize, legsApart, cap}) {
    EXPECT_EQ(Wrap(spec, kRound, kMitred), E_FAIL);
    EXPECT_TRUE(Shapes().empty());
    EXPECT_EQ(part_->CheckNotAlreadyInsulated(0), S_OK);
  }

  PartSpec ductManifold = DuctFitting({Duct({-200, 0, 0}, -QOTMathI), Duct({200, 0, 0}, QOTMathI)});
  for (const double x : {-100.0, 0.0, 100.0}) ductManifold.ports.push_back(Duct({x, 0, x == 0 ? 80.0 : 0.0}, QOTMathK));
  EXPECT_EQ(Wrap(ductManifold), E_FAIL) << "five ports that are no row";

  EXPECT_EQ(Wrap(DuctFitting({Duct({}, QOTMathI)})), S_OK) << "a duct cap gets its port, and no shape";
  EXPECT_TRUE(Shapes().empty());
  EXPECT_TRUE(PortOf(insulation_, 1));
}

TEST_F(InsulationShapeTest, TheCallerMayEditTheAnalysisOfThePorts) {
  Place(Tee());
  int count = 0;
  QOTListValQOTBaseUnknown_var ports;
  QOTRawCollPV groups;
  QOTListValQOTUnicodeString sizes;
  ASSERT_EQ(part_->ComputeInsulationPorts(count, ports, groups, sizes), S_OK);
  ASSERT_EQ(groups.Size(), 1);
  // The group comes as an untyped pointer that is left to the caller to delete, which unique_ptr
  // does at the end of the test. groups goes on pointing at the same object in the calls below.
  const std::unique_ptr<QOTRawCollint> run(static_cast<QOTRawCollint*>(groups[1]));
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(ports[3] == PortGeometryOf(part_, 3));
  // Port 3, the branch, is in no group. The sizes go by run and branch and not by port, hence two
  // of them for three ports.
  EXPECT_TRUE(*run == (QOTRawCollint{1, 2}));
  EXPECT_TRUE(sizes == (QOTListValQOTUnicodeString{"100", "50"}));

  const auto build = [&](const char* type, QOTRawCollPV* given) {
    return part_->CreateInsulationShape(insulation_, kRound, kSwept, type, kThickness, &count, &ports, given, &sizes);
  };
  // A group that names port 4 of 3 is a failure of the build, E_FAIL, while a missing type, list
  // or group is refused as E_INVALIDARG.
  QOTRawCollint outOfRange{1, 4};
  QOTRawCollPV unsound{&outOfRange};
  QOTRawCollPV missing{nullptr};
  EXPECT_EQ(build("", &groups), E_INVALIDARG);
  EXPECT_EQ(build("Foam", nullptr), E_INVALIDARG);
  EXPECT_EQ(build("Foam", &missing), E_INVALIDARG);
  EXPECT_EQ(build("Foam", &unsound), E_FAIL);

  // Lists that say more ports than they hold, and a tee whose branch is given a group of its own, make nothing.
  QOTRawCollint branch{3};
  QOTRawCollPV twoGroups{run.get(), &branch};
  for (const auto& [said, given] : {std::pair{4, &groups}, {3, &twoGroups}}) {
    count = said;
    EXPECT_EQ(build("Foam", given), E_FAIL) << said;
    EXPECT_TRUE(Shapes().empty());
  }

  // Taking the branch out needs three changes that agree: a count of 2, the third port gone and
  // the second size gone. The run is then wrapped alone and port 3 stays bare.
  count = 2;
  ports.RemovePosition(3);
  sizes.RemovePosition(2);
  ASSERT_EQ(build("Foam", &groups), S_OK);
  EXPECT_TRUE(EndAt(1) && EndAt(2) && !EndAt(3));
}

TEST_F(InsulationShapeTest, AMitreIsFoundWhereTheAxesMeetWithinFiveMetres) {
  // The corner is 4000 from either port here and 6000 in the second call, one on each side of the
  // limit.
  ASSERT_EQ(Wrap(Elbow(4000, 4000), kRound, kMitred), S_OK);
  ASSERT_EQ(Shapes().size(), 2U);
  EXPECT_TRUE(IsAt(Shapes()[0]->EndFaces().at(1).frame.origin, {1000, 0, 0}));
  EXPECT_EQ(Wrap(Elbow(6000, 6000), kRound, kMitred), E_FAIL);
  EXPECT_TRUE(Shapes().empty());
}

TEST_F(InsulationShapeTest, ASphereNeedsTheRimOfEachPortButNotTheirDistance) {
  PartSpec rimless = Valve();
  rimless.ports[1].attributes = {{"V_NominalSize", Value::Text("100")}};
  EXPECT_EQ(Wrap(rimless, kSpherical), E_FAIL);
  EXPECT_TRUE(Shapes().empty());
  // Half a millimetre apart, the ports still stand in two places: the sphere reaches their rims, 50 mm out.
  ASSERT_EQ(Wrap(Fitting({Pipe({0, 0, 0}, -QOTMathI), Pipe({0.5, 0, 0}, QOTMathI)}, {0, -50, -50}, {0.5, 50, 50}),
                 kSpherical),
            S_OK);
  EXPECT_EQ(Shapes().size(), 1U);
}

TEST_F(InsulationShapeTest, APartCarriesItsInsulationUntilThatIsRemoved) {
  ASSERT_EQ(Wrap(Valve()), S_OK);
  QOTILmvParm_var thickness;
  QOTIOrzAttribute_var(insulation_)->GetAttribute("V_InsulationThickness", thickness.Put());
  EXPECT_EQ(thickness->GetValue()->AsReal(), kThickness);
  QOTBaseUnknown_var carrier;
  EXPECT_EQ(QOTIOrzInsulation_var(insulation_)->GetInsulatedObject(carrier.Put()), S_OK);
  EXPECT_TRUE(carrier == part_);

  EXPECT_TRUE(FAILED(part_->CheckNotAlreadyInsulated(0)));
  EXPECT_EQ(QOTError::QOTGetLastError()->GetMsgId(), "RvxInsulAlreadyInsulated");
  EXPECT_EQ(QOTError::QOTGetLastError()->GetSourceLine(), 365);
  EXPECT_EQ(QOTError::QOTGetLastError()->GetSourceFile(), "QOTERvxInsulatedPart");

  EXPECT_EQ(part_->RemoveInsulations({}), S_OK);
  EXPECT_TRUE(IsDeleted(insulation_));
  EXPECT_EQ(part_->CheckNotAlreadyInsulated(0), S_OK);
}

TEST_F(InsulationShapeTest, OnlyAPartIsShapedAndOnlyInAnInsulation) {
  const OccurrenceHandle pipe = AddRoute(skid_, {.points = {{0, 0, 0}, {1000, 0, 0}}});
  const OccurrenceHandle sleeve = AddInsulation(pipe);
  // The number of contents, taken before the call and compared after it, shows that the refusal
  // comes before something is made in the insulation.
  const int contents = ContentCount(sleeve);
  EXPECT_EQ(QOTIRvxInsulatedPart_var(pipe)->CreateInsulationShape(sleeve, kRound, kSwept, "Foam", kThickness, nullptr,
                                                                  nullptr, nullptr, nullptr),
            E_INVALIDARG);
  EXPECT_EQ(ContentCount(sleeve), contents);
  QOTILmvParm_var type;
  QOTIOrzAttribute_var(sleeve)->GetAttribute("V_InsulationType", type.Put());
  EXPECT_TRUE(!type || !type->HasValue()) << "nothing is written for a route";

  Place(Valve());
  EXPECT_EQ(
      part_->CreateInsulationShape(nullptr, kRound, kSwept, "Foam", kThickness, nullptr, nullptr, nullptr, nullptr),
      E_INVALIDARG);
  EXPECT_EQ(part_->CheckNotAlreadyInsulated(0), S_OK);
  EXPECT_EQ(QOTIRvxInsulatedPart_var(AddAssembly(skid_, "Frame"))->CheckNotAlreadyInsulated(0), E_FAIL)
      << "an assembly carries no insulation";
}

TEST_F(InsulationShapeTest, TheInsulationOfAnotherObjectIsLeftAlone) {
  const OccurrenceHandle pipe = AddRoute(skid_, {.points = {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}});
  const OccurrenceHandle sleeve = Insulate(pipe, {.start = 1, .end = 2});
  ASSERT_EQ(Wrap(Valve()), S_OK);
  // Place overwrites the members, so the valve's handles are kept here to be checked after the
  // refused calls.
  const OccurrenceHandle wrapped = insulation_;
  const QOTBaseUnknown_var wrappedPart = part_;
  Place(Tee());

  for (QOTBaseUnknown* other : {sleeve.Get(), wrapped.Get()}) {
    const int contents = ContentCount(other);
    EXPECT_EQ(
        part_->CreateInsulationShape(other, kRound, kSwept, "Foam", kThickness, nullptr, nullptr, nullptr, nullptr),
        E_INVALIDARG);
    EXPECT_EQ(ContentCount(other), contents);
  }
  QOTBaseUnknown_var carrier;
  QOTIOrzInsulation_var(wrapped)->GetInsulatedObject(carrier.Put());
  EXPECT_TRUE(carrier == wrappedPart);
  // After the refusals the tee still counts as uninsulated, and the insulation that Place gave it
  // can be built as usual.
  EXPECT_EQ(part_->CheckNotAlreadyInsulated(0), S_OK);
  EXPECT_EQ(Build(), S_OK) << "its own insulation is still shaped";
}

}  // namespace
}  // namespace test
