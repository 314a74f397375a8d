/*
 * Computes the point data that the cable services hand out. Fill reads each passing point off the
 * spline, CablePointsOf turns the readings into cable points, and positions along the curve are
 * measured last. Types, tangents, orientations and coordinates get one entry per cable point in
 * the same order, but positions can be fewer. The getters return pointers into the stored data, so
 * they give null before a computation, and what they gave is no longer valid after the next one or
 * after ClearPointData.
 */
#include "flexible/QOTERvxKRDCableServices.h"

#include <features/QOTIGeometricalElement.h>
#include <routing/QOTRvxGeometryServices.h>

#include "flexible/FlexCurve.h"
#include "support/Imports.h"

namespace rvx {
namespace {

// Used when the curve has no geometry factory to ask for its resolution.
constexpr double kDefaultTolerance = 0.01;

std::optional<QOTMathPoint> CoordinatesOf(const QOTPoint_var& point) {
  return point ? std::optional(QOTMathPoint{point->GetX(), point->GetY(), point->GetZ()}) : std::nullopt;
}

}  // namespace

HRESULT QOTERvxKRDCableServices::ComputePointData() {
  // Cleared before the work starts, so whoever asks during it gets null rather than the data of an
  // earlier shape.
  ClearPointData();
  // Reading a curve that has no result yet builds it, which comes here again; so nothing is kept until it is whole.
  auto data = std::make_unique<Data>();
  const HRESULT result = Fill(*data);
  // The data is kept even when Fill fails, so lists may be there although the result is a failure.
  data_ = std::move(data);
  return result;
}

HRESULT QOTERvxKRDCableServices::Fill(Data& data) {
  const QOTIPVQSpline_var spline(this);
  int count = 0;
  if (!spline) return S_OK;
  // Points that cannot be counted are no curve that is too short to have data.
  if (FAILED(spline->GetNbPoints(count))) return E_FAIL;
  // No spline, or fewer than two points, is a success with empty lists.
  if (count < 2) return S_OK;

  const QOTGeoFactory_var factory = GeoFactoryOf(this);
  std::vector<PassingPoint> points;
  for (int i = 1; i <= count; ++i) {
    // A missing point is still appended, so that index i means the same point here and on the
    // spline.
    data.points.Append(PassingPointOf(this, i));
    points.push_back(ReadPoint(*spline, data.points[i], i, factory));
  }

  const double tolerance = factory ? factory->GetResolution(QOTGeoFactory::kModelUnit) : kDefaultTolerance;
  for (const auto& [type, position, tangent, orientation] : CablePointsOf(points, tolerance, VersionOf(this))) {
    data.types.Append(type);
    data.tangents.Append(tangent);
    data.orientations.Append(orientation);
    // A deque does not move its elements when it grows at the end, so these pointers stay valid;
    // in a vector they would not.
    data.coordinates.Append(&data.triples.emplace_back(QOTRawColldouble{position.x, position.y, position.z}));
  }
  return ComputeCablePositions(data);
}

PassingPoint QOTERvxKRDCableServices::ReadPoint(QOTIPVQSpline& spline, const QOTISpecObject_var& point, int index,
                                                QOTGeoFactory* factory) {
  const QOTBody_var body = QOTGmoUtilitiesBody::GetFirstBody(point);
  // The position is read both from the point itself and from its first vertex, leaving the choice
  // to CablePointsOf.
  PassingPoint read{.asPoint = CoordinatesOf(point),
                    .asVertex = CoordinatesOf(GetFirstVertexPoint(point)),
                    .hasBody = body != nullptr};
  if (point) QOTRvxFlexCurveServices::GetFlexPointAttr(point, QOTKib::kLocalSlackText, read.localSlack);
  if (!body) return read;

  read.tangent = RawTangentAt(spline, index, body, factory);
  // The aligned tangent is read only for a point that has a direction and no source.
  if (DirectionAt(this, index) && !SourceOf(point)) read.alignedTangent = AlignedTangentAt(this, index);
  return read;
}

QOTMathVector QOTERvxKRDCableServices::RawTangentAt(QOTIPVQSpline& spline, int index, QOTBody* pointBody,
                                                    QOTGeoFactory* factory) {
  QOTIPVQSpline::TangentType type = QOTIPVQSpline::kFreeTangent;
  spline.GetTangentType(type, index);

  QOTMathVector tangent;
  // A free point is asked for a direction too, because it may still carry one. If neither a
  // direction nor a support gives a tangent, the vector stays as it was created.
  if (type == QOTIPVQSpline::kFreeTangent || type == QOTIPVQSpline::kTangentByDirection) {
    const QOTIPVQDirection_var direction = DirectionAt(this, index);
    if (direction) direction->GetDirectionComponents(tangent.x, tangent.y, tangent.z);
  } else {
    const QOTIGeometricalElement_var support = TangencySupportAt(this, index);
    const QOTBody_var supportBody = support ? support->GetBodyResult() : nullptr;
    QOTMathPoint place;
    if (supportBody && factory) tangent = QOTGmoUtilitiesBody::GetTangent(supportBody, pointBody, factory, place);
  }

  QOTPVQOrientation orientation = kSameOrientation;
  spline.GetTangentOrientation(orientation, index);
  // The inversion applies to tangents from either source.
  return orientation == kInvertedOrientation ? -tangent : tangent;
}

/// Gives the result for the last point that was asked for.
HRESULT QOTERvxKRDCableServices::ComputeCablePositions(Data& data) {
  // If there is no point to ask about, this stays a failure.
  HRESULT result = E_FAIL;
  for (const QOTISpecObject_var& point : data.points) {
    if (!point) continue;
    double position = 0.0;
    result = QOTRvxGeometryServices::GetElecPositionPointOnCurve(point, this, position);
    // A point without a position is left out, so an index into positions need not match one into
    // points.
    if (SUCCEEDED(result)) data.positions.Append(position);
  }
  return result;
}

QOTPoint_var QOTERvxKRDCableServices::GetFirstVertexPoint(QOTBaseUnknown* feature) {
  // A feature with geometry of its own is asked first; otherwise it may be a sub-element, whose
  // body is used instead.
  if (const QOTIGeometricalElement_var element{feature}) {
    return QOTGmoUtilitiesBody::GetFirstVertex(element->GetBodyResult());
  }
  const QOTIMfBRep_var subElement(feature);
  return subElement ? QOTGmoUtilitiesBody::GetFirstVertex(subElement->GetBody()) : nullptr;
}

void QOTERvxKRDCableServices::ApplySlackToPositions(double percent) {
  if (!data_) return;
  // A slack of 5 percent turns a position of 200 into 210. The stored values themselves change, so
  // a second call adds to the first until the data is computed again.
  for (double& position : data_->positions) position *= percent / 100.0 + 1.0;
}

}  // namespace rvx
