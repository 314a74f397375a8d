#include <functional>
#include <string>

#include <features/QOTIBuild.h>
#include <features/QOTIGraphicProperties.h>
#include <routing/QOTIOrzSpecification.h>
#include <routing/QOTOrzPLMServices.h>
#include <runtime/QOTIAlias.h>

#include "host/authoring/Products.h"
#include "host/features/FeatureAttributes.h"
#include "host/product/Materials.h"
#include "host/routing/Groups.h"
#include "tests/support/Fixture.h"

namespace test {
namespace {

using DescribeModelTest = ModelTest;

TEST_F(DescribeModelTest, GivesACurvePieceByPiece) {
  const OccurrenceHandle pipe =
      AddRoute(Root(), {.points = {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}, .bendRadius = 100});
  Update(Root());
  // A straight run to where the bend of radius 100 starts, the quarter turn, and the run to the end.
  EXPECT_NE(DescribeModel(Root()).find("[(0 0 0)(1 0 0) 0 900][(900 0 0)(1 0 0) 0.01 157.08]"
                                       "[(1000 100 0)(0 1 0) 0 900](1000 1000 0)"),
            std::string::npos)
      << DescribeModel(Root());
}

/// Each of what the module may write changes the text, and the same model reads the same twice.
TEST_F(DescribeModelTest, TellsApartWhatTheModuleWrites) {
  MaterialLibrary library;
  Material& copper = library.Add("Copper");
  Port* port = nullptr;
  const struct {
    const char* what;
    std::function<void(QOTBaseUnknown* pipe, QOTISpecObject* point)> change;
  } changes[] = {
      {"a material", [&](QOTBaseUnknown* pipe, QOTISpecObject*) { ApplyCoreMaterial(RequireReference(pipe), copper); }},
      {"a group", [](QOTBaseUnknown* pipe, QOTISpecObject*) { ASSERT_EQ(MakeGroup()->AddMember(pipe), S_OK); }},
      {"a logical line",
       [](QOTBaseUnknown* pipe, QOTISpecObject*) { ASSERT_EQ(MakeLogicalLine()->AddMember(pipe), S_OK); }},
      {"an effectivity",
       [](QOTBaseUnknown* pipe, QOTISpecObject*) {
         ASSERT_EQ(QOTOrzPLMServices::SetEffectivityExpressionOfInstance(pipe, "serial > 10"), S_OK);
       }},
      {"a specification",
       [](QOTBaseUnknown* pipe, QOTISpecObject*) {
         ASSERT_EQ(
             QOTIOrzPhysical_var(pipe)->SetSpecification({"InsulationSpec", "Mineral wool"}, QOTIOrzPhysical::kOwn),
             S_OK);
       }},
      {"a stored configuration",
       [](QOTBaseUnknown*, QOTISpecObject* point) {
         const QOTSoftwareConfiguration_var configuration = QOTMfAlgoConfigServices::CreateCurrentConfiguration();
         configuration->AddModification("R2");
         ASSERT_EQ(QOTMfAlgoConfigServices::StoreConfiguration(point, configuration), S_OK);
       }},
      {"a colour",
       [](QOTBaseUnknown*, QOTISpecObject* point) {
         QOTVisPropertiesValues values;
         values.SetColor(255, 0, 0);
         ASSERT_EQ(QOTIVisProperties_var(point)->ApplyProperties(values, QOTIVisProperties::kColor,
                                                                 QOTIVisProperties::kWholeFeature),
                   S_OK);
       }},
      {"hiding", [](QOTBaseUnknown*, QOTISpecObject* point) { QOTIGraphicProperties_var(point)->SetShowFlag(0); }},
      {"an attribute",
       [](QOTBaseUnknown*, QOTISpecObject* point) {
         AttributesOf(*As<Feature>(point)).Define("Slope", Value::Real(0.5));
       }},
      {"an application's value",
       [](QOTBaseUnknown*, QOTISpecObject* point) {
         ExtensionOf(*As<Feature>(point), "Kib").Define("Slope", Value::Real(0.5));
       }},
      {"a name",
       [](QOTBaseUnknown* pipe, QOTISpecObject*) { ASSERT_EQ(QOTIAlias_var(pipe)->SetAlias("Drain"), S_OK); }},
      {"a port", [](QOTBaseUnknown* pipe,
                    QOTISpecObject* point) { RequireReference(pipe).Publish("Port2", *As<Feature>(point)); }},
      {"a port's attribute",
       [&](QOTBaseUnknown*, QOTISpecObject*) { port->Attributes().Define("Slope", Value::Real(0.5)); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    const Model model;
    const OccurrenceHandle pipe = AddRoute(model.Root(), {.points = {{0, 0, 0}, {1000, 0, 0}}});
    port = &RequireReference(pipe).Publish("Port1", *As<Feature>(RoutePoint(pipe, 2)));
    const std::string before = DescribeModel(model.Root());
    EXPECT_EQ(DescribeModel(model.Root()), before);
    change(pipe, RoutePoint(pipe, 1));
    EXPECT_NE(DescribeModel(model.Root()), before);
  }
}

}  // namespace
}  // namespace test
