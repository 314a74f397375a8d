#pragma once

#include <routing/QOTIRvxRoute.h>
#include <runtime/QOTCallbacks.h>

class QOTRvxPortDataPart;

// A branch point is a point on a route's curve, counted from one of the route's points. That of an ordinary branch
// lies in the branch route; that of a rigid branch carries a branch port, and lies in the route itself.

/// Each query appends the branch points that count from `point`, and for each the route that it lies in.
class QOTRvxUpdateManager {
 public:
  HRESULT CheckIfPtIsReferredByBranch(QOTBaseUnknown* route, QOTBaseUnknown* point, bool& referred,
                                      QOTListValQOTBaseUnknown_var& branchPoints,
                                      QOTListValQOTBaseUnknown_var& routes) const;
  HRESULT CheckIfPtIsReferredByRigidBranch(QOTBaseUnknown* route, QOTBaseUnknown* point, bool& referred,
                                           QOTListValQOTBaseUnknown_var& branchPoints,
                                           QOTListValQOTBaseUnknown_var& routes) const;

  /// Before a product is deleted: whatever still follows it stays where it is.
  HRESULT UpdateForDelete(const QOTRvxPortDataPart& product) const;
};

/// These change what a point on the route's curve counts from, and leave it where it is.
class QOTRvxUpdatePartServices {
 public:
  // For the points whose reference is no point of the route any more.
  static HRESULT CorrectBranchReferencePoints(const QOTIRvxRoute_var& route);
  static HRESULT CorrectInsulationReferencePoints(const QOTIRvxRoute_var& route);
  /// The host sees from the points themselves what the two flags tell.
  static HRESULT ChangeExtRefOfBranch(const QOTIRvxRoute_var& branch, const QOTIRvxRoute_var& route, int index,
                                      const QOTListValQOTISpecObject_var& branchPoints, bool rigid, bool onPort);
};

class QOTRvxRouteServices {
 public:
  // The up direction of the section, in global coordinates: on the leg that leaves a point, and at the route's start.
  static HRESULT GetOrientationAtPointUsingMFA(const QOTIRvxRoute_var& route, int index, QOTMathVector& up);
  static HRESULT SetOrientationDetailsForRaceway(const QOTIRvxRoute_var& route, const QOTMathVector& up);

  /// Before the default bend radius is changed: gives the branch points the lengths at which they stay in place.
  static HRESULT ManageBranchInCaseOfRadiusChange(const QOTIRvxRoute_var& route, double newRadius, double oldRadius);
};

/// Tells that a route was updated.
class QOTRvxRouteUpdateNotif final : public QOTNotification {
 public:
  const char* IsA() const override { return "QOTRvxRouteUpdateNotif"; }
  void SetParent(QOTBaseUnknown* route) { parent_ = route; }
  const QOTBaseUnknown_var& GetParent() const { return parent_; }

 private:
  QOTBaseUnknown_var parent_;
};
