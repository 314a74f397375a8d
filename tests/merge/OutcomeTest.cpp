/*
 * Merges small models and checks what each merge reports and leaves behind. The first tests cover
 * refusals: bad arguments give an error code, while routes that do not go together give S_OK with
 * the incompatible flag set. Then come insulations, branches, loops and duct profiles, each on a
 * geometry where a wrong node, side or direction would show as a wrong position. The sweeps repeat
 * a merge on a new model for each attempt while single calls inside it fail, and their tables list
 * the calls after which the resulting model may differ.
 */
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <features/QOTIPVQSplit.h>
#include <product/QOTIPrdObject.h>
#include <routing/QOTIOrzRoute.h>
#include <runtime/QOTIAlias.h>

#include "host/authoring/Products.h"
#include "host/knowledge/Preferences.h"
#include "host/product/Import.h"
#include "host/product/Product.h"
#include "tests/merge/MergeFixture.h"
#include "tests/support/FaultSweep.h"
#include "tests/support/FaultTable.h"
#include "tests/support/TopologySteps.h"

namespace test {
namespace {

/// A route that is an object of the product structure, but no product.
struct BareRoute final : StandIn<QOTIOrzRoute, QOTIPrdObject> {
  BareRoute() : StandIn("BareRoute") {}
  HRESULT ListBranchRoutes(QOTListPtrQOTBaseUnknown&) override { return S_OK; }
  HRESULT ListConnectedBranchRoutes(QOTListPtrQOTBaseUnknown&, const QOTListPtrQOTBaseUnknown&, bool) override {
    return S_OK;
  }
  HRESULT ListEndObjects(QOTListPtrQOTBaseUnknown&) override { return S_OK; }
  HRESULT GetEndStyles(QOTUnicodeString&, QOTUnicodeString&) override { return S_OK; }
  bool IsReference() override { return false; }
  // None of the product queries gives an answer, so the merge cannot find the part behind this
  // route and must end with E_FAIL.
  HRESULT GetReferenceProduct(void**, const IID&) override { return E_NOTIMPL; }
  HRESULT GetFatherProduct(void**, const IID&) override { return E_NOTIMPL; }
  HRESULT GetContextProduct(void**, const IID&) override { return E_NOTIMPL; }
};

// The two routes lie on one line with a gap of 1000 between them. `ownPoints_` has to be declared
// before `survivor_`, which is built from it during member initialisation.
class MergeOutcomeTest : public MergeTest {
 protected:
  const Points ownPoints_{{-2000, 0, 0}, {-500, 0, 0}};
  const OccurrenceHandle survivor_ = Pipe(ownPoints_);
  const OccurrenceHandle inLine_ = Pipe({{500, 0, 0}, {2000, 0, 0}});
};

TEST_F(MergeOutcomeTest, WhatCannotBeMergedChangesNothing) {
  // A plain part does not offer the merge interface at all.
  EXPECT_FALSE(QOTIRvxMerge_var(PlacePart(Root(), {})));
  const OccurrenceHandle stub = Pipe({{0, 0, 0}});
  QOTBoolean incompatible = 9;
  QOTBoolean warning = 9;
  const struct {
    const char* name;
    QOTBaseUnknown* survivor;
    // Holds its own reference, which keeps the `BareRoute` made inside the table alive until the
    // loop has used it.
    QOTBaseUnknown_var absorbed;
    QOTBoolean* incompatible;
    QOTBoolean* warning;
    HRESULT result;
    QOTBoolean flagsAfter;  ///< Both of those that are given.
  } cases[] = {
      {"no incompatible flag", survivor_, inLine_, nullptr, &warning, E_INVALIDARG, 9},
      {"no warning flag", survivor_, inLine_, &incompatible, nullptr, E_INVALIDARG, 9},
      {"no absorbed route", survivor_, nullptr, &incompatible, &warning, E_INVALIDARG, 0},
      {"the surviving route itself", survivor_, survivor_, &incompatible, &warning, E_INVALIDARG, 0},
      {"a route that is no product", survivor_, QOTMake<BareRoute>(), &incompatible, &warning, E_FAIL, 0},
      {"an absorbed route of one point", survivor_, stub, &incompatible, &warning, E_FAIL, 0},
      {"a surviving route of one point", stub, survivor_, &incompatible, &warning, E_FAIL, 0},
  };
  for (const auto& [name, survivor, absorbed, incompatibleFlag, warningFlag, result, flagsAfter] : cases) {
    SCOPED_TRACE(name);
    // 9 is a value the merge does not write, so it tells a flag that was left alone from one that
    // was reset to 0. A missing flag is refused before the other is touched; every later refusal
    // has already cleared both.
    incompatible = warning = 9;
    EXPECT_EQ(QOTIRvxMerge_var(survivor)->Merge(QOTIOrzRoute_var(absorbed), 0, 1, 0, 1, 0, nullptr, incompatibleFlag,
                                                warningFlag),
              result);
    EXPECT_TRUE(!incompatibleFlag || incompatible == flagsAfter);
    EXPECT_TRUE(!warningFlag || warning == flagsAfter);
  }
  EXPECT_FALSE(IsDeleted(stub));
  EXPECT_FALSE(IsDeleted(inLine_));
  EXPECT_TRUE(AreAt(GlobalPoints(survivor_), ownPoints_));
}

// Passes 2 everywhere, which has to act like 0. The absorbed route is therefore joined by its last
// point and turned round, and all four points stay, although a join mode of 1 would drop the two
// inner ones of routes in line.
TEST_F(MergeOutcomeTest, OnlyOneSetsAFlag) {
  // A check of 2 is none, so the flags need not be given; an end of 2 is the last point.
  const OccurrenceHandle absorbed = Pipe({{2000, 0, 0}, {500, 0, 0}});
  EXPECT_EQ(QOTIRvxMerge_var(survivor_)->Merge(QOTIOrzRoute_var(absorbed), 2, 2, 2, 2, 2, nullptr, nullptr, nullptr),
            S_OK);
  EXPECT_TRUE(IsDeleted(absorbed));
  EXPECT_TRUE(AreAt(GlobalPoints(survivor_), {{-2000, 0, 0}, {-500, 0, 0}, {500, 0, 0}, {2000, 0, 0}}));
}

// A refusal by the check is no error: the call returns S_OK and tells of it by the flag and by
// reasons appended to the caller's list.
TEST_F(MergeOutcomeTest, TheReasonsAreAddedToThoseThatTheListHolds) {
  const OccurrenceHandle wider = AddRoute(Root(), {.points = {{0, 0, 0}, {900, 0, 0}}, .diameter = 150});
  reasons_ = {"Earlier."};
  EXPECT_EQ(Merge(survivor_, wider), S_OK);
  EXPECT_EQ(incompatible_, 1);
  EXPECT_EQ(reasons_, (QOTListValQOTUnicodeString{"Earlier.", "The sections differ."}));
}

// The second occurrence is another object with the same route behind it, so comparing the two
// pointers is not enough to notice that a route would be merged with itself.
TEST_F(MergeOutcomeTest, TwoOccurrencesOfOneRouteAreOneRoute) {
  const OccurrenceHandle unit = AddAssembly(Root(), "Unit");
  const OccurrenceHandle first = AddRoute(unit, {.points = ownPoints_});
  QOTBaseUnknown_var reference;
  QOTIPrdObject_var(unit)->GetReferenceProduct(reference.PutVoid(), CLSID_QOTBaseUnknown);
  QOTBaseUnknown_var instance;
  ASSERT_EQ(
      QOTIPLMProducts_var(Root())->AddProduct(QOTIPLMProducts_var(reference), instance.PutVoid(), CLSID_QOTBaseUnknown),
      S_OK);
  // The instance just added is the root's last child, and the route is the first child inside it.
  const QOTBaseUnknown_var second(As<Occurrence>(Root())->Children().back()->Children().front().Get());
  ASSERT_NE(second, first);

  EXPECT_EQ(Merge(first, second), E_INVALIDARG);
  EXPECT_FALSE(IsDeleted(second));
  EXPECT_TRUE(AreAt(GlobalPoints(second), ownPoints_));
}

// Reasons come in a fixed order, size before section. They are compared after the first merge
// only, because the second one adds to the same list.
TEST_F(MergeOutcomeTest, RoutesThatDoNotGoTogetherAreRefusedWithTheReasons) {
  const OccurrenceHandle wider = AddRoute(
      Root(),
      {.points = {{0, 0, 0}, {900, 0, 0}}, .diameter = 150, .attributes = {{"V_NominalSize", Value::Text("DN150")}}});
  EXPECT_EQ(Merge(survivor_, wider), S_OK);
  EXPECT_EQ(reasons_, (QOTListValQOTUnicodeString{"The sizes differ.", "The sections differ."}));
  EXPECT_TRUE(incompatible_ == 1 && warning_ == 0);

  // With an insulation on each route, the refused merge raises the warning as well, and still
  // leaves the points as they were.
  Insulate(survivor_, {});
  Insulate(wider, {});
  EXPECT_EQ(Merge(survivor_, wider), S_OK);
  EXPECT_TRUE(incompatible_ == 1 && warning_ == 1);
  EXPECT_TRUE(AreAt(GlobalPoints(survivor_), ownPoints_));

  // Without the check, neither flag stays set from the last merge.
  MergeAndUpdate(survivor_, wider, {.check = 0});
  EXPECT_TRUE(incompatible_ == 0 && warning_ == 0);
}

// The first layers match and become one over nodes 1 to 4. The second ones differ, so each keeps
// its end at its own junction point. That is why all four points stay, although joining routes in
// line would otherwise remove the middle two.
TEST_F(MergeOutcomeTest, LayersThatDifferStayApartAndKeepTheirJunctionPoints) {
  const OccurrenceHandle wool = Insulate(survivor_, {});
  const OccurrenceHandle jacket = Insulate(survivor_, {.type = "Jacket"});
  Insulate(inLine_, {});
  const OccurrenceHandle foil = Insulate(inLine_, {.type = "Foil"});

  MergeAndUpdate(survivor_, inLine_, {.joinMode = 1});
  EXPECT_TRUE(incompatible_ == 0 && warning_ == 1);
  EXPECT_EQ(InsulationsOn(survivor_), (Objects{wool, jacket, foil}));
  EXPECT_EQ(SpanOf(wool), Nodes(1, 4));
  EXPECT_EQ(SpanOf(jacket), Nodes(1, 2));
  EXPECT_EQ(SpanOf(foil), Nodes(3, 4));
}

// One layer against two gives no clear pairs, so none are joined: both absorbed layers move over
// as they are, behind the surviving route's own. The outer one still covers 500 to 2000.
TEST_F(MergeOutcomeTest, LayersThatDoNotPairOffAreStillMoved) {
  const OccurrenceHandle own = Insulate(survivor_, {});
  const OccurrenceHandle inner = Insulate(inLine_, {});
  const OccurrenceHandle outer = Insulate(inLine_, {});

  MergeAndUpdate(survivor_, inLine_, {.check = 0});
  EXPECT_EQ(InsulationsOn(survivor_), (Objects{own, inner, outer}));
  EXPECT_TRUE(AreAt(FacesOf(outer), {{500, 0, 0}, {2000, 0, 0}}));
}

// Joining the routes replaces the points at -500 on X and 500 on Y by the origin. Both insulations
// ended at a point that is gone, so each has to be stretched by 500 to the corner, where they meet
// without becoming one.
TEST_F(MergeOutcomeTest, InsulationsThatAreNotJoinedMeetOnTheCorner) {
  // The corner is the merged route's second point whichever way that runs.
  const struct {
    bool atStart1;
    bool atStart2;
    Nodes own;
    Nodes other;
  } cases[] = {
      {false, true, {1, 2}, {2, 3}},
      {false, false, {1, 2}, {2, 3}},
      {true, true, {2, 3}, {1, 2}},
      {true, false, {2, 3}, {1, 2}},
  };
  for (const auto& [atStart1, atStart2, ownSpan, otherSpan] : cases) {
    SCOPED_TRACE(testing::Message() << "junction at the starts " << atStart1 << atStart2);
    // Turning the surviving route round puts its junction point first. The absorbed route is
    // turned when its junction point has to be last, so the four cases share one global geometry.
    const OccurrenceHandle survivor = Pipe(Reversed(ownPoints_, atStart1));
    const OccurrenceHandle across = Pipe(Reversed({{0, 500, 0}, {0, 2000, 0}}, !atStart2));
    const OccurrenceHandle own = Insulate(survivor, {});
    const OccurrenceHandle other = Insulate(across, {});

    MergeAndUpdate(survivor, across,
                   {.atStart1 = atStart1, .atStart2 = atStart2, .joinMode = 1, .transferInsulation = 0});
    EXPECT_TRUE(AreAt(GlobalPoints(survivor), Reversed({{-2000, 0, 0}, {0, 0, 0}, {0, 2000, 0}}, atStart1)));
    EXPECT_TRUE(AreAt(Reversed(FacesOf(own), atStart1), {{-2000, 0, 0}, {0, 0, 0}}));
    EXPECT_TRUE(AreAt(Reversed(FacesOf(other), atStart1), {{0, 0, 0}, {0, 2000, 0}}));
    EXPECT_EQ(std::pair(SpanOf(own), SpanOf(other)), std::pair(ownSpan, otherSpan));
  }
}

// In global terms the absorbed route starts at the origin, where the surviving one ends, and its
// second point is at 1000. Finding nodes by unconverted coordinates would attach the insulation to
// merged point 2 instead of 3.
TEST_F(MergeOutcomeTest, AnInsulationKeepsItsNodesThoughItsRouteWasPlacedOtherwise) {
  // The absorbed route's second point has the coordinates that the surviving route's second point has in its own part.
  const OccurrenceHandle survivor = Pipe({{-1000, 0, 0}, {0, 0, 0}});
  const OccurrenceHandle absorbed = AddRoute(Root(), {.points = {{-1000, 0, 0}, {0, 0, 0}, {0, 1000, 0}},
                                                      .placement = QOTMathTransformation::Translation({1000, 0, 0})});
  const OccurrenceHandle insulation = Insulate(absorbed, {.start = 2, .end = 3});

  MergeAndUpdate(survivor, absorbed);
  EXPECT_TRUE(AreAt(GlobalPoints(survivor), {{-1000, 0, 0}, {0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}));
  EXPECT_EQ(SpanOf(insulation), Nodes(3, 4));
  EXPECT_TRUE(AreAt(FacesOf(insulation), {{1000, 0, 0}, {1000, 1000, 0}}));
  // Its copies of the merged route keep their names.
  QOTListValQOTISpecObject_var imports;
  QOTIDescendants_var(PartOf(insulation))->GetAllChildren(QOTIMmiContextualImport::ClassName(), imports);
  // A multiset also catches an import that was made a second time under the same name.
  std::multiset<std::string> names;
  for (const QOTIAlias_var import : imports) names.insert(import->GetAlias().Utf8());
  EXPECT_EQ(names, (std::multiset<std::string>{"InsulationEndOne", "InsulationEndTwo", "InsulationPipeCurve"}));
}

// Before the corner exists, the junction points are only about 14 apart, too close for bends of
// radius 300. With the corner in place there is one bend with ample room. Positions must therefore
// not be lost while the route cannot yet be built.
TEST_F(MergeOutcomeTest, ABranchStaysThoughTheBendsDoNotFitUntilTheCornerIsMade) {
  // A port made by its point is laid out anew on the merged curve, which is updated for it first.
  for (const RouteBranchCreationMode mode : {kBranchByOffset, kBranchByPoint}) {
    SCOPED_TRACE(mode);
    const OccurrenceHandle survivor = Pipe({{-2000, 0, 0}, {-10, 0, 0}}, 300);
    const OccurrenceHandle absorbed = Pipe({{0, 10, 0}, {0, 2000, 0}}, 300);
    // The branch sits 990 from the absorbed route's first point at Y = 10, so at Y = 1000. The new
    // corner lies 10 further back, and the distance has to be adapted to keep that place.
    const QOTISpecObject_var branch = BranchFrom(Pipe({{0, 0, 0}, {0, 0, 900}}), 1, absorbed, 1, 990);
    AddBranchPort(absorbed, {.mode = mode, .point = {0, 1500, 0}});

    MergeAndUpdate(survivor, absorbed, {.joinMode = 1});
    EXPECT_TRUE(IsAt(GlobalPosition(branch), {0, 1000, 0}));
    // Ports 1 and 2 are the route's ends, so the moved branch port is number 3.
    EXPECT_TRUE(IsAt(GlobalPosition(PortGeometryOf(survivor, 3)), {0, 1500, 50}));
  }
}

// The merged route has five points, and its first and last are both at the origin. A position
// alone cannot tell these nodes apart, so the insulation must be given node 5. From node 1 a
// set-back of 200 would be measured along X instead of Y.
TEST_F(MergeOutcomeTest, AnInsulationReachesTheEndOfARingFromItsOwnSide) {
  for (const double setBack : {0.0, 200.0}) {
    const OccurrenceHandle survivor = Pipe({{0, 0, 0}, {2000, 0, 0}, {2000, 2000, 0}});
    const OccurrenceHandle absorbed = Pipe({{2000, 2000, 0}, {0, 2000, 0}, {0, 0, 0}});
    const OccurrenceHandle insulation = Insulate(absorbed, {.start = 2, .end = 3, .setBack2 = setBack});

    MergeAndUpdate(survivor, absorbed);
    EXPECT_EQ(SpanOf(insulation), Nodes(4, 5));
    EXPECT_TRUE(AreAt(FacesOf(insulation), {{0, 2000, 0}, {0, setBack, 0}}));
  }
}

// The surviving insulation takes over the absorbed one's far end, 200 in from the new start at
// -2000, which is -1800. If the end kept its inverted orientation, the distance would be counted
// the wrong way, off the start of the route.
TEST_F(MergeOutcomeTest, AnEndThatWasTurnedRoundFacesAlongTheRouteWhenItIsSetBackFromTheNewStart) {
  const OccurrenceHandle survivor = Pipe({{0, 0, 0}, {2000, 0, 0}});
  const OccurrenceHandle absorbed = Pipe({{-2000, 0, 0}, {-1000, 0, 0}, {0, 0, 0}});
  const OccurrenceHandle own = Insulate(survivor, {});
  Insulate(absorbed, {.start = 1, .end = 3, .setBack1 = 200});
  // At its node, an end faces either way.
  QOTIPVQPointOnCurve_var(EndPointOf(own, 1))->SetOrientation(kInvertedOrientation);

  MergeAndUpdate(survivor, absorbed, {.atStart1 = 1, .atStart2 = 0});
  EXPECT_TRUE(AreAt(FacesOf(own), {{-1800, 0, 0}, {2000, 0, 0}}));
}

/// The absorbed insulation's far end is its node itself, and so holds no distance from it.
TEST_F(MergeOutcomeTest, AnEndSetBackAtTheJunctionReachesAFarEndThatIsItsNode) {
  const OccurrenceHandle survivor = Pipe({{0, 0, 0}, {2000, 0, 0}});
  const OccurrenceHandle absorbed = Pipe({{2000, 0, 0}, {3000, 0, 0}, {4000, 0, 0}});
  // Set back by 200 at the junction, where the insulation will no longer end. That distance must
  // not reach the new far end: the joined insulation has to run the full way to 4000.
  const OccurrenceHandle own = Insulate(survivor, {.setBack2 = 200});
  const QOTIRvxInsulationRoute_var far = Insulate(absorbed, {.start = 1, .end = 3});
  QOTListValQOTBaseUnknown_var users;
  QOTIStructureAnalyse_var(EndPointOf(far, 2))->ListUsers("QOTIPVQSplit", users);
  QOTISpecObject_var node;
  QOTIPVQPointOnCurve_var(EndPointOf(far, 2))->GetReferencePoint(node);
  // Makes the node itself the second limit of this split, in place of the end point on the curve.
  // The merge then finds no point there from which it could read a distance.
  QOTIPVQSplit_var(users[1])->SetLimit(node, QOTIPVQSplit::kSecondLimit);

  MergeAndUpdate(survivor, absorbed);
  EXPECT_EQ(SpanOf(own), Nodes(1, 4));
  EXPECT_TRUE(AreAt(FacesOf(own), {{0, 0, 0}, {4000, 0, 0}}));
}

// Each variant is sound while there are two routes, but once they are one, the merged route would
// follow itself, directly or through the third. The merge has to cut one link and leave every
// point where it was.
TEST_F(MergeOutcomeTest, AMergeThatClosesALoopLeavesNoRouteThatDependsOnItself) {
  enum Loop { kSurvivorOnBranchPort, kAbsorbedOnThird, kSurvivorOnThird, kAbsorbedOnSurvivor };
  for (const Loop loop : {kSurvivorOnBranchPort, kAbsorbedOnThird, kSurvivorOnThird, kAbsorbedOnSurvivor}) {
    SCOPED_TRACE(loop);
    const OccurrenceHandle survivor = Pipe({{0, 0, 0}, {2000, 0, 0}, {2000, 2000, 0}});
    const OccurrenceHandle absorbed = Pipe({{2000, 2000, 0}, {0, 2000, 0}, {0, 1000, 0}});
    const OccurrenceHandle third = Pipe({{0, 0, 0}, {0, 1000, 0}});
    QOTMathPoint start;
    QOTMathPoint end{0, 1000, 0};
    // The absorbed route's last point branches off the surviving route's first segment, 1000 along
    // it, which puts it at (1000, 0, 0).
    if (loop == kAbsorbedOnSurvivor) {
      BranchFrom(absorbed, 3, survivor, 1, 1000);
      end = {1000, 0, 0};
    } else if (loop == kSurvivorOnBranchPort) {
      // The surviving route starts from a branch port on the absorbed one. The port lies 50 off
      // the centre line, and so does the start.
      ConnectToPort(survivor, 1, absorbed, AddBranchPort(absorbed, {.index = 2, .point = {0, 1500, 0}}));
      start = {0, 1500, 50};
    } else if (loop == kAbsorbedOnThird) {
      // The third route follows the surviving one's start and the absorbed one's end follows the
      // third. After the merge that is a circle from the merged route's start to its own end.
      ConnectToPort(third, 1, survivor, 1);
      ConnectToPort(absorbed, 3, third, 2);
    } else {
      // The same circle the other way round: the third route follows the absorbed one's end and
      // the surviving one's start follows the third.
      ConnectToPort(third, 2, absorbed, 2);
      ConnectToPort(survivor, 1, third, 1);
    }

    MergeAndUpdate(survivor, absorbed);
    EXPECT_TRUE(AreAt(GlobalPoints(survivor), {start, {2000, 0, 0}, {2000, 2000, 0}, {0, 2000, 0}, end}));
    EXPECT_TRUE(AreAt(GlobalPoints(third), {{0, 0, 0}, {0, 1000, 0}}));
  }
}

/// Where the merge below may leave a model of its own.
const std::vector<PassedOverStep> kPassedOverInALoop = {
    {.step = kCarriedPoint, .kind = host::ArmedFault::kRead, .calls = {54, 55, 56, 57, 62}},
    {.step = kCompatibility, .kind = host::ArmedFault::kRead, .calls = {13}},
};

/// A merge whose routes follow each other through a third cuts that loop, or fails, whatever read fails below it.
TEST_F(MergeOutcomeTest, AMergeThatClosesALoopCutsItWhateverReadIsPassedOver) {
  // A merge changes its model, so each attempt builds a new one. Only the merge runs inside
  // `attempt`; building and updating stay outside it. No value is returned for a failed merge, and
  // otherwise the description of the model that came out.
  SweepAgainstCleanModel(
      [&](const Attempt& attempt) -> std::optional<std::string> {
        const Model model;
        const OccurrenceHandle survivor =
            AddRoute(model.Root(), {.points = {{0, 0, 0}, {2000, 0, 0}, {2000, 2000, 0}}});
        const OccurrenceHandle absorbed =
            AddRoute(model.Root(), {.points = {{2000, 2000, 0}, {0, 2000, 0}, {0, 1000, 0}}});
        const OccurrenceHandle third = AddRoute(model.Root(), {.points = {{0, 0, 0}, {0, 1000, 0}}});
        ConnectToPort(third, 1, survivor, 1);
        ConnectToPort(absorbed, 3, third, 2);

        if (FAILED(attempt([&] { return Merge(survivor, absorbed, {}); }))) return std::nullopt;
        Update(model.Root());
        // The third route takes part in both links of the circle, so it would be displaced if the
        // loop were still closed or had been cut at the wrong place.
        EXPECT_TRUE(AreAt(GlobalPoints(third), {{0, 0, 0}, {0, 1000, 0}}));
        return DescribeModel(model.Root());
      },
      kPassedOverInALoop, {.kinds = {host::ArmedFault::kRead}});
}

// The absorbed duct comes down along Z and then along Y, so the merged duct starts in another
// direction than the surviving one did. The upward direction has to be chosen anew at that start,
// such that the 400 by 200 section arrives at the far end unturned.
TEST_F(MergeOutcomeTest, ADuctAndItsInsulationDoNotTwistWhenTheyGetANewStart) {
  // Also when the surviving duct's first point is doubled, and so its first segment has no direction of its own.
  const struct {
    Points own;
    QOTMathVector up;
  } cases[] = {{{{0, 0, 0}, {2000, 0, 0}}, QOTMathK}, {{{0, 0, 0}, {0, 0, 0}, {0, 0, -2000}}, QOTMathJ}};
  for (const auto& [own, up] : cases) {
    SCOPED_TRACE(own.size());
    RouteSpec spec{.discipline = kHvacDiscipline, .profile = QOTWqmProfile{.firstDim = 400, .secondDim = 200}};
    spec.points = own;
    spec.up = up;
    const OccurrenceHandle survivor = AddRoute(Root(), spec);
    spec.points = {{0, 1000, 1000}, {0, 1000, 0}, {0, 0, 0}};
    const OccurrenceHandle absorbed = AddRoute(Root(), spec);
    // The number of points is also the index of the last one, 2 in the first case and 3 in the
    // second, so the whole duct is insulated.
    const OccurrenceHandle insulation = Insulate(survivor, {.end = static_cast<int>(own.size())});
    Insulate(absorbed, {.start = 1, .end = 3});

    MergeAndUpdate(survivor, absorbed, {.atStart1 = 1, .atStart2 = 0});
    EXPECT_TRUE(PointsAlong(SweepOf(survivor)->EndFaces().back().frame.third, up));
    EXPECT_TRUE(PointsAlong(SweepOf(insulation)->EndFaces().back().frame.third, up));
  }
}

// The checks are those of `MergeAndUpdate`: the merge succeeds, the absorbed route counts as
// deleted, and the model can still be updated. The preference has to stay in force until then.
TEST_F(MergeOutcomeTest, TheDisciplineMayDeleteTheAbsorbedRoute) {
  const ScopedPreference physical("PhysicalDelete", Value::Boolean(true));
  MergeAndUpdate(survivor_, inLine_);
}

/// Where the merge below may leave a model of its own, by the steps that pass a failure over and their calls.
const std::vector<PassedOverStep> kPassedOverByTheMerge = {
    {.step = kBranchImports, .kind = host::ArmedFault::kEdit, .calls = {15, 16, 20}},
    {.step = kBranchImports, .kind = host::ArmedFault::kLookup, .calls = {104, 108}},
    {.step = kCarriedPoint, .kind = host::ArmedFault::kEdit, .calls = {4, 5, 7, 8, 10, 11}},
    {.step = kCarriedPoint, .kind = host::ArmedFault::kRead, .calls = {66, 67, 68, 69, 73, 74, 75, 76, 80, 81, 82, 83}},
    {.step = kCompatibility, .kind = host::ArmedFault::kRead, .calls = {13}},
    {.step = kJunction, .kind = host::ArmedFault::kEdit, .calls = {54, 55, 56, 57, 58, 59, 60, 61, 62, 69, 72, 73}},
    {.step = kJunction,
     .kind = host::ArmedFault::kRead,
     .calls = {202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220,
               221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 240,
               241, 242, 243, 244, 288, 290, 292, 294, 296, 298, 336, 339, 341, 343, 345, 347, 349}},
    {.step = kJunction,
     .kind = host::ArmedFault::kLookup,
     .calls = {253, 254, 255, 257, 258, 259, 260, 261, 262, 263, 264, 265, 266, 267, 268, 269, 271, 272,
               273, 274, 275, 276, 277, 278, 279, 281, 282, 283, 284, 285, 286, 287, 288, 289, 290, 291,
               292, 293, 296, 298, 300, 302, 303, 304, 305, 306, 307, 308, 309, 312, 341, 342, 360, 380,
               382, 384, 386, 388, 390, 392, 410, 438, 441, 443, 445, 447, 449, 451, 453, 470}},
    {.step = kLayers, .kind = host::ArmedFault::kRead, .calls = {386}},
    {.step = kRelinkedEnd, .kind = host::ArmedFault::kEdit, .calls = {30, 31, 36, 37, 41, 45, 65, 66}},
    {.step = kRelinkedEnd,
     .kind = host::ArmedFault::kLookup,
     .calls = {166, 167, 183, 184, 199, 200, 361, 362, 363, 364}},
};

/// Neither junction point of the merge below goes without the corner in its place.
bool HasTheCornerOrBothJunctionPoints(const Points& points) {
  // The three shapes a merge may leave: both junction points, the corner in place of both, or the
  // corner in place of the absorbed route's point only. The opposite half, with the surviving
  // route's point replaced first, is not accepted.
  const Points kept{{-2000, 0, 0}, {-500, 0, 0}, {0, 500, 0}, {0, 2000, 0}, {900, 2000, 0}};
  const Points cornered{{-2000, 0, 0}, {0, 0, 0}, {0, 2000, 0}, {900, 2000, 0}};
  const Points halfway{{-2000, 0, 0}, {-500, 0, 0}, {0, 0, 0}, {0, 2000, 0}, {900, 2000, 0}};
  return AreAt(points, kept) || AreAt(points, cornered) || AreAt(points, halfway);
}

// A merge hit by a failure may stop part of the way, but must not lose anything. If the absorbed
// route is gone, the surviving one has to reach its far end; if it is still there, the result has
// to be a failure, unless the check refused the merge.
TEST_F(MergeOutcomeTest, NoRefusedEditLosesPointsOrIsHiddenBehindASuccess) {
  SweepAgainstCleanModel(
      [&](const Attempt& attempt) -> std::optional<std::string> {
        const Model model;
        const OccurrenceHandle survivor = AddRoute(model.Root(), {.points = ownPoints_});
        const OccurrenceHandle absorbed =
            AddRoute(model.Root(), {.points = {{900, 2000, 0}, {0, 2000, 0}, {0, 500, 0}}});
        const OccurrenceHandle insulation = Insulate(absorbed, {.start = 1, .end = 3});
        const QOTISpecObject_var branch =
            BranchFrom(AddRoute(model.Root(), {.points = {{0, 0, 0}, {0, 0, 900}}}), 1, absorbed, 2, 400);

        const HRESULT result = attempt([&] { return Merge(survivor, absorbed, {.atStart2 = 0, .joinMode = 1}); });
        // A check that cannot be made refuses the merge, before anything changes.
        if (SUCCEEDED(result) && incompatible_ == 1) {
          EXPECT_TRUE(AreAt(GlobalPoints(survivor), ownPoints_));
          EXPECT_EQ(SpanOf(insulation), Nodes(1, 3));
          return DescribeModel(model.Root());
        }
        if (IsDeleted(absorbed)) {
          EXPECT_TRUE(IsAt(GlobalPoints(survivor).back(), {900, 2000, 0}));
        } else {
          EXPECT_TRUE(FAILED(result));
        }
        EXPECT_TRUE(!IsDeleted(absorbed) || HasTheCornerOrBothJunctionPoints(GlobalPoints(survivor)));
        // The checks above hold for failed merges too. What follows needs a complete one, so a
        // failure ends here with no model to compare.
        if (FAILED(result)) return std::nullopt;

        Update(model.Root());
        // The branch was 400 from (0, 2000, 0) towards the junction, so at Y = 1600. The merged
        // route runs through that segment the other way, and the place must be the same.
        EXPECT_TRUE(IsAt(GlobalPosition(branch), {0, 1600, 0}));
        // Compared with the actual number of points, as the insulation has to reach the last one
        // whether the corner replaced both junction points or only one.
        EXPECT_EQ(SpanOf(insulation).second, std::ssize(GlobalPoints(survivor)));
        return DescribeModel(model.Root());
      },
      kPassedOverByTheMerge);
}

/// The route at the far end follows whichever of the survivor's ports took the place of the absorbed route's, so a
/// merge that cannot read the far end's discipline still carries it.
TEST_F(MergeOutcomeTest, ARouteAtTheFarEndFollowsTheSurvivorWhateverReadIsPassedOver) {
  // The merge alone cannot show whether the next route is still linked, as its points lie in the
  // right place either way. Moving the far end afterwards does.
  SweepAgainstCleanModel(
      [&](const Attempt& attempt) -> std::optional<std::string> {
        const Model model;
        const OccurrenceHandle survivor = AddRoute(model.Root(), {.points = {{-1000, 0, 0}, {0, 0, 0}}});
        const OccurrenceHandle absorbed = AddRoute(model.Root(), {.points = {{0, 0, 0}, {0, 1000, 0}}});
        const OccurrenceHandle next = AddRoute(model.Root(), {.points = {{0, 1000, 0}, {1000, 1000, 0}}});
        ConnectToPort(next, 1, absorbed, 2);

        if (FAILED(attempt([&] { return Merge(survivor, absorbed, {.check = 0}); }))) return std::nullopt;
        Update(model.Root());
        // Described before the point is moved, so that the comparison covers the result of the
        // merge only.
        const std::string merged = DescribeModel(model.Root());
        // Point 3 of the merged route is the absorbed one's former end. Moving it from Y = 1000 to
        // 1200 must take the first point of the next route along and leave its second where it is.
        MovePoint(RoutePoint(survivor, 3), {0, 1200, 0});
        Update(model.Root());
        EXPECT_TRUE(AreAt(GlobalPoints(next), {{0, 1200, 0}, {1000, 1000, 0}}));
        return merged;
      },
      {
          {.step = kCarriedPoint, .kind = host::ArmedFault::kRead, .calls = {50, 51, 52, 53}},
          {.step = kEndConnection, .kind = host::ArmedFault::kRead, .calls = {20, 21, 54}},
      },
      {.kinds = {host::ArmedFault::kRead}});
}

/// The branch's part keeps no import of what the merge deleted, whatever read it passes over.
TEST_F(MergeOutcomeTest, ABranchLeavesNoImportOfTheAbsorbedRouteBehind) {
  SweepAgainstCleanModel(
      [&](const Attempt& attempt) -> std::optional<std::string> {
        const Model model;
        const OccurrenceHandle survivor = AddRoute(model.Root(), {.points = {{-2000, 0, 0}, {0, 0, 0}}});
        const OccurrenceHandle absorbed = AddRoute(model.Root(), {.points = {{0, 0, 0}, {0, 1000, 0}}});
        const OccurrenceHandle tap = AddRoute(model.Root(), {.points = {{0, 0, 0}, {0, 0, 900}}});
        BranchFrom(tap, 1, absorbed, 1, 400);

        if (FAILED(attempt([&] { return Merge(survivor, absorbed, {.check = 0}); }))) return std::nullopt;
        // Looks through everything in the branch's own part right after the merge, before any
        // update. Nodes of other kinds are passed over; an import has to be deleted or still have
        // a source.
        for (const Ref<Node>& node : RequireReference(tap).GetContainer().Contents()) {
          const auto* import = As<Import>(node);
          EXPECT_TRUE(!import || import->IsDeleted() || import->Source()) << import->Name().Utf8();
        }
        return DescribeModel(model.Root());
      },
      {{.step = kCarriedPoint, .kind = host::ArmedFault::kRead, .calls = {59, 60, 61, 62}}},
      {.kinds = {host::ArmedFault::kRead}});
}

}  // namespace
}  // namespace test
