// Gives the surviving route the points of the absorbed one.
#include <exchange/QOTCopyPaste.h>
#include <routing/QOTIOrzConnectable.h>
#include <routing/QOTIOrzPorts.h>
#include <routing/QOTIRvxGeometryFactory.h>
#include <routing/QOTIWqmSection.h>
#include <routing/QOTOrzAsmServices.h>
#include <routing/QOTRvxContext.h>
#include <routing/QOTRvxCreateGeoServices.h>
#include <routing/QOTWqmServices.h>

#include "support/Connections.h"
#include "support/Domain.h"
#include "support/Features.h"
#include "support/Guarded.h"
#include "support/Imports.h"
#include "support/Ports.h"
#include "support/Products.h"
#include "support/Results.h"
#include "support/Routes.h"
#include "topology/MergeJunction.h"
#include "topology/PointInputs.h"
#include "topology/QOTERvxMergeOcc.h"

namespace rvx {
namespace {

/// Junction points that are no further apart than this many millimetres are one point.
constexpr double kSameJunction = 0.01;

QOTILmvParm_var SizeParameterOf(const QOTIWqmGeomRoute_var& geometry) {
  QOTILmvParm_var size;
  if (const QOTIWqmRoundSection_var round{geometry}) return SUCCEEDED(round->GetSizeParameter(size)) ? size : nullptr;
  const QOTIWqmSketchSection_var sketch(geometry);
  return sketch && SUCCEEDED(sketch->GetSizeParameter(size)) ? size : nullptr;
}

bool ArePlacedAlike(const QOTRvxContext& a, const QOTRvxContext& b) {
  QOTMathTransformation inverse;
  return SUCCEEDED(b.GetMatrix().ComputeInverse(inverse)) && (a.GetMatrix() * inverse).IsIdentity();
}

bool IsPortPoint(const QOTISpecObject_var& point) {
  bool onPort = false;
  return SUCCEEDED(QOTRvxPortServices::IsPortPoint(point, onPort)) && onPort;
}

HRESULT AddPointAtRouteEnd(QOTIWqmGeomRoute& route, const QOTISpecObject_var& point, bool atStart) {
  return route.AddPoint(point, atStart ? 1 : QOTIWqmGeomRoute::kLast, /*markDirty=*/false);
}

/// Keeps the section of a route from twisting, and with it the branch ports, when points are put before its first.
/// Its orientation is given at the start, so it must be carried back to each new start.
class SectionOrientation {
 public:
  explicit SectionOrientation(QOTIWqmGeomRoute& route) : route_(route) {
    QOTWqmServicesFactory::CreateQOTIWqmGeometricServices(services_.Put());
    route.GetResultFeature(sweep_);
    if (services_ && FAILED(services_->GetSweepOrientation(sweep_, up_))) services_ = nullptr;
  }

  /// `oldStart` is the present index of the point that was the first.
  HRESULT Restore(int oldStart, int count) const {
    if (!services_) return S_FALSE;
    std::vector<QOTMathPoint> points;
    for (int index = 1; index <= count; ++index) {
      const std::optional<QOTMathPoint> position = PositionOf(PointAt(&route_, index));
      if (!position) return E_FAIL;
      points.push_back(*position);
      if (index > oldStart && position->DistanceTo(points[oldStart - 1]) > kGeometricTolerance) break;
    }
    return services_->SetSweepOrientation(sweep_, CarryToStart(up_, points));
  }

 private:
  QOTIWqmGeomRoute& route_;
  QOTIWqmGeometricServices_var services_;
  QOTISpecObject_var sweep_;
  QOTMathVector up_;
};

/// What the imports of a product follow; nothing when that cannot be read. An import that answers as one follows
/// something, which can be told unless it cannot be read.
std::optional<std::vector<std::pair<QOTISpecObject_var, ImportSource>>> ImportsOf(QOTBaseUnknown* product) {
  const QOTIDescendants_var part(PartOf(product));
  if (!part) return std::nullopt;
  QOTListValQOTISpecObject_var imports;
  part->GetAllChildren(QOTIMmiContextualImport::ClassName(), imports);
  std::vector<std::pair<QOTISpecObject_var, ImportSource>> found;
  for (const QOTISpecObject_var& import : imports) {
    const std::optional<ImportSource> source = SourceOf(import, product);
    if (!source) return std::nullopt;
    found.emplace_back(import, *source);
  }
  return found;
}

/// Freezes the copies that `follower` has of one feature of the route, or of all when that is null.
HRESULT StopFollowing(QOTBaseUnknown* follower, QOTBaseUnknown* route, const QOTISpecObject_var& feature) {
  const auto imports = ImportsOf(follower);
  if (!imports) return E_FAIL;
  for (const auto& [import, source] : *imports) {
    if (source.product != route || (feature && source.feature != feature)) continue;
    UpdateFeature(import);
    if (FAILED(QOTRvxPortServices::BreakLink(import))) return E_FAIL;
  }
  return S_OK;
}

/// Adds the products that `follower` has copies from, unless they are listed. False when they cannot be read.
bool AddFollowed(QOTBaseUnknown* follower, QOTListValQOTBaseUnknown_var& products) {
  const auto imports = ImportsOf(follower);
  if (!imports) return false;
  for (const auto& [import, source] : *imports) {
    if (products.Locate(source.product) == 0) products.Append(source.product);
  }
  return true;
}

/// Cuts the links by which `follower` depends on `route`, also through other products: once the two are one, these
/// would make it depend on itself.
HRESULT StopDependingOn(QOTBaseUnknown* follower, QOTBaseUnknown* route) {
  QOTListValQOTBaseUnknown_var followed;
  if (!AddFollowed(follower, followed)) return E_FAIL;
  for (const QOTBaseUnknown_var& product : followed) {
    QOTListValQOTBaseUnknown_var reached{product};
    for (int i = 1; i <= reached.Size() && reached.Locate(route) == 0; ++i) {
      if (!AddFollowed(reached[i], reached)) return E_FAIL;
    }
    if (reached.Locate(route) > 0 && FAILED(StopFollowing(follower, product, nullptr))) return E_FAIL;
  }
  return S_OK;
}

/// The port at that end is about to move, and would take along whatever is on it.
HRESULT VacateEndPort(QOTBaseUnknown* route, RouteEnd end) {
  QOTIPLMPort_var port;
  if (FAILED(FindEndPort(route, end, port))) return E_FAIL;
  if (!port) return S_OK;
  const QOTISpecObject_var geometry = PortGeometryOf(route, port);
  std::vector<Connection> connections;
  if (!geometry || ListConnections(route, connections) != S_OK) return E_FAIL;
  for (const Connection& other : connections) {
    if (other.ownConnector == port && FAILED(StopFollowing(other.object, route, geometry))) return E_FAIL;
  }

  QOTIPrdObject_var part;
  QOTIPLMPort_var partPort;
  QOTBaseUnknown_var assembly;
  if (FAILED(QOTOrzProdLinkServices::GetPortConnectedPort(route, port, part, partPort, assembly))) return E_FAIL;
  return assembly ? QOTOrzAsmServices::DeleteMCX(assembly) : S_OK;
}

}  // namespace

/// Makes points in the part of the surviving route, each as much like its original as its kind allows.
class QOTERvxMergeOcc::PointCarrier {
 public:
  PointCarrier(const Side& from, const Side& to) : from_(from), to_(to) {}

  /// Null when not even a point by coordinates can be made.
  QOTISpecObject_var Carry(const QOTISpecObject_var& point) const {
    const QOTISpecObject_var copy = GuardedOr(QOTISpecObject_var(), [&] { return CopyPointIntoRoutePart(point); });
    return copy ? copy : RecreatePointAtLocalPosition(point);
  }

 private:
  QOTISpecObject_var CopyPointIntoRoutePart(const QOTISpecObject_var& point) const {
    if (const std::optional<ImportSource> source = SourceOf(point, to_.occurrence)) return Import(*source);

    // The links of port points and of parallel points are made again later, for which a plain point keeps the place.
    if (!placedAlike_ || IsPortPoint(point) || QOTIWqmParallelPoint_var(point)) return nullptr;
    // A copy of a computed point would not have its neighbours.
    if (QOTIWqmGeomComputedPoint_var(point)) return nullptr;

    if (QOTRvxCreateGeoServices::IsPOFPoint(point)) {
      QOTISpecObject_var made = RecreatePointAtLocalPosition(point);
      if (made && SUCCEEDED(UpdatePofPointForSection(made, point))) made->FinishFeature();
      return made;
    }

    QOTISpecObject_var copy = CopyPasteIntoPart(point);
    if (!copy || (SUCCEEDED(ReimportPointInputs(point, copy)) && Finish(copy, point))) return copy;
    QOTRvxPortServices::BreakLink(copy);
    DeleteFeature(copy);
    return nullptr;
  }

  QOTISpecObject_var Import(const ImportSource& source) const {
    return ImportInto(part_, source.feature, source.product, to_.occurrence);
  }

  QOTISpecObject_var CopyPasteIntoPart(const QOTISpecObject_var& point) const {
    QOTListValQOTISpecObject_var copies;
    CopyPaste(point->GetFeatureContainer(), format_, {point}, container_, part_, copies);
    return copies.IsEmpty() ? nullptr : copies[1];
  }

  HRESULT ReimportPointInputs(const QOTISpecObject_var& point, const QOTISpecObject_var& copy) const {
    return Guarded([&] {
      const ReimportInput reimport = [this](const QOTISpecObject_var& input) {
        const std::optional<ImportSource> source = SourceOf(input, to_.occurrence);
        return source ? Import(*source) : nullptr;
      };
      const PointKind kind = KindOfCopiedPoint(point, copy);
      if (kind == PointKind::kNoShapePoint) reimport(copy);
      ReimportInputs(kind, point, copy, reimport);
      return S_OK;
    });
  }

  /// A copy that lacks an input has no position, or another one, and would break or bend the merged route.
  static bool Finish(const QOTISpecObject_var& copy, const QOTISpecObject_var& original) {
    copy->FinishFeature();
    const std::optional<QOTMathPoint> position = PositionOf(copy);
    const std::optional<QOTMathPoint> expected = PositionOf(original);
    return position && expected && position->DistanceTo(*expected) <= kGeometricTolerance;
  }

  QOTISpecObject_var RecreatePointAtLocalPosition(const QOTISpecObject_var& point) const {
    constexpr int kUpdate = 1;
    const std::optional<QOTMathPoint> position = PositionOf(point, from_.occurrence);
    QOTISpecObject_var made;
    if (!position || !factory_) return nullptr;
    const HRESULT result =
        factory_->CreatePoint(context_.GetLocalPosition(*position), part_, made.Put(), kHidden, kUpdate);
    return SUCCEEDED(result) ? made : nullptr;
  }

  /// The point follows the surviving section, unless that is the larger one.
  HRESULT UpdatePofPointForSection(const QOTISpecObject_var& point, const QOTISpecObject_var& original) const {
    constexpr double kSameSizeInMetres = 0.001;
    const QOTISpecObject_var father = QOTISpecObject_var(to_.geometry)->GetFather();
    const QOTILmvParm_var size = SizeParameterOf(to_.geometry);
    const std::optional<double> surviving = RealOf(size);
    const std::optional<double> absorbed = RealOf(SizeParameterOf(from_.geometry));
    if (!father || !surviving || !absorbed) return E_FAIL;
    if (*surviving - *absorbed >= kSameSizeInMetres) return S_OK;
    return OkOrFail(QOTRvxCreateGeoServices::UpdateAsPOFPoint(father, original, point, size));
  }

  const Side& from_;
  const Side& to_;
  const QOTUnicodeString format_ = kPasteAsSpecified;
  const QOTRvxContext context_{to_.occurrence};
  const bool placedAlike_ = ArePlacedAlike(context_, QOTRvxContext(from_.occurrence));
  const QOTISpecObject_var part_ = PartOf(to_.occurrence);
  const QOTIContainer_var container_ = part_ ? part_->GetFeatureContainer() : nullptr;
  const QOTIRvxGeometryFactory_var factory_{container_};
};

HRESULT QOTERvxMergeOcc::TransferRoutePoints(Job& job, const BranchPoints& branchPoints) {
  MergeLayout& layout = job.layout;
  const auto junction1 = PositionOf(PointAt(job.survivor.geometry, layout.Junction1()), job.survivor.occurrence);
  const auto junction2 = PositionOf(PointAt(job.absorbed.geometry, layout.Junction2()), job.absorbed.occurrence);
  if (!junction1 || !junction2 || FAILED(ReleaseJunction(job))) return E_FAIL;
  layout.junctionDropped = !job.joinMode && junction1->DistanceTo(*junction2) <= kSameJunction;

  const SectionOrientation orientation(*job.survivor.geometry);
  if (FAILED(AddAbsorbedPoints(job, branchPoints))) return E_FAIL;
  if (!layout.junctionAtStart1) return S_OK;
  return OkOrFail(orientation.Restore(layout.MergedJunction1(), PointCountOf(job.survivor.route)));
}

/// From the junction to the far end, each with its bend radius.
HRESULT QOTERvxMergeOcc::AddAbsorbedPoints(Job& job, const BranchPoints& branchPoints) {
  MergeLayout& layout = job.layout;
  QOTIWqmGeomRoute& from = *job.absorbed.geometry;
  QOTIWqmGeomRoute& to = *job.survivor.geometry;
  double defaultRadius = 0.0;
  if (FAILED(to.GetDefaultBendRadius(defaultRadius))) return E_FAIL;

  const PointCarrier carrier(job.absorbed, job.survivor);
  int count = layout.count1;
  for (int step = layout.junctionDropped ? 1 : 0; step < layout.count2; ++step) {
    const int index = layout.junctionAtStart2 ? 1 + step : layout.count2 - step;
    const QOTISpecObject_var point = PointAt(&from, index);
    if (!point) return E_FAIL;
    // Computed points are left out, unless the route ends there or a branch would lose its footing.
    const bool inner = index > 1 && index < layout.count2;
    if (QOTIWqmGeomComputedPoint_var(point) && inner) {
      const std::optional<bool> needed = HasBranchBeside(job.absorbed, index, branchPoints);
      // Those at which an insulation ends have been freed: one that is still computed was not seen as one then.
      const std::optional<Limits> ending = CollectInsulationLimits(job.absorbed, index);
      if (!needed || !ending || !ending->empty()) return E_FAIL;
      if (!*needed) {
        layout.skippedPointIndices.Append(index);
        continue;
      }
    }

    double radius = 0.0;
    if (FAILED(from.GetBendRadiusAtPoint(index, radius)) && FAILED(from.GetDefaultBendRadius(radius))) return E_FAIL;
    const QOTISpecObject_var copy = carrier.Carry(point);
    if (!copy || FAILED(AddPointAtRouteEnd(to, copy, layout.junctionAtStart1))) return E_FAIL;
    ++count;
    if (radius != defaultRadius && FAILED(to.SetBendRadiusAtPoint(layout.junctionAtStart1 ? 1 : count, radius))) {
      return E_FAIL;
    }
  }
  return S_OK;
}

HRESULT QOTERvxMergeOcc::ReleaseJunction(const Job& job) {
  const int index = job.layout.Junction1();
  const QOTIRvxRoute_var& route = job.survivor.route;
  const QOTISpecObject_var point = PointAt(route, index);
  if (QOTIMmiContextualImport_var(point) || QOTIMechanicalImportInternal_var(point)) {
    int linkedIndex = -1;
    if (SUCCEEDED(route->UpdatePointLink(index, job.absorbed.route, &linkedIndex, 0, kNoOccurrence, nullptr)) &&
        FAILED(route->UpdatePointAtIndex(&index, kNoOccurrence))) {
      return E_FAIL;
    }
  }
  const QOTIPLMNavOccurrence_var& survivor = job.survivor.occurrence;
  const QOTIPLMNavOccurrence_var& absorbed = job.absorbed.occurrence;
  if (FAILED(StopDependingOn(absorbed, survivor)) || FAILED(StopDependingOn(survivor, absorbed))) return E_FAIL;
  return VacateEndPort(survivor, job.layout.junctionAtStart1 ? RouteEnd::kFirst : RouteEnd::kLast);
}

}  // namespace rvx
