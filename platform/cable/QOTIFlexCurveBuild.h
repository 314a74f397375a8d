#pragma once

#include <features/QOTIBuild.h>

inline constexpr char QOTKibFlexCurveModif[] = "QOTKibFlexCurveModif";

QOT_DECLARE_INTERFACE(QOTIFlexCurveBuild);
class QOTIFlexCurveBuild : public QOTInterface<IID_QOTIFlexCurveBuild> {
 public:
  virtual HRESULT ReservedOperation1() = 0;
  /// Gives the algorithm error, which is 0 when there is a body.
  virtual int ComputeFlexibleCurveBody(QOTBody_var& body) = 0;
  /// Follows a change of the result and of the output length.
  virtual HRESULT ReservedOperation2() = 0;
};

class QOTFlexCurveBuildAdapter : public QOTImplements<QOTIFlexCurveBuild> {
 public:
  /// The standard algorithm. It reads and writes the curve's values through its two parameter interfaces.
  int ComputeFlexibleCurveBody(QOTBody_var& body) override;
};

class QOTFlexBuildAdapter : public QOTImplements<QOTIBuild> {
 public:
  /// Makes the body of QOTIFlexCurveBuild the result. After a failure the rest of the build sees no result.
  HRESULT Build() override;
  HRESULT GetApplicativeModificationLevel(short&) override { return E_NOTIMPL; }
};

/// Builds a flexible curve anew with the cable solver, from the result of the standard algorithm.
QOT_DECLARE_INTERFACE(QOTIRvxKORDABuild);
class QOTIRvxKORDABuild : public QOTInterface<IID_QOTIRvxKORDABuild> {
 public:
  virtual HRESULT BuildFlexCurve() = 0;
};
