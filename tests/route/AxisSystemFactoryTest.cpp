/*
 * Makes axis systems on a pipe through the factory, from vectors, from points and elements, and
 * between supports, and compares the frames they have in the model. The fixture builds a pipe
 * along X and gets both the axis system factory and the factory for points, lines and planes from
 * its container, so that the inputs belong to the same part as the results. Several tests then
 * move an input and update the pipe to see whether the axis system follows. Others make the call
 * fail and check the output pointer, the contents of the part, its current feature and the part
 * preference.
 */
#include <optional>

#include <features/QOTIMechanicalFeature.h>
#include <features/QOTIMf3DAxisSystem.h>
#include <features/QOTIPVQFactory.h>
#include <features/QOTIPrtPart.h>
#include <knowledge/QOTILmvParmFactory.h>
#include <routing/QOTIRvxAxisSystemFactory.h>
#include <routing/QOTIRvxPort.h>
#include <routing/QOTIWqmGeomRoute.h>
#include <runtime/QOTObject.h>

#include "host/authoring/Exchange.h"
#include "host/runtime/Variables.h"
#include "tests/support/FaultSweep.h"
#include "tests/support/Fixture.h"

namespace test {
namespace {

// Compares the origin and the tips of the three axes, all as points. The tips are measured from
// zero and not from the origin, so a wrong origin does not make the directions look wrong too.
testing::AssertionResult HasFrame(QOTBaseUnknown* axisSystem, const QOTMathAxis& expected) {
  const auto tips = [](const QOTMathAxis& frame) {
    const QOTMathPoint zero;
    return Points{frame.origin, zero + frame.first, zero + frame.second, zero + frame.third};
  };
  return AreAt(tips(GlobalFrame(axisSystem)), tips(expected));
}

// Gives -1 if the call writes no type, which no test expects.
int PortTypeOf(QOTBaseUnknown* axisSystem) {
  int type = -1;
  QOTIRvxPort_var(axisSystem)->GetPortType(type);
  return type;
}

class AxisSystemFactoryTest : public ModelTest {
 protected:
  QOTISpecObject_var Point(const QOTMathPoint& position) const { return AddPoint(pipe_, position); }
  QOTISpecObject_var Line(const QOTMathPoint& from, const QOTMathPoint& to) const {
    return shapes_->CreateLinePointPoint(Point(from), Point(to));
  }
  QOTISpecObject_var Plane(const QOTMathPoint& origin, const QOTMathVector& first, const QOTMathVector& second) const {
    return shapes_->CreatePlaneFromPointAndVectors(origin, first, second);
  }

  // The order of these members counts: the factory comes from the container of the pipe, and
  // shapes_ from the factory. End 2 of the pipe is at (1000, 0, 0) and points along X.
  const OccurrenceHandle pipe_ = AddRoute(Root(), {.points = {{0, 0, 0}, {1000, 0, 0}}});
  const QOTIRvxAxisSystemFactory_var factory_{ContainerOf(pipe_)};
  const QOTIPVQFactory_var shapes_{factory_};
  QOTILinkableObject_var axis_;
};

TEST_F(AxisSystemFactoryTest, FromVectors) {
  QOTBaseUnknown_var axis;
  // The vectors need not have unit length. Axis 2 is not given but follows as axis 3 x axis 1,
  // here Z x X = Y.
  ASSERT_EQ(factory_->CreateAxisSystemFromVectors({1, 2, 3}, {2, 0, 0}, {0, 0, 5}, 0, axis.Put(), nullptr, nullptr),
            S_OK);
  EXPECT_TRUE(HasFrame(axis, {{1, 2, 3}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
  EXPECT_EQ(PortTypeOf(axis), 0);
  // With grouping 1 the port type becomes 2 where it was 0 without.
  ASSERT_EQ(factory_->CreateAxisSystemFromVectors({}, {2, 0, 0}, {0, 0, 5}, 1, axis.Put(), nullptr, nullptr), S_OK);
  EXPECT_EQ(PortTypeOf(axis), 2);

  const QOTMathPoint target{0, 10, 0};
  QOTBaseUnknown_var aim;
  // The first vector is zero, so axis 1 comes from the target instead: from the origin to (0, 10,
  // 0) is Y, and axis 2 is Z x Y = (-1, 0, 0). The aim handed out is the point that keeps steering
  // axis 1.
  ASSERT_EQ(factory_->CreateAxisSystemFromVectors({}, {}, {0, 0, 1}, 1, axis.Put(), &target, aim.Put()), S_OK);
  EXPECT_TRUE(HasFrame(axis, {{}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}));
  EXPECT_EQ(PortTypeOf(axis), 3);
  // The part is two levels up, because a group lies between it and the axis system.
  EXPECT_TRUE(QOTISpecObject_var(axis)->GetFather()->GetFather() == PartOf(pipe_));
  // From the origin to (-7, 0, 0) is -X, so the update turns axis 1 there and axis 2 to -Y.
  MovePoint(aim, {-7, 0, 0});
  Update(pipe_);
  EXPECT_TRUE(HasFrame(axis, {{}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}));

  // A port by a point is checked by the type of its first axis, as one aimed at a point is.
  EXPECT_EQ(QOTIRvxPort_var(axis)->CheckPortAxisType(), E_FAIL);
  QOTIMf3DAxisSystem_var(axis)->SetAxisType(QOTIMf3DAxisSystem::kFirstAxis, QOTIMf3DAxisSystem::kOppositeDirection);
  EXPECT_EQ(QOTIRvxPort_var(axis)->CheckPortAxisType(), S_OK);
}

// Each call spoils one thing: a first vector not at right angles to the third, a grouping of 2, an
// output that is already occupied, an aim asked for without a target, and a target that is the
// origin itself.
TEST_F(AxisSystemFactoryTest, FromVectorsRefusesBadArgumentsBeforeItMakesAnything) {
  const int before = ContentCount(pipe_);
  const QOTMathPoint origin;
  QOTBaseUnknown* axis = nullptr;
  QOTBaseUnknown* aim = nullptr;
  QOTBaseUnknown* occupied = Root();
  const auto create = [&](const QOTMathVector& first, int grouping, auto... rest) {
    return factory_->CreateAxisSystemFromVectors(origin, first, {0, 0, 1}, grouping, rest...);
  };
  EXPECT_EQ(create({1, 0, 1}, 0, &axis, nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(create({1, 0, 0}, 2, &axis, nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(create({1, 0, 0}, 0, &occupied, nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(create({1, 0, 0}, 0, &axis, nullptr, &aim), E_INVALIDARG);
  EXPECT_EQ(create({1, 0, 0}, 0, &axis, &origin, &aim), E_INVALIDARG);
  // The check comes after all the refusals, so an object left behind by any one of them would
  // show.
  EXPECT_EQ(ContentCount(pipe_), before);
}

// A line, a plane, a direction and a picked route end each give axis 1. With no element for axis
// 3, that axis stays as near to Z as axis 1 allows. For the direction (0.6, 0, 0.8), Z less its
// share along axis 1 is (-0.48, 0, 0.36), which has length 0.6 and so becomes (-0.8, 0, 0.6). The
// plane's normal is Z itself, so nothing of Z is left and axis 3 becomes (-1, 0, 0).
TEST_F(AxisSystemFactoryTest, FromAPointAndAnElementOfEachKind) {
  const QOTILmvParmFactory_var parameters(shapes_);
  const QOTILmvParm_var zero = parameters->CreateLength("Zero", 0);
  struct Case {
    QOTBaseUnknown_var first;
    int invert;
    QOTBaseUnknown_var third;
    QOTMathAxis frame;
  };
  const Case cases[] = {
      {Line({}, {0, 5, 0}), 0, nullptr, {{1, 2, 3}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}},
      // Reversed, axis 1 leaves the frame left-handed: axis 2, which follows nothing, keeps its way.
      {Line({}, {0, 5, 0}), 1, Line({}, {9, 0, 0}), {{1, 2, 3}, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}}},
      {Plane({}, {1, 0, 0}, {0, 1, 0}), 0, nullptr, {{1, 2, 3}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}},
      {shapes_->CreateDirectionFromComponents(parameters->CreateLength("X", 3), zero, parameters->CreateLength("Z", 4)),
       0,
       nullptr,
       {{1, 2, 3}, {0.6, 0, 0.8}, {0, 1, 0}, {-0.8, 0, 0.6}}},
      {QOTIFeaturize_var(PickRouteEnd(pipe_, 2))->FeaturizeDefault(),
       1,
       nullptr,
       {{1, 2, 3}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(factory_->CreateAxisSystemFromPointAndElement(Point({1, 2, 3}), c.first, axis_.Put(), c.third, pipe_,
                                                            c.invert, 0, false),
              S_OK);
    EXPECT_TRUE(HasFrame(axis_, c.frame));
  }

  const QOTISpecObject_var line = cases[0].first;
  // With neither an element for axis 3 nor a product there is nothing to take axis 3 from.
  EXPECT_EQ(factory_->CreateAxisSystemFromPointAndElement(Point({}), line, axis_.Put(), nullptr, nullptr, 0, 0, false),
            E_INVALIDARG);
  // The last argument asks for a redefinition, but there is no axis system here to redefine.
  EXPECT_EQ(factory_->CreateAxisSystemFromPointAndElement(Point({}), line, axis_.Put(), nullptr, pipe_, 0, 0, true),
            E_INVALIDARG);
  const QOTILinkableObject_var other(line);
  // A plain pointer that owns nothing; other keeps the object alive when the call sets given to
  // null.
  QOTILinkableObject* given = other;
  // A point cannot serve as the element, as it has no direction.
  EXPECT_EQ(factory_->CreateAxisSystemFromPointAndElement(Point({}), Point({}), &given, nullptr, pipe_, 0, 0, false),
            E_FAIL);
  EXPECT_EQ(given, nullptr);
  // An axis system cannot follow a point of another part.
  EXPECT_EQ(factory_->CreateAxisSystemFromPointAndElement(AddPoint(Root(), {}), line, axis_.Put(), nullptr, pipe_, 0, 0,
                                                          false),
            E_FAIL);
  EXPECT_FALSE(axis_);
}

TEST_F(AxisSystemFactoryTest, FromTwoPointsAndRedefinedWithThemSwapped) {
  const QOTISpecObject_var a = Point({10, 0, 0});
  const QOTISpecObject_var b = Point({10, 50, 0});
  ASSERT_EQ(factory_->CreateAxisSystemFromTwoPoints(a, b, axis_.Put(), nullptr, pipe_, 0, 0, false), S_OK);
  EXPECT_TRUE(HasFrame(axis_, {{10, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}));

  QOTILinkableObject* existing = axis_;
  // Swapped, the points give axis 1 = (0, -1, 0) from the new origin b. The line along Z gives
  // axis 3, reversed by the 1, and axis 2 is -Z x -Y = (-1, 0, 0). As the line settles axis 3, the
  // product may be null here.
  ASSERT_EQ(factory_->CreateAxisSystemFromTwoPoints(b, a, &existing, Line({}, {0, 0, 1}), nullptr, 0, 1, true), S_OK);
  // The object is the one passed in: it was changed, not replaced.
  EXPECT_EQ(existing, axis_.Get());
  EXPECT_TRUE(HasFrame(axis_, {{10, 50, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 0, -1}}));
  // Twice the same point gives no direction for axis 1.
  EXPECT_EQ(factory_->CreateAxisSystemFromTwoPoints(b, b, &existing, nullptr, pipe_, 0, 0, true), E_FAIL);
}

TEST_F(AxisSystemFactoryTest, FollowsThePointsAndTheLineItIsBoundTo) {
  const QOTISpecObject_var origin = Point({1, 2, 3});
  const QOTISpecObject_var end = Point({0, 5, 0});
  ASSERT_EQ(factory_->CreateAxisSystemFromPointAndElement(origin, shapes_->CreateLinePointPoint(Point({}), end),
                                                          axis_.Put(), nullptr, pipe_, 0, 0, false),
            S_OK);
  QOTILinkableObject_var between;
  const QOTISpecObject_var aim = Point({4, 6, 3});
  ASSERT_EQ(factory_->CreateAxisSystemFromTwoPoints(origin, aim, between.Put(), nullptr, pipe_, 0, 0, false), S_OK);
  // From (1, 2, 3) to (4, 6, 3) is (3, 4, 0), of length 5, hence (0.6, 0.8, 0).
  EXPECT_TRUE(HasFrame(between, {{1, 2, 3}, {0.6, 0.8, 0}, {-0.8, 0.6, 0}, {0, 0, 1}}));

  // Axis 3 follows nothing, so it keeps its direction as far as axis 1 lets it.
  MovePoint(origin, {4, 5, 6});
  MovePoint(end, {5, 0, 0});
  // Seen from the moved origin (4, 5, 6) the aim is now (0, 10, 0) away, so axis 1 of the second
  // system becomes Y.
  MovePoint(aim, {4, 15, 6});
  Update(pipe_);
  EXPECT_TRUE(HasFrame(axis_, {{4, 5, 6}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
  EXPECT_TRUE(HasFrame(between, {{4, 5, 6}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}));
}

TEST_F(AxisSystemFactoryTest, ARedefinitionOfWhatIsNoAxisSystemFails) {
  const QOTISpecObject_var a = Point({});
  const QOTISpecObject_var b = Point({0, 50, 0});
  const QOTILinkableObject_var noAxisSystem(Point({9, 9, 9}));
  struct Case {
    bool twoPoints;
    QOTBaseUnknown* product;
    HRESULT expected;
  };
  // Two points look at what they are to redefine first; a point and an element ask for a way to axis 3 first.
  for (const Case& c : {Case{true, nullptr, E_FAIL}, Case{false, nullptr, E_INVALIDARG}, Case{true, pipe_, E_FAIL},
                        Case{false, pipe_, E_FAIL}}) {
    QOTILinkableObject* given = noAxisSystem;
    EXPECT_EQ(c.twoPoints ? factory_->CreateAxisSystemFromTwoPoints(a, b, &given, nullptr, c.product, 0, 0, true)
                          : factory_->CreateAxisSystemFromPointAndElement(a, Line({}, {0, 5, 0}), &given, nullptr,
                                                                          c.product, 0, 0, true),
              c.expected);
    // A failed redefinition leaves the caller's pointer as it was, whereas a failed creation sets
    // it to null.
    EXPECT_EQ(given, noAxisSystem.Get());
  }
}

TEST_F(AxisSystemFactoryTest, BetweenSupportsStaysAttachedToThem) {
  const QOTIPrtPart_var part(PartOf(pipe_));
  part->SetCurrentFeature(GeomRouteFeatureOf(pipe_));
  // The origin is where the second support meets the plane across the pipe at its end: the line at
  // y = 20, z = 30 crosses x = 1000 there. The end also gives axis 1, and the normal of the third
  // support gives axis 3.
  ASSERT_EQ(factory_->CreateAxisSystemBetweenSupports(PickRouteEnd(pipe_, 2), Line({0, 20, 30}, {5, 20, 30}),
                                                      Plane({}, {1, 0, 0}, {0, 1, 0}), axis_.Put(), 1),
            S_OK);
  EXPECT_TRUE(HasFrame(axis_, {{1000, 20, 30}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
  EXPECT_FALSE(IsShown(axis_));
  // The route feature was current before the call and must be so afterwards, although a set was
  // made meanwhile.
  EXPECT_TRUE(part->GetCurrentFeature() == GeomRouteFeatureOf(pipe_));
  const QOTISpecObject_var set = QOTISpecObject_var(axis_)->GetFather()->GetFather();
  EXPECT_EQ(set->GetDisplayName(), "Axis_Systems_KVLT");

  // The plane at the end moves along with the route point, and the origin slides along the line to
  // x = 1500.
  MovePoint(RoutePoint(pipe_, 2), {1500, 0, 0});
  Update(pipe_);
  EXPECT_TRUE(IsAt(GlobalPosition(axis_), {1500, 20, 30}));

  // A second one uses the same set, and minds no missing current feature.
  part->SetCurrentFeature(nullptr);
  // A point as second support is projected onto the plane at the end: (0, 7, 0) goes to (1500, 7,
  // 0). Axis 3 is Y, so axis 2 is Y x X = (0, 0, -1).
  ASSERT_EQ(factory_->CreateAxisSystemBetweenSupports(PickRouteEnd(pipe_, 2), Point({0, 7, 0}), Line({}, {0, 1, 0}),
                                                      axis_.Put(), 1),
            S_OK);
  EXPECT_TRUE(HasFrame(axis_, {{1500, 7, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}}));
  EXPECT_TRUE(QOTISpecObject_var(axis_)->GetFather()->GetFather() == set);
}

TEST_F(AxisSystemFactoryTest, TheOrientationOfTheSupportsTurnsTheAxes) {
  const QOTISpecObject_var top = Plane({}, {1, 0, 0}, {0, 1, 0});
  const QOTISpecObject_var facingBack = Plane({}, {0, 0, 1}, {0, 1, 0});
  // Called for the axis system it leaves in axis_ as well as for the direction it returns.
  const auto firstAxisOn = [&](QOTBaseUnknown* support) {
    EXPECT_EQ(factory_->CreateAxisSystemBetweenSupports(support, Point({}), top, axis_.Put(), 0), S_OK);
    return GlobalFrame(axis_).first;
  };
  // A pick from inside reverses the direction of the end, and axis 1 goes along with it.
  EXPECT_TRUE(PointsAlong(firstAxisOn(PickRouteEnd(pipe_, 2, /*fromInside=*/true)), {-1, 0, 0}));
  // The normal is Z x Y = (-1, 0, 0), but without the variable below axis 1 is turned towards
  // positive X.
  EXPECT_TRUE(PointsAlong(firstAxisOn(facingBack), {1, 0, 0}));

  // Holds until the end of the test, so the calls below are made with the correction on.
  const ScopedVariable correct("LA_HDV_InvertAxisSystemKVLT");
  // This axis already runs the way the pick asks for, so the correction must not turn it a second
  // time.
  EXPECT_TRUE(PointsAlong(firstAxisOn(PickRouteEnd(pipe_, 2, /*fromInside=*/true)), {-1, 0, 0}));
  // The planes ask for X = (-1, 0, 0), Z = (0, 0, 1) and Y = Z x X = (0, -1, 0). Built, the frame is X = (1, 0, 0),
  // reversed from the normal, and Y = Z x X = (0, 1, 0). Both oppose what is asked, so both axes change their types.
  // Axis 2 follows no element and keeps its way when axis 1 turns, so its own type turns it.
  firstAxisOn(facingBack);
  EXPECT_TRUE(HasFrame(axis_, {{}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}));
  // The types are checked besides the frame, because they tell how each axis came by its
  // direction.
  const QOTIMf3DAxisSystem_var turned(axis_);
  for (const auto& [axis, type] : {std::pair{QOTIMf3DAxisSystem::kFirstAxis, QOTIMf3DAxisSystem::kSameDirection},
                                   std::pair{QOTIMf3DAxisSystem::kSecondAxis, QOTIMf3DAxisSystem::kOppositeDirection},
                                   std::pair{QOTIMf3DAxisSystem::kThirdAxis, QOTIMf3DAxisSystem::kSameDirection}}) {
    QOTIMf3DAxisSystem::AxisType found = QOTIMf3DAxisSystem::kSameDirection;
    turned->GetAxisType(axis, found);
    EXPECT_EQ(found, type) << "axis " << axis;
  }
}

TEST_F(AxisSystemFactoryTest, AThirdSupportThatFacesBackReversesAxisThree) {
  // Its normal, (0, 0, 1) x (0, 1, 0) = (-1, 0, 0), runs against the X that a plane without an arrow is held to. So
  // axis 3 runs the other way, (1, 0, 0). Axis 2 keeps the way (0, 1, 0) of the frame that it was made from, which
  // leaves the frame left-handed, until it is reversed: Y = Z x X = (0, -1, 0).
  const QOTISpecObject_var facingBack = Plane({}, {0, 0, 1}, {0, 1, 0});
  ASSERT_EQ(
      factory_->CreateAxisSystemBetweenSupports(Plane({}, {1, 0, 0}, {0, 1, 0}), Point({}), facingBack, axis_.Put(), 0),
      S_OK);
  EXPECT_TRUE(HasFrame(axis_, {{}, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}}));

  // Corrected towards the planes, the frame set right-handed stays so: X = (0, 0, 1), Z = (1, 0, 0), Y = Z x X.
  const ScopedVariable correct("LA_HDV_InvertAxisSystemKVLT");
  // The normal of this third support is Y x Z = (1, 0, 0), so it already runs the way axis 3
  // should.
  ASSERT_EQ(factory_->CreateAxisSystemBetweenSupports(Plane({}, {1, 0, 0}, {0, 1, 0}), Point({}),
                                                      Plane({}, {0, 1, 0}, {0, 0, 1}), axis_.Put(), 0),
            S_OK);
  EXPECT_TRUE(HasFrame(axis_, {{}, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}}));
}

TEST_F(AxisSystemFactoryTest, BetweenSupportsGroupsTheOriginThenTheAxisSystemOnRequest) {
  // Makes one axis system, checks that it and its origin are hidden, and returns the origin so
  // that the caller can look for it in the group.
  const auto create = [&](int grouping) {
    EXPECT_EQ(factory_->CreateAxisSystemBetweenSupports(PickRouteEnd(pipe_, 2), Point({0, 7, 0}), Line({}, {0, 1, 0}),
                                                        axis_.Put(), grouping),
              S_OK);
    QOTISpecObject_var origin;
    QOTIMf3DAxisSystem_var(axis_)->GetOriginElement(origin);
    EXPECT_FALSE(IsShown(origin));
    EXPECT_FALSE(IsShown(axis_));
    return origin;
  };
  const QOTISpecObject_var origin = create(1);
  const QOTISpecObject_var group = QOTISpecObject_var(axis_)->GetFather();
  QOTListValQOTISpecObject_var members;
  QOTIDescendants_var(group)->GetDirectChildren(QOTISpecObject::ClassName(), members);
  // The list counts from 1. The origin must come before the axis system that is built on it.
  ASSERT_EQ(members.Size(), 2);
  EXPECT_TRUE(members[1] == origin);
  EXPECT_TRUE(members[2] == QOTISpecObject_var(axis_));
  EXPECT_EQ(PortTypeOf(axis_), QOTIWqmGeomPort::kByDirection);
  EXPECT_EQ(group->GetFather()->GetDisplayName(), "Axis_Systems_KVLT");

  // Only 1 makes a group in this test. A grouping of 2, which the call with vectors refuses, is
  // accepted here and acts like 0: the axis system lies directly under the part.
  for (const int grouping : {0, 2}) {
    create(grouping);
    EXPECT_TRUE(QOTISpecObject_var(axis_)->GetFather() == PartOf(pipe_)) << grouping;
  }
}

TEST_F(AxisSystemFactoryTest, AnOriginThatCannotBeBuiltIsRetriedOnAnOffsetPlaneAndHandedOut) {
  // The wall is the plane x = 100 and the line runs in x = 0, so they never meet and the origin
  // cannot be built from them as they stand.
  const QOTISpecObject_var wall = Plane({100, 0, 0}, {0, 1, 0}, {0, 0, 1});
  const QOTISpecObject_var end = Point({0, 50, 0});
  const QOTISpecObject_var line = shapes_->CreateLinePointPoint(Point({}), end);
  ASSERT_EQ(factory_->CreateAxisSystemBetweenSupports(wall, line, Line({}, {0, 0, 1}), axis_.Put(), 0), S_OK);
  QOTListValQOTBaseUnknown_var planesOnWall;
  QOTIStructureAnalyse_var(wall)->ListUsers(QOTIPVQPlane::ClassName(), planesOnWall);
  // The retry has put exactly one plane on the wall, and the origin is built on that plane instead
  // of on the wall itself. The axis system is handed out although its origin has no position yet.
  ASSERT_EQ(planesOnWall.Size(), 1);
  QOTISpecObject_var origin;
  QOTListValQOTBaseUnknown_var builtOnPlane;
  QOTIMf3DAxisSystem_var(axis_)->GetOriginElement(origin);
  QOTIStructureAnalyse_var(planesOnWall[1])->ListUsers(QOTISpecObject::ClassName(), builtOnPlane);
  EXPECT_EQ(builtOnPlane.Locate(origin), 1);

  // The line now runs along (1, 1, 0) and meets the wall at (100, 100, 0). The update repairs the
  // origin without a new call.
  MovePoint(end, {50, 50, 0});
  Update(pipe_);
  EXPECT_TRUE(IsAt(GlobalPosition(axis_), {100, 100, 0}));

  // The plane lies on the wall, by an offset that the user sees by its name.
  EXPECT_NE(DescribeModel(Root()).find("'Offset' = 0 "), std::string::npos);
}

/// A support that is made a feature on request, and notes how the part preference stood then.
class WatchingSupport final : public StandIn<QOTIFeaturize> {
 public:
  explicit WatchingSupport(QOTISpecObject_var feature) : StandIn("Vertex"), feature_(std::move(feature)) {}
  QOTISpecObject_var Featurize(QOTMfFeaturizeMode) override {
    QOTIMmiPartInfrastructurePreferencesAtt_var preference;
    QOTInstantiateComponent(kPartPreferencesClass, IID_QOTIMmiPartInfrastructurePreferencesAtt, preference.PutVoid());
    // Preset to true, so that the flag is noted as off only if it was really read as off.
    bool on = true;
    preference->GetFlag(on);
    wasOn = on;
    return feature_;
  }
  // Empty until Featurize is called, which keeps a support that was never asked apart from one
  // that saw the flag off.
  std::optional<bool> wasOn;

 private:
  QOTISpecObject_var feature_;
};

TEST_F(AxisSystemFactoryTest, BetweenSupportsANewSetBecomesCurrentUnlessTheRouteWas) {
  const QOTIPrtPart_var part(PartOf(pipe_));
  const QOTISpecObject_var plain = Point({});
  // A plain point is current here, not the route feature, so the new set takes its place. When the
  // route feature is current, it stays so.
  part->SetCurrentFeature(plain);
  ASSERT_EQ(factory_->CreateAxisSystemBetweenSupports(PickRouteEnd(pipe_, 2), Line({0, 20, 30}, {5, 20, 30}),
                                                      Plane({}, {1, 0, 0}, {0, 1, 0}), axis_.Put(), 0),
            S_OK);
  const QOTISpecObject_var current = part->GetCurrentFeature();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->GetDisplayName(), "Axis_Systems_KVLT");
}

TEST_F(AxisSystemFactoryTest, ThePartPreferenceIsOffWhileTheSupportsAreTaken) {
  QOTIMmiPartInfrastructurePreferencesAtt_var preference;
  QOTInstantiateComponent(kPartPreferencesClass, IID_QOTIMmiPartInfrastructurePreferencesAtt, preference.PutVoid());
  // The flag has to be on beforehand; otherwise the test could not tell that the call switches it
  // off and back on.
  preference->SetFlag(true);
  const auto second = QOTMake<WatchingSupport>(Point({}));
  ASSERT_EQ(factory_->CreateAxisSystemBetweenSupports(Plane({}, {0, 1, 0}, {0, 0, 1}), second, Line({}, {0, 0, 1}),
                                                      axis_.Put(), 0),
            S_OK);
  // An empty optional is not equal to false, so this also fails if the support was never asked for
  // its feature.
  EXPECT_EQ(second->wasOn, false);
  bool on = false;
  preference->GetFlag(on);
  EXPECT_TRUE(on);
  // Nothing in the test restores the flag by itself, so it is switched off by hand.
  preference->SetFlag(false);
}

TEST_F(AxisSystemFactoryTest, AFailureBetweenSupportsLeavesThePartAndThePreference) {
  QOTIMmiPartInfrastructurePreferencesAtt_var preference;
  QOTInstantiateComponent(kPartPreferencesClass, IID_QOTIMmiPartInfrastructurePreferencesAtt, preference.PutVoid());
  preference->SetFlag(true);
  const QOTISpecObject_var line = Line({}, {0, 0, 1});
  const QOTISpecObject_var wall = Plane({}, {0, 1, 0}, {0, 0, 1});

  const QOTILinkableObject_var other(Point({}));
  const int before = ContentCount(pipe_);
  QOTILinkableObject* given = other;
  // Of the two calls that fail, one has a line where the others have a plane or a route end as
  // first support, and the second lacks its third support. Both have to clear the output.
  EXPECT_EQ(factory_->CreateAxisSystemBetweenSupports(line, PickRouteEnd(pipe_, 1), wall, &given, 0), E_FAIL);
  EXPECT_EQ(given, nullptr);
  given = other;
  EXPECT_EQ(factory_->CreateAxisSystemBetweenSupports(wall, line, nullptr, &given, 0), E_FAIL);
  EXPECT_EQ(given, nullptr);
  // Whatever the two calls made before they failed must be gone again.
  EXPECT_EQ(ContentCount(pipe_), before);

  // Each pass has a new part, which has no set for axis systems yet.
  int failures = 0;
  SweepFaults(
      [&](const Attempt& attempt) {
        const OccurrenceHandle pipe = AddRoute(Root(), {.points = {{0, 0, 0}, {1000, 0, 0}}});
        const QOTIRvxAxisSystemFactory_var factory(ContainerOf(pipe));
        const QOTISpecObject_var point = AddPoint(pipe, {});
        const QOTISpecObject_var up =
            QOTIPVQFactory_var(factory)->CreateLinePointPoint(point, AddPoint(pipe, {0, 0, 1}));
        const QOTIPrtPart_var part(PartOf(pipe));
        part->SetCurrentFeature(GeomRouteFeatureOf(pipe));
        // Counted only after the point, the line and the current feature are in place, so that a
        // difference later can come from the call alone.
        const int contents = ContentCount(pipe);

        const HRESULT result = attempt(
            [&] { return factory->CreateAxisSystemBetweenSupports(PickRouteEnd(pipe, 2), point, up, axis_.Put(), 1); });
        // The output is set exactly when the call succeeds, so a caller may go by either.
        EXPECT_EQ(SUCCEEDED(result), axis_ != nullptr);
        // A success rightly adds to the part, so the checks below are for failures only.
        if (SUCCEEDED(result)) return;
        ++failures;
        EXPECT_EQ(ContentCount(pipe), contents);
        EXPECT_TRUE(part->GetCurrentFeature() == GeomRouteFeatureOf(pipe));
      },
      // The preference is read before the geometry scope opens, so an error raised there reaches the caller.
      {.letsRaisedErrorsThrough = true});
  // Without this, a sweep in which no fault took effect would pass with nothing checked.
  EXPECT_GT(failures, 0);
  bool on = false;
  preference->GetFlag(on);
  // The failed attempts too must have switched the preference back on.
  EXPECT_TRUE(on);
  preference->SetFlag(false);
}

}  // namespace
}  // namespace test
