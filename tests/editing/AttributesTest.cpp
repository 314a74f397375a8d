/*
 * Checks attribute reads and writes on a routed pipe through two interfaces, one for geometric
 * attributes and one that also writes other named attributes. Parameters carry metres while the
 * model geometry is in millimetres, so the expected numbers differ by a factor of 1000. Tests that
 * inspect geometry after a write bring the object up to date first.
 */
#include <knowledge/QOTILmvParmFactory.h>
#include <routing/QOTIRvxGeomAttributes.h>

#include "host/runtime/Callbacks.h"
#include "support/Domain.h"
#include "tests/editing/EditingFixture.h"

namespace test {
namespace {

QOTILmvParm_var Length(double metres) { return rvx::Volatile()->CreateLength("", metres); }
QOTILmvParm_var Text(const char* text) { return rvx::Volatile()->CreateString("", text); }

class AttributesTest : public ModelTest {
 protected:
  // Also checks that the result is S_OK exactly when a value comes back, so a missing attribute
  // reads as nullopt.
  std::optional<double> Read(const char* name) {
    QOTILmvParm_var value;
    const HRESULT result = access_->GetAttribute(name, value);
    EXPECT_EQ(result, value ? S_OK : E_FAIL);
    return rvx::RealOf(value);
  }

  const OccurrenceHandle pipe_ =
      AddRoute(Root(), {.points = {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}},
                        .bendRadius = 100,
                        .attributes = {{"V_OutsideDiameter", Value::Unset(Value::kLength)}}});
  const QOTIRvxGeomAttributesAccess_var access_{pipe_};
};

TEST_F(AttributesTest, ReadsAndWritesInMetresWhateverTheCase) {
  // Must precede the first read, since reading an attribute is what switches design mode on.
  EXPECT_FALSE(access_->IsInDesignMode());
  EXPECT_EQ(Read("NbPoints"), 3);
  EXPECT_TRUE(access_->IsInDesignMode());
  QOTILmvParm_var count;
  ASSERT_EQ(access_->GetAttribute("nbpoints", count), S_OK);
  EXPECT_EQ(count->GetName(), "NbPoints");
  EXPECT_EQ(access_->SetAttribute("tz_mintangentlength", Length(0.25)), S_OK);
  EXPECT_EQ(Read("TZ_MinTangentLength"), 0.25);
  EXPECT_EQ(Read("TZ_BENDRADIUS"), 0.1);
  EXPECT_EQ(Read("Colour"), std::nullopt);
  // Starts from a filled handle, to show that an old value does not turn the failure into success.
  QOTILmvParm_var stale = Length(1);
  EXPECT_EQ(access_->GetAttribute("Colour", stale), E_FAIL);

  EXPECT_EQ(access_->SetAttribute("NbPoints", Length(1)), E_FAIL);
  EXPECT_EQ(access_->SetAttribute("TZ_BendRadius", nullptr), E_INVALIDARG);
  EXPECT_EQ(access_->SetAttribute("TZ_BendRadius", Length(-1)), E_INVALIDARG);
  // The root does answer this interface, as a null handle would throw on the arrow; it is the
  // write that fails.
  EXPECT_EQ(QOTIRvxGeomAttributesAccess_var(Root())->SetAttribute("TZ_BendRadius", Length(1)), E_FAIL);
}

TEST_F(AttributesTest, DescribesThem) {
  EXPECT_FALSE(access_->IsReadOnly("TZ_BendRadius") || access_->IsReadOnly("TZ_MinTangentLength"));
  // Unlike reads and writes, this query heeds case: the lower-case spelling counts as read-only.
  EXPECT_TRUE(access_->IsReadOnly("NbPoints") && access_->IsReadOnly("tz_bendradius"));
  EXPECT_EQ(access_->GetAttributeNLSName("TZ_BendRadius"), "Bend radius");
  EXPECT_EQ(access_->GetAttributeNLSName("Colour"), "Colour");
}

TEST_F(AttributesTest, ANewBendRadiusIsAnnouncedAndLeavesBranchesInPlace) {
  const OccurrenceHandle branch = AddRoute(Root(), {.points = {{0, 0, 0}, {0, 0, 900}}});
  // With radius 100 the quarter bend is 50 pi long, so 25 pi is half of it; 500 more along the
  // second leg, which starts at y = 100, gives y = 600.
  BranchFrom(branch, 1, pipe_, 2, 25 * QOTPI + 500);
  const QOTBaseUnknown_var events = access_->GetAttributeEvents("TZ_BendRadius");
  // The second call hands out a counted pointer, so Adopt takes that reference over instead of
  // adding another.
  EXPECT_TRUE(events == QOTBaseUnknown_var::Adopt(access_->GetAttributeParmEvents("TZ_BendRadius")));
  EXPECT_FALSE(access_->GetAttributeEvents("NbPoints"));
  int heard = 0;
  Subscribe(*events, [&](QOTNotification&, QOTBaseUnknown*) { ++heard; });

  EXPECT_EQ(access_->SetAttribute("TZ_BendRadius", Length(0.4)), S_OK);
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(IsAt(Updated(branch)[0], {1000, 600, 0}));
  // A radius of 400 takes 400 off each 1000 leg, leaving 600 + 600, and its quarter arc is 200 pi
  // long.
  EXPECT_NEAR(CentreLineOf(pipe_)->Length(), 1200 + 200 * QOTPI, kTolerance);
}

TEST_F(AttributesTest, AShapeSetsTheProfileOfASketchedSectionAndNotTheAttribute) {
  const OccurrenceHandle duct = AddRoute(Root(), {.discipline = kHvacDiscipline,
                                                  .points = Straight(2).points,
                                                  .profile = QOTWqmProfile{.firstDim = 200, .secondDim = 100}});
  const QOTIRvxAttAccGeoMod_var writer(duct);
  // Shape names heed case: "circle" is not taken for "Circle" and yields 7.
  const std::pair<const char*, int> shapes[] = {{"Circle", 1}, {"Ellipse", 2}, {"Rectangle", 3}, {"FlatOval", 4},
                                                {"U", 5},      {"H", 6},       {"circle", 7}};
  for (const auto& [shape, expected] : shapes) {
    QOTWqmProfileType type{};
    EXPECT_EQ(writer->SetAttribute("V_Shape", Text(shape)), S_OK);
    QOTIWqmSketchSection_var(GeomRouteFeatureOf(duct))->GetSectionType(type);
    EXPECT_EQ(type, expected) << shape;
  }
  // The shape went to the sketched section alone; on the pipe below, the same call fills the
  // attribute.
  EXPECT_EQ(rvx::TextOf(rvx::AttributeOf(duct, "V_Shape")), "");
  EXPECT_EQ(writer->SetAttribute("V_Shape", Text("")), E_FAIL);
}

TEST_F(AttributesTest, AnyOtherAttributeIsWrittenAndTheGeometryFollows) {
  const QOTIRvxAttAccGeoMod_var writer(pipe_);
  EXPECT_EQ(writer->SetAttribute("V_Shape", Text("Circle")), S_OK);
  EXPECT_EQ(rvx::TextOf(rvx::AttributeOf(pipe_, "V_Shape")), "Circle");
  EXPECT_EQ(writer->SetAttribute("V_OutsideDiameter", Length(0.06)), S_OK);
  // The sweep is read only after this update, which carries the new diameter of 0.06 m into a
  // section 60 wide.
  Update(pipe_);
  EXPECT_NEAR(SweepOf(pipe_)->Section().width, 60, kTolerance);

  EXPECT_EQ(QOTIRvxAttAccGeoMod_var(PlacePart(Root(), {}))->SetAttribute("V_MaterialName", Text("Steel")), S_OK);
  EXPECT_EQ(QOTIRvxAttAccGeoMod_var(Root())->SetAttribute("V_MaterialName", Text("Steel")), E_FAIL);
  EXPECT_EQ(writer->SetAttribute("V_Unknown", Text("")), E_FAIL);
  EXPECT_EQ(writer->SetAttribute("", Text("")), E_INVALIDARG);
  EXPECT_EQ(writer->SetAttribute("V_Shape", nullptr), E_INVALIDARG);
}

}  // namespace
}  // namespace test
