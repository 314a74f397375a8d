/*
 * Lets an engineering point into the import only if it has a main direction or is in use, and
 * leaves the creation of its objects to the inherited adapter.
 */
#include "route/QOTERvxEngPointGlobalImport.h"

#include <routing/QOTIWqmRoutePoints.h>

namespace rvx {
namespace {

bool HasDirection(const QOTIWqmGeomDirectionalPoint_var& point) {
  QOTISpecObject_var direction;
  return point && SUCCEEDED(point->GetDirection(direction, QOTIWqmGeomDirectionalPoint::kMainDirection)) && direction;
}

bool IsInUse(const QOTIWqmGeomComputedPoint_var& point) {
  if (!point) return false;
  QOTUnicodeString usage;
  point->GetUsage(usage);
  // Any usage text other than this one counts as in use.
  return usage != "NotUse";
}

}  // namespace

HRESULT QOTERvxEngPointGlobalImport::CreateSynchronizableObjects(const QOTIGipObject_var& father,
                                                                 QOTListValQOTIGipObject& objects) {
  // S_FALSE is a success code, so a skipped point does not look like an error.
  if (!HasDirection(this) && !IsInUse(this)) return S_FALSE;
  return QOTEGipGlobalImportAdpt::CreateSynchronizableObjects(father, objects);
}

}  // namespace rvx
