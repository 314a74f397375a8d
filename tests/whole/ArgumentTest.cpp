// What the smaller operations of the route topology make of arguments that are missing, out of range or of the wrong
// kind.
#include <routing/QOTIRvxElectrical.h>
#include <routing/QOTIRvxManageBranchPosition.h>
#include <runtime/QOTObject.h>

#include "host/authoring/Branches.h"
#include "tests/support/Fixture.h"

namespace test {
namespace {

class BranchPositionArgumentTest : public ModelTest {
 protected:
  const OccurrenceHandle pipe_ = AddRoute(Root(), {.points = {{0, 0, 0}, {1000, 0, 0}}});
  const QOTISpecObject_var branch_ =
      BranchFrom(AddRoute(Root(), {.points = {{0, 0, 0}, {0, 0, 900}}}), 1, pipe_, 1, 500);
  const QOTIRvxManageBranchPosition_var manager_{QOTMake<QOTObject>("ManageBranchPos")};
};

TEST_F(BranchPositionArgumentTest, EachArgumentIsHeldToWhatItMayBe) {
  const QOTBaseUnknown_var route(pipe_);
  const QOTBaseUnknown_var part(PlacePart(Root(), {}));
  const QOTBaseUnknown_var none;
  const int first = 1;
  const int last = 2;
  const int beyond = 3;
  const QOTMathPoint from;
  const QOTMathPoint to{-10, 0, 0};
  const struct {
    const char* name;
    const QOTBaseUnknown_var* route;
    const int* index;
    const QOTMathPoint* from;
    const QOTMathPoint* to;
    HRESULT result;
  } cases[] = {
      {"no route", nullptr, &first, &from, &to, E_INVALIDARG},
      {"an empty route", &none, &first, &from, &to, E_INVALIDARG},
      {"no index", &route, nullptr, &from, &to, E_INVALIDARG},
      {"no old position", &route, &first, nullptr, &to, E_INVALIDARG},
      {"no new position", &route, &first, &from, nullptr, E_INVALIDARG},
      {"an index beyond the points", &route, &beyond, &from, &to, E_FAIL},
      {"a part", &part, &first, &from, &to, E_FAIL},
      {"no move", &route, &first, &from, &from, S_OK},
      {"the last point, which no branch counts from", &route, &last, &from, &to, S_OK},
  };
  for (const auto& [name, object, index, oldPosition, newPosition, result] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(manager_->UpdateBranchPointsAfterMove(object, index, oldPosition, newPosition), result);
    Update(Root());
    EXPECT_TRUE(IsAt(GlobalPosition(branch_), {500, 0, 0}));
  }
  EXPECT_EQ(manager_->ReservedOperation(), E_NOTIMPL);
}

TEST(MultiBranchableArgumentTest, AnOccurrenceWithoutAProductHasNoReference) {
  TheModule();
  const QOTIRvxMultiBranchableInstance_var instance(QOTMake<QOTObject>("ZEVOccurrence"));
  QOTBaseUnknown* reference = nullptr;
  EXPECT_EQ(instance->GetReferenceProduct(&reference), E_FAIL);
  EXPECT_EQ(reference, nullptr);
  EXPECT_EQ(instance->GetReferenceProduct(nullptr), E_INVALIDARG);
}

}  // namespace
}  // namespace test
