/*
 * Gives a cable solver what a flexible curve has to go around: the boxes and clearance from the
 * curve's settings, a path past them, and the points that the solver stores and later reads back.
 * What has to last between calls sits in one PointData attached to the curve, not in the provider.
 * GetObstacleDefinition clears that data and keeps the new definition in it, SetPointData then
 * adds the points and carries the definition over, and RefineElementsPerSpan uses both. A call of
 * GetObstacleDefinition after SetPointData therefore loses the points.
 */
#include "host/cable/Obstacles.h"

#include <algorithm>

#include <cable/QOTIFluKRDObstacles.h>
#include <cable/QOTIRvxKRDCableServices.h>

#include "host/cable/Detour.h"
#include "host/cable/FlexCurve.h"
#include "host/math/Math.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

/// An obstacle is a box, so its record says all there is to it.
struct Obstacle final : Class<Obstacle, Object> {
  explicit Obstacle(const Box& box) : record{box.low, box.high} {}
  QOTFluObstacleRecord record;
};

struct PointData {
  QOTIFluKRDObstacles::Coordinates coordinates;
  QOTRawCollint types;
  QOTListValQOTMathVector tangents;
  QOTListValQOTMathVector auxiliaryVectors;
  bool hasDetour = false;
  // Shared with whoever asked for it, so span lengths that are written later reach the object
  // already handed out.
  Ref<ObstacleDefinition> definition;  ///< The last that was handed out.
};

struct StoredPointData final : Class<StoredPointData, Object>, PointData {};

// The source counts from 0 and the list from 1, so item 0 becomes entry 1.
template <class T>
QOTList<T> ListOf(const QOTOmxArray<T>& items) {
  QOTList<T> list;
  for (const T& item : items) list.Append(item);
  return list;
}

// The result points into the stored list, so what it shows changes with the next SetPointData or
// ResetObstacleData.
template <class T>
const QOTList<T>* UnlessEmpty(const QOTList<T>& list) {
  return list.IsEmpty() ? nullptr : &list;
}

class ObstacleProvider final : public View<FlexCurve, QOTIFluKRDObstacles> {
 public:
  HRESULT GetObstacles(QOTOmxBaseVector<QOTBaseUnknown_var>& obstacles) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    obstacles.clear();
    for (const Box& box : Settings().obstacles) obstacles.emplace_back(QOTMake<Obstacle>(box));
    return S_OK;
  }

  HRESULT GetObstacleDefinition(QOTIKRDObstacleDefinition_var& definition) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    ResetObstacleData();
    const auto made = QOTMake<ObstacleDefinition>();
    made->boxes = Settings().obstacles;
    made->clearance = Settings().clearance;
    // Without boxes the caller gets null together with S_OK, and no definition is kept, since the
    // reset has just dropped the previous one.
    definition = made->boxes.empty() ? nullptr : made;
    if (definition) Data().definition = made;
    return S_OK;
  }

  HRESULT ListObstacleBodies(QOTRawCollPV& pairs) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    for (const Box& box : Settings().obstacles) {
      const auto obstacle = QOTMake<Obstacle>(box);
      // The list holds raw pointers. The object goes in with its reference detached and the record
      // as a heap copy, so both outlive this loop and are left to the caller to free. Two boxes
      // add four entries, with the records second and fourth.
      pairs.Append(QOTBaseUnknown_var(obstacle).Detach());
      pairs.Append(new QOTFluObstacleRecord(obstacle->record));
    }
    return S_OK;
  }

  HRESULT GetClearance(double& clearance) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    clearance = Settings().clearance / kMillimetresPerMetre;
    return S_OK;
  }

  HRESULT ComputePath(const QOTRawCollPV& pairs, const QOTMathPoint& start, const QOTMathPoint& end, double distance,
                      QOTOmxArray<QOTMathPoint>& path) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    std::vector<Box> boxes;
    // Reads only the records of the pairs, counting from 1: of four entries it takes 2 and 4.
    for (int i = 2; i <= pairs.Size(); i += 2) {
      const auto* record = static_cast<const QOTFluObstacleRecord*>(pairs[i]);
      if (!record) return E_INVALIDARG;
      boxes.push_back({record->low, record->high});
    }
    path = PathAround(boxes, start, end, distance);
    return path.empty() ? E_FAIL : S_OK;
  }

  HRESULT SetPointData(const Coordinates& coordinates, const QOTOmxArray<double>& /*positions*/,
                       const QOTOmxArray<int>& types, const QOTOmxArray<QOTMathVector>& tangents,
                       const QOTOmxArray<QOTMathVector>& auxiliaryVectors,
                       const QOTOmxArray<QOTMathPoint>& path) override {
    // GetFinalCoordinates finds a point's coordinates by the index of its type, so the two counts
    // must agree.
    if (types.size() != coordinates.size()) return E_INVALIDARG;
    // Two points are just the start and the end; a third means a detour. The right side is
    // complete before the assignment begins, so the old definition survives it.
    Data() = {coordinates,     ListOf(types),    ListOf(tangents), ListOf(auxiliaryVectors),
              path.size() > 2, Data().definition};
    return S_OK;
  }

  void ResetObstacleData() override { Data() = {}; }

  /// A cable that goes around something bends more sharply than one that hangs. The counts are asked for each sending,
  /// so the definition takes the lengths of the spans from there on as the positions along the cable then give them:
  /// a solve that lets out more slack moves the positions.
  HRESULT RefineElementsPerSpan(const int* counts, int spanCount, int*& refined, int& refinedCount) override {
    if (!counts || spanCount < 1) return E_INVALIDARG;
    // The array passes to the caller. Counts of 4 and 6 become 8 and 12 with a detour and stay as
    // they are without one.
    refined = new int[spanCount];
    refinedCount = spanCount;
    const int factor = Data().hasDetour ? 2 : 1;
    std::transform(counts, counts + spanCount, refined, [&](int count) { return factor * count; });
    if (Data().definition) Data().definition->spanLengths = SpanLengthsAlong(spanCount);
    return S_OK;
  }

  double* GetInitialCoordinates() override { return GetFinalCoordinates(); }

  double* GetFinalCoordinates() override {
    const PointData& data = Data();
    if (data.types.IsEmpty()) return nullptr;
    // Points with a type below 1 are left out and the later ones move up: types 1, 0, 1 give nine
    // numbers, the first six filled and the last three zero. Each call makes a new array, which
    // the caller owns.
    auto* const metres = new double[3 * data.coordinates.size()]{};
    double* next = metres;
    for (int i = 1; i <= data.types.Size(); ++i) {
      if (data.types[i] < 1) continue;
      for (const double millimetres : data.coordinates[i - 1]) *next++ = millimetres / kMillimetresPerMetre;
    }
    return metres;
  }

  const QOTRawCollint* GetPointTypes() override { return UnlessEmpty(Data().types); }
  const QOTListValQOTMathVector* GetTangents() override { return UnlessEmpty(Data().tangents); }
  const QOTListValQOTMathVector* GetAuxiliaryVectors() override { return UnlessEmpty(Data().auxiliaryVectors); }

  HRESULT GetPointCoordinates(Coordinates& coordinates) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    coordinates = Data().coordinates;
    return S_OK;
  }

  // The solver takes the lists from its boundary conditions, so the provider has no use for them.
  HRESULT SetInitialRelaxedDOF(const bool*) override { return E_NOTIMPL; }
  HRESULT SetFinalRelaxedDOF(const bool*) override { return E_NOTIMPL; }

 private:
  /// Empty unless every passing point has its position.
  std::vector<double> SpanLengthsAlong(int spanCount) const {
    const QOTIRvxKRDCableServices_var services(&Subject());
    const QOTRawColldouble* positions = services ? services->GetCurvePositions() : nullptr;
    // Spans lie between positions, so there is one position more than spans: 0, 120 and 300 give
    // two spans of 120 and 180.
    if (!positions || positions->Size() != spanCount + 1) return {};
    std::vector<double> lengths;
    for (int i = 1; i <= spanCount; ++i) lengths.push_back((*positions)[i + 1] - (*positions)[i]);
    return lengths;
  }

  const FlexSettings& Settings() const { return Subject().Settings(); }
  PointData& Data() const { return AttachmentOf<StoredPointData>(Subject()); }
};

const Offer<ObstacleProvider> kObstacleProvider;

}  // namespace
}  // namespace host
