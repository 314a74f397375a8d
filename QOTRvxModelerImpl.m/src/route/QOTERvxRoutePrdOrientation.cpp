// Tells which way a section turns at a bend.
#include <routing/QOTIOrzDuctOrientAlgo.h>
#include <routing/QOTWqmServices.h>

#include "route/QOTERvxRoutePrd.h"
#include "support/Domain.h"
#include "support/Features.h"
#include "support/Routes.h"

namespace rvx {
namespace {

/// The up direction of the section on the two segments of a bend, and the direction of the first.
struct Turn {
  QOTMathVector approach;
  QOTMathVector upBefore;
  QOTMathVector upAfter;
};

bool OrientsSections(const QOTUnicodeString& discipline) {
  const auto application = discipline.IsEmpty() ? nullptr : AskDiscipline<QOTIOrzApplication>(discipline);
  bool active = false;
  return application && SUCCEEDED(application->IsOptionActive(QOTIOrzApplication::kSectionOrientation, active)) &&
         active;
}

/// The points and the middles of the segments between them, so that point k is sample 2k - 1. Nothing when the route
/// does not list the `count` points that it counts.
std::optional<QOTListValQOTMathPoint> SamplesOf(QOTIRvxRoute* route, int count) {
  const std::optional<QOTListValQOTISpecObject_var> points = PointsOf(route);
  if (!points || points->Size() != count) return std::nullopt;
  QOTListValQOTMathPoint samples;
  for (const QOTISpecObject_var& point : *points) {
    const std::optional<QOTMathPoint> position = PositionOf(point);
    if (!position) return std::nullopt;
    if (!samples.IsEmpty()) samples.Append(*position + (samples[samples.Size()] - *position) / 2.0);
    samples.Append(*position);
  }
  return samples;
}

/// The way the route runs into point k (sample 2k - 1): from the last sample before it that lies elsewhere, as a
/// doubled point has a segment of no length before it.
QOTMathVector ApproachTo(const QOTListValQOTMathPoint& samples, int index) {
  const QOTMathPoint& point = samples[2 * index - 1];
  for (int sample = 2 * index - 2; sample >= 1; --sample) {
    if (samples[sample].DistanceTo(point) > kGeometricTolerance) return point - samples[sample];
  }
  return {};
}

std::optional<Turn> TurnAt(QOTIRvxRoute* route, int index, int count) {
  // The orientation does not depend on the size of the section.
  constexpr double kAnySize = 2.0;
  const std::optional<QOTListValQOTMathPoint> samples = SamplesOf(route, count);
  QOTISpecObject_var sweep;
  QOTMathVector up;
  QOTMathVector side;
  if (!samples || !samples->HasIndex(2 * index) ||
      FAILED(QOTWqmMdlServices::GetSweepFromRoute(GeomRouteOf(route), sweep)) ||
      FAILED(QOTWqmMdlServices::GetOreintationforSweep(sweep, up, side))) {
    return std::nullopt;
  }

  QOTIOrzDuctOrientAlgo_var algorithm;
  QOTInstantiateComponent(kDuctOrientAlgoClass, IID_QOTIOrzDuctOrientAlgo, algorithm.PutVoid());
  Turn turn{.approach = ApproachTo(*samples, index)};
  const bool computed = algorithm && SUCCEEDED(algorithm->SetPoints(*samples)) &&
                        SUCCEEDED(algorithm->SetOrientationReference(up, QOTIOrzDuctOrientAlgo::kAtFirstPoint)) &&
                        SUCCEEDED(algorithm->SetDimensions(kAnySize, kAnySize)) &&
                        SUCCEEDED(algorithm->SetSecondDimensions(kAnySize, kAnySize)) &&
                        SUCCEEDED(algorithm->Compute()) &&
                        SUCCEEDED(algorithm->GetOrientation(2 * index, turn.upAfter)) &&
                        SUCCEEDED(algorithm->GetOrientation(2 * index - 2, turn.upBefore));
  return computed ? std::optional(turn) : std::nullopt;
}

HRESULT Classify(const Turn& turn, bool tellsUpFromDown, QOTUnicodeString& orientation) {
  const bool horizontal = AreParallel(turn.upBefore, turn.upAfter);
  orientation = horizontal ? "Horizontal" : "Vertical";
  if (horizontal || !tellsUpFromDown) return S_OK;

  const double angle = turn.upBefore.GetAngleTo(turn.upAfter, Cross(turn.approach, turn.upBefore));
  const bool up = angle < QOTPI;
  const bool down = angle > QOTPI && angle < 2.0 * QOTPI;
  if (!up && !down) return E_FAIL;
  orientation = up ? "VerticalUp" : "VerticalDown";
  return S_OK;
}

}  // namespace

HRESULT QOTERvxRoutePrd::GetOrientationAtPoint(const int* index, QOTUnicodeString& orientation) {
  orientation = "";
  if (!index) return E_INVALIDARG;
  const int count = PointCountOf(this);
  if (count < 2 || *index < 1 || *index > count) return E_FAIL;
  if (*index == 1 || *index == count) return S_OK;

  const QOTUnicodeString discipline = DisciplineOf(this);
  const QOTIWqmSketchSection_var section(GeomRouteOf(this));
  QOTWqmProfileType type = kUserProfile;
  if (!OrientsSections(discipline) || !section || FAILED(section->GetSectionType(type))) return E_FAIL;
  if (type == kUserProfile) return E_FAIL;
  if (type == kCircleProfile) return S_OK;

  const std::optional<Turn> turn = TurnAt(this, *index, count);
  return turn ? Classify(*turn, discipline == kRacewayDiscipline, orientation) : E_FAIL;
}

}  // namespace rvx
