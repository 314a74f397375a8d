/*
 * Follows the links between parallel points and holds what a master route reports about the routes
 * parallel to it. ListOn fills the lists, ReferredIndices reads them, and RebuildOn hands them to
 * a new master, so ListOn has to come first. The inner lists are held as untyped pointers that
 * this object must delete.
 */
#include "support/ParallelRoutes.h"

namespace rvx {
namespace {

QOTISpecObject_var Read(QOTIWqmParallelPoint* point, HRESULT (QOTIWqmParallelPoint::*getter)(QOTISpecObject_var&)) {
  QOTISpecObject_var link;
  return point && SUCCEEDED((point->*getter)(link)) ? link : nullptr;
}

template <class InnerList>
void DeleteInnerLists(QOTRawCollPV& lists) {
  // Each pointer has to be deleted as the type it was created with, since deleting through a void
  // pointer would run no destructor. A wrong InnerList compiles but is undefined behaviour.
  for (int i = lists.Size(); i >= 1; --i) delete static_cast<InnerList*>(lists[i]);
  lists.RemoveAll();
}

}  // namespace

QOTISpecObject_var PreviousPointOf(QOTIWqmParallelPoint* point) {
  return Read(point, &QOTIWqmParallelPoint::GetPreviousPoint);
}

QOTISpecObject_var NextPointOf(QOTIWqmParallelPoint* point) { return Read(point, &QOTIWqmParallelPoint::GetNextPoint); }

QOTISpecObject_var FirstReferenceOf(QOTIWqmParallelPoint* point) {
  return Read(point, &QOTIWqmParallelPoint::GetFirstReference);
}

QOTISpecObject_var SecondReferenceOf(QOTIWqmParallelPoint* point) {
  return Read(point, &QOTIWqmParallelPoint::GetSecondReference);
}

bool IsChainedInOrder(QOTIWqmParallelPoint* point, int index, const ListIndex& route) {
  // The next point matters only when there is no previous one. Locate gives 0 for a point off the
  // route, so such a previous point passes for any index from 1 on, while such a next point fails.
  if (const QOTISpecObject_var previous = PreviousPointOf(point)) return route.Locate(previous) < index;
  const QOTISpecObject_var next = NextPointOf(point);
  return !next || route.Locate(next) > index;
}

HRESULT ParallelRoutes::ListOn(QOTIRvxRoute& master) {
  // Frees the inner lists of an earlier listing, whose pointers would otherwise be lost or mixed
  // with the new ones.
  Clear();
  return master.ListParallelRoutes(routes_, pointLists_, firstIndexLists_, secondIndexLists_, flagLists_);
}

std::optional<std::set<int>> ParallelRoutes::ReferredIndices() const {
  std::set<int> referred;
  for (const QOTRawCollPV* lists : {&firstIndexLists_, &secondIndexLists_}) {
    // Each parallel route needs one index list of each kind; a mismatch gives no value, unlike the
    // empty set for a master without parallel routes.
    if (lists->Size() != routes_.Size()) return std::nullopt;
    for (const void* list : *lists) {
      if (const auto* indices = static_cast<const QOTRawCollint*>(list))
        referred.insert(indices->begin(), indices->end());
    }
  }
  // Nodes count from 1, so 0 refers to none. First indices 1, 0, 3 and second indices 2, 0, 3 give
  // the set 1, 2, 3.
  referred.erase(0);
  return referred;
}

// The index lists are taken by value, so changes made to them during the call do not reach the
// caller's own.
HRESULT ParallelRoutes::RebuildOn(QOTIRvxRoute& newMaster, QOTRawCollint oldIndices, QOTRawCollint newIndices) {
  return newMaster.UpdateParallelRoutePoints(oldIndices, newIndices, routes_, pointLists_, firstIndexLists_,
                                             secondIndexLists_, flagLists_);
}

void ParallelRoutes::Clear() {
  DeleteInnerLists<QOTListValQOTBaseUnknown_var>(pointLists_);
  DeleteInnerLists<QOTRawCollint>(firstIndexLists_);
  DeleteInnerLists<QOTRawCollint>(secondIndexLists_);
  DeleteInnerLists<QOTListValQOTBoolean>(flagLists_);
  routes_.RemoveAll();
}

}  // namespace rvx
