#pragma once

#include <features/QOTIBuild.h>

#include "host/features/Feature.h"

namespace host {

/// A feature that is computed by whatever answers QOTIBuild for its late type.
class BuiltFeature : public Class<BuiltFeature, Feature, QOTIUpdateError> {
 public:
  Body* Result() override;
  /// The edit by which a build gives the feature its result, or takes it away.
  HRESULT Publish(Body* body);

  void ResetUpdateError() override { error_ = nullptr; }
  void SetUpdateError(QOTMfErrUpdate* error) override { error_ = error; }
  Ref<QOTMfErrUpdate> GetUpdateError() override { return error_; }

 private:
  HRESULT Compute() override;

  Ref<Body> body_;
  Ref<QOTMfErrUpdate> error_;
  /// A build reads the feature that it builds, which must not start another.
  bool built_ = false;
};

/// The modifications stored with the algorithms of a feature, or null where none are stored.
const QOTSoftwareConfiguration* StoredConfigurationOf(const QOTBaseUnknown& feature);

}  // namespace host
