/*
 * Splits a route into itself and a copy of it, then checks which points, solids, links and
 * insulations each half has. The usual path is to build a route, copy it, call Split with a split
 * index and a first copy index, both counted from 1, and compare the halves with points noted
 * beforehand. The single tests do this once per input, while the two sweeps at the end rebuild the
 * model for each attempt and let one call after another fail inside the split. Traces and the last
 * error outlive a call, so tests that read them empty them first. Points needed afterwards are
 * fetched before the split, since it shifts the indices of the copy.
 */
#include <set>

#include <features/QOTIPVQFactory.h>
#include <knowledge/QOTILmvParmFactory.h>
#include <routing/QOTARvxRoute.h>
#include <routing/QOTIFluMovable.h>
#include <routing/QOTIOrzRoute.h>
#include <routing/QOTOrzPLMServices.h>
#include <runtime/QOTIAlias.h>

#include "host/authoring/PointKinds.h"
#include "host/routing/Groups.h"
#include "host/runtime/Errors.h"
#include "host/runtime/Variables.h"
#include "support/Connections.h"
#include "support/Features.h"
#include "support/Routes.h"
#include "tests/split/SplitFixture.h"
#include "tests/support/FaultSweep.h"
#include "tests/support/FaultTable.h"
#include "tests/support/TopologySteps.h"

namespace test {
namespace {

using SplitTest = ModelTest;

/// A route that is no product of the structure, though it tells the product that it would be part of.
struct Unplaced final : StandIn<QOTIOrzObject, QOTIPrdObject> {
  // Adds nothing to its base. It exists so that Unplaced has a route object to hand out.
  struct Route final : QOTARvxRoute {};

  Unplaced() : StandIn("ZEVOccurrence") {}
  // Claims piping whatever the caller expects, so the object looks like a member of that
  // discipline.
  HRESULT GetDiscipline(QOTUnicodeString& discipline) override {
    discipline = kPipingDiscipline;
    return S_OK;
  }
  // Ignores the discipline asked for and lets the held route answer. A caller thus gets route
  // interfaces from an object that does not implement them itself, and the result is whatever the
  // route's own QueryInterface returns.
  HRESULT QueryDisciplineInterface(const QOTUnicodeString&, const IID& iid, void** out) override {
    return route->QueryInterface(iid, out);
  }
  // Together with the three methods below, this makes the object an instance without surroundings:
  // it is no reference, yet it has no reference, father or context product to give. The out
  // pointers are left untouched, so a caller has to go by the E_NOTIMPL.
  bool IsReference() override { return false; }
  HRESULT GetReferenceProduct(void**, const IID&) override { return E_NOTIMPL; }
  HRESULT GetFatherProduct(void**, const IID&) override { return E_NOTIMPL; }
  HRESULT GetContextProduct(void**, const IID&) override { return E_NOTIMPL; }

  // Created with the product and held by it, so the route stays alive at least as long as the
  // object that hands it out.
  QOTHandle<Route> route = QOTMake<Route>();
};

// The first copy index alone decides who gets which point. With 2 and 5 the source still has
// points 1 to 4 and the copy has 5 and 6, although the split index is 2; 3 and 3 gives 1 to 2 and
// 3 to 6. The placement turns and shifts the route, so a mix-up of local and global coordinates
// would show.
TEST_F(SplitTest, TheSourceKeepsThePointsBeforeTheFirstCopyIndex) {
  for (const auto& [s, f] : {std::pair{3, 4}, {3, 3}, {2, 5}, {1, 3}, {4, 5}}) {
    SCOPED_TRACE(testing::Message() << s << ", " << f);
    const OccurrenceHandle route = AddRoute(
        Root(), {.points = {{0, 0, 0}, {900, 0, 0}, {900, 900, 0}, {1800, 900, 0}, {1800, 900, 900}, {2700, 900, 900}},
                 .bendRadius = 200,
                 .placement = QuarterTurnThen({5, 6, 7})});
    const Points points = GlobalPoints(route);
    // Point 6 lies in the copy's half for all five pairs, as the largest first copy index is 5. It
    // is held by identity, because after the split the route has no sixth point to ask for.
    const QOTISpecObject_var lost = RoutePoint(route, 6);
    const OccurrenceHandle copy = CopyRoute(route);
    // The counterpart on the copy: the smallest first copy index is 3, so point 1 falls away from
    // the copy in all five pairs.
    const QOTISpecObject_var surplus = RoutePoint(copy, 1);

    ASSERT_EQ(Split(route, copy, s, f), S_OK);
    EXPECT_TRUE(AreAt(GlobalPoints(route), Stretch(points, 1, f - 1)));
    EXPECT_TRUE(AreAt(GlobalPoints(copy), Stretch(points, f, 6)));
    // The solid must end where the points end. The list counts from 0, so points[f - 2] is point f
    // - 1, the last that the source keeps; for 3 and 4 that is points[2], or point 3. No update is
    // asked for in between, so the split itself has to rebuild both solids.
    EXPECT_TRUE(AreAt(FacesOf(route), {points[0], points[f - 2]}));
    EXPECT_TRUE(AreAt(FacesOf(copy), {points[f - 1], points[5]}));
    EXPECT_TRUE(IsDeleted(lost));
    EXPECT_TRUE(IsDeleted(surplus));
  }
}

TEST_F(SplitTest, TheHalvesCanBeReadStraightAfterTheSplit) {
  // Both halves have a point that was moved without an update.
  const OccurrenceHandle route = AddRoute(Root(), Straight(6));
  MovePoint(RoutePoint(route, 1), {0, 500, 0});
  MovePoint(RoutePoint(route, 6), {5000, 500, 0});
  // Copied after both moves, so the copy too has its last point at y = 500. Each half therefore
  // has one moved end: point 1 stays with the source, and point 6 becomes the copy's third.
  const OccurrenceHandle copy = CopyRoute(route);

  ASSERT_EQ(Split(route, copy, 3, 4), S_OK);
  // Reads with GlobalPoints and FacesOf rather than Updated, which would hide a half that the
  // split has left out of date.
  EXPECT_TRUE(AreAt(GlobalPoints(route), {{0, 500, 0}, {1000, 0, 0}, {2000, 0, 0}}));
  EXPECT_TRUE(AreAt(GlobalPoints(copy), {{3000, 0, 0}, {4000, 0, 0}, {5000, 500, 0}}));
  EXPECT_TRUE(AreAt(FacesOf(route), {{0, 500, 0}, {2000, 0, 0}}));
  EXPECT_TRUE(AreAt(FacesOf(copy), {{3000, 0, 0}, {5000, 500, 0}}));
}

TEST_F(SplitTest, PointsThatLeaveAPortAreTakenOutOfEachHalfAsTheyStand) {
  // Points 2 and 6 leave the ports of the pump and the tank, from vertices that are filed under them.
  const OccurrenceHandle route = AddRoute(Root(), Straight(5));
  ConnectToPort(route, 1, PlacePart(Root(), {.ports = {{.origin = {0, 0, 0}}}}), 1);
  ConnectToPort(route, 5, PlacePart(Root(), {.ports = {{.origin = {4000, 0, 0}, .direction = -QOTMathI}}}), 1);
  // The later point goes in first, so that its index is not shifted by the other. This one lands
  // at x = 3800 as point 5 and becomes point 6 once the next is inserted at x = 200. The route
  // then has seven points, at 0, 200, 1000, 2000, 3000, 3800 and 4000.
  InsertDirectionalPoint(route, 5, 5, 200);
  InsertDirectionalPoint(route, 2, 1, 200);
  const OccurrenceHandle copy = CopyRoute(route);
  // Both lists are filled before the split, while the indices still name these points: 4 to 7
  // leave the source, and 1 to 3 leave the copy.
  std::vector<QOTISpecObject_var> moved;
  std::vector<QOTISpecObject_var> surplus;
  for (int index = 4; index <= 7; ++index) moved.push_back(RoutePoint(route, index));
  for (int index = 1; index <= 3; ++index) surplus.push_back(RoutePoint(copy, index));

  ASSERT_EQ(Split(route, copy, 3, 4), S_OK);
  EXPECT_TRUE(AreAt(Updated(route), {{0, 0, 0}, {200, 0, 0}, {1000, 0, 0}}));
  EXPECT_TRUE(AreAt(Updated(copy), {{2000, 0, 0}, {3000, 0, 0}, {3800, 0, 0}, {4000, 0, 0}}));
  for (const QOTISpecObject_var& point : surplus) EXPECT_TRUE(IsDeleted(point));
  // Without the route's clean-up, the points that the source has given up stay in its part, hidden; the clean-up
  // deletes them.
  for (const QOTISpecObject_var& point : moved) EXPECT_TRUE(!IsDeleted(point) && !IsShown(point));
}

// With five points, two on each side means a first copy index of 3 or 4. So 1 and 2 fails because
// the source would keep one point, and 4 and 5 because the copy would. The split index must be at
// least 1 and no greater than the first copy index, which rules out -1 and 3 as well as 3 and 2.
TEST_F(SplitTest, RefusesWhatIsNoSplitBeforeAnythingChanges) {
  const OccurrenceHandle route = AddRoute(Root(), Straight(5));
  const OccurrenceHandle insulation = Insulate(route, {.start = 1, .end = 5});
  const OccurrenceHandle copy = CopyRoute(route);
  const OccurrenceHandle part = PlacePart(Root(), {});
  // Drops the traces that building the model may have left, so that the check for an empty list
  // below speaks of the split calls alone.
  TakeTraces();

  // Each half must keep two points at least.
  for (const auto& [s, f] : {std::pair{0, 1}, {-1, 3}, {1, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 5}, {2, 6}, {5, 6}})
    EXPECT_EQ(Split(route, copy, s, f), E_INVALIDARG);
  // From here on the indices are 2 and 3, which are valid for five points, so a refusal must come
  // from the second argument: null, the route itself, a reference instead of an occurrence, or a
  // route of six points where five are needed.
  EXPECT_EQ(Split(route, nullptr, 2, 3), E_INVALIDARG);
  EXPECT_EQ(Split(route, route, 2, 3), E_INVALIDARG);
  QOTIPLMNavReference_var reference;
  QOTIPLMNavOccurrence_var(route)->GetReference(reference.Put());
  EXPECT_EQ(Split(route, reference, 2, 3), E_INVALIDARG);
  EXPECT_EQ(Split(route, AddRoute(Root(), Straight(6)), 2, 3), E_INVALIDARG);
  EXPECT_EQ(Split(route, QOTMake<Unplaced>(), 2, 3), E_FAIL);
  EXPECT_TRUE(TakeTraces().empty());
  EXPECT_EQ(Split(route, part, 2, 3), E_FAIL);
  // The placed part is the one candidate here whose failure is traced. The list was taken just
  // before, so the single entry belongs to this call.
  const std::vector<Trace> traces = TakeTraces();
  ASSERT_EQ(traces.size(), 1U);
  EXPECT_EQ(traces[0].line, 296);
  EXPECT_EQ(traces[0].condition, "nullptr == pIRvxNewRoute");

  EXPECT_FALSE(QOTIRvxSplit_var(part));
  // Both routes still have their five points and the insulation still spans 1 to 5, so none of the
  // refusals came after a partial change.
  EXPECT_EQ(GlobalPoints(route).size(), 5U);
  EXPECT_EQ(GlobalPoints(copy).size(), 5U);
  EXPECT_EQ(SpanOf(insulation), Nodes(1, 5));
}

// The attributes are set before the copy is made, so the test covers copying and splitting
// together and does not tell which of them carries a value over. Both settings of the variable
// must give the same result.
TEST_F(SplitTest, TheCopyTakesTheEffectivityTheLineAndTheEndStyle) {
  for (const int byExpression : {0, 1}) {
    const ScopedVariable variable("LA_HDV_DecoupleVariantEvolutionDeactivate", byExpression);
    const OccurrenceHandle route = AddRoute(Root(), Straight(4));
    const QOTIOrzLogicalLine_var line = MakeLogicalLine();
    line->AddMember(route);
    QOTOrzPLMServices::SetEffectivityExpressionOfInstance(route, "Winter");
    // Port 2 is the far end of the route, which goes to the copy. The style must therefore come
    // back as the copy's second end style.
    SetAttributes(PortOf(route, 2), {{"V_EndStyle", Value::Text("Flanged")}});

    const OccurrenceHandle copy = SplitOff(route, 2, 3);
    QOTUnicodeString text;
    QOTOrzPLMServices::GetEffectivityExpressionOfInstance(copy, text);
    EXPECT_EQ(text, "Winter");
    QOTUnicodeString firstStyle;
    // The variable text still holds "Winter" from the check above, so finding "Flanged" in it
    // proves that the call wrote the second style.
    QOTIOrzRoute_var(copy)->GetEndStyles(firstStyle, text);
    EXPECT_EQ(text, "Flanged");
    QOTCountedList groups;
    QOTIOrzGroupable_var(copy)->ListGroups(groups);
    EXPECT_EQ(ObjectsIn(groups), Objects{line});
  }
}

TEST_F(SplitTest, ShowsTheCopysGeometryOnlyOnRequest) {
  for (const int active : {0, 1}) {
    const ScopedVariable variable("LA_HDV_AlternateRouteGeo", active);
    const OccurrenceHandle route = AddRoute(Root(), Straight(4));
    const OccurrenceHandle copy = CopyRoute(route);
    // A point of the copy that is not one of its route points. It must stay hidden in both passes,
    // so showing the geometry may not bring up what else the copy contains.
    const QOTISpecObject_var construction = AddPoint(copy, {1, 2, 3});
    // Starts from hidden geometry, so that a shown result can come from nothing but the split.
    rvx::Hide(GeomRouteFeatureOf(copy));
    ASSERT_EQ(Split(route, copy, 2, 3), S_OK);
    EXPECT_EQ(IsShown(GeomRouteFeatureOf(copy)), active == 1);
    EXPECT_FALSE(IsShown(construction));
  }
}

TEST_F(SplitTest, ACopyWhoseGeometryCannotBeShownIsNotSplit) {
  const ScopedVariable variable("LA_HDV_AlternateRouteGeo", 1);
  const OccurrenceHandle route = AddRoute(Root(), Straight(4));
  const OccurrenceHandle copy = CopyRoute(route);
  const struct {
    QOTBaseUnknown_var copy;
    int line;
    const char* condition;
  } cases[] = {
      {QOTMake<Unplaced>(), 302, "(((HRESULT)(hr)) < 0) || !hSpecObj"},
      {copy, 308, "(((HRESULT)(hr)) < 0)"},
  };
  for (const auto& [candidate, line, condition] : cases) {
    SCOPED_TRACE(line);
    TakeTraces();
    {
      // The inner scope ends the fault right after the split, so that the reads below run
      // undisturbed.
      const host::ArmedFault refused(1);
      EXPECT_EQ(Split(route, candidate, 2, 3), E_FAIL);
    }
    const std::vector<Trace> traces = TakeTraces();
    ASSERT_EQ(traces.size(), 1U);
    EXPECT_EQ(traces[0].line, line);
    EXPECT_EQ(traces[0].condition, condition);
    EXPECT_EQ(traces[0].operation, "QOTERvxSplitOcc::SplitRoute");
    // Both routes still have four points, so the failure must come before the split takes any out,
    // even though the source itself is in order.
    EXPECT_EQ(GlobalPoints(route).size(), 4U);
    EXPECT_EQ(GlobalPoints(copy).size(), 4U);
  }
}

TEST_F(SplitTest, TheSectionOfTheCopyStandsAsItDid) {
  // Climbing turns the top of the duct backward, and the level bend after that lays it on its side.
  const OccurrenceHandle duct =
      AddRoute(Root(), {.discipline = kHvacDiscipline,
                        .points = {{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {2000, 0, 1000}, {2000, 1000, 1000}},
                        .bendRadius = 300,
                        .profile = QOTWqmProfile{.type = kRectangleProfile, .firstDim = 200, .secondDim = 100},
                        .placement = QuarterTurnThen({})});
  // The copy starts at point 3, where the climb begins. In the route's own axes the top points to
  // +z along the first run and to -x on the climb; the placement turns -x into -y, hence {0, -1,
  // 0}. The run that gave the section this attitude stays with the source, so the copy cannot
  // derive it from its own points.
  const OccurrenceHandle copy = SplitOff(duct, 2, 3);
  EXPECT_TRUE(PointsAlong(SweepOf(copy)->UpAt(0.0), {0, -1, 0}));
}

TEST_F(SplitTest, PointsBuiltOnThoseOfTheOtherHalfStayInPlace) {
  const OccurrenceHandle route = AddRoute(Root(), Straight(4));
  // Lands at x = 1400, counted from the point at x = 1000. The offset point after it lands at 3000
  // - 2500 = 500 and becomes point 2. The six points are then 0, 500, 1000, 1400, 2000 and 3000.
  InsertDirectionalPoint(route, 3, 2, 400, QOTMathI);
  InsertOffsetPoint(route, 2, 5, {-2500, 0, 0});
  const Points points = GlobalPoints(route);

  // Cuts both dependencies, one in each direction: the source keeps x = 500, which was built on
  // the copy's last point, and the copy keeps x = 1400, which was built on the source's last.
  // Updating both halves would move a point whose support was lost or confused.
  const OccurrenceHandle copy = SplitOff(route, 3, 4);
  EXPECT_TRUE(AreAt(Updated(route), Stretch(points, 1, 3)));
  EXPECT_TRUE(AreAt(Updated(copy), Stretch(points, 4, 6)));
}

TEST_F(SplitTest, CopiedPointsFollowWhatTheirOriginalsFollowed) {
  const OccurrenceHandle header = AddRoute(Root(), {.points = {{3000, -500, 0}, {3000, 1500, 0}}});
  const OccurrenceHandle feed = AddRoute(Root(), {.points = {{0, -500, 0}, {0, 1500, 0}}});
  const OccurrenceHandle frame = PlacePart(Root(), {});
  const QOTISpecObject_var mark = AddPoint(frame, {4000, 0, 0});
  const OccurrenceHandle route = AddRoute(Root(), Straight(5));
  // Point 1 hangs on the feed and point 4 on the header, each 500 along from a first point at y =
  // -500, so both lie at y = 0. The split sends the second branch to the copy and leaves the first
  // with the source.
  BranchFrom(route, 1, feed, 1, 500);
  BranchFrom(route, 4, header, 1, 500);
  Route(route)->ReplacePoint(ImportFeature(mark, frame, route), 5, nullptr, true, false);
  InsertOffsetPoint(route, 6, 5, {500, 0, 0});
  const OccurrenceHandle copy = CopyRoute(route);
  // What the copy has of the imported point, which follows nothing.
  const QOTISpecObject_var frozen = RoutePoint(copy, 5);

  // The copy keeps points 3 to 6. Its frozen fifth point has to be replaced by one that follows
  // the mark again, which is why the old one must be deleted while the position stays the same.
  ASSERT_EQ(Split(route, copy, 2, 3), S_OK);
  EXPECT_TRUE(AreAt(Updated(copy), {{2000, 0, 0}, {3000, 0, 0}, {4000, 0, 0}, {4500, 0, 0}}));
  EXPECT_TRUE(IsDeleted(frozen));
  // Moves the originals after the split to prove that the links are live. The branch stays 500
  // along the header, so it goes to y = -400 + 500 = 100, and the imported point follows the mark
  // to z = 70.
  MovePoint(RoutePoint(header, 1), {3000, -400, 0});
  MovePoint(mark, {4000, 0, 70});
  EXPECT_TRUE(AreAt(Stretch(Updated(copy), 2, 3), {{3000, 100, 0}, {4000, 0, 70}}));

  // Neither half keeps a link that only the other needs.
  for (const auto& [main, half] : {std::pair{feed, route}, {header, copy}}) {
    std::vector<rvx::Connection> connections;
    rvx::ListConnections(main, connections);
    EXPECT_FALSE(connections.empty());
    for (const rvx::Connection& connection : connections) EXPECT_EQ(connection.object, half);
  }
}

TEST_F(SplitTest, EveryKindOfPointStillFollowsItsSupports) {
  using enum PointConstruction;
  const OccurrenceHandle frame =
      AddRoute(Root(), {.points = {{0, 2000, 0}, {1000, 2000, 0}, {1000, 3000, 0}}, .bendRadius = 200});
  // The line and the plane are built in the frame's own container, so they move along when the
  // frame is lifted.
  const QOTIPVQFactory_var shapes(ContainerOf(frame));
  const QOTISpecObject_var a = RoutePoint(frame, 1);
  const QOTISpecObject_var b = RoutePoint(frame, 2);
  const QOTISpecObject_var line = shapes->CreateLinePointPoint(a, b);
  const QOTISpecObject_var plane = shapes->CreatePlaneFromPointAndVectors({0, 500, 70}, QOTMathJ, -QOTMathI);
  const QOTISpecObject_var curve = rvx::RouteCurveOf(QOTIWqmGeomRoute_var(GeomRouteFeatureOf(frame)));
  // The expected positions are global and include the final lift of 5. The bend of radius 200 at
  // (1000, 2000) has its centre at (800, 2200) and touches the first run at x = 800. The plane
  // lies at z = 70, so points laid onto it end at 75.
  const struct {
    PointConstruction construction;
    PointSupports supports;
    QOTMathPoint lifted;
    QOTISpecObject_var plane = nullptr;  ///< Onto which a point between is laid.
  } cases[] = {
      {kDirectional, {frame, b, line}, {1100, 2000, 5}}, {kBetween, {frame, a, b}, {500, 2000, 5}},
      {kOnPlane, {frame, plane, line}, {100, 500, 75}},  {kOnSurface, {frame, plane, b}, {1000, 2000, 75}},
      {kCentre, {frame, curve}, {800, 2200, 5}},         {kTangent, {frame, curve, line}, {800, 2000, 5}},
      {kBetween, {frame, a, b}, {500, 2000, 75}, plane},
  };
  for (const auto& [construction, supports, lifted, onto] : cases) {
    SCOPED_TRACE(static_cast<int>(construction));
    // The previous pass left the frame 5 higher. Without the reset, the supports would start from
    // there instead of from the heights that the cases assume.
    QOTIFluMovable_var(frame)->SetAbsPosition({});
    RouteSpec spec = Straight(4);
    spec.placement = QuarterTurnThen({5, 6, 7});
    const OccurrenceHandle route = AddRoute(Root(), spec);
    // One point for each half: point 1 stays with the source, and point 4 ends up as the last of
    // the copy. The same kind is thus checked where it was built and where it had to be carried
    // over.
    for (const int index : {1, 4}) {
      const QOTISpecObject_var point = BuildRoutePoint(route, index, construction, supports);
      if (onto) QOTIPVQPointBetween_var(point)->SetInput3(ImportFeature(onto, frame, route));
    }
    Update(Root());

    const OccurrenceHandle copy = SplitOff(route, 2, 3);
    // Lifted after the split, so a point that merely kept its old position would be 5 too low.
    QOTIFluMovable_var(frame)->SetAbsPosition(QOTMathTransformation::Translation({0, 0, 5}));
    EXPECT_TRUE(IsAt(Updated(route).front(), lifted));
    EXPECT_TRUE(IsAt(Updated(copy).back(), lifted));
  }
}

TEST_F(SplitTest, ADirectionalPointOfTheCopyKeepsADirectionOfItsOwn) {
  const OccurrenceHandle frame = AddRoute(Root(), {.points = {{0, 2000, 0}, {1000, 2000, 0}}});
  const QOTISpecObject_var line =
      QOTIPVQFactory_var(ContainerOf(frame))->CreateLinePointPoint(RoutePoint(frame, 1), RoutePoint(frame, 2));
  const OccurrenceHandle route = AddRoute(Root(), Straight(4));
  BuildRoutePoint(route, 4, PointConstruction::kDirectional, {frame, RoutePoint(frame, 2), line});
  Update(Root());
  const OccurrenceHandle copy = CopyRoute(route);
  const auto directionOf = [](const QOTIWqmGeomDirectionalPoint_var& point) {
    QOTISpecObject_var direction;
    point->GetDirection(direction, QOTIWqmGeomDirectionalPoint::kMainDirection);
    return QOTIPVQDirection_var(direction);
  };
  // A line along z in the copy's own container, unlike the frame's line along x that the original
  // follows. The two cannot be mistaken for each other when the element is read back.
  const QOTISpecObject_var own =
      QOTIPVQFactory_var(ContainerOf(copy))->CreateLinePointPoint(AddPoint(copy, {}), AddPoint(copy, {0, 0, 1}));
  directionOf(RoutePoint(copy, 4))->SetElement(own);

  ASSERT_EQ(Split(route, copy, 2, 3), S_OK);
  QOTISpecObject_var element;
  // The copy loses points 1 and 2, so its former point 4 is now point 2. Relinking it to the
  // supports of the original must not overwrite the direction that it was given.
  directionOf(RoutePoint(copy, 2))->GetElement(element);
  EXPECT_TRUE(element == own);
}

TEST_F(SplitTest, APointThatADirectionalPointHoldsLeavesTheCopyWithIt) {
  const OccurrenceHandle route = AddRoute(Root(), Straight(4));
  // First at x = 200, counted from point 1. The new reference point at x = 500 then moves it to
  // 500 + 200 = 700.
  const QOTIWqmGeomDirectionalPoint_var directional = InsertDirectionalPoint(route, 2, 1, 200, QOTMathI);
  // It counts from a point of its own, 200 before x = 700.
  directional->SetReferencePoint(rvx::CreateCoordPoint({500, 0, 0}, QOTISpecObject_var(directional)));
  Update(route);
  const OccurrenceHandle copy = CopyRoute(route);
  // Fetched while the directional point is still on the copy. The father check shows that the
  // reference point belongs to it, so it has to go when the split removes points 1 to 3.
  QOTISpecObject_var held;
  QOTIWqmGeomDirectionalPoint_var(RoutePoint(copy, 2))->GetReferencePoint(held.Put());
  ASSERT_TRUE(held);
  EXPECT_TRUE(held->GetFather() == RoutePoint(copy, 2));

  ASSERT_EQ(Split(route, copy, 3, 4), S_OK);
  EXPECT_TRUE(IsDeleted(held));
  EXPECT_TRUE(AreAt(Updated(route), {{0, 0, 0}, {700, 0, 0}, {1000, 0, 0}}));
  EXPECT_TRUE(AreAt(Updated(copy), {{2000, 0, 0}, {3000, 0, 0}}));
}

// The opposite of the case above: here the reference is a point of the route itself. The copy
// drops its directional point but must keep the point at x = 1000 that it counted from, while the
// source keeps x = 700 though that reference has left it.
TEST_F(SplitTest, APointOfTheRouteThatADirectionalPointCountsFromStaysOnTheCopy) {
  const OccurrenceHandle route = AddRoute(Root(), Straight(4));
  // At x = 700, 300 back from the point at x = 1000, which is the copy's first.
  InsertDirectionalPoint(route, 2, 2, 300, -QOTMathI);
  Update(route);
  const OccurrenceHandle copy = CopyRoute(route);

  ASSERT_EQ(Split(route, copy, 2, 3), S_OK);
  EXPECT_TRUE(AreAt(Updated(route), {{0, 0, 0}, {700, 0, 0}}));
  EXPECT_TRUE(AreAt(Updated(copy), {{1000, 0, 0}, {2000, 0, 0}, {3000, 0, 0}}));
}

TEST_F(SplitTest, OnlyThePointsOfACentreBundleGetTheirRelationsNamed) {
  // Gives the parameter behind the x coordinate, through which a formula can drive the point.
  const auto xOf = [](QOTBaseUnknown* route, int index) {
    QOTILmvParm_var x;
    QOTILmvParm_var y;
    QOTILmvParm_var z;
    QOTIPVQPointCoord_var(RoutePoint(route, index))->GetCoordinates(x, y, z);
    return x;
  };
  const OccurrenceHandle route = AddRoute(Root(), Straight(4));
  const QOTILmvRelationFactory_var factory(ContainerOf(route));
  // The formulas agree with the straight route, 1000 * 2 = 2000 and 1000 * 3 = 3000, so they move
  // nothing. Their input is point 2, which stays with the source, while the points that they drive
  // become points 1 and 2 of the copy.
  factory->CreateFormula("RelationCenterBundle", "", "", xOf(route, 3), {xOf(route, 2)}, "a1 * 2", nullptr, false);
  factory->CreateFormula("Spacing", "", "", xOf(route, 4), {xOf(route, 2)}, "a1 * 3", nullptr, false);

  const OccurrenceHandle copy = SplitOff(route, 2, 3);
  EXPECT_EQ(QOTIAlias_var(xOf(copy, 1)->GetDrivingRelation())->GetAlias(), "RelationCenterBundle");
  EXPECT_NE(QOTIAlias_var(xOf(copy, 2)->GetDrivingRelation())->GetAlias(), "RelationCenterBundle");
  EXPECT_TRUE(AreAt(Updated(copy), {{2000, 0, 0}, {3000, 0, 0}}));
}

TEST_F(SplitTest, ACopyThatCannotBeUpdatedLosesItsOrphansAndTheSourceStaysWhole) {
  const OccurrenceHandle route = AddRoute(Root(), Straight(4));
  InsertDirectionalPoint(route, 5, 4, 400, QOTMathI);
  const OccurrenceHandle copy = CopyRoute(route);
  // Placed under the copy's geometry without being one of its route points, so that it belongs to
  // nothing that the split would keep.
  const QOTISpecObject_var orphan = rvx::CreateCoordPoint({1, 2, 3}, GeomRouteFeatureOf(copy));
  const QOTISpecObject_var directional = RoutePoint(copy, 5);
  // Leaves the copy with a right angle at (3000, 0, 0) between legs of 100 and 400. A bend of
  // radius 5000 would need 5000 on each leg, so the copy's update must fail.
  MovePoint(RoutePoint(copy, 3), {3000, 100, 0});
  QOTIWqmGeomRoute_var(GeomRouteFeatureOf(copy))->SetDefaultBendRadius(5000);

  EXPECT_EQ(Split(route, copy, 2, 3), E_FAIL);
  EXPECT_TRUE(IsDeleted(orphan));
  EXPECT_FALSE(IsDeleted(directional));
  // The source still has its four points and the directional one, so its points may be given up no
  // earlier than the copy has been updated.
  EXPECT_EQ(Updated(route).size(), 5U);
}

/// Where the split below may leave a model of its own, by the steps that pass a failure over and their calls.
const std::vector<PassedOverStep> kPassedOverBySplit = {
    {.step = kActivation, .kind = host::ArmedFault::kEdit, .calls = {2}},
    {.step = kStraddling, .kind = host::ArmedFault::kEdit, .calls = {7, 8, 17, 18, 24, 25, 26, 40}},
    {.step = kStraddling, .kind = host::ArmedFault::kLookup, .calls = {170, 174, 175, 236, 256, 257, 258}},
    {.step = kParallelRouteListing, .kind = host::ArmedFault::kRead, .calls = {79, 80, 85, 86, 91, 92}},
    {.step = kParallelRouteListing, .kind = host::ArmedFault::kLookup, .calls = {76, 87, 88, 90, 91, 93, 94}},
    {.step = kRemoval, .kind = host::ArmedFault::kEdit, .calls = {76}},
    {.step = kRemoval, .kind = host::ArmedFault::kRead, .calls = {395, 396, 451, 452, 453}},
    {.step = kRemoval, .kind = host::ArmedFault::kLookup, .calls = {452, 454, 535, 537, 539}},
    {.step = kCarriedBranchImports, .kind = host::ArmedFault::kEdit, .calls = {83, 84}},
    {.step = kCarriedBranchImports, .kind = host::ArmedFault::kLookup, .calls = {552, 553}},
    {.step = kSplitEndConnection, .kind = host::ArmedFault::kEdit, .calls = {88, 89}},
    {.step = kSplitEndConnection, .kind = host::ArmedFault::kLookup, .calls = {573}},
    {.step = kReattachment, .kind = host::ArmedFault::kEdit, .calls = {94, 95, 100, 101, 105, 109}},
    {.step = kReattachment, .kind = host::ArmedFault::kRead, .calls = {531}},
    {.step = kReattachment, .kind = host::ArmedFault::kLookup, .calls = {601, 602, 618, 619, 634, 635}},
    {.step = kParallelRouteUpdate, .kind = host::ArmedFault::kEdit, .calls = {118, 120, 122, 124, 127}},
    {.step = kParallelRouteUpdate,
     .kind = host::ArmedFault::kRead,
     .calls = {561, 562, 580, 584, 589, 590, 591, 592, 614, 618, 623, 624, 625, 626, 652}},
    {.step = kParallelRouteUpdate,
     .kind = host::ArmedFault::kLookup,
     .calls = {694, 695, 696, 697, 701, 705, 711, 719, 720, 721, 730, 744, 748,
               752, 753, 759, 767, 768, 769, 778, 792, 796, 800, 806, 822, 836}},
};

/// Refuses, or raises an error at, one edit after another.
TEST(SplitFaults, SuccessIsReportedOnlyForARouteThatWasSplit) {
  TheModule();
  // Counts the attempts that end with the split's own user message. The check after the sweep
  // needs at least one, or the checks on that message would pass without having run.
  int userErrors = 0;
  SweepAgainstCleanModel(
      [&](const Attempt& attempt) -> std::optional<std::string> {
        const Model model;
        const OccurrenceHandle route = AddRoute(model.Root(), Straight(6));
        const OccurrenceHandle branch = AddRoute(model.Root(), {.points = {{0, 0, 0}, {3500, 900, 0}}});
        const OccurrenceHandle next = AddRoute(model.Root(), {.points = {{0, 0, 0}, {7000, 0, 0}}});
        // What hangs on the route sits beyond the cut at 3 and 4: this branch at 3000 + 500 =
        // 3500, the next route at the far end, and the port at 4500. All three have to change over
        // to the copy without moving.
        BranchFrom(branch, 1, route, 4, 500);
        ConnectToPort(next, 1, route, 2);
        AddBranchPort(route, {.index = 5, .point = {4500, 0, 0}});
        AddParallelRoute(model.Root(), route, {.offset = {0, 0, 300}});
        Insulate(route, {.start = 2, .end = 5});
        const OccurrenceHandle copy = CopyRoute(route);
        // Clears the error of earlier work, so that one found below was raised during this
        // attempt.
        QOTError::QOTCleanLastError();

        // The split alone runs inside the attempt, so the model is built and checked outside the
        // call that is made to fail.
        const HRESULT result = attempt([&] { return Split(route, copy, 3, 4); });
        // Whatever the outcome, no insulation is left on a node that its route has lost, and each half's solid runs
        // between the points that it has.
        for (QOTBaseUnknown* half : {route.Get(), copy.Get()}) {
          for (QOTBaseUnknown* insulation : InsulationsOn(half)) EXPECT_NE(SpanOf(insulation), Nodes(0, 0));
        }
        const Points points = GlobalPoints(copy);
        EXPECT_TRUE(AreAt(FacesOf(copy), {points.front(), points.back()}));
        if (const QOTHandle<QOTError> error = QOTError::QOTGetLastError();
            error && error->GetMsgId() == "RvxSplitError") {
          ++userErrors;
          EXPECT_TRUE(FAILED(result));
          EXPECT_EQ(error->GetNLSParameters(), QOTListValQOTUnicodeString{QOTIAlias_var(copy)->GetAlias()});
        }
        // A failed split has no model to compare. Its invariants were checked above, and
        // everything below holds for a reported success.
        if (FAILED(result)) return std::nullopt;
        EXPECT_TRUE(AreAt(Updated(route), {{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}}));
        EXPECT_TRUE(AreAt(Updated(copy), {{3000, 0, 0}, {4000, 0, 0}, {5000, 0, 0}}));
        EXPECT_TRUE(IsAt(Updated(branch)[0], {3500, 0, 0}));
        EXPECT_TRUE(IsAt(Updated(next)[0], {5000, 0, 0}));
        EXPECT_TRUE(IsAt(GlobalPosition(PortGeometryOf(copy, 3)), {4500, 0, 50}));
        // The insulation from 2 to 5 crosses the cut and must continue on both sides. The source
        // keeps 2 to 3, and nodes 4 and 5 become 4 - 3 = 1 and 5 - 3 = 2 on the copy.
        EXPECT_EQ(SpanOf(InsulationsOn(route).at(0)), Nodes(2, 3));
        EXPECT_EQ(SpanOf(InsulationsOn(copy).at(0)), Nodes(1, 2));
        Update(model.Root());
        return DescribeModel(model.Root());
      },
      kPassedOverBySplit);
  EXPECT_GT(userErrors, 0);
}

/// The same for the cuts of a parallel route below, at 3 and 4, at 3 and 3, and at 2 and 5, whose reads and lookups
/// are swept at the first alone.
const std::vector<PassedOverStep> kPassedOverAtSplit34 = {
    {.step = kActivation, .kind = host::ArmedFault::kEdit, .calls = {2}},
    {.step = kStraddling,
     .kind = host::ArmedFault::kEdit,
     .calls = {7, 8, 14, 15, 24, 25, 31, 32, 33, 47, 65, 66, 72, 73, 74, 88}},
    {.step = kStraddling,
     .kind = host::ArmedFault::kLookup,
     .calls = {267, 271, 272, 289, 293, 294, 379, 399, 400, 401, 518, 538, 539, 540}},
    {.step = kParallelPoints,
     .kind = host::ArmedFault::kEdit,
     .calls = {100, 102, 103, 106, 107, 112, 113, 116, 118, 119, 120, 122, 123, 124, 126, 127, 128}},
    {.step = kParallelPoints,
     .kind = host::ArmedFault::kRead,
     .calls = {454, 455, 457, 567, 569, 571, 573, 575, 577, 579, 581, 583, 585, 587, 589, 591, 593, 595,
               597, 641, 644, 647, 650, 655, 656, 657, 658, 659, 660, 661, 662, 663, 685, 686, 687, 688,
               689, 690, 691, 692, 693, 694, 695, 696, 718, 719, 720, 722, 724, 725, 726, 727, 728, 729}},
    {.step = kParallelPoints,
     .kind = host::ArmedFault::kLookup,
     .calls = {621, 622, 623, 627, 717, 718, 719, 735, 736, 737, 738, 739, 774, 777, 779, 781, 783, 785,
               787, 789, 791, 793, 795, 797, 799, 801, 803, 805, 807, 846, 855, 856, 857, 858, 859, 860,
               863, 864, 865, 866, 867, 868, 871, 887, 898, 899, 900, 902, 903, 904, 905, 906, 907, 908,
               909, 912, 928, 939, 940, 941, 943, 944, 945, 946, 947, 948, 949, 952, 966, 977}},
    {.step = kRemoval, .kind = host::ArmedFault::kEdit, .calls = {147, 155, 156}},
    {.step = kRemoval, .kind = host::ArmedFault::kRead, .calls = {903, 904, 918, 919, 920, 921, 933, 934, 935, 936}},
    {.step = kRemoval,
     .kind = host::ArmedFault::kLookup,
     .calls = {1143, 1145, 1167, 1169, 1170, 1182, 1184, 1186, 1189, 1190, 1191}},
    {.step = kSplitEndConnection, .kind = host::ArmedFault::kEdit, .calls = {159, 160}},
    {.step = kSplitEndConnection, .kind = host::ArmedFault::kLookup, .calls = {1210}},
    {.step = kReattachment,
     .kind = host::ArmedFault::kEdit,
     .calls = {165, 166, 171, 172, 176, 180, 185, 186, 191, 192, 196, 200}},
    {.step = kReattachment, .kind = host::ArmedFault::kRead, .calls = {1038, 1055}},
    {.step = kReattachment,
     .kind = host::ArmedFault::kLookup,
     .calls = {1238, 1239, 1255, 1256, 1271, 1272, 1298, 1299, 1315, 1316, 1331, 1332}},
    {.step = kHiding, .kind = host::ArmedFault::kEdit, .calls = {213, 214}},
};
// Lists edits alone, since this cut is swept with the default of its case. The call numbers keep
// rising from step to step, so an edit added early in the split shifts the entries after it.
const std::vector<PassedOverStep> kPassedOverAtSplit33 = {
    {.step = kActivation, .kind = host::ArmedFault::kEdit, .calls = {2}},
    {.step = kStraddling,
     .kind = host::ArmedFault::kEdit,
     .calls = {14, 15, 24, 25, 31, 32, 33, 47, 65, 66, 72, 73, 74, 88, 119, 120}},
    {.step = kParallelPoints,
     .kind = host::ArmedFault::kEdit,
     .calls = {123, 125, 126, 129, 130, 133, 135, 136, 137, 139, 140, 141, 143, 144, 145, 147, 148, 149}},
    {.step = kRemoval, .kind = host::ArmedFault::kEdit, .calls = {179, 180}},
    {.step = kSplitEndConnection, .kind = host::ArmedFault::kEdit, .calls = {183, 184}},
    {.step = kReattachment,
     .kind = host::ArmedFault::kEdit,
     .calls = {189, 190, 195, 196, 200, 204, 209, 210, 215, 216, 220, 224}},
    {.step = kHiding, .kind = host::ArmedFault::kEdit, .calls = {237, 238, 239}},
};
// Edits alone here too. At 2 and 5, points 3 and 4 lie between the two indices: the source keeps
// them as points, but its insulation ends at 2.
const std::vector<PassedOverStep> kPassedOverAtSplit25 = {
    {.step = kActivation, .kind = host::ArmedFault::kEdit, .calls = {2}},
    {.step = kStraddling, .kind = host::ArmedFault::kEdit, .calls = {7, 8, 17, 18, 24, 25, 26, 40}},
    {.step = kParallelPoints, .kind = host::ArmedFault::kEdit, .calls = {63, 65, 66, 67, 69, 70, 71, 73, 74, 75}},
    {.step = kRemoval, .kind = host::ArmedFault::kEdit, .calls = {99, 100}},
    {.step = kSplitEndConnection, .kind = host::ArmedFault::kEdit, .calls = {103, 104}},
    {.step = kReattachment, .kind = host::ArmedFault::kEdit, .calls = {109, 110, 115, 116, 120, 124}},
    {.step = kHiding, .kind = host::ArmedFault::kEdit, .calls = {132}},
};

/// The point of a parallel route at the split index is replaced, which takes along the insulations that end there.
TEST(SplitFaults, EveryCutOfAParallelRouteLeavesItsInsulationsOnItsHalves) {
  TheModule();
  const struct {
    int splitIndex;
    int firstCopyIndex;
    // An insulation ends at the split index on the source, or at its last point if that comes
    // first, and restarts at the first copy index on the copy; a piece with no length is dropped.
    // For 2 and 5, the one from 1 to 6 gives 1 to 2 on both halves, and the one from 2 to 5
    // vanishes. For 3 and 3, the source ends at point 2, so the latter survives on the copy alone,
    // as 1 to 3.
    std::multiset<Nodes> onSource;
    std::multiset<Nodes> onCopy;
    std::vector<PassedOverStep> steps;
    Sweep sweep = kEditsOnly;  ///< The reads and lookups take the same paths at every cut.
  } cases[] = {
      {3, 4, {{1, 3}, {2, 3}}, {{1, 2}, {1, 3}}, kPassedOverAtSplit34, {}},
      {3, 3, {{1, 2}}, {{1, 3}, {1, 4}}, kPassedOverAtSplit33},
      {2, 5, {{1, 2}}, {{1, 2}}, kPassedOverAtSplit25},
  };
  // Collects the spans without regard to the order in which the insulations are listed. A multiset
  // keeps equal spans apart, so a duplicated insulation would not go unnoticed.
  const auto spansOn = [](QOTBaseUnknown* half) {
    std::multiset<Nodes> spans;
    for (QOTBaseUnknown* insulation : InsulationsOn(half)) spans.insert(SpanOf(insulation));
    return spans;
  };
  for (const auto& [s, f, onSource, onCopy, steps, sweep] : cases) {
    SCOPED_TRACE(testing::Message() << s << ", " << f);
    SweepAgainstCleanModel(
        [&](const Attempt& attempt) -> std::optional<std::string> {
          const Model model;
          const OccurrenceHandle master = AddRoute(model.Root(), Straight(6));
          const OccurrenceHandle route = AddParallelRoute(model.Root(), master, {.offset = {0, 0, 300}});
          const OccurrenceHandle next = AddRoute(model.Root(), {.points = {{0, 0, 0}, {7000, 0, 300}}});
          ConnectToPort(next, 1, route, 2);
          Insulate(route, {.start = 2, .end = 5});
          Insulate(route, {.start = 1, .end = 6});
          const OccurrenceHandle copy = CopyRoute(route);

          const HRESULT result = attempt([&] { return Split(route, copy, s, f); });
          // Checked before the result is looked at, so a failed split may not leave an insulation
          // without nodes either.
          for (QOTBaseUnknown* half : {route.Get(), copy.Get()}) EXPECT_FALSE(spansOn(half).contains(Nodes(0, 0)));
          if (FAILED(result)) return std::nullopt;
          Points points;
          // Computed from the layout instead of read from the route: node 4 is at x = 1000 * 3 =
          // 3000, and the offset from the master puts it at z = 300. Updating the halves must
          // reproduce these values at each cut.
          for (int node = 1; node <= 6; ++node) points.push_back({1000.0 * (node - 1), 0, 300});
          EXPECT_TRUE(AreAt(Updated(route), Stretch(points, 1, f - 1)));
          EXPECT_TRUE(AreAt(Updated(copy), Stretch(points, f, 6)));
          EXPECT_TRUE(IsAt(Updated(next)[0], points[5]));
          EXPECT_EQ(spansOn(route), onSource);
          EXPECT_EQ(spansOn(copy), onCopy);
          Update(model.Root());
          return DescribeModel(model.Root());
        },
        steps, sweep);
  }
}

}  // namespace
}  // namespace test
