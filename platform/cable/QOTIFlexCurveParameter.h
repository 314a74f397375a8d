#pragma once

#include <geometry/QOTGeoFactory.h>

class QOTMathSetOfPointsNDWithVectors;
using QOTListPtrQOTBody = QOTList<QOTBody*>;

enum QotFlexCurveAlgoError : int {
  kNoAlgoError = 0,
  kNoCurveFound = 1,
  kLengthNotMet = 101,
  kBendRadiusNotMet = 102,
};
using KibFlexCurveAlgoError = QotFlexCurveAlgoError;

enum QOTFlexCurveComputationAlgo : short { kRoutingComputation = 1 };

/// How the span that starts at a passing point gets its length.
enum QOTFlexSlackType { kIgnoreSlack = 0, kLocalSlack = 1, kLocalLength = 3 };

/// The inputs and the outputs of a flexible curve. Lengths are in metres, and slack is in per cent.
QOT_DECLARE_INTERFACE(QOTIFlexCurveParameter);
class QOTIFlexCurveParameter : public QOTInterface<IID_QOTIFlexCurveParameter> {
 public:
  virtual HRESULT GetPassingPointsAndTangents(QOTMathSetOfPointsNDWithVectors*& points, QOTListPtrQOTBody*& bodies) = 0;
  virtual HRESULT GetPassingPointsAndTangents(QOTListValQOTBaseUnknown_var*& points,
                                              QOTListValQOTBaseUnknown_var*& tangents, QOTRawCollint*& senses) = 0;
  virtual HRESULT GetPassingCurveAndEnds(QOTListPtrQOTBody** curves, QOTListPtrQOTBody** starts,
                                         QOTListPtrQOTBody** ends, QOTRawCollint** senses,
                                         QOTRawColldouble** startOffsets, QOTRawColldouble** endOffsets) = 0;
  virtual HRESULT GetSplineSupport(QOTBody_var& support) = 0;
  virtual HRESULT GetBendRadius(double* radius, QOTBoolean* applies) = 0;
  virtual HRESULT GetComputationAlgo(QOTFlexCurveComputationAlgo& algorithm) = 0;
  virtual HRESULT GetBuildMethod(QOTUnicodeString& method) = 0;
  virtual HRESULT GetSlack(double* slack) = 0;
  virtual HRESULT GetLength(double* length) = 0;
  virtual HRESULT SetOutputLength(double length) = 0;
  virtual HRESULT SetOutputSlack(double slack) = 0;
  virtual HRESULT SetAlgoError(QotFlexCurveAlgoError error, int code) = 0;
  virtual HRESULT GetAlgoError(QotFlexCurveAlgoError& error, int& code) = 0;
  virtual HRESULT GetCurveVersionLevel(short& version, short& level) = 0;
  virtual HRESULT GetGeometricalData(QOTGeoFactory_var& factory, QOTSoftwareConfiguration*& configuration) = 0;
  virtual HRESULT ReservedOperation1() = 0;
  virtual HRESULT ReservedOperation2() = 0;
  virtual HRESULT ReservedOperation3() = 0;
  virtual HRESULT GetInnerDiameterMode(QOTBoolean& mode) = 0;
  virtual HRESULT GetInnerDiameter(double& diameter) = 0;
  virtual HRESULT SetInnerDiameterMode(QOTBoolean mode) = 0;
};

QOT_DECLARE_INTERFACE(QOTIFlexCurveInternalParameter);
class QOTIFlexCurveInternalParameter : public QOTInterface<IID_QOTIFlexCurveInternalParameter> {
 public:
  virtual HRESULT SetFlexibility(const QOTUnicodeString& flexibility) = 0;
  virtual HRESULT GetFlexibility(double& flexibility) = 0;
  virtual HRESULT GetFlexibility(QOTUnicodeString& flexibility) = 0;
  /// One per passing point, in a new list that the caller deletes. `values` must be null on entry.
  virtual HRESULT GetSlackValues(QOTRawColldouble*& values) = 0;
  /// Fills the caller's list with one QOTFlexSlackType per passing point.
  virtual HRESULT GetListOfSlackType(QOTRawCollint*& types) = 0;
  virtual HRESULT GetOrientationVectors(QOTRawColldouble*& vectors) = 0;
  virtual HRESULT SetOrientationVectors(QOTRawColldouble* vectors) = 0;
  virtual HRESULT GetAdditionalMinLength(double& length) = 0;
  virtual HRESULT GetBranchableName(QOTUnicodeString& name) = 0;
  virtual HRESULT GetConstrainedLengthValues(QOTRawColldouble*& lengths) = 0;
  virtual HRESULT SetConstrainedLengthValues(QOTRawColldouble* lengths) = 0;
  virtual HRESULT GetConstrainedLengthTolerance(double& tolerance) = 0;
};

/// The base of what implements either interface. It lists neither, so a forwarding object has to offer them.
class QOTFlexCurveParameterAdapter : public QOTComponent {
 public:
  using Bodies = QOTListPtrQOTBody;
  using Components = QOTListValQOTBaseUnknown_var;

  virtual HRESULT GetPassingPointsAndTangents(QOTMathSetOfPointsNDWithVectors*&, Bodies*&) { return E_NOTIMPL; }
  virtual HRESULT GetPassingPointsAndTangents(Components*&, Components*&, QOTRawCollint*&) { return E_NOTIMPL; }
  virtual HRESULT GetPassingCurveAndEnds(Bodies**, Bodies**, Bodies**, QOTRawCollint**, QOTRawColldouble**,
                                         QOTRawColldouble**) {
    return E_NOTIMPL;
  }
  virtual HRESULT GetSplineSupport(QOTBody_var&) { return E_NOTIMPL; }
  virtual HRESULT GetBendRadius(double*, QOTBoolean*) { return E_NOTIMPL; }
  virtual HRESULT GetComputationAlgo(QOTFlexCurveComputationAlgo& algorithm) {
    algorithm = static_cast<QOTFlexCurveComputationAlgo>(GetFlexibleAlgoType());
    return S_OK;
  }
  virtual HRESULT GetBuildMethod(QOTUnicodeString&) { return E_NOTIMPL; }
  virtual HRESULT GetSlack(double*) { return E_NOTIMPL; }
  virtual HRESULT GetLength(double*) { return E_NOTIMPL; }
  virtual HRESULT SetOutputLength(double) { return E_NOTIMPL; }
  virtual HRESULT SetOutputSlack(double) { return E_NOTIMPL; }
  virtual HRESULT SetAlgoError(QotFlexCurveAlgoError, int) { return E_NOTIMPL; }
  virtual HRESULT GetAlgoError(QotFlexCurveAlgoError&, int&) { return E_NOTIMPL; }
  virtual HRESULT GetCurveVersionLevel(short&, short&) { return E_NOTIMPL; }
  virtual HRESULT GetGeometricalData(QOTGeoFactory_var&, QOTSoftwareConfiguration*&) { return E_NOTIMPL; }
  virtual HRESULT GetInnerDiameterMode(QOTBoolean&) { return E_NOTIMPL; }
  virtual HRESULT GetInnerDiameter(double&) { return E_NOTIMPL; }
  virtual HRESULT SetInnerDiameterMode(QOTBoolean) { return E_NOTIMPL; }

  virtual HRESULT SetFlexibility(const QOTUnicodeString&) { return E_NOTIMPL; }
  virtual HRESULT GetFlexibility(double&) { return E_NOTIMPL; }
  virtual HRESULT GetFlexibility(QOTUnicodeString&) { return E_NOTIMPL; }
  virtual HRESULT GetSlackValues(QOTRawColldouble*&) { return E_NOTIMPL; }
  virtual HRESULT GetListOfSlackType(QOTRawCollint*&) { return E_NOTIMPL; }
  virtual HRESULT GetOrientationVectors(QOTRawColldouble*&) { return E_NOTIMPL; }
  virtual HRESULT SetOrientationVectors(QOTRawColldouble*) { return E_NOTIMPL; }
  virtual HRESULT GetAdditionalMinLength(double&) { return E_NOTIMPL; }
  virtual HRESULT GetBranchableName(QOTUnicodeString&) { return E_NOTIMPL; }
  virtual HRESULT GetConstrainedLengthValues(QOTRawColldouble*&) { return E_NOTIMPL; }
  virtual HRESULT SetConstrainedLengthValues(QOTRawColldouble*) { return E_NOTIMPL; }
  virtual HRESULT GetConstrainedLengthTolerance(double&) { return E_NOTIMPL; }

 protected:
  virtual short GetFlexibleAlgoType() { return 0; }
};
