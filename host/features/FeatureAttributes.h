#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/features/Feature.h"
#include "host/knowledge/AttributeSet.h"

namespace host {

/// What QOTISpecAttrAccess reads. A feature that is computed from one of them holds a link to it.
AttributeSet& AttributesOf(Feature& feature);
/// The values of an application's extension of the feature, which this adds when it is not there.
AttributeSet& ExtensionOf(Feature& feature, const QOTUnicodeString& name);
/// What an object holds as it stands, adding nothing: its own attributes under an empty name, then each application's
/// extension under its name, in the order of the names.
std::vector<std::pair<std::string, const AttributeSet*>> StoredAttributesOf(const QOTBaseUnknown& object);

}  // namespace host
