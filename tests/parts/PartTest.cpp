/*
 * Builds parts, routes and assemblies under a common root and checks what the part interface
 * answers for them, from the box and the reference mode to angles, ports and material. A test
 * places an occurrence, calls through QOTIRvxPart on it or on the reference behind it, and often
 * reads the attributes back to see what was stored. Output variables are often preset to a value
 * that the right answer must overwrite, and armed faults show what remains when an edit fails. The
 * material tests share a library, a bag and one part through their fixture.
 */
#include <knowledge/QOTILmvObject.h>
#include <knowledge/QOTILmvParmFactory.h>
#include <routing/QOTIRvxPart.h>

#include "host/authoring/Parts.h"
#include "host/product/Product.h"
#include "host/runtime/FaultPoint.h"
#include "tests/support/Fixture.h"

namespace test {
namespace {

using PartTest = ModelTest;

// The result code is dropped, so a caller notices a failure only by the handle it gets back.
QOTIPLMNavReference_var ReferenceBehind(const OccurrenceHandle& occurrence) {
  QOTIPLMNavReference_var reference;
  occurrence->GetReference(reference.Put());
  return reference;
}

QOTIPLMNavInstance_var InstanceBehind(const OccurrenceHandle& occurrence) {
  QOTIPLMNavInstance_var instance;
  occurrence->GetInstance(instance.Put());
  return instance;
}

// A failed read is reported but does not stop the test, which goes on with whatever text it has.
QOTUnicodeString Read(const QOTILmvObject_var& object, const char* attribute) {
  QOTUnicodeString text;
  EXPECT_EQ(QOTLmvObjectAttrReadServices::GetValueAsString(object, attribute, text), S_OK);
  return text;
}

TEST_F(PartTest, TheBoxIsPlacedUnlessTheLocalOneIsAskedFor) {
  // The quarter turn takes x to y and y to -x, and then the shift adds 100 to x. So the corner
  // (10, 20, 0) turns to (-20, 10, 0) and ends at (80, 10, 0), the third of the list.
  const QOTIRvxPart_var part =
      PlacePart(Root(), {.body = {{{0, 0, 0}, {10, 20, 30}}}, .placement = QuarterTurnThen({100, 0, 0})});
  std::array<QOTMathPoint, 8> corners;
  QOTMathPoint centre;
  QOTMathPoint low;
  QOTMathPoint high;
  ASSERT_EQ(part->GetPartPosition(corners, centre, low, high, false), S_OK);
  // The corners go round the bottom face first and then round the top face in the same order, so
  // corner 6 is diagonally opposite corner 0.
  EXPECT_TRUE(AreAt(
      {corners.begin(), corners.end()},
      {{100, 0, 0}, {100, 10, 0}, {80, 10, 0}, {80, 0, 0}, {100, 0, 30}, {100, 10, 30}, {80, 10, 30}, {80, 0, 30}}));
  // These three stay in the part's own coordinates although the corners are placed. The centre is
  // that of the bottom face: its z is 0, not 15.
  EXPECT_TRUE(AreAt({centre, low, high}, {{5, 10, 0}, {0, 0, 0}, {10, 20, 30}}));
  ASSERT_EQ(part->GetPartPosition(corners, centre, low, high, true), S_OK);
  EXPECT_TRUE(IsAt(corners[6], {10, 20, 30}));

  // The root's shift comes first, so the part's quarter turn carries it to (0, 7, 0).
  As<Occurrence>(Root())->RootPosition() = QOTMathTransformation::Translation({7, 0, 0});
  ASSERT_EQ(part->GetPartPosition(corners, centre, low, high, false), S_OK);
  EXPECT_TRUE(AreAt({corners[0], corners[6]}, {{100, 7, 0}, {80, 17, 30}}));
  // The shift is taken away again because the axis points expected below do not contain it.
  As<Occurrence>(Root())->RootPosition().reset();

  std::array<QOTMathPoint, 4> base;
  QOTMathPoint top;
  // The base is the bottom face as placed, and the top lies above its first corner at the height
  // of the box, 30.
  ASSERT_EQ(part->GetPartAxis(base, top), S_OK);
  EXPECT_TRUE(AreAt({base.begin(), base.end()}, {{100, 0, 0}, {100, 10, 0}, {80, 10, 0}, {80, 0, 0}}));
  EXPECT_TRUE(IsAt(top, {100, 0, 30}));

  // A part without a body has no box. GetPartPosition then fails and sets its points to the
  // origin, so nothing of the previous answer is left in them.
  const OccurrenceHandle empty = PlacePart(Root(), {});
  EXPECT_EQ(QOTIRvxPart_var(empty)->GetPartPosition(corners, centre, low, high, false), E_FAIL);
  EXPECT_TRUE(AreAt({corners[6], centre, high}, {{}, {}, {}}));
  // Here the failure leaves the top from the successful call above. On a reference, below, the
  // call also fails but has set the top to the origin.
  EXPECT_EQ(QOTIRvxPart_var(empty)->GetPartAxis(base, top), E_FAIL);
  EXPECT_TRUE(IsAt(top, {100, 0, 30}));
  EXPECT_EQ(QOTIRvxPart_var(ReferenceBehind(part))->GetPartAxis(base, top), E_FAIL);
  EXPECT_TRUE(IsAt(top, {}));
}

// The mode comes from V_ReferenceMode on the instance together with V_InstanciationRule on the
// occurrence. If either is empty, the kind of object decides and the result is S_FALSE: 0 for a
// part, 3 for a frozen one, 1 for a route with a size and 3 for a route without. Pairs that do not
// fit the object give -1 and E_UNEXPECTED.
TEST_F(PartTest, TheReferenceModeIsReadFromTwoAttributes) {
  // The order counts: the loop makes a route of each kind from kRoute on and a part of the others.
  enum Kind { kPart, kFrozenPart, kRoute, kRouteWithoutSize, kRouteWithAnEmptySize };
  struct Case {
    Kind kind;
    const char* origin;
    const char* rule;
    int mode;
    HRESULT result;
  };
  // A part and a route read the same pair differently. NewFrom with ReuseReference is mode 1 on a
  // route that has a size, but an error on a part. An empty size counts as none, so the last row
  // gives 3.
  for (const Case& c : std::vector<Case>{
           {kPart, "", "NewReference", 0, S_FALSE},
           {kFrozenPart, "NewFrom", "", 3, S_FALSE},
           {kRoute, "", "", 1, S_FALSE},
           {kPart, "NewFrom", "NewReference", 3, S_OK},
           {kRoute, "NewFrom", "ReuseReference", 1, S_OK},
           {kPart, "NewFrom", "ReuseReference", -1, E_UNEXPECTED},
           {kPart, "NewFrom", "Anything", 2, S_OK},
           {kRoute, "Copied", "NewReference", -1, E_UNEXPECTED},
           {kPart, "Copied", "ReuseReference", 0, S_OK},
           {kRouteWithoutSize, "", "", 3, S_FALSE},
           {kRouteWithoutSize, "Copied", "NewReference", 3, S_OK},
           {kRouteWithoutSize, "NewFrom", "ReuseOrNewReference", 2, S_OK},
           {kRouteWithAnEmptySize, "NewFrom", "ReuseReference", 3, S_OK},
       }) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.origin << " " << c.rule);
    const OccurrenceHandle object = c.kind >= kRoute ? AddRoute(Root(), {}) : PlacePart(Root(), {});
    if (c.kind == kFrozenPart) Freeze(object);
    if (c.kind == kRoute) SetAttributes(object, {{"V_NominalSize", Value::Text("100")}});
    if (c.kind == kRouteWithAnEmptySize) SetAttributes(object, {{"V_NominalSize", Value::Text("")}});
    QOTLmvObjectAttrWriteServices::SetValueWithString(InstanceBehind(object), "V_ReferenceMode", c.origin);
    SetAttributes(object, {{"V_InstanciationRule", Value::Text(c.rule)}});
    // No row expects 9, so a call that leaves the mode unwritten is noticed.
    int mode = 9;
    EXPECT_EQ(QOTIRvxPart_var(object)->GetReferenceMode(mode), c.result);
    EXPECT_EQ(mode, c.mode);
  }

  int mode = 9;
  // An assembly is neither part nor route, so there is no default to fall back on.
  EXPECT_EQ(QOTIRvxPart_var(AddAssembly(Root(), "Skid"))->GetReferenceMode(mode), E_UNEXPECTED);
  EXPECT_EQ(mode, -1);
}

TEST_F(PartTest, TheReferenceModeIsWrittenRuleFirst) {
  const OccurrenceHandle elbow = PlacePart(Root(), {});
  const QOTIRvxPart_var part(elbow);
  // A part takes only 2 and 3 of the values tried in this test; 1 is accepted further down, but by
  // a route.
  for (const int refused : {-1, 0, 1, 4}) EXPECT_EQ(part->SetReferenceMode(refused), E_FAIL);
  // The fault strikes the first or the second edit. With 1 nothing is written; with 2 the rule is
  // there already and the mode is still empty, which shows the order of the two writes.
  for (const int edit : {1, 2}) {
    const ArmedFault fault(edit);
    EXPECT_EQ(part->SetReferenceMode(3), E_UNEXPECTED);
    EXPECT_EQ(Read(elbow, "V_InstanciationRule"), edit == 1 ? "" : "NewReference");
    EXPECT_EQ(Read(InstanceBehind(elbow), "V_ReferenceMode"), "");
  }

  EXPECT_EQ(part->SetReferenceMode(2), S_OK);
  // S_FALSE tells the caller that the mode was set already.
  EXPECT_EQ(part->SetReferenceMode(2), S_FALSE);
  EXPECT_EQ(Read(InstanceBehind(elbow), "V_ReferenceMode"), "NewFrom");
  bool mayMake = false;
  QOTUnicodeString rule;
  EXPECT_EQ(part->CheckInstantiationRule(mayMake, rule), S_OK);
  EXPECT_TRUE(mayMake);
  EXPECT_EQ(rule, "ReuseOrNewReference");
  for (const auto& [text, may] : {std::pair{"ReuseReference", false}, {"NewReference", true}}) {
    SetAttributes(elbow, {{"V_InstanciationRule", Value::Text(text)}});
    // Presetting the opposite proves that the call wrote the flag.
    mayMake = !may;
    EXPECT_EQ(part->CheckInstantiationRule(mayMake, rule), S_OK);
    EXPECT_EQ(mayMake, may) << text;
    EXPECT_EQ(rule, text);
  }

  const OccurrenceHandle pipe = AddRoute(Root(), {});
  // This route has no size, yet mode 1 can be written to it, and the rule that stands for it is
  // ReuseReference.
  EXPECT_EQ(QOTIRvxPart_var(pipe)->SetReferenceMode(1), S_OK);
  EXPECT_EQ(Read(pipe, "V_InstanciationRule"), "ReuseReference");
  EXPECT_EQ(QOTIRvxPart_var(pipe)->CheckInstantiationRule(mayMake, rule), S_OK);
  EXPECT_EQ(rule, "") << "a route is no part of its discipline";
  // Both outputs hold plausible values beforehand, so the checks below show that a failure clears
  // them.
  mayMake = true;
  rule = "NewReference";
  EXPECT_EQ(QOTIRvxPart_var(Root())->CheckInstantiationRule(mayMake, rule), E_FAIL);
  EXPECT_FALSE(mayMake);
  EXPECT_EQ(rule, "");
}

// A cut is needed if the angle differs from the present one, 1.0, is not zero and does not exceed
// the uncut one, 1.5. The sign does not count, so -1.2 is treated as 1.2.
TEST_F(PartTest, AnElbowIsCutOnlyToAnotherAngleWithinItsUncutOne) {
  const QOTIRvxPart_var elbow = PlacePart(
      Root(), {.attributes = {{"V_ReferenceBendAngle", Value::Angle(1.5)}, {"V_BendAngle", Value::Angle(1.0)}}});
  const QOTIRvxPart_var valve = PlacePart(Root(), {});
  const auto angle = [](double radians) {
    return QOTLmvGlobalFunctions::GetVolatileFactory()->CreateAngle("", radians);
  };
  bool needsCut = false;
  // The comparisons have a tolerance between 0.0005 and 0.002. So 1.5005 still lies within the
  // uncut 1.5 while 1.502 does not, and 1.0005 is taken as the present angle and needs no cut.
  for (const auto& [radians, expected] : {std::pair{0.5, true},
                                          {0.0, false},
                                          {-1.2, true},
                                          {QOTPI, false},
                                          {1.5005, true},
                                          {1.502, false},
                                          {1.0005, false}}) {
    EXPECT_EQ(elbow->CheckBendAngle(angle(radians), needsCut), S_OK);
    EXPECT_EQ(needsCut, expected) << radians;
  }
  needsCut = true;
  // A part without bend angles accepts a straight angle, again whatever its sign, and needs no cut
  // for it. It cannot be cut to 0.5, so that is an error and not merely a false flag.
  EXPECT_EQ(valve->CheckBendAngle(angle(-QOTPI), needsCut), S_OK);
  EXPECT_FALSE(needsCut);
  EXPECT_EQ(valve->CheckBendAngle(angle(0.5), needsCut), E_FAIL);
  EXPECT_EQ(elbow->CheckBendAngle(nullptr, needsCut), E_INVALIDARG);
}

TEST_F(PartTest, TheCutAngleIsFoundByItsSetAndTheEndOfItsPath) {
  const OccurrenceHandle elbow = PlacePart(Root(), {});
  const QOTIRvxPart_var part(elbow);
  // The name fits, but the parameter is in another set and so must not be found. Reading then
  // succeeds with found set to false, whereas writing fails.
  AddParameter(elbow, "Other", "Cut_Elbow_Angle", Value::Angle(0.1));
  bool found = true;
  double angle = 0.0;
  EXPECT_EQ(part->GetCutElbowAngle(found, angle), S_OK);
  EXPECT_FALSE(found);
  EXPECT_EQ(part->SetCutElbowAngle(0.3), E_FAIL);

  // Only the last piece of the path has to match; the pieces before it may be anything of this
  // form.
  const QOTILmvParm_var parameter =
      AddParameter(elbow, "TZ Fluidic Parameters", "Elbow\\Set\\Cut_Elbow_Angle", Value::Angle(0.2));
  EXPECT_EQ(part->SetCutElbowAngle(0.7), S_OK);
  EXPECT_EQ(parameter->GetValue()->AsReal(), 0.7);
  // Not a number is refused before it reaches the parameter, as the 0.7 read back next shows.
  EXPECT_EQ(part->SetCutElbowAngle(NAN), E_FAIL);
  EXPECT_EQ(part->GetCutElbowAngle(found, angle), S_OK);
  EXPECT_TRUE(found);
  EXPECT_EQ(angle, 0.7);
}

TEST_F(PartTest, AnUpdateRecomputesThePart) {
  const OccurrenceHandle elbow = PlacePart(Root(), {});
  const QOTISpecObject_var point = AddPoint(elbow, {1, 2, 3});
  // The part is brought up to date before the point moves, so UpdatePart starts from a finished
  // part and has just this change to take in.
  Update(elbow);
  MovePoint(point, {4, 5, 6});
  EXPECT_EQ(QOTIRvxPart_var(elbow)->UpdatePart(true), S_OK);
  EXPECT_TRUE(IsAt(GlobalPosition(point), {4, 5, 6}));
}

TEST_F(PartTest, OnlyTheReferenceComparesTheSizesOfItsTwoPorts) {
  // A null size stands for a port without V_NominalSize: the port gets another attribute instead.
  // The pair returned holds the result of the reference alone, as the occurrence does not
  // implement the comparison.
  const auto compare = [&](std::vector<const char*> sizes) {
    PartSpec spec;
    for (const char* size : sizes)
      spec.ports.push_back({.attributes = {{size ? "V_NominalSize" : "V_Other", Value::Text(size ? size : "")}}});
    const OccurrenceHandle part = PlacePart(Root(), spec);
    bool differ = true;
    EXPECT_EQ(QOTIRvxPart_var(part)->ComparePortAttribute(differ), E_NOTIMPL);
    const HRESULT result = QOTIRvxPart_var(ReferenceBehind(part))->ComparePortAttribute(differ);
    return std::pair(result, differ);
  };
  EXPECT_EQ(compare({"100", "50"}), std::pair(S_OK, true));
  EXPECT_EQ(compare({"100", "100"}), std::pair(S_OK, false));
  // With three ports the sizes are not compared: the call succeeds and reports no difference
  // although all three differ.
  EXPECT_EQ(compare({"100", "50", "25"}), std::pair(S_OK, false));
  // A missing size is a failure, and the flag is false then too.
  EXPECT_EQ(compare({"100", nullptr}), std::pair(E_FAIL, false));
}

TEST_F(PartTest, AFastenerIsKnownByItsType) {
  for (const char* type : {"SimpleBeadFastener", "Valve"}) {
    bool isFastener = false;
    EXPECT_EQ(QOTIRvxPart_var(PlacePart(Root(), {.type = type}))->IsSimpleBeadFastener(isFastener), S_OK);
    // Of the two type names only the fastener begins with S.
    EXPECT_EQ(isFastener, type[0] == 'S');
  }
}

class MaterialTest : public ModelTest {
 protected:
  // Members are initialised before this body runs, so the library holds Steel already when Copper
  // is added.
  MaterialTest() { library_.Add("Copper"); }

  // Returns the material's name and checks on the way that the call fails exactly when the name is
  // empty. The preset text would show if a failure left the name alone.
  static QOTUnicodeString MaterialOf(const QOTIRvxPart_var& part) {
    QOTUnicodeString name = "stale";
    const HRESULT result = part->GetMaterialName(name);
    EXPECT_EQ(result, name.IsEmpty() ? E_FAIL : S_OK);
    return name;
  }

  // Must be declared before steel_, which is initialised from it and refers into it.
  MaterialLibrary library_;
  Material& steel_ = library_.Add("Steel");
  QOTOmbLifeCycleRootsBag bag_;
  const QOTIRvxPart_var part_ = PlacePart(Root(), {});
};

TEST_F(MaterialTest, TheAttributeFollowsWhatIsApplied) {
  EXPECT_EQ(part_->SetMaterial("", &bag_), E_INVALIDARG);
  EXPECT_EQ(part_->SetMaterial("Steel", nullptr), E_INVALIDARG);
  EXPECT_EQ(part_->RemoveMaterial(), S_FALSE);
  EXPECT_EQ(part_->SetMaterial("Steel", &bag_), S_OK);
  // A second Steel makes the name ambiguous, so a lookup would fail from here on. Setting the same
  // material again still succeeds because it needs none.
  library_.Add("Steel");
  EXPECT_EQ(part_->SetMaterial("Steel", &bag_), S_OK) << "what is applied already is not looked up";

  // Whichever of the first two edits fails, both the applied material and the attribute must be
  // back at Steel. Otherwise the two would disagree.
  for (const int edit : {1, 2}) {
    const ArmedFault fault(edit);
    EXPECT_EQ(part_->SetMaterial("Copper", &bag_), E_FAIL);
    EXPECT_EQ(MaterialOf(part_), "Steel");
    EXPECT_EQ(Read(part_, "V_MaterialName"), "Steel");
  }

  EXPECT_EQ(part_->RemoveMaterial(), S_OK);
  EXPECT_EQ(MaterialOf(part_), "");
}

TEST_F(MaterialTest, TheAttributeStandsInForAMissingCoreMaterial) {
  // This text counts as no name at all.
  SetAttributes(part_, {{"V_MaterialName", Value::Text("<unset>")}});
  EXPECT_EQ(MaterialOf(part_), "");
  // Brass is not in the library: the attribute's text is handed out as it stands.
  SetAttributes(part_, {{"V_MaterialName", Value::Text("Brass")}});
  EXPECT_EQ(MaterialOf(part_), "Brass");
  {
    // While this variable is set, the attribute is not used in place of a core material.
    const ScopedEnvironment old("OLD_BEHAVIOR_PREF_AND_NEW_UI");
    EXPECT_EQ(MaterialOf(part_), "");
  }
  // An applied material goes before the attribute, which was last set to Brass.
  ApplyMaterial(part_, steel_);
  EXPECT_EQ(MaterialOf(part_), "Steel");
}

/// A reference that is not stored, so that nothing can be applied to it.
class Unstored final : public StandIn<QOTIPrdObject> {
 public:
  Unstored() : StandIn("PCCMemZEVReference") {}
  bool IsReference() override { return true; }
  // It is its own reference, and QueryInterface gives the caller a counted pointer to it.
  HRESULT GetReferenceProduct(void** reference, const IID& iid) override { return QueryInterface(iid, reference); }
  HRESULT GetFatherProduct(void**, const IID&) override { return E_FAIL; }
  HRESULT GetContextProduct(void**, const IID&) override { return E_FAIL; }
};

TEST_F(MaterialTest, TheUserIsToldWhyAMaterialCannotBeSet) {
  // The fixture has added one Copper already, so the name now fits two materials.
  library_.Add("Copper");
  library_.Add("Paint", Material::kCoveringOnly);
  struct Case {
    QOTIRvxPart_var part;
    const char* name;
    const char* key;
  };
  for (const Case& c :
       {Case{part_, "Gold", "RvxMaterialNotFound"}, Case{part_, "Copper", "RvxMultipleMaterialFound"},
        Case{part_, "Paint", "RvxNoCoreMaterial"}, Case{QOTMake<Unstored>(), "Steel", "RvxObjInCtxCreationFailed"}}) {
    // The error is fetched straight after the call, before another one can take its place. The
    // four causes share their type and source line, so the key is what tells them apart; the
    // parameter is the name asked for.
    EXPECT_TRUE(FAILED(c.part->SetMaterial(c.name, &bag_)));
    const QOTHandle<QOTError> error = QOTError::QOTGetLastError();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetMsgId(), c.key);
    EXPECT_TRUE(error->GetNLSParameters() == QOTListValQOTUnicodeString{c.name});
    EXPECT_EQ(error->GetInformationOnErrorType(), 3);
    EXPECT_EQ(error->GetSourceLine(), 321);
  }
  EXPECT_EQ(MaterialOf(part_), "");
}

TEST_F(MaterialTest, IsCopiedToAnotherPartAndLoadedForThatWhenItMustBe) {
  const QOTIRvxPart_var target = PlacePart(Root(), {});
  EXPECT_EQ(part_->ApplyMaterial(nullptr, false), E_INVALIDARG);
  EXPECT_EQ(part_->ApplyMaterial(target, false), S_FALSE);

  ApplyMaterial(part_, steel_);
  EXPECT_EQ(part_->ApplyMaterial(target, false), S_OK);
  EXPECT_EQ(MaterialOf(target), "Steel");
  {
    // The very first edit would fail, so success means that none was made.
    const ArmedFault fault(1);
    EXPECT_EQ(part_->ApplyMaterial(target, false), S_OK) << "the same material is not applied again";
  }

  // The source now has Copper and the target still Steel, so the checks below can tell whether a
  // copy took place.
  ASSERT_EQ(part_->SetMaterial("Copper", &bag_), S_OK);
  Unload(part_);
  // The source is unloaded. Through its reference the call finds nothing to copy even with the
  // flag set, and the target keeps its material; through the occurrence the flag gets it loaded
  // and copied.
  EXPECT_EQ(QOTIRvxPart_var(ReferenceBehind(part_))->ApplyMaterial(target, true), S_FALSE);
  EXPECT_EQ(MaterialOf(target), "Steel");
  EXPECT_EQ(part_->ApplyMaterial(target, true), S_OK);
  EXPECT_EQ(MaterialOf(target), "Copper");
}

}  // namespace
}  // namespace test
