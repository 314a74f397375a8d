#pragma once

#include "host/authoring/Model.h"
#include "host/routing/Disciplines.h"
#include "host/routing/GeomRoute.h"

// For the authoring sources.
namespace host {

Reference& RequireReference(const QOTBaseUnknown* product);
GeomRoute& RequireGeometry(const QOTBaseUnknown* route);
const Discipline& RequireDiscipline(const char* name);
/// Instantiates `reference` under `father`, and gives the new occurrence.
Occurrence& Place(QOTBaseUnknown* father, Reference& reference, const QOTMathTransformation& placement);

}  // namespace host
