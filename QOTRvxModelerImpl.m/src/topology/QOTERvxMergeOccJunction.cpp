// The last steps of a merge: the junction is cleaned, and the absorbed route is deleted.
#include <knowledge/QOTIQuvItmPreference.h>
#include <routing/QOTIOrzSpecification.h>
#include <routing/QOTIRvxGeometryFactory.h>
#include <routing/QOTRvxPortData.h>
#include <routing/QOTRvxUpdateServices.h>

#include "support/Features.h"
#include "support/Guarded.h"
#include "support/Products.h"
#include "support/Results.h"
#include "support/Routes.h"
#include "topology/MergeJunction.h"
#include "topology/QOTERvxMergeOcc.h"

namespace rvx {
namespace {

JunctionShape ShapeOfJunctionAt(QOTIRvxRoute* route, int later) {
  std::array<QOTMathPoint, 4> points;
  int index = later - 2;
  for (QOTMathPoint& point : points) {
    const std::optional<QOTMathPoint> position = PositionOf(PointAt(route, index++));
    if (!position) return {};
    point = *position;
  }
  return ShapeOfJunction(points);
}

/// Without the rest of its node: the points that count from a junction point still shape the route.
void RemoveJunctionPoint(QOTIRvxRoute& route, int index) {
  route.RemoveRoutePoint(&index, kNoOccurrence, nullptr, kPointOnly, nullptr, nullptr, kMarkDirty);
}

}  // namespace

/// A junction that cannot be cleaned stays as it is, which is no failure: the route is whole with it.
HRESULT QOTERvxMergeOcc::CleanMergeJunction(const Job& job) {
  return Guarded([&] {
    const Side& side = job.survivor;
    const HRESULT result = side.route->ManageMergePortLinks(job.absorbed.occurrence, job.map.oldIndices,
                                                            job.map.newIndices, nullptr, job.layout.SameDirection());
    if (!job.joinMode) return result;

    const int later = job.layout.MergedJunction1() + (job.layout.junctionAtStart1 ? 0 : 1);
    std::optional<Limits> atLater = CollectInsulationLimits(side, later);
    const std::optional<Limits> atEarlier = CollectInsulationLimits(side, later - 1);
    if (!atLater || !atEarlier) return result;

    const JunctionShape shape = ShapeOfJunctionAt(side.route, later);
    if (shape.kind == JunctionShape::kStraight) {
      if (atLater->empty()) RemoveJunctionPoint(*side.route, later);
      if (atEarlier->empty()) RemoveJunctionPoint(*side.route, later - 1);
    } else if (shape.kind == JunctionShape::kCorner) {
      if (FAILED(MakeCorner(side, later, shape.corner, *atLater, *atEarlier))) return E_FAIL;
    }
    return result;
  });
}

/// S_FALSE and no change when the corner point cannot be made or put in place.
HRESULT QOTERvxMergeOcc::MakeCorner(const Side& side, int later, const QOTMathPoint& position, const Limits& atLater,
                                    const Limits& atEarlier) {
  constexpr int kUpdate = 1;
  const QOTISpecObject_var part = PartOf(side.occurrence);
  const QOTIRvxGeometryFactory_var factory(part ? part->GetFeatureContainer() : nullptr);
  QOTISpecObject_var corner;
  if (!factory || FAILED(factory->CreatePoint(position, part, corner.Put(), kHidden, kUpdate))) return S_FALSE;

  // The replacement also fails when only the tidying after it does.
  side.route->ReplacePoint(corner, later, side.occurrence, kMarkDirty, kPointOnly);
  // A point that cannot be read may still be the corner, which the route then uses.
  if (const QOTISpecObject_var now = PointAt(side.route, later); now ? now != corner : IsUnused(corner)) {
    DeleteFeature(corner);
    return S_FALSE;
  }
  // The replacement moves the ends at the replaced point onto the corner itself, and fails the same when it cannot.
  for (const Limit& limit : atLater) {
    int start = 0;
    int end = 0;
    if (FAILED(limit.insulation->GetSpan(start, end)) || (limit.isFirst ? start : end) != later) return E_FAIL;
  }
  if (FAILED(MoveLimits(side, atEarlier, later))) return E_FAIL;
  RemoveJunctionPoint(*side.route, later - 1);
  return S_OK;
}

HRESULT QOTERvxMergeOcc::DeleteMergedRoute(const Side& absorbed) {
  return Guarded([&] {
    const QOTIPrdObject_var instance(InstanceOf(absorbed.occurrence));
    QOTIPrdObject_var fatherObject;
    if (instance) instance->GetFatherProduct(fatherObject.PutVoid(), IID_QOTIPrdObject);
    const QOTIPLMProducts_var father(fatherObject);
    if (!father) return E_FAIL;

    // Without this, what still follows the route could never be updated again.
    if (FAILED(QOTRvxUpdateManager().UpdateForDelete(*QOTMake<QOTRvxPortDataPart>(absorbed.occurrence)))) return E_FAIL;
    const QOTIQuvItmPreference_var preference = QOTIQuvItmPreference::GetInterface();
    if (!preference) return E_UNEXPECTED;

    if (const QOTIOrzPhysical_var physical{absorbed.occurrence}) {
      if (preference->PrefersPhysicalDelete() && SUCCEEDED(physical->DeletePhysical())) return S_OK;
      physical->PrepareRemoval();
    }
    return OkOrFail(father->RemoveProduct(QOTIPLMProducts_var(instance)));
  });
}

}  // namespace rvx
