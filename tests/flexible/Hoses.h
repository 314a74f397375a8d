#pragma once

#include <cable/QOTIFlexCurveBuild.h>
#include <cable/QOTQuvBuildWarnings.h>

#include "host/authoring/Hoses.h"
#include "host/runtime/Variables.h"
#include "support/Guarded.h"
#include "tests/support/Fixture.h"

namespace test {

using TextList = std::vector<std::string>;

inline constexpr auto kSolver = QOTRvxFlexCurveServices::kCableSolver;
inline constexpr char kReveal[] = "LA_HDV_AppWarningReveal";
inline constexpr char kEdition[] = "LA_HDV_FlexibleRouteEdition";

/// A hose in a model, and what the tests read of it.
class Hose {
 public:
  explicit Hose(QOTBaseUnknown* root) : root_(root) {}

  /// Without points of its own, the hose runs between two pins 1 m apart.
  void Add(HoseSpec spec) {
    if (spec.points.empty()) spec.points = {{{0, 0, 0}}, {{1000, 0, 0}}};
    hose_ = AddHose(root_, spec);
    curve_ = FlexCurveOf(hose_);
  }

  /// Keeps what the update prints in `console_`.
  HRESULT UpdateCurve() {
    testing::internal::CaptureStdout();
    const HRESULT result = rvx::Guarded([&] { return QOTOrzSpecUpdate::UpdateSP(curve_, true, ""); });
    console_ = testing::internal::GetCapturedStdout();
    return result;
  }

  HRESULT Build(const HoseSpec& spec) {
    Add(spec);
    return UpdateCurve();
  }

  Ref<Curve> Shape() const { return GlobalCurve(curve_); }
  /// The nodes of the solved cable: the result is the quintic through them, which the host lays out as eight arcs
  /// from each node to the next.
  Points SolvedNodes() const {
    constexpr std::size_t kArcsPerElement = 8;
    const Ref<Curve> shape = Shape();
    Points nodes;
    for (std::size_t i = 0; i < shape->Pieces().size(); i += kArcsPerElement) nodes.push_back(shape->Pieces()[i].start);
    nodes.push_back(shape->PointAt(shape->Length()));
    return nodes;
  }
  QOTMathPoint Middle() const { return Shape()->PointAt(Shape()->Length() / 2); }
  Parameter& Attribute(const char* name) const { return *As<FlexCurve>(curve_)->Attribute(name); }

  TextList Warnings() const {
    QOTIQuvBuildWarningsAccess::Warnings warnings;
    QOTIQuvBuildWarningsAccess_var(curve_)->GetWarnings(warnings);
    for (const auto& warning : warnings) EXPECT_EQ(warning->GetCatalog(), "QOTQuvBuildWarnings");
    return BuildWarningsOf(hose_);
  }

  OccurrenceHandle hose_;
  QOTISpecObject_var curve_;
  std::string console_;

 private:
  QOTBaseUnknown* root_;
};

class HoseTest : public ModelTest, public Hose {
 protected:
  HoseTest() : Hose(Root()) {}
};

}  // namespace test
