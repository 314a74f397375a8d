#pragma once

#include <optional>
#include <set>

#include <routing/QOTIRvxRoute.h>
#include <routing/QOTIWqmRoutePoints.h>

#include "support/ListIndex.h"

namespace rvx {

// The links of a parallel point that may be null; each is null when it is not set or cannot be read.
QOTISpecObject_var PreviousPointOf(QOTIWqmParallelPoint* point);
QOTISpecObject_var NextPointOf(QOTIWqmParallelPoint* point);
QOTISpecObject_var FirstReferenceOf(QOTIWqmParallelPoint* point);
QOTISpecObject_var SecondReferenceOf(QOTIWqmParallelPoint* point);

/// Whether the chain of the point at the index runs the way of the route, whose points `route` locates.
bool IsChainedInOrder(QOTIWqmParallelPoint* point, int index, const ListIndex& route);

/// Owns what QOTIRvxRoute::ListParallelRoutes gives for a master route, also after a failure.
class ParallelRoutes {
 public:
  ParallelRoutes() = default;
  ~ParallelRoutes() { Clear(); }
  ParallelRoutes(const ParallelRoutes&) = delete;
  ParallelRoutes& operator=(const ParallelRoutes&) = delete;

  HRESULT ListOn(QOTIRvxRoute& master);
  bool IsEmpty() const { return routes_.IsEmpty(); }
  /// The points of the master that parallel points refer to; nothing when the lists are out of step.
  std::optional<std::set<int>> ReferredIndices() const;
  /// Makes the parallel points follow `newMaster`, which now holds the points of the old indices at the new ones.
  HRESULT RebuildOn(QOTIRvxRoute& newMaster, QOTRawCollint oldIndices, QOTRawCollint newIndices);

 private:
  void Clear();

  QOTListValQOTBaseUnknown_var routes_;
  QOTRawCollPV pointLists_;
  QOTRawCollPV firstIndexLists_;
  QOTRawCollPV secondIndexLists_;
  QOTRawCollPV flagLists_;
};

}  // namespace rvx
