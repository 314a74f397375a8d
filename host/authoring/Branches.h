#pragma once

#include <routing/QOTIOrzBranchPortsMgr.h>
#include <routing/QOTIWqmGeomRoute.h>

#include "host/authoring/Routes.h"

// What hangs on a route: branches, parallel routes and parts. Each call leaves the routes that it changed updated.
namespace host {

/// Puts a point on the curve of `main`, `length` beyond its point `mainIndex`, in the place of the branch's point at
/// the index. With a `mainIndex` of 0 the point has no reference, and counts from the start of the curve.
QOTISpecObject_var BranchFrom(QOTBaseUnknown* branch, int index, QOTBaseUnknown* main, int mainIndex, double length);

struct BranchPortSpec {
  RouteBranchCreationMode mode = kBranchByOffset;
  int index = 1;                       ///< The segment, or the point at the bend.
  QOTMathPoint point;                  ///< On the curve. A port at a bend takes the middle of the bend instead.
  QOTMathVector direction = QOTMathK;  ///< Outward.
  double offset = 50.0;                ///< From the curve to the port.
  bool alongSecondLeg = false;
};

/// Gives the number of the new port.
int AddBranchPort(QOTBaseUnknown* route, const BranchPortSpec& spec);
/// Turns a port about its direction.
void SetPortUp(QOTBaseUnknown* product, int number, const QOTMathVector& up);
/// Makes a port of a part one of the layout, such as an inline part has.
void SetPortType(QOTBaseUnknown* part, int number, QOTIWqmGeomPort::Type type);
/// Moves `part` onto a port of `other` by an assembly connection, which it gives.
QOTBaseUnknown_var Assemble(QOTBaseUnknown* part, int number, QOTBaseUnknown* other, int otherNumber, double clocking);

/// Puts a route's point at the index on a new support at the same place.
OccurrenceHandle AddSupport(QOTBaseUnknown* route, int index);

struct ParallelSpec {
  std::string name = "Parallel";
  QOTMathVector offset;   ///< From the master point at which the chain starts, in the master's coordinates.
  int from = 1;           ///< The master point at which the chain starts.
  int to = 0;             ///< The one at which it ends, which may come before `from`; 0 for the last.
  bool reversed = false;  ///< The route's points run against the chain.
  QOTMathTransformation placement;
};

/// A route of parallel points, without bends.
OccurrenceHandle AddParallelRoute(QOTBaseUnknown* father, QOTBaseUnknown* master, const ParallelSpec& spec);

// Each of these makes a point that takes the index, and gives it. `from` is the index of a point before the insertion.

/// Along `direction`; without one, along the port that the point `from` sits on.
QOTISpecObject_var InsertDirectionalPoint(QOTBaseUnknown* route, int index, int from, double length,
                                          const std::optional<QOTMathVector>& direction = std::nullopt);
QOTISpecObject_var InsertOffsetPoint(QOTBaseUnknown* route, int index, int from, const QOTMathVector& offset);
/// The right-angled corner between its two neighbours, which leaves the first along `direction`.
QOTISpecObject_var InsertComputedPoint(QOTBaseUnknown* route, int index, const QOTMathVector& direction,
                                       const char* usage = "Corner");

}  // namespace host
