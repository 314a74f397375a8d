#pragma once

#include <features/QOTISpecObject.h>
#include <product/QOTIPLMNavigation.h>
#include <product/QOTIPrdObject.h>

// Each of these takes any view of its argument, and gives null when a step on the way finds nothing.
namespace rvx {

inline constexpr bool kWithRootPlacement = true;

QOTIPLMNavReference_var ReferenceOf(QOTBaseUnknown* occurrence);
QOTIPLMNavInstance_var InstanceOf(QOTBaseUnknown* occurrence);
/// Of an occurrence, an instance or a reference.
QOTIPrdObject_var ReferenceProductOf(QOTBaseUnknown* product);

QOTIPsiRepresentationReference_var RepresentationOf(QOTBaseUnknown* product);
QOTISpecObject_var PartOf(QOTBaseUnknown* product);
/// The reference in whose part a feature lies.
QOTIPrdObject_var ProductOwning(QOTBaseUnknown* feature);

/// Whether effectivity is to be copied as an instance's expression, which may be empty.
bool CopiesEffectivityByExpression();
HRESULT CopyEffectivityExpression(QOTBaseUnknown* source, QOTBaseUnknown* target);

}  // namespace rvx
