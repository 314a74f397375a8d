#pragma once

#include <vector>

#include <routing/QOTIOrzGroup.h>

namespace host {

class Occurrence;

// A group lives for as long as it has a member or a handle.
QOTIOrzGroup_var MakeGroup();
QOTIOrzLogicalLine_var MakeLogicalLine();
/// The group that owns an occurrence, then the logical lines that it was added to, in that order.
std::vector<QOTBaseUnknown*> GroupsOf(const Occurrence& occurrence);

}  // namespace host
