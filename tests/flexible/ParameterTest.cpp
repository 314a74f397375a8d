/*
 * Checks how a curve's parameters are read and written through two interfaces obtained from the
 * same curve handle, one for whole-curve values and one for slack values per point. Each test
 * first calls Add, which creates the hose and sets the shared `curve_`, and only then builds an
 * interface handle from it. Attributes and span rules are then changed underneath that handle, and
 * the next call must reflect the change. Outputs are often preloaded with marker values, so a
 * failing call shows whether it wrote to them.
 */
#include <functional>
#include <memory>

#include <runtime/QOTError.h>
#include <runtime/QOTObject.h>

#include "host/features/FeatureAttributes.h"
#include "host/routing/Ports.h"
#include "tests/flexible/Hoses.h"

namespace test {
namespace {

using ParameterTest = HoseTest;

TEST_F(ParameterTest, AForwardingObjectReadsAndWritesTheAttributes) {
  Add({.length = 1200, .slack = 5, .minBendRadius = 40});
  const QOTIFlexCurveParameter_var parameters(curve_);
  // The interface is served by a separate forwarding object with its own class name, yet
  // converting the handle back must still yield the same curve.
  EXPECT_STREQ(parameters->IsA(), "TIEQOTIFlexCurveParameterQOTERvxFlexParameter");
  EXPECT_EQ(parameters->GetMetaObject()->GetTypeOfClass(), kForwardingClass);
  EXPECT_TRUE(QOTISpecObject_var(parameters) == curve_);

  double radius = 0.0;
  QOTBoolean applies = 0;
  EXPECT_EQ(parameters->GetBendRadius(&radius, &applies), S_OK);
  // The hose is specified in millimetres and the attribute is read in metres, so 40 comes back as
  // 0.04.
  EXPECT_EQ(radius, 0.04);
  EXPECT_EQ(applies, 1);
  QOTFlexCurveComputationAlgo algorithm{};
  EXPECT_EQ(parameters->GetComputationAlgo(algorithm), S_OK);
  EXPECT_EQ(algorithm, 1);
  EXPECT_EQ(parameters->GetLength(nullptr), E_INVALIDARG);
  EXPECT_EQ(parameters->GetSlack(nullptr), E_INVALIDARG);
  EXPECT_EQ(parameters->GetBendRadius(nullptr, nullptr), E_INVALIDARG);
  for (const auto reserved : {&QOTIFlexCurveParameter::ReservedOperation1, &QOTIFlexCurveParameter::ReservedOperation2,
                              &QOTIFlexCurveParameter::ReservedOperation3}) {
    EXPECT_EQ((*parameters.*reserved)(), E_NOTIMPL);
  }
  EXPECT_EQ(parameters->SetOutputLength(NAN), E_FAIL);

  // A deleted curve has no attributes left, and an object that is no feature never had access to any.
  As<Node>(curve_)->Delete();
  // `radius` still holds 0.04 from the successful read above, which proves that the failing calls
  // leave it alone.
  EXPECT_EQ(parameters->GetSlack(&radius), E_FAIL);
  EXPECT_EQ(radius, 0.04);
  // The smallest bend radius applies whether or not it can be read.
  applies = 0;
  // `applies` was reset to 0, so finding 1 afterwards shows that this call sets it even though it
  // fails.
  EXPECT_EQ(parameters->GetBendRadius(&radius, &applies), E_FAIL);
  EXPECT_EQ(radius, 0.04);
  EXPECT_EQ(applies, 1);
  // Neither is a fault to mend: callers rely on the error of a null handle, and nothing is written before it.
  const auto raisesNullHandle = [](const std::function<HRESULT()>& operation) {
    EXPECT_THROW(operation(), QOTRaisedError);
    EXPECT_EQ(QOTError::QOTGetLastError()->GetMsgId(), "NullHandle");
  };
  const QOTIFlexCurveParameter_var unknown(QOTMake<QOTObject>("QOTKibFlexCurve"));
  raisesNullHandle([&] { return unknown->GetSlack(&radius); });
  raisesNullHandle([&] { return unknown->SetOutputSlack(1); });
  EXPECT_EQ(radius, 0.04);
  // Nor has an attribute without a value object one to give.
  Add({});
  // An unset value keeps its type but holds nothing, so the attribute is still found and the read
  // fails only when it asks for the value.
  Attribute(QOTKib::kSlack).Assign(Value::Unset(Value::kReal));
  Attribute(QOTKib::kBuildMethod).Assign(Value::Unset(Value::kText));
  const QOTIFlexCurveParameter_var unset(curve_);
  raisesNullHandle([&] { return unset->GetSlack(&radius); });
  QOTUnicodeString method = "untouched";
  raisesNullHandle([&] { return unset->GetBuildMethod(method); });
  EXPECT_EQ(radius, 0.04);
  EXPECT_EQ(method.Utf8(), "untouched");
}

TEST_F(ParameterTest, TheCheckCodeKnowsFiveValues) {
  Add({});
  const QOTIFlexCurveParameter_var parameters(curve_);
  const auto read = [&] {
    // Both outputs start at -1, so a read that succeeds without recognising the stored code can be
    // told from one that fills them.
    auto error = static_cast<QotFlexCurveAlgoError>(-1);
    int code = -1;
    EXPECT_EQ(parameters->GetAlgoError(error, code), S_OK);
    return std::pair<int, int>(error, code);
  };
  // Each pair is the stored code and the error read back. They differ only for 103, which reads as
  // error 102 while the code stays 103; the 55 passed along never comes back.
  for (const auto& [stored, error] : {std::pair(0, 0), {1, 1}, {101, 101}, {102, 102}, {103, 102}}) {
    EXPECT_EQ(parameters->SetAlgoError(static_cast<QotFlexCurveAlgoError>(stored), 55), S_OK);
    EXPECT_EQ(read(), std::pair(error, stored));
  }
  for (const int unknown : {-1, 2, 100, 104}) {
    EXPECT_EQ(parameters->SetAlgoError(static_cast<QotFlexCurveAlgoError>(unknown), 0), E_FAIL) << unknown;
  }
  // The rejected values must not overwrite the attribute, so the last accepted code of the first
  // loop is still there.
  EXPECT_EQ(read().second, 103);
  // Writing the attribute directly bypasses the setter's check, the only way here to store an
  // unknown code.
  Attribute(QOTKib::kBendRadiusCheck).SetIntegerValue(7);
  EXPECT_EQ(read(), std::pair(-1, -1));
}

TEST_F(ParameterTest, EachPointOrItsPortGivesItsSlack) {
  Add({.points = std::vector<HosePoint>(4)});
  Feature& port = *As<Feature>(AddPoint(hose_, {}));
  As<FlexCurve>(curve_)->Append(port.GetContainer()->Create<PortPoint>(&port));
  ExtensionOf(port, QOTKib::kPointExtension).Define(QOTKib::kSegmentType, Value::Text("LocalLength"));
  ExtensionOf(port, QOTKib::kPointExtension).Define(QOTKib::kSegmentLength, Value::Real(0.3));
  SetSpanRule(hose_, 1, "LocalSlack", -1);
  SetSpanRule(hose_, 2, "LocalSlack", -1.5);
  SetSpanRule(hose_, 4, "IgnoreSlack", 2);
  // The fifth point is backed by the port, whose own length of 0.3 must win over this 9. The third
  // point gets no rule and reads as 0.
  SetSpanRule(hose_, 5, "IgnoreSlack", 9);

  const QOTIFlexCurveInternalParameter_var parameters(curve_);
  QOTRawColldouble* values = nullptr;
  ASSERT_EQ(parameters->GetSlackValues(values), S_OK);
  // The caller owns the returned array.
  const std::unique_ptr<QOTRawColldouble> owned(values);
  EXPECT_EQ(*values, (QOTRawColldouble{-1, -1.5, 0, 2, 0.3}));
  // `values` is no longer null, and the getter refuses a pointer that is already filled, so it
  // must be reset before each new call.
  EXPECT_EQ(parameters->GetSlackValues(values), E_INVALIDARG);

  QOTRawCollint types{7};
  QOTRawCollint* list = &types;
  // With the variable not yet set the call fails, but the old 7 is still cleared from the list.
  EXPECT_EQ(parameters->GetListOfSlackType(list), E_FAIL);
  EXPECT_TRUE(types.IsEmpty());
  const ScopedVariable negativeSlack("LA_HDV_FlexManagNegLocSlack");
  EXPECT_EQ(parameters->GetListOfSlackType(list), S_OK);
  // Point 2 at -1.5 gives 1, while point 1 at exactly -1 gives 0, just like the ignored slack of
  // point 4. Point 3 without a rule gives 1, and the port's length gives 3.
  EXPECT_EQ(types, (QOTRawCollint{0, 1, 1, 0, 3}));
  SetSpanRule(hose_, 3, "", 0);
  EXPECT_EQ(parameters->GetListOfSlackType(list), E_FAIL);
  // The list is filled point by point, so a failure at the third leaves the entries of the first
  // two.
  EXPECT_EQ(types, (QOTRawCollint{0, 1}));

  QOTRawCollint* none = nullptr;
  EXPECT_EQ(parameters->GetListOfSlackType(none), E_FAIL);

  port.Delete();
  values = nullptr;
  EXPECT_EQ(parameters->GetSlackValues(values), E_FAIL);
  EXPECT_EQ(values, nullptr);
}

TEST_F(ParameterTest, ACurveWithoutPointsHasNoSlackAndAnObjectThatIsNoCurveFails) {
  const ScopedVariable edition(kEdition);
  // One explicit point keeps Add from supplying its two default pins.
  Add({.points = {{{0, 0, 0}}}});
  const QOTIFlexCurveInternalParameter_var parameters(curve_);
  QOTRawColldouble* values = nullptr;
  ASSERT_EQ(parameters->GetSlackValues(values), S_OK);
  // The temporary owner frees the array at the end of this statement, so `values` must not be read
  // again before it is reset.
  EXPECT_EQ(*std::unique_ptr<QOTRawColldouble>(values), QOTRawColldouble{0});
  QOTRawCollint types{7, 8};
  QOTRawCollint* list = &types;
  EXPECT_EQ(parameters->GetListOfSlackType(list), S_OK);
  EXPECT_EQ(types, QOTRawCollint{1});

  const QOTIFlexCurveInternalParameter_var unknown(QOTMake<QOTObject>("QOTKibFlexCurve"));
  values = nullptr;
  EXPECT_EQ(unknown->GetSlackValues(values), E_FAIL);
  EXPECT_EQ(values, nullptr);
  types = {7};
  EXPECT_EQ(unknown->GetListOfSlackType(list), E_FAIL);
  EXPECT_TRUE(types.IsEmpty());
  double value = 0;
  EXPECT_EQ(parameters->GetFlexibility(value), E_NOTIMPL);
  QOTUnicodeString text;
  EXPECT_EQ(parameters->GetFlexibility(text), E_NOTIMPL);
  EXPECT_EQ(parameters->SetFlexibility("Soft"), E_NOTIMPL);
}

}  // namespace
}  // namespace test
