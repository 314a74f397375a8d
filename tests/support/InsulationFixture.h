/*
 * Reads insulations back as plain values that a test can compare: node spans, end points,
 * diameters and the origins of the end faces. InsulatedPipeTest supplies a pipe and names
 * positions by the distance along it, so that Covers can set the faces of an insulation against
 * two such distances.
 */
#pragma once

#include <utility>

#include <features/QOTIPVQPoint.h>
#include <routing/QOTIOrzInsulation.h>
#include <routing/QOTIRvxInsulated.h>
#include <routing/QOTIRvxInsulatedRoute.h>
#include <routing/QOTIRvxInsulationRoute.h>

#include "host/authoring/Insulation.h"
#include "host/runtime/FaultPoint.h"
#include "tests/support/Fixture.h"

namespace test {

using Nodes = std::pair<int, int>;
using Objects = std::vector<QOTBaseUnknown_var>;

/// (0, 0) when it cannot be read.
inline Nodes SpanOf(const QOTIRvxInsulationRoute_var& insulation) {
  // The pair starts as (0, 0) and the result is not asked, so a span that GetSpan leaves unwritten
  // stays that.
  Nodes span;
  insulation->GetSpan(span.first, span.second);
  return span;
}

inline double DiameterOf(QOTBaseUnknown* insulation) { return SweepOf(insulation)->Section().width; }

/// Where the solid begins and ends.
inline Points FacesOf(QOTBaseUnknown* insulation) {
  // There must be at least one face, as front() and back() need an element.
  const std::vector<Face> faces = SweepOf(insulation)->EndFaces();
  return {faces.front().frame.origin, faces.back().frame.origin};
}

inline QOTISpecObject_var EndPointOf(const QOTIRvxInsulationRoute_var& insulation, int number) {
  QOTBaseUnknown_var first;
  QOTBaseUnknown_var second;
  insulation->GetEndPoints(first.Put(), second.Put(), nullptr, nullptr);
  // A number other than 1 gives the second end.
  return number == 1 ? first : second;
}

template <class List>
Objects ObjectsIn(const List& list) {
  return {list.begin(), list.end()};
}

inline Objects InsulationsOn(const QOTIOrzInsulatedPart_var& route) {
  QOTCountedList insulations;
  route->ListInsulations(insulations);
  return ObjectsIn(insulations);
}

/// A straight pipe of 100 mm whose node i lies at OnPipe(1000 i). It is turned and shifted; its insulations are not.
class InsulatedPipeTest : public ModelTest {
 protected:
  // The turn takes the route's X to Y and the shift lifts it by 50: node 3, modelled at (3000, 0,
  // 0), lies at (0, 3000, 50).
  static QOTMathPoint OnPipe(double along) { return {0, along, 50}; }
  static testing::AssertionResult Covers(QOTBaseUnknown* insulation, double from, double to) {
    return AreAt(FacesOf(insulation), {OnPipe(from), OnPipe(to)});
  }

  OccurrenceHandle AddPipe(bool flexible = false) {
    RouteSpec spec{.flexible = flexible, .placement = QuarterTurnThen({0, 0, 50})};
    for (int node = 1; node <= 8; ++node) spec.points.push_back({1000.0 * node, 0, 0});
    return AddRoute(Root(), spec);
  }

  // Declared before route_ and facade_, which are initialised from it.
  const OccurrenceHandle pipe_ = AddPipe();
  const QOTIRvxInsulatedRoute_var route_{pipe_};
  const QOTIRvxInsulated_var facade_{pipe_};
};

}  // namespace test
