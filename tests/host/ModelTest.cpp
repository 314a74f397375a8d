#include <features/QOTIPVQFactory.h>
#include <features/QOTIPrtPart.h>
#include <knowledge/QOTILmvParmFactory.h>
#include <product/QOTIMovable.h>
#include <product/QOTOrzProdServices.h>
#include <routing/QOTIOrzConnectable.h>
#include <routing/QOTIOrzPorts.h>
#include <routing/QOTIWqmGeomRoute.h>

#include "tests/support/Fixture.h"

namespace test {
namespace {

class FeatureTest : public ModelTest {
 protected:
  static HRESULT TryUpdate(const QOTISpecObject_var& feature) { return QOTOrzSpecUpdate::UpdateSP(feature, true, ""); }

  const QOTIPVQFactory_var shapes_{ContainerOf(Root())};
  const QOTILmvParmFactory_var parameters_{shapes_};
  const QOTISpecObject_var from_ = AddPoint(Root(), {0, 0, 0});
  const QOTISpecObject_var to_ = AddPoint(Root(), {1000, 0, 0});
  const QOTISpecObject_var line_ = shapes_->CreateLinePointPoint(from_, to_);
  const QOTILmvParm_var length_ = parameters_->CreateLength("Length", 0.25);
  const QOTIPVQPointOnCurve_var point_ = shapes_->CreatePointOnCurve(line_, to_, length_, kInvertedOrientation);
};

TEST_F(FeatureTest, OnlyAnUpdateRecomputesAndOnlyItsOwnInputs) {
  const QOTISpecObject_var other = shapes_->CreatePointOnCurve(line_, nullptr, length_, kInvertedOrientation);
  EXPECT_TRUE(AreAt({GlobalPosition(point_), GlobalPosition(other)}, {{750, 0, 0}, {750, 0, 0}}));

  MovePoint(to_, {0, 2000, 0});
  EXPECT_TRUE(IsAt(GlobalPosition(point_), {750, 0, 0}));
  EXPECT_EQ(TryUpdate(point_), S_OK);
  EXPECT_TRUE(AreAt({GlobalPosition(point_), GlobalPosition(other)}, {{0, 1750, 0}, {750, 0, 0}}));
}

TEST_F(FeatureTest, AFailedUpdateKeepsTheLastGoodResult) {
  ASSERT_EQ(TryUpdate(point_), S_OK);
  length_->SetRealValue(1.5);
  EXPECT_EQ(TryUpdate(point_), E_FAIL);
  length_->SetRealValue(0.5);

  QOTOrzPartServices::RemovePartFeature(line_);
  QOTISpecObject_var curve;
  point_->GetCurve(curve);
  EXPECT_FALSE(curve);
  EXPECT_EQ(TryUpdate(point_), E_FAIL);
  EXPECT_EQ(TryUpdate(line_), E_FAIL);
  EXPECT_TRUE(IsAt(GlobalPosition(point_), {750, 0, 0}));

  point_->SetCurve(shapes_->CreateLinePointPoint(from_, to_));
  EXPECT_EQ(TryUpdate(point_), S_OK);
  EXPECT_TRUE(IsAt(GlobalPosition(point_), {500, 0, 0}));
}

TEST_F(FeatureTest, ACycleFailsTheUpdate) {
  point_->SetReferencePoint(shapes_->CreatePointOnCurve(line_, point_, length_, kSameOrientation));
  EXPECT_EQ(TryUpdate(point_), E_FAIL);
}

TEST_F(FeatureTest, AChainAsLongAsARouteNeedsNoDeepStack) {
  const QOTILmvParm_var step = parameters_->CreateLength("Step", 0.00001);
  QOTISpecObject_var last = from_;
  for (int i = 0; i < 50000; ++i) last = shapes_->CreatePointOnCurve(line_, last, step, kSameOrientation);
  EXPECT_TRUE(IsAt(GlobalPosition(last), {500, 0, 0}, 1e-4));
}

TEST_F(FeatureTest, AFormulaDrivesAParameter) {
  const QOTILmvRelationFactory_var relations(shapes_);
  const QOTILmvParm_var input = parameters_->CreateLength("Input", 0.1);
  EXPECT_FALSE(relations->CreateFormula("Bad", "", "", length_, {input}, "a2 +", nullptr, false));
  ASSERT_TRUE(relations->CreateFormula("Good", "", "", length_, {input}, "2 * (a1 + 0.1) - a1 / 2", nullptr, false));
  EXPECT_EQ(length_->SetRealValue(0.9), E_FAIL);

  input->SetRealValue(0.2);
  ASSERT_EQ(TryUpdate(point_), S_OK);
  EXPECT_TRUE(IsAt(GlobalPosition(point_), {500, 0, 0}));
}

class ImportTest : public ModelTest {
 protected:
  const OccurrenceHandle skid_ = AddAssembly(Root(), "Skid", QuarterTurnThen({1000, 0, 0}));
  const OccurrenceHandle pump_ = PlacePart(skid_, {.ports = {{.origin = {100, 0, 0}}}});
  const OccurrenceHandle pipe_ = AddRoute(
      Root(), {.points = {{0, 0, 0}, {0, 0, 900}}, .placement = QOTMathTransformation::Translation({0, 0, 50})});
};

TEST_F(ImportTest, FollowsItsSourceAndThePlacementsUntilItIsIsolated) {
  const QOTISpecObject_var source = AddPoint(pump_, {10, 0, 0});
  const QOTISpecObject_var import = ImportFeature(source, pump_, pipe_);
  EXPECT_EQ(import->GetFather()->GetDisplayName(), "External References");
  QOTListValQOTBaseUnknown_var users;
  QOTIStructureAnalyse_var(source)->ListUsers("QOTBaseUnknown", users);
  EXPECT_TRUE(users.IsEmpty());

  MovePoint(source, {20, 0, 0});
  QOTIMovable_var(skid_)->Move(QOTMathTransformation::Translation({0, 0, 7}), nullptr);
  Update(pipe_);
  EXPECT_TRUE(IsAt(GlobalPosition(import), {1000, 20, 7}));

  EXPECT_EQ(QOTRvxPortServices::BreakLink(import), S_OK);
  MovePoint(source, {30, 0, 0});
  Update(Root());
  EXPECT_TRUE(IsAt(GlobalPosition(import), {1000, 20, 7}));
  EXPECT_EQ(import->GetFather()->GetDisplayName(), "Isolated External References");
  EXPECT_FALSE(QOTIMmiContextualImport_var(import));
}

TEST_F(ImportTest, AConnectedRouteFollowsThePortAndItsOwnPortsFollowIt) {
  ConnectToPort(pipe_, 1, pump_, 1);
  QOTIMovable_var(pump_)->SetAbsPosition(QOTMathTransformation::Translation({-100, 0, 200}));
  Update(pipe_);
  EXPECT_TRUE(AreAt(GlobalPoints(pipe_), {{0, 0, 200}, {0, 0, 950}}));
  const QOTMathAxis start = GlobalFrame(PortGeometryOf(pipe_, 1));
  EXPECT_TRUE(IsAt(start.origin, {0, 0, 200}));
  EXPECT_TRUE(PointsAlong(start.first, {0, 0, -1}));

  QOTIPLMNavInstance_var instance;
  pump_->GetInstance(instance.Put());
  ASSERT_EQ(QOTIPLMProducts_var(skid_)->RemoveProduct(QOTIPLMProducts_var(instance)), S_OK);
  EXPECT_TRUE(IsDeleted(pump_));
  EXPECT_THROW(Update(pipe_), QOTRaisedError);
  EXPECT_TRUE(AreAt(GlobalPoints(pipe_), {{0, 0, 200}, {0, 0, 950}}));
}

TEST_F(ImportTest, BothSidesSeeARouteThatEndsOnAnothersPort) {
  const OccurrenceHandle next = AddRoute(Root(), {.points = {{0, 0, 0}, {9000, 0, 0}}});
  ConnectToPort(next, 1, pipe_, 2);
  const auto connectionOf = [](QOTBaseUnknown* route) {
    QOTCountedList all;
    QOTCountedList objects;
    QOTCountedList others;
    QOTIOrzConnectable_var(route)->ListConnections(all, objects, others, true);
    return all.Size() == 1 ? QOTListValQOTBaseUnknown_var{all[1], objects[1], others[1]}
                           : QOTListValQOTBaseUnknown_var();
  };
  EXPECT_TRUE((connectionOf(pipe_) == QOTListValQOTBaseUnknown_var{PortOf(pipe_, 2), next, RoutePoint(next, 1)}));
  EXPECT_TRUE((connectionOf(next) == QOTListValQOTBaseUnknown_var{RoutePoint(next, 1), pipe_, PortOf(pipe_, 2)}));
}

using GeomRouteTest = ModelTest;

TEST_F(GeomRouteTest, KeepsIndicesAndRadiiThroughEdits) {
  const OccurrenceHandle pipe = AddRoute(Root(), {.points = {{0, 0, 0}, {500, 0, 0}, {1000, 0, 0}, {1000, 900, 0}}});
  const QOTIWqmGeomRoute_var geometry(GeomRouteFeatureOf(pipe));
  const QOTISpecObject_var corner = RoutePoint(pipe, 3);
  geometry->SetBendRadiusAtPoint(3, 200);
  geometry->AddPoint(AddPoint(pipe, {-100, 0, 0}), 1, true);

  QOTRawCollint indices;
  geometry->GetPointIndices(corner, indices);
  EXPECT_EQ(indices, QOTRawCollint{4});
  EXPECT_EQ(geometry->RemovePoints({2, 6}, true), E_INVALIDARG);
  EXPECT_EQ(geometry->RemovePoints({3, 2, 3}, true), S_OK);
  geometry->GetPointIndices(corner, indices);
  EXPECT_EQ(indices, QOTRawCollint{2});

  ASSERT_EQ(geometry->Refresh(), S_OK);
  EXPECT_NEAR(CentreLineOf(pipe)->Length(), 900 + QOTPI * 100 + 700, kTolerance);
}

TEST_F(GeomRouteTest, AWallLaidOutwardGrowsTheSolid) {
  const OccurrenceHandle duct = AddRoute(
      Root(), {.discipline = kHvacDiscipline,
               .points = {{0, 0, 0}, {1000, 0, 0}},
               .profile = QOTWqmProfile{.firstDim = 400, .secondDim = 200, .thickness = 10, .thicknessInward = false}});
  EXPECT_TRUE(Spans(SweepOf(duct)->Bounds(), {0, -210, -110}, {1000, 210, 110}));
}

}  // namespace
}  // namespace test
