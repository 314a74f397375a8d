#pragma once

#include <unordered_map>

#include <exchange/QOTGlobalImport.h>

#include "host/product/Product.h"

namespace host {

class GlobalImport final : public Class<GlobalImport, Object, QOTIGipManager> {
 public:
  GlobalImport(Representation& source, Representation& target) : source_(&source), target_(&target) {}

  /// Imports the points of the source's route that ask for it, its centre curve, and through the class that is
  /// registered for routes, its solid. Gives what stands for that solid.
  HRESULT ImportRoute(QOTIGipObject_var& image);

  HRESULT GetSourceObject(QOTBaseUnknown_var& source) override;
  HRESULT GetTargetObject(QOTBaseUnknown_var& target) override;
  HRESULT GetTargetContainer(const QOTBaseUnknown_var& target, const QOTUnicodeString& type,
                             QOTBaseUnknown_var& container) override;
  HRESULT FindImage(const QOTISpecObject_var& source, QOTBaseUnknown_var& image) override;
  HRESULT MakeImage(const QOTBaseUnknown_var& father, const QOTISpecObject_var& source,
                    QOTBaseUnknown_var& image) override;

 private:
  Feature& ImageUnder(Feature& father, Feature& source);

  Ref<Representation> source_;
  Ref<Representation> target_;
  std::unordered_map<const Feature*, Ref<Feature>> images_;
};

}  // namespace host
