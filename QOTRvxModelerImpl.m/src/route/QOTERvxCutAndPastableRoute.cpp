/*
 * Pastes a route through the inherited update but withholds the target paths from it, then appends
 * the route to the part found on the single target path. A route in a clipboard container, or a
 * call without paths, does nothing and returns 0.
 */
#include "route/QOTERvxCutAndPastableRoute.h"

#include <features/QOTIPrtPart.h>

namespace rvx {

int QOTERvxCutAndPastableRoute::Update(QOTBaseUnknown_Associations& associations, const QOTFormat* format,
                                       const QOTListValQOTBaseUnknown_var* targetPaths) {
  const QOTISpecObject_var route(GetImpl());
  if (!route) return 0;
  const QOTIContainer_var container = route->GetFeatureContainer();
  if ((container && QOTSpecIsClipSource(container) != 0) || !targetPaths) return 0;

  // The list counts from 1; with several targets no part is chosen.
  const QOTPathElement_var path = targetPaths->Size() == 1 ? (*targetPaths)[1] : nullptr;
  const QOTIDescendants_var part =
      QOTBaseUnknown_var::Adopt(path ? path->FindElement(QOTIPrtPart::ClassId()) : nullptr);

  const QOTListValQOTBaseUnknown_var noPaths;
  const int result = QOTECutAndPastableFMAdpt::Update(associations, format, &noPaths);
  if (part) part->Append(route);
  return result;
}

}  // namespace rvx
