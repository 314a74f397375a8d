#pragma once

#include <algorithm>

#include <product/QOTIMovable.h>
#include <routing/QOTIRvxMerge.h>
#include <routing/QOTIRvxRoute.h>

#include "host/authoring/Branches.h"
#include "host/runtime/FaultPoint.h"
#include "support/Imports.h"
#include "tests/support/InsulationFixture.h"

namespace test {

/// By default, the start of the absorbed route is joined to the end of the surviving one.
struct MergeOptions {
  QOTBoolean atStart1 = 0;
  QOTBoolean atStart2 = 1;
  QOTBoolean joinMode = 0;
  QOTBoolean check = 1;
  QOTBoolean transferInsulation = 1;
};

class MergeTest : public ModelTest {
 protected:
  HRESULT Merge(QOTBaseUnknown* survivor, QOTBaseUnknown* absorbed, const MergeOptions& options = {}) {
    return QOTIRvxMerge_var(survivor)->Merge(QOTIOrzRoute_var(absorbed), options.atStart1, options.atStart2,
                                             options.joinMode, options.check, options.transferInsulation, &reasons_,
                                             &incompatible_, &warning_);
  }

  /// Also checks that the absorbed route is gone, and updates the whole model.
  void MergeAndUpdate(QOTBaseUnknown* survivor, QOTBaseUnknown* absorbed, const MergeOptions& options = {}) {
    EXPECT_EQ(Merge(survivor, absorbed, options), S_OK);
    EXPECT_TRUE(IsDeleted(absorbed));
    Update(Root());
  }

  OccurrenceHandle Pipe(Points points, double bendRadius = 0.0) {
    return AddRoute(Root(), {.points = std::move(points), .bendRadius = bendRadius});
  }

  QOTListValQOTUnicodeString reasons_;
  QOTBoolean incompatible_ = 9;
  QOTBoolean warning_ = 9;
};

inline Points Reversed(Points points, bool reversed = true) {
  if (reversed) std::ranges::reverse(points);
  return points;
}

/// The feature that an import follows, or null.
inline QOTISpecObject_var Followed(QOTBaseUnknown* import) {
  const std::optional<rvx::ImportSource> source = rvx::SourceOf(import);
  return source ? source->feature : nullptr;
}

}  // namespace test
