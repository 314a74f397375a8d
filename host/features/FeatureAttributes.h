#pragma once

#include "host/features/Feature.h"
#include "host/knowledge/AttributeSet.h"

namespace host {

/// What QOTISpecAttrAccess reads. A feature that is computed from one of them holds a link to it.
AttributeSet& AttributesOf(Feature& feature);
/// The values of an application's extension of the feature, which this adds when it is not there.
AttributeSet& ExtensionOf(Feature& feature, const QOTUnicodeString& name);

}  // namespace host
