/*
 * Runs one master interface over two kinds of object, an electrical branch and a fluidic route,
 * and pins down where their answers differ. A branch master lists its members, finds the interval
 * a pick falls in, and can be narrowed once to the run of used segments around a pick; from then
 * on its indices count within that run. A route master hands its questions to the route and cannot
 * be narrowed. Results come back as an HRESULT plus output arguments, so many outputs are preset
 * to a value that shows whether the call wrote them.
 */
#include <optional>
#include <tuple>

#include <routing/QOTIRvxElectrical.h>
#include <routing/QOTIRvxParallelMasterRoute.h>
#include <routing/QOTIWqmGeomRoute.h>
#include <runtime/QOTObject.h>

#include "host/authoring/Electrical.h"
#include "host/knowledge/Parameter.h"
#include "tests/support/Fixture.h"

namespace test {
namespace {

/// Five segments along local X, which is global Y, 100 mm each. The third has a passing point in its middle.
class ElectricalTest : public ModelTest {
 protected:
  // Reads the members back as their global Y, in list order. Rounding removes what the quarter
  // turn leaves in the last digits, so that the lists can be compared exactly.
  static std::vector<double> Stations(const QOTIRvxParallelMasterRoute_var& master) {
    QOTListValQOTISpecObject_var points;
    master->ListPoints(points);
    std::vector<double> stations;
    for (const QOTISpecObject_var& point : points) stations.push_back(std::round(GlobalPosition(point).y));
    return stations;
  }

  // A segment's points leave out its start, which is the end of the one before. With the start at
  // 0 and the passing point at 250, five segments therefore give seven members: 0, 100, 200, 250,
  // 300, 400 and 500. "NONE" and "none" both mark an unused segment, so the case of the name must
  // not matter.
  const Harness harness_ = AddHarness(Root(), {.segments = {{"NONE", {{100, 0, 0}}},
                                                            {"A", {{200, 0, 0}}},
                                                            {"B", {{250, 0, 0}, {300, 0, 0}}},
                                                            {"none", {{400, 0, 0}}},
                                                            {"C", {{500, 0, 0}}}},
                                               .bendRadius = 40,
                                               .profile = {.firstDim = 120, .secondDim = 60},
                                               .placement = QuarterTurnThen({0, 0, 0})});
  // Narrowing changes the state behind this handle although the handle is const. The test
  // framework builds a new fixture for each test, so a narrowed master does not reach the next
  // one.
  const QOTIRvxParallelMasterRoute_var master_{harness_.branch};
  int segment_ = 0;
  QOTMathPoint start_;
  QOTMathPoint end_;
};

TEST_F(ElectricalTest, APickNarrowsTheMasterToTheUsedSegmentsAroundIt) {
  struct Case {
    double picked;
    int segment;
    std::vector<double> stations;
  };
  // The segment number counts segments, not intervals between members: 450 is in segment 5, though
  // 400 to 500 is the sixth interval. A pick at 200, where A and B meet, belongs to B, yet the run
  // is the same as for 150. A pick in the unused segment at 350 succeeds and leaves no members.
  for (const Case& c : {Case{150, 2, {100, 200, 250, 300}}, Case{200, 3, {100, 200, 250, 300}},
                        Case{450, 5, {400, 500}}, Case{350, 4, {}}}) {
    const QOTIRvxParallelMasterRoute_var master(harness_.branch);
    // The branch runs along Y, so 3 in X and 4 in Z put the pick 5 mm off its axis, the offset
    // expected below.
    ASSERT_EQ(master->RestrictToSegmentRun(harness_.product, {3, c.picked, 4}), S_OK);
    EXPECT_EQ(Stations(master), c.stations);
    double offset = 0;
    EXPECT_EQ(master->GetPickedSegment(segment_, &offset), S_OK);
    EXPECT_EQ(segment_, c.segment);
    EXPECT_NEAR(offset, 5, kTolerance);
    // A master takes one successful pick. The second is refused with E_FAIL while members remain,
    // and with E_INVALIDARG when the first pick left none.
    EXPECT_EQ(master->RestrictToSegmentRun(harness_.product, {0, c.picked, 0}),
              c.stations.empty() ? E_INVALIDARG : E_FAIL);
  }
}

TEST_F(ElectricalTest, ABranchWithoutAnUnusedSegmentStaysWhole) {
  // This harness has no quarter turn, so its segments are laid along Y directly. With no unused
  // segment to stop the run, it reaches both ends of the branch.
  const Harness whole = AddHarness(Root(), {.segments = {{"A", {{0, 100, 0}}}, {"B", {{0, 300, 0}}}}});
  const QOTIRvxParallelMasterRoute_var master(whole.branch);
  ASSERT_EQ(master->RestrictToSegmentRun(whole.product, {0, 150, 0}), S_OK);
  EXPECT_EQ(Stations(master), std::vector<double>({0, 100, 300}));
}

TEST_F(ElectricalTest, LocatesAPickBetweenTwoMembers) {
  // Before a successful pick the segment number is set to -1, while an offset that was passed in
  // keeps its value.
  EXPECT_EQ(master_->GetPickedSegment(segment_, nullptr), E_FAIL);
  EXPECT_EQ(segment_, -1);
  double untouched = 7;
  EXPECT_EQ(master_->GetPickedSegment(segment_, &untouched), E_FAIL);
  EXPECT_EQ(untouched, 7);
  EXPECT_EQ(master_->LocateSegment(nullptr, {}, segment_, start_, end_), E_INVALIDARG);
  EXPECT_EQ(master_->LocateSegment(harness_.product, {0, 500, 0}, segment_, start_, end_), E_FAIL);
  // A pick past the end fails without narrowing anything: the next call still finds 250 in
  // interval 4, counted over all seven members.
  EXPECT_EQ(master_->RestrictToSegmentRun(harness_.product, {0, 600, 0}), E_FAIL);
  ASSERT_EQ(master_->LocateSegment(harness_.product, {9, 250, 0}, segment_, start_, end_), S_OK);
  EXPECT_EQ(segment_, 4);
  EXPECT_TRUE(AreAt({start_, end_}, {{0, 250, 0}, {0, 300, 0}}));

  // This leaves 100, 200, 250 and 300, so 260 is now in interval 3, where the whole branch would
  // have given 4.
  master_->RestrictToSegmentRun(harness_.product, {0, 150, 0});
  ASSERT_EQ(master_->LocateSegment(harness_.product, {9, 260, 0}, segment_, start_, end_), S_OK);
  EXPECT_EQ(segment_, 3);

  // Index 5 was the member at 300 on the whole branch, but only four members are left. GetPoint
  // checks against the narrowed list, while the bend radius does not depend on it.
  const int beyond = 5;
  double radius = 0;
  QOTISpecObject_var point;
  EXPECT_EQ(master_->GetPoint(&segment_, point.Put()), S_OK);
  EXPECT_TRUE(IsAt(GlobalPosition(point), {0, 250, 0}));
  EXPECT_EQ(master_->GetPoint(&beyond, point.Put()), E_INVALIDARG);
  EXPECT_EQ(master_->GetBendRadiusAtPoint(&beyond, radius), S_OK);
  EXPECT_EQ(radius, 40);
}

TEST_F(ElectricalTest, EachArgumentIsHeldToWhatItMayBe) {
  const int first = 1;
  const int last = 7;
  const int beyond = 8;
  const int none = 0;
  // Valid indices run from 1 to 7. Where no station is given, the point must also stay null.
  const struct {
    const int* index;
    HRESULT result;
    std::optional<double> station;
  } points[] = {{nullptr, E_INVALIDARG, {}},
                {&none, E_INVALIDARG, {}},
                {&first, S_OK, 0},
                {&last, S_OK, 500},
                {&beyond, E_INVALIDARG, {}}};
  for (const auto& [index, result, station] : points) {
    QOTISpecObject_var point;
    EXPECT_EQ(master_->GetPoint(index, point.Put()), result);
    EXPECT_EQ(point ? std::optional(std::round(GlobalPosition(point).y)) : std::nullopt, station);
  }
  // An output pointer that already holds an object is refused and left as it was, so the reference
  // in it is not overwritten and lost. The object comes from another route, to tell it from a
  // member of the branch.
  QOTISpecObject* occupied = RoutePoint(AddRoute(Root(), {.points = {{0, 0, 0}, {1, 0, 0}}}), 1);
  QOTISpecObject* const before = occupied;
  EXPECT_EQ(master_->GetPoint(&first, &occupied), E_INVALIDARG);
  EXPECT_EQ(occupied, before);

  // Whatever the list holds is replaced, and any index, even none, has the branch's bend radius.
  EXPECT_EQ(Stations(master_), std::vector<double>({0, 100, 200, 250, 300, 400, 500}));
  QOTListValQOTISpecObject_var held{occupied};
  EXPECT_EQ(master_->ListPoints(held), S_OK);
  EXPECT_EQ(held.Size(), 7);
  for (const int* index : {&none, &beyond}) {
    double radius = 0;
    EXPECT_EQ(master_->GetBendRadiusAtPoint(index, radius), S_OK);
    EXPECT_EQ(radius, 40);
  }

  // A pick at a member lies after it, one before the first member in the first interval, and one at the last in none.
  for (const auto& [y, result, segment] : {std::tuple{200.0, S_OK, 3}, {-50.0, S_OK, 1}, {500.0, E_FAIL, 0}}) {
    // The pick at 500 expects 0 whether the failed call writes the number or leaves it. Without
    // the reset, the 1 from the pick at -50 could remain.
    segment_ = 0;
    EXPECT_EQ(master_->LocateSegment(harness_.product, {0, y, 0}, segment_, start_, end_), result);
    EXPECT_EQ(segment_, segment);
  }
  // The refused null product does not use up the single pick, so the next call still succeeds.
  EXPECT_EQ(master_->RestrictToSegmentRun(nullptr, {3, 150, 4}), E_INVALIDARG);
  ASSERT_EQ(master_->RestrictToSegmentRun(harness_.product, {3, 150, 4}), S_OK);
  EXPECT_EQ(master_->GetPickedSegment(segment_, nullptr), S_OK);
  EXPECT_EQ(segment_, 2);
}

TEST_F(ElectricalTest, AnObjectThatIsNoBranchHasNoMembers) {
  // The type name alone does not make a branch. Questions about members fail, but the default bend
  // radius still succeeds and overwrites the -1 with 0.
  const QOTIRvxParallelMasterRoute_var master(QOTMake<QOTObject>("ElecBranchable"));
  QOTListValQOTISpecObject_var points;
  EXPECT_EQ(master->ListPoints(points), E_FAIL);
  EXPECT_EQ(master->LocateSegment(Root(), {}, segment_, start_, end_), E_FAIL);
  double radius = -1;
  EXPECT_EQ(master->GetDefaultBendRadius(radius), S_OK);
  EXPECT_EQ(radius, 0);
}

TEST_F(ElectricalTest, ASegmentGivesItsSizesOnceAndItsProduct) {
  const QOTIRvxCablewaySegment_var segment(harness_.segments[2]);
  QOTILmvParm_var first, second, again;
  // The second size is asked for first, to show that the two do not depend on an order. Asking
  // again must return the same parameter object, not an equal new one. The profile is given in mm
  // and the parameter text in metres, so 120 reads as 0.12.
  ASSERT_EQ(segment->GetSecondDimension(second), S_OK);
  ASSERT_EQ(segment->GetFirstDimension(first), S_OK);
  segment->GetSecondDimension(again);
  EXPECT_TRUE(again == second);
  EXPECT_EQ(first->GetName() + "=" + first->GetValueAsString(), "FirstDimension=0.12");
  EXPECT_EQ(second->GetName() + "=" + second->GetValueAsString(), "SecondDimension=0.06");

  QOTUnicodeString subtype;
  QOTBaseUnknown_var ofSegment;
  QOTBaseUnknown_var ofOccurrence;
  EXPECT_EQ(segment->GetSubtype(subtype), S_OK);
  EXPECT_EQ(subtype, "Cableway");
  EXPECT_EQ(segment->GetPLMReference(ofSegment), S_OK);
  EXPECT_EQ(QOTIRvxMultiBranchableInstance_var(harness_.product)->GetReferenceProduct(ofOccurrence.Put()), S_OK);
  // The first operand rules out a match between two null references.
  EXPECT_TRUE(QOTIPLMNavReference_var(ofSegment) && ofSegment == ofOccurrence);

  // The variable still holds the parameter from above, so this also shows that a failed call
  // clears it.
  EXPECT_EQ(QOTIRvxCablewaySegment_var(QOTMake<QOTObject>("SbmRepBranchSegment"))->GetFirstDimension(first), E_FAIL);
  EXPECT_FALSE(first);

  // The replacement lasts until the end of the test, so whatever needs a factory has to come
  // before it. Segment 1 is used because segment 2 has already been given its parameters.
  const host::VolatileFactoryStandIn none(nullptr);
  EXPECT_EQ(QOTIRvxCablewaySegment_var(harness_.segments[1])->GetFirstDimension(first), E_FAIL);
  EXPECT_FALSE(first);
}

TEST_F(ElectricalTest, AReferenceGivesItsOwnSubtypeOrThatOfAnEntity) {
  QOTIPLMNavReference_var reference;
  harness_.product->GetReference(reference.Put());
  const Harness other = AddHarness(Root(), {.subtype = "Bundle", .segments = {{"A", {{1, 0, 0}}}}});
  // Without an entity the reference answers with its own subtype. An entity that has none gives an
  // empty string and S_OK, not the subtype of the reference.
  const std::pair<QOTBaseUnknown*, const char*> cases[] = {
      {nullptr, "Cableway"}, {other.branch, "Bundle"}, {Root(), ""}};
  for (const auto& [entity, expected] : cases) {
    QOTUnicodeString subtype;
    EXPECT_EQ(QOTIRvxMultiBranchableReference_var(reference)->GetElecSubtype(subtype, entity), S_OK);
    EXPECT_EQ(subtype, expected);
  }
  QOTBaseUnknown* occupied = Root();
  EXPECT_EQ(QOTIRvxMultiBranchableInstance_var(harness_.product)->GetReferenceProduct(&occupied), E_INVALIDARG);
}

using FluidicMasterTest = ModelTest;

TEST_F(FluidicMasterTest, PassesEachQuestionOnToTheRoute) {
  const OccurrenceHandle pipe =
      AddRoute(Root(), {.points = {{0, 0, 0}, {900, 0, 0}, {900, 900, 0}, {900, 900, 900}}, .bendRadius = 150});
  // The radius is set on the route itself and read through the master, which shows that both use
  // the same index from 1.
  QOTIWqmGeomRoute_var(GeomRouteFeatureOf(pipe))->SetBendRadiusAtPoint(3, 200);
  const QOTIRvxParallelMasterRoute_var master(pipe);

  for (const auto& [index, expected] : {std::pair(1, 150.0), std::pair(2, 150.0), std::pair(3, 200.0)}) {
    double radius = 0;
    EXPECT_EQ(master->GetBendRadiusAtPoint(&index, radius), S_OK);
    EXPECT_DOUBLE_EQ(radius, expected);
  }
  QOTISpecObject_var point;
  // Index 4 comes last on purpose: the point it leaves behind is the one moved below. Index 0 is
  // an invalid argument, whereas 5 is a plain failure.
  for (const auto& [index, expected] : {std::pair(0, E_INVALIDARG), std::pair(5, E_FAIL), std::pair(4, S_OK)}) {
    EXPECT_EQ(master->GetPoint(&index, point.Put()), expected);
  }

  // The pick at 1500 is past the old end at 900, so the expected end of 2000 shows that the master
  // works with the moved point.
  MovePoint(point, {900, 900, 2000});
  ASSERT_EQ(master->UpdateRoute(), S_OK);
  int segment = 0;
  QOTMathPoint start;
  QOTMathPoint end;
  ASSERT_EQ(master->LocateSegment(pipe, {900, 900, 1500}, segment, start, end), S_OK);
  EXPECT_EQ(segment, 3);
  EXPECT_TRUE(AreAt({start, end}, {{900, 900, 0}, {900, 900, 2000}}));
}

TEST_F(FluidicMasterTest, EachArgumentIsHeldToWhatItMayBe) {
  const OccurrenceHandle pipe =
      AddRoute(Root(), {.points = {{0, 0, 0}, {900, 0, 0}, {900, 900, 0}, {900, 900, 900}}, .bendRadius = 150});
  const QOTIRvxParallelMasterRoute_var master(pipe);
  const int none = 0;
  const int first = 1;
  const int last = 4;
  const int beyond = 5;
  // Unlike a branch, which calls an index past the end an invalid argument, a route answers
  // E_FAIL.
  const struct {
    const int* index;
    HRESULT result;
  } points[] = {{nullptr, E_INVALIDARG}, {&none, E_INVALIDARG}, {&first, S_OK}, {&last, S_OK}, {&beyond, E_FAIL}};
  for (const auto& [index, result] : points) {
    QOTISpecObject_var point;
    EXPECT_EQ(master->GetPoint(index, point.Put()), result);
    EXPECT_EQ(point == nullptr, FAILED(result));
  }
  QOTISpecObject* occupied = RoutePoint(pipe, 2);
  EXPECT_EQ(master->GetPoint(&first, &occupied), E_INVALIDARG);
  EXPECT_TRUE(occupied == RoutePoint(pipe, 2));

  // The two points already in the list must go, leaving four and not six. List positions count
  // from 1.
  QOTListValQOTISpecObject_var held{occupied, occupied};
  EXPECT_EQ(master->ListPoints(held), S_OK);
  EXPECT_TRUE(AreAt({GlobalPosition(held[1]), GlobalPosition(held[4])}, {{0, 0, 0}, {900, 900, 900}}));
  EXPECT_EQ(held.Size(), 4);

  // A point without a radius of its own has that of the route.
  const struct {
    const int* index;
    HRESULT result;
    double radius;
  } radii[] = {{nullptr, E_INVALIDARG, -1}, {&none, E_INVALIDARG, -1}, {&beyond, S_OK, 150}};
  for (const auto& [index, result, expected] : radii) {
    double radius = -1;
    EXPECT_EQ(master->GetBendRadiusAtPoint(index, radius), result);
    EXPECT_EQ(radius, expected);
  }
  int segment = -1;
  QOTMathPoint start;
  QOTMathPoint end;
  EXPECT_EQ(master->LocateSegment(nullptr, {900, 900, 500}, segment, start, end), E_INVALIDARG);
  // The number is cleared to 0 even though the null product is refused.
  EXPECT_EQ(segment, 0);
}

TEST_F(FluidicMasterTest, AnOccurrenceThatIsNoRouteIsAnInvalidArgument) {
  const QOTIRvxParallelMasterRoute_var master(PlacePart(Root(), {}));
  int count = 0;
  EXPECT_EQ(master->GetNbPoints(count), E_INVALIDARG);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(master->UpdateRoute(), E_INVALIDARG);

  // The index is valid and the product below is not null, so the refusals come from the occurrence
  // and not from these arguments.
  const int first = 1;
  double radius = -1;
  int segment = -1;
  QOTMathPoint start;
  QOTMathPoint end;
  QOTISpecObject_var point;
  QOTISpecObject_var geometry;
  QOTListValQOTISpecObject_var points;
  EXPECT_EQ(master->GetDefaultBendRadius(radius), E_INVALIDARG);
  EXPECT_EQ(radius, 0);
  EXPECT_EQ(master->LocateSegment(Root(), {}, segment, start, end), E_INVALIDARG);
  EXPECT_EQ(segment, 0);
  EXPECT_EQ(master->GetPoint(&first, point.Put()), E_INVALIDARG);
  EXPECT_EQ(master->ListPoints(points), E_INVALIDARG);
  EXPECT_EQ(master->GetGeomRoute(geometry), E_INVALIDARG);
  EXPECT_EQ(master->GetBendRadiusAtPoint(&first, radius), E_INVALIDARG);
  // Narrowing belongs to branches; here both calls answer E_NOTIMPL, not the E_INVALIDARG of the
  // others.
  EXPECT_EQ(master->RestrictToSegmentRun(Root(), {}), E_NOTIMPL);
  EXPECT_EQ(master->GetPickedSegment(segment, nullptr), E_NOTIMPL);
}

}  // namespace
}  // namespace test
