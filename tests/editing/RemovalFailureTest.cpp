#include <routing/QOTIFluMovable.h>
#include <routing/QOTIWqmGeomRoute.h>

#include "tests/editing/EditingFixture.h"
#include "tests/support/FaultTable.h"

namespace test {
namespace {

/// A pipe of five points a metre apart with points 2 and 3 on the two ports of a valve, and a directional point at
/// index 4 that leaves 200 mm from the port of point 3.
struct ValveOnPipe {
  explicit ValveOnPipe(QOTBaseUnknown* root) : pipe(AddRoute(root, Straight(5))) {
    valve = PartWithPortsAt(root, {{1000, 0, 0}, {1300, 0, 0}});
    ConnectToPort(pipe, 2, valve, 1);
    ConnectToPort(pipe, 3, valve, 2);
    directional = InsertDirectionalPoint(pipe, 4, 3, 200);
  }

  /// Whether the route still updates, and where its points go when the valve moves 100 mm up. The valve goes back.
  std::function<std::string()> Follows() const {
    return [pipe = pipe, valve = valve] {
      const QOTIFluMovable_var movable(valve);
      movable->SetAbsPosition(QOTMathTransformation::Translation({0, 0, 100}));
      const HRESULT updated = Route(pipe)->UpdateRoute(nullptr);
      const std::string text = Texts(SUCCEEDED(updated)) + testing::PrintToString(GlobalPoints(pipe));
      movable->SetAbsPosition({});
      Route(pipe)->UpdateRoute(nullptr);
      return text;
    };
  }

  const OccurrenceHandle pipe;
  OccurrenceHandle valve;
  QOTISpecObject_var directional;
};

class RemovalFailureTest : public testing::TestWithParam<FaultRow> {};

TEST_P(RemovalFailureTest, AFailureNeverLeavesAPointThatStaysWithoutWhatItIsBuiltOn) { PlayFaultRow(GetParam()); }

const FaultRow kRemovalRows[] = {
    {.name = "RemoveRoutePoints of a port point whose port a directional point leaves from",
     .build =
         [](FaultCase& c) {
           const ValveOnPipe model(c.Root());
           c.operation = [pipe = model.pipe] { return Remove(pipe, {3}); };
           c.kept = [pipe = model.pipe, directional = model.directional] {
             QOTRawCollint indices;
             QOTIWqmGeomRoute_var(GeomRouteFeatureOf(pipe))->GetPointIndices(directional, indices);
             return Texts(indices.Size(), GlobalPosition(directional));
           };
           c.given = model.Follows();
         },
     .passesOver = "the clean-up after the removal, and a point whose kind or port cannot be read",
     // The directional point follows the valve, or where the port of the point that went cannot be told, stands
     // still; the route updates either way.
     .gives = {"1 { (0, 0, 0), (1000, 0, 100), (1500, 0, 100), (3000, 0, 0), (4000, 0, 0) }",
               "1 { (0, 0, 0), (1000, 0, 100), (1500, 0, 0), (3000, 0, 0), (4000, 0, 0) }"},
     .passingOverChangesModel = true,
     .sweep = kUnguarded},
    {.name = "RemoveRoutePoints of a point that a directional point counts from",
     .build =
         [](FaultCase& c) {
           // The directional point at index 4 stands 100 mm above point 3, which goes from the route but not from the
           // model: were it deleted, the directional point would have nothing to count from.
           const OccurrenceHandle pipe = AddRoute(c.Root(), Straight(5));
           const QOTISpecObject_var held = RoutePoint(pipe, 3);
           const QOTISpecObject_var directional = InsertDirectionalPoint(pipe, 4, 3, 100, QOTMathK);
           c.operation = [pipe] { return Remove(pipe, {3}); };
           c.kept = [pipe, held, directional] {
             const HRESULT updated = Route(pipe)->UpdateRoute(nullptr);
             return Texts(IsDeleted(held), SUCCEEDED(updated), GlobalPosition(directional));
           };
           c.given = c.kept;
         },
     .passesOver = "the clean-up after the removal",
     // The point stays, and the directional point above it, whatever the removal passes over.
     .gives = {"0 1 (2000, 0, 100) "},
     .passingOverChangesModel = true,
     .sweep = {.kinds = {host::ArmedFault::kLookup}, .letsRaisedErrorsThrough = true}},
};

INSTANTIATE_TEST_SUITE_P(Rows, RemovalFailureTest, testing::ValuesIn(kRemovalRows));

}  // namespace
}  // namespace test
