#include <tuple>

#include <features/QOTIMf3DAxisSystem.h>
#include <features/QOTIPVQFactory.h>
#include <features/QOTIPrtPart.h>
#include <routing/QOTIRvxPort.h>
#include <routing/QOTIWqmGeomRoute.h>

#include "host/product/Product.h"
#include "tests/support/FaultSweep.h"
#include "tests/support/Fixture.h"

namespace test {
namespace {

class PortTest : public ModelTest {
 protected:
  const OccurrenceHandle skid_ = AddAssembly(Root(), "Skid", QuarterTurnThen({1000, 0, 0}));
  const OccurrenceHandle valve_ =
      PlacePart(skid_, {.ports = {{.origin = {10, 0, 0}, .direction = {0, 0, 1}, .up = {1, 0, 0}}},
                        .placement = QuarterTurnThen({0, 200, 0})});
  const QOTIMf3DAxisSystem_var axisSystem_{PortGeometryOf(valve_, 1)};
  const QOTIRvxPort_var port_{axisSystem_};
};

TEST_F(PortTest, IsCarriedByThePlacementInItsContext) {
  struct Case {
    QOTIMovable_var context;
    QOTMathPoint origin;
    QOTMathVector up;
  };
  for (const Case& c : {Case{valve_, {10, 0, 0}, {1, 0, 0}}, Case{skid_, {0, 210, 0}, {0, 1, 0}},
                        Case{nullptr, {790, 0, 0}, {-1, 0, 0}}}) {
    QOTMathPoint origin;
    QOTMathVector direction;
    QOTMathVector up;
    EXPECT_EQ(port_->GetPortOrigin(valve_, c.context, origin), S_OK);
    EXPECT_EQ(port_->GetPortDirection(valve_, c.context, direction), S_OK);
    EXPECT_EQ(port_->GetPortUpDirection(valve_, c.context, up), S_OK);
    EXPECT_TRUE(IsAt(origin, c.origin));
    EXPECT_TRUE(PointsAlong(direction, {0, 0, 1}));
    EXPECT_TRUE(PointsAlong(up, c.up));
  }
}

TEST_F(PortTest, WithoutAContextIsCarriedByThePlacementOfTheRootToo) {
  struct Case {
    QOTMathTransformation root;
    QOTMathPoint origin;
    QOTMathVector direction;
    QOTMathVector up;
  };
  // The root's placement is the innermost: (10, 0, 0), Z and X go through it first, then the valve's and the skid's.
  const QOTMathAxis turnAboutXThenUp{.origin = {0, 0, 5}, .first = {1, 0, 0}, .second = {0, 0, 1}, .third = {0, -1, 0}};
  for (const Case& c : {Case{QOTMathTransformation(turnAboutXThenUp), {790, 0, 5}, {0, 1, 0}, {-1, 0, 0}},
                        Case{QuarterTurnThen({}), {800, -10, 0}, {0, 0, 1}, {0, -1, 0}}}) {
    As<Occurrence>(Root())->RootPosition() = c.root;
    QOTMathPoint origin;
    QOTMathVector direction;
    QOTMathVector up;
    EXPECT_EQ(port_->GetPortOrigin(valve_, nullptr, origin), S_OK);
    EXPECT_EQ(port_->GetPortDirection(valve_, nullptr, direction), S_OK);
    EXPECT_EQ(port_->GetPortUpDirection(valve_, nullptr, up), S_OK);
    EXPECT_TRUE(IsAt(origin, c.origin));
    EXPECT_TRUE(PointsAlong(direction, c.direction));
    EXPECT_TRUE(PointsAlong(up, c.up));
  }
}

TEST_F(PortTest, NormalisesDirections) {
  struct Case {
    QOTMathAxis frame;
    QOTMathVector direction;
    QOTMathVector up;
  };
  for (const Case& c : {Case{{.first = {0, 0, 2}, .second = {3, 0, 0}}, {0, 0, 1}, {0, 1, 0}},
                        Case{{.first = {0, 0, 0}}, {1, 0, 0}, {1, 0, 0}}}) {
    QOTIMf3DAxisSystem_var made;
    QOTIMf3DAxisSystemFactory_var(ContainerOf(Root()))->CreateAxisSystem(c.frame, made);
    QOTMathVector direction;
    QOTMathVector up;
    QOTIRvxPort_var(made)->GetPortDirection(Root(), nullptr, direction);
    QOTIRvxPort_var(made)->GetPortUpDirection(Root(), nullptr, up);
    EXPECT_EQ(direction, c.direction);
    EXPECT_EQ(up, c.up);
  }
}

TEST_F(PortTest, FailuresLeaveThePresetOutputs) {
  using DirectionQuery = HRESULT (QOTIRvxPort::*)(QOTBaseUnknown*, const QOTIMovable_var&, QOTMathVector&);
  // Neither a null placed object nor a product that is no movable, nor a port without an axis point, gives a result.
  for (const auto& [query, placed, expected] :
       {std::tuple{&QOTIRvxPort::GetPortOrigin, static_cast<QOTBaseUnknown*>(nullptr), E_INVALIDARG},
        std::tuple{&QOTIRvxPort::GetPortOrigin, static_cast<QOTBaseUnknown*>(port_), E_INVALIDARG},
        std::tuple{&QOTIRvxPort::GetPortOriginFromPoint, static_cast<QOTBaseUnknown*>(valve_), E_FAIL}}) {
    QOTMathPoint origin{1, 2, 3};
    EXPECT_EQ((port_.Get()->*query)(placed, nullptr, origin), expected);
    EXPECT_EQ(origin, QOTMathPoint{});
  }
  for (const DirectionQuery query : {&QOTIRvxPort::GetPortDirection, &QOTIRvxPort::GetPortUpDirection}) {
    for (QOTBaseUnknown* placed : {static_cast<QOTBaseUnknown*>(nullptr), static_cast<QOTBaseUnknown*>(port_)}) {
      QOTMathVector direction{0, 1, 0};
      EXPECT_EQ((port_.Get()->*query)(placed, nullptr, direction), E_INVALIDARG);
      EXPECT_EQ(direction, QOTMathI);
    }
  }
  QOTMathPoint origin;

  QOTISpecObject* occupied = PartOf(valve_);
  EXPECT_EQ(port_->GetOriginElement(&occupied), E_INVALIDARG);
  EXPECT_EQ(port_->GetFirstAxisElement(&occupied), E_FAIL);
  EXPECT_EQ(occupied, nullptr);

  QOTOrzPartServices::RemovePartFeature(port_);
  EXPECT_EQ(port_->GetPortOrigin(valve_, nullptr, origin), E_FAIL);
}

TEST_F(PortTest, AnAxisAimedAtAPointMakesTypeFour) {
  const QOTISpecObject_var aim = AddPoint(valve_, {10, 30, 0});
  axisSystem_->SetAxisElement(QOTIMf3DAxisSystem::kFirstAxis, aim);
  int type = -1;
  QOTISpecObject_var element;
  QOTMathPoint origin;
  EXPECT_EQ(port_->GetPortType(type), S_OK);
  EXPECT_EQ(type, 4);
  EXPECT_EQ(port_->GetAxisPoint(element.Put()), S_OK);
  EXPECT_TRUE(element == aim);
  EXPECT_EQ(port_->GetPortOriginFromPoint(valve_, skid_, origin), S_OK);
  EXPECT_TRUE(IsAt(origin, {-30, 210, 0}));

  EXPECT_EQ(port_->CheckPortAxisType(), E_FAIL);
  axisSystem_->SetAxisType(QOTIMf3DAxisSystem::kFirstAxis, QOTIMf3DAxisSystem::kOppositeDirection);
  EXPECT_EQ(port_->CheckPortAxisType(), S_OK);
  EXPECT_EQ(port_->CheckThirdAxisType(), E_FAIL);
}

TEST_F(PortTest, AnAxisAlongALineMakesTypeZero) {
  const QOTISpecObject_var line =
      QOTIPVQFactory_var(ContainerOf(valve_))->CreateLinePointPoint(AddPoint(valve_, {}), AddPoint(valve_, {0, 5, 0}));
  axisSystem_->SetAxisElement(QOTIMf3DAxisSystem::kFirstAxis, line);
  axisSystem_->SetAxisType(QOTIMf3DAxisSystem::kFirstAxis, QOTIMf3DAxisSystem::kOppositeDirection);
  int type = -1;
  QOTISpecObject_var element;
  port_->GetPortType(type);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(port_->CheckFirstAxisType(), S_OK);
  EXPECT_EQ(port_->CheckPortAxisType(), E_FAIL);
  EXPECT_EQ(port_->GetFirstAxisElement(element.Put()), S_OK);
  EXPECT_TRUE(element == line);
  EXPECT_EQ(port_->GetThirdAxisDefinition(element.Put()), S_OK);
  EXPECT_FALSE(element);
}

TEST_F(PortTest, NoFailureMakesAnAxisThatKeepsItsDirectionReversed) {
  SweepFaults(
      [&](const Attempt& attempt) {
        HRESULT first = E_FAIL;
        HRESULT third = E_FAIL;
        attempt([&] {
          first = port_->CheckFirstAxisType();
          third = port_->CheckThirdAxisType();
          return S_OK;
        });
        EXPECT_EQ(first, E_FAIL);
        EXPECT_EQ(third, E_FAIL);
      },
      {.kinds = {ArmedFault::kRead, ArmedFault::kLookup}, .letsRaisedErrorsThrough = true});
}

TEST_F(PortTest, TheEndOfARouteGivesItsOwnVertexAndEdges) {
  const OccurrenceHandle pipe = AddRoute(Root(), {.points = {{0, 0, 0}, {0, 700, 0}}});
  const QOTIRvxPort_var end(PortGeometryOf(pipe, 2));
  int type = 0;
  end->GetPortType(type);
  EXPECT_EQ(type, QOTIWqmGeomPort::kRouteEnd);

  QOTISpecObject_var element;
  ASSERT_EQ(end->GetOriginElement(element.Put()), S_OK);
  EXPECT_TRUE(IsAt(GlobalPosition(element), {0, 700, 0}));
  ASSERT_EQ(end->GetFirstAxisElement(element.Put()), S_OK);
  EXPECT_TRUE(PointsAlong(GlobalCurve(element)->TangentAt(0), {0, 1, 0}));
  ASSERT_EQ(end->GetThirdAxisElement(element.Put()), S_OK);
  EXPECT_TRUE(PointsAlong(GlobalCurve(element)->TangentAt(0), {0, 0, 1}));
}

TEST_F(PortTest, OneRoutePointStandsForAPortAndTwoDoNot) {
  const OccurrenceHandle pipe = AddRoute(Root(), {.points = {{0, 0, 0}, {0, 700, 0}, {0, 0, 900}}});
  ConnectToPort(pipe, 1, valve_, 1);
  ConnectToPort(pipe, 3, valve_, 1);
  QOTBaseUnknown_var imported;
  QOTIWqmGeomPortPoint_var(RoutePoint(pipe, 1))->GetPortReference(imported.Put());

  QOTISpecObject_var element;
  EXPECT_EQ(QOTIRvxPort_var(imported)->GetRoutePointOriginElement(element.Put()), S_OK);
  EXPECT_TRUE(element == RoutePoint(pipe, 1));

  QOTIWqmGeomPortPoint_var(RoutePoint(pipe, 3))->SetPortReference(imported);
  EXPECT_EQ(QOTIRvxPort_var(imported)->GetRoutePointOriginElement(element.Put()), S_OK);
  EXPECT_FALSE(element);
}

}  // namespace
}  // namespace test
