#include <atomic>
#include <thread>

#include <routing/QOTIFluMovable.h>
#include <routing/QOTIRvxGeometryFactory.h>
#include <routing/QOTIRvxPort.h>
#include <routing/QOTIRvxRoute.h>
#include <runtime/QOTObject.h>

#include "host/runtime/Dictionary.h"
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

TEST_F(ModuleTest, TheTableRegistersItsRowsInOrderAndEachRowServesItsLateTypes) {
  struct Row {
    const char* className;
    const char* interfaceName;  ///< Empty for a creation by name.
    std::vector<const char*> lateTypes;
  };
  const std::vector<const char*> tables = {"QOTEOrzWYDPipingExcelTable",  "QOTEOrzWYDPipingTechnoTable",
                                           "QOTEOrzWYDHvacExcelTable",    "QOTEOrzWYDHvacTechnoTable",
                                           "QOTEOrzWYDRacewayExcelTable", "QOTEOrzWYDRacewayTechnoTable"};
  const std::vector<const char*> flexCurve = {"QOTKibFlexCurve"};
  const std::vector<const char*> occurrence = {"ZEVOccurrence"};
  const std::vector<const char*> container = {"QOTFeatCont"};
  const Row rows[] = {
      {"QOTEOrzAutomatedOffsetTable", "QOTIOrzAutomatedOffsetTable", tables},
      {"QOTEOrzConnectionTechnoTable", "QOTIOrzConnectionTechnoTable", {tables[0], tables[1]}},
      {"QOTEOrzDirectionalLengthTable", "QOTIOrzDirectionalLengthTable", tables},
      {"QOTEOrzSpoolRuleTable", "QOTIOrzSpoolRuleTable", tables},
      {"QOTEFluMovable",
       "QOTIFluMovable",
       {"PCCMemZEVInstance", "ZEVOccurrence", "PCCMemZEVReference", "ZEVLogicalOccurrence"}},
      {"QOTERvxAttAccGeoMod", "QOTIRvxAttAccGeoMod", {"ZEVOccurrence", "PCCMemZEVReference"}},
      {"QOTERvxAxisSystemFactory", "QOTIRvxAxisSystemFactory", container},
      {"QOTERvxCablewaySegment", "QOTIRvxCablewaySegment", {"ElecBundleSegment", "SbmRepBranchSegment"}},
      {"QOTERvxCutAndPastableRoute", "QOTICutAndPastable", {"PipRigidMainSuperSweep"}},
      {"QOTERvxEngPointGlobalImport", "QOTIGlobalImport", {"EngPoint"}},
      {"QOTERvxKORDABuild", "QOTIRvxKORDABuild", flexCurve},
      {"QOTERvxKRDCableDefinition", "QOTIKRDCableDefinition", flexCurve},
      {"QOTERvxKRDCableServices", "QOTIRvxKRDCableServices", flexCurve},
      {"QOTERvxFlexCurveBuild", "QOTIBuild", flexCurve},
      {"QOTERvxFlexCurveComputation", "QOTIFlexCurveBuild", flexCurve},
      {"QOTERvxFlexCurveInternalParameter", "QOTIFlexCurveInternalParameter", flexCurve},
      {"QOTERvxFlexParameter", "QOTIFlexCurveParameter", flexCurve},
      {"QOTERvxFlexWarningsAccess", "QOTIQuvBuildWarningsAccess", flexCurve},
      {"QOTERvxGeomAttributesAccess",
       "QOTIRvxGeomAttributesAccess",
       {"ASMPRODUCT", "ZEVOccurrence", "PCCMemZEVReference"}},
      {"QOTERvxGeometryFactory", "QOTIRvxGeometryFactory", container},
      // Its own late type gets no instance from the dictionary: it is made by name only.
      {"QOTERvxGipRoute", "QOTIGipObject", {}},
      {"QOTERvxGipRoute", "", {}},
      {"QOTERvxInsulatedOcc", "QOTIRvxInsulated", occurrence},
      {"QOTERvxInsulatedPart", "QOTIRvxInsulatedPart", occurrence},
      {"QOTERvxInsulatedRouteOcc", "QOTIRvxInsulatedRoute", occurrence},
      {"QOTERvxInsulationRouteOcc", "QOTIRvxInsulationRoute", occurrence},
      {"QOTERvxManageBranchPosition", "QOTIRvxManageBranchPosition", {"ManageBranchPos"}},
      {"QOTERvxMergeOcc", "QOTIRvxMerge", occurrence},
      {"QOTERvxMultiBranchableInstance", "QOTIRvxMultiBranchableInstance", occurrence},
      {"QOTERvxMultiBranchableReference", "QOTIRvxMultiBranchableReference", {"PCCMemZEVReference"}},
      {"QOTERvxParallelMasterRouteElectrical", "QOTIRvxParallelMasterRoute", {"ElecBranchable"}},
      {"QOTERvxParallelMasterRouteFluidic", "QOTIRvxParallelMasterRoute", occurrence},
      {"QOTERvxPartOcc", "QOTIRvxPart", {"ASMPRODUCT", "ZEVOccurrence"}},
      {"QOTERvxPartPrd", "QOTIRvxPart", {"PCCMemZEVReference"}},
      {"QOTERvxPortAxis", "QOTIRvxPort", {"AxisSystem"}},
      {"QOTERvxRoutePrd", "QOTIRvxRoute", {"ASMPRODUCT", "ZEVOccurrence", "PCCMemZEVReference"}},
      {"QOTERvxSettings", "QOTIRvxSettings", {"QOTPiping", "QOTHVAC", "QOTRaceway"}},
      {"QOTERvxSplitOcc", "QOTIRvxSplit", occurrence},
  };

  const RegistrationLog log;
  TheModule().Register();
  ASSERT_EQ(log.Entries().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(testing::Message() << "entry " << i + 1 << ", " << row.className);
    EXPECT_EQ(log.Entries()[i].className, row.className);
    EXPECT_EQ(log.Entries()[i].interfaceName, row.interfaceName);
    for (const char* lateType : row.lateTypes) {
      EXPECT_TRUE(Answers(*QOTMake<QOTObject>(lateType), IID(row.interfaceName))) << lateType;
    }
  }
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
