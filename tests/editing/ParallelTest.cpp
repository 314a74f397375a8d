/*
 * Tests how the points of a parallel route keep to their master while either route is edited, and
 * how they are moved over to another master. A parallel point is placed by a first reference to a
 * master point, a second reference to a neighbouring master point, and the previous point in its
 * own route. The helpers turn these links into lists of indices, so that a test can compare the
 * links as well as the updated positions. Tests of a change of master call ListOn on the old one
 * before RebuildOn on its successor.
 */
#include "support/ParallelRoutes.h"
#include "tests/editing/EditingFixture.h"

namespace test {
namespace {

using Indices = std::vector<int>;

// Null if the point is not parallel, because the conversion to the interface then yields nothing.
QOTIWqmParallelPoint_var Parallel(QOTBaseUnknown* route, int index) { return RoutePoint(route, index); }

/// For each point of a route, the index that `link` leads to among the points of `target`: 0 for none, and -1 for a
/// point that is not parallel.
template <class Link>
Indices Links(QOTBaseUnknown* route, QOTBaseUnknown* target, Link link) {
  QOTListValQOTISpecObject_var points;
  QOTListValQOTISpecObject_var targets;
  Route(route)->ListPoints(points);
  Route(target)->ListPoints(targets);
  Indices indices;
  // The loop variable's type converts each point to the parallel interface, so a plain point
  // arrives here as null and must not reach `link`. Indices count from 1, which leaves 0 free for
  // a link that leads nowhere in `target`.
  for (const QOTIWqmParallelPoint_var point : points) indices.push_back(point ? targets.Locate(link(point)) : -1);
  return indices;
}

// A chain built along the route reads 0, 1, 2, 3, 4, and one built from its far end reads 2, 3, 4,
// 5, 0. A 0 further inside marks the start of another chain.
Indices Chain(QOTBaseUnknown* route) { return Links(route, route, rvx::PreviousPointOf); }

// A reference is an import on the parallel route's side, so it has to be traced to the feature it
// follows before that can be located among the master's points.
Indices Masters(QOTBaseUnknown* route, QOTBaseUnknown* master) {
  return Links(route, master, [](QOTIWqmParallelPoint* point) { return Followed(rvx::FirstReferenceOf(point)); });
}

// The second master gives the direction of the leg. On a full parallel route in the master's order
// this reads 2, 3, 4, 5, 0, since nothing comes after the last point.
Indices SecondMasters(QOTBaseUnknown* route, QOTBaseUnknown* master) {
  return Links(route, master, [](QOTIWqmParallelPoint* point) { return Followed(rvx::SecondReferenceOf(point)); });
}

const Points kStairs{{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {2000, 1000, 0}, {2000, 2000, 0}};
/// 100 mm to the left of them.
const Points kBeside{{0, 100, 0}, {900, 100, 0}, {900, 1100, 0}, {1900, 1100, 0}, {1900, 2000, 0}};

class ParallelTest : public ModelTest {
 protected:
  // The placement turns and shifts the parallel route's own axes, so the global positions come out
  // right only if the links take it into account.
  OccurrenceHandle AddParallel(bool reversed = false) {
    return AddParallelRoute(Root(), master_,
                            {.offset = {0, 100, 0}, .reversed = reversed, .placement = QuarterTurnThen({5, 6, 7})});
  }

  // Root() can be called here because the base class is constructed before the members.
  const OccurrenceHandle master_ = AddRoute(Root(), {.points = kStairs});
};

TEST_F(ParallelTest, KeepsATrueOffsetWhenTheMasterMoves) {
  const OccurrenceHandle parallel = AddParallel();
  EXPECT_TRUE(AreAt(GlobalPoints(parallel), kBeside));
  MovePoint(RoutePoint(master_, 1), {1000, -1000, 0});
  // The first two master legs now both run along Y, so point 2 is no longer a mitre: it stands
  // square to the master at (1000,0,0), 100 mm to the left, at (900,0,0).
  EXPECT_TRUE(AreAt(Updated(parallel), {{900, -1000, 0}, {900, 0, 0}, kBeside[2], kBeside[3], kBeside[4]}));
}

TEST_F(ParallelTest, RemovingAPointThatTheMasterStillHasStartsANewChainSquareToTheMaster) {
  const OccurrenceHandle parallel = AddParallel();
  const QOTISpecObject_var removed = RoutePoint(parallel, 2);
  Remove(parallel, {2});
  EXPECT_EQ(Chain(parallel), (Indices{0, 0, 2, 3}));
  // Without a previous point, the new second point has only the master leg from (1000,1000,0)
  // along X to go by. That puts it at (1000,1100,0) instead of on the mitre at (900,1100,0).
  EXPECT_TRUE(AreAt(Updated(parallel), {kBeside[0], {1000, 1100, 0}, kBeside[3], kBeside[4]}));
  EXPECT_TRUE(IsDeleted(removed));
}

TEST_F(ParallelTest, ARemovedPointThatADirectionalPointCountsFromStaysInTheModel) {
  const OccurrenceHandle parallel = AddParallel();
  const QOTISpecObject_var held = RoutePoint(parallel, 3);
  // The new point 4 counts from point 3, so the route has six points before the removal and five
  // after it.
  InsertDirectionalPoint(parallel, 4, 3, 100, QOTMathK);
  Remove(parallel, {3});
  EXPECT_FALSE(IsDeleted(held));
  EXPECT_EQ(GlobalPoints(parallel).size(), 5);
}

TEST_F(ParallelTest, TheChainClosesOverPointsThatNoLongerFollowTheMaster) {
  const OccurrenceHandle parallel = AddParallel();
  for (const int index : {2, 3}) {
    // Breaking the first reference leaves the point parallel but without a master: it reads 0
    // below, not -1.
    QOTRvxPortServices::BreakLink(rvx::FirstReferenceOf(Parallel(parallel, index)));
  }
  EXPECT_EQ(Masters(parallel, master_), (Indices{1, 0, 0, 4, 5}));
  EXPECT_TRUE(AreAt(Updated(parallel), kBeside));

  // Puts master point 1 level with master point 4, so the leg that closes the gap runs along X and
  // its parallel lies at y = 1100.
  MovePoint(RoutePoint(master_, 1), {0, 1000, 0});
  Remove(parallel, {2, 3});
  EXPECT_EQ(Chain(parallel), (Indices{0, 1, 2}));
  // Point 1 now heads for master point 4, past the two whose parallel points are gone.
  EXPECT_EQ(SecondMasters(parallel, master_), (Indices{4, 5, 0}));
  EXPECT_TRUE(AreAt(Updated(parallel), {{0, 1100, 0}, kBeside[3], kBeside[4]}));
}

TEST_F(ParallelTest, APlainPointBreaksTheChainAndALoneEndBecomesPlain) {
  const OccurrenceHandle parallel = AddParallelRoute(Root(), master_, {.offset = {0, 100, 0}});
  const QOTIRvxRoute_var route(parallel);
  route->ReplacePoint(AddPoint(parallel, {1500, 1500, 0}), 4, nullptr, true, false);
  // Point 5 has no second master, and its previous point is now plain. With no leg left to take a
  // direction from, it becomes plain itself.
  EXPECT_EQ(Chain(parallel), (Indices{0, 1, 2, -1, -1}));
  EXPECT_FALSE(IsShown(RoutePoint(parallel, 5)));

  route->InsertPoint(AddPoint(parallel, {500, 300, 0}), 2, nullptr, 0, nullptr, true);
  // The inserted point cuts off the old point 2, now 3. It starts a chain of its own, square to
  // the leg along Y, at (900,0,0).
  EXPECT_EQ(Chain(parallel), (Indices{0, -1, 0, 3, -1, -1}));
  EXPECT_TRUE(
      AreAt(Updated(parallel), {kBeside[0], {500, 300, 0}, {900, 0, 0}, kBeside[2], {1500, 1500, 0}, kBeside[4]}));
}

TEST_F(ParallelTest, APointWhoseReferencesCoincideStaysWhereItIs) {
  const OccurrenceHandle parallel = AddParallelRoute(Root(), master_, {.offset = {0, 100, 0}});
  // Master points 2 and 3 now coincide, so the two references of parallel point 2 span no leg.
  MovePoint(RoutePoint(master_, 3), kStairs[1]);
  const QOTMathPoint before = Updated(parallel)[1];
  // Off the plane that a zero normal would stand for.
  Parallel(parallel, 2)->ResetPreviousPoint();
  Parallel(parallel, 2)->SetCoordinates(before.x + 30, before.y, before.z + 40);
  const QOTMathPoint pinned = Updated(parallel)[1];
  // The link goes back, so that it is the removal of point 1 that takes the previous point away.
  Parallel(parallel, 2)->SetPreviousPoint(RoutePoint(parallel, 1));

  Remove(parallel, {1});
  EXPECT_TRUE(IsAt(Updated(parallel)[0], pinned));
}

TEST_F(ParallelTest, FollowsAReplacedAndAnIsolatedMasterPoint) {
  const OccurrenceHandle parallel = AddParallel();
  const int isolated = 3;
  Route(master_)->ReplacePoint(AddPoint(master_, {3000, 1000, 0}), 5, nullptr, true, false);
  EXPECT_EQ(Route(master_)->IsolatePoint(&isolated), S_OK);
  EXPECT_EQ(Masters(parallel, master_), (Indices{1, 2, 3, 4, 5}));
  EXPECT_EQ(SecondMasters(parallel, master_), (Indices{2, 3, 4, 5, 0}));
  // The last two master legs are now in line, so point 4 loses its mitre and stands at
  // (2000,1100,0).
  EXPECT_TRUE(AreAt(Updated(parallel), {kBeside[0], kBeside[1], kBeside[2], {2000, 1100, 0}, {3000, 1100, 0}}));
}

TEST_F(ParallelTest, ListsOnlyTheRoutesThatAreParallel) {
  const OccurrenceHandle branch = AddRoute(Root(), {.points = {{0, 0, 0}, {500, -900, 0}}});
  // The branch also depends on the master, but through a point on its curve, so it must not be
  // listed.
  BranchFrom(branch, 1, master_, 1, 500);
  rvx::ParallelRoutes listed;
  EXPECT_EQ(listed.ListOn(*Route(master_)), S_OK);
  EXPECT_TRUE(listed.IsEmpty());
  EXPECT_EQ(listed.RebuildOn(*Route(master_), {1}, {1}), E_FAIL);

  const OccurrenceHandle parallel = AddParallelRoute(Root(), master_, {.offset = {0, 0, 50}, .from = 4, .to = 2});
  EXPECT_EQ(listed.ListOn(*Route(master_)), S_OK);
  EXPECT_EQ(listed.ReferredIndices(), (std::set{2, 3, 4}));
  EXPECT_EQ(listed.RebuildOn(*Route(branch), {}, {}), S_OK);
  // The branch has two points, so there is no point 7 to map to. The masters must be unchanged
  // after this failure.
  EXPECT_EQ(listed.RebuildOn(*Route(branch), {4}, {7}), E_FAIL);
  EXPECT_EQ(Masters(parallel, master_), (Indices{4, 3, 2}));

  // A list handed in with a route in it holds the parallel route alone afterwards.
  QOTListValQOTBaseUnknown_var routes;
  routes.Append(QOTBaseUnknown_var(branch));
  QOTRawCollPV points, firsts, seconds, flags;
  EXPECT_EQ(Route(master_)->ListParallelRoutes(routes, points, firsts, seconds, flags), S_OK);
  ASSERT_EQ(routes.Size(), 1);
  EXPECT_TRUE(routes[1] == QOTBaseUnknown_var(parallel));
  // The caller owns the inner lists. They come as void pointers and must be cast back to their own
  // types, because deleting through void* is undefined.
  for (void* list : points) delete static_cast<QOTListValQOTBaseUnknown_var*>(list);
  for (QOTRawCollPV* lists : {&firsts, &seconds}) {
    for (void* list : *lists) delete static_cast<QOTRawCollint*>(list);
  }
  for (void* list : flags) delete static_cast<QOTListValQOTBoolean*>(list);
}

TEST_F(ParallelTest, IsRebuiltAgainstARouteThatHoldsTheMastersPointsBackwards) {
  const OccurrenceHandle along = AddParallel();
  const OccurrenceHandle against = AddParallel(/*reversed=*/true);
  const OccurrenceHandle successor = AddRoute(Root(), {.points = {kStairs.rbegin(), kStairs.rend()}});
  rvx::ParallelRoutes listed;
  listed.ListOn(*Route(master_));
  ASSERT_EQ(listed.RebuildOn(*Route(successor), {1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}), S_OK);

  // The successor runs the other way, so the indices are mirrored while the chain keeps its
  // direction. The points must stay on the same side although the successor's legs are reversed.
  EXPECT_EQ(Masters(along, successor), (Indices{5, 4, 3, 2, 1}));
  EXPECT_EQ(Chain(along), (Indices{0, 1, 2, 3, 4}));
  EXPECT_TRUE(AreAt(Updated(along), kBeside));
  EXPECT_EQ(Masters(against, successor), (Indices{1, 2, 3, 4, 5}));
  EXPECT_EQ(Chain(against), (Indices{2, 3, 4, 5, 0}));
  EXPECT_TRUE(AreAt(Updated(against), {kBeside.rbegin(), kBeside.rend()}));
  listed.ListOn(*Route(master_));
  EXPECT_TRUE(listed.IsEmpty());
}

/// How many features of the route's part follow a point of `source`.
int FollowingIn(QOTBaseUnknown* route, QOTBaseUnknown* source) {
  QOTListValQOTISpecObject_var features;
  // Goes through the features of the whole part, not just the route's points, so a reference left
  // behind by a rebuild is counted too.
  QOTIDescendants_var(PartOf(route))->GetAllChildren(QOTISpecObject::ClassName(), features);
  int following = 0;
  for (const QOTISpecObject_var& feature : features) {
    const std::optional<rvx::ImportSource> found = rvx::SourceOf(feature);
    if (found && found->product == source) ++following;
  }
  return following;
}

TEST_F(ParallelTest, NothingOfTheRebuiltRouteFollowsTheOldMaster) {
  const OccurrenceHandle parallel = AddParallel();
  const OccurrenceHandle successor = AddRoute(Root(), {.points = kStairs});
  rvx::ParallelRoutes listed;
  listed.ListOn(*Route(master_));
  ASSERT_EQ(listed.RebuildOn(*Route(successor), {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}), S_OK);

  EXPECT_EQ(FollowingIn(parallel, master_), 0);
  // Guards the zero above: the count can find followers in this part at all.
  EXPECT_GT(FollowingIn(parallel, successor), 0);
  // The last point had no second master, and gets none: the one before it lies behind it.
  EXPECT_EQ(SecondMasters(parallel, successor), (Indices{2, 3, 4, 5, 0}));
  EXPECT_TRUE(AreAt(Updated(parallel), kBeside));
  // Each rebuilt point keeps its distance from the master.
  for (int index = 1; index <= 5; ++index) {
    double spacing = 0;
    Parallel(parallel, index)->GetAlgoReal(spacing);
    EXPECT_EQ(spacing, 100) << index;
  }
}

TEST_F(ParallelTest, TheReferenceThatOnlyTheLastRebuiltPointHeldFollowsTheOldMasterNoMore) {
  // The plain end leaves the second master of point 4 to it alone.
  const OccurrenceHandle parallel = AddParallelRoute(Root(), master_, {.offset = {0, 100, 0}});
  Route(parallel)->ReplacePoint(AddPoint(parallel, kBeside[4]), 5, nullptr, true, false);
  const OccurrenceHandle successor = AddRoute(Root(), {.points = kStairs});
  rvx::ParallelRoutes listed;
  listed.ListOn(*Route(master_));
  ASSERT_EQ(listed.RebuildOn(*Route(successor), {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}), S_OK);

  EXPECT_EQ(FollowingIn(parallel, master_), 0);
  EXPECT_EQ(SecondMasters(parallel, successor), (Indices{2, 3, 4, 5, -1}));
  EXPECT_TRUE(AreAt(Updated(parallel), kBeside));
}

TEST_F(ParallelTest, PointsThatAreNotMappedKeepTheirMasterAndTheirSharedReference) {
  const OccurrenceHandle parallel = AddParallel();
  const OccurrenceHandle tail = AddRoute(Root(), {.points = {kStairs.begin() + 2, kStairs.end()}});
  rvx::ParallelRoutes listed;
  listed.ListOn(*Route(master_));
  ASSERT_EQ(listed.RebuildOn(*Route(tail), {3, 4, 5}, {1, 2, 3}), S_OK);
  EXPECT_EQ(Masters(parallel, tail), (Indices{0, 0, 1, 2, 3}));
  // Point 2 still heads for point 3 of the old master, although parallel point 3 has moved to the
  // tail. The reference they shared must therefore not be redirected for both.
  EXPECT_EQ(SecondMasters(parallel, master_), (Indices{2, 3, 0, 0, 0}));
  EXPECT_TRUE(AreAt(Updated(parallel), kBeside));
}

TEST_F(ParallelTest, AnUnmappedSecondMasterBelowTheFirstIsThePointBeforeIt) {
  // Against the master's order, so the middle point follows master point 3 towards 2.
  const OccurrenceHandle parallel = AddParallelRoute(Root(), master_, {.offset = {0, 0, 50}, .from = 4, .to = 2});
  const OccurrenceHandle successor = AddRoute(Root(), {.points = kStairs});
  rvx::ParallelRoutes listed;
  listed.ListOn(*Route(master_));
  ASSERT_EQ(listed.RebuildOn(*Route(successor), {3}, {3}), S_OK);
  EXPECT_EQ(Masters(parallel, successor), (Indices{0, 3, 0}));
  // Master point 2 has no mapping. As it came before 3 on the old master, the point before the new
  // 3 is taken, which is 2.
  EXPECT_EQ(SecondMasters(parallel, successor), (Indices{0, 2, 0}));
  EXPECT_TRUE(AreAt(Updated(parallel), {{2000, 1000, 50}, {1000, 1000, 50}, {1000, 0, 50}}));
}

TEST_F(ParallelTest, ASeriesOfPointsIsRecreatedOnAnotherRouteOrInPlace) {
  for (const auto& [inOrder, inPlace] : {std::pair{true, false}, {false, false}, {true, true}, {false, true}}) {
    SCOPED_TRACE(testing::Message() << "in order " << inOrder << ", in place " << inPlace);
    const OccurrenceHandle old = AddParallel(!inOrder);
    const Points expected = GlobalPoints(old);
    const OccurrenceHandle receiver = inPlace ? old : AddRoute(Root(), Straight(5));
    QOTIWqmParallelPoint_var created;
    for (int index = 1; index <= 5; ++index) {
      // `created` goes in as the neighbour made in the round before, null in the first, and comes
      // out as the new point. With `inOrder` the neighbour becomes the new point's previous one;
      // otherwise the new point becomes the neighbour's.
      ASSERT_EQ(Route(receiver)->UpdateParallelPoint(Parallel(old, index), created, &index, created, inOrder), S_OK);
    }
    EXPECT_EQ(Chain(receiver), (inOrder ? Indices{0, 1, 2, 3, 4} : Indices{2, 3, 4, 5, 0}));
    EXPECT_EQ(Masters(receiver, master_), (inOrder ? Indices{1, 2, 3, 4, 5} : Indices{5, 4, 3, 2, 1}));
    EXPECT_TRUE(AreAt(Updated(receiver), expected));
    double spacing = 0;
    created->GetAlgoReal(spacing);
    EXPECT_EQ(spacing, 100);
    if (!inPlace) {
      // The old points lose their master, except the last one of a reversed series, which still
      // follows master point 1.
      EXPECT_EQ(Masters(old, master_), (Indices{0, 0, 0, 0, inOrder ? 0 : 1}));
    }
  }
}

TEST_F(ParallelTest, AReleasedPointStandsStill) {
  const OccurrenceHandle parallel = AddParallel();
  EXPECT_EQ(Parallel(parallel, 5)->ReleaseDefinition(), S_OK);
  // Lengthens the last master leg without turning it, so the mitre at point 4 stays where it was
  // too.
  MovePoint(RoutePoint(master_, 5), {2000, 3000, 0});
  EXPECT_TRUE(AreAt(Updated(parallel), kBeside));

  // The output comes back null from a failure, also where it held a point, or was the previous point too.
  const int index = 5;
  QOTIWqmParallelPoint_var created = Parallel(parallel, 4);
  EXPECT_EQ(Route(parallel)->UpdateParallelPoint(Parallel(parallel, 5), created, &index, created, true), E_FAIL);
  EXPECT_FALSE(created);
  created = Parallel(parallel, 4);
  EXPECT_EQ(Route(parallel)->UpdateParallelPoint(nullptr, nullptr, &index, created, true), E_INVALIDARG);
  EXPECT_FALSE(created);
}

TEST_F(ParallelTest, APointIsRebuiltOnlyInThePlaceOfOneOfTheRoutesPoints) {
  const OccurrenceHandle parallel = AddParallel();
  const QOTIWqmParallelPoint_var point = Parallel(parallel, 3);
  const QOTIWqmParallelPoint_var previous = Parallel(parallel, 2);
  // Counted beforehand to show that a refused call leaves no new feature behind in the route.
  const int contents = ContentCount(parallel);
  for (const bool inOrder : {false, true}) {
    for (const int index : {0, -1, 6}) {
      SCOPED_TRACE(testing::Message() << "index " << index << (inOrder ? " in order" : ""));
      // Starts non-null, so the check below proves that the refused call resets the output.
      QOTIWqmParallelPoint_var created = previous;
      EXPECT_EQ(Route(parallel)->UpdateParallelPoint(point, previous, &index, created, inOrder), E_INVALIDARG);
      EXPECT_FALSE(created);
      EXPECT_EQ(ContentCount(parallel), contents);
    }
  }
  EXPECT_EQ(Masters(parallel, master_), (Indices{1, 2, 3, 4, 5}));
  EXPECT_EQ(SecondMasters(parallel, master_), (Indices{2, 3, 4, 5, 0}));
  EXPECT_TRUE(AreAt(Updated(parallel), kBeside));
}

}  // namespace
}  // namespace test
