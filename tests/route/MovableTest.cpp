#include <routing/QOTIFluMovable.h>
#include <runtime/QOTObject.h>

#include "host/product/Product.h"
#include "tests/support/FaultSweep.h"
#include "tests/support/Fixture.h"

namespace test {
namespace {

QOTMathTransformation Shift(const QOTMathVector& offset) { return QOTMathTransformation::Translation(offset); }

class MovableTest : public ModelTest {
 protected:
  QOTMathPoint AbsoluteOrigin(bool withRoot = false) const {
    QOTMathTransformation position;
    EXPECT_EQ(movable_->GetAbsPosition(position, withRoot), S_OK);
    return position * QOTMathPoint{};
  }

  void ExpectToPlaceTheOccurrence() const {
    EXPECT_EQ(movable_->SetAbsPosition(Shift({5, 6, 7})), S_OK);
    EXPECT_TRUE(IsAt(AbsoluteOrigin(), {5, 6, 7}));
    EXPECT_EQ(movable_->SetPosition(Shift({10, 0, 0}), nullptr), S_OK);
    EXPECT_TRUE(IsAt(AbsoluteOrigin(), {1000, 10, 0}));
    EXPECT_EQ(movable_->SetPosition(Shift({1, 2, 3}), other_), S_OK);
    EXPECT_TRUE(IsAt(AbsoluteOrigin(), {1, 2, 503}));
    EXPECT_EQ(movable_->Move(Shift({40, 0, 0}), skid_), S_OK);
    EXPECT_TRUE(IsAt(AbsoluteOrigin(), {1, 42, 503}));
    EXPECT_TRUE(IsAt(movable_->GetPosition(other_) * QOTMathPoint{}, {1, 42, 3}));
  }

  const OccurrenceHandle skid_ = AddAssembly(Root(), "Skid", QuarterTurnThen({1000, 0, 0}));
  const OccurrenceHandle other_ = AddAssembly(Root(), "Other", Shift({0, 0, 500}));
  const OccurrenceHandle pump_ = PlacePart(skid_, {.placement = Shift({100, 0, 0})});
  const QOTIFluMovable_var movable_{pump_};
};

TEST_F(MovableTest, PlacesAnOccurrence) {
  ExpectToPlaceTheOccurrence();
  EXPECT_EQ(QOTIFluMovable_var(Root())->SetAbsPosition(Shift({0, 0, 1})), S_OK);
  EXPECT_TRUE(IsAt(AbsoluteOrigin(), {1, 42, 504}));
}

TEST_F(MovableTest, ComposesWithTheRootOnRequest) {
  EXPECT_TRUE(IsAt(AbsoluteOrigin(true), {1000, 100, 0}));
  As<Occurrence>(Root())->RootPosition() = Shift({7, 0, 0});
  EXPECT_TRUE(IsAt(AbsoluteOrigin(false), {1000, 100, 0}));
  EXPECT_TRUE(IsAt(AbsoluteOrigin(true), {1000, 107, 0}));

  // An instance knows no root, so the flag changes nothing for it.
  const QOTIFluMovable_var instance = QOTIMovable_var::Adopt(movable_->GetInstanceMovable());
  QOTMathTransformation position;
  ASSERT_EQ(instance->GetAbsPosition(position, true), S_OK);
  EXPECT_TRUE(IsAt(position * QOTMathPoint{}, {1000, 100, 0}));
}

TEST_F(MovableTest, Navigates) {
  EXPECT_TRUE(QOTIMovable_var::Adopt(movable_->GetFatherMovable()) == skid_);
  const QOTIFluMovable_var instance = QOTIMovable_var::Adopt(movable_->GetInstanceMovable());
  EXPECT_TRUE(QOTIPLMNavInstance_var(instance));
  EXPECT_EQ(instance->GetFatherMovable(), nullptr);
  EXPECT_EQ(instance->IsRootOccurrence(), 0);
  EXPECT_EQ(movable_->IsRootOccurrence(), 0);
  EXPECT_EQ(QOTIFluMovable_var(Root())->IsRootOccurrence(), 1);
}

TEST_F(MovableTest, ReportsFailures) {
  const QOTIFluMovable_var bare(QOTMake<QOTObject>("ZEVOccurrence"));
  QOTMathTransformation position;
  EXPECT_EQ(bare->GetAbsPosition(position, true), E_FAIL);
  EXPECT_EQ(bare->Move(position, nullptr), E_FAIL);
  EXPECT_TRUE(bare->GetPosition(nullptr).IsIdentity());

  const QOTMathTransformation stretch(QOTMathAxis{.first = {2, 0, 0}});
  EXPECT_EQ(movable_->SetPosition(stretch, nullptr), E_FAIL);
  EXPECT_EQ(movable_->Move(stretch, nullptr), E_INVALIDARG);
}

struct LogicalOccurrence final : StandIn<QOTIMovable> {
  LogicalOccurrence() : StandIn("ZEVLogicalOccurrence") {}
  HRESULT GetAbsPosition(QOTMathTransformation&) override { return S_OK; }
  HRESULT GetPosition(QOTMathTransformation&, const QOTIMovable_var&) override { return S_OK; }
  HRESULT SetAbsPosition(const QOTMathTransformation&) override { return Record("absolute "); }
  HRESULT SetPosition(const QOTMathTransformation&, const QOTIMovable_var&) override { return Record("set "); }
  HRESULT Move(const QOTMathTransformation&, const QOTIMovable_var&) override { return Record("move "); }
  HRESULT Record(const char* call) {
    calls += call;
    return S_OK;
  }
  std::string calls;
};

using MovableInOwnProcess = MovableTest;

TEST_F(MovableInOwnProcess, PlacesThroughTheInstanceForTheRestOfTheProcess) {
  ExpectToPlaceTheOccurrence();
  ScopedEnvironment::Undefine("FIX_BAD_PMR_DELEG_TO_INST");

  // The father's position is taken with the root's. (5, 6, 7) lies at (6, 995, 7) in the skid, so the instance is put
  // at (-1, 995, 7) behind the root's shift, which the skid carries to (5, -1, 7).
  As<Occurrence>(Root())->RootPosition() = Shift({7, 0, 0});
  EXPECT_EQ(movable_->SetAbsPosition(Shift({5, 6, 7})), S_OK);
  EXPECT_TRUE(IsAt(AbsoluteOrigin(), {5, -1, 7}));
  As<Occurrence>(Root())->RootPosition().reset();

  // The root has no instance to be placed through.
  const QOTIFluMovable_var root(Root());
  EXPECT_EQ(root->SetAbsPosition({}), E_FAIL);
  EXPECT_EQ(root->SetPosition({}, nullptr), E_FAIL);
  EXPECT_EQ(root->Move({}, nullptr), E_FAIL);

  // To an instance, an absolute position is one in its father.
  EXPECT_EQ(QOTIFluMovable_var(QOTIMovable_var::Adopt(movable_->GetInstanceMovable()))->SetAbsPosition({}), S_OK);
  EXPECT_TRUE(IsAt(AbsoluteOrigin(), {1000, 0, 0}));

  const auto logical = QOTMake<LogicalOccurrence>();
  QOTIFluMovable_var(logical)->SetAbsPosition({});
  QOTIFluMovable_var(logical)->SetPosition({}, nullptr);
  QOTIFluMovable_var(logical)->Move({}, nullptr);
  EXPECT_EQ(logical->calls, "absolute set move ");
}

TEST_F(MovableInOwnProcess, APlacementThroughTheInstanceThatCannotReadTheFatherFails) {
  ExpectToPlaceTheOccurrence();
  int failures = 0;
  SweepFaults(
      [&](const Attempt& attempt) {
        const Model model;
        const OccurrenceHandle skid = AddAssembly(model.Root(), "Skid", QuarterTurnThen({1000, 0, 0}));
        const OccurrenceHandle other = AddAssembly(model.Root(), "Other", Shift({0, 0, 500}));
        const QOTIFluMovable_var pump(PlacePart(skid, {.placement = Shift({100, 0, 0})}));
        const HRESULT result = attempt([&] { return pump->SetPosition(Shift({1, 2, 3}), other); });
        QOTMathTransformation position;
        pump->GetAbsPosition(position, false);
        if (FAILED(result)) ++failures;
        EXPECT_TRUE(
            IsAt(position * QOTMathPoint{}, SUCCEEDED(result) ? QOTMathPoint{1, 2, 503} : QOTMathPoint{1000, 100, 0}));
      },
      {.kinds = {ArmedFault::kRead, ArmedFault::kLookup}, .letsRaisedErrorsThrough = true});
  EXPECT_GT(failures, 0);
}

}  // namespace
}  // namespace test
