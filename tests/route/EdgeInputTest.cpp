/*
 * Feeds missing, out-of-range and mismatched input to the route, factory, port, part, attribute,
 * placement, cableway, exchange and precondition interfaces, and pins both the returned code and
 * what is left in the outputs. A test hands a table of rows to PlayEdgeRows, which gives each row
 * a model of its own, runs the row's lambda on the model's root and compares the code and the text
 * that the lambda wrote. Outputs are often seeded with a recognisable value such as 99 or "stale",
 * so the text tells whether a call filled, reset or left them. Many lambdas go through small
 * helpers that build a route, make one call and print the result.
 */
#include <array>
#include <functional>
#include <sstream>
#include <string>

#include <exchange/QOTCopyPaste.h>
#include <features/QOTIPVQFactory.h>
#include <knowledge/QOTILmvParmFactory.h>
#include <routing/QOTIFluMovable.h>
#include <routing/QOTIRvxAxisSystemFactory.h>
#include <routing/QOTIRvxElectrical.h>
#include <routing/QOTIRvxGeomAttributes.h>
#include <routing/QOTIRvxGeometryFactory.h>
#include <routing/QOTIRvxPart.h>
#include <routing/QOTIRvxPort.h>
#include <routing/QOTIWqmSection.h>
#include <runtime/QOTObject.h>

#include "host/authoring/Electrical.h"
#include "host/authoring/Insulation.h"
#include "host/authoring/Parts.h"
#include "host/exchange/GlobalImport.h"
#include "host/product/Product.h"
#include "support/Domain.h"
#include "support/ParallelRoutes.h"
#include "support/Products.h"
#include "tests/editing/EditingFixture.h"

namespace test {
namespace {

/// One call with invalid or edge input, on a model of its own: the code that the call gives, and its outputs as text.
struct EdgeRow {
  // Put into the trace, so that a failed expectation names the row it belongs to.
  const char* name;
  // The lambda builds its own objects under root. It may capture locals of the test by reference,
  // since the table is played before the test body ends.
  std::function<HRESULT(QOTBaseUnknown* root, std::ostringstream& outputs)> call;
  HRESULT code;
  // Compared character for character, without separators between values unless the lambda writes
  // them. It stays empty where the call has no output worth printing.
  std::string outputs;
};

// Both checks are EXPECT, not ASSERT, so a wrong code still lets the outputs be compared and the
// later rows still run.
void PlayEdgeRows(const std::vector<EdgeRow>& rows) {
  for (const EdgeRow& row : rows) {
    SCOPED_TRACE(row.name);
    // The result is not used here. The call stands ahead of the model, and so ahead of whatever
    // the row asks of it.
    TheModule();
    const Model model;
    std::ostringstream outputs;
    // The call has to be a statement of its own before the text is read, because it is the lambda
    // that fills the stream.
    EXPECT_EQ(row.call(model.Root(), outputs), row.code);
    EXPECT_EQ(outputs.str(), row.outputs);
  }
}

// Gives a global position, so points of different parts compare in one frame. A null handle
// becomes the word "null" and is not dereferenced, which lets a row state that an output was
// emptied.
std::string PointText(QOTBaseUnknown* point) { return point ? testing::PrintToString(GlobalPosition(point)) : "null"; }

/// A route of three points a metre apart along X.
OccurrenceHandle Pipe(QOTBaseUnknown* root) { return AddRoute(root, Straight(3)); }

// Stands in where a point is asked for: a valid object in the product's own container, but of the
// wrong kind. It passes through the origin and is spanned by X and Y.
QOTISpecObject_var Plane(QOTBaseUnknown* product) {
  const QOTIPVQFactory_var shapes(ContainerOf(product));
  return shapes->CreatePlaneFromPointAndVectors({}, QOTMathI, QOTMathJ);
}

// The index travels as a pointer because the interface takes one, which lets a row pass none at
// all. Valid values run from 1 to 3 on this route, so 3 gives (2000, 0, 0) while 0 and 4 are
// refused.
HRESULT GetPoint(QOTBaseUnknown* root, std::ostringstream& out, const int* index) {
  const OccurrenceHandle pipe = Pipe(root);
  // The handle holds the pipe before the call, so "null" in the text means that it was emptied and
  // not merely never set.
  QOTBaseUnknown_var point = pipe;
  const HRESULT result = Route(pipe)->GetPoint(index, point.Put());
  out << PointText(point);
  return result;
}

/// On a tray that bends at its second point, unless it is given other points.
HRESULT Orientation(QOTBaseUnknown* root, std::ostringstream& out, const int* index,
                    const Points& points = {{0, 0, 0}, {1000, 0, 0}, {1000, 0, 1000}}) {
  // The default points put the bend at index 2, which leaves 1 and 3 as the two ends. The U
  // profile of 200 by 100 gives the tray a section that is not square.
  const OccurrenceHandle tray = AddRoute(root, {.discipline = kRacewayDiscipline,
                                                .points = points,
                                                .profile = {{.type = kUProfile, .firstDim = 200, .secondDim = 100}}});
  // Seeded so that the empty text which the rows expect, on success and on failure alike, can only
  // come from the call having overwritten it.
  QOTUnicodeString orientation = "stale";
  const HRESULT result = Route(tray)->GetOrientationAtPoint(index, orientation);
  out << orientation.Utf8();
  return result;
}

/// Also tells whether each of the route's points is still there: 1 for one that is, 0 for one deleted.
HRESULT RemoveWithNode(QOTBaseUnknown* root, std::ostringstream& out, const int* index) {
  const OccurrenceHandle pipe = Pipe(root);
  // The handles are taken before the removal. Afterwards the indices have shifted, and a deleted
  // point could no longer be reached through the route.
  const std::vector<QOTISpecObject_var> points{RoutePoint(pipe, 1), RoutePoint(pipe, 2), RoutePoint(pipe, 3)};
  // Seeds for the two outputs. The rows expect 99 to disappear in each case, even when the index
  // is missing, while 7 stays as it was because nothing blocks the removal.
  QOTRawCollint removed{99};
  int blocking = 7;
  const HRESULT result = Route(pipe)->RemoveRoutePoint(index, nullptr, nullptr, true, &blocking, &removed, true);
  // The text reads as removed indices, blocking value, number of points left, then one digit a
  // point. Removing index 1 gives "{ 1 }72 011": index 1 listed, 7 untouched, two points left, the
  // first one deleted. Index 4 gives "{ 4 }73 111": the index is listed although the call is
  // refused and nothing goes.
  out << testing::PrintToString(removed) << blocking << GlobalPoints(pipe).size() << " ";
  for (const QOTISpecObject_var& point : points) out << !IsDeleted(point);
  return result;
}

// Prints only how many points are left. An empty list gives S_FALSE, an index of 0 or 4 gives
// E_INVALIDARG, and in these cases the route keeps its three points.
HRESULT Remove(QOTBaseUnknown* root, std::ostringstream& out, const QOTRawCollint& indices) {
  const OccurrenceHandle pipe = Pipe(root);
  const HRESULT result = Route(pipe)->RemoveRoutePoints(indices, nullptr, true);
  out << GlobalPoints(pipe).size();
  return result;
}

// Index 3, the last one, can be replaced, which yields (500, 500, 0) in third place with S_FALSE.
// Indices 0 and 4 must leave the straight run as it was.
HRESULT Replace(QOTBaseUnknown* root, std::ostringstream& out, int index, bool ofAnotherPart = false) {
  const OccurrenceHandle pipe = Pipe(root);
  // With ofAnotherPart the point is made under the root and not under the pipe. Index and position
  // are then valid, and only the point's owner can be the reason for the refusal.
  const QOTISpecObject_var point = AddPoint(ofAnotherPart ? root : pipe.Get(), {500, 500, 0});
  const HRESULT result = Route(pipe)->ReplacePoint(point, index, nullptr, true, false);
  // The whole list of positions is printed and not just its size, because a replacement keeps the
  // count at three and would not show in it.
  out << testing::PrintToString(Updated(pipe));
  return result;
}

// The parallel route runs 100 along Y from its master, so its second point, the one passed in,
// lies at (1000, 100, 0). With index 1 the created point is expected at that same place.
HRESULT UpdateParallel(QOTBaseUnknown* root, std::ostringstream& out, int index) {
  const OccurrenceHandle master = Pipe(root);
  const OccurrenceHandle parallel = AddParallelRoute(root, master, {.offset = {0, 100, 0}});
  // Holds a real point of the route beforehand. The "null" expected for indices 0 and 4 therefore
  // shows that a refused call empties the handle.
  QOTIWqmParallelPoint_var created = RoutePoint(parallel, 1);
  const HRESULT result = Route(parallel)->UpdateParallelPoint(RoutePoint(parallel, 2), nullptr, &index, created, true);
  out << PointText(created);
  return result;
}

/// A route that bends at (2000, 0, 0), with a branch port at that bend, moved onto a target through the points.
HRESULT MoveBranchAtBend(QOTBaseUnknown* root, std::ostringstream& out, const Points& target) {
  // The bend lies at index 3, not at an end, and has a straight point ahead of it. The radius of
  // 100 is small against the legs of 1000.
  const OccurrenceHandle source =
      AddRoute(root, {.points = {{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {2000, 1000, 0}}, .bendRadius = 100});
  // Index 3 counts from 1 and names the point at (2000, 0, 0). The port points along X, straight
  // on from the first leg.
  AddBranchPort(source, {.mode = kBranchAtNode, .index = 3, .direction = QOTMathI});
  const OccurrenceHandle receiver = AddRoute(root, {.points = target, .bendRadius = 100});
  // Both bounds are -1, so no range of points narrows down which branches are moved.
  const HRESULT result =
      Route(source)->UpdateBranchConnection(QOTIPrdObject_var(receiver), QOTIPrdObject_var(source), -1, -1, true);
  // Counted on the receiver: 1 when the branch arrived, 0 when the move was refused. A target that
  // starts or ends at (2000, 0, 0) refuses it with E_FAIL, while one with a bend of its own there
  // takes it.
  out << BranchPortCount(receiver);
  return result;
}

// The indices are tried around the bounds of a three-point route: 0, 1, the count and one past it.
// A pointer or point that is missing mostly gives E_INVALIDARG here, whereas GetOrientationAtPoint
// answers a bad index with E_FAIL, so the two codes must not be swapped.
TEST(RouteEdgeTest, EachOperationHoldsToItsCodeAndItsOutputs) {
  // These are named locals because the calls want the address of an index. The lambdas capture
  // them by reference, and the table is used up within this function.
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
         // The data pointer starts as null and must still be null after the refusal, which the
         // text shows as 1. Only the count output is missing; the position is supplied.
         QOTRvxPortData* data = nullptr;
         const QOTMathPoint point;
         const HRESULT result = Route(Pipe(root))->QueryPointDataWithCount(nullptr, &point, &data, nullptr);
         out << (data == nullptr);
         return result;
       },
       E_INVALIDARG, "1"},
      {"ListPoints into a list that holds one",
       [](auto root, auto& out) {
         // The entry at (7, 7, 7) must be gone afterwards. The text has just the three points of
         // the route, so the list is replaced and not added to.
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
      {"GetOrientationAtPoint at the end of a route of two points",
       [&](auto root, auto& out) {
         // Two points make a single straight segment, so there is no bend to take an orientation
         // from. That still succeeds with an empty text.
         return Orientation(root, out, &one, {{0, 0, 0}, {1000, 0, 0}});
       },
       S_OK, ""},
      {"GetOrientationAtPoint on a route of one point",
       [&](auto root, auto& out) {
         // A single point has no segment at all, and this fails, although index 1 is within the
         // count.
         return Orientation(root, out, &one, {{0, 0, 0}});
       },
       E_FAIL, ""},
      {"RemoveRoutePoint without an index", [](auto root, auto& out) { return RemoveWithNode(root, out, nullptr); },
       E_INVALIDARG, "{}73 111"},
      {"RemoveRoutePoint at 1", [&](auto root, auto& out) { return RemoveWithNode(root, out, &one); }, S_FALSE,
       "{ 1 }72 011"},
      {"RemoveRoutePoint at the count", [&](auto root, auto& out) { return RemoveWithNode(root, out, &three); },
       S_FALSE, "{ 3 }72 110"},
      {"RemoveRoutePoint beyond the count", [&](auto root, auto& out) { return RemoveWithNode(root, out, &four); },
       E_INVALIDARG, "{ 4 }73 111"},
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
         // The plane is made in the pipe's own container, so its kind is the only thing wrong with
         // it. The row before this one covers the point of another part.
         const OccurrenceHandle pipe = Pipe(root);
         const HRESULT result = Route(pipe)->ReplacePoint(Plane(pipe), 2, nullptr, true, false);
         out << GlobalPoints(pipe).size();
         return result;
       },
       E_INVALIDARG, "3"},
      {"ListConnectedObjects into a list that is there already",
       [](auto root, auto& out) {
         // The list lives on the stack and is passed as an output that is already set. The call
         // must refuse it, leave the pointer alone and not even clear the indices, hence { 99 }.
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
         // The output pointer is properly null here. It is the first three flags, all false, that
         // leave nothing to list and make the call invalid.
         QOTListPtrQOTBaseUnknown* objects = nullptr;
         return Route(Pipe(root))
             ->ListConnectedObjects(false, false, false, objects, nullptr, nullptr, nullptr, nullptr);
       },
       E_INVALIDARG, ""},
      {"ListConnectedObjects into lists that hold entries",
       [](auto root, auto& out) {
         // Unlike the row with a list that is there already, this call is accepted. Both integer
         // lists lose their 99, while the object list stays null because the pipe is connected to
         // nothing.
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
         // The pipe serves as its own source, so the missing target is the only thing wrong.
         const OccurrenceHandle pipe = Pipe(root);
         return Route(pipe)->UpdateBranchConnection(nullptr, QOTIPrdObject_var(pipe), -1, -1, true);
       },
       E_INVALIDARG, ""},
      {"UpdateBranchConnection from the count",
       [](auto root, auto&) {
         // The lower bound may equal the count. With three points, 3 is accepted although no point
         // follows it, and there is no branch to move either; 4, in the next row, is refused.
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
         // The source is a placed part without a route. It is a valid product, and the answer is
         // E_FAIL and not the E_INVALIDARG given for a null target.
         const OccurrenceHandle pipe = Pipe(root);
         return Route(pipe)->UpdateBranchConnection(QOTIPrdObject_var(pipe), QOTIPrdObject_var(PlacePart(root, {})), -1,
                                                    -1, true);
       },
       E_FAIL, ""},
      {"UpdateParallelPoint without a point",
       [](auto root, auto& out) {
         // The handle starts with a point of a parallel route, so "null" in the text proves that
         // it was emptied on refusal.
         QOTIWqmParallelPoint_var created = RoutePoint(AddParallelRoute(root, Pipe(root), {}), 1);
         // A valid index, which leaves the missing point as the only reason to refuse.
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
      {"LocateSegment without a segment",
       [](auto root, auto& out) {
         // Start and end are seeded away from the origin and differ from each other. A refused
         // call must still reset both, so the text shows (0, 0, 0) twice.
         QOTMathPoint start{1, 1, 1};
         QOTMathPoint end{2, 2, 2};
         // The picked position lies on the first segment, between x = 0 and x = 1000, so it is not
         // what makes the call fail.
         const QOTMathPoint picked{300, 0, 0};
         const HRESULT result = Route(Pipe(root))->LocateSegment(nullptr, &picked, nullptr, start, end, false);
         out << start << end;
         return result;
       },
       E_INVALIDARG, "(0, 0, 0)(0, 0, 0)"},
      {"UpdateBranchConnection after point 1, with no upper bound",
       [](auto root, auto& out) {
         // Source and target are built alike and run through the same positions, so the place of
         // the branch exists on both.
         const OccurrenceHandle source = Pipe(root);
         AddBranchPort(source, {.point = {500, 0, 0}});
         const OccurrenceHandle target = Pipe(root);
         // The bounds are 1 and 0. An upper bound of 0 sets no limit, so the branch at x = 500,
         // past point 1, moves: 0 left on the source and 1 on the target.
         const HRESULT result =
             Route(source)->UpdateBranchConnection(QOTIPrdObject_var(target), QOTIPrdObject_var(source), 1, 0, true);
         out << BranchPortCount(source) << BranchPortCount(target);
         return result;
       },
       S_OK, "01"},
      {"UpdateBranchConnection of a bend onto a target that starts there",
       [](auto root, auto& out) {
         // The bend's position is the target's first point, which is an end and has a segment on
         // one side only.
         return MoveBranchAtBend(root, out, {{2000, 0, 0}, {2000, 1000, 0}, {3000, 1000, 0}});
       },
       E_FAIL, "0"},
      {"UpdateBranchConnection of a bend onto a target that ends there",
       [](auto root, auto& out) {
         // Here the same position is the target's last point, so the branch would again land on an
         // end.
         return MoveBranchAtBend(root, out, {{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}});
       },
       E_FAIL, "0"},
      {"UpdateBranchConnection of a bend onto a target that bends there too",
       [](auto root, auto& out) {
         // The target has (2000, 0, 0) as its middle point and turns there as the source does.
         // This is the one of the three targets that receives the branch.
         return MoveBranchAtBend(root, out, {{1000, 0, 0}, {2000, 0, 0}, {2000, 1000, 0}});
       },
       S_OK, "1"},
      {"UpdateParallelRoutePoints of a route that has lost its points",
       [](auto root, auto&) {
         const OccurrenceHandle master = Pipe(root);
         const OccurrenceHandle parallel = AddParallelRoute(root, master, {.offset = {0, 100, 0}});
         rvx::ParallelRoutes listed;
         // Listing has to come before the removal: it records the parallel route while that route
         // still has its points, so that the rebuild works from lists the route no longer matches.
         listed.ListOn(*Route(master));
         Route(parallel)->RemoveRoutePoints({3, 2, 1}, nullptr, true);
         // The rebuild runs on a new pipe with unchanged numbering, 1 to 3 onto 1 to 3. The
         // indices are thus valid, and the failure comes from the emptied parallel route.
         return listed.RebuildOn(*Route(Pipe(root)), {1, 2, 3}, {1, 2, 3});
       },
       E_FAIL, ""},
      {"InsertPoint of a plane into a parallel route",
       [](auto root, auto& out) {
         // The plane belongs to the parallel route's own container. The refused call must leave
         // the three offset points in their places.
         const OccurrenceHandle parallel = AddParallelRoute(root, Pipe(root), {.offset = {0, 100, 0}});
         int inserted = 0;
         const HRESULT result = Route(parallel)->InsertPoint(Plane(parallel), 2, nullptr, 0, &inserted, true);
         out << testing::PrintToString(Updated(parallel));
         return result;
       },
       E_INVALIDARG, "{ (0, 100, 0), (1000, 100, 0), (2000, 100, 0) }"},
      {"InsertPoint into a parallel route, ahead of a point that it chains",
       [](auto root, auto& out) {
         // The new point goes to position 2, ahead of the point at (1000, 100, 0) that the
         // parallel route keeps in step with its master. That point moves on to position 3 and
         // keeps its offset position, and the route grows to four points.
         const OccurrenceHandle parallel = AddParallelRoute(root, Pipe(root), {.offset = {0, 100, 0}});
         int inserted = 0;
         const HRESULT result =
             Route(parallel)->InsertPoint(AddPoint(parallel, {500, 300, 0}), 2, nullptr, 0, &inserted, true);
         // Starts with the index at which the point went in. The 2 equals the position asked for,
         // while the variable was 0 before the call.
         out << inserted << testing::PrintToString(Updated(parallel));
         return result;
       },
       S_OK, "2{ (0, 100, 0), (500, 300, 0), (1000, 100, 0), (2000, 100, 0) }"},
      {"QueryPointDataWithCount without a data output",
       [](auto root, auto& out) {
         // Seeded with 7, so the 0 in the text shows that the count is reset even though the call
         // fails for want of the data output.
         int count = 7;
         const QOTMathPoint point;
         const HRESULT result = Route(Pipe(root))->QueryPointDataWithCount(nullptr, &point, nullptr, &count);
         out << count;
         return result;
       },
       E_INVALIDARG, "0"},
      {"GetSegmentEnds without a segment",
       [](auto root, auto& out) {
         // Same seeds as in the LocateSegment row, since this call has to reset both ends in the
         // same way when the segment is missing.
         QOTMathPoint start{1, 1, 1};
         QOTMathPoint end{2, 2, 2};
         const QOTMathPoint picked{300, 0, 0};
         const HRESULT result = Route(Pipe(root))->GetSegmentEnds(nullptr, &picked, nullptr, start, end);
         out << start << end;
         return result;
       },
       E_INVALIDARG, "(0, 0, 0)(0, 0, 0)"},
      {"UpdateBranchConnection after point 1 of a route of two points",
       [](auto root, auto& out) {
         // With two points, point 1 is followed by just one more. The branch at x = 500 lies
         // between them and is still moved when the lower bound is 1 and the upper one is open.
         const OccurrenceHandle source = AddRoute(root, Straight(2));
         AddBranchPort(source, {.point = {500, 0, 0}});
         const OccurrenceHandle target = Pipe(root);
         const HRESULT result =
             Route(source)->UpdateBranchConnection(QOTIPrdObject_var(target), QOTIPrdObject_var(source), 1, -1, true);
         out << BranchPortCount(source) << BranchPortCount(target);
         return result;
       },
       S_OK, "01"},
      {"UpdateParallelRoutePoints of a route whose lists are missing",
       [](auto root, auto&) {
         const OccurrenceHandle master = Pipe(root);
         QOTListValQOTBaseUnknown_var routes{AddParallelRoute(root, master, {.offset = {0, 100, 0}})};
         QOTRawCollPV points;
         QOTRawCollPV firsts;
         QOTRawCollPV seconds;
         QOTRawCollPV flags;
         // One route and one entry in each list, so the sizes agree. Only the contents are null,
         // which must end in E_FAIL and not in a dereference.
         for (QOTRawCollPV* list : {&points, &firsts, &seconds, &flags}) list->Append(nullptr);
         QOTRawCollint oldIndices{1};
         QOTRawCollint newIndices{1};
         // The lists are passed directly, without rvx::ParallelRoutes, because that helper would
         // fill them from a route.
         return Route(Pipe(root))
             ->UpdateParallelRoutePoints(oldIndices, newIndices, routes, points, firsts, seconds, flags);
       },
       E_FAIL, ""},
      {"UpdateBranchConnection between points 1 and 1",
       [](auto root, auto& out) {
         // The branch lies at x = 500, between points 1 and 2.
         const OccurrenceHandle source = Pipe(root);
         AddBranchPort(source, {.point = {500, 0, 0}});
         const OccurrenceHandle target = Pipe(root);
         // Bounds of 1 and 1 enclose no stretch of the route, so nothing qualifies. The call still
         // succeeds, and the branch stays on the source: "10".
         const HRESULT result =
             Route(source)->UpdateBranchConnection(QOTIPrdObject_var(target), QOTIPrdObject_var(source), 1, 1, true);
         out << BranchPortCount(source) << BranchPortCount(target);
         return result;
       },
       S_OK, "10"},
      {"UpdateBranchConnection from 0, which sets no range whatever its end",
       [](auto root, auto& out) {
         const OccurrenceHandle source = Pipe(root);
         // The two branches lie on either side of point 2, which is at x = 1000. If the upper
         // bound of 2 took effect, the one at x = 1500 would stay behind.
         AddBranchPort(source, {.point = {500, 0, 0}});
         AddBranchPort(source, {.point = {1500, 0, 0}});
         const OccurrenceHandle target = Pipe(root);
         // A lower bound of 0 switches the range off together with its end. Both branches move, so
         // the counts are 0 and 2.
         const HRESULT result =
             Route(source)->UpdateBranchConnection(QOTIPrdObject_var(target), QOTIPrdObject_var(source), 0, 2, true);
         out << BranchPortCount(source) << BranchPortCount(target);
         return result;
       },
       S_OK, "02"},
      {"UpdateBranchConnection from 0 of a route of one point, which has no branch to move",
       [](auto root, auto&) {
         // A route of one point has no segment, but 0 is still accepted as a lower bound, and
         // having nothing to move counts as success.
         const QOTIPrdObject_var single(AddRoute(root, Straight(1)));
         return Route(single)->UpdateBranchConnection(QOTIPrdObject_var(Pipe(root)), single, 0, -1, true);
       },
       S_OK, ""},
      {"UpdateParallelRoutePoints of no route",
       [](auto root, auto&) {
         // ListOn is never called, so the helper holds no route. The rebuild then fails although
         // the index lists are filled.
         rvx::ParallelRoutes none;
         return none.RebuildOn(*Route(Pipe(root)), {1}, {1});
       },
       E_FAIL, ""},
  });
}

// Adds a new pipe to the model on each call, just to have a container to ask for the factory. Rows
// that pass further geometry build the pipe themselves, so that geometry and factory share one
// container.
QOTIRvxAxisSystemFactory_var AxisFactoryOf(QOTBaseUnknown* root) { return ContainerOf(Pipe(root)); }

// Covers what a refused creation leaves behind as well as its code. Three rows compare
// DescribeModel before and after the call, so a half-built axis system or helper element left in
// the model would fail them. The treatment of an output that is already set differs between the
// methods and is pinned for each.
TEST(FactoryEdgeTest, EachOperationHoldsToItsCodeAndItsOutputs) {
  PlayEdgeRows({
      {"CreateAxisSystemFromVectors towards a target half a millimetre away",
       [](auto root, auto& out) {
         // The first vector is zero, so the direction has to come from the target. From the origin
         // to (0, 0.5, 0) the unit direction is (0, 1, 0); a distance of half a millimetre must
         // not be taken for coincidence.
         QOTBaseUnknown_var axis;
         QOTBaseUnknown_var aim;
         const QOTMathPoint target{0, 0.5, 0};
         const HRESULT result =
             AxisFactoryOf(root)->CreateAxisSystemFromVectors({}, {}, {0, 0, 1}, 0, axis.Put(), &target, aim.Put());
         // A missing axis prints as a zero vector and does not crash the row. The second value is
         // the point created at the target.
         out << (axis ? GlobalFrame(axis).first : QOTMathVector{}) << PointText(aim);
         return result;
       },
       S_OK, "(0, 1, 0)(0, 0.5, 0)"},
      {"CreateAxisSystemFromVectors without an axis output",
       [](auto root, auto&) {
         // The vectors are valid and the last two arguments may be null, as other rows show, so
         // the missing axis output alone causes the refusal.
         return AxisFactoryOf(root)->CreateAxisSystemFromVectors({}, QOTMathI, QOTMathK, 0, nullptr, nullptr, nullptr);
       },
       E_INVALIDARG, ""},
      {"CreateAxisSystemFromVectors into an output that holds one",
       [](auto root, auto& out) {
         // The handle keeps the point alive while the raw pointer is passed as an output that is
         // already set. The call must refuse and leave that pointer unchanged.
         const QOTISpecObject_var held = AddPoint(root, {});
         QOTBaseUnknown* axis = held;
         const HRESULT result =
             AxisFactoryOf(root)->CreateAxisSystemFromVectors({}, QOTMathI, QOTMathK, 0, &axis, nullptr, nullptr);
         out << (axis == held.Get());
         return result;
       },
       E_INVALIDARG, "1"},
      {"CreateAxisSystemFromPointAndElement with a plane where the origin is asked for",
       [](auto root, auto& out) {
         const OccurrenceHandle pipe = Pipe(root);
         QOTILinkableObject_var axis;
         const QOTIPVQFactory_var shapes(ContainerOf(pipe));
         // The line from (0, 0, 0) to (0, 5, 0) is a proper second element, so only the plane in
         // the place of the origin is wrong. The answer is E_FAIL, as the argument is present but
         // of no use.
         const HRESULT result =
             QOTIRvxAxisSystemFactory_var(ContainerOf(pipe))
                 ->CreateAxisSystemFromPointAndElement(
                     Plane(pipe), shapes->CreateLinePointPoint(AddPoint(pipe, {}), AddPoint(pipe, {0, 5, 0})),
                     axis.Put(), nullptr, pipe, 0, 0, false);
         out << (axis == nullptr);
         return result;
       },
       E_FAIL, "1"},
      {"CreateAxisSystemBetweenSupports without an axis output",
       [](auto root, auto&) {
         const OccurrenceHandle pipe = Pipe(root);
         // The two planes and the point between them are all given. Only the axis output is null.
         return QOTIRvxAxisSystemFactory_var(ContainerOf(pipe))
             ->CreateAxisSystemBetweenSupports(Plane(pipe), AddPoint(pipe, {}), Plane(pipe), nullptr, 0);
       },
       E_INVALIDARG, ""},
      {"CreateAxisSystemFromTwoPoints towards a line, which gives no position",
       [](auto root, auto& out) {
         const OccurrenceHandle pipe = Pipe(root);
         const QOTISpecObject_var line =
             QOTIPVQFactory_var(ContainerOf(pipe))->CreateLinePointPoint(AddPoint(pipe, {}), AddPoint(pipe, {0, 5, 0}));
         const QOTISpecObject_var origin = AddPoint(pipe, {1, 2, 3});
         // Taken after the line and the origin exist, so any difference found later comes from the
         // call itself.
         const std::string before = DescribeModel(root);
         QOTILinkableObject_var axis;
         // The origin is good, and the failure shows only when a position is asked of the line.
         // The text "11" states that no axis is returned and that the model reads as it did
         // before.
         const HRESULT result =
             QOTIRvxAxisSystemFactory_var(ContainerOf(pipe))
                 ->CreateAxisSystemFromTwoPoints(origin, line, axis.Put(), nullptr, pipe, 0, 0, false);
         out << (axis == nullptr) << (DescribeModel(root) == before);
         return result;
       },
       E_FAIL, "11"},
      {"CreateAxisSystemFromPointAndElement without an origin, into an output that holds one",
       [](auto root, auto& out) {
         const OccurrenceHandle pipe = Pipe(root);
         const QOTISpecObject_var line =
             QOTIPVQFactory_var(ContainerOf(pipe))->CreateLinePointPoint(AddPoint(pipe, {}), AddPoint(pipe, {0, 5, 0}));
         // The line is already in the model at this moment, so it does not count as a change.
         const std::string before = DescribeModel(root);
         const QOTILinkableObject_var held(line);
         // The raw pointer is set beforehand while the handle keeps the line. In contrast to
         // CreateAxisSystemFromVectors, the refused call is expected to set this output to null.
         QOTILinkableObject* axis = held;
         const HRESULT result =
             QOTIRvxAxisSystemFactory_var(ContainerOf(pipe))
                 ->CreateAxisSystemFromPointAndElement(nullptr, line, &axis, nullptr, pipe, 0, 0, false);
         out << (axis == nullptr) << (DescribeModel(root) == before);
         return result;
       },
       E_INVALIDARG, "11"},
      {"CreateAxisSystemFromTwoPoints without its second point",
       [](auto root, auto& out) {
         const OccurrenceHandle pipe = Pipe(root);
         const QOTISpecObject_var origin = AddPoint(pipe, {1, 2, 3});
         const std::string before = DescribeModel(root);
         QOTILinkableObject_var axis;
         // A second point that is null gives E_INVALIDARG, whereas the line in its place gave
         // E_FAIL. In both cases the model must stay as it was.
         const HRESULT result =
             QOTIRvxAxisSystemFactory_var(ContainerOf(pipe))
                 ->CreateAxisSystemFromTwoPoints(origin, nullptr, axis.Put(), nullptr, pipe, 0, 0, false);
         out << (axis == nullptr) << (DescribeModel(root) == before);
         return result;
       },
       E_INVALIDARG, "11"},
      {"CreatePoint without a set",
       [](auto root, auto& out) {
         // The handle holds a point first, so a null afterwards shows that the output was emptied
         // when the set was missing.
         QOTISpecObject_var point = AddPoint(root, {});
         const HRESULT result =
             QOTIRvxGeometryFactory_var(ContainerOf(root))->CreatePoint({}, nullptr, point.Put(), 0, 1);
         out << (point == nullptr);
         return result;
       },
       E_INVALIDARG, "1"},
  });
}

TEST(PortEdgeTest, EachOperationHoldsToItsCodeAndItsOutputs) {
  // Builds another pipe on each call and takes the geometry of its port 2. The pipe runs along X,
  // so the port's direction is (1, 0, 0).
  const auto endOf = [](QOTBaseUnknown* root) { return QOTIRvxPort_var(PortGeometryOf(Pipe(root), 2)); };
  PlayEdgeRows({
      {"GetAxisPoint without an output", [&](auto root, auto&) { return endOf(root)->GetAxisPoint(nullptr); },
       E_INVALIDARG, ""},
      {"GetFirstAxisDefinition without an output",
       [&](auto root, auto&) { return endOf(root)->GetFirstAxisDefinition(nullptr); }, E_INVALIDARG, ""},
      {"GetThirdAxisElement without an output",
       [&](auto root, auto&) { return endOf(root)->GetThirdAxisElement(nullptr); }, E_INVALIDARG, ""},
      {"GetOriginElement into an output that holds one",
       [&](auto root, auto& out) {
         const QOTISpecObject_var held = AddPoint(root, {});
         // An output that is already set is refused, and the pointer must come back unchanged,
         // because overwriting it would lose what the caller holds.
         QOTISpecObject* element = held;
         const HRESULT result = endOf(root)->GetOriginElement(&element);
         out << (element == held.Get());
         return result;
       },
       E_INVALIDARG, "1"},
      {"GetRoutePointOriginElement without an output",
       [&](auto root, auto&) { return endOf(root)->GetRoutePointOriginElement(nullptr); }, E_INVALIDARG, ""},
      {"GetRoutePointOriginElement into an output that holds one",
       [&](auto root, auto& out) {
         const QOTISpecObject_var held = AddPoint(root, {});
         QOTISpecObject* element = held;
         // Held to the same rule as GetOriginElement: refuse and keep the pointer.
         const HRESULT result = endOf(root)->GetRoutePointOriginElement(&element);
         out << (element == held.Get());
         return result;
       },
       E_INVALIDARG, "1"},
      {"GetPortOrigin placed by nothing",
       [&](auto root, auto& out) {
         // Neither of the two possible placements is given. The seed (1, 2, 3) must still be
         // replaced by the origin.
         QOTMathPoint origin{1, 2, 3};
         const HRESULT result = endOf(root)->GetPortOrigin(nullptr, nullptr, origin);
         out << origin;
         return result;
       },
       E_INVALIDARG, "(0, 0, 0)"},
      {"GetPortDirection placed by a feature, which does not move",
       [&](auto root, auto& out) {
         // The call is refused, yet the output is written: the seed (0, 0, 7) gives way to (1, 0,
         // 0), the port's own direction without any placement applied.
         QOTMathVector direction{0, 0, 7};
         const HRESULT result = endOf(root)->GetPortDirection(AddPoint(root, {}), nullptr, direction);
         out << direction;
         return result;
       },
       E_INVALIDARG, "(1, 0, 0)"},
  });
}

TEST(PartEdgeTest, EachOperationHoldsToItsCodeAndItsOutputs) {
  PlayEdgeRows({
      {"CheckBendAngle with a text where an angle is asked for",
       [](auto root, auto& out) {
         // Starts as true, so the 0 in the text shows that the flag is reset on failure.
         bool needsCut = true;
         // The value reads like a number but the parameter is a text. A parameter of the wrong
         // type gives E_FAIL, while a null one, in the next row, gives E_INVALIDARG.
         const HRESULT result =
             QOTIRvxPart_var(PlacePart(root, {}))->CheckBendAngle(rvx::Volatile()->CreateString("", "1.2"), needsCut);
         out << needsCut;
         return result;
       },
       E_FAIL, "0"},
      {"CheckBendAngle without an angle",
       [](auto root, auto& out) {
         bool needsCut = true;
         const HRESULT result = QOTIRvxPart_var(PlacePart(root, {}))->CheckBendAngle(nullptr, needsCut);
         out << needsCut;
         return result;
       },
       E_INVALIDARG, "0"},
      {"FindPartParameter without an output",
       [](auto root, auto&) {
         QOTIPLMNavReference_var reference;
         // The parameter is looked up on the part's reference and not on its occurrence. Whether
         // it exists does not matter here, as the output is null.
         PlacePart(root, {})->GetReference(reference.Put());
         return QOTIRvxPart_var(reference)->FindPartParameter("TZ Fluidic Parameters", "Cut_Elbow_Angle", nullptr);
       },
       E_INVALIDARG, ""},
      {"GetPartPosition of a reference",
       [](auto root, auto& out) {
         QOTIPLMNavReference_var reference;
         // The part has a body of 10 by 20 by 30, so the zeros in the text are not simply the box
         // of an empty part. The position is asked of the reference, which must fail.
         PlacePart(root, {.body = {{{0, 0, 0}, {10, 20, 30}}}})->GetReference(reference.Put());
         std::array<QOTMathPoint, 8> corners;
         // The corners and the other outputs start at (1, 1, 1), so that zeros can only have been
         // written by the call.
         corners.fill({1, 1, 1});
         QOTMathPoint centre{1, 1, 1};
         QOTMathPoint low{1, 1, 1};
         QOTMathPoint high{1, 1, 1};
         const HRESULT result = QOTIRvxPart_var(reference)->GetPartPosition(corners, centre, low, high, false);
         // The first and the last corner stand for the eight.
         out << corners[0] << corners[7] << centre << low << high;
         return result;
       },
       E_FAIL, "(0, 0, 0)(0, 0, 0)(0, 0, 0)(0, 0, 0)(0, 0, 0)"},
      {"GetCutElbowAngle of a parameter whose path has a step of one letter",
       [](auto root, auto& out) {
         const OccurrenceHandle elbow = PlacePart(root, {});
         // The name is a path with one backslash in it, its first step being a single letter. The
         // parameter must be found by the last step all the same.
         AddParameter(elbow, "TZ Fluidic Parameters", "E\\Cut_Elbow_Angle", Value::Angle(0.3));
         bool found = false;
         // Seeded with a value other than the parameter's, so 0.3 must have been read from the
         // part.
         double angle = 9;
         const HRESULT result = QOTIRvxPart_var(elbow)->GetCutElbowAngle(found, angle);
         out << found << " " << angle;
         return result;
       },
       S_OK, "1 0.3"},
      {"SetReferenceMode to -1, 0 and 4",
       [](auto root, auto& out) {
         const QOTIRvxPart_var part(PlacePart(root, {}));
         HRESULT result = S_OK;
         for (const int mode : {-1, 0, 4}) {
           result = part->SetReferenceMode(mode);
           // Each mode leaves a digit of its own, because the returned code is only that of the
           // last one. A mode wrongly accepted earlier would show as 0.
           out << (result == E_FAIL);
         }
         return result;
       },
       E_FAIL, "111"},
  });
}

TEST(AttributeEdgeTest, EachOperationHoldsToItsCodeAndItsOutputs) {
  PlayEdgeRows({
      {"GetAttribute of a name that is no attribute's, into a parameter that is there",
       [](auto root, auto& out) {
         // The parameter handed in must survive an unknown name, so the text still reads "Held".
         // GetSecondDimension of a cableway segment does the opposite and empties its output.
         QOTILmvParm_var value = rvx::Volatile()->CreateLength("Held", 0.5);
         const HRESULT result = QOTIRvxGeomAttributesAccess_var(Pipe(root))->GetAttribute("TZ_Unknown", value);
         out << (value ? value->GetName().Utf8() : "none");
         return result;
       },
       E_FAIL, "Held"},
      {"GetAttribute of the point count, whatever the case",
       [](auto root, auto& out) {
         QOTILmvParm_var value;
         // The name is in lower case, while the row that writes this attribute spells it
         // "NbPoints". The value is the three points of the pipe, read as text.
         const HRESULT result = QOTIRvxGeomAttributesAccess_var(Pipe(root))->GetAttribute("nbpoints", value);
         out << (value ? value->GetValueAsString().Utf8() : "none");
         return result;
       },
       S_OK, "3"},
      {"SetAttribute without a value",
       [](auto root, auto&) {
         // The attribute is named and the value is null, which makes it an invalid argument and
         // not a failed write.
         return QOTIRvxGeomAttributesAccess_var(Pipe(root))->SetAttribute("TZ_BendRadius", nullptr);
       },
       E_INVALIDARG, ""},
      {"SetAttribute of the point count",
       [](auto root, auto&) {
         // The value is a proper parameter, so it is the attribute that refuses it: the point
         // count cannot be set this way.
         return QOTIRvxGeomAttributesAccess_var(Pipe(root))
             ->SetAttribute("NbPoints", rvx::Volatile()->CreateLength("", 0.2));
       },
       E_FAIL, ""},
  });
}

/// The origin of the position, as text.
std::string OriginText(const QOTMathTransformation& position) {
  // Moving the zero point leaves only the translation, so a rotation in the position would not
  // show here.
  return testing::PrintToString(position * QOTMathPoint{});
}

TEST(MovableEdgeTest, EachOperationHoldsToItsCodeAndItsOutputs) {
  // An occurrence that the host has no placement for.
  const auto bare = [] { return QOTIFluMovable_var(QOTMake<QOTObject>("ZEVOccurrence")); };
  // Not the identity, so a printed (0, 0, 0) proves that the call reset the position.
  const QOTMathTransformation stale = QOTMathTransformation::Translation({1, 2, 3});
  PlayEdgeRows({
      {"GetAbsPosition without a placement, into a position that holds one",
       [&](auto, auto& out) {
         QOTMathTransformation position = stale;
         const HRESULT result = bare()->GetAbsPosition(position, false);
         out << OriginText(position);
         return result;
       },
       E_FAIL, "(0, 0, 0)"},
      {"SetAbsPosition without a placement", [&](auto, auto&) { return bare()->SetAbsPosition(stale); }, E_FAIL, ""},
      {"SetPosition without a placement", [&](auto, auto&) { return bare()->SetPosition(stale, nullptr); }, E_FAIL, ""},
      {"GetPosition without a placement",
       [&](auto, auto& out) {
         // This method returns the position itself and no code. The row's S_OK is a constant, and
         // only the text tests anything.
         out << OriginText(bare()->GetPosition(nullptr));
         return S_OK;
       },
       S_OK, "(0, 0, 0)"},
      {"the instance, the father and the root flag of a reference",
       [](auto root, auto& out) {
         const QOTIFluMovable_var reference(ReferenceOf(PlacePart(root, {})));
         // Adopt takes over the returned pointer without adding a reference, so the handle gives
         // back the one that the call handed out.
         const QOTIMovable_var instance = QOTIMovable_var::Adopt(reference->GetInstanceMovable());
         const QOTIMovable_var father = QOTIMovable_var::Adopt(reference->GetFatherMovable());
         // A reference has neither an instance nor a father, which gives "11", and it is not a
         // root occurrence, which adds the 0.
         out << (instance == nullptr) << (father == nullptr) << reference->IsRootOccurrence();
         return S_OK;
       },
       S_OK, "110"},
      {"GetAbsPosition of a reference with the root, which only an occurrence has",
       [&](auto root, auto& out) {
         // The root is shifted by 7 along X. If its position were applied to the reference, the
         // text would be (7, 0, 0) and not (0, 0, 0).
         As<Occurrence>(root)->RootPosition() = QOTMathTransformation::Translation({7, 0, 0});
         QOTMathTransformation position = stale;
         const HRESULT result = QOTIFluMovable_var(ReferenceOf(PlacePart(root, {})))->GetAbsPosition(position, true);
         out << OriginText(position);
         return result;
       },
       S_OK, "(0, 0, 0)"},
  });
}

TEST(AttributeWriterEdgeTest, EachOperationHoldsToItsCodeAndItsOutputs) {
  // A duct whose section is sketched, and its section's type after the call.
  const auto writeOnDuct = [](QOTBaseUnknown* root, std::ostringstream& out, const char* name,
                              const QOTILmvParm_var& value) {
    // The profile has dimensions but no type set here, and its section is 200 by 100.
    const OccurrenceHandle duct = AddRoute(root, {.discipline = kHvacDiscipline,
                                                  .points = Straight(2).points,
                                                  .profile = QOTWqmProfile{.firstDim = 200, .secondDim = 100}});
    const HRESULT result = QOTIRvxAttAccGeoMod_var(duct)->SetAttribute(name, value);
    // Starts at zero, so the 7 and the 3 in the rows were read from the section.
    QOTWqmProfileType type{};
    QOTIWqmSketchSection_var(GeomRouteFeatureOf(duct))->GetSectionType(type);
    // The type comes first and the attribute's text follows directly. A lone "7" therefore also
    // says that the attribute reads back as empty.
    out << type << rvx::TextOf(rvx::AttributeOf(duct, name)).Utf8();
    return result;
  };
  PlayEdgeRows({
      // Its text is that of the length, which names no profile.
      {"SetAttribute of a shape given as a length",
       [&](auto root, auto& out) { return writeOnDuct(root, out, "V_Shape", rvx::Volatile()->CreateLength("", 2)); },
       S_OK, "7"},
      {"SetAttribute of a shape that no profile has",
       [&](auto root, auto& out) {
         // A text, but of no known shape. It ends like the length in the row above: the write
         // succeeds and the section type becomes 7. With an empty name the write is refused, and
         // the type reads 3.
         return writeOnDuct(root, out, "V_Shape", rvx::Volatile()->CreateString("", "Star"));
       },
       S_OK, "7"},
      {"SetAttribute without a name, on a duct",
       [&](auto root, auto& out) { return writeOnDuct(root, out, "", rvx::Volatile()->CreateString("", "Circle")); },
       E_INVALIDARG, "3"},
  });
}

TEST(CablewayEdgeTest, EachOperationHoldsToItsCodeAndItsOutputs) {
  // A segment that the host knows nothing of: it has neither a profile nor a product.
  const auto bare = [] { return QOTIRvxCablewaySegment_var(QOTMake<QOTObject>("ElecBundleSegment")); };
  PlayEdgeRows({
      {"GetSecondDimension without a profile, into a parameter that is there",
       [&](auto, auto& out) {
         // The parameter must be released on failure, so the text is "none" and not "Held".
         QOTILmvParm_var dimension = rvx::Volatile()->CreateLength("Held", 1);
         const HRESULT result = bare()->GetSecondDimension(dimension);
         out << (dimension ? dimension->GetName().Utf8() : "none");
         return result;
       },
       E_FAIL, "none"},
      {"GetSubtype of a segment of no product, into a text that is there",
       [&](auto, auto& out) {
         // Must be cleared although the segment has no product to take a subtype from.
         QOTUnicodeString subtype = "stale";
         const HRESULT result = bare()->GetSubtype(subtype);
         out << subtype.Utf8();
         return result;
       },
       E_FAIL, ""},
      {"GetPLMReference of a segment of no product, into a handle that holds one",
       [&](auto root, auto& out) {
         // The handle starts with the root, an object that certainly exists, so the 1 in the text
         // shows that the failed call emptied it.
         QOTBaseUnknown_var reference = root;
         const HRESULT result = bare()->GetPLMReference(reference);
         out << (reference == nullptr);
         return result;
       },
       E_FAIL, "1"},
  });
}

/// A duct's sweep pasted into a part of its own.
QOTISpecObject_var PastedSweep(QOTBaseUnknown* root) {
  // A straight duct of two points is enough, as only its sweep is copied.
  const OccurrenceHandle duct = AddRoute(root, {.discipline = kHvacDiscipline,
                                                .points = {{0, 0, 0}, {1000, 0, 0}},
                                                .profile = QOTWqmProfile{.firstDim = 400, .secondDim = 200}});
  const OccurrenceHandle target = PlacePart(root, {});
  QOTListValQOTISpecObject_var copies;
  // The source is the duct's container and the target is another part's, so the copy lands away
  // from the route that it came from.
  EXPECT_EQ(CopyPaste(ContainerOf(duct), kPasteAsSpecified, {GeomRouteFeatureOf(duct)}, ContainerOf(target),
                      PartOf(target), copies),
            S_OK);
  // The list counts from 1. The check above does not stop the function, so an empty list has to be
  // caught before it is indexed.
  return copies.IsEmpty() ? nullptr : copies[1];
}

TEST(ExchangeEdgeTest, EachOperationHoldsToItsCodeAndItsOutputs) {
  // Calls two points in turn on one shared list and returns the code of the second. The list
  // already holds the first point's image by then, which shows that the second call adds to it and
  // does not clear it.
  const auto synchronise = [](QOTBaseUnknown* root, std::ostringstream& out, bool directional) {
    const OccurrenceHandle pipe = Pipe(root);
    // The route has three points, and this insertion at position 2 makes four. Position 5 after
    // point 4, used next, is therefore the end of the route, so the order of the two insertions
    // matters.
    const QOTISpecObject_var imported = InsertDirectionalPoint(pipe, 2, 1, 300, QOTMathI);
    const QOTISpecObject_var point =
        directional ? InsertDirectionalPoint(pipe, 5, 4, 300, QOTMathI) : InsertOffsetPoint(pipe, 5, 4, {0, 0, 200});
    // The images of several points are gathered in one list.
    QOTListValQOTIGipObject objects;
    QOTIGlobalImport_var(imported)->CreateSynchronizableObjects(nullptr, objects);
    // A directional point adds its image and gives S_OK with 2 entries. An offset point is not
    // imported, so it gives S_FALSE and the list stays at 1.
    const HRESULT result = QOTIGlobalImport_var(point)->CreateSynchronizableObjects(nullptr, objects);
    out << objects.Size();
    return result;
  };
  PlayEdgeRows({
      {"CreateSynchronizableObjects of a point that is not imported, into a list that holds one",
       [&](auto root, auto& out) { return synchronise(root, out, false); }, S_FALSE, "1"},
      {"CreateSynchronizableObjects of a directional point, into a list that holds one",
       [&](auto root, auto& out) { return synchronise(root, out, true); }, S_OK, "2"},
      {"CreateImage by a manager that knows no route, into an image that is there",
       [](auto root, auto& out) {
         QOTIGipObject_var route;
         QOTInstantiateComponent("QOTERvxGipRoute", IID_QOTIGipObject, route.PutVoid());
         // Bound as a reference so that one representation can serve as both arguments of the
         // manager made below.
         Representation& target = ReferenceOf(PlacePart(root, {}))->Shape();
         // The output starts with the route image itself. It must be null after the failure.
         QOTIGipObject_var image = route;
         const HRESULT result = route->CreateImage(QOTMake<GlobalImport>(target, target), image);
         out << (image == nullptr);
         return result;
       },
       E_FAIL, "1"},
      {"GetGIPContainer into a container that is there, of an image that has none",
       [](auto, auto&) {
         QOTIGipObject_var route;
         QOTInstantiateComponent("QOTERvxGipRoute", IID_QOTIGipObject, route.PutVoid());
         QOTIGipContainer_var container;
         // Creates a real container first, so the output is not empty when the call is made. The
         // image was only instantiated and has no container to give.
         QOTCreateGlobalImportContainer(container);
         return route->GetGIPContainer(container);
       },
       E_FAIL, ""},
      {"Update of a pasted route, to a place of paste that is null",
       [](auto root, auto& out) {
         const QOTISpecObject_var sweep = PastedSweep(root);
         // Remembered before the update, to tell afterwards whether the sweep was moved under
         // another father.
         const QOTISpecObject_var father = sweep->GetFather();
         QOTBaseUnknown_Associations associations;
         // One entry that is null, which is different from an empty list or from no list at all.
         const QOTListValQOTBaseUnknown_var paths{nullptr};
         // The first digit is what Update returns and the second says that the father is the same.
         // The row's own S_OK is fixed and tells nothing about Update.
         out << QOTICutAndPastable_var(sweep)->Update(associations, nullptr, &paths) << (sweep->GetFather() == father);
         return S_OK;
       },
       S_OK, "11"},
  });
}

TEST(PreconditionEdgeTest, EachOperationHoldsToItsCodeAndItsOutputs) {
  // One digit each: is a route, is an insulation route, is multi-branchable.
  const auto answers = [](QOTBaseUnknown* object, std::ostringstream& out) {
    // The order of the names fixes the order of the digits, so a change here alters the meaning of
    // the expected texts.
    for (const char* name :
         {"QOTRvxPreCondIsARoute", "QOTRvxPreCondIsAInsulationRoute", "QOTRvxPreCondIsMultiBranchable"}) {
      // The function is found by its exported name, so its signature has to be stated here. A
      // point of a route is none of the three and gives "000".
      out << TheModule().Export<int(QOTBaseUnknown*)>(name)(object);
    }
    return S_OK;
  };
  PlayEdgeRows({
      {"a point of a route", [&](auto root, auto& out) { return answers(RoutePoint(Pipe(root), 2), out); }, S_OK,
       "000"},
      {"a route whose reference mode only differs in case from reuse",
       [&](auto root, auto& out) {
         const OccurrenceHandle pipe = Pipe(root);
         // The mode is written on the instance and not on the occurrence. The pipe remains a
         // route, and the last digit, 0, is the answer for multi-branchable under this mode.
         As<Occurrence>(pipe)->GetInstance()->Attributes().Define("V_ReferenceMode", Value::Text("reuse"));
         return answers(pipe, out);
       },
       S_OK, "100"},
      {"an insulation whose route is gone",
       [&](auto root, auto& out) {
         const OccurrenceHandle pipe = Pipe(root);
         const OccurrenceHandle insulation = Insulate(pipe, {});
         // The insulation is made first because it needs the pipe. Once the pipe's instance is
         // deleted, the insulation itself still exists but must no longer count as an insulation
         // route.
         As<Occurrence>(pipe)->GetInstance()->Delete();
         return answers(insulation, out);
       },
       S_OK, "000"},
  });
}
}  // namespace
}  // namespace test
