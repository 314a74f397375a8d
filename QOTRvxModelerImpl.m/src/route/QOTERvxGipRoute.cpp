#include "route/QOTERvxGipRoute.h"

#include <exchange/QOTCopyPaste.h>
#include <features/QOTIBuild.h>
#include <features/QOTIPVQFactory.h>
#include <features/QOTIPrtFactory.h>
#include <geometry/QOTEngTopoServices.h>

#include "support/Domain.h"
#include "support/Features.h"
#include "support/Guarded.h"
#include "support/Routes.h"

namespace rvx {
namespace {

using Topology = QOTEngTopoServices;

QOTIWqmGeomRoute_var FindGeomRouteOfProduct(QOTBaseUnknown* product) {
  if (!QOTIOrzObject_var(product)) return nullptr;
  if (const QOTIRvxRoute_var route = DisciplineInterface<QOTIRvxRoute>(product)) return GeomRouteOf(route);

  const QOTIOrzPhysReference_var reference(product);
  QOTISpecObject_var geometry;
  return reference && SUCCEEDED(reference->GetFeatureByType("", kGeomRouteType, geometry)) ? geometry : nullptr;
}

QOTIPLMProducts_var ProductOf(const QOTIPsiRepresentationReference_var& representation) {
  QOTListValQOTBaseUnknown_var instances;
  if (!representation || FAILED(representation->ListRepInstances(instances)) || instances.IsEmpty()) return nullptr;
  const QOTIPrdObject_var instance(instances[1]);
  QOTIPrdObject_var father;
  return instance && SUCCEEDED(instance->GetFatherProduct(father.PutVoid(), IID_QOTIPrdObject)) ? father : nullptr;
}

/// The last sweep of the first sweep set.
QOTISpecObject_var SweepOf(QOTIWqmGeomRoute* geometry) {
  for (const QOTISpecObject_var& set : ChildrenOf(geometry, QOTIMmiGeometricalSet::ClassName())) {
    if (set->GetTypeName() != kSweepSetType) continue;
    QOTISpecObject_var sweep;
    for (const QOTISpecObject_var& feature : ChildrenOf(set, QOTISpecObject::ClassName())) {
      if (feature->GetTypeName() == kSweepType) sweep = feature;
    }
    return sweep;
  }
  return nullptr;
}

struct SourceRoute {
  QOTISpecObject_var sweep;
  QOTISpecObject_var curve;
};

SourceRoute GetRouteSweepAndCurve(QOTBaseUnknown* source) {
  const QOTIWqmGeomRoute_var geometry = FindGeomRouteOfProduct(ProductOf(source));
  return {SweepOf(geometry), RouteCurveOf(geometry)};
}

/// The face at the start of the curve or, when none lies there, the last one. Nothing when the centre of a face cannot
/// be read, since the last face would then be taken for one at the start.
QOTCell_var StartFaceOf(QOTBody* sweep, QOTBody* curve) {
  constexpr double kAtStart = 0.0001;
  QOTMathPoint start;
  QOTMathPoint end;
  QOTList<QOTCell_var> faces;
  if (FAILED(Topology::GetTopoCurveExtremities(curve, start, end)) ||
      FAILED(Topology::GetBodyCells(sweep, Topology::kFaceDimension, faces)) || faces.IsEmpty()) {
    return nullptr;
  }
  for (const QOTCell_var& face : faces) {
    QOTMathPoint centre;
    if (FAILED(Topology::GetFaceCenter(face, centre))) return nullptr;
    if (centre.DistanceTo(start) < kAtStart) return face;
  }
  return faces[faces.Size()];
}

QOTBody_var BoundaryOfStartFace(const SourceRoute& route) {
  const QOTBody_var sweep = Topology::GetBody(route.sweep);
  const QOTCell_var face = StartFaceOf(sweep, Topology::GetBody(route.curve));
  if (!face) return nullptr;

  const QOTGeoFactory_var factory = sweep->GetFactory();
  const QOTBody_var shell = Topology::CreateBody(factory, {face}, Topology::kFaceDimension);
  const QOTSoftwareConfiguration_var configuration = QOTMfAlgoConfigServices::CreateCurrentConfiguration();
  const QOTBody_var boundary = Topology::ExtractShellBoundary(shell, {configuration});
  return QOTMfTopoServices::DuplicateBody(boundary, factory, {configuration});
}

/// The profile is dumped only in order to be pasted without a link; the dump does not stay.
QOTISpecObject_var CreateProfileImage(const SourceRoute& route, const QOTIPrtPart_var& part,
                                      const QOTISpecObject_var& father) {
  QOTBody_var boundary = BoundaryOfStartFace(route);
  QOTISpecObject_var dump;
  if (!boundary || FAILED(QOTEngPVQServices::DumpBody(boundary, "Profile", father, dump))) return nullptr;

  QOTListValQOTISpecObject_var pasted;
  Guarded([&] {
    const QOTIContainer_var container = father->GetFeatureContainer();
    part->SetCurrentFeature(father);
    return CopyPaste(container, kPasteAsResult, {dump}, container, part, pasted);
  });
  Topology::RemoveBody(boundary);
  QOTOrzPartServices::RemovePartFeature(dump);
  return pasted.Size() == 1 ? pasted[1] : nullptr;
}

QOTISpecObject_var CreateSweepImage(const QOTISpecObject_var& curve, const QOTISpecObject_var& profile,
                                    const QOTIPrtPart_var& part) {
  part->SetCurrentFeature(part->GetMainBody());
  const QOTIPrtFactory_var factory = QOTISpecObject_var(part)->GetFeatureContainer();
  const QOTISweep_var sweep = factory ? factory->CreateSweep() : nullptr;
  if (!sweep || FAILED(sweep->SetProfile(profile)) || FAILED(sweep->SetCenterCurve(curve))) return nullptr;
  QOTISpecObject_var solid(sweep);
  solid->FinishFeature();
  return solid;
}

QOTIPrtPart_var TargetPartOf(QOTIGipManager& manager) {
  QOTBaseUnknown_var target;
  QOTBaseUnknown_var container;
  manager.GetTargetObject(target);
  manager.GetTargetContainer(target, kPartContainerType, container);
  const QOTIPrtContainer_var partContainer(container);
  return partContainer ? QOTIPrtPart_var(partContainer->GetPart()) : QOTIPrtPart_var(target);
}

/// Only for a route whose curve and sweep both belong to the import.
QOTISpecObject_var ImageOfCurve(QOTIGipManager& manager, const SourceRoute& route) {
  QOTBaseUnknown_var ofCurve;
  QOTBaseUnknown_var ofSweep;
  if (FAILED(manager.FindImage(route.curve, ofCurve)) || !ofCurve) return nullptr;
  if (FAILED(manager.FindImage(route.sweep, ofSweep)) || !ofSweep) return nullptr;
  QOTBaseUnknown_var image;
  return SUCCEEDED(manager.MakeImage(ofSweep, route.curve, image)) ? image : nullptr;
}

}  // namespace

QOTERvxGipRoute::QOTERvxGipRoute(QOTISpecObject* related)
    : Extension(related), relatedContainer_(related ? related->GetFeatureContainer() : nullptr) {
  InitializeGIPType(strGIPType_QOTERvxGipRoute);
}

HRESULT QOTERvxGipRoute::GetGIPType(QOTIGipType_var& type) {
  return MakeIfNeededGIPType(type, strGIPType_QOTERvxGipRoute);
}

HRESULT QOTERvxGipRoute::GetGIPContainer(QOTIGipContainer_var& container) {
  if (!container) QOTCreateGlobalImportContainer(container);
  return container && relatedContainer_ ? container->Initialize(kPartContainerType, relatedContainer_) : E_FAIL;
}

HRESULT QOTERvxGipRoute::Unstream(QOTBaseUnknown* /*stream*/, const QOTIGipContainer_var& source) {
  if (!source) return E_FAIL;
  source->GetContainer(relatedContainer_);
  return relatedContainer_ ? S_OK : E_FAIL;
}

HRESULT QOTERvxGipRoute::CreateImage(const QOTIGipManager_var& manager, QOTIGipObject_var& image) {
  image = nullptr;
  if (!manager) return E_INVALIDARG;

  return Guarded([&] {
    QOTBaseUnknown_var source;
    manager->GetSourceObject(source);
    const QOTIPrtPart_var part = TargetPartOf(*manager);
    const SourceRoute route = GetRouteSweepAndCurve(source);
    if (!route.sweep || !route.curve) return E_FAIL;

    const QOTISpecObject_var curve = ImageOfCurve(*manager, route);
    const QOTISpecObject_var father = curve ? curve->GetFather() : nullptr;
    const QOTISpecObject_var profile = father && part ? CreateProfileImage(route, part, father) : nullptr;
    const QOTISpecObject_var solid = profile ? CreateSweepImage(curve, profile, part) : nullptr;
    if (solid) image = QOTMake<QOTERvxGipRoute>(solid);
    return image ? S_OK : E_FAIL;
  });
}

}  // namespace rvx
