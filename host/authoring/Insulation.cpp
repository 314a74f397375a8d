/*
 * Places insulation products beside a route or a part. Insulate uses AddInsulation for the empty
 * occurrence and then has the route's own interface lay it on the span.
 */
#include "host/authoring/Insulation.h"

#include <routing/QOTIRvxInsulatedRoute.h>

#include "host/authoring/Products.h"
#include "host/authoring/Require.h"
#include "host/math/Math.h"
#include "host/routing/Insulation.h"

namespace host {

OccurrenceHandle AddInsulation(QOTBaseUnknown* carrier, const std::string& name) {
  Occurrence& occurrence = Require(OccurrenceOf(carrier), "find what is to be insulated");
  const Discipline& discipline = RequireDiscipline(occurrence.Definition().Discipline().ConvertToChar());
  const Ref<KnowledgeType> type = KnowledgeType::Derive(discipline.insulationType, kInsulationType);
  Occurrence& insulation = Place(occurrence.Father(), *MakeDomainReference(discipline, *type, name), {});
  // A route gets no tie here; its insulation gets its span from InsulateSpan.
  if (IsProductOfType(carrier, kPartType)) TieToPart(insulation, occurrence);
  return &insulation;
}

OccurrenceHandle Insulate(QOTBaseUnknown* route, const SpanSpec& spec) {
  // The spec is in millimetres and the interface takes metres, so the default thickness of 20.0
  // goes in as 0.02.
  const double thickness = spec.thickness / kMillimetresPerMetre;
  const double setBack1 = spec.setBack1 / kMillimetresPerMetre;
  const double setBack2 = spec.setBack2 / kMillimetresPerMetre;
  OccurrenceHandle insulation = AddInsulation(route);
  // The occurrence must exist before this call, which takes it as the object to fill.
  Require(QOTIRvxInsulatedRoute_var(route)->InsulateSpan(insulation, &spec.start, &spec.end, spec.type, &thickness,
                                                         &setBack1, &setBack2),
          "insulate the span");
  return insulation;
}

}  // namespace host
