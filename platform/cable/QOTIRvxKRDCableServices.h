#pragma once

#include <features/QOTISpecObject.h>
#include <math/QOTMathVector.h>

using QOTListPtrQOTListOfDouble = QOTList<QOTRawColldouble*>;

/// What the cable solver needs to know of each passing point of a flexible curve, in millimetres. The getters give
/// null until the data is computed; what they give stays the curve's, and is valid until it is computed or cleared.
QOT_DECLARE_INTERFACE(QOTIRvxKRDCableServices);
class QOTIRvxKRDCableServices : public QOTInterface<IID_QOTIRvxKRDCableServices> {
 public:
  virtual HRESULT ComputePointData() = 0;
  virtual void ClearPointData() = 0;

  virtual const QOTListValQOTISpecObject_var* GetPoints() = 0;
  /// A point whose type is above 0 constrains the cable.
  virtual const QOTRawCollint* GetPointTypes() = 0;
  /// Zero where none is imposed.
  virtual const QOTListValQOTMathVector* GetTangents() = 0;
  virtual const QOTListValQOTMathVector* GetOrientationVectors() = 0;
  virtual const QOTListPtrQOTListOfDouble* GetPointCoordinates() = 0;
  /// Along the curve. A point whose position was not found is left out.
  virtual const QOTRawColldouble* GetCurvePositions() = 0;
  virtual void ApplySlackToPositions(double percent) = 0;
};
