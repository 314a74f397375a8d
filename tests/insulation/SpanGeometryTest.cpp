/*
 * These tests check the solid that an insulation gets from its route: its stretch, the layers
 * beneath it, the section of a pipe or duct, bends, and which requests are refused. InsulateSpan
 * takes its thickness in metres and is tried directly where its result matters, while Insulate
 * lays a ready insulation from values in millimetres and raises an error where that fails. The
 * results are read from the solid's bounds and faces or through the insulation's own getters.
 * Several tests then change the route, a thickness or a radius and call a resize, update or sync,
 * because the solids are expected to match only after that step.
 */
#include <routing/QOTIFluFlexibleRoute.h>
#include <routing/QOTIOrzObject.h>
#include <routing/QOTIRvxRoute.h>
#include <runtime/QOTIAlias.h>

#include "host/authoring/Parts.h"
#include "host/product/Product.h"
#include "host/runtime/Variables.h"
#include "tests/support/FaultSweep.h"
#include "tests/support/InsulationFixture.h"

namespace test {
namespace {

using SpanGeometryTest = InsulatedPipeTest;

// Half of it is 200 by 100, from which the bounds in the duct tests follow: a layer of 50 reaches
// 250 and 150 from the centre.
constexpr QOTWqmProfile kDuct{.firstDim = 400, .secondDim = 200, .cornerRadius = 10, .thickness = 1};

// The aliases of the features in the insulation's own part that answer to the given interface, in
// the order in which the part lists them. The tests compare whole lists, so that order counts.
std::vector<std::string> NamesIn(QOTBaseUnknown* insulation, const char* interfaceName) {
  QOTListValQOTISpecObject_var features;
  QOTIDescendants_var(PartOf(insulation))->GetAllChildren(interfaceName, features);
  std::vector<std::string> names;
  for (const QOTIAlias_var feature : features) names.push_back(feature->GetAlias().Utf8());
  return names;
}

TEST_F(SpanGeometryTest, LayersGrowOutward) {
  const OccurrenceHandle inner = AddInsulation(pipe_);
  // An insulation that has been added but covers no span is not listed on the route. It appears
  // only once InsulateSpan has succeeded.
  EXPECT_TRUE(InsulationsOn(pipe_).empty());
  ASSERT_EQ(facade_->InsulateSpan(inner, 2, 8, "Foam", 0.05), S_OK);
  const OccurrenceHandle outer = Insulate(pipe_, {5, 3, 20});
  const OccurrenceHandle beside = Insulate(pipe_, {1, 2, 30});

  EXPECT_EQ(InsulationsOn(pipe_), (Objects{inner, outer, beside}));
  // The pipe's radius is 50 and its axis lies at z = 50. The first layer reaches 50 + 50 = 100
  // from the axis, and the one over it 120. The third only touches the first at node 2, so nothing
  // lies beneath it: 100 + 2 * 30 = 160 across.
  EXPECT_TRUE(Spans(SweepOf(inner)->Bounds(), {-100, 2000, -50}, {100, 8000, 150}));
  EXPECT_TRUE(Spans(SweepOf(outer)->Bounds(), {-120, 3000, -70}, {120, 5000, 170}));
  EXPECT_NEAR(DiameterOf(beside), 160, kTolerance);

  double sum = 0;
  int count = 0;
  // The nodes may be given in either order. Both layers cover 3 to 4, which makes 0.05 + 0.02 =
  // 0.07 m.
  EXPECT_EQ(route_->GetLayerThicknessOnSpan(4, 3, &sum, &count), S_OK);
  EXPECT_DOUBLE_EQ(sum, 0.07);
  EXPECT_EQ(count, 2);
  QOTCountedList beneath;
  // Given a layer as the last argument, the query lists only what lies beneath it, so that layer
  // itself is left out.
  route_->GetInsulationsContainingSpan(3, 5, beneath, outer);
  EXPECT_EQ(ObjectsIn(beneath), Objects{inner});

  int verdict = 7;
  // A new layer may touch or be wholly carried by those there already. Nodes 5 to 7 meet the layer
  // on 3 to 5 at one node only; 4 to 7 would lie half on it and half off, and is refused. The
  // verdict starts at 7 so that a written 0 can be told from an untouched value.
  EXPECT_EQ(facade_->CheckSpanOverlap(5, 7, &verdict), S_OK);
  EXPECT_EQ(verdict, 0);
  EXPECT_EQ(facade_->CheckSpanOverlap(4, 7, &verdict), E_FAIL);
  EXPECT_EQ(verdict, -1);
}

TEST_F(SpanGeometryTest, ALayerWithoutAThicknessCountsForNone) {
  const OccurrenceHandle bare = Insulate(pipe_, {2, 8, 50});
  // The thickness is taken away after the solid was built, so until the next resize the solid is
  // still 200 across, while the layer counts for nothing in the stack. The next layer is therefore
  // 100 + 2 * 20 = 140.
  SetAttributes(bare, {{"V_InsulationThickness", Value::Unset(Value::kLength)}});
  const OccurrenceHandle over = AddInsulation(pipe_);
  ASSERT_EQ(facade_->InsulateSpan(over, 3, 5, "Foam", 0.02), S_OK);
  EXPECT_NEAR(DiameterOf(over), 140, kTolerance);

  // Only now does the bare layer shrink to the pipe's own 100. The layer over it was sized without
  // it and does not change.
  EXPECT_EQ(facade_->ResizeInsulationLayers(), S_OK);
  EXPECT_NEAR(DiameterOf(bare), 100, kTolerance);
  EXPECT_NEAR(DiameterOf(over), 140, kTolerance);
  EXPECT_EQ(facade_->InsulateSpan(AddInsulation(pipe_), 4, 5, "Foam", 0.01), S_OK);
}

TEST_F(SpanGeometryTest, LayersAreSizedAgainOnlyWhenOneOfThemCanBe) {
  EXPECT_EQ(facade_->ResizeInsulationLayers(), S_OK) << "a route without insulation";
  const OccurrenceHandle lost = Insulate(pipe_, {1, 4, 30});
  // Removing the route's first point takes away the node that the first end hangs on, so the span
  // can no longer be read and the layer cannot be sized.
  QOTIWqmGeomRoute_var(GeomRouteFeatureOf(pipe_))->RemovePoints({1}, true);
  ASSERT_EQ(SpanOf(lost), Nodes(0, 0));
  SetAttributes(lost, {{"V_InsulationThickness", Value::Length(0.01)}});
  EXPECT_EQ(facade_->ResizeInsulationLayers(), E_FAIL);
  EXPECT_NEAR(DiameterOf(lost), 160, kTolerance);

  const OccurrenceHandle built = Insulate(pipe_, {4, 6, 30});
  SetAttributes(built, {{"V_InsulationThickness", Value::Length(0.02)}});
  // One layer that can be sized is enough for S_OK, so the result does not say that each was. The
  // lost one keeps its 160 and is not counted beneath the other, which comes to 100 + 2 * 20 =
  // 140.
  EXPECT_EQ(facade_->ResizeInsulationLayers(), S_OK);
  EXPECT_NEAR(DiameterOf(built), 140, kTolerance);
  EXPECT_NEAR(DiameterOf(lost), 160, kTolerance);
}

TEST_F(SpanGeometryTest, AnInsulationDescribesItself) {
  // The ends run against the route. The first is set back 100 from node 6, to 5900. The sign of
  // the second set-back does not matter here: 300 from node 2 gives 2300.
  const QOTIRvxInsulationRoute_var insulation = Insulate(pipe_, {6, 2, 25, 100, -300, "Foam"});
  SetAttributes(insulation, {{"V_NominalSize", Value::Text("DN100")}});
  EXPECT_EQ(SpanOf(insulation), Nodes(6, 2));
  EXPECT_TRUE(Covers(insulation, 2300, 5900));

  QOTUnicodeString text;
  EXPECT_EQ(insulation->GetInsulationType(text), S_OK);
  EXPECT_EQ(text, "Foam");
  EXPECT_EQ(insulation->GetNominalSize(text), S_OK);
  EXPECT_EQ(text, "DN100");
  using Getter = HRESULT (QOTIRvxInsulationRoute::*)(double&);
  // Getters answer in metres. The outer size is 100 + 2 * 25 = 150 mm, and the length 5900 - 2300
  // = 3600 mm.
  for (const auto& [getter, metres] :
       {std::pair<Getter, double>{&QOTIRvxInsulationRoute::GetInsulationThickness, 0.025},
        {&QOTIRvxInsulationRoute::GetSectionThickness, 0.025},
        {&QOTIRvxInsulationRoute::GetSectionOuterSize, 0.15},
        {&QOTIRvxInsulationRoute::GetInsulationLength, 3.6}}) {
    double value = 0;
    EXPECT_EQ((*insulation.*getter)(value), S_OK);
    EXPECT_NEAR(value, metres, 1e-9);
  }

  QOTBaseUnknown_var first;
  QOTBaseUnknown_var second;
  double position1 = 0;
  double position2 = 0;
  ASSERT_EQ(insulation->GetEndPoints(first.Put(), second.Put(), &position1, &position2), S_OK);
  // Positions along the route count in millimetres from its first point, which lies at 1000: 5900
  // gives 4900 and 2300 gives 1300. They keep the insulation's own order, so the larger comes
  // first.
  EXPECT_NEAR(position1, 4900, kTolerance);
  EXPECT_NEAR(position2, 1300, kTolerance);
  ASSERT_EQ(insulation->GetEnds(first.Put(), second.Put(), nullptr, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ((Objects{first, second}), (Objects{RoutePoint(pipe_, 6), RoutePoint(pipe_, 2)}));

  // Only browsed, it is first switched to design mode.
  Unload(insulation);
  QOTIWqmGeomRoute_var geometry;
  EXPECT_EQ(insulation->GetGeomRoute(geometry), S_OK);
  EXPECT_TRUE(geometry == GeomRouteFeatureOf(insulation));
}

// Design mode is not needed to read a feature, but the part has to be loaded. After unloading, the
// call fails and also clears the feature found before, so that no stale one is left in the
// caller's hands.
TEST_F(SpanGeometryTest, AReferenceGivesItsFeaturesUnlessItIsUnloaded) {
  host::Reference* const product = host::ReferenceOf(pipe_);
  ASSERT_FALSE(product->IsInDesignMode());
  const QOTIOrzPhysReference_var reference(product);
  QOTISpecObject_var feature;
  EXPECT_EQ(reference->GetFeatureByType("", "PipRigidMainSuperSweep", feature), S_OK);
  EXPECT_TRUE(feature == GeomRouteFeatureOf(pipe_));

  Unload(pipe_);
  EXPECT_EQ(reference->GetFeatureByType("", "PipRigidMainSuperSweep", feature), E_FAIL);
  EXPECT_FALSE(feature);
}

TEST_F(SpanGeometryTest, AnEmptyInsulationHasNothingToTell) {
  const QOTIRvxInsulationRoute_var empty = AddInsulation(pipe_);
  // The outputs start with values that an empty insulation cannot have, so that clearing them
  // shows.
  QOTUnicodeString text = "stale";
  double value = 1;
  int count = 1;
  QOTBaseUnknown* point = nullptr;
  EXPECT_EQ(empty->GetInsulationType(text), E_FAIL);
  EXPECT_TRUE(text.IsEmpty());
  // A missing thickness reads as zero and the number of points as none, both with success. What
  // needs a section, a span or a given point fails instead.
  EXPECT_EQ(empty->GetInsulationThickness(value), S_OK);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(empty->GetInsulationLength(value), E_FAIL);
  EXPECT_EQ(empty->GetSectionOuterSize(value), E_FAIL);
  EXPECT_EQ(empty->GetGeomRoutePoint(1, point), E_FAIL);
  EXPECT_EQ(empty->GetNbGeomRoutePoints(count), S_OK);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(empty->GetSpan(count, count), E_FAIL);
  // The two interfaces exclude each other here: an insulation cannot itself be insulated as a
  // route, and a pipe does not answer as an insulation.
  EXPECT_FALSE(QOTIRvxInsulatedRoute_var(empty));
  EXPECT_FALSE(QOTIRvxInsulationRoute_var(pipe_));
}

TEST_F(SpanGeometryTest, ThePartShowsOnlyTheGreenSweep) {
  const OccurrenceHandle plain = Insulate(pipe_, {});
  EXPECT_EQ(NamesIn(plain, "QOTIMmiContextualImport"),
            (std::vector<std::string>{"InsulationEndOne", "InsulationEndTwo", "InsulationPipeCurve"}));
  EXPECT_TRUE(NamesIn(plain, "QOTIPVQSplit").empty());
  QOTISpecObject_var curve;
  QOTIPVQPointOnCurve_var(EndPointOf(plain, 1))->GetCurve(curve);
  EXPECT_FALSE(IsShown(curve) || IsShown(EndPointOf(plain, 2)));
  const QOTISpecObject_var geometry = GeomRouteFeatureOf(plain);
  EXPECT_TRUE(IsShown(geometry));
  EXPECT_EQ(AppearanceOf(geometry).GetColor(), (QOTVisPropertiesValues::Color{33, 119, 61}));
  EXPECT_EQ(AppearanceOf(geometry).GetOpacity(), 150);

  {
    const ScopedEnvironment empty("Yq2_Fluidic_Show_Insulation_Split", "");
    EXPECT_TRUE(NamesIn(Insulate(pipe_, {}), "QOTIPVQSplit").empty());
  }
  // With the variable set, the split is listed among the part's features. Each case lays a new
  // insulation, so that it is made under the setting being tried.
  const ScopedEnvironment show("Yq2_Fluidic_Show_Insulation_Split");
  EXPECT_EQ(NamesIn(Insulate(pipe_, {}), "QOTIPVQSplit"), std::vector<std::string>{"InsulationSplit"});
}

TEST_F(SpanGeometryTest, SetBacksRunAlongTheBendAndEndsFollowTheirNodes) {
  const OccurrenceHandle bent =
      AddRoute(Root(), {.points = {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}, .bendRadius = 200});
  // A quarter of a circle of radius 200 is 100 * pi long. Node 2 counts from the middle of the
  // bend, so a set-back of half that arc plus 100 ends 100 mm beyond the bend. The bend ends at y
  // = 200, which gives y = 300.
  const double quarterCircle = 100 * QOTPI;
  const OccurrenceHandle around = Insulate(bent, {1, 3, 20, 100, 50});
  const OccurrenceHandle fromCorner = Insulate(bent, {2, 3, 20, quarterCircle / 2 + 100});
  EXPECT_NEAR(CentreLineOf(around)->Length(), 700 + quarterCircle + 750, kTolerance);
  EXPECT_TRUE(AreAt(FacesOf(fromCorner), {{1000, 300, 0}, {1000, 1000, 0}}));

  // Moving the point alone does not move the solids; the update does. The set-backs stay: the end
  // 50 short of node 3 goes to y = 1950, and the other insulation is then 2000 - 300 = 1700 mm
  // long.
  MovePoint(RoutePoint(bent, 3), {1000, 2000, 0});
  EXPECT_EQ(QOTIRvxInsulatedRoute_var(bent)->UpdateAllInsulations(), S_OK);
  EXPECT_TRUE(AreAt(FacesOf(around), {{100, 0, 0}, {1000, 1950, 0}}));
  double length = 0;
  QOTIRvxInsulationRoute_var(fromCorner)->GetInsulationLength(length);
  EXPECT_NEAR(length, 1.7, 1e-9);
}

TEST_F(SpanGeometryTest, DuctLayersWrapTheProfile) {
  const OccurrenceHandle duct =
      AddRoute(Root(), {.discipline = kHvacDiscipline, .points = {{0, 0, 0}, {1000, 0, 0}}, .profile = kDuct});
  const OccurrenceHandle inner = Insulate(duct, {1, 2, 50});
  const OccurrenceHandle outer = Insulate(duct, {1, 2, 20});
  EXPECT_TRUE(Spans(SweepOf(inner)->Bounds(), {0, -250, -150}, {1000, 250, 150}));
  EXPECT_TRUE(Spans(SweepOf(outer)->Bounds(), {0, -270, -170}, {1000, 270, 170}));
  // The corner grows with the layers, so that the wrap stays even all round: 10 + 50 + 20 = 80.
  EXPECT_NEAR(SweepOf(outer)->Section().cornerRadius, 80, kTolerance);
  double size = 0;
  QOTIRvxInsulationRoute_var(outer)->GetSectionOuterSize(size);
  // For a duct this is the width over the layer beneath, 400 + 2 * 50 = 500 mm; the wall of 20 mm
  // is given separately.
  EXPECT_NEAR(size, 0.5, 1e-9);
  double wall = 0;
  EXPECT_EQ(QOTIRvxInsulationRoute_var(outer)->GetSectionThickness(wall), S_OK);
  EXPECT_NEAR(wall, 0.02, 1e-9);

  // Taking a layer off the route sizes those over it again without a further call, so the outer
  // one drops from 270 and 170 to 220 and 120.
  ASSERT_EQ(QOTIRvxInsulated_var(duct)->RemoveInsulations({inner}), S_OK);
  EXPECT_TRUE(Spans(SweepOf(outer)->Bounds(), {0, -220, -120}, {1000, 220, 120}));
}

// A dimension of nought means that the profile has none, so it stays nought and does not grow by
// the layer beneath. The circle gives 400 + 2 * 30 = 460 and no height, the small square 1 + 60 =
// 61 both ways. The corner starts at 7 so that the written nought shows.
TEST_F(SpanGeometryTest, AProfileKeepsWhatTheDuctHasNothingOf) {
  // Round, and so without a height; and a millimetre square, without a round corner. The layer beneath is 30 mm thick.
  for (const auto& [profile, height] :
       {std::pair{QOTWqmProfile{.type = kCircleProfile, .firstDim = 400, .thickness = 1}, 0.0},
        {QOTWqmProfile{.firstDim = 1, .secondDim = 1, .thickness = 1}, 61.0}}) {
    const OccurrenceHandle duct =
        AddRoute(Root(), {.discipline = kHvacDiscipline, .points = {{0, 0, 0}, {1000, 0, 0}}, .profile = profile});
    Insulate(duct, {1, 2, 30});
    const QOTIWqmSketchSection_var outer(GeomRouteFeatureOf(Insulate(duct, {1, 2, 20})));
    double first = 0;
    double second = 0;
    double corner = 7;
    outer->GetFirstDimension(first, QOTIWqmSketchSection::kAsStated);
    outer->GetSecondDimension(second, QOTIWqmSketchSection::kAsStated);
    outer->GetCornerRadius(corner, QOTIWqmSketchSection::kAsStated);
    EXPECT_NEAR(first, profile.firstDim + 60, kTolerance);
    EXPECT_NEAR(second, height, kTolerance);
    EXPECT_EQ(corner, 0) << "no corners to round";
  }
}

TEST_F(SpanGeometryTest, DuctInsulationTurnsWithTheDuct) {
  // The duct is rolled, has a doubled node, and turns upward at node 4 and sideways at node 5.
  const OccurrenceHandle duct = AddRoute(
      Root(), {.discipline = kHvacDiscipline,
               .points = {{0, 0, 0}, {1000, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {2000, 0, 2000}, {2000, 2000, 2000}},
               .bendRadius = 400,
               .profile = kDuct,
               .up = {0, 0.6, 0.8},
               .placement = QuarterTurnThen({0, 0, 50})});
  // The duct's upward direction changes along a rolled and bent path, so it is looked up at the
  // place of the insulation's last end face, not at the start of the duct.
  const auto expectAligned = [&](QOTBaseUnknown* insulation) {
    const Ref<SweptSolid> inside = SweepOf(duct);
    const Face face = SweepOf(insulation)->EndFaces().back();
    EXPECT_TRUE(PointsAlong(face.frame.third, inside->UpAt(inside->Path().Locate(face.frame.origin))));
  };
  const Objects insulations{Insulate(duct, {4, 5}), Insulate(duct, {6, 4}), Insulate(duct, {3, 4})};
  for (QOTBaseUnknown* insulation : insulations) expectAligned(insulation);

  // Moving the first point changes how the whole duct is turned. The duct has to be updated first,
  // since the resize takes the new direction from it.
  MovePoint(RoutePoint(duct, 1), {0, 500, 300});
  Update(duct);
  ASSERT_EQ(QOTIRvxInsulatedRoute_var(duct)->ResizeInsulationLayers(), S_OK);
  for (QOTBaseUnknown* insulation : insulations) expectAligned(insulation);
}

// Nodes run from 1 to 8 and must differ, in either order. The arguments are checked before the
// type is stored or a feature is made: the type still cannot be read, and the part holds the one
// feature it began with.
TEST_F(SpanGeometryTest, ABadSpanIsRefusedBeforeAnythingIsWritten) {
  const OccurrenceHandle insulation = AddInsulation(pipe_);
  for (const auto& [start, end] : {Nodes{0, 2}, {2, 0}, {-1, 2}, {2, 9}, {9, 2}, {3, 3}}) {
    EXPECT_EQ(facade_->InsulateSpan(insulation, start, end, "Foam", 0.02), E_INVALIDARG);
  }
  EXPECT_EQ(facade_->InsulateSpan(nullptr, 1, 2, "Foam", 0.02), E_INVALIDARG);
  QOTUnicodeString type;
  EXPECT_EQ(QOTIRvxInsulationRoute_var(insulation)->GetInsulationType(type), E_FAIL);
  EXPECT_EQ(ContentCount(insulation), 1);
}

TEST_F(SpanGeometryTest, SetBacksThatMeetOrCrossLeaveNothingToInsulate) {
  struct Case {
    Nodes span;
    double setBack1;
    double setBack2;
  };
  // In each case the set-backs add up to at least the span. 3000 + 3000 uses up the 6000 between
  // nodes 2 and 8 exactly, and 800 + 300 is more than the 1000 between 3 and 4. A failed attempt
  // may not leave its insulation on the route.
  for (const Case& c : {Case{{2, 8}, 3000, 3000},
                        {{2, 8}, 4000, 4000},
                        {{8, 2}, 3100, 3100},
                        {{8, 2}, 5900, 200},
                        {{3, 4}, 800, 300},
                        {{4, 3}, 1000, 1000}}) {
    SCOPED_TRACE(testing::Message() << c.span.first << "-" << c.span.second << ", " << c.setBack1);
    EXPECT_THROW(Insulate(pipe_, {c.span.first, c.span.second, 20, c.setBack1, c.setBack2}), QOTRaisedError);
  }
  EXPECT_TRUE(InsulationsOn(pipe_).empty());

  // Just inside the limit, 2900 + 2900 leaves 200 of the 6000.
  const OccurrenceHandle narrow = Insulate(pipe_, {8, 2, 20, 2900, 2900});
  EXPECT_TRUE(Covers(narrow, 4900, 5100));
}

TEST_F(SpanGeometryTest, ASetBackMayBeTakenDownToItsNodeButNoFurther) {
  // On 2 to 5, set back 300 and 200: it covers 2300 to 4800. A set-back is the size of the distance from its node, and
  // may be as small as nought, which puts the end on its node.
  const OccurrenceHandle insulation = Insulate(pipe_, {2, 5, 20, 300, 200});
  const QOTIRvxInsulationRoute_var route(insulation);
  // Writes the length as a user would, in metres, and then rebuilds the solid. The result is that
  // of the write, so a refusal comes from the length's own limits and not from the rebuilding.
  const auto setBack = [&](int end, double millimetres) {
    QOTILmvParm_var length;
    QOTIPVQPointOnCurve_var(EndPointOf(route, end))->GetLength(length);
    const HRESULT result = length->SetRealValue(millimetres / 1000);
    Update(insulation);
    return result;
  };
  EXPECT_EQ(setBack(1, 0.5), S_OK);
  EXPECT_EQ(setBack(2, 0), S_OK);
  EXPECT_TRUE(Covers(insulation, 2000.5, 5000));
  EXPECT_EQ(setBack(1, 0), S_OK);
  EXPECT_EQ(setBack(2, 0.5), S_OK);
  EXPECT_TRUE(Covers(insulation, 2000, 4999.5));
  EXPECT_TRUE(FAILED(setBack(1, -100)));
  EXPECT_TRUE(Covers(insulation, 2000, 4999.5));
}

TEST_F(SpanGeometryTest, OnlyAnInsulationThatCoversNoSpanYetIsFilled) {
  const OccurrenceHandle valve = PlacePart(Root(), {.body = {{{-200, -75, -75}, {200, 75, 75}}}});
  const OccurrenceHandle frame = AddAssembly(Root(), "Frame");
  const OccurrenceHandle other = AddPipe();
  const OccurrenceHandle own = Insulate(pipe_, {2, 4, 20});
  const OccurrenceHandle otherRoutes = Insulate(other, {5, 7, 20});
  const OccurrenceHandle valves = AddInsulation(valve);
  // None of these is an empty insulation of this pipe: a part, an assembly, another pipe, a layer
  // that already covers a span, a layer of another pipe, and one that belongs to the valve. Each
  // must come out of the refusal with the same contents and the same features shown.
  for (QOTBaseUnknown* object : {valve.Get(), frame.Get(), other.Get(), own.Get(), otherRoutes.Get(), valves.Get()}) {
    const int contents = ContentCount(object);
    const std::vector<QOTISpecObject_var> shown = ShownFeaturesOf(object);
    EXPECT_EQ(facade_->InsulateSpan(object, 5, 7, "Foam", 0.05), E_INVALIDARG);
    EXPECT_EQ(ContentCount(object), contents);
    EXPECT_EQ(ShownFeaturesOf(object), shown);
  }
  EXPECT_EQ(InsulationsOn(pipe_), Objects{own});
  QOTUnicodeString type;
  double thickness = 0.0;
  // The refused call asked for foam of 50 mm. Reading back the old type and 20 mm shows that
  // neither was written before the check.
  QOTIRvxInsulationRoute_var(own)->GetInsulationType(type);
  QOTIRvxInsulationRoute_var(own)->GetInsulationThickness(thickness);
  EXPECT_EQ(type, "Mineral wool");
  EXPECT_DOUBLE_EQ(thickness, 0.02);
  EXPECT_EQ(SpanOf(own), Nodes(2, 4));
}

TEST_F(SpanGeometryTest, SuccessMeansThatThereIsASolid) {
  // A set-back of 1500 is more than the 1000 between nodes 7 and 8, so there is no solid to build
  // and nothing stays on the route.
  EXPECT_THROW(Insulate(pipe_, {7, 8, 20, 1500}), QOTRaisedError);
  EXPECT_TRUE(InsulationsOn(pipe_).empty());

  SweepFaults(
      [&](const Attempt& attempt) {
        const OccurrenceHandle pipe = AddPipe();
        const OccurrenceHandle insulation = AddInsulation(pipe);
        // A failing call may leave anything here. What is checked is that no run reports success
        // without a solid, whose bounds are 50 + 20 = 70 around the axis.
        if (FAILED(attempt([&] { return QOTIRvxInsulated_var(pipe)->InsulateSpan(insulation, 2, 3, "Foam", 0.02); })))
          return;
        EXPECT_TRUE(Spans(SweepOf(insulation)->Bounds(), {-70, 2000, -20}, {70, 3000, 120}));
      },
      {});
}

TEST_F(SpanGeometryTest, BendRadiiAreCopiedByTheRoutesIndices) {
  const QOTIWqmGeomRoute_var route = GeomRouteFeatureOf(pipe_);
  const OccurrenceHandle insulation = Insulate(pipe_, {4, 6});
  const QOTIWqmGeomRoute_var own = GeomRouteFeatureOf(insulation);
  // The points are appended, so that point 1 stands for node 4, point 2 for node 5 and point 3 for
  // node 6. Radii are copied with that shift.
  for (int i = 0; i < 3; ++i) own->AddPoint(AddPoint(insulation, {}), QOTIWqmGeomRoute::kLast, true);
  route->SetDefaultBendRadius(150);
  route->SetBendRadiusAtPoint(4, 250);
  route->SetBendRadiusAtPoint(5, 300);

  ASSERT_EQ(route_->SyncInsulationSweepParameters(), S_OK);
  double radius = 0;
  own->GetDefaultBendRadius(radius);
  EXPECT_DOUBLE_EQ(radius, 150);
  EXPECT_EQ(own->GetBendRadiusAtPoint(1, radius), S_OK);
  EXPECT_EQ(radius, 250);
  EXPECT_EQ(own->GetBendRadiusAtPoint(2, radius), S_OK);
  EXPECT_EQ(radius, 300);
  // Node 6 has no radius of its own, so none is written to point 3; it falls back on the default,
  // which is copied separately.
  EXPECT_EQ(own->GetBendRadiusAtPoint(3, radius), E_FAIL);
  // A flexible route is refused as an argument, not treated as one without bends.
  EXPECT_EQ(QOTIRvxInsulatedRoute_var(AddPipe(true))->SyncInsulationSweepParameters(), E_INVALIDARG);
}

TEST_F(SpanGeometryTest, ABendRadiusGoesOnlyToThePointAtItsOwnNodeWhateverCallFails) {
  // Every point of the route has a radius of its own, so that one copied to a point of the insulation at another node
  // shows; where a call fails, the insulation's point may keep none.
  SweepFaults([&](const Attempt& attempt) {
    const OccurrenceHandle pipe = AddPipe();
    const QOTIWqmGeomRoute_var route = GeomRouteFeatureOf(pipe);
    for (int node = 1; node <= 8; ++node) route->SetBendRadiusAtPoint(node, 100 + 10 * node);
    const OccurrenceHandle insulation = Insulate(pipe, {4, 6});
    const QOTIWqmGeomRoute_var own = GeomRouteFeatureOf(insulation);
    for (int i = 0; i < 3; ++i) own->AddPoint(AddPoint(insulation, {}), QOTIWqmGeomRoute::kLast, true);

    attempt([&] { return QOTIRvxInsulatedRoute_var(pipe)->SyncInsulationSweepParameters(); });
    for (int point = 1; point <= 3; ++point) {
      double radius = 0;
      if (SUCCEEDED(own->GetBendRadiusAtPoint(point, radius))) {
        // Node n has the radius 100 + 10 * n and point p lies at node p + 3, which makes 130 + 10
        // * p. Point 1 must have 140; a shift by one node would give 130 or 150.
        EXPECT_EQ(radius, 130 + 10 * point) << point;
      }
    }
  });
}

TEST_F(SpanGeometryTest, AnInsulationThatTakesOnTheRoutesBendIsLaidAgain) {
  const OccurrenceHandle elbow = AddRoute(Root(), {.points = {{0, 0, 0}, {2000, 0, 0}, {2000, 2000, 0}}});
  const OccurrenceHandle insulation = Insulate(elbow, {1, 3});
  QOTIWqmGeomRoute_var(GeomRouteFeatureOf(elbow))->SetDefaultBendRadius(300);

  ASSERT_EQ(QOTIRvxInsulatedRoute_var(elbow)->SyncInsulationSweepParameters(), S_OK);
  // The insulation was laid round a sharp corner, 4000 long. The bend takes 300 off each leg and
  // adds an arc of 300 * pi / 2, about 471, so the line shortens to about 3871. Copying the radius
  // alone, without laying the solid again, would leave it at 4000.
  EXPECT_NEAR(CentreLineOf(insulation)->Length(), 4000 - 300 * (2 - QOTPI / 2), kTolerance);
}

TEST_F(SpanGeometryTest, AFlexibleRouteLendsItsCurveOnlyFromAReferenceOfOneRepresentation) {
  const ScopedVariable migrated(QOTOrzNewFlexMigration::kVariable);
  const OccurrenceHandle hose = AddPipe(true);
  // A second representation makes it unclear which curve to follow, so the call fails and lists no
  // insulation on the hose.
  AddRepresentation(hose);
  const OccurrenceHandle insulation = AddInsulation(hose);
  EXPECT_EQ(QOTIRvxInsulated_var(hose)->InsulateSpan(insulation, 2, 4, "Foam", 0.03), E_FAIL);
  EXPECT_TRUE(InsulationsOn(hose).empty());
}

TEST_F(SpanGeometryTest, AMigratedFlexibleRouteIsAddressedByControlPoints) {
  const QOTIRvxInsulatedRoute_var hose = AddPipe(true);
  QOTOmxBaseVector<QOTIEbmControlPoint_var> listed;
  QOTIFluFlexibleRouteOccHelper_var(hose)->ListControlPoints(listed);
  const Objects controlPoints = ObjectsIn(listed);
  bool found = false;
  // Without the variable a control point is not accepted as a node of the hose. With it set,
  // further down, this turns round: the control point is accepted and the route point is refused.
  EXPECT_EQ(hose->GetInsulationsAtNode(nullptr, controlPoints[2], &found, nullptr), E_INVALIDARG);

  const ScopedVariable migrated(QOTOrzNewFlexMigration::kVariable);
  const QOTIRvxInsulationRoute_var insulation = Insulate(hose, {2, 4, 30, 100});
  EXPECT_TRUE(Covers(insulation, 2100, 4000));
  EXPECT_NEAR(DiameterOf(insulation), 160, kTolerance);
  EXPECT_EQ(hose->GetInsulationsAtNode(nullptr, RoutePoint(hose, 3), &found, nullptr), E_INVALIDARG);
  // The list of control points counts from 0, so entry 2 is node 3, and entry 5 below is node 6.
  EXPECT_EQ(hose->GetInsulationsAtNode(nullptr, controlPoints[2], &found, nullptr), S_OK);
  EXPECT_TRUE(found);
  // The point is given in the hose's own axes, in which the pipe runs along x: 3500 lies within
  // 2100 to 4000, 4500 beyond it.
  EXPECT_EQ(hose->GetInsulationsAtPoint({3500, 0, 0}, hose, &found, nullptr), S_OK);
  EXPECT_TRUE(found);
  EXPECT_EQ(hose->GetInsulationsAtPoint({4500, 0, 0}, hose, &found, nullptr), S_OK);
  EXPECT_FALSE(found);

  EXPECT_EQ(hose->MoveInsulationEndsToNode(RoutePoint(hose, 6), 4), E_FAIL);
  EXPECT_EQ(hose->MoveInsulationEndsToNode(controlPoints[5], 4), S_OK);
  EXPECT_EQ(SpanOf(insulation), Nodes(2, 6));

  const QOTIWqmGeomRoute_var own = GeomRouteFeatureOf(insulation);
  own->AddPoint(AddPoint(insulation, {}), 1, true);
  // The insulation's only point is replaced by the hose's last node at 8000, although its span
  // ends at node 6. On the rigid pipe, an insulation that stops short of the last node is left
  // alone.
  EXPECT_EQ(hose->RelinkInsulationsAtRouteEnd(QOTIRvxInsulatedRoute::kLastNode, 0, nullptr), S_OK);
  EXPECT_TRUE(AreAt(GlobalPoints(insulation), {OnPipe(8000)}));
}

TEST_F(SpanGeometryTest, AnEndOnAPortHasTheIndexOfThePointThatSitsThere) {
  const ScopedVariable migrated(QOTOrzNewFlexMigration::kVariable);
  const OccurrenceHandle valve = PlacePart(Root(), {.ports = {{.origin = OnPipe(9000)}}});
  const OccurrenceHandle flange = PlacePart(Root(), {.ports = {{.origin = OnPipe(0), .direction = -QOTMathI}}});
  for (const bool flexible : {false, true}) {
    const OccurrenceHandle pipe = AddPipe(flexible);
    ConnectToPort(pipe, 8, valve, 1);
    ConnectToPort(pipe, 1, flange, 1);
    const OccurrenceHandle insulation = Insulate(pipe, {2, 3});
    // Fetches the port that the pipe's point at this index sits on and imports it into the
    // insulation, so that an end can refer to the port of the other part in place of the pipe's
    // own point.
    const auto portAt = [&](int index) {
      QOTBaseUnknown_var port;
      QOTIWqmGeomPortPoint_var(RoutePoint(pipe, index))->GetPortReference(port.Put());
      return ImportFeature(port, pipe, insulation);
    };
    const QOTIPVQPointOnCurve_var end = EndPointOf(insulation, 2);

    // The node number is found through the connection: the port at node 8 belongs to the valve,
    // yet the end reads as node 8. It has to work the same on a rigid and on a flexible pipe.
    end->SetReferencePoint(portAt(8));
    EXPECT_EQ(SpanOf(insulation), Nodes(2, 8));
    QOTIPVQPointOnCurve_var(EndPointOf(insulation, 1))->SetReferencePoint(portAt(1));
    EXPECT_EQ(SpanOf(insulation), Nodes(1, 8));
    // The geometry of the pipe's own port is not the port that its point refers to, so it yields
    // no index, and the whole span reads as 0 and 0.
    end->SetReferencePoint(ImportFeature(PortGeometryOf(pipe, 1), pipe, insulation));
    EXPECT_EQ(SpanOf(insulation), Nodes(0, 0));
  }
}

}  // namespace
}  // namespace test
