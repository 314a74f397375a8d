#pragma once

#include <routing/QOTIRvxSplit.h>

#include "host/authoring/Branches.h"
#include "tests/editing/EditingFixture.h"
#include "tests/support/InsulationFixture.h"

namespace test {

inline HRESULT Split(QOTBaseUnknown* route, QOTBaseUnknown* copy, int splitIndex, int firstCopyIndex) {
  return QOTIRvxSplit_var(route)->SplitRoute(copy, splitIndex, firstCopyIndex);
}

/// Splits as a command would, and gives the second half.
inline OccurrenceHandle SplitOff(QOTBaseUnknown* route, int splitIndex, int firstCopyIndex) {
  OccurrenceHandle copy = CopyRoute(route);
  EXPECT_EQ(Split(route, copy, splitIndex, firstCopyIndex), S_OK);
  return copy;
}

/// The points `first` to `last` of a list, counted from 1.
inline Points Stretch(const Points& points, int first, int last) {
  return {points.begin() + (first - 1), points.begin() + last};
}

}  // namespace test
