#pragma once

#include <list>
#include <vector>

#include <routing/QOTIOrzBranch.h>
#include <routing/QOTIWqmSection.h>

#include "host/features/Container.h"
#include "host/runtime/FaultPoint.h"

namespace host {

inline constexpr char kElectricalBranchType[] = "ElectricalBranchGeometry";
inline constexpr char kElectricalSubtypeAttribute[] = "V_SubType";

/// A member that ends one segment of a branch and starts the next.
class BranchPoint final : public Class<BranchPoint, Feature, QOTIOrzBranchPoint> {
 public:
  explicit BranchPoint(const QOTMathPoint& position) : position_(position) {}

 private:
  Ref<Body> Build() override { return BodyOf(position_); }

  QOTMathPoint position_;
};

class BundleSegment final : public Class<BundleSegment, Feature, QOTIOrzSegmentProperties, QOTIOrzSegmentProfileMgt> {
 public:
  BundleSegment(QOTUnicodeString content, const QOTWqmProfile& profile)
      : content_(std::move(content)), profile_(profile) {}
  const char* IsA() const override { return "ElecBundleSegment"; }

  HRESULT GetSegmentString(QOTUnicodeString& text) override;
  HRESULT GetProfile(int& type, double& firstDimension, double& secondDimension, double& cornerRadius) override;

 private:
  HRESULT Compute() override { return S_OK; }

  QOTUnicodeString content_;
  QOTWqmProfile profile_;
};

/// Its result is its curve. Its segments are filed under it.
class ElectricalBranch final : public Class<ElectricalBranch, Feature, QOTIOrzBranch, QOTIOrzBranchProperties> {
 public:
  ElectricalBranch(const std::vector<Feature*>& members, double bendRadius);
  const char* IsA() const override { return "ElecBranchable"; }

  HRESULT ListMembers(QOTListValQOTBaseUnknown_var*& members, int kinds, bool withSupports, bool ordered) override;
  HRESULT ListSegments(QOTListValQOTBaseUnknown_var*& segments, bool ordered) override;
  HRESULT GetCurve(QOTBaseUnknown** curve) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return QOTHandOut(IsDeleted() ? nullptr : this, curve);
  }
  HRESULT GetLength(double& length) override;
  HRESULT GetBendRadius(double& radius) override;

 private:
  Ref<Body> Build() override;

  std::list<LinkTo<Feature>> members_;
  double bendRadius_;
};

}  // namespace host
