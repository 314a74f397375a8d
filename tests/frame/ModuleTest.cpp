#include <atomic>
#include <thread>

#include <routing/QOTIFluMovable.h>
#include <routing/QOTIRvxGeometryFactory.h>
#include <routing/QOTIRvxPort.h>
#include <routing/QOTIRvxRoute.h>
#include <runtime/QOTObject.h>

#include "support/Reports.h"
#include "tests/support/Fixture.h"

namespace test {
namespace {

using ModuleTest = ModelTest;

TEST_F(ModuleTest, EveryTableEntryGivesTheModuleObject) {
  const QOTOMModuleInfo& table = TheModule().ModuleObject().GetInfo();
  EXPECT_EQ(*table.begin, nullptr);
  EXPECT_EQ(*table.end, nullptr);
  for (const QOTRegistrationFunction* entry = table.begin + 1; entry != table.end; ++entry) {
    EXPECT_EQ((*entry)(), &TheModule().ModuleObject());
  }
  EXPECT_EQ(TheModule().Export<int()>("VORNHALT_PUX2_INTERNAL_QOTRvxModelerImpl")(), 1);
}

TEST_F(ModuleTest, LateTypesAnswerWithTheirExtensions) {
  struct Case {
    const char* lateType;
    const char* factory;
    const char* className;
    IID iid;
    ENUMTypeOfClass typeOfClass;
  };
  const Case cases[] = {
      {"ZEVLogicalOccurrence", "CreateBOAQOTIFluMovableQOTEFluMovable", "QOTEFluMovable", IID_QOTIFluMovable,
       kCodeExtension},
      {"ASMPRODUCT", "CreateBOAQOTIRvxRouteQOTERvxRoutePrd", "QOTERvxRoutePrd", IID_QOTIRvxRoute, kDataExtension},
  };
  for (const Case& c : cases) {
    const auto object = QOTMake<QOTObject>(c.lateType);
    const auto extension = QOTBaseUnknown_var::Adopt(
        TheModule().Export<IUnknown*(QOTBaseUnknown*, QOTBaseUnknown*)>(c.factory)(object, nullptr));
    EXPECT_STREQ(extension->IsA(), c.className);
    EXPECT_TRUE(extension->IsAKindOf(c.iid.Name()));
    EXPECT_EQ(extension->GetMetaObject()->GetTypeOfClass(), c.typeOfClass);
    EXPECT_EQ(extension->GetImpl(), object.Get());
  }
  EXPECT_FALSE(QOTIRvxRoute_var(QOTMake<QOTObject>("PCCMemZEVInstance")));
}

TEST_F(ModuleTest, ADataExtensionIsSharedAndACodeExtensionIsNot) {
  const OccurrenceHandle route = AddRoute(Root(), {});
  const QOTIRvxRoute_var first(route);
  const QOTIFluMovable_var movable(route);
  EXPECT_EQ(first.Get(), QOTIRvxRoute_var(movable).Get());
  EXPECT_NE(movable.Get(), QOTIFluMovable_var(route).Get());
  EXPECT_TRUE(first == movable);
  EXPECT_EQ(QOTListValQOTBaseUnknown_var({Root(), first}).Locate(movable), 2);
}

TEST_F(ModuleTest, TheLoaderNamesAMissingOrForeignFile) {
  const std::pair<std::string, const char*> cases[] = {{PathBesideHost("Missing"), "LibraryNotLoaded"},
#ifdef _WIN32
                                                       {"kernel32.dll", "LibraryIsNoModule"}};
#else
                                                       {"libm.so.6", "LibraryIsNoModule"}};
#endif
  for (const auto& [path, key] : cases) {
    EXPECT_THROW(Module::Open(path), QOTRaisedError);
    EXPECT_EQ(QOTError::QOTGetLastError()->GetMsgId(), key);
    EXPECT_EQ(QOTError::QOTGetLastError()->GetNLSMessage().SearchSubString(path), 0);
  }
}

TEST_F(ModuleTest, AUserErrorStaysReadable) {
  EXPECT_EQ(rvx::UserError("RvxSplitError", {"Feed"}, {"Source.cpp", 7}), E_FAIL);
  const QOTHandle<QOTError> error = QOTError::QOTGetLastError();
  EXPECT_EQ(error->GetMsgCatalog(), "QOTOrzVantor");
  EXPECT_EQ(error->GetNLSMessage(), "The route Feed could not be split.");
  EXPECT_EQ(error->GetInformationOnErrorType(), 3);
  EXPECT_EQ(error->GetSourceFile(), "Source.cpp");
  EXPECT_EQ(error->GetSourceLine(), 7);
}

TEST(FirstUseInOwnProcess, ThreadsThatAskAtOnceShareOneMetaclass) {
  constexpr int kThreads = 8;
  const auto create = Module::Open(PathBesideHost("QOTRvxModelerImpl"))
                          .Export<IUnknown*(QOTBaseUnknown*, QOTBaseUnknown*)>("CreateBOAQOTIFluMovableQOTEFluMovable");
  std::vector<QOTMetaClass*> seen(kThreads);
  // Counted by hand: waiting on an atomic can miss its wake-up with some standard libraries on Windows.
  std::atomic<int> ready = 0;
  std::vector<std::thread> threads;
  {
    // While the guard is held here, every thread finds the class unbuilt and queues up to build it.
    const qmx::internal::om_guard guard;
    for (QOTMetaClass*& metaClass : seen) {
      threads.emplace_back([&, object = QOTMake<QOTObject>("ZEVOccurrence")] {
        ++ready;
        metaClass = QOTBaseUnknown_var::Adopt(create(object, nullptr))->GetMetaObject();
      });
    }
    while (ready < kThreads) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  for (std::thread& thread : threads) thread.join();

  EXPECT_STREQ(seen.front()->IsA(), "QOTEFluMovable");
  EXPECT_EQ(seen, std::vector(kThreads, seen.front()));
}

}  // namespace
}  // namespace test
