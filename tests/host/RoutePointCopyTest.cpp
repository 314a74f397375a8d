/*
 * Builds one route with points placed in several ways, copies those points into an empty part, and
 * checks that each copy, once updated, stands where its source does.
 */
#include "host/authoring/Branches.h"
#include "host/features/Copier.h"
#include "tests/support/Fixture.h"

namespace test {
namespace {

using RoutePointCopyTest = ModelTest;

TEST_F(RoutePointCopyTest, ACopyOfEachKindStandsWhereItsOriginalDoes) {
  const OccurrenceHandle pipe = AddRoute(Root(), {.points = {{0, 0, 0}, {1000, 0, 0}, {3000, 2000, 0}}});
  ConnectToPort(pipe, 1, PlacePart(Root(), {.ports = {{.origin = {-100, 0, 0}}}}), 1);
  const OccurrenceHandle parallel = AddParallelRoute(Root(), pipe, {.offset = {0, 0, 70}});
  // The entries are evaluated in order, so each index counts the points inserted before it. Point
  // 1 is held by the port at x = -100, which puts the point 300 further on at 200.
  const std::pair<QOTISpecObject_var, QOTMathPoint> cases[] = {
      {InsertComputedPoint(pipe, 3, QOTMathI), {3000, 0, 0}},
      {InsertOffsetPoint(pipe, 3, 2, {500, 0, 0}), {1500, 0, 0}},
      {InsertDirectionalPoint(pipe, 3, 2, 200, QOTMathI), {1200, 0, 0}},
      {InsertDirectionalPoint(pipe, 2, 1, 300), {200, 0, 0}},
      {RoutePoint(parallel, 2), {1000, 0, 70}},
  };

  Copier copy(*As<Container>(ContainerOf(PlacePart(Root(), {}))));
  for (const auto& [original, position] : cases) {
    Feature* made = copy(As<Feature>(original));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Update(), S_OK);
    EXPECT_TRUE(IsAt(GlobalPosition(made), position));
  }
}

}  // namespace
}  // namespace test
