#pragma once

#include <deque>
#include <memory>

#include <cable/QOTIRvxKRDCableServices.h>
#include <features/QOTIPVQSpline.h>
#include <geometry/QOTGeoFactory.h>

#include "flexible/PointData.h"
#include "frame/Extension.h"

namespace rvx {

/// Works out the per-point data of one curve, and keeps it for all who ask during a solve.
class QOTERvxKRDCableServices final
    : public Extension<QOTERvxKRDCableServices, QOTImplements<QOTIRvxKRDCableServices>> {
 public:
  HRESULT ComputePointData() override;
  void ClearPointData() override { data_.reset(); }

  const QOTListValQOTISpecObject_var* GetPoints() override { return data_ ? &data_->points : nullptr; }
  const QOTRawCollint* GetPointTypes() override { return data_ ? &data_->types : nullptr; }
  const QOTListValQOTMathVector* GetTangents() override { return data_ ? &data_->tangents : nullptr; }
  const QOTListValQOTMathVector* GetOrientationVectors() override { return data_ ? &data_->orientations : nullptr; }
  const QOTListPtrQOTListOfDouble* GetPointCoordinates() override { return data_ ? &data_->coordinates : nullptr; }
  const QOTRawColldouble* GetCurvePositions() override { return data_ ? &data_->positions : nullptr; }
  void ApplySlackToPositions(double percent) override;

 private:
  struct Data {
    QOTListValQOTISpecObject_var points;
    QOTListValQOTMathVector tangents;
    QOTListValQOTMathVector orientations;
    QOTRawCollint types;
    QOTListPtrQOTListOfDouble coordinates;
    QOTRawColldouble positions;
    std::deque<QOTRawColldouble> triples;  ///< What `coordinates` points to.
  };

  HRESULT Fill(Data& data);
  /// Each of these reads the spline that the computation took at its start.
  PassingPoint ReadPoint(QOTIPVQSpline& spline, const QOTISpecObject_var& point, int index, QOTGeoFactory* factory);
  QOTMathVector RawTangentAt(QOTIPVQSpline& spline, int index, QOTBody* pointBody, QOTGeoFactory* factory);
  HRESULT ComputeCablePositions(Data& data);
  static QOTPoint_var GetFirstVertexPoint(QOTBaseUnknown* feature);

  std::unique_ptr<Data> data_;
};

}  // namespace rvx
