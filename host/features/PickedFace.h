#pragma once

#include "host/features/Feature.h"

namespace host {

/// An end face of a solid as a user picks it: it is no feature, but answers QOTIFeaturize. The face's plane has its
/// normal outward; a face that is picked from inside faces the other way.
QOTBaseUnknown_var PickEndFace(Feature& solid, int number, bool fromInside);

}  // namespace host
