/*
 * Tests how the tables turn routes, parts and ports into search keys, and which rows those keys
 * find. Offset keys come from an item, its neighbour and an object that carries the fluid;
 * connection and length keys come from an object and a port. SearchKeysTest holds the objects and
 * the output lists, and a list that one call has filled is handed to the next, so stale entries
 * would show. The last tests take away the factory of parameters, break it at a chosen key, and
 * try the exported validators.
 */
#include <routing/QOTIOrzKinds.h>
#include <runtime/QOTObject.h>
#include <tables/QOTIOrzRuleTables.h>

#include "host/authoring/Tables.h"
#include "host/knowledge/KnowledgeType.h"
#include "host/knowledge/Parameter.h"
#include "host/routing/Disciplines.h"
#include "tests/support/FallibleFactory.h"
#include "tests/support/Fixture.h"
#include "tests/tables/Tables.h"

namespace test {
namespace {

using Texts = QOTListValQOTUnicodeString;

// The columns are built from the names of the keys, so that key i is searched for in column i. The
// rows that come back are numbered from 1. A failed search is noted with EXPECT, as ASSERT needs a
// function that returns void.
QOTRawCollint Search(const QOTIOrzWYDTable_var& table, const QOTListValQOTILmvParm_var& keys) {
  Texts columns;
  for (const QOTILmvParm_var& key : keys) columns.Append(key->GetName());
  QOTRawCollint rows;
  EXPECT_EQ(table->FindRows(columns, keys, rows, false), S_OK);
  return rows;
}

// The base class makes the model first, so Root() can be used while the members are initialised.
// The three routes give different keys: the pipe a nominal size without a shape, the duct an
// equivalent diameter and a shape, the tray a nominal size and a shape.
class SearchKeysTest : public ModelTest {
 protected:
  OccurrenceHandle Route(const char* discipline) { return KeyedRoute(Root(), discipline); }
  OccurrenceHandle Part(const char* discipline, const char* type = "") { return KeyedPart(Root(), discipline, type); }

  const OccurrenceHandle pipe_ = Route(kPipingDiscipline);
  const OccurrenceHandle duct_ = Route(kHvacDiscipline);
  const OccurrenceHandle tray_ = Route(kRacewayDiscipline);
  const OccurrenceHandle valve_ = Part(kPipingDiscipline);
  QOTListValQOTILmvParm_var keys_;
  Texts attributes_;
  Texts columns_;
};

TEST_F(SearchKeysTest, OffsetKeysFindTheRowOfTheNeighbourOrTheOneForAll) {
  const QOTIOrzWYDTable_var table = MakeTable({.columns = {"NominalSize", "Material", "Fluid", "Discipline"},
                                               .rows = {{"DN50", "Steel", "Steam", "ALL"},
                                                        {"DN50", "Steel", "Steam", "HVAC"},
                                                        {"DN50", "Steel", "Water", "HVAC"},
                                                        {"DN50", "Brass", "Steam", "HVAC"}}});
  const QOTIOrzAutomatedOffsetTable_var offsets(table);
  SetAttributes(valve_, TextAttributes({{"V_Fluid", "Steam"}}));

  // Steam from the valve and HVAC from the duct lead to row 2. Row 1 has the same size, material
  // and fluid, but is the one for ALL.
  ASSERT_EQ(offsets->GetOffsetSearchKeys(pipe_, duct_, valve_, keys_), S_OK);
  EXPECT_EQ(Search(table, keys_), QOTRawCollint{2});
  // No row names the tray's discipline, so the last key falls back to ALL and finds row 1.
  ASSERT_EQ(offsets->GetOffsetSearchKeys(pipe_, tray_, valve_, keys_), S_OK);
  EXPECT_EQ(Search(table, keys_), QOTRawCollint{1});
  // The tray carries no fluid, so there is no Fluid key, and rows 2 and 3 match with Steam and
  // Water alike. Row 4 is Brass, and the pipe is Steel.
  ASSERT_EQ(offsets->GetOffsetSearchKeys(pipe_, duct_, tray_, keys_), S_OK);
  EXPECT_EQ(Search(table, keys_), QOTRawCollint({2, 3}));
}

TEST_F(SearchKeysTest, OffsetKeysFollowTheItemAndSkipAnAttributeWithoutAValue) {
  const QOTIOrzAutomatedOffsetTable_var offsets(
      MakeTable({.discipline = kRacewayDiscipline, .origin = TableSpec::kTechnology}));
  offsets->GetOffsetSearchKeys(duct_, pipe_, nullptr, keys_);
  EXPECT_EQ(Describe(keys_), "EquivalentDiameter=315 Shape=Round Material=Steel Discipline=ALL ");
  const QOTIOrzAutomatedOffsetTable_var forPipes =
      MakeTable({.columns = {"NominalSize", "Material", "Discipline"}, .rows = {{"DN50", "Steel", "Piping-Tubing"}}});
  // The tray gives a Shape key, for which this table has no column, so the search finds nothing
  // and the last key is ALL, although the row names the neighbour's discipline. The pipe gives no
  // Shape and finds that row.
  EXPECT_EQ(forPipes->GetOffsetSearchKeys(tray_, pipe_, nullptr, keys_), S_OK);
  EXPECT_EQ(Describe(keys_), "NominalSize=DN50 Shape=Round Material=Steel Discipline=ALL ");
  EXPECT_EQ(forPipes->GetOffsetSearchKeys(pipe_, pipe_, nullptr, keys_), S_OK);
  EXPECT_EQ(Describe(keys_), "NominalSize=DN50 Material=Steel Discipline=Piping-Tubing ");

  // The attribute is there but has no value. It gives no key rather than an empty one, so Shape
  // drops out between NominalSize and Material.
  SetAttributes(tray_, {{"V_Shape", Value::Unset(Value::kText)}});
  EXPECT_EQ(offsets->GetOffsetSearchKeys(tray_, pipe_, nullptr, keys_), S_OK);
  EXPECT_EQ(Describe(keys_), "NominalSize=DN50 Material=Steel Discipline=ALL ");
  SetAttributes(valve_, {{"V_Fluid", Value::Unset(Value::kText)}});
  EXPECT_EQ(offsets->GetOffsetSearchKeys(pipe_, duct_, valve_, keys_), S_OK);
  EXPECT_EQ(Describe(keys_), "NominalSize=DN50 Material=Steel Discipline=ALL ");

  // Keys that come in are dropped, whatever follows.
  for (const auto& [item, neighbour] : {std::pair<QOTBaseUnknown_var, QOTBaseUnknown_var>(nullptr, pipe_),
                                        std::pair<QOTBaseUnknown_var, QOTBaseUnknown_var>(pipe_, nullptr)}) {
    // The first pass leaves the list empty, so without a key put in here the second would prove
    // nothing.
    keys_.Append(QOTLmvGlobalFunctions::GetVolatileFactory()->CreateString("Left", "over"));
    EXPECT_EQ(offsets->GetOffsetSearchKeys(item, neighbour, nullptr, keys_), E_FAIL);
    EXPECT_TRUE(keys_.IsEmpty());
  }
  // An object of the wrong kind fails as null does: the root as the neighbour, and an HVAC part or
  // the root as the item.
  EXPECT_EQ(offsets->GetOffsetSearchKeys(pipe_, Root(), nullptr, keys_), E_FAIL);
  EXPECT_EQ(offsets->GetOffsetSearchKeys(Part(kHvacDiscipline), pipe_, nullptr, keys_), E_FAIL);
  EXPECT_EQ(offsets->GetOffsetSearchKeys(Root(), pipe_, nullptr, keys_), E_FAIL);
  EXPECT_TRUE(keys_.IsEmpty());
}

TEST_F(SearchKeysTest, ConnectionKeysComeFromThePortOfAPartAndFromARouteItself) {
  // The piping valve and the raceway tee both begin with these three keys. The valve goes on with
  // a rating, the tee straight to its wall thickness.
  const std::string ofPort = "Standard=ISO NominalSize=DN80 EndStyle=Flanged ";
  const std::string pipingPort = ofPort + "Rating=PN40 WallThickness=5 OutsideDiameter=89 ";
  const auto ofPipe = [](const std::string& style) {
    return "Standard=EN NominalSize=DN50 EndStyle=" + style + " Rating=PN16 WallThickness=3 OutsideDiameter=60 ";
  };
  // Different styles at the two ends show which port a key was taken from. Plain, the style of the
  // route itself, is the third possibility.
  SetAttributes(PortOf(pipe_, 1), TextAttributes({{"V_EndStyle", "Welded"}}));
  SetAttributes(PortOf(pipe_, 2), TextAttributes({{"V_EndStyle", "Threaded"}}));
  const OccurrenceHandle tee = Part(kRacewayDiscipline);
  const OccurrenceHandle damper = Part(kHvacDiscipline);
  const OccurrenceHandle hanger = Part(kPipingDiscipline, kSupportDefinitionType);

  struct Case {
    Texts tableColumns;
    OccurrenceHandle object;
    QOTBaseUnknown_var port;
    HRESULT result;
    std::string keys;
  };
  // A Material column is preferred to MaterialName, even when it is listed after it. The equipment
  // gets no material key and still succeeds. The pipe, asked at a port that is not on it, falls
  // back to Plain. Keys gathered before a failure stay: the tee stops after its wall thickness,
  // the damper after its standard. A support is an invalid argument, while a null object or port
  // is a failure.
  const Case cases[] = {
      {{"MaterialName", "Material"}, valve_, PortOf(valve_, 1), S_OK, pipingPort + "Material=Brass "},
      {{"MaterialName"}, valve_, PortOf(valve_, 1), S_OK, pipingPort + "MaterialName=Brass "},
      {{"Material"}, Part(kHvacDiscipline, kEquipmentType), PortOf(valve_, 1), S_OK, pipingPort},
      {{}, pipe_, PortOf(pipe_, 1), S_OK, ofPipe("Welded")},
      {{}, pipe_, PortOf(pipe_, 2), S_OK, ofPipe("Threaded")},
      {{}, pipe_, PortOf(valve_, 1), S_OK, ofPipe("Plain")},
      {{}, tee, PortOf(tee, 1), E_FAIL, ofPort + "WallThickness=5 "},
      {{}, damper, PortOf(damper, 1), E_FAIL, "Standard=ISO "},
      {{}, valve_, PortOf(tee, 1), E_FAIL, ""},
      {{}, valve_, nullptr, E_FAIL, ""},
      {{}, nullptr, PortOf(valve_, 1), E_FAIL, ""},
      {{}, hanger, PortOf(hanger, 1), E_INVALIDARG, ""},
  };
  for (const Case& c : cases) {
    const QOTIOrzConnectionTechnoTable_var table(MakeTable({.columns = c.tableColumns}));
    // Both lists of names start with an entry that must be gone afterwards. keys_ still holds the
    // keys of the case before, which a failing case has to drop as well.
    attributes_ = columns_ = {"Left over"};
    EXPECT_EQ(table->GetKeyParametersAtPort(c.object, c.port, attributes_, columns_, keys_), c.result) << c.keys;
    // Attribute i and column i belong to the same key, so the two lists stay equally long even
    // where the call fails part way.
    EXPECT_EQ(attributes_.Size(), columns_.Size());
    EXPECT_EQ(Describe(keys_), c.keys);
  }

  // A route that starts on the port of a part takes the style of its first end there.
  ConnectToPort(pipe_, 1, valve_, 1);
  const QOTIOrzConnectionTechnoTable_var table(MakeTable({}));
  // The same pipe and port gave Plain among the cases above; the connection is what turns it to
  // Welded.
  EXPECT_EQ(table->GetKeyParametersAtPort(pipe_, PortOf(valve_, 1), attributes_, columns_, keys_), S_OK);
  EXPECT_EQ(Describe(keys_), ofPipe("Welded"));
}

/// A piping table whose column names cannot be read.
struct UnreadableTable final : StandIn<QOTIOrzWYDTable> {
  // The late type is that of a piping table and GetDiscipline agrees with it, so what sets this
  // table apart is that its column names fail.
  UnreadableTable() : StandIn("QOTEOrzWYDPipingTechnoTable") {}
  QOTUnicodeString GetDiscipline() override { return kPipingDiscipline; }
  HRESULT GetColumnNames(QOTListValQOTUnicodeString&) override { return E_FAIL; }
  int GetRowCount() override { return 0; }
  HRESULT GetCell(int, const QOTUnicodeString&, QOTILmvParm_var&) override { return E_NOTIMPL; }
  HRESULT GetColumnValues(const QOTUnicodeString&, QOTListValQOTILmvParm_var&) override { return E_NOTIMPL; }
  HRESULT FindRows(const Texts&, const QOTListValQOTILmvParm_var&, QOTRawCollint&, const bool&) override {
    return E_NOTIMPL;
  }
  HRESULT GetSubTable(const QOTRawCollint&, QOTIOrzWYDTable_var&) override { return E_NOTIMPL; }
  HRESULT GetColumnProjection(const Texts&, QOTIOrzWYDProjection_var&) override { return E_NOTIMPL; }
};

TEST_F(SearchKeysTest, ConnectionKeysAsTextsRunParallelToTheirNames) {
  Texts values;
  const QOTIOrzConnectionTechnoTable_var table(MakeTable({.columns = {"Material"}}));
  ASSERT_EQ(table->GetKeyValuesAtPort(valve_, PortOf(valve_, 1), attributes_, columns_, values), S_OK);
  EXPECT_EQ(values, Texts({"ISO", "DN80", "Flanged", "PN40", "5", "89", "Brass"}));
  // The lists count from 1, so 7 is the last key, the one that the Material column adds. Its
  // attribute and its column have different names, so a list filled with the wrong one of the two
  // would show.
  EXPECT_EQ(attributes_[7] + " " + columns_[7], "V_MaterialName Material");

  // Without the columns of a table there are no keys, and a search without keys would match every row.
  for (const QOTIOrzConnectionTechnoTable_var unknown :
       {QOTBaseUnknown_var(QOTMake<QOTObject>("QOTEOrzWYDPipingTechnoTable")),
        QOTBaseUnknown_var(QOTMake<UnreadableTable>())}) {
    // The first object has the late type of a piping table but is a bare QOTObject; the second
    // refuses its column names. The lists are full from the call above, so finding them empty
    // shows that the failure cleared them.
    EXPECT_EQ(unknown->GetKeyValuesAtPort(valve_, PortOf(valve_, 1), attributes_, columns_, values), E_FAIL);
    EXPECT_TRUE(attributes_.IsEmpty() && columns_.IsEmpty() && values.IsEmpty());
  }
  // An HVAC table does not answer as a connection table, so the handle is null.
  EXPECT_FALSE(QOTIOrzConnectionTechnoTable_var(MakeTable({.discipline = kHvacDiscipline})));
}

TEST_F(SearchKeysTest, DirectionalLengthKeysTakeTheEndStyleOfThePort) {
  // The table is for HVAC, yet each route gets the keys of its own discipline, such as the Rating
  // of the pipe: the route decides, not the table.
  const QOTIOrzDirectionalLengthTable_var table(MakeTable({.discipline = kHvacDiscipline}));
  const QOTBaseUnknown_var flange = PortOf(valve_, 1);
  struct Case {
    OccurrenceHandle route;
    QOTBaseUnknown_var port;
    HRESULT result;
    const char* keys;
  };
  // The port gives the end style and the route the rest, except that the port of a support gives
  // ORZ_SUPPORT. A part in the place of a route or of a port is an invalid argument, and null in
  // either place is a failure.
  const Case cases[] = {
      {pipe_, flange, S_OK, "EndStyle=Flanged NominalSize=DN50 Rating=PN16 WallThickness=3 Material=Steel "},
      {duct_, flange, S_OK, "EndStyle=Flanged EquivalentDiameter=315 Shape=Round WallThickness=3 Material=Steel "},
      {tray_, PortOf(Part(kPipingDiscipline, kSupportDefinitionType), 1), S_OK,
       "EndStyle=ORZ_SUPPORT NominalSize=DN50 Shape=Round WallThickness=3 Material=Steel "},
      {valve_, flange, E_INVALIDARG, ""},
      {pipe_, valve_, E_INVALIDARG, ""},
      {pipe_, nullptr, E_FAIL, ""},
      {nullptr, flange, E_FAIL, ""},
  };
  for (const Case& c : cases) {
    attributes_ = {"Left over"};
    EXPECT_EQ(table->GetKeyParametersAtPort(c.route, c.port, attributes_, keys_), c.result) << c.keys;
    EXPECT_EQ(attributes_.IsEmpty(), std::string(c.keys).empty());
    EXPECT_EQ(Describe(keys_), c.keys);
  }

  Texts values;
  // A route that has a nominal size but no rating, so the keys break off at the third.
  const OccurrenceHandle unrated = AddRoute(Root(), {.attributes = TextAttributes({{"V_NominalSize", "DN25"}})});
  EXPECT_EQ(table->GetKeyValuesAtPort(unrated, flange, attributes_, values), E_FAIL);
  // A name goes in before its value is read. After the failure there are three names for two
  // values, and the last name, V_Rating, is the attribute that was missing.
  EXPECT_EQ(attributes_, Texts({"V_EndStyle", "V_NominalSize", "V_Rating"}));
  EXPECT_EQ(values, Texts({"Flanged", "DN25"}));
}

TEST_F(SearchKeysTest, TheRowsForOneFlexibilityGiveTheirOwnLength) {
  const QOTIOrzDirectionalLengthTable_var lengths(MakeTable(
      {.columns = {"EndStyle", "NominalSize", "Rating", "WallThickness", "Material", "IsFlexible", "DirectionalLength"},
       .rows = {{"Welded", "DN50", "PN16", "3", "Steel", "false", "50"},
                {"Flanged", "DN50", "PN16", "3", "Steel", "true", "200"},
                {"Flanged", "DN50", "PN16", "3", "Steel", "", "80"}}}));
  // These keys say nothing of flexibility and would match both Flanged rows. Narrowed to flexible,
  // the table keeps the row of 200. Narrowed to the other kind it keeps the "false" row and the
  // empty one, of which 80 is the flanged. An empty cell thus counts as not flexible where another
  // row says "true".
  ASSERT_EQ(lengths->GetKeyParametersAtPort(pipe_, PortOf(valve_, 1), attributes_, keys_), S_OK);
  QOTIOrzWYDTable_var narrowed;
  for (const auto& [flexible, length] : {std::pair(true, "200"), std::pair(false, "80")}) {
    ASSERT_EQ(lengths->GetTableForFlexibility(narrowed, flexible), S_OK);
    const QOTRawCollint rows = Search(narrowed, keys_);
    // rows[1] is read below, so there must be a row; two would mean that the narrowing had kept
    // both kinds.
    ASSERT_EQ(rows.Size(), 1);
    QOTILmvParm_var cell;
    narrowed->GetCell(rows[1], "DirectionalLength", cell);
    EXPECT_EQ(cell->GetValueAsString(), length);
  }

  // A table that does not tell the kinds apart serves both whole.
  const QOTIOrzDirectionalLengthTable_var tellsNothing[] = {
      MakeTable({.columns = {"EndStyle"}, .rows = {{"Welded"}}}),
      MakeTable({.columns = {"EndStyle", "IsFlexible"}, .rows = {{"Welded", ""}, {"Flanged", ""}}}),
  };
  // The first table has no IsFlexible column and the second has nothing in it. In both, narrowed
  // must equal the table that was asked, whichever kind is wanted.
  for (const QOTIOrzDirectionalLengthTable_var& forBoth : tellsNothing) {
    for (const bool flexible : {true, false}) {
      EXPECT_EQ(forBoth->GetTableForFlexibility(narrowed, flexible), S_OK);
      EXPECT_TRUE(narrowed == forBoth) << flexible;
    }
  }
}

TEST_F(SearchKeysTest, WithoutAFactoryOfTransientParametersNoKeyIsMade) {
  const QOTIOrzConnectionTechnoTable_var connections(MakeTable({.columns = {"Material"}}));
  const QOTIOrzDirectionalLengthTable_var lengths(MakeTable({.columns = {"IsFlexible"}, .rows = {{"true"}}}));
  const QOTBaseUnknown_var flange = PortOf(valve_, 1);
  // It starts as a table, so that null at the end shows that the failing call cleared it.
  QOTIOrzWYDTable_var narrowed(lengths);

  // The tables and the port are made before the factory is replaced, so that it is the calls under
  // test that go without one.
  const host::VolatileFactoryStandIn none(nullptr);
  EXPECT_EQ(connections->GetKeyParametersAtPort(valve_, flange, attributes_, columns_, keys_), E_FAIL);
  EXPECT_TRUE(attributes_.IsEmpty() && keys_.IsEmpty());
  EXPECT_EQ(lengths->GetKeyParametersAtPort(pipe_, flange, attributes_, keys_), E_FAIL);
  EXPECT_TRUE(attributes_.IsEmpty() && keys_.IsEmpty());
  EXPECT_EQ(lengths->GetTableForFlexibility(narrowed, true), E_FAIL);
  EXPECT_FALSE(narrowed);
}

TEST_F(SearchKeysTest, AKeyThatCannotBeMadeFailsTheKeys) {
  const QOTIOrzAutomatedOffsetTable_var offsets(MakeTable({}));
  const QOTIOrzDirectionalLengthTable_var lengths(MakeTable({.columns = {"IsFlexible"}, .rows = {{"true"}}}));
  const QOTBaseUnknown_var hanger = PortOf(Part(kPipingDiscipline, kSupportDefinitionType), 1);
  QOTIOrzWYDTable_var narrowed(lengths);
  // The second key of the offsets, or the last, which names the discipline.
  for (const int failing : {2, 3, 4}) {
    const FailingParameters unmade(failing);
    EXPECT_EQ(offsets->GetOffsetSearchKeys(pipe_, duct_, nullptr, keys_), E_FAIL) << failing;
    // The size and the material come before the discipline. With the second key failing one is
    // left, with the third both are. The fourth is the ALL key, made once the search for the
    // duct's discipline finds nothing; the key for that discipline is off the list by then, so two
    // are left again.
    EXPECT_EQ(keys_.Size(), std::min(failing - 1, 2));
  }
  const FailingParameters unmade(1);
  EXPECT_EQ(lengths->GetKeyParametersAtPort(tray_, hanger, attributes_, keys_), E_FAIL);
  // The name is listed before its key is made, as with the missing rating of the unrated route
  // above.
  EXPECT_EQ(attributes_, Texts{"V_EndStyle"});
  EXPECT_TRUE(keys_.IsEmpty());
  EXPECT_EQ(lengths->GetTableForFlexibility(narrowed, true), E_FAIL);
  EXPECT_FALSE(narrowed);
}

TEST_F(SearchKeysTest, AValidatorNeedsEachColumnOfItsDiscipline) {
  struct Case {
    const char* validator;
    const char* discipline;
    Texts columns;
  };
  // The thirteen columns that the connection validator asks for. Their order does not matter to
  // it.
  const Texts connection{"Title",         "NominalSize",     "Standard", "EndStyle", "Rating",
                         "WallThickness", "OutsideDiameter", "Material", "Type",     "Robustness",
                         "ProcessType",   "Regulation",      "Thickness"};
  constexpr char kOffset[] = "QOTOrzIsAValidAutoOffsetTable";
  constexpr char kLength[] = "QOTOrzIsAValidDirectionLengthTable";
  // What is needed depends on the discipline. For offsets, piping needs a fluid, raceway a shape,
  // and HVAC both, with an equivalent diameter for the nominal size. For lengths, piping needs a
  // rating where the other two need a shape.
  const Case cases[] = {
      {kOffset, kPipingDiscipline, {"Angle", "Offset", "Discipline", "Fluid", "Material", "NominalSize"}},
      {kOffset, kHvacDiscipline, {"Angle", "Offset", "Discipline", "Fluid", "Material", "Shape", "EquivalentDiameter"}},
      {kOffset, kRacewayDiscipline, {"Angle", "Offset", "Discipline", "Material", "Shape", "NominalSize"}},
      {kLength,
       kPipingDiscipline,
       {"DirectionalLength", "Material", "WallThickness", "Rating", "EndStyle", "NominalSize"}},
      {kLength,
       kHvacDiscipline,
       {"DirectionalLength", "Material", "WallThickness", "Shape", "EndStyle", "EquivalentDiameter"}},
      {kLength,
       kRacewayDiscipline,
       {"DirectionalLength", "Material", "WallThickness", "Shape", "EndStyle", "NominalSize"}},
      {"QOTOrzIsAValidConnectionTechnoTable", kPipingDiscipline, connection},
      {"QOTOrzIsAValidSpoolRuleTable", kHvacDiscipline, {"ObjectBehavior", "EndStyle", "PartSubType"}},
  };
  const auto validator = [](const char* name) { return TheModule().Export<int(QOTBaseUnknown*)>(name); };
  for (const Case& c : cases) {
    EXPECT_EQ(validator(c.validator)(MakeTable({.discipline = c.discipline, .columns = c.columns})), 1) << c.validator;
    for (int missing = 1; missing <= c.columns.Size(); ++missing) {
      Texts fewer = c.columns;
      // One column at a time is renamed and not removed, so the number of columns stays the same
      // and the verdict turns on the name alone.
      fewer[missing] = "Other";
      EXPECT_EQ(validator(c.validator)(MakeTable({.discipline = c.discipline, .columns = fewer})), 0)
          << c.columns[missing];
    }
    // A verdict is 0 or 1, so a sum of 0 means that a route, null and a table with unreadable
    // columns are each refused.
    EXPECT_EQ(validator(c.validator)(pipe_) + validator(c.validator)(nullptr) +
                  validator(c.validator)(QOTMake<UnreadableTable>()),
              0);
  }
  // The same columns pass for a piping table above; here the discipline alone makes the verdict 0.
  EXPECT_EQ(validator("QOTOrzIsAValidConnectionTechnoTable")(
                MakeTable({.discipline = kHvacDiscipline, .columns = connection})),
            0);
}

}  // namespace
}  // namespace test
