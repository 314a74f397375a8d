/*
 * Checks the points that the geometry factory of a container makes: where they lie, the parameters
 * that drive them, whether they are shown, filed and updated, and what is left behind when a step
 * fails. Faults are armed by the number of the edit or lookup they strike, so these tests depend
 * on the order in which the factory works.
 */
#include <features/QOTIPVQPoint.h>
#include <routing/QOTIRvxGeometryFactory.h>

#include "host/knowledge/Node.h"
#include "host/runtime/FaultPoint.h"
#include "tests/support/Fixture.h"

namespace test {
namespace {

class GeometryFactoryTest : public ModelTest {
 protected:
  const QOTIRvxGeometryFactory_var factory_{ContainerOf(Root())};
  const QOTISpecObject_var set_ = PartOf(Root());
  QOTISpecObject_var point_;
};

TEST_F(GeometryFactoryTest, MakesAPointDrivenByLengthsInMetres) {
  // Coordinates go in as millimetres and are kept as metres: -2500 becomes a parameter of -2.5,
  // and setting the third one to 0.25 moves the point to 250. With 0, 1 as the last arguments the
  // point comes out hidden and up to date; the next test passes 1, 0 and gets it shown and not
  // updated.
  ASSERT_EQ(factory_->CreatePoint({1000, -2500, 0.5}, set_, point_.Put(), 0, 1), S_OK);
  EXPECT_FALSE(As<Node>(point_)->IsDirty());
  EXPECT_FALSE(IsShown(point_));
  EXPECT_TRUE(point_->GetFather() == set_);
  EXPECT_TRUE(IsAt(GlobalPosition(point_), {1000, -2500, 0.5}));

  QOTILmvParm_var x, y, z;
  QOTIPVQPointCoord_var(point_)->GetCoordinates(x, y, z);
  EXPECT_EQ(x->GetName() + y->GetName() + z->GetName(), "XYZ");
  EXPECT_EQ(y->GetValue()->AsReal(), -2.5);
  z->SetRealValue(0.25);
  Update(Root());
  EXPECT_TRUE(IsAt(GlobalPosition(point_), {1000, -2500, 250}));
}

TEST_F(GeometryFactoryTest, LeavesThePointAsItIsWhenAsked) {
  // The father given is itself a point, under which nothing is filed, yet the call succeeds and
  // the new point has no father.
  ASSERT_EQ(factory_->CreatePoint({1, 2, 3}, AddPoint(Root(), {}), point_.Put(), 1, 0), S_OK);
  EXPECT_TRUE(As<Node>(point_)->IsDirty());
  EXPECT_TRUE(IsShown(point_));
  EXPECT_FALSE(point_->GetFather());
}

TEST_F(GeometryFactoryTest, HandsOutThePointThatCouldNotBeUpdated) {
  // The parameters, the point, its visibility and its filing come first, so the seventh edit is the update.
  const ArmedFault fault(7);
  ASSERT_EQ(factory_->CreatePoint({1, 2, 3}, set_, point_.Put(), 0, 1), S_OK);
  EXPECT_TRUE(fault.HasFired());
  EXPECT_TRUE(As<Node>(point_)->IsDirty());
  EXPECT_TRUE(point_->GetFather() == set_);
}

TEST_F(GeometryFactoryTest, FailsWithoutAPoint) {
  const int before = ContentCount(Root());
  // A raw copy of the pointer, so that the reset of the output can be seen without touching set_.
  QOTISpecObject* given = set_;
  EXPECT_EQ(factory_->CreatePoint({}, nullptr, &given, 0, 1), E_INVALIDARG);
  EXPECT_EQ(given, nullptr);
  EXPECT_EQ(factory_->CreatePoint({}, set_, nullptr, 0, 1), E_INVALIDARG);
  EXPECT_EQ(ContentCount(Root()), before);

  // The three parameters are made first, so the fourth edit is the point.
  for (const ArmedFault::Mode mode : {ArmedFault::kFail, ArmedFault::kThrow}) {
    const ArmedFault fault(4, mode);
    EXPECT_EQ(factory_->CreatePoint({}, set_, point_.Put(), 0, 1), E_FAIL);
    EXPECT_FALSE(point_);
    EXPECT_FALSE(QOTError::QOTGetLastError());
  }
  // The rounds fail at the point, after its parameters were made, and those stay in the container:
  // three for the failing round and three for the throwing one make 6.
  EXPECT_EQ(ContentCount(Root()), before + 6);
}

TEST_F(GeometryFactoryTest, AContainerWithoutEitherFactoryGetsNothing) {
  const int before = ContentCount(Root());
  // The factories are the first two lookups.
  for (const int lookup : {1, 2}) {
    const ArmedFault fault(lookup, ArmedFault::kFail, ArmedFault::kLookup);
    EXPECT_EQ(factory_->CreatePoint({}, set_, point_.Put(), 0, 1), E_FAIL);
    EXPECT_TRUE(fault.HasFired());
    EXPECT_FALSE(point_);
  }
  EXPECT_EQ(ContentCount(Root()), before);
}

}  // namespace
}  // namespace test
