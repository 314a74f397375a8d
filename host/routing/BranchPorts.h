#pragma once

#include <routing/QOTIOrzBranchPortsMgr.h>
#include <routing/QOTIOrzObject.h>

#include "host/features/Points.h"
#include "host/product/Product.h"
#include "host/runtime/FaultPoint.h"

namespace host {

/// Holds the construction of one branch port: the branch point on the route's curve, the line that leaves it, the point
/// on that line, and the port there. It lies under the geometric route.
class BranchPortSet final : public Class<BranchPortSet, GeometricalSet, QOTIOrzAttribute> {
 public:
  explicit BranchPortSet(RouteBranchCreationMode mode) : mode_(mode) {}

  /// The set that a feature lies in, or null.
  static BranchPortSet* Holding(const Feature* feature);

  RouteBranchCreationMode Mode() const { return mode_; }
  PointOnCurve* BranchPoint() const { return Children().empty() ? nullptr : As<PointOnCurve>(Children().front()); }
  AttributeSet& Attributes() { return attributes_; }

  HRESULT GetAttribute(const QOTUnicodeString& name, QOTILmvParm** value) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return attributes_.Read(name, value);
  }
  HRESULT SetAttribute(const QOTUnicodeString& name, QOTILmvParm* value) override;

 private:
  RouteBranchCreationMode mode_;
  AttributeSet attributes_;
};

}  // namespace host
