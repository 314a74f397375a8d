/*
 * Splits routes that carry insulation and checks which stretch is left on each half, by node span
 * and by the position of the faces. The pipe's node n lies at 1000 n, and a set-back moves an end
 * from its node towards the other end. Cut at 4 and 5, the stretch from 4000 to 5000 belongs to
 * neither half, and insulation there is lost. The later tests add an insulation whose span cannot
 * be read, or one that cannot be judged, and check that the others are still cut correctly or that
 * the split changes nothing.
 */
#include <cmath>
#include <map>

#include <features/QOTIPVQSplit.h>

#include "support/Imports.h"
#include "tests/split/SplitFixture.h"

namespace test {
namespace {

class SplitInsulationTest : public InsulatedPipeTest {
 protected:
  // What one half should carry: the span in that half's own node numbers, and the covered stretch
  // in positions along the pipe. The span may run backward, as {4, 2} does, while `from` stays the
  // smaller position.
  struct Piece {
    Nodes span;
    double from;
    double to;
  };

  // Expects exactly one insulation on the half, or none if no piece is given. The count is
  // asserted first because the rest reads the first entry.
  static void ExpectPieces(QOTBaseUnknown* half, const std::optional<Piece>& piece) {
    const Objects insulations = InsulationsOn(half);
    ASSERT_EQ(insulations.size(), piece ? 1U : 0U);
    if (!piece) return;
    Update(insulations[0]);
    EXPECT_EQ(SpanOf(insulations[0]), piece->span);
    EXPECT_TRUE(Covers(insulations[0], piece->from, piece->to));
  }
};

TEST_F(SplitInsulationTest, EachInsulationEndsUpOnTheHalvesThatItCovered) {
  const struct {
    const char* name;
    SpanSpec spec;
    std::optional<Piece> onSource;
    std::optional<Piece> onCopy;
    // The default cut removes the leg between nodes 4 and 5. With 4 the source ends at node 3
    // instead, and with 6 the gap reaches from 4000 to 6000.
    int firstCopyIndex = 5;
  } cases[] = {
      {"before", {2, 4}, Piece{{2, 4}, 2000, 4000}, {}},
      {"after", {5, 7, 20, 100, 200}, {}, Piece{{1, 3}, 5100, 6800}},
      {"after the copy's first point", {6, 7, 20, 100}, {}, Piece{{2, 3}, 6100, 7000}},
      {"set back from the split point", {2, 4, 20, 0, 300}, Piece{{2, 4}, 2000, 3700}, {}},
      {"across", {2, 7, 20, 100, 200}, Piece{{2, 4}, 2100, 4000}, Piece{{1, 3}, 5000, 6800}},
      {"across, backward", {7, 2, 20, 200, 100}, Piece{{4, 2}, 2100, 4000}, Piece{{1, 3}, 5000, 6800}},
      {"up to the copy", {2, 5}, Piece{{2, 4}, 2000, 4000}, {}},
      {"from the split point", {4, 7, 20, 300}, {}, Piece{{1, 3}, 5000, 7000}},
      {"from the split point, backward", {7, 4}, {}, Piece{{3, 1}, 5000, 7000}},
      {"in the cut", {4, 5}, {}, {}},
      {"set back into the cut", {3, 6, 20, 1200, 1300}, {}, {}},
      {"set back to the copy's first point", {3, 6, 20, 1300, 1000}, {}, {}},
      {"set back onto the source", {2, 6, 20, 0, 2100}, Piece{{2, 4}, 2000, 3900}, {}},
      {"set back onto the source, backward", {5, 2, 20, 1100}, Piece{{4, 2}, 2000, 3900}, {}},
      {"set back onto the copy", {3, 7, 20, 2300}, {}, Piece{{1, 3}, 5300, 7000}},
      {"starting in the cut", {3, 7, 20, 1300}, {}, Piece{{1, 3}, 5000, 7000}},
      {"across a split point that moves", {2, 7}, Piece{{2, 3}, 2000, 3000}, Piece{{1, 4}, 4000, 7000}, 4},
      {"set back from the source's new end", {2, 3, 20, 0, 300}, Piece{{2, 3}, 2000, 2700}, {}, 4},
      {"across a wide cut", {2, 8}, Piece{{2, 4}, 2000, 4000}, Piece{{1, 3}, 6000, 8000}, 6},
  };
  // Where the ends really lie decides, not their nodes. {2, 6} set back by 2100 ends at 6000 -
  // 2100 = 3900, so it stays whole on the source; {3, 7} set back by 2300 starts at 5300, so it is
  // wholly the copy's.
  for (const auto& [name, spec, onSource, onCopy, firstCopyIndex] : cases) {
    SCOPED_TRACE(name);
    const OccurrenceHandle pipe = AddPipe();
    const OccurrenceHandle insulation = Insulate(pipe, spec);
    const OccurrenceHandle copy = SplitOff(pipe, 4, firstCopyIndex);
    ExpectPieces(pipe, onSource);
    ExpectPieces(copy, onCopy);
    // The insulation is deleted just when neither half has a piece of it. One that is left on the
    // copy alone must survive as well.
    EXPECT_EQ(IsDeleted(insulation), !onSource && !onCopy);
  }
}

TEST_F(SplitInsulationTest, LayersKeepTheirOrderAndTheirSizes) {
  const OccurrenceHandle base = Insulate(pipe_, {.start = 1, .end = 8, .thickness = 20});
  const OccurrenceHandle jacket = Insulate(pipe_, {.start = 2, .end = 7, .thickness = 10});
  const OccurrenceHandle sleeve = Insulate(pipe_, {.start = 6, .end = 7, .thickness = 5});
  const OccurrenceHandle copy = SplitOff(pipe_, 4, 5);
  Update(Root());

  // The bare pipe measures 100, and a layer adds twice its thickness: 100 + 40 = 140 for the base,
  // then 140 + 20 = 160 for the jacket.
  EXPECT_NEAR(DiameterOf(base), 140, kTolerance);
  EXPECT_NEAR(DiameterOf(jacket), 160, kTolerance);
  // Keyed by span, so the order in which the copy lists its layers does not matter. The sleeve on
  // 6 to 7 becomes {2, 3} and measures 160 + 10 = 170, which holds only if it still lies on the
  // jacket.
  std::map<Nodes, long> diameters;
  for (QOTBaseUnknown* layer : InsulationsOn(copy)) diameters[SpanOf(layer)] = std::lround(DiameterOf(layer));
  EXPECT_EQ(diameters, (std::map<Nodes, long>{{{1, 4}, 140}, {{1, 3}, 160}, {{2, 3}, 170}}));
}

TEST_F(SplitInsulationTest, EndsThatAreSetBackFromABendAtTheCutStayWhereTheyAre) {
  const OccurrenceHandle pipe =
      AddRoute(Root(), {.points = {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {2000, 1000, 0}}, .bendRadius = 200});
  // Half the arc of a right-angled bend of radius 200: 200 * pi / 4, about 157. The set-back runs
  // along the curve from the middle of the bend, so this much reaches the straight leg at 800 and
  // another 100 puts the face at 700.
  const double halfBend = 50 * QOTPI;
  const OccurrenceHandle before = Insulate(pipe, {.start = 1, .end = 2, .setBack2 = halfBend + 100});
  const OccurrenceHandle after = Insulate(pipe, {.start = 3, .end = 4, .setBack1 = halfBend + 100});
  // Cuts between the two bends, so both corners become plain ends. The same 257 counted from the
  // bare corner at 1000 would put the face near 743, yet it must stay at 700.
  SplitOff(pipe, 2, 3);
  Update(Root());

  EXPECT_TRUE(AreAt(FacesOf(before), {{0, 0, 0}, {700, 0, 0}}));
  EXPECT_TRUE(AreAt(FacesOf(after), {{1300, 1000, 0}, {2000, 1000, 0}}));
}

// Splitting a parallel route replaces points that the insulation's ends count from. The spans and
// faces show that the ends have gone over to the new points.
TEST_F(SplitInsulationTest, EndsFollowTheParallelPointsThatAreReplaced) {
  const OccurrenceHandle parallel = AddParallelRoute(Root(), pipe_, {.offset = {0, 0, 300}});
  Insulate(parallel, {.start = 2, .end = 7});
  const OccurrenceHandle copy = SplitOff(parallel, 4, 5);
  Update(Root());

  EXPECT_EQ(SpanOf(InsulationsOn(parallel).at(0)), Nodes(2, 4));
  EXPECT_EQ(SpanOf(InsulationsOn(copy).at(0)), Nodes(1, 3));
  EXPECT_TRUE(AreAt(FacesOf(InsulationsOn(copy).at(0)), {{0, 5000, 350}, {0, 7000, 350}}));
}

/// Whether every point of the route still follows the master.
testing::AssertionResult FollowsItsMaster(QOTBaseUnknown* route, QOTBaseUnknown* master) {
  const int count = static_cast<int>(GlobalPoints(route).size());
  for (int index = 1; index <= count; ++index) {
    const QOTIWqmParallelPoint_var point(RoutePoint(route, index));
    QOTISpecObject_var reference;
    // Asked of parallel points only. The first point that fails ends the search and is named by
    // its index, counted from 1.
    if (point) point->GetFirstReference(reference);
    const std::optional<rvx::ImportSource> source = rvx::SourceOf(reference);
    if (!source || !QOTIsSameObject(source->product, master)) {
      return testing::AssertionFailure() << "point " << index << " follows it no more";
    }
  }
  return testing::AssertionSuccess();
}

TEST_F(SplitInsulationTest, AnInsulationThatCannotBeReadKeepsNoneOfTheOthersFromBeingCut) {
  const OccurrenceHandle parallel = AddParallelRoute(Root(), pipe_, {.offset = {0, 0, 300}});
  const OccurrenceHandle across = Insulate(parallel, {.start = 2, .end = 7});
  const OccurrenceHandle lost = Insulate(parallel, {.start = 1, .end = 3});
  // Makes the second end count from the geometry of port 1 instead of a node. SpanOf then gives
  // (0, 0), which these tests take as the sign of an insulation that cannot be read.
  QOTIPVQPointOnCurve_var(EndPointOf(lost, 2))
      ->SetReferencePoint(ImportFeature(PortGeometryOf(parallel, 1), parallel, lost));
  ASSERT_EQ(SpanOf(lost), Nodes(0, 0));

  const OccurrenceHandle copy = SplitOff(parallel, 4, 5);
  // The unreadable insulation stays on the source, listed after the one that was cut.
  EXPECT_EQ(InsulationsOn(parallel), (Objects{across, lost}));
  EXPECT_EQ(SpanOf(lost), Nodes(0, 0));
  // The two routes are updated before the insulations that lie on them, whose faces are compared
  // below.
  for (const QOTBaseUnknown_var& updated : Objects{parallel, copy, across, InsulationsOn(copy).at(0)}) {
    Update(updated);
  }
  EXPECT_EQ(SpanOf(across), Nodes(2, 4));
  EXPECT_TRUE(AreAt(FacesOf(across), {{0, 2000, 350}, {0, 4000, 350}}));
  ASSERT_EQ(InsulationsOn(copy).size(), 1U);
  EXPECT_TRUE(AreAt(FacesOf(InsulationsOn(copy)[0]), {{0, 5000, 350}, {0, 7000, 350}}));
}

TEST_F(SplitInsulationTest, WhatPassesTheSplitPointBesideAnInsulationThatCannotBeReadIsWhatTheRouteWouldTell) {
  // Beside one that cannot be read, the split tells for itself which insulations pass the split point: by their nodes
  // when both ends are on them, else by where the two ends lie.
  const struct {
    const char* name;
    SpanSpec spec;
    bool onNodes = false;  ///< Its ends are its nodes themselves.
  } cases[] = {
      {"across", {2, 7}, true},
      {"from the split point", {4, 7}, true},
      {"up to the split point", {2, 4}, true},
      {"set back beyond the split point", {3, 7, 20, 1300}},
      {"set back short of the split point", {2, 6, 20, 0, 2100}},
      {"set back on both sides of it", {3, 6, 20, 500, 500}},
  };
  // Splits a fresh parallel route with the given insulation, with or without an unreadable one
  // beside it, and returns the faces of the pieces, the source's before the copy's. The run
  // without it serves as the expected result for the run with it.
  const auto split = [this](const SpanSpec& spec, bool onNodes, bool besideUnreadable) {
    const OccurrenceHandle parallel = AddParallelRoute(Root(), pipe_, {.offset = {0, 0, 300}});
    const QOTIRvxInsulationRoute_var insulation = Insulate(parallel, spec);
    for (const int end : {1, 2}) {
      if (!onNodes) break;
      QOTListValQOTBaseUnknown_var users;
      QOTIStructureAnalyse_var(EndPointOf(insulation, end))->ListUsers("QOTIPVQSplit", users);
      QOTISpecObject_var node;
      QOTIPVQPointOnCurve_var(EndPointOf(insulation, end))->GetReferencePoint(node);
      // Replaces the point on the curve by the node itself as the limit, which gives an insulation
      // whose ends are on its nodes.
      QOTIPVQSplit_var(users[1])->SetLimit(node, end == 1 ? QOTIPVQSplit::kFirstLimit : QOTIPVQSplit::kSecondLimit);
    }
    if (besideUnreadable) {
      const OccurrenceHandle lost = Insulate(parallel, {.start = 1, .end = 3});
      QOTIPVQPointOnCurve_var(EndPointOf(lost, 2))
          ->SetReferencePoint(ImportFeature(PortGeometryOf(parallel, 1), parallel, lost));
    }
    const OccurrenceHandle copy = SplitOff(parallel, 4, 5);
    std::vector<Points> pieces;
    for (QOTBaseUnknown* half : {parallel.Get(), copy.Get()}) {
      for (QOTBaseUnknown* piece : InsulationsOn(half)) {
        // Leaves out the unreadable insulation, so that both runs return the same number of
        // pieces.
        if (SpanOf(piece) == Nodes(0, 0)) continue;
        Update(piece);
        pieces.push_back(FacesOf(piece));
      }
    }
    return pieces;
  };
  for (const auto& [name, spec, onNodes] : cases) {
    SCOPED_TRACE(name);
    const std::vector<Points> alone = split(spec, onNodes, false);
    const std::vector<Points> beside = split(spec, onNodes, true);
    // Asserted, not just expected, because the loop below uses the same index for both lists.
    ASSERT_EQ(beside.size(), alone.size());
    for (std::size_t i = 0; i < alone.size(); ++i) EXPECT_TRUE(AreAt(beside[i], alone[i]));
  }
}

TEST_F(SplitInsulationTest, ASplitThatCannotTellWhatPassesTheSplitPointChangesNothing) {
  // One end of the insulation is its node, the other a point on the curve: it neither passes the point nor does not.
  for (const bool withUnreadable : {false, true}) {
    SCOPED_TRACE(withUnreadable ? "beside an insulation that cannot be read" : "alone");
    const OccurrenceHandle parallel = AddParallelRoute(Root(), pipe_, {.offset = {0, 0, 300}});
    const QOTIRvxInsulationRoute_var halfPlain = Insulate(parallel, {.start = 2, .end = 7});
    QOTListValQOTBaseUnknown_var users;
    QOTIStructureAnalyse_var(EndPointOf(halfPlain, 2))->ListUsers("QOTIPVQSplit", users);
    QOTISpecObject_var firstNode;
    QOTIPVQPointOnCurve_var(EndPointOf(halfPlain, 1))->GetReferencePoint(firstNode);
    // The split feature is found through the second end, and only its first limit is changed to a
    // node. The second stays a point on the curve, which makes the mixed case.
    QOTIPVQSplit_var(users[1])->SetLimit(firstNode, QOTIPVQSplit::kFirstLimit);
    if (withUnreadable) {
      const OccurrenceHandle lost = Insulate(parallel, {.start = 1, .end = 3});
      QOTIPVQPointOnCurve_var(EndPointOf(lost, 2))
          ->SetReferencePoint(ImportFeature(PortGeometryOf(parallel, 1), parallel, lost));
    }
    const OccurrenceHandle copy = CopyRoute(parallel);
    // Noted before the split as the state that both routes must still have after it fails.
    const Points before = Updated(parallel);

    EXPECT_EQ(Split(parallel, copy, 4, 5), E_FAIL);
    // Equal positions alone would not show that a point had been cut loose from its master, so the
    // links are checked too.
    EXPECT_TRUE(FollowsItsMaster(parallel, pipe_));
    EXPECT_TRUE(AreAt(Updated(parallel), before));
    // The copy has not been trimmed either: it still has the points of the whole route.
    EXPECT_TRUE(AreAt(Updated(copy), before));
    EXPECT_EQ(SpanOf(halfPlain), Nodes(2, 7));
  }
}

}  // namespace
}  // namespace test
