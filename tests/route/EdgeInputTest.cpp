#include <functional>
#include <sstream>
#include <string>

#include <features/QOTIPVQFactory.h>
#include <routing/QOTIRvxPart.h>
#include <routing/QOTIRvxPort.h>

#include "support/ParallelRoutes.h"
#include "tests/editing/EditingFixture.h"

namespace test {
namespace {

/// One call with invalid or edge input, on a model of its own: the code that the call gives, and its outputs as text.
struct EdgeRow {
  const char* name;
  std::function<HRESULT(QOTBaseUnknown* root, std::ostringstream& outputs)> call;
  HRESULT code;
  std::string outputs;
};

void PlayEdgeRows(const std::vector<EdgeRow>& rows) {
  for (const EdgeRow& row : rows) {
    SCOPED_TRACE(row.name);
    TheModule();
    const Model model;
    std::ostringstream outputs;
    EXPECT_EQ(row.call(model.Root(), outputs), row.code);
    EXPECT_EQ(outputs.str(), row.outputs);
  }
}

std::string PointText(QOTBaseUnknown* point) { return point ? testing::PrintToString(GlobalPosition(point)) : "null"; }

/// A route of three points a metre apart along X.
OccurrenceHandle Pipe(QOTBaseUnknown* root) { return AddRoute(root, Straight(3)); }

QOTISpecObject_var Plane(QOTBaseUnknown* product) {
  const QOTIPVQFactory_var shapes(ContainerOf(product));
  return shapes->CreatePlaneFromPointAndVectors({}, QOTMathI, QOTMathJ);
}

HRESULT GetPoint(QOTBaseUnknown* root, std::ostringstream& out, const int* index) {
  const OccurrenceHandle pipe = Pipe(root);
  QOTBaseUnknown_var point = pipe;
  const HRESULT result = Route(pipe)->GetPoint(index, point.Put());
  out << PointText(point);
  return result;
}

HRESULT Orientation(QOTBaseUnknown* root, std::ostringstream& out, const int* index) {
  const OccurrenceHandle tray = AddRoute(root, {.discipline = kRacewayDiscipline,
                                                .points = {{0, 0, 0}, {1000, 0, 0}, {1000, 0, 1000}},
                                                .profile = {{.type = kUProfile, .firstDim = 200, .secondDim = 100}}});
  QOTUnicodeString orientation = "stale";
  const HRESULT result = Route(tray)->GetOrientationAtPoint(index, orientation);
  out << orientation.Utf8();
  return result;
}

HRESULT RemoveWithNode(QOTBaseUnknown* root, std::ostringstream& out, const int* index) {
  const OccurrenceHandle pipe = Pipe(root);
  QOTRawCollint removed{99};
  int blocking = 7;
  const HRESULT result = Route(pipe)->RemoveRoutePoint(index, nullptr, nullptr, true, &blocking, &removed, true);
  out << testing::PrintToString(removed) << blocking << GlobalPoints(pipe).size();
  return result;
}

HRESULT Remove(QOTBaseUnknown* root, std::ostringstream& out, const QOTRawCollint& indices) {
  const OccurrenceHandle pipe = Pipe(root);
  const HRESULT result = Route(pipe)->RemoveRoutePoints(indices, nullptr, true);
  out << GlobalPoints(pipe).size();
  return result;
}

HRESULT Replace(QOTBaseUnknown* root, std::ostringstream& out, int index, bool ofAnotherPart = false) {
  const OccurrenceHandle pipe = Pipe(root);
  const QOTISpecObject_var point = AddPoint(ofAnotherPart ? root : pipe.Get(), {500, 500, 0});
  const HRESULT result = Route(pipe)->ReplacePoint(point, index, nullptr, true, false);
  out << testing::PrintToString(Updated(pipe));
  return result;
}

HRESULT UpdateParallel(QOTBaseUnknown* root, std::ostringstream& out, int index) {
  const OccurrenceHandle master = Pipe(root);
  const OccurrenceHandle parallel = AddParallelRoute(root, master, {.offset = {0, 100, 0}});
  QOTIWqmParallelPoint_var created = RoutePoint(parallel, 1);
  const HRESULT result = Route(parallel)->UpdateParallelPoint(RoutePoint(parallel, 2), nullptr, &index, created, true);
  out << PointText(created);
  return result;
}

TEST(RouteEdgeTest, EachOperationHoldsToItsCodeAndItsOutputs) {
  const int zero = 0;
  const int one = 1;
  const int three = 3;
  const int four = 4;
  PlayEdgeRows({
      {"GetPoint without an index", [](auto root, auto& out) { return GetPoint(root, out, nullptr); }, E_INVALIDARG,
       "null"},
      {"GetPoint at 0", [&](auto root, auto& out) { return GetPoint(root, out, &zero); }, E_INVALIDARG, "null"},
      {"GetPoint at 1", [&](auto root, auto& out) { return GetPoint(root, out, &one); }, S_OK, "(0, 0, 0)"},
      {"GetPoint at the count", [&](auto root, auto& out) { return GetPoint(root, out, &three); }, S_OK,
       "(2000, 0, 0)"},
      {"GetPoint beyond the count", [&](auto root, auto& out) { return GetPoint(root, out, &four); }, E_INVALIDARG,
       "null"},
      {"GetNbPoints without a count", [](auto root, auto&) { return Route(Pipe(root))->GetNbPoints(nullptr); },
       E_INVALIDARG, ""},
      {"GetDefaultBendRadius without a radius",
       [](auto root, auto&) { return Route(Pipe(root))->GetDefaultBendRadius(nullptr); }, E_INVALIDARG, ""},
      {"QueryPointDataWithCount without a count",
       [](auto root, auto& out) {
         QOTRvxPortData* data = nullptr;
         const QOTMathPoint point;
         const HRESULT result = Route(Pipe(root))->QueryPointDataWithCount(nullptr, &point, &data, nullptr);
         out << (data == nullptr);
         return result;
       },
       E_INVALIDARG, "1"},
      {"ListPoints into a list that holds one",
       [](auto root, auto& out) {
         QOTListValQOTISpecObject_var points{AddPoint(root, {7, 7, 7})};
         const HRESULT result = Route(Pipe(root))->ListPoints(points);
         for (const QOTISpecObject_var& point : points) out << PointText(point);
         return result;
       },
       S_OK, "(0, 0, 0)(1000, 0, 0)(2000, 0, 0)"},
      {"GetOrientationAtPoint without an index", [](auto root, auto& out) { return Orientation(root, out, nullptr); },
       E_INVALIDARG, ""},
      {"GetOrientationAtPoint at 0", [&](auto root, auto& out) { return Orientation(root, out, &zero); }, E_FAIL, ""},
      {"GetOrientationAtPoint at 1", [&](auto root, auto& out) { return Orientation(root, out, &one); }, S_OK, ""},
      {"GetOrientationAtPoint at the count", [&](auto root, auto& out) { return Orientation(root, out, &three); }, S_OK,
       ""},
      {"GetOrientationAtPoint beyond the count", [&](auto root, auto& out) { return Orientation(root, out, &four); },
       E_FAIL, ""},
      {"RemoveRoutePoint without an index", [](auto root, auto& out) { return RemoveWithNode(root, out, nullptr); },
       E_INVALIDARG, "{}73"},
      {"RemoveRoutePoint at 1", [&](auto root, auto& out) { return RemoveWithNode(root, out, &one); }, S_FALSE,
       "{ 1 }72"},
      {"RemoveRoutePoint at the count", [&](auto root, auto& out) { return RemoveWithNode(root, out, &three); },
       S_FALSE, "{ 3 }72"},
      {"RemoveRoutePoint beyond the count", [&](auto root, auto& out) { return RemoveWithNode(root, out, &four); },
       E_INVALIDARG, "{ 4 }73"},
      {"RemoveRoutePoints of none", [](auto root, auto& out) { return Remove(root, out, {}); }, S_FALSE, "3"},
      {"RemoveRoutePoints at 0", [](auto root, auto& out) { return Remove(root, out, {0}); }, E_INVALIDARG, "3"},
      {"RemoveRoutePoints beyond the count", [](auto root, auto& out) { return Remove(root, out, {4}); }, E_INVALIDARG,
       "3"},
      {"ReplacePoint without a point",
       [](auto root, auto&) { return Route(Pipe(root))->ReplacePoint(nullptr, 1, nullptr, true, false); }, E_INVALIDARG,
       ""},
      {"ReplacePoint at 0", [](auto root, auto& out) { return Replace(root, out, 0); }, E_INVALIDARG,
       "{ (0, 0, 0), (1000, 0, 0), (2000, 0, 0) }"},
      {"ReplacePoint at the count", [](auto root, auto& out) { return Replace(root, out, 3); }, S_FALSE,
       "{ (0, 0, 0), (1000, 0, 0), (500, 500, 0) }"},
      {"ReplacePoint beyond the count", [](auto root, auto& out) { return Replace(root, out, 4); }, E_INVALIDARG,
       "{ (0, 0, 0), (1000, 0, 0), (2000, 0, 0) }"},
      {"ReplacePoint with a point of another part", [](auto root, auto& out) { return Replace(root, out, 2, true); },
       E_INVALIDARG, "{ (0, 0, 0), (1000, 0, 0), (2000, 0, 0) }"},
      {"ReplacePoint with a plane",
       [](auto root, auto& out) {
         const OccurrenceHandle pipe = Pipe(root);
         const HRESULT result = Route(pipe)->ReplacePoint(Plane(pipe), 2, nullptr, true, false);
         out << GlobalPoints(pipe).size();
         return result;
       },
       E_INVALIDARG, "3"},
      {"ListConnectedObjects into a list that is there already",
       [](auto root, auto& out) {
         QOTListPtrQOTBaseUnknown list;
         QOTListPtrQOTBaseUnknown* objects = &list;
         QOTRawCollint indices{99};
         const HRESULT result =
             Route(Pipe(root))->ListConnectedObjects(true, true, false, objects, &indices, nullptr, nullptr, nullptr);
         out << (objects == &list) << testing::PrintToString(indices);
         return result;
       },
       E_INVALIDARG, "1{ 99 }"},
      {"ListConnectedObjects of nothing",
       [](auto root, auto&) {
         QOTListPtrQOTBaseUnknown* objects = nullptr;
         return Route(Pipe(root))
             ->ListConnectedObjects(false, false, false, objects, nullptr, nullptr, nullptr, nullptr);
       },
       E_INVALIDARG, ""},
      {"ListConnectedObjects into lists that hold entries",
       [](auto root, auto& out) {
         QOTListPtrQOTBaseUnknown* objects = nullptr;
         QOTRawCollint indices{99};
         QOTRawCollint nodes{99};
         const HRESULT result =
             Route(Pipe(root))->ListConnectedObjects(true, true, false, objects, &indices, &nodes, nullptr, nullptr);
         out << (objects == nullptr) << testing::PrintToString(indices) << testing::PrintToString(nodes);
         return result;
       },
       S_OK, "1{}{}"},
      {"UpdateBranchConnection without a target",
       [](auto root, auto&) {
         const OccurrenceHandle pipe = Pipe(root);
         return Route(pipe)->UpdateBranchConnection(nullptr, QOTIPrdObject_var(pipe), -1, -1, true);
       },
       E_INVALIDARG, ""},
      {"UpdateBranchConnection from the count",
       [](auto root, auto&) {
         const OccurrenceHandle pipe = Pipe(root);
         return Route(pipe)->UpdateBranchConnection(QOTIPrdObject_var(Pipe(root)), QOTIPrdObject_var(pipe), 3, -1,
                                                    true);
       },
       S_OK, ""},
      {"UpdateBranchConnection from beyond the count",
       [](auto root, auto&) {
         const OccurrenceHandle pipe = Pipe(root);
         return Route(pipe)->UpdateBranchConnection(QOTIPrdObject_var(Pipe(root)), QOTIPrdObject_var(pipe), 4, -1,
                                                    true);
       },
       E_INVALIDARG, ""},
      {"UpdateBranchConnection from a part",
       [](auto root, auto&) {
         const OccurrenceHandle pipe = Pipe(root);
         return Route(pipe)->UpdateBranchConnection(QOTIPrdObject_var(pipe), QOTIPrdObject_var(PlacePart(root, {})), -1,
                                                    -1, true);
       },
       E_FAIL, ""},
      {"UpdateParallelPoint without a point",
       [](auto root, auto& out) {
         QOTIWqmParallelPoint_var created = RoutePoint(AddParallelRoute(root, Pipe(root), {}), 1);
         const int index = 1;
         const HRESULT result = Route(Pipe(root))->UpdateParallelPoint(nullptr, nullptr, &index, created, true);
         out << PointText(created);
         return result;
       },
       E_INVALIDARG, "null"},
      {"UpdateParallelPoint at 0", [](auto root, auto& out) { return UpdateParallel(root, out, 0); }, E_INVALIDARG,
       "null"},
      {"UpdateParallelPoint at 1", [](auto root, auto& out) { return UpdateParallel(root, out, 1); }, S_OK,
       "(1000, 100, 0)"},
      {"UpdateParallelPoint beyond the count", [](auto root, auto& out) { return UpdateParallel(root, out, 4); },
       E_INVALIDARG, "null"},
      {"UpdateParallelRoutePoints of no route",
       [](auto root, auto&) {
         rvx::ParallelRoutes none;
         return none.RebuildOn(*Route(Pipe(root)), {1}, {1});
       },
       E_FAIL, ""},
  });
}

}  // namespace
}  // namespace test
