#pragma once

#include <optional>
#include <vector>

#include <features/QOTIPVQPoint.h>
#include <math/QOTMathVector.h>
#include <product/QOTIPLMNavigation.h>
#include <routing/QOTIRvxInsulationRoute.h>
#include <routing/QOTIRvxMerge.h>
#include <routing/QOTIWqmGeomRoute.h>
#include <routing/QOTIWqmRoutePoints.h>

#include "frame/Extension.h"
#include "topology/EndConnection.h"
#include "topology/MergeIndices.h"

namespace rvx {

/// Keeps nothing between calls: what one merge has found out travels from step to step in a Job.
class QOTERvxMergeOcc final : public Extension<QOTERvxMergeOcc, QOTImplements<QOTIRvxMerge>> {
 public:
  HRESULT Merge(QOTIOrzRoute* absorbedRoute, const QOTBoolean& junctionAtStart1, const QOTBoolean& junctionAtStart2,
                const QOTBoolean& joinMode, const QOTBoolean& checkCompatibility, const QOTBoolean& transferInsulation,
                QOTListValQOTUnicodeString* reasons, QOTBoolean* incompatible, QOTBoolean* warning) override;

 private:
  /// The views of one of the two routes.
  struct Side {
    QOTIPLMNavOccurrence_var occurrence;
    QOTIRvxRoute_var route;
    QOTIWqmGeomRoute_var geometry;
  };

  struct Job {
    Side survivor;
    Side absorbed;
    MergeLayout layout;
    MergeIndexMap map;  ///< Empty until the points are transferred.
    bool joinMode = false;
    bool checkCompatibility = false;
    bool transferInsulation = false;
  };

  /// One end of an insulation.
  struct Limit {
    QOTIRvxInsulationRoute_var insulation;
    bool isFirst = false;

    /// Read anew each time, since a relinked end may be another feature.
    QOTISpecObject_var Point() const;
  };
  using Limits = std::vector<Limit>;

  /// The insulations that end at the junction, from the inside; those of the same position are joined.
  struct JunctionInsulation {
    Limits own;
    Limits absorbed;
    QOTRawCollint refusedOwn;
    QOTRawCollint refusedAbsorbed;
  };

  struct BranchPoint {
    QOTIPVQPointOnCurve_var point;
    QOTIRvxRoute_var holder;       ///< The branch; for the point of a branch port, the surviving route itself.
    QOTMathPoint position;         ///< Global, and from before the merge.
    int oldReference = 0;          ///< For a point on the absorbed route: the index that it counted from, if any.
    QOTISpecObject_var curve;      ///< For a point on the absorbed route: the import of the curve that it lies on.
    QOTISpecObject_var reference;  ///< The import of the point that it counts from, if any.
  };
  using BranchPoints = std::vector<BranchPoint>;

  struct ParallelPoint {
    int index = 0;
    QOTIWqmParallelPoint_var point;
    bool inOrder = true;  ///< Its chain runs in the order of the route's points.
  };

  class PointCarrier;

  // QOTERvxMergeOcc.cpp
  static HRESULT Open(QOTBaseUnknown* survivor, QOTBaseUnknown* absorbed, Job& job);
  static bool IsCompatible(const Job& job, JunctionInsulation& insulation, QOTListValQOTUnicodeString* reasons);
  static HRESULT Absorb(Job& job, const JunctionInsulation& insulation);
  static HRESULT CollectEndConnections(const Job& job, std::optional<EndConnection>& connection);
  static HRESULT TransferEndConnections(const Job& job, const std::optional<EndConnection>& connection);

  // QOTERvxMergeOccPoints.cpp
  static HRESULT TransferRoutePoints(Job& job, const BranchPoints& branchPoints);
  static HRESULT AddAbsorbedPoints(Job& job, const BranchPoints& branchPoints);
  static HRESULT ReleaseJunction(const Job& job);

  // QOTERvxMergeOccBranches.cpp
  static std::optional<BranchPoints> ListBranchPoints(const Side& main, const Side& other);
  static std::optional<BranchPoints> CollectBranchPoints(const Job& job);
  static std::optional<BranchPoints> CollectOwnBranchPoints(const Job& job);
  static bool CollectBranchPortPoints(const Side& side, int index, BranchPoints& points);
  static std::optional<bool> HasBranchBeside(const Side& side, int index, const BranchPoints& points);
  static HRESULT RebaseBranchPoints(const Job& job, const BranchPoints& points);
  static void RebaseOwnBranchPoints(const Job& job, const BranchPoints& points);
  static void CountFrom(const Side& main, int index, const BranchPoint& branch);
  static HRESULT TransferBranchPorts(const Job& job);
  static HRESULT RepairBranches(const Side& main, const BranchPoints& points);

  // QOTERvxMergeOccParallel.cpp
  static std::vector<ParallelPoint> CollectParallelPoints(const Side& side);
  static HRESULT RelinkParallelPoints(const Job& job, const std::vector<ParallelPoint>& points);
  static HRESULT TransferParallelRoutes(const Job& job);

  // QOTERvxMergeOccInsulation.cpp
  static std::optional<Limits> CollectInsulationLimits(const Side& side, int index);
  static std::optional<JunctionInsulation> CollectJunctionInsulation(const Job& job);
  static HRESULT MoveLimits(const Side& side, const Limits& limits, int index);
  static HRESULT IsolateInsulationLimitPoints(const Side& side);
  static HRESULT TransferInsulations(const Job& job, const JunctionInsulation& junction);
  static HRESULT ExtendInsulation(const Job& job, const Limit& own, const Limit& absorbed);
  static HRESULT ReattachInsulations(const Job& job);

  // QOTERvxMergeOccJunction.cpp
  static HRESULT CleanMergeJunction(const Job& job);
  static HRESULT MakeCorner(const Side& side, int later, const QOTMathPoint& position, const Limits& atLater,
                            const Limits& atEarlier);
  static HRESULT DeleteMergedRoute(const Side& absorbed);
};

}  // namespace rvx
