/*
 * Brings a route into another container as features that stay linked to their sources. ImportRoute
 * checks its conditions, creates a set for the sweep, places images of the centre and of the
 * features at its points in it, and then passes itself to the route's CreateImage. Through the
 * other methods the route can ask for source, target and images. The map images_ ties each source
 * to its one image and is shared by ImportRoute, FindImage and MakeImage.
 */
#include "host/exchange/GlobalImport.h"

#include <runtime/QOTObject.h>

#include "host/routing/GeomRoute.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

// Holds no geometry of its own: each build takes the source's result at that time through the
// link.
class Image final : public Class<Image, Feature> {
 public:
  explicit Image(Feature& source) : source_(*this, &source, Link::kSource) {}
  const char* IsA() const override { return "Image"; }

 private:
  Ref<Body> Build() override { return source_->Result(); }

  LinkTo<Feature> source_;
};

class ImportType final : public QOTImplements<QOTIGipType> {
 public:
  explicit ImportType(const char* name) : name_(name) {}
  QOTUnicodeString GetName() override { return name_; }

 private:
  QOTUnicodeString name_;
};

// Has to be initialized before use; until then GetContainer returns E_FAIL.
class ImportContainer final : public QOTImplements<QOTIGipContainer> {
 public:
  HRESULT Initialize(const QOTUnicodeString& type, const QOTBaseUnknown_var& container) override {
    // Accepts nothing but a part container, and leaves the one already held untouched when it
    // refuses.
    if (type != kPartContainerType || !As<Container>(container)) return E_INVALIDARG;
    container_ = container;
    return S_OK;
  }

  HRESULT GetContainer(QOTBaseUnknown_var& container) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    container = container_;
    return container ? S_OK : E_FAIL;
  }

 private:
  QOTBaseUnknown_var container_;
};

}  // namespace

HRESULT GlobalImport::ImportRoute(QOTIGipObject_var& image) {
  GeomRoute* geometry = GeomRouteOf(source_->Owner());
  Container& target = target_->GetContainer();
  QOTIGipObject_var route;
  const auto origin = QOTMake<ImportContainer>();
  // The order matters, as each test stops the rest: the right to edit is settled before anything
  // is created in the target, and Unstream needs both an initialized origin and an existing route.
  if (!geometry || !target.MayEdit() || FAILED(origin->Initialize(kPartContainerType, &source_->GetContainer())) ||
      FAILED(QOTInstantiateComponent(strGIPType_QOTERvxGipRoute, IID_QOTIGipObject, route.PutVoid())) ||
      FAILED(route->Unstream(nullptr, origin))) {
    return E_FAIL;
  }

  // A set stands for the sweep, and takes what its image is built from.
  auto& set = target.CreateUnder<GeometricalSet>(target.RootPart(), source_->Owner()->GetAlias());
  // Entered before CreateImage is called, so that FindImage answers with the set when asked for
  // the sweep.
  images_[&geometry->GetSweep()] = &set;
  ImageUnder(set, geometry->Centre());

  QOTListValQOTIGipObject objects;
  for (int index = 1; index <= geometry->Centre().Count(); ++index) {
    // Points that do not offer QOTIGlobalImport are passed over; the others add their objects to
    // one common list.
    if (const QOTIGlobalImport_var point{geometry->Centre().PointAt(index)}) {
      point->CreateSynchronizableObjects(route, objects);
    }
  }
  for (const QOTIGipObject_var& object : objects) ImageUnder(set, *As<Feature>(object->GetRelatedComponent()));
  return route->CreateImage(this, image);
}

HRESULT GlobalImport::GetSourceObject(QOTBaseUnknown_var& source) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  source = source_;
  return S_OK;
}

HRESULT GlobalImport::GetTargetObject(QOTBaseUnknown_var& target) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  target = target_;
  return S_OK;
}

HRESULT GlobalImport::GetTargetContainer(const QOTBaseUnknown_var& target, const QOTUnicodeString& type,
                                         QOTBaseUnknown_var& container) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  // Both the target and the type must match; otherwise the output is cleared and the call returns
  // E_INVALIDARG.
  container = target == target_ && type == kPartContainerType ? &target_->GetContainer() : nullptr;
  return container ? S_OK : E_INVALIDARG;
}

// Only looks up. A source that has not been imported yet gives a null image and E_FAIL, and
// MakeImage is the call that creates one.
HRESULT GlobalImport::FindImage(const QOTISpecObject_var& source, QOTBaseUnknown_var& image) {
  if (!MayRead(HOST_CALLER)) return E_FAIL;
  const auto found = images_.find(As<Feature>(source));
  image = found == images_.end() ? nullptr : found->second;
  return image ? S_OK : E_FAIL;
}

HRESULT GlobalImport::MakeImage(const QOTBaseUnknown_var& father, const QOTISpecObject_var& source,
                                QOTBaseUnknown_var& image) {
  Feature* holder = target_->GetContainer().Own(father);
  Feature* original = source_->GetContainer().Own(source);
  // The father must belong to the target's container and the original to the source's, so a pair
  // passed the wrong way round is refused.
  image = holder && original && holder->MayEdit() ? &ImageUnder(*holder, *original) : nullptr;
  return image ? S_OK : E_FAIL;
}

Feature& GlobalImport::ImageUnder(Feature& father, Feature& source) {
  // The reference is to the map's own slot, so assigning to it also records the image. A source
  // that comes up twice gets the same image back, filed under the father given last.
  Ref<Feature>& image = images_[&source];
  if (!image) image = &target_->GetContainer().Create<Image>(source);
  image->FileUnder(father);
  return *image;
}

}  // namespace host

HRESULT QOTCreateGlobalImportContainer(QOTIGipContainer_var& container) {
  container = QOTMake<host::ImportContainer>();
  return container ? S_OK : E_FAIL;
}

void QOTAGipObject::InitializeGIPType(const char* name) { type_ = QOTMake<host::ImportType>(name); }

// The type is made once and kept, so the name matters only on the first call and a later,
// different name has no effect.
HRESULT QOTAGipObject::MakeIfNeededGIPType(QOTIGipType_var& type, const char* name) {
  if (!type_) InitializeGIPType(name);
  type = type_;
  return type ? S_OK : E_FAIL;
}

// Wraps this feature in a single object and appends it to the list, leaving earlier entries in
// place. An object that is no spec object adds nothing and fails.
HRESULT QOTEGipGlobalImportAdpt::CreateSynchronizableObjects(const QOTIGipObject_var& /*father*/,
                                                             QOTListValQOTIGipObject& objects) {
  const QOTISpecObject_var feature(this);
  if (!feature) return E_FAIL;
  objects.Append(QOTMake<QOTAGipSpecObject>(feature));
  return S_OK;
}
