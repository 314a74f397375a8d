// Lists the parallel routes of a master route, and rebuilds their points against another.
#include <routing/QOTIOrzPorts.h>

#include "route/QOTERvxRoutePrd.h"
#include "support/Connections.h"
#include "support/Imports.h"
#include "support/Insulations.h"
#include "support/ListIndex.h"
#include "support/ParallelRoutes.h"
#include "support/Results.h"
#include "support/Routes.h"

namespace rvx {
namespace {

using Components = QOTListValQOTBaseUnknown_var;
using Features = QOTListValQOTISpecObject_var;

/// The inner lists of one parallel route.
struct Followers {
  Components points;
  QOTRawCollint firstIndices;
  QOTRawCollint secondIndices;
  QOTListValQOTBoolean inOrder;

  bool IsUsable() const {
    const int count = points.Size();
    return count > 0 && firstIndices.Size() == count && secondIndices.Size() == count && inOrder.Size() == count;
  }
};

bool RunsWithPointOrder(QOTIWqmParallelPoint* point, int index, const ListIndex& points) {
  const int next = points.Locate(NextPointOf(point));
  return points.Locate(PreviousPointOf(point)) <= index && (next == 0 || next >= index);
}

/// Those of `points` that are parallel to the master and to no other route.
Followers ListFollowers(const Features& points, QOTBaseUnknown* master, const ListIndex& masterPoints) {
  const ListIndex ownPoints(points);
  Followers followers;
  for (int index = 1; index <= points.Size(); ++index) {
    const QOTIWqmParallelPoint_var point(points[index]);
    const std::optional<ImportSource> first = point ? SourceOf(FirstReferenceOf(point), master) : std::nullopt;
    if (!first || first->product != master || !masterPoints.Contains(first->feature)) continue;
    const std::optional<ImportSource> second = SourceOf(SecondReferenceOf(point), master);
    if (second && second->product != master) continue;

    followers.points.Append(point);
    followers.firstIndices.Append(masterPoints.Locate(first->feature));
    followers.secondIndices.Append(second ? masterPoints.Locate(second->feature) : 0);
    followers.inOrder.Append(RunsWithPointOrder(point, index, ownPoints));
  }
  return followers;
}

/// Reads all three whatever becomes of each.
HRESULT ReadAlgoDetails(QOTIWqmParallelPoint& point, QOTWqmParallelPointData& data) {
  double real = 0.0;
  int first = 0;
  int second = 0;
  const bool hasReal = SUCCEEDED(point.GetAlgoReal(real));
  const bool hasFirst = SUCCEEDED(point.GetAlgoFirstInteger(first));
  const bool hasSecond = SUCCEEDED(point.GetAlgoSecondInteger(second));
  data.SetAlgoDetailsForParallelPoint(real, first, second);
  return hasReal && hasFirst && hasSecond ? S_OK : E_FAIL;
}

/// Appends those that the point gives. False when one of them cannot be read.
bool AppendReferencesOf(QOTIWqmParallelPoint& point, Features& references) {
  bool readable = true;
  for (const auto getter : {&QOTIWqmParallelPoint::GetThirdReference, &QOTIWqmParallelPoint::GetFourthReference,
                            &QOTIWqmParallelPoint::GetFirstReference, &QOTIWqmParallelPoint::GetSecondReference}) {
    QOTISpecObject_var reference;
    if (FAILED((point.*getter)(reference))) readable = false;
    if (reference) references.Append(reference);
  }
  return readable;
}

/// What a new parallel point is made from. The second master point and the link point may be null.
struct Recipe {
  QOTIRvxRoute_var master;
  QOTISpecObject_var masterPoint;
  QOTISpecObject_var secondMasterPoint;
  QOTISpecObject_var linkPoint;
  QOTWqmParallelPointData data;
};

/// Makes the successor of `oldPoint`, and puts it into the route at the index. Null when either fails.
QOTIWqmParallelPoint_var Recreate(QOTIRvxRoute& route, int index, const QOTIWqmParallelPoint_var& oldPoint,
                                  Recipe& recipe) {
  Components oldPoints{oldPoint};
  Components masterPoints{recipe.masterPoint};
  Components secondMasterPoints;
  if (recipe.secondMasterPoint) secondMasterPoints.Append(recipe.secondMasterPoint);
  Components created;
  const HRESULT result = route.CreateParallelRoutePtsWithLink(recipe.master, &recipe.data, recipe.linkPoint, oldPoints,
                                                              masterPoints, secondMasterPoints, created);
  const QOTIWqmParallelPoint_var point(SUCCEEDED(result) && created.Size() == 1 ? created[1] : nullptr);
  if (!QOTISpecObject_var(point)) return nullptr;
  return SUCCEEDED(ReplaceInsulatedPoint(route, point, index)) ? point : nullptr;
}

/// The points of a former master, as they are numbered in the new one.
struct NewMaster {
  QOTIRvxRoute* route;
  const QOTRawCollint& oldIndices;
  const QOTRawCollint& newIndices;

  std::optional<int> IndexOf(int oldIndex) const {
    const int position = oldIndices.Locate(oldIndex);
    return newIndices.HasIndex(position) ? std::optional(newIndices[position]) : std::nullopt;
  }

  /// Where the second master point did not come along, the neighbour on its side stands in.
  Recipe RecipeFor(int oldFirst, int oldSecond) const {
    const int first = IndexOf(oldFirst).value_or(0);
    const bool descending = oldSecond != 0 && oldSecond < oldFirst;
    const int second = IndexOf(oldSecond).value_or(descending ? first - 1 : first + 1);
    return {route, PointAt(route, first), PointAt(route, second)};
  }
};

void BreakLinks(const Features& references, const Features& except) {
  const ListIndex all(references);
  const ListIndex kept(except);
  for (int i = 1; i <= references.Size(); ++i) {
    if (all.Locate(references[i]) == i && !kept.Contains(references[i])) QOTRvxPortServices::BreakLink(references[i]);
  }
}

/// The points that are chained, in either direction, to the one before them in the route.
Features ChainedBackward(const Features& points) {
  Features chained;
  for (int index = 2; index <= points.Size(); ++index) {
    const QOTIWqmParallelPoint_var point(points[index]);
    const QOTISpecObject_var& before = points[index - 1];
    if (point && (PreviousPointOf(point) == before || NextPointOf(point) == before)) chained.Append(point);
  }
  return chained;
}

HRESULT RebuildFollowers(QOTIRvxRoute& route, const Features& points, const Followers& followers,
                         const NewMaster& master) {
  const ListIndex listed(followers.points);
  const Features chained = ChainedBackward(points);
  const ListIndex continuesChain(chained);
  Features kept;
  Features unlinked;
  // A reference that a point which stays may need, but which cannot be read, must not be cut.
  bool keptAreKnown = true;
  QOTIWqmParallelPoint_var createdLast;
  for (int index = 1; index <= points.Size(); ++index) {
    const int entry = listed.Locate(points[index]);
    if (entry == 0 || followers.firstIndices[entry] < 1) continue;
    const QOTIWqmParallelPoint_var point(points[index]);
    if (!point) {
      // It stays, and may still need what the others refer to; the points after it start a chain of their own.
      keptAreKnown = false;
      createdLast = nullptr;
      continue;
    }

    const bool mapped = master.IndexOf(followers.firstIndices[entry]).has_value();
    if (!AppendReferencesOf(*point, mapped ? unlinked : kept) && !mapped) keptAreKnown = false;
    if (!mapped) continue;

    // Joining two chains into one would move the points of the second.
    if (!continuesChain.Contains(point)) createdLast = nullptr;
    const bool inOrder = followers.inOrder[entry] != 0;
    Recipe recipe = master.RecipeFor(followers.firstIndices[entry], followers.secondIndices[entry]);
    ReadAlgoDetails(*point, recipe.data);
    if (inOrder) recipe.linkPoint = createdLast;
    const QOTIWqmParallelPoint_var created = recipe.masterPoint ? Recreate(route, index, point, recipe) : nullptr;
    if (!created) return E_FAIL;
    if (!inOrder && createdLast) createdLast->SetPreviousPoint(created);
    createdLast = created;
  }
  if (keptAreKnown) BreakLinks(unlinked, kept);
  return S_OK;
}

}  // namespace

HRESULT QOTERvxRoutePrd::ListParallelRoutes(QOTListValQOTBaseUnknown_var& routes, QOTRawCollPV& pointLists,
                                            QOTRawCollPV& firstIndexLists, QOTRawCollPV& secondIndexLists,
                                            QOTRawCollPV& flagLists) {
  routes.RemoveAll();
  std::vector<Connection> connections;
  if (ListConnections(this, connections) != S_OK) return E_FAIL;
  const std::optional<Features> ownPoints = PointsOf(this);
  if (!ownPoints || ownPoints->IsEmpty()) return E_FAIL;

  const ListIndex masterPoints(*ownPoints);
  for (const Connection& connection : connections) {
    if (!connection.object) return E_FAIL;
    const QOTIRvxRoute_var route(connection.object);
    if (!route) continue;
    const std::optional<Features> points = PointsOf(route);
    if (!points || points->IsEmpty()) return E_FAIL;

    Followers followers = ListFollowers(*points, this, masterPoints);
    if (followers.points.IsEmpty()) continue;
    routes.Append(route);
    pointLists.Append(new Components(std::move(followers.points)));
    firstIndexLists.Append(new QOTRawCollint(std::move(followers.firstIndices)));
    secondIndexLists.Append(new QOTRawCollint(std::move(followers.secondIndices)));
    flagLists.Append(new QOTListValQOTBoolean(std::move(followers.inOrder)));
  }
  return S_OK;
}

HRESULT QOTERvxRoutePrd::UpdateParallelRoutePoints(QOTRawCollint& oldIndices, QOTRawCollint& newIndices,
                                                   QOTListValQOTBaseUnknown_var& routes, QOTRawCollPV& pointLists,
                                                   QOTRawCollPV& firstIndexLists, QOTRawCollPV& secondIndexLists,
                                                   QOTRawCollPV& flagLists) {
  for (const QOTRawCollPV* lists : {&pointLists, &firstIndexLists, &secondIndexLists, &flagLists}) {
    if (lists->IsEmpty() || lists->Size() != routes.Size()) return E_FAIL;
  }

  for (int i = 1; i <= routes.Size(); ++i) {
    const QOTIRvxRoute_var route(routes[i]);
    const std::optional<Features> points = PointsOf(route);
    if (!points || points->IsEmpty()) return E_FAIL;
    if (!pointLists[i] || !firstIndexLists[i] || !secondIndexLists[i] || !flagLists[i]) return E_FAIL;

    const Followers followers{
        *static_cast<Components*>(pointLists[i]), *static_cast<QOTRawCollint*>(firstIndexLists[i]),
        *static_cast<QOTRawCollint*>(secondIndexLists[i]), *static_cast<QOTListValQOTBoolean*>(flagLists[i])};
    if (!followers.IsUsable()) continue;
    if (FAILED(RebuildFollowers(*route, *points, followers, {this, oldIndices, newIndices}))) return E_FAIL;
  }
  return S_OK;
}

HRESULT QOTERvxRoutePrd::UpdateParallelPoint(const QOTIWqmParallelPoint_var& point,
                                             const QOTIWqmParallelPoint_var& previousCreated, const int* index,
                                             QOTIWqmParallelPoint_var& created, bool inOrder) {
  // A caller may pass one handle for both: the previous point is read before the output is reset.
  const QOTIWqmParallelPoint_var previous(previousCreated.Get());
  created = nullptr;
  if (!point || !index) return E_INVALIDARG;
  // The new point takes the place of one of this route's points, so nothing is made for an index it does not have.
  const int count = PointCountOf(this);
  if (count == 0) return E_FAIL;
  if (*index < 1 || *index > count) return E_INVALIDARG;
  const QOTISpecObject_var firstReference = FirstReferenceOf(point);
  const QOTISpecObject_var secondReference = SecondReferenceOf(point);
  const std::optional<ImportSource> first = SourceOf(firstReference, this);
  const std::optional<ImportSource> second = SourceOf(secondReference, this);
  if (!first || (secondReference && !second)) return E_FAIL;

  Recipe recipe{first->product, first->feature, second ? second->feature : nullptr};
  if (!recipe.master || FAILED(ReadAlgoDetails(*point, recipe.data))) return E_FAIL;
  if (previous) {
    const std::optional<ImportSource> before = SourceOf(FirstReferenceOf(previous), this);
    if (!before) return E_FAIL;
    if (inOrder && before->product == (second ? second : first)->product) recipe.linkPoint = previous;
  }

  // Neighbours share a reference, so each call cuts only the one that the rest of the series does not need.
  if (!inOrder && secondReference) QOTRvxPortServices::BreakLink(secondReference);
  const QOTIWqmParallelPoint_var made = Recreate(*this, *index, point, recipe);
  if (!made) return E_FAIL;
  if (inOrder) QOTRvxPortServices::BreakLink(firstReference);
  if (!inOrder && previous) previous->SetPreviousPoint(made);
  created = made;
  return S_OK;
}

}  // namespace rvx
