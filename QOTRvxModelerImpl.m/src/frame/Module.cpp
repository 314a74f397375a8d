/*
 * Sets the console switch at load time and exports a function returning 1.
 */
#include "frame/Module.h"

#include <runtime/QOTVariables.h>

const bool rvx::kDisplayErrorsInConsole = QOTGetEnv("DisplayOrzErrorsInConsole") || QOTGetEnv("WEK_XQT_IN");

extern "C" QOT_EXPORT int VORNHALT_PUX2_INTERNAL_QOTRvxModelerImpl() { return 1; }
