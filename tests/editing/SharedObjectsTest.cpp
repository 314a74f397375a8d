/*
 * Covers objects that stand in two places of a route or follow two routes at once: a support on
 * two nodes, a directional point that the route passes twice, and a parallel point with a second
 * reference. The helpers in the middle turn the raw lists of ListParallelRoutes into plain indices
 * and free them.
 */
#include <memory>

#include <routing/QOTIWqmRoutePoints.h>

#include "host/authoring/Parts.h"
#include "host/routing/RouteNodes.h"
#include "support/ParallelRoutes.h"
#include "tests/editing/EditingFixture.h"

namespace test {
namespace {

using SharedObjectsTest = ModelTest;

TEST_F(SharedObjectsTest, ASupportOnTwoNodesIsListedOnceAtTheFirst) {
  const OccurrenceHandle pipe = AddRoute(Root(), Straight(7));
  const OccurrenceHandle support = PlacePart(
      Root(), {.name = "Support", .type = kSupportType, .ports = {{.origin = {1000, 0, 0}}, {.origin = {3000, 0, 0}}}});
  ConnectToPort(pipe, 2, support, 1);
  ConnectToPort(pipe, 4, support, 2);

  QOTListPtrQOTBaseUnknown* objects = nullptr;
  QOTRawCollint supportNodes{99};
  ASSERT_EQ(Route(pipe)->ListConnectedObjects(false, true, false, objects, nullptr, &supportNodes, nullptr, nullptr),
            S_OK);
  QOTListValQOTBaseUnknown_var listed;
  // The list comes back as a raw pointer that is deleted here, while Adopt takes over the objects
  // in it. A null list is passed over and then fails the size check below.
  if (const std::unique_ptr<QOTListPtrQOTBaseUnknown> owned{objects}) {
    for (QOTBaseUnknown* object : *owned) listed.Append(QOTBaseUnknown_var::Adopt(object));
  }
  ASSERT_EQ(listed.Size(), 1);
  EXPECT_TRUE(listed[1] == support);
  // The ports at 1000 and 3000 hold points 2 and 4; only the first is reported, and the 99 is
  // gone.
  EXPECT_EQ(supportNodes, (QOTRawCollint{2}));
}

TEST_F(SharedObjectsTest, ReplacingWithTheNodeKeepsADirectionalPointThatTheRoutePassesTwice) {
  // Points 2 and 3 on the ports of a valve, and a directional point 200 mm behind it, which the route passes again
  // on its way back from 3000.
  const OccurrenceHandle pipe = AddRoute(Root(), Straight(5));
  const OccurrenceHandle valve = PartWithPortsAt(Root(), {{1000, 0, 0}, {1300, 0, 0}});
  ConnectToPort(pipe, 2, valve, 1);
  ConnectToPort(pipe, 3, valve, 2);
  const QOTISpecObject_var directional = InsertDirectionalPoint(pipe, 4, 3, 200);
  int inserted = 0;
  ASSERT_EQ(Route(pipe)->InsertPoint(directional, 6, nullptr, 0, &inserted, true), S_OK);
  ASSERT_TRUE(AreAt(Updated(pipe),
                    {{0, 0, 0}, {1000, 0, 0}, {1300, 0, 0}, {1500, 0, 0}, {3000, 0, 0}, {1500, 0, 0}, {4000, 0, 0}}));

  // With a single passage this call would take the directional point away with the node of point
  // 3. Here both passages at 1500 stay, although the point on the port at 1300 has been replaced.
  EXPECT_TRUE(SUCCEEDED(Route(pipe)->ReplacePoint(AddPoint(pipe, {2000, 300, 0}), 3, nullptr, true, true)));
  EXPECT_TRUE(AreAt(Updated(pipe),
                    {{0, 0, 0}, {1000, 0, 0}, {2000, 300, 0}, {1500, 0, 0}, {3000, 0, 0}, {1500, 0, 0}, {4000, 0, 0}}));
}

template <class List>
void DeleteEach(QOTRawCollPV& lists) {
  // Deleting through void* would be undefined, so List has to be the very type the entries were
  // made with; each of the four calls below names its own.
  for (void* list : lists) delete static_cast<List*>(list);
  lists.RemoveAll();
}

/// The points that the master's parallel routes follow it by, as their indices in their own routes.
std::vector<int> FollowingPoints(QOTBaseUnknown* master) {
  QOTListValQOTBaseUnknown_var routes;
  QOTRawCollPV pointLists;
  QOTRawCollPV firstIndexLists;
  QOTRawCollPV secondIndexLists;
  QOTRawCollPV flagLists;
  EXPECT_EQ(Route(master)->ListParallelRoutes(routes, pointLists, firstIndexLists, secondIndexLists, flagLists), S_OK);
  std::vector<int> indices;
  for (int i = 1; i <= pointLists.Size(); ++i) {
    QOTListValQOTISpecObject_var own;
    Route(routes[i])->ListPoints(own);
    for (const QOTBaseUnknown_var& point : *static_cast<QOTListValQOTBaseUnknown_var*>(pointLists[i]))
      indices.push_back(own.Locate(QOTISpecObject_var(point)));
  }
  DeleteEach<QOTListValQOTBaseUnknown_var>(pointLists);
  DeleteEach<QOTRawCollint>(firstIndexLists);
  DeleteEach<QOTRawCollint>(secondIndexLists);
  DeleteEach<QOTListValQOTBoolean>(flagLists);
  return indices;
}

TEST_F(SharedObjectsTest, AParallelPointThatAlsoFollowsAThirdRouteIsNotListedForTheMaster) {
  const OccurrenceHandle master = AddRoute(Root(), {.points = {{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {3000, 0, 0}}});
  const OccurrenceHandle third = AddRoute(Root(), {.points = {{0, 500, 0}, {3000, 500, 0}}});
  const OccurrenceHandle parallel = AddParallelRoute(Root(), master, {.offset = {0, 100, 0}});
  ASSERT_EQ(FollowingPoints(master), (std::vector{1, 2, 3, 4}));

  // Parallel point 3 now follows the third route as well as the master, and that alone takes it
  // off the master's list; its neighbours stay.
  QOTIWqmParallelPoint_var(RoutePoint(parallel, 3))
      ->SetSecondReference(ImportFeature(RoutePoint(third, 2), third, parallel));
  EXPECT_EQ(FollowingPoints(master), (std::vector{1, 2, 4}));
}

}  // namespace
}  // namespace test
