/*
 * Reads ports, their geometry and the size attribute through the interfaces of a product or
 * discipline, and gives an empty or null result when a step fails.
 */
#include "support/Ports.h"

#include <routing/QOTIOrzPorts.h>
#include <routing/QOTOrzServices.h>

#include "support/Domain.h"

namespace rvx {

QOTCountedList PortsOf(QOTBaseUnknown* product) {
  const QOTIOrzPorts_var owner(product);
  QOTCountedList ports;
  // A failed listing gives a new empty list, so ports gathered before the failure do not get out.
  if (!owner || FAILED(owner->ListPorts(DisciplineOf(product), ports))) return {};
  return ports;
}

QOTIRvxPort_var PortGeometryOf(QOTBaseUnknown* product, QOTBaseUnknown* port) {
  QOTILinkableObject_var geometry;
  // The result code is not looked at; the geometry alone tells the outcome.
  QOTOrzPLMObjServices::GetPortGeometry(QOTIPrdObject_var(product), QOTIPLMPort_var(port), geometry.Put());
  return geometry;
}

QOTUnicodeString SizeAttributeOf(const QOTUnicodeString& discipline) {
  const QOTIOrzApplication_var application = AskDiscipline<QOTIOrzApplication>(discipline);
  QOTUnicodeString name;
  return application && SUCCEEDED(application->GetPortSizeAttributeName(name)) ? name : "";
}

}  // namespace rvx
