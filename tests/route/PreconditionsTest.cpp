#include "host/authoring/Electrical.h"
#include "host/authoring/Insulation.h"
#include "host/product/Product.h"
#include "host/runtime/Variables.h"
#include "tests/support/Fixture.h"

namespace test {
namespace {

class PreconditionsTest : public ModelTest {
 protected:
  /// One digit each: is a route, is an insulation route, is multi-branchable.
  static std::string Answers(QOTBaseUnknown* object) {
    std::string digits;
    for (const char* name :
         {"QOTRvxPreCondIsARoute", "QOTRvxPreCondIsAInsulationRoute", "QOTRvxPreCondIsMultiBranchable"}) {
      digits += std::to_string(TheModule().Export<int(QOTBaseUnknown*)>(name)(object));
    }
    return digits;
  }

  static void Reuse(QOTBaseUnknown* occurrence) {
    As<Occurrence>(occurrence)->GetInstance()->Attributes().Define("V_ReferenceMode", Value::Text("Reuse"));
  }

  const OccurrenceHandle pipe_ = AddRoute(Root(), {.points = {{0, 0, 0}, {1000, 0, 0}}});
  const OccurrenceHandle insulation_ = Insulate(pipe_, {});
};

TEST_F(PreconditionsTest, TellTheKindsApart) {
  EXPECT_EQ(Answers(pipe_), "100");
  EXPECT_EQ(Answers(ReferenceOf(pipe_)), "100");
  EXPECT_EQ(Answers(insulation_), "010");
  EXPECT_EQ(Answers(AddHarness(Root(), {.segments = {{"A", {{100, 0, 0}}}}}).product), "001");
  EXPECT_EQ(Answers(PlacePart(Root(), {})), "000");
  EXPECT_EQ(Answers(Root()), "000");
  EXPECT_EQ(Answers(nullptr), "000");
}

TEST_F(PreconditionsTest, AReusedInstanceIsLeftAlone) {
  Reuse(pipe_);
  Reuse(insulation_);
  EXPECT_EQ(Answers(pipe_), "000");
  EXPECT_EQ(Answers(ReferenceOf(pipe_)), "100");
  EXPECT_EQ(Answers(insulation_), "010");
  const ScopedVariable rigid("LA_HDV_PlaceRigidRoute");
  EXPECT_EQ(Answers(insulation_), "000");
}

}  // namespace
}  // namespace test
