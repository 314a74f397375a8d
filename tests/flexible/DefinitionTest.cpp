/*
 * Checks what a flexible cable hands to a solver: its nodes, elements, sections, orientations and
 * material, and the per-point data kept on its curve. Each test adds or builds a hose, which
 * leaves its curve in the fixture's curve_, and then queries that curve through interface handles.
 * Hoses are described in millimetres, while node coordinates and radii come back in metres. Arrays
 * come back as raw pointers that the caller must free, so nearly all of them go through one helper
 * that copies and deletes them. The version in a hose's settings selects between older and newer
 * rules, so several tests run on both sides of a version boundary.
 */
#include <cable/QOTIKRDCableSimulation.h>
#include <cable/QOTIRvxKRDCableServices.h>
#include <features/QOTIPVQFactory.h>
#include <runtime/QOTObject.h>

#include "host/authoring/Parts.h"
#include "host/cable/SimulationDomain.h"
#include "tests/flexible/Hoses.h"

namespace test {
namespace {

using DefinitionTest = HoseTest;
using Numbers = std::vector<double>;

/// Takes over an array, rounded to what a test can write.
template <class T>
Numbers Take(T* array, int count) {
  Numbers numbers;
  // A null array gives an empty list, so a test can check for a missing array without a branch.
  // The count is not checked against the array, so it must not exceed what the callee allocated.
  for (int i = 0; array && i < count; ++i) numbers.push_back(static_cast<float>(array[i]));
  // The caller's pointer dangles from here on, so it must be filled again before its next use.
  // Even a count of 0 frees the array, which some tests call this for alone.
  delete[] array;
  return numbers;
}

// The lists are compared exactly, so expected values need the same trip through float as those
// read: the double -0.1 would not equal its float neighbour. Whole numbers such as 1 and 2 survive
// the trip and need no rounding.
Numbers Rounded(Numbers numbers) {
  for (double& number : numbers) number = static_cast<float>(number);
  return numbers;
}

TEST_F(DefinitionTest, TheCableLiesStraightFromItsFirstPoint) {
  const auto nodes = [&] {
    double* coordinates = nullptr;
    QOTIKRDCableDefinition_var(curve_)->GetNodeCoordinates(&coordinates);
    return Take(coordinates, 9);
  };
  // The route runs along x, but with no direction given the nodes run down in z. Only the span
  // lengths carry over: 100 mm puts the second node at -0.1, and 50 mm more puts the third at
  // -0.15.
  Build({.points = {{{1000, 0, 0}}, {{1100, 0, 0}}, {{1150, 0, 0}}}, .length = 150});
  EXPECT_EQ(nodes(), Rounded({1, 0, 0, 1, 0, -0.1, 1, 0, -0.15}));

  // A direction at the first point lays it the way that the curve leaves that point.
  Build({.points = {{{1000, 0, 0}, -QOTMathJ}, {{1000, -100, 0}}, {{1000, -150, 0}}}, .length = 150});
  EXPECT_EQ(nodes(), Rounded({1, 0, 0, 1, -0.1, 0, 1, -0.15, 0}));
  // And so does a line to which the curve is tangent there.
  Add({.points = {{{1000, 0, 0}}, {{1000, -100, 0}}, {{1000, -150, 0}}}, .length = 150});
  const QOTISpecObject_var line = QOTIPVQFactory_var(ContainerOf(hose_))
                                      ->CreateLinePointPoint(PassingPoint(hose_, 1), AddPoint(hose_, {1000, -50, 0}));
  // The points of this hose carry no direction, so without this tangent the nodes would run down
  // in z as in the first case. The line goes from the first point to (1000, -50, 0), which is
  // along -y.
  As<FlexCurve>(curve_)->SetTangent(1, As<Feature>(line), kSameOrientation);
  ASSERT_EQ(UpdateCurve(), S_OK);
  EXPECT_EQ(nodes(), Rounded({1, 0, 0, 1, -0.1, 0, 1, -0.15, 0}));
  // This one is too short to be built, so its spans cannot be measured, and a cable of another length would be solved.
  Build({.points = {{{1000, 0, 0}, -QOTMathJ}, {{1100, 0, 0}}, {{1100, 50, 0}}}, .length = 10});
  EXPECT_TRUE(nodes().empty());
  EXPECT_EQ(QOTIKRDCableDefinition_var(curve_)->GetNodeCoordinates(nullptr), E_INVALIDARG);
}

TEST_F(DefinitionTest, ACableWithoutNodesHandsNoArrayOut) {
  // One without passing points, and one too short to be built, whose spans cannot be measured.
  hose_ = AddHose(Root(), {});
  curve_ = FlexCurveOf(hose_);
  for (const bool built : {false, true}) {
    if (built) Build({.points = {{{1000, 0, 0}}, {{1100, 0, 0}}}, .length = 10});
    // The pointer starts at a real address, so finding null afterwards proves that the call wrote
    // it, and did not merely leave it alone.
    double stale[3] = {};
    double* nodes = stale;
    EXPECT_EQ(QOTIKRDCableDefinition_var(curve_)->GetNodeCoordinates(&nodes), S_OK);
    EXPECT_EQ(nodes, nullptr) << built;
  }
}

TEST_F(DefinitionTest, EachSpanIsAnElementWithTheSectionOfTheRoute) {
  // The first tuple fixes the type that the braced rows convert to. For 10 and 2 the second radius
  // is half the diameter less half the wall, 5 - 1 = 4 mm. For the other rows that difference
  // would be -0.5 and 0 mm, and half the wall is expected instead: 1.5 and 1 mm.
  for (const auto& [diameter, wall, second] : {std::tuple(10.0, 2.0, 0.004), {2.0, 3.0, 0.0015}, {2.0, 2.0, 0.001}}) {
    Add({.points = {{{0, 0, 0}}, {{100, 0, 0}}, {{200, 0, 0}}}, .diameter = diameter, .wallThickness = wall});
    const QOTIKRDCableDefinition_var definition(curve_);
    int count = 0;
    int* numbers = nullptr;
    double *radii = nullptr, *secondRadii = nullptr;
    ASSERT_EQ(definition->GetCrossSections(&count, &numbers, &radii, &secondRadii), S_OK);
    EXPECT_EQ(Take(numbers, count), (Numbers{1, 2}));
    EXPECT_EQ(Take(radii, count), Rounded({diameter / 2000, diameter / 2000}));
    EXPECT_EQ(Take(secondRadii, count), Rounded({second, second}));
    definition->GetElementConnectivity(&numbers);
    // Nodes are numbered from 1, and element k joins nodes k and k + 1, so two elements give four
    // numbers.
    EXPECT_EQ(Take(numbers, 4), (Numbers{1, 2, 2, 3}));
  }
}

TEST_F(DefinitionTest, ThePointDataIsKeptForEveryCaller) {
  // The interface gives no size with the array, so the caller states how many vectors to read: one
  // per element for version 2089, one per point for version 2090.
  const auto orientations = [&](int count) {
    double* vectors = nullptr;
    QOTIKRDCableDefinition_var(curve_)->GetElementOrientations(&vectors);
    return Take(vectors, 3 * count);
  };
  const std::vector<HosePoint> points{{{0, 0, 0}, QOTMathI}, {{500, 0, 0}}, {{1000, 0, 0}}};
  Build({.points = points, .settings = {.version = 2089}});
  EXPECT_EQ(orientations(2), (Numbers{0, 1, 0, 0, 1, 0}));
  Build({.points = {points[0], points[2]}, .settings = {.version = 2089}});
  EXPECT_EQ(orientations(1), (Numbers{0, 1, 0}));

  Build({.points = points, .settings = {.version = 2090}});
  // From version 2090 the orientations come from the per-point data, and there are none until that
  // has been computed.
  EXPECT_TRUE(orientations(3).empty());
  ASSERT_EQ(QOTIRvxKRDCableServices_var(curve_)->ComputePointData(), S_OK);
  // The directed first point has a unit vector, while the others have the vector across the chord
  // at the chord's full length of 1000. The vectors are therefore not normalised.
  EXPECT_EQ(orientations(3), (Numbers{0, 1, 0, 0, 1000, 0, 0, 1000, 0}));

  // This is a new handle, yet it sees what the temporary one computed: the data stays with the
  // curve, not with the handle.
  const QOTIRvxKRDCableServices_var services(curve_);
  EXPECT_EQ(*services->GetTangents(), (QOTListValQOTMathVector{QOTMathI, {}, {}}));
  EXPECT_EQ(*(*services->GetPointCoordinates())[2], (QOTRawColldouble{500, 0, 0}));
  services->ApplySlackToPositions(10);
  // The slack is a percentage and the lists count from 1: the second point moves from 500 to 500 *
  // 1.1 = 550.
  EXPECT_NEAR((*services->GetCurvePositions())[2], 550, 1e-6);
  services->ClearPointData();
  // Null means that the data is not there, after clearing or before computing. Data computed for a
  // curve with too few points is an empty list instead, as the next case shows.
  EXPECT_EQ(services->GetPoints(), nullptr);

  Add({.points = {{{0, 0, 0}}}});
  EXPECT_EQ(QOTIRvxKRDCableServices_var(curve_)->ComputePointData(), S_OK);
  EXPECT_TRUE(QOTIRvxKRDCableServices_var(curve_)->GetPointTypes()->IsEmpty());

  // A solve by the rules from before the per-point data leaves it uncomputed, and an object that is no curve has none.
  Build({.points = points, .settings = {.algorithm = kSolver, .version = 2089}});
  EXPECT_EQ(QOTIRvxKRDCableServices_var(curve_)->GetPointTypes(), nullptr);
  Build({.points = points, .settings = {.algorithm = kSolver, .version = 2090}});
  EXPECT_EQ(QOTIRvxKRDCableServices_var(curve_)->GetPointTypes()->Size(), 3);
  // A bare object of the curve's type still answers to the interface, but has no curve behind it.
  // Its lists must be empty, not null, once computed.
  const QOTIRvxKRDCableServices_var none(QOTMake<QOTObject>("QOTKibFlexCurve"));
  EXPECT_EQ(none->ComputePointData(), S_OK);
  EXPECT_TRUE(none->GetPoints()->IsEmpty() && none->GetTangents()->IsEmpty() && none->GetCurvePositions()->IsEmpty());
  none->ApplySlackToPositions(10);
}

TEST_F(DefinitionTest, ADirectionDoesNotTurnTheSectionAtAnImportedPoint) {
  Add({.points = {{{0, 0, 0}, QOTMathI}}});
  const OccurrenceHandle pump = PlacePart(Root(), {.placement = QOTMathTransformation::Translation({900, 0, 0})});
  QOTIPVQDirection_var direction;
  FlexCurve& curve = *As<FlexCurve>(curve_);
  curve.GetDirection(direction, 1);
  // The point lies at 100 within a part placed at 900, so the chord from the origin is 1000 long,
  // which is the length of the second vector expected below.
  curve.Append(*As<Feature>(ImportFeature(AddPoint(pump, {100, 0, 0}), pump, hose_)));
  curve.SetTangent(2, As<Feature>(direction), kSameOrientation);

  // The curve's own point gets a unit vector across its direction, and the imported one that across the chord.
  const QOTIRvxKRDCableServices_var services(curve_);
  ASSERT_EQ(services->ComputePointData(), S_OK);
  EXPECT_EQ(*services->GetOrientationVectors(), (QOTListValQOTMathVector{QOTMathJ, {0, 1000, 0}}));
  EXPECT_EQ(*services->GetTangents(), (QOTListValQOTMathVector{QOTMathI, QOTMathI}));
}

TEST_F(DefinitionTest, AFreeSectionLiesLevelAcrossTheChord) {
  // No point imposes a direction, so each takes the level vector across the chord, which has no height.
  Add({.points = {{{0, 0, 0}}, {{300, 400, 0}}, {{600, 800, 0}}}});
  const QOTIRvxKRDCableServices_var services(curve_);
  ASSERT_EQ(services->ComputePointData(), S_OK);
  // The whole chord is (600, 800, 0), and a quarter turn about z gives (-800, 600, 0). The middle
  // point takes this vector too, not a shorter one from its own span.
  const QOTMathVector across{-800, 600, 0};
  EXPECT_EQ(*services->GetOrientationVectors(), (QOTListValQOTMathVector{across, across, across}));
}

TEST_F(DefinitionTest, TheMaterialComesFromTheDomainOrFromADefaultSet) {
  // The order is that of the outputs of GetMaterial: two elastic moduli, the shear modulus,
  // Poisson's ratio, the density and the thermal expansion.
  const Numbers builtIn{4e9, 4e8, 14285714286.0, 0.4, 1200, 8e-5};
  const Numbers polyamide{1.4e9, 1.4e9, 5e8, 0.4, 1020, 1.1e-4};
  const SimulationProperties whole{2e9, 0.25, 900, 1e-5};
  struct Case {
    short version;
    int defaultSet;
    std::vector<SimulationProperties> domains;
    HRESULT result;
    TextList warnings;
    Numbers values;
  };
  // Version 2149 ignores even a whole domain. At 2150 a domain with only a density is passed over,
  // and default set 3 standing in gives S_FALSE. An incomplete domain fails with E_FAIL but still
  // yields six values, its gaps filled from the defaults: {2e9, 0.25, 900} gets the built-in
  // expansion 8e-5. The shear modulus follows from the others, as in 2e9 / (2 * 1.25) = 8e8.
  const Case cases[] = {
      {2149, 0, {whole}, S_OK, {"Material/MaterialNotTaken/OK"}, builtIn},
      {2149, 3, {}, S_OK, {"Material/MaterialNotTaken/OK"}, polyamide},
      {2150, 0, {}, S_OK, {"Material/No_Material/P2"}, builtIn},
      {2150, 3, {}, S_FALSE, {"Material/No_Material/P2"}, polyamide},
      {2150, 3, {{.density = 5}}, S_FALSE, {}, polyamide},
      {2150, 3, {{1e9}, whole, {.density = 5}}, S_OK, {"Material/MaterialOK/OK"}, {2e9, 2e9, 8e8, 0.25, 900, 1e-5}},
      {2150, 0, {{2e9, 0.25, 900}}, E_FAIL, {"Material/Incomplete_Material/P1"}, {2e9, 2e9, 8e8, 0.25, 900, 8e-5}},
      // Only the last domain with an elasticity counts, even where an earlier one has what it lacks.
      {2150,
       0,
       {whole, {3e9, 0.3}},
       E_FAIL,
       {"Material/Incomplete_Material/P1"},
       {3e9, 3e9, 3e9 / 2.6, 0.3, 1200, 8e-5}},
      {2150,
       0,
       {{.poissonsRatio = 0.25}},
       E_FAIL,
       {"Material/Incomplete_Material/P1"},
       {4e9, 4e8, 1.6e9, 0.25, 1200, 8e-5}},
  };
  MaterialLibrary library;
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    Add({.settings = {.version = c.version, .materialIndex = c.defaultSet}});
    Material& material = library.Add("Material");
    for (const SimulationProperties& domain : c.domains) AddSimulationDomain(material, domain);
    // A case without domains leaves the hose with no material at all, not with an empty one.
    if (!c.domains.empty()) ApplyMaterial(hose_, material);

    bool uniform = false;
    double* v[6] = {};
    EXPECT_EQ(QOTIKRDCableDefinition_var(curve_)->GetMaterial(&uniform, v, v + 1, v + 2, v + 3, v + 4, v + 5),
              c.result);
    Numbers values;
    // Each output is an array of one value. A missing array makes at(0) throw, so all six must be
    // handed out even where the result is E_FAIL.
    for (double* value : v) values.push_back(Take(value, 1).at(0));
    EXPECT_EQ(values, Rounded(c.values));
    EXPECT_EQ(Warnings(), c.warnings);
    EXPECT_TRUE(uniform);
  }
}

TEST_F(DefinitionTest, ACableOfOnePointHasNoElementAndNothingIsAskedForWithoutAPlaceToPutIt) {
  const double kUntouched[] = {-1};
  // This address serves only as a marker to compare with. It points to a constant on the stack, so
  // it must never be written through, nor still be in a pointer that is given to Take, which would
  // delete it.
  double* const untouched = const_cast<double*>(kUntouched);
  for (const short version : {2089, 2150}) {
    SCOPED_TRACE(version);
    Build({.points = {{{100, 200, 300}}}, .settings = {.version = version}});
    const QOTIKRDCableDefinition_var definition(curve_);
    int count = -1;
    EXPECT_EQ(definition->GetNodeCount(&count), S_OK);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(definition->GetElementCount(&count), S_OK);
    EXPECT_EQ(count, 0);
    double* nodes = untouched;
    EXPECT_EQ(definition->GetNodeCoordinates(&nodes), S_OK);
    EXPECT_EQ(Take(nodes, 3), (Numbers{0.1F, 0.2F, 0.3F}));
    int* pairs = nullptr;
    EXPECT_EQ(definition->GetElementConnectivity(&pairs), S_OK);
    EXPECT_TRUE(Take(pairs, 0).empty());
    int* numbers = nullptr;
    double *radii = nullptr, *secondRadii = nullptr;
    EXPECT_EQ(definition->GetCrossSections(&count, &numbers, &radii, &secondRadii), S_OK);
    EXPECT_EQ(count, 0);
    // With no elements the arrays are empty but still allocated, so the calls below are needed to
    // free them.
    EXPECT_TRUE(numbers && radii && secondRadii);
    Take(numbers, 0);
    Take(radii, 0);
    Take(secondRadii, 0);
    // An older cable without elements leaves the orientations alone; a newer one has none without its point data.
    double* vectors = untouched;
    EXPECT_EQ(definition->GetElementOrientations(&vectors), S_OK);
    EXPECT_EQ(vectors, version < 2090 ? untouched : nullptr);
  }

  // The curve is the one from the last pass of the loop, with version 2150.
  const QOTIKRDCableDefinition_var definition(curve_);
  int count = 0;
  double* array = nullptr;
  bool uniform = false;
  EXPECT_EQ(definition->GetNodeCount(nullptr), E_INVALIDARG);
  EXPECT_EQ(definition->GetElementCount(nullptr), E_INVALIDARG);
  EXPECT_EQ(definition->GetNodeCoordinates(nullptr), E_INVALIDARG);
  EXPECT_EQ(definition->GetElementConnectivity(nullptr), E_INVALIDARG);
  EXPECT_EQ(definition->GetElementOrientations(nullptr), E_INVALIDARG);
  // One null output among valid ones is enough to refuse the whole call.
  EXPECT_EQ(definition->GetCrossSections(&count, nullptr, &array, &array), E_INVALIDARG);
  EXPECT_EQ(definition->GetMaterial(&uniform, &array, &array, &array, &array, nullptr, &array), E_INVALIDARG);
  EXPECT_EQ(definition->GetTemperature(nullptr), E_INVALIDARG);
  EXPECT_EQ(definition->GetReservedCount1(nullptr), E_INVALIDARG);
  EXPECT_EQ(definition->GetReservedData2(&count, &array, nullptr, &array), E_INVALIDARG);
  // The flag was a valid output of the refused GetMaterial call, so this shows that the outputs
  // are checked before any is written.
  EXPECT_FALSE(uniform);

  // The reserved data is zero, whatever came in.
  double* given[7];
  std::fill(std::begin(given), std::end(given), untouched);
  count = 9;
  EXPECT_EQ(
      definition->GetReservedData1(&count, given, given + 1, given + 2, given + 3, given + 4, given + 5, given + 6),
      S_OK);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(std::count(std::begin(given), std::end(given), nullptr), 7);
  double temperature = 0;
  EXPECT_EQ(definition->GetTemperature(&temperature), S_OK);
  EXPECT_EQ(temperature, 273);
}

TEST_F(DefinitionTest, AnObjectThatIsNoCurveHasNoCableToDefine) {
  const QOTIKRDCableDefinition_var definition(QOTMake<QOTObject>("QOTKibFlexCurve"));
  int count = -1;
  EXPECT_EQ(definition->GetNodeCount(&count), S_OK);
  // The call succeeds without writing the count, so a caller must set it beforehand.
  // GetCrossSections below differs: it does write its count, turning the -1 into 0.
  EXPECT_EQ(count, -1);
  EXPECT_EQ(definition->GetElementCount(&count), S_OK);
  EXPECT_EQ(count, -1);
  double* nodes = nullptr;
  EXPECT_EQ(definition->GetNodeCoordinates(&nodes), S_OK);
  EXPECT_EQ(nodes, nullptr);
  int* numbers = nullptr;
  double *radii = nullptr, *secondRadii = nullptr;
  EXPECT_EQ(definition->GetCrossSections(&count, &numbers, &radii, &secondRadii), S_OK);
  EXPECT_EQ(count, 0);
  Take(numbers, 0);
  Take(radii, 0);
  Take(secondRadii, 0);
}

}  // namespace
}  // namespace test
