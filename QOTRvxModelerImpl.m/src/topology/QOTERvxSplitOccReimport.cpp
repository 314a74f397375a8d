// Gives the copied points back what their originals take from other products.
#include <array>

#include <features/QOTIPVQPointKinds.h>
#include <product/QOTOrzProdServices.h>
#include <runtime/QOTIAlias.h>

#include "support/Features.h"
#include "support/Guarded.h"
#include "support/Imports.h"
#include "support/Routes.h"
#include "topology/PointInputs.h"
#include "topology/QOTERvxSplitOccSteps.h"

namespace rvx {
namespace {

constexpr char kCenterBundleRelation[] = "RelationCenterBundle";

/// For each coordinate, the relation that drives it or null; all null when a coordinate is missing.
std::array<QOTIAlias_var, 3> DrivingRelationsOf(QOTIPVQPointCoord& point) {
  QOTILmvParm_var x;
  QOTILmvParm_var y;
  QOTILmvParm_var z;
  if (FAILED(point.GetCoordinates(x, y, z)) || !x || !y || !z) return {};
  return {x->GetDrivingRelation(), y->GetDrivingRelation(), z->GetDrivingRelation()};
}

// True when at least one coordinate is driven and each driven one has this alias. With x and y
// driven by it and z free the answer is true; with x driven by it and y by another relation, or
// with none driven, it is false.
bool IsCoordPointDrivenByCenterBundle(QOTIPVQPointCoord& point) {
  bool driven = false;
  Guarded([&] {
    for (const QOTIAlias_var& relation : DrivingRelationsOf(point)) {
      if (!relation) continue;
      driven = relation->GetAlias() == kCenterBundleRelation;
      // One foreign relation settles it: without the break, a match on a later coordinate would
      // turn the answer back to true.
      if (!driven) break;
    }
    return S_OK;
  });
  return driven;
}

/// Copying gives a relation a name of its own, and a point of a bundle is known by that name.
void NameBundleRelations(QOTIPVQPointCoord& point) {
  for (const QOTIAlias_var& relation : DrivingRelationsOf(point)) {
    if (relation) relation->SetAlias(kCenterBundleRelation);
  }
}

bool HasCurve(const QOTIPVQPointTangent_var& point) {
  QOTISpecObject_var curve;
  return SUCCEEDED(point->GetInput1(curve)) && curve;
}

class Reimporter {
 public:
  Reimporter(const RouteSplit::Half& copy, QOTIPrdObject_var root)
      : copy_(copy), part_(PartHolding(copy.geometry)), root_(std::move(root)) {}

  // A coordinate point only has its relations renamed, a point of no shape kind is replaced as a
  // whole, and the other kinds keep their copied point and get new inputs.
  void Reimport(const QOTISpecObject_var& original, const QOTISpecObject_var& copied, int index) const {
    if (const QOTIPVQPointCoord_var from{original}, to{copied}; from && to) {
      // The original is asked, because the relations of the copy no longer bear the alias.
      if (IsCoordPointDrivenByCenterBundle(*from)) NameBundleRelations(*to);
      return;
    }
    const PointKind kind = KindOfCopiedPoint(original, copied);
    if (kind == PointKind::kNoShapePoint) return ReplaceByImport(original, copied, index);
    if (kind == PointKind::kTangent && !HasCurve(original)) return;
    // Turns an input of the original into its import in the copy's part, or null when its source
    // or occurrence is not found.
    ReimportInputs(kind, original, copied, [&](const QOTISpecObject_var& input) -> QOTISpecObject_var {
      const std::optional<ImportSource> source = SourceOfInput(kind, input);
      const QOTIPrdObject_var occurrence = source ? OccurrenceOf(*source) : nullptr;
      return occurrence ? ImportInto(part_, source->feature, occurrence, copy_.route) : nullptr;
    });
  }

 private:
  std::optional<ImportSource> SourceOfInput(PointKind kind, const QOTISpecObject_var& input) const {
    if (kind == PointKind::kCentre) return FirstSourceOf(input, copy_.route);
    return kind == PointKind::kTangent ? SourceOf(input, copy_.route) : SourceOf(input);
  }

  // Looks the product up under the root of the copy's route; null when that fails.
  QOTIPrdObject_var OccurrenceOf(const ImportSource& source) const {
    QOTIPrdObject_var occurrence;
    const HRESULT result = QOTOrzProdServices::GetPrdObjOccInRootContext(nullptr, source.product, occurrence, root_);
    return SUCCEEDED(result) ? occurrence : nullptr;
  }

  void ReplaceByImport(const QOTISpecObject_var& original, const QOTISpecObject_var& copied, int index) const {
    const std::optional<ImportSource> source = SourceOf(original, copy_.route);
    if (!source) return;
    const QOTISpecObject_var import = ImportInto(part_, source->feature, OccurrenceOf(*source), copy_.route);
    // The copied point may go only once the import has taken its place in the geometry; if the
    // swap fails, it stays.
    if (import && SUCCEEDED(copy_.geometry->SetPointAtIndex(import, index, /*markDirty=*/false)))
      DeleteIfUnused(copied);
  }

  // Held by reference, so the split must outlive this object.
  const RouteSplit::Half& copy_;
  QOTIPrtPart_var part_;
  QOTIPrdObject_var root_;
};

}  // namespace

// Pairs the points by equal index, the source's point 5 with the copy's point 5, so both halves
// must still have all their points.
HRESULT ReimportAllPointInputs(const RouteSplit& split) {
  QOTIPrdObject_var root;
  if (FAILED(QOTIPrdObject_var(split.copy.route)->GetContextProduct(root.PutVoid(), IID_QOTIPrdObject)) || !root) {
    return E_FAIL;
  }
  return Guarded([&] {
    const Reimporter reimporter(split.copy, root);
    for (int index = 1; index <= split.pointCount; ++index) {
      // Returns no result, so a point that is left as it was copied does not fail the whole step.
      reimporter.Reimport(PointAt(split.source.geometry, index), PointAt(split.copy.geometry, index), index);
    }
    return S_OK;
  });
}

}  // namespace rvx
