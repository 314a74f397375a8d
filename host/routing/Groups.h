#pragma once

#include <routing/QOTIOrzGroup.h>

namespace host {

// A group lives for as long as it has a member or a handle.
QOTIOrzGroup_var MakeGroup();
QOTIOrzLogicalLine_var MakeLogicalLine();

}  // namespace host
