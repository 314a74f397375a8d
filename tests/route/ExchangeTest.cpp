/*
 * Checks what becomes of a route that leaves its own part, either as an image made by the global
 * import or as a copy made by cut and paste. The fixture builds one duct and one empty part under
 * the same root; the import tests bring the duct into that part and inspect the features found
 * there. Other tests hand missing, unsuitable or doubled inputs straight to the image class, to
 * the points of a route or to a pasted copy. The paste tests look at the father of a copy, since
 * where it is filed is what they are about.
 */
#include <exchange/QOTCopyPaste.h>
#include <features/QOTIPrtPart.h>
#include <routing/QOTIWqmGeomRoute.h>
#include <runtime/QOTObject.h>

#include "host/authoring/Branches.h"
#include "host/authoring/Exchange.h"
#include "host/exchange/GlobalImport.h"
#include "host/runtime/FaultPoint.h"
#include "tests/support/Fixture.h"

namespace test {
namespace {

/// A place of paste, which lies in a part or in none.
class PlaceOfPaste final : public QOTImplements<QOTPathElement> {
 public:
  PlaceOfPaste(const QOTISpecObject_var& end, const QOTISpecObject_var& part) : end_(end), part_(part) {}
  QOTBaseUnknown* FindElement(const IID& iid) override {
    // Answers with the part for QOTIPrtPart and with the end of the path for other interfaces. The
    // temporary handle gives up its reference through Detach, so the two members keep theirs.
    return QOTBaseUnknown_var(iid == IID_QOTIPrtPart ? part_ : end_).Detach();
  }

 private:
  QOTISpecObject_var end_;
  QOTISpecObject_var part_;
};

class ExchangeTest : public ModelTest {
 protected:
  // Walks the whole tree of the target's part and keeps the features whose type name equals the
  // text. The lists count from 1, so [1] is the first match and needs a list that is not empty.
  QOTListValQOTISpecObject_var FeaturesOfTarget(const char* type) const {
    QOTListValQOTISpecObject_var all;
    QOTListValQOTISpecObject_var found;
    QOTIDescendants_var(PartOf(target_))->GetAllChildren(QOTISpecObject::ClassName(), all);
    for (const QOTISpecObject_var& feature : all) {
      if (feature->GetTypeName() == type) found.Append(feature);
    }
    return found;
  }

  const OccurrenceHandle duct_ = AddRoute(Root(), {.discipline = kHvacDiscipline,
                                                   .points = {{0, 0, 0}, {1000, 0, 0}, {1000, 0, 800}},
                                                   .bendRadius = 300,
                                                   .profile = QOTWqmProfile{.firstDim = 400, .secondDim = 200},
                                                   .up = {0, 1, 0}});
  const OccurrenceHandle target_ = PlacePart(Root(), {});
};

TEST_F(ExchangeTest, TheImageOfARouteIsTheSameSolidAndFollowsItsCurve) {
  const QOTIGipObject_var image = ImportRouteGlobally(duct_, target_);
  const QOTISpecObject_var solid = image->GetRelatedComponent();
  // The first leg runs along X with up along Y, so the width of 400 spreads 200 to both sides in Z
  // and the height of 200 spreads 100 in Y. The second leg stands at X 1000 and adds half the
  // width, hence 1200.
  EXPECT_TRUE(Spans(GlobalSolid(solid)->Bounds(), {0, -100, -200}, {1200, 100, 800}));
  EXPECT_TRUE(solid->GetFather() == QOTIPrtPart_var(PartOf(target_))->GetMainBody());
  // The profile, pasted without a link, sits beside the image of the curve.
  const QOTListValQOTISpecObject_var profiles = FeaturesOfTarget("Datum");
  ASSERT_EQ(profiles.Size(), 1);
  EXPECT_TRUE(profiles[1]->GetFather() == FeaturesOfTarget("Image")[1]->GetFather());

  QOTIGipType_var type;
  QOTIGipContainer_var holder;
  QOTBaseUnknown_var container;
  ASSERT_EQ(image->GetGIPType(type), S_OK);
  EXPECT_EQ(type->GetName(), "QOTERvxGipRoute");
  ASSERT_EQ(image->GetGIPContainer(holder), S_OK);
  holder->GetContainer(container);
  EXPECT_TRUE(container == ContainerOf(target_));

  MovePoint(RoutePoint(duct_, 3), {1000, 0, 2000});
  // The part that holds the image is updated, not the duct, so the end face can reach Z 2000 only
  // if the image still hangs on the duct's curve.
  Update(target_);
  EXPECT_TRUE(IsAt(GlobalSolid(solid)->EndFaces()[1].frame.origin, {1000, 0, 2000}));
}

TEST_F(ExchangeTest, TheImageClassIsMadeByNameOnlyAndFailsWithoutItsInputs) {
  EXPECT_FALSE(QOTIGipObject_var(QOTMake<QOTObject>("QOTERvxGipRoute")));
  QOTIGipObject_var route;
  ASSERT_EQ(QOTInstantiateComponent("QOTERvxGipRoute", IID_QOTIGipObject, route.PutVoid()), S_OK);

  // The output starts out as a live object, so that the check for null below shows that the
  // refused call has reset it.
  QOTIGipObject_var image = route;
  QOTIGipContainer_var container;
  EXPECT_EQ(route->CreateImage(nullptr, image), E_INVALIDARG);
  EXPECT_FALSE(image);
  EXPECT_EQ(route->GetGIPContainer(container), E_FAIL);
  EXPECT_EQ(route->Unstream(nullptr, nullptr), E_FAIL);

  // A route of which the import knows nothing; a part that is no route; a representation without a product.
  Representation& target = ReferenceOf(target_)->Shape();
  EXPECT_EQ(route->CreateImage(QOTMake<GlobalImport>(ReferenceOf(duct_)->Shape(), target), image), E_FAIL);
  EXPECT_EQ(route->CreateImage(QOTMake<GlobalImport>(target, target), image), E_FAIL);
  // This import is made while the duct still has its instance, and used once the instance is
  // deleted. The failure therefore comes from resolving the route and not from building the
  // import.
  const auto manager = QOTMake<GlobalImport>(ReferenceOf(duct_)->Shape(), target);
  As<Occurrence>(duct_)->GetInstance()->Delete();
  EXPECT_EQ(route->CreateImage(manager, image), E_FAIL);

  // A route of one point has a sweep without faces.
  EXPECT_THROW(ImportRouteGlobally(AddRoute(Root(), {.points = {{}}}), target_), QOTRaisedError);
  EXPECT_TRUE(FeaturesOfTarget("Datum").IsEmpty());
}

TEST_F(ExchangeTest, OnlyAPointWithADirectionOrAUseIsImportedWithItsRoute) {
  const OccurrenceHandle pipe =
      AddRoute(Root(), {.points = {{0, 0, 0}, {500, 500, 0}, {900, 900, 0}, {900, 900, 700}}});
  // The entries are evaluated in order and go from index 5 down to 1, so an insertion does not
  // shift the index that the next one uses.
  const std::pair<QOTISpecObject_var, bool> cases[] = {
      {InsertDirectionalPoint(pipe, 5, 4, 300, QOTMathI), true},
      {InsertComputedPoint(pipe, 3, QOTMathI, "NotUse"), false},
      {InsertComputedPoint(pipe, 2, QOTMathI), true},
      {InsertOffsetPoint(pipe, 1, 1, {0, 0, -200}), false},
  };
  for (const auto& [point, imported] : cases) {
    QOTListValQOTIGipObject objects;
    EXPECT_EQ(QOTIGlobalImport_var(point)->CreateSynchronizableObjects(nullptr, objects), imported ? S_OK : S_FALSE);
    ASSERT_EQ(objects.Size(), imported ? 1 : 0);
    // The first operand keeps objects[1] from being read when the list is empty, as it is for a
    // point that is not imported.
    EXPECT_TRUE(!imported || objects[1]->GetRelatedComponent() == point);
  }
}

TEST_F(ExchangeTest, APastedRouteGoesUnderThePartAndNotIntoTheCurrentSet) {
  QOTISpecObject_var set;
  QOTOrzPartServices::InsertGeometricalSet(PartOf(target_), set, true, true);
  QOTListValQOTISpecObject_var copies;
  // The plain point is pasted along with the route as a counterpart: it lands in the set made
  // above, while the route goes under the part.
  ASSERT_EQ(CopyPaste(ContainerOf(duct_), kPasteAsSpecified, {GeomRouteFeatureOf(duct_), AddPoint(duct_, {})},
                      ContainerOf(target_), PartOf(target_), copies),
            S_OK);
  EXPECT_TRUE(copies[1]->GetFather() == PartOf(target_));
  EXPECT_TRUE(copies[2]->GetFather() == set);
  EXPECT_TRUE(Spans(SweepOf(target_)->Bounds(), {0, -100, -200}, {1200, 100, 800}));

  QOTIDescendants_var(set)->Append(copies[1]);
  QOTBaseUnknown_Associations associations;
  // Two places of paste tell none.
  const QOTListValQOTBaseUnknown_var twoPaths{QOTMake<PlaceOfPaste>(set, PartOf(target_)),
                                              QOTMake<PlaceOfPaste>(set, PartOf(target_))};
  // Without a path the answer is 0. With two paths it is 1, and the route stays in the set
  // although both paths name the part.
  EXPECT_EQ(QOTICutAndPastable_var(copies[1])->Update(associations, nullptr, nullptr), 0);
  EXPECT_EQ(QOTICutAndPastable_var(copies[1])->Update(associations, nullptr, &twoPaths), 1);
  EXPECT_TRUE(copies[1]->GetFather() == set);
  // The platform is never handed the place, so the route stays where it is.
  QOTISpecObject_var other;
  QOTOrzPartServices::InsertGeometricalSet(PartOf(target_), other, true, false);
  const QOTListValQOTBaseUnknown_var elsewhere{QOTMake<PlaceOfPaste>(other, nullptr)};
  EXPECT_EQ(QOTICutAndPastable_var(copies[1])->Update(associations, nullptr, &elsewhere), 1);
  EXPECT_TRUE(copies[1]->GetFather() == set);
}

TEST_F(ExchangeTest, OnTheClipboardAPastedRouteIsLeftAsItIs) {
  const auto clipboard = QOTMake<Container>();
  auto& set = clipboard->CreateUnder<GeometricalSet>(clipboard->RootPart());
  QOTListValQOTISpecObject_var copies;
  // The father asked for is a set in a container made here, and the copy must stay in it, where a
  // paste into the target's part files the route under the part.
  ASSERT_EQ(CopyPaste(ContainerOf(duct_), kPasteAsSpecified, {GeomRouteFeatureOf(duct_)}, clipboard, &set, copies),
            S_OK);
  EXPECT_TRUE(copies[1]->GetFather() == &set);
}

}  // namespace
}  // namespace test
