/*
 * Stacks three insulation layers on one pipe, then changes and removes them through the facade.
 * Results are judged by the returned codes and by the layers' diameters, which show whether a call
 * laid the layers anew or only stored a value. Each test starts from the stack that the fixture's
 * fields build.
 */
#include "tests/support/InsulationFixture.h"

namespace test {
namespace {

class FacadeTest : public InsulatedPipeTest {
 protected:
  // The numbers are two nodes and a thickness in millimetres, whereas the facade takes metres. The
  // spans overlap, so the layers stack: on a pipe 100 wide, the outer diameter starts at 100 + 2 *
  // (20 + 10 + 30) = 220.
  const OccurrenceHandle inner_ = Insulate(pipe_, {2, 6, 20});
  const OccurrenceHandle middle_ = Insulate(pipe_, {3, 5, 10});
  const OccurrenceHandle outer_ = Insulate(pipe_, {3, 5, 30});
};

TEST_F(FacadeTest, ANewThicknessMovesTheLayersAboveIt) {
  ASSERT_EQ(facade_->SetInsulationAttributes(inner_, "Foam", 0.1), S_OK);
  EXPECT_NEAR(DiameterOf(inner_), 300, kTolerance);
  EXPECT_NEAR(DiameterOf(middle_), 320, kTolerance);
  EXPECT_NEAR(DiameterOf(outer_), 380, kTolerance);
  // Each layer's wall is its own thickness, whatever lies beneath it.
  for (const auto& [layer, wall] : {std::pair{inner_, 0.1}, {middle_, 0.01}, {outer_, 0.03}}) {
    double thickness = 0;
    EXPECT_EQ(QOTIRvxInsulationRoute_var(layer)->GetSectionThickness(thickness), S_OK);
    EXPECT_NEAR(thickness, wall, 1e-9);
  }
}

TEST_F(FacadeTest, AnUnchangedThicknessResizesNothing) {
  ASSERT_EQ(facade_->SetInsulationThickness(outer_, 0.05), S_OK);
  EXPECT_EQ(facade_->SetInsulationThickness(outer_, 0.05005), E_FAIL);
  EXPECT_EQ(facade_->SetInsulationAttributes(outer_, "Foam", 0.05005), S_OK);
  // SetInsulationThickness stored 50 mm without laying the layer anew, and the attribute call then
  // saw a change of only 0.05 mm, so this is still the diameter laid at 30 mm.
  EXPECT_NEAR(DiameterOf(outer_), 220, kTolerance);
  QOTUnicodeString type;
  QOTIRvxInsulationRoute_var(outer_)->GetInsulationType(type);
  EXPECT_EQ(type, "Foam");

  // A change of exactly a tenth of a millimetre does not count.
  ASSERT_EQ(facade_->SetInsulationThickness(middle_, 0.0001), S_OK);
  EXPECT_EQ(facade_->SetInsulationThickness(middle_, 0.0002), E_FAIL);
  // Back to 10 mm, which the sum at the end of this test counts on.
  ASSERT_EQ(facade_->SetInsulationThickness(middle_, 0.01), S_OK);

  // A change of a little more than a tenth of a millimetre counts, and lays the layer over the two below it.
  EXPECT_EQ(facade_->SetInsulationAttributes(outer_, "Foam", 0.05015), S_OK);
  EXPECT_NEAR(DiameterOf(outer_), 100 + 2 * (20 + 10 + 50.15), kTolerance);
}

TEST_F(FacadeTest, AWriteThatFailsIsReported) {
  for (const int write : {1, 2}) {
    const ArmedFault fault(write);
    EXPECT_EQ(facade_->SetInsulationAttributes(inner_, "Foam", 0.1), E_FAIL);
  }
  EXPECT_EQ(facade_->SetInsulationThickness(pipe_, 0.1), E_FAIL);
  EXPECT_EQ(facade_->SetInsulationAttributes(inner_, "", 0.1), E_INVALIDARG);
  EXPECT_EQ(facade_->SetInsulationThickness(nullptr, 0.1), E_INVALIDARG);
}

TEST_F(FacadeTest, RemovalLetsTheOtherLayersCloseUp) {
  // A null entry fails the call before anything is removed: inner_ precedes it in the list, yet is
  // still on the pipe below.
  EXPECT_EQ(facade_->RemoveInsulations({inner_, nullptr}), E_FAIL);
  EXPECT_EQ(facade_->RemoveInsulations({pipe_}), S_FALSE);
  EXPECT_EQ(facade_->RemoveInsulations({pipe_, middle_}), S_OK);
  EXPECT_EQ(InsulationsOn(pipe_), (Objects{inner_, outer_}));
  EXPECT_NEAR(DiameterOf(outer_), 200, kTolerance);

  // An empty list stands for all the layers that are left; once none is, the answer is S_FALSE.
  EXPECT_EQ(facade_->RemoveInsulations({}), S_OK);
  EXPECT_TRUE(IsDeleted(inner_) && IsDeleted(outer_) && !IsDeleted(pipe_));
  EXPECT_EQ(facade_->RemoveInsulations({}), S_FALSE);
}

TEST_F(FacadeTest, ARemovalThatFailsKeepsWhatCameBeforeAndResizesNothing) {
  {
    const ArmedFault secondRemoval(2);
    EXPECT_EQ(facade_->RemoveInsulations({inner_, middle_, outer_}), E_FAIL);
  }
  EXPECT_TRUE(IsDeleted(inner_));
  EXPECT_EQ(InsulationsOn(pipe_), (Objects{middle_, outer_}));
  // Still laid over the removed layer: a resize would have brought it down to 180.
  EXPECT_NEAR(DiameterOf(outer_), 220, kTolerance);
}

TEST_F(FacadeTest, EachKindRefusesWhatIsMeantForTheOther) {
  const QOTIRvxInsulated_var part = PlacePart(Root(), {});
  // Starts at 0 so that the -1 below proves that a refused call still writes its result.
  int result = 0;
  EXPECT_EQ(part->CheckSpanOverlap(1, 2, &result), E_INVALIDARG);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(part->InsulateSpan(inner_, 1, 2, "Foam", 0.1), E_INVALIDARG);
  EXPECT_EQ(part->ResizeInsulationLayers(), S_OK);
  EXPECT_EQ(facade_->CheckNotAlreadyInsulated(0), E_INVALIDARG);
  EXPECT_EQ(facade_->CreateInsulationShape(inner_, 2, 1, "Foam", 0.1, nullptr, nullptr, nullptr, nullptr), E_FAIL);
  EXPECT_EQ(facade_->SetPartInsulationValue(nullptr, nullptr, 0, nullptr), E_FAIL);
}

}  // namespace
}  // namespace test
