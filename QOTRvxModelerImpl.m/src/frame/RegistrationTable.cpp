/*
 * Expands the same list of rows twice to make the module known to the runtime. The first pass
 * defines the metaclasses and exported factories, and the second lists one registration function
 * per row in a table between two nulls. The second pass takes the addresses of the factories, so
 * it must follow the first. The module object is built from that table, and the registration
 * functions return its address.
 */
#include <iterator>

#include "flexible/QOTERvxFlexCurveBuild.h"
#include "flexible/QOTERvxFlexCurveComputation.h"
#include "flexible/QOTERvxFlexCurveInternalParameter.h"
#include "flexible/QOTERvxFlexParameter.h"
#include "flexible/QOTERvxFlexWarningsAccess.h"
#include "flexible/QOTERvxKORDABuild.h"
#include "flexible/QOTERvxKRDCableDefinition.h"
#include "flexible/QOTERvxKRDCableServices.h"
#include "frame/LateTypes.h"
#include "frame/Registration.h"
#include "insulation/QOTERvxInsulatedOcc.h"
#include "insulation/QOTERvxInsulatedPart.h"
#include "insulation/QOTERvxInsulatedRouteOcc.h"
#include "insulation/QOTERvxInsulationRouteOcc.h"
#include "route/QOTEFluMovable.h"
#include "route/QOTERvxAttAccGeoMod.h"
#include "route/QOTERvxAxisSystemFactory.h"
#include "route/QOTERvxCablewaySegment.h"
#include "route/QOTERvxCutAndPastableRoute.h"
#include "route/QOTERvxEngPointGlobalImport.h"
#include "route/QOTERvxGeomAttributesAccess.h"
#include "route/QOTERvxGeometryFactory.h"
#include "route/QOTERvxGipRoute.h"
#include "route/QOTERvxPartOcc.h"
#include "route/QOTERvxPartPrd.h"
#include "route/QOTERvxPortAxis.h"
#include "route/QOTERvxRoutePrd.h"
#include "route/QOTERvxSettings.h"
#include "tables/QOTEOrzAutomatedOffsetTable.h"
#include "tables/QOTEOrzConnectionTechnoTable.h"
#include "tables/QOTEOrzDirectionalLengthTable.h"
#include "tables/QOTEOrzSpoolRuleTable.h"
#include "topology/QOTERvxManageBranchPosition.h"
#include "topology/QOTERvxMergeOcc.h"
#include "topology/QOTERvxMultiBranchableInstance.h"
#include "topology/QOTERvxMultiBranchableReference.h"
#include "topology/QOTERvxParallelMasterRouteElectrical.h"
#include "topology/QOTERvxParallelMasterRouteFluidic.h"
#include "topology/QOTERvxSplitOcc.h"

using namespace rvx::late_type;

// The metaclasses and the exported factories.
#define QOT_BOA QOT_DEFINE_BOA
#define QOT_TIE QOT_DEFINE_TIE
// Empty in this pass: the class gets its RowOf from its other row, and a second specialisation
// would not compile.
#define QOT_BY_NAME(Class)
#include "frame/RegistrationRows.def"
#undef QOT_BOA
#undef QOT_TIE
#undef QOT_BY_NAME

namespace rvx {
namespace {

#define QOT_BOA(Class, Interface, ...) &Register<Class, Interface, &CreateBOA##Interface##Class>,
#define QOT_TIE(Class, Interface, ...) &Register<Class, Interface, &CreateTIE##Interface##Class>,
#define QOT_BY_NAME(Class) &RegisterByName<Class>,

// Aligned as one word, so that the section holds the table and nothing else.
[[gnu::section("qmxom"), gnu::used, gnu::aligned(sizeof(void*))]] QOTRegistrationFunction table[] = {
    nullptr,
#include "frame/RegistrationRows.def"
    nullptr,
};

// Receives the addresses of the opening and the closing null. Priority 101 is the first one open
// to programs, so the object is constructed before globals of ordinary priority, which may already
// need it.
[[gnu::init_priority(101)]] QOTOMModule moduleObject({std::begin(table), std::end(table) - 1});

}  // namespace

QOTOMModule* ModuleObject() { return &moduleObject; }

}  // namespace rvx
