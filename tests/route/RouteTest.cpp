#include <routing/QOTARvxRoute.h>
#include <routing/QOTIWqmGeomRoute.h>
#include <routing/QOTOrzServices.h>
#include <runtime/QOTObject.h>

#include "tests/support/Fixture.h"

namespace test {
namespace {

class RouteTest : public ModelTest {
 protected:
  const OccurrenceHandle pipe_ = AddRoute(Root(), {.points = {{0, 0, 0}, {1000, 0, 0}, {1000, 500, 0}},
                                                   .bendRadius = 150,
                                                   .placement = QuarterTurnThen({0, 0, 50})});
  const QOTIRvxRoute_var route_{pipe_};
};

TEST_F(RouteTest, OnlyRoutesAnswer) {
  QOTIPLMNavReference_var reference;
  pipe_->GetReference(reference.Put());
  EXPECT_TRUE(QOTIRvxRoute_var(reference));
  EXPECT_FALSE(QOTIRvxRoute_var(Root()));
  EXPECT_FALSE(QOTIRvxRoute_var(PlacePart(Root(), {})));
}

TEST_F(RouteTest, TheFirstCallSwitchesToDesignMode) {
  PLMRepLoadMode mode{};
  QOTOrzPLMObjServices::GetLoadMode(pipe_, mode);
  EXPECT_EQ(mode, kVisualizationMode);

  int count = 0;
  EXPECT_EQ(route_->GetNbPoints(&count), S_OK);
  EXPECT_EQ(count, 3);
  QOTOrzPLMObjServices::GetLoadMode(pipe_, mode);
  EXPECT_EQ(mode, kDesignMode);
}

TEST_F(RouteTest, InsertsAndReadsPoints) {
  int inserted = 0;
  const QOTISpecObject_var point = AddPoint(pipe_, {400, 0, 0});
  ASSERT_EQ(route_->InsertPoint(point, 2, nullptr, 0, &inserted, true), S_OK);
  EXPECT_EQ(inserted, 2);
  EXPECT_TRUE(AreAt(GlobalPoints(pipe_), {{0, 0, 50}, {0, 400, 50}, {0, 1000, 50}, {-500, 1000, 50}}));

  QOTBaseUnknown_var read;
  EXPECT_EQ(route_->GetPoint(&inserted, read.Put()), S_OK);
  EXPECT_TRUE(read == point);
  QOTListValQOTISpecObject_var points;
  EXPECT_EQ(route_->ListPoints(points), S_OK);
  EXPECT_EQ(points.Locate(point), 2);

  const int beyond = 5;
  EXPECT_EQ(route_->GetPoint(&beyond, read.Put()), E_INVALIDARG);
  EXPECT_EQ(route_->GetPoint(nullptr, read.Put()), E_INVALIDARG);
  EXPECT_EQ(route_->GetNbPoints(nullptr), E_INVALIDARG);
  EXPECT_EQ(route_->InsertPoint(AddPoint(Root(), {}), 1, nullptr, 0, nullptr, true), E_INVALIDARG);
}

TEST_F(RouteTest, GivesBendRadii) {
  const int corner = 2;
  double radius = 0;
  EXPECT_EQ(route_->GetDefaultBendRadius(&radius), S_OK);
  EXPECT_DOUBLE_EQ(radius, 150);
  EXPECT_EQ(route_->GetBendRadiusAtPoint(&corner, &radius), E_FAIL);
  EXPECT_EQ(radius, 0);

  QOTISpecObject_var geometry;
  route_->GetGeomRoute(geometry);
  QOTIWqmGeomRoute_var(geometry)->SetBendRadiusAtPoint(corner, 200);
  EXPECT_EQ(route_->GetBendRadiusAtPoint(&corner, &radius), S_OK);
  EXPECT_EQ(radius, 200);
}

TEST_F(RouteTest, LocatesAPickedPointInTheContext) {
  const QOTMathPoint picked{-300, 1010, 50};
  int segment = 0;
  QOTMathPoint start;
  QOTMathPoint end;
  ASSERT_EQ(route_->LocateSegment(pipe_, &picked, &segment, start, end, false), S_OK);
  EXPECT_EQ(segment, 2);
  EXPECT_TRUE(AreAt({start, end}, {{0, 1000, 50}, {-500, 1000, 50}}));
}

TEST_F(RouteTest, WithoutADelegateFailsWithResetOutputs) {
  const QOTIRvxRoute_var bare(QOTMake<QOTObject>("ASMPRODUCT"));
  const int index = 1;
  int count = 7;
  QOTListValQOTISpecObject_var points{RoutePoint(pipe_, 1)};
  QOTMathVector direction{0, 0, 1};
  QOTMathPoint position{1, 2, 3};

  QOTISpecObject_var geometry = GeomRouteFeatureOf(pipe_);
  QOTRawColldouble reals{1.5};
  QOTRawCollint integers{7};
  QOTListValQOTISpecObject_var related{RoutePoint(pipe_, 2)};
  QOTRawCollint relatedIndices{2};
  int segment = 5;
  QOTMathPoint start{1, 1, 1};
  QOTMathPoint end{2, 2, 2};

  EXPECT_EQ(bare->GetNbPoints(&count), E_FAIL);
  EXPECT_EQ(bare->ListPoints(points), E_FAIL);
  EXPECT_EQ(bare->QueryPointDirection(nullptr, &index, direction), E_FAIL);
  EXPECT_EQ(bare->QueryPointValue(nullptr, &index, position), E_FAIL);
  EXPECT_EQ(bare->GetGeomRoute(geometry), E_FAIL);
  EXPECT_EQ(bare->LocateSegment(pipe_, &position, &segment, start, end, false), E_FAIL);
  EXPECT_EQ(bare->ListRealValues(reals), E_FAIL);
  EXPECT_EQ(bare->ListIntegerValues(integers), E_FAIL);
  EXPECT_EQ(bare->ListRelatedFeatures(RoutePoint(pipe_, 1), related, relatedIndices), E_FAIL);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(points.IsEmpty());
  EXPECT_EQ(direction, QOTMathI);
  EXPECT_EQ(position, QOTMathPoint{});
  EXPECT_FALSE(geometry);
  EXPECT_EQ(segment, 0);
  EXPECT_TRUE(AreAt({start, end}, {{}, {}}));
  EXPECT_TRUE(reals.IsEmpty());
  EXPECT_TRUE(integers.IsEmpty());
  EXPECT_TRUE(related.IsEmpty());
  EXPECT_TRUE(relatedIndices.IsEmpty());

  start = {1, 1, 1};
  end = {2, 2, 2};
  QOTBaseUnknown* segmentObject = nullptr;
  EXPECT_EQ(bare->GetSegmentEnds(pipe_, &position, &segmentObject, start, end), E_FAIL);
  EXPECT_TRUE(AreAt({start, end}, {{}, {}}));
}

struct RecordingDelegate final : QOTARvxRoute {
  HRESULT UpdatePointAtIndex(const int*, QOTIPLMNavOccurrence* given) override {
    occurrence = given;
    return S_FALSE;
  }
  QOTIPLMNavOccurrence* occurrence = nullptr;
};

template <class... Others>
struct RouteObject : StandIn<QOTIOrzObject, Others...> {
  using StandIn<QOTIOrzObject, Others...>::StandIn;
  HRESULT GetDiscipline(QOTUnicodeString&) override { return S_OK; }
  HRESULT QueryDisciplineInterface(const QOTUnicodeString&, const IID& iid, void** out) override {
    ++lookups;
    return delegate->QueryInterface(iid, out);
  }
  Ref<RecordingDelegate> delegate = QOTMake<RecordingDelegate>();
  int lookups = 0;
};

struct RouteOccurrence final : RouteObject<QOTIPLMNavOccurrence> {
  RouteOccurrence() : RouteObject("ZEVOccurrence") {}
  HRESULT GetFather(QOTIPLMNavOccurrence**) override { return E_FAIL; }
  HRESULT GetInstance(QOTIPLMNavInstance**) override { return E_FAIL; }
  HRESULT GetReference(QOTIPLMNavReference**) override { return E_FAIL; }
};

TEST_F(RouteTest, LooksTheDelegateUpAgainOnlyAfterItIsGone) {
  const auto object = QOTMake<RouteObject<>>("PCCMemZEVReference");
  EXPECT_EQ(QOTIRvxRoute_var(object)->UpdatePointAtIndex(nullptr, nullptr), S_FALSE);
  EXPECT_EQ(QOTIRvxRoute_var(object)->UpdatePointAtIndex(nullptr, nullptr), S_FALSE);
  EXPECT_EQ(object->lookups, 1);

  object->delegate = QOTMake<RecordingDelegate>();
  EXPECT_EQ(QOTIRvxRoute_var(object)->UpdatePointAtIndex(nullptr, pipe_), S_FALSE);
  EXPECT_EQ(object->lookups, 2);
  EXPECT_EQ(object->delegate->occurrence, pipe_.Get());
}

TEST_F(RouteTest, AnOccurrencePassesItselfInPlaceOfTheCallersOccurrence) {
  const auto object = QOTMake<RouteOccurrence>();
  QOTIRvxRoute_var(object)->UpdatePointAtIndex(nullptr, pipe_);
  EXPECT_TRUE(object == object->delegate->occurrence);
}

TEST(RouteLifetimeTest, AHandleOutlivesItsModel) {
  TheModule();
  QOTIRvxRoute_var route;
  int count = 0;
  {
    const Model model;
    route = AddRoute(model.Root(), {.points = {{0, 0, 0}, {1, 0, 0}}});
    ASSERT_EQ(route->GetNbPoints(&count), S_OK);
  }
  EXPECT_EQ(route->GetNbPoints(&count), E_FAIL);
}

}  // namespace
}  // namespace test
