/*
 * Builds a harness as a new part: one branch runs through the points of all segments in order, and
 * each segment then becomes a bundle under that branch.
 */
#include "host/authoring/Electrical.h"

#include "host/authoring/Products.h"
#include "host/features/Points.h"
#include "host/routing/Electrical.h"

namespace host {

Harness AddHarness(QOTBaseUnknown* father, const HarnessSpec& spec) {
  const auto reference = QOTMake<Reference>("Harness", *KnowledgeType::Derive(kElectricalBranchType, kPartType));
  reference->Attributes().Define(kElectricalSubtypeAttribute, Value::Text(spec.subtype));
  Container& container = reference->GetContainer();

  std::vector<Feature*> members{&CoordinatePoint::At(container, spec.start)};
  for (const HarnessSpec::Segment& segment : spec.segments) {
    for (const QOTMathPoint& point : segment.points) {
      // Addresses are compared, not coordinates, so a repeated position is not mistaken for the
      // end. Two segments of two points give five members, and the third is the branch point.
      if (&point == &segment.points.back() && &segment != &spec.segments.back()) {
        members.push_back(&container.Create<BranchPoint>(point));
      } else {
        members.push_back(&CoordinatePoint::At(container, point));
      }
    }
  }

  auto& branch = container.CreateUnder<ElectricalBranch>(container.RootPart(), members, spec.bendRadius);
  Harness harness{&Place(father, *reference, spec.placement), &branch};
  for (const HarnessSpec::Segment& segment : spec.segments) {
    harness.segments.Append(&container.CreateUnder<BundleSegment>(branch, segment.content, spec.profile));
  }
  // Updated once, when the branch has all its segments.
  Update(harness.product);
  return harness;
}

}  // namespace host
