/*
 * Asks a route which insulations lie at, pass, end at or cover a node, a picked point or a window
 * of nodes. Three insulations meet at node 4, one of them running backwards and one set back from
 * its nodes, so that the lookups give different answers for the same place. The tests also pin
 * down the order of the answers, the code returned when nothing is found, and what becomes of a
 * list that already holds something.
 */
#include <functional>
#include <memory>
#include <tuple>

#include "tests/insulation/Picture.h"

namespace test {
namespace {

/// The route lists the largest first, so that the order of the answers shows.
class LookupTest : public InsulatedPipeTest {
 protected:
  using Lookup = HRESULT (QOTIRvxInsulatedRoute::*)(const int*, QOTBaseUnknown*, bool*, QOTListPtrQOTBaseUnknown*);

  // Takes the lookup as a member pointer, so that lookups of the same signature share these
  // checks. Finding nothing is still S_OK here, with the flag false and the list empty.
  Objects Find(Lookup lookup, int index, QOTBaseUnknown* node = nullptr) {
    bool found = false;
    QOTCountedList insulations;
    EXPECT_EQ((*route_.*lookup)(&index, node, &found, &insulations), S_OK);
    EXPECT_EQ(found, !insulations.IsEmpty());
    return ObjectsIn(insulations);
  }

  // Two nodes and a thickness, and for short_ also its set-backs from the two nodes. Node n lies
  // at n * 1000 along the pipe, so short_ really runs from 4000 + 1500 = 5500 to 7000 - 900 =
  // 6100.
  const OccurrenceHandle thick_ = Insulate(pipe_, {1, 4, 50});
  const OccurrenceHandle reversed_ = Insulate(pipe_, {7, 4, 10});
  const OccurrenceHandle short_ = Insulate(pipe_, {4, 7, 10, 1500, 900});
};

TEST_F(LookupTest, AtANode) {
  constexpr Lookup kAtNode = &QOTIRvxInsulatedRoute::GetInsulationsAtNode;
  // Thinner insulations come first, although the route lists thick_ ahead of them; the two of
  // equal thickness keep the route's order.
  EXPECT_EQ(Find(kAtNode, 4), (Objects{reversed_, short_, thick_}));
  // With an index of 0, the node object decides.
  EXPECT_EQ(Find(kAtNode, 0, RoutePoint(pipe_, 2)), Objects{thick_});
  EXPECT_EQ(Find(kAtNode, 1), Objects{});

  bool found = false;
  const int beyond = 9;
  EXPECT_EQ(route_->GetInsulationsAtNode(&beyond, nullptr, &found, nullptr), E_INVALIDARG);
  EXPECT_EQ(route_->GetInsulationsAtNode(nullptr, nullptr, &found, nullptr), E_INVALIDARG);
  EXPECT_EQ(route_->GetInsulationsAtNode(nullptr, AddPoint(pipe_, {}), &found, nullptr), E_FAIL);
}

TEST_F(LookupTest, PassingANodeTakesTheSetBacksIntoAccount) {
  constexpr Lookup kPassing = &QOTIRvxInsulatedRoute::GetInsulationsPassingPoint;
  // All three have an end at node 4, and an insulation does not pass the node it ends at. Node 5,
  // at 5000, comes before the start of short_ at 5500, while node 6, at 6000, lies within it.
  EXPECT_EQ(Find(kPassing, 4), Objects{});
  EXPECT_EQ(Find(kPassing, 5), Objects{reversed_});
  EXPECT_EQ(Find(kPassing, 6), (Objects{reversed_, short_}));
}

TEST_F(LookupTest, EndingAtANode) {
  const int node = 4;
  bool found = false;
  QOTCountedList insulations;
  QOTCountedList endPoints;
  // Filled beforehand to show that the call replaces old content instead of adding to it.
  QOTRawCollint atFirstEnd{9};
  ASSERT_EQ(route_->GetInsulationsEndingAtNode(&node, nullptr, &found, &insulations, &endPoints, &atFirstEnd), S_OK);
  EXPECT_EQ(ObjectsIn(insulations), (Objects{reversed_, short_, thick_}));
  // The three lists run in parallel. reversed_ goes from 7 to 4, so node 4 is its second end,
  // while short_ begins there and is the only one flagged 1.
  EXPECT_EQ(ObjectsIn(endPoints), (Objects{EndPointOf(reversed_, 2), EndPointOf(short_, 1), EndPointOf(thick_, 2)}));
  EXPECT_EQ(atFirstEnd, (QOTRawCollint{0, 1, 0}));

  // S_OK means that no insulation ends at the node: thick_ starts at 1, so that node fails, while
  // node 2 lies inside it and passes.
  EXPECT_EQ(route_->CheckNodeIsInsulationEnd(1), E_FAIL);
  EXPECT_EQ(route_->CheckNodeIsInsulationEnd(2), S_OK);
  EXPECT_EQ(route_->CheckNodeIsInsulationEnd(0), E_INVALIDARG);
  EXPECT_EQ(route_->CheckNodeIsInsulationEnd(9), E_FAIL) << "a node that the route lacks cannot be vouched for";
}

TEST_F(LookupTest, AtAPickedPoint) {
  // Set-backs do not count here: short_ is found at 4100, though it only begins at 5500.
  for (const auto& [along, expected] :
       {std::pair<double, Objects>{3900, {thick_}}, {4100, {reversed_, short_}}, {7100, {}}}) {
    bool found = false;
    QOTCountedList insulations;
    EXPECT_EQ(route_->GetInsulationsAtPoint(OnPipe(along), pipe_, &found, &insulations), S_OK);
    EXPECT_EQ(ObjectsIn(insulations), expected);
  }
}

TEST_F(LookupTest, CoveringANode) {
  for (const auto& [node, expected] :
       {std::pair<int, Objects>{1, {thick_}}, {7, {reversed_, short_}}, {8, {}}, {9, {}}}) {
    OwnedList list;
    // Unlike the lookups above, this one returns E_FAIL when nothing covers the node, yet it still
    // hands out a list, which is then empty. End nodes count as covered.
    EXPECT_EQ(route_->GetInsulationsCoveringNode(node, list.Out()), expected.empty() ? E_FAIL : S_OK);
    ASSERT_TRUE(list.IsGiven());
    EXPECT_EQ(ObjectsIn(list.Take()), expected);
  }
}

TEST_F(LookupTest, WithinAWindow) {
  QOTListValQOTBaseUnknown_var insulations;
  QOTRawCollint indices1;
  QOTListValQOTMathPoint positions1;
  QOTListValQOTMathPoint positions2;
  const auto between = [&](int first, int last) {
    return route_->GetInsulationInfo(insulations, first, last, nullptr, nullptr, &indices1, nullptr, &positions1,
                                     &positions2);
  };
  // An insulation must lie wholly inside the window, and a bound of 0 or -1 leaves that side open.
  // thick_ starts at 1, before the window, and drops out.
  ASSERT_EQ(between(4, -1), S_OK);
  EXPECT_EQ(ObjectsIn(insulations), (Objects{reversed_, short_}));
  // First ends are given in each insulation's own direction, so reversed_ reports 7 and its
  // position 7000, not its lower node.
  EXPECT_EQ(indices1, (QOTRawCollint{7, 4}));
  EXPECT_EQ(positions1, (QOTListValQOTMathPoint{{7000, 0, 0}, {4000, 0, 0}}));
  EXPECT_TRUE(positions2.IsEmpty());

  // The ends are read when their indices are wanted, even without a window.
  ASSERT_EQ(between(0, 0), S_OK);
  EXPECT_EQ(indices1, (QOTRawCollint{1, 7, 4}));
  ASSERT_EQ(between(0, 5), S_OK);
  EXPECT_EQ(ObjectsIn(insulations), Objects{thick_});
  ASSERT_EQ(between(0, 4), S_OK);
  EXPECT_EQ(ObjectsIn(insulations), Objects{thick_}) << "up to its last node, and so within the window";
  // Both thinner insulations start or end at 4, below the window. An empty result is still S_OK,
  // whereas a bound that is out of range is an invalid argument.
  ASSERT_EQ(between(5, 0), S_OK);
  EXPECT_TRUE(insulations.IsEmpty());
  EXPECT_EQ(between(8, 0), E_INVALIDARG);
  EXPECT_EQ(between(0, 9), E_INVALIDARG);
}

TEST_F(LookupTest, AListIsEmptiedOfWhatItWasLentWithoutReleasingIt) {
  const int node = 4;
  const int passed = 5;
  const int beyond = 9;
  bool found = false;
  using Fill = std::function<HRESULT(QOTListPtrQOTBaseUnknown&)>;
  // Each case gives the call, its code and what the list must hold afterwards. The index beyond
  // the route is there because a failing call has to empty the list too.
  const std::tuple<const char*, Fill, HRESULT, Objects> calls[] = {
      {"at a node", [&](auto& list) { return route_->GetInsulationsAtNode(&node, nullptr, &found, &list); }, S_OK,
       Objects{reversed_, short_, thick_}},
      {"beyond the route", [&](auto& list) { return route_->GetInsulationsAtNode(&beyond, nullptr, &found, &list); },
       E_INVALIDARG, Objects{}},
      {"passing a node",
       [&](auto& list) { return route_->GetInsulationsPassingPoint(&passed, nullptr, &found, &list); }, S_OK,
       Objects{reversed_}},
      {"at a picked point",
       [&](auto& list) { return route_->GetInsulationsAtPoint(OnPipe(3900), pipe_, &found, &list); }, S_OK,
       Objects{thick_}},
      {"ending at a node",
       [&](auto& list) { return route_->GetInsulationsEndingAtNode(&node, nullptr, &found, &list, nullptr, nullptr); },
       S_OK, Objects{reversed_, short_, thick_}},
      {"the ends at a node",
       [&](auto& list) { return route_->GetInsulationsEndingAtNode(&node, nullptr, &found, nullptr, &list, nullptr); },
       S_OK, Objects{EndPointOf(reversed_, 2), EndPointOf(short_, 1), EndPointOf(thick_, 2)}},
      {"containing a span", [&](auto& list) { return route_->GetInsulationsContainingSpan(5, 6, list, nullptr); }, S_OK,
       Objects{reversed_, short_}},
  };
  for (const auto& [name, fill, code, expected] : calls) {
    const Lent lent;
    // The list goes in already holding the lent object. The call must drop that entry without
    // releasing it, since the list never owned it.
    QOTCountedList list = Lending(lent.Get());
    EXPECT_EQ(fill(list), code) << name;
    EXPECT_EQ(ObjectsIn(list), expected) << name;
    EXPECT_TRUE(lent.IsKept()) << name;
  }
}

TEST_F(LookupTest, AnInsulationThatLostItsNodeFailsTheLookups) {
  // Node 1 is where thick_ begins, so its span can no longer be read and comes back as 0, 0.
  QOTIWqmGeomRoute_var(GeomRouteFeatureOf(pipe_))->RemovePoints({1}, true);
  EXPECT_EQ(SpanOf(thick_), Nodes(0, 0));
  const int node = 5;
  bool found = false;
  // One unreadable insulation fails the whole lookup, even though the other two still have their
  // nodes.
  EXPECT_EQ(route_->GetInsulationsAtNode(&node, nullptr, &found, nullptr), E_FAIL);

  QOTListValQOTBaseUnknown_var all;
  // With no window and no ends wanted, the spans are not read, so all three are still listed.
  EXPECT_EQ(route_->GetInsulationInfo(all, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(all.Size(), 3);
  // A window from the first node reads the ends, even with no end asked for.
  EXPECT_EQ(route_->GetInsulationInfo(all, 1, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), E_FAIL);
  EXPECT_TRUE(all.IsEmpty());
}

}  // namespace
}  // namespace test
