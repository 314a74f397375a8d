/*
 * Checks which objects a route reports as connected to it, and when an update of a route is
 * announced. The listing tests put parts, supports or insulation on a pipe of seven points, ask
 * through one helper that gathers each output list into a single value, and compare that value
 * with the objects and point numbers expected. The helper also takes over what the call hands out,
 * so the tests compare handles and release nothing themselves. The last test subscribes to the
 * route and counts notifications while a variable is off and then on.
 */
#include <memory>

#include <routing/QOTRvxUpdateServices.h>

#include "host/authoring/Insulation.h"
#include "host/runtime/Callbacks.h"
#include "host/runtime/Variables.h"
#include "tests/editing/EditingFixture.h"

namespace test {
namespace {

using Components = QOTListValQOTBaseUnknown_var;

// Entries of the lists do not all line up by position. For parts alone, objects, pointIndices and
// connectors run in parallel; supports put their numbers in supportNodes instead, and an
// insulation adds an object but no number.
struct Listing {
  HRESULT result;
  Components objects;
  QOTRawCollint pointIndices;
  QOTRawCollint supportNodes;
  Components connectors;
};

Listing ListConnected(QOTBaseUnknown* route, bool parts, bool supports, bool insulations = false) {
  // Each list that it is given holds something already, which is to go.
  Listing listing{.pointIndices = {99}, .supportNodes = {99}};
  // Has to be null going in: a call that is handed an existing list answers E_INVALIDARG.
  QOTListPtrQOTBaseUnknown* objects = nullptr;
  QOTRawCollPV connectors;
  connectors.Append(nullptr);
  listing.result = Route(route)->ListConnectedObjects(parts, supports, insulations, objects, &listing.pointIndices,
                                                      &listing.supportNodes, &connectors, nullptr);
  // The caller owns the returned list and a reference on each object in it: the unique_ptr frees
  // the list, and Adopt takes over the references. When there is nothing to list the pointer stays
  // null, so a list that does come back must hold something.
  if (const std::unique_ptr<QOTListPtrQOTBaseUnknown> owned{objects}) {
    EXPECT_FALSE(owned->IsEmpty());
    for (QOTBaseUnknown* object : *owned) listing.objects.Append(QOTBaseUnknown_var::Adopt(object));
  }
  // These entries are untyped but carry references too. A null entry left from before the call
  // would show up here as an extra connector.
  for (void* entry : connectors)
    listing.connectors.Append(QOTBaseUnknown_var::Adopt(static_cast<QOTBaseUnknown*>(entry)));
  return listing;
}

class ConnectedTest : public ModelTest {
 protected:
  /// Puts the points at the indices on the ports of one new part.
  OccurrenceHandle AddPartAt(const std::vector<int>& indices, QOTIWqmGeomPort::Type type) {
    Points origins;
    // Point indices count from 1 and the vector from 0. Each port is made where its point already
    // stands.
    for (const int index : indices) origins.push_back(GlobalPoints(pipe_)[index - 1]);
    const OccurrenceHandle part = PartWithPortsAt(Root(), origins);
    // Ports are numbered from 1 in the order of the indices, so for {2, 3} point 2 gets port 1 and
    // point 3 gets port 2.
    int number = 0;
    for (const int index : indices) {
      SetPortType(part, ++number, type);
      ConnectToPort(pipe_, index, part, number);
    }
    return part;
  }

  const OccurrenceHandle pipe_ = AddRoute(Root(), Straight(7));
};

TEST_F(ConnectedTest, ListsEachInlinePartOnceAndNothingAtTheEnds) {
  // Held at two neighbouring points, yet expected once, with the first of them: index 2 and port
  // 1.
  const OccurrenceHandle valve = AddPartAt({2, 3}, QOTIWqmGeomPort::kByDirection);
  // Lies at an inner point like the tee, so only its port type, kRouteEnd, keeps it out of the
  // list.
  AddPartAt({4}, QOTIWqmGeomPort::kRouteEnd);
  const OccurrenceHandle tee = AddPartAt({5}, QOTIWqmGeomPort::kByPoint);
  AddPartAt({1}, QOTIWqmGeomPort::kByDirection);
  AddPartAt({7}, QOTIWqmGeomPort::kByDirection);

  const Listing listing = ListConnected(pipe_, true, false);
  EXPECT_EQ(listing.result, S_OK);
  EXPECT_TRUE((listing.objects == Components{valve, tee}));
  EXPECT_EQ(listing.pointIndices, (QOTRawCollint{2, 5}));
  EXPECT_TRUE((listing.connectors == Components{PortOf(valve, 1), PortOf(tee, 1)}));
}

TEST_F(ConnectedTest, ListsInsulationsFirstAndPassesOverTheNodeAfterASupport) {
  const OccurrenceHandle first = AddSupport(pipe_, 2);
  AddSupport(pipe_, 3);
  // Node 3 is passed over because node 2 before it has a support. Node 4 is listed again, since
  // the node before it was itself passed over.
  const OccurrenceHandle third = AddSupport(pipe_, 4);
  const OccurrenceHandle insulation = Insulate(pipe_, {});
  const Listing listing = ListConnected(pipe_, true, true, true);
  EXPECT_TRUE((listing.objects == Components{insulation, first, third}));
  EXPECT_EQ(listing.supportNodes, (QOTRawCollint{2, 4}));

  // Each kind of object is listed only when it is asked for.
  const Listing supports = ListConnected(pipe_, false, true);
  EXPECT_TRUE((supports.objects == Components{first, third}));
  const Listing parts = ListConnected(pipe_, true, false);
  EXPECT_TRUE(parts.objects.IsEmpty());
  EXPECT_TRUE(parts.supportNodes.IsEmpty());
}

TEST_F(ConnectedTest, RefusesAnEmptyQuestionAndARouteWithoutTwoEnds) {
  EXPECT_EQ(ListConnected(pipe_, true, true).result, S_OK);
  EXPECT_EQ(ListConnected(pipe_, false, false).result, E_INVALIDARG);
  // A single point gives a route no second end. The failed call must still have cleared the lists,
  // or the 99s and the null connector put in beforehand would remain.
  const Listing refused = ListConnected(AddRoute(Root(), Straight(1)), true, true);
  EXPECT_EQ(refused.result, E_FAIL);
  EXPECT_TRUE(refused.pointIndices.IsEmpty());
  EXPECT_TRUE(refused.supportNodes.IsEmpty());
  EXPECT_TRUE(refused.connectors.IsEmpty());
  // This list lives on the stack, so the call must refuse it without deleting or replacing it.
  QOTListPtrQOTBaseUnknown list;
  QOTListPtrQOTBaseUnknown* taken = &list;
  EXPECT_EQ(Route(pipe_)->ListConnectedObjects(true, true, true, taken, nullptr, nullptr, nullptr, nullptr),
            E_INVALIDARG);
}

TEST_F(ConnectedTest, ARouteThatEndsOnAnothersPortHangsOnNeither) {
  const OccurrenceHandle valve = AddPartAt({3}, QOTIWqmGeomPort::kByDirection);
  // Starts at (6000, 0, 0), where point 7 of the pipe lies, and is joined there to the pipe's own
  // end port, number 2.
  const OccurrenceHandle next = AddRoute(Root(), {.points = {{6000, 0, 0}, {6000, 3000, 0}}});
  ConnectToPort(next, 1, pipe_, 2);

  // The route's end port is not a route point, and the other's route point is no port of a part.
  const Listing listing = ListConnected(pipe_, true, false);
  EXPECT_EQ(listing.result, S_OK);
  EXPECT_TRUE((listing.objects == Components{valve}));
  EXPECT_EQ(listing.pointIndices, (QOTRawCollint{3}));
  EXPECT_TRUE((listing.connectors == Components{PortOf(valve, 1)}));

  const Listing other = ListConnected(next, true, false);
  // Finding nothing is a success with empty lists, not a failure.
  EXPECT_EQ(other.result, S_OK);
  EXPECT_TRUE(other.objects.IsEmpty());
  EXPECT_TRUE(other.pointIndices.IsEmpty());
  EXPECT_TRUE(other.connectors.IsEmpty());
}

TEST_F(ConnectedTest, AnUpdateIsAnnouncedWhileTheVariableIsOnWhateverItsResult) {
  int heard = 0;
  Subscribe(*pipe_, [&](QOTNotification& notification, QOTBaseUnknown* publisher) {
    EXPECT_TRUE(dynamic_cast<QOTRvxRouteUpdateNotif&>(notification).GetParent() == pipe_);
    EXPECT_TRUE(pipe_ == publisher);
    ++heard;
  });
  EXPECT_EQ(Route(pipe_)->UpdateRoute(nullptr), S_OK);
  // The subscription is already in place, so the silence comes from the variable being off.
  EXPECT_EQ(heard, 0);

  const ScopedVariable on("LA_HDV_NewFluidicUI");
  EXPECT_EQ(Route(pipe_)->UpdateRoute(nullptr), S_OK);
  // One point is left, so the update fails, but it is announced all the same.
  Remove(pipe_, {2, 3, 4, 5, 6, 7});
  EXPECT_EQ(Route(pipe_)->UpdateRoute(nullptr), E_FAIL);
  // With no points left the update succeeds again. The count of 3 is this one, the failed one and
  // the first after the variable was set.
  Remove(pipe_, {1});
  EXPECT_EQ(Route(pipe_)->UpdateRoute(nullptr), S_OK);
  EXPECT_EQ(heard, 3);
}

}  // namespace
}  // namespace test
