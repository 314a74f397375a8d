/*
 * Exercises the runtime that the host tests rely on: errors raised for misuse, text comparison and
 * search, an interface forwarded to a separate implementation, notifications and scoped variables.
 * Each test sets up its own objects and reads the outcome back through the runtime's calls.
 */
#include <runtime/QOTIAlias.h>
#include <runtime/QOTObject.h>

#include "frame/Extension.h"
#include "host/runtime/Callbacks.h"
#include "host/runtime/Variables.h"
#include "tests/support/Fixture.h"

namespace test {
namespace {

TEST(RuntimeTest, MisuseRaisesThePlatformError) {
  EXPECT_THROW(QOTIAlias_var()->GetAlias(), QOTRaisedError);
  EXPECT_EQ(QOTError::QOTGetLastError()->GetMsgId(), "NullHandle");

  // Entries count from 1, so for a list of two the nearest indices that must raise are 0 and 3.
  const QOTRawCollint list{4, 5};
  EXPECT_THROW(list[0], QOTRaisedError);
  EXPECT_THROW(list[3], QOTRaisedError);
  EXPECT_EQ(QOTError::QOTGetLastError()->GetNLSMessage(), "The index 3 lies outside 1 to 2.");
}

TEST(RuntimeTest, ComparesAndSearchesTexts) {
  const QOTUnicodeString text = "Part\\Set\\Angle";
  // The result grades the match: 2 for the same text, 1 when only the case differs, 0 for the
  // shorter text tried here.
  EXPECT_EQ(text.Compare("Part\\Set\\Angle"), 2);
  EXPECT_EQ(text.Compare("PART\\set\\angle"), 1);
  EXPECT_EQ(text.Compare("Part"), 0);
  EXPECT_EQ(text.SearchSubString("\\", 0, QOTUnicodeString::kForward), 4);
  EXPECT_EQ(text.SearchSubString("\\", 0, QOTUnicodeString::kBackward), 8);
  // The text stands at offset 0, before the start of 1, so it is not found even when searching
  // backward.
  EXPECT_EQ(text.SearchSubString("Part", 1, QOTUnicodeString::kBackward), -1);
}

struct Named final : QOTComponent {
  // Read while the object is still being constructed, so GetImpl() has to know its object by then.
  QOTUnicodeString name = GetImpl()->IsA();
};

struct NamedTie final : rvx::Forwarder<NamedTie, QOTIAlias, Named> {
  static QOTMetaClass* MetaObject() { return qmx::internal::fct_FindMetaObject("NamedTie"); }
  QOTUnicodeString GetAlias() override { return Target().name; }
  HRESULT SetAlias(const QOTUnicodeString&) override { return E_NOTIMPL; }
};

TEST(RuntimeTest, AForwardedImplementationKnowsItsObjectFromItsConstructor) {
  auto object = QOTMake<QOTObject>("Valve");
  QOTBaseUnknown* shared = nullptr;
  const QOTIAlias_var alias = QOTBaseUnknown_var::Adopt(Tie_Construct(
      new NamedTie, NamedTie::MetaObject(), object, kCodeExtension, shared,
      []() -> QOTBaseUnknown* { return new Named; }, nullptr));
  EXPECT_TRUE(alias == object);
  object = nullptr;
  EXPECT_EQ(alias->GetAlias(), "Valve");
}

TEST(RuntimeTest, ListenersHearTheirOwnPublisher) {
  const auto publisher = QOTMake<QOTObject>("Valve");
  const auto other = QOTMake<QOTObject>("Valve");
  int heard = 0;
  Subscribe(*publisher, [&](QOTNotification&, QOTBaseUnknown*) { ++heard; });
  // Both publishers have the same type and are dispatched once each; a count of 2 would mean that
  // a listener is shared between them.
  GetDefaultCallbackManager(publisher)->DispatchCallbacks(QOTMake<QOTNotification>(), publisher);
  GetDefaultCallbackManager(other)->DispatchCallbacks(QOTMake<QOTNotification>(), other);
  EXPECT_EQ(heard, 1);
}

TEST(RuntimeTest, VariablesHoldForTheirScope) {
  {
    const ScopedVariable on("Switch");
    // Inside the block the version is 0; after it, the lookup falls back to the 1 that is passed
    // as its default.
    const ScopedVariable version("Switch", 0, ScopedVariable::kVersionSwitch);
    EXPECT_TRUE(QOTQuvVariablesManager::IsActive("Hydrova", "Switch"));
    EXPECT_EQ(QOTQuvVariablesManager::GetRecordXQTVersion("Switch", 1), 0);
  }
  EXPECT_FALSE(QOTQuvVariablesManager::IsActive("Hydrova", "Switch"));
  EXPECT_EQ(QOTQuvVariablesManager::GetRecordXQTVersion("Switch", 1), 1);
}

}  // namespace
}  // namespace test
