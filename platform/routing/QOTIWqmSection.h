#pragma once

#include <knowledge/QOTILmvParm.h>

// A geometric route answers one of the two section interfaces. Sizes are in millimetres.

enum QOTWqmProfileType {
  kCircleProfile = 1,
  kEllipseProfile = 2,
  kRectangleProfile = 3,
  kFlatOvalProfile = 4,
  kUProfile = 5,
  kHProfile = 6,
  kUserProfile = 7,
};

/// A sketched section: the first dimension is its width, the second its height. The wall lies inside these sizes, or
/// around them.
struct QOTWqmProfile {
  QOTWqmProfileType type = kRectangleProfile;
  double firstDim = 0.0;
  double secondDim = 0.0;
  double cornerRadius = 0.0;
  double thickness = 0.0;
  bool thicknessInward = true;

  void SetType(QOTWqmProfileType value) { type = value; }
  void SetFirstDim(double value) { firstDim = value; }
  void SetSecondDim(double value) { secondDim = value; }
  void SetCornerRadius(double value) { cornerRadius = value; }
  void SetThicknessDim(double value) { thickness = value; }
  void SetThicknessInward(bool value) { thicknessInward = value; }
};

/// The wall lies inside the outer diameter.
QOT_DECLARE_INTERFACE(QOTIWqmRoundSection);
class QOTIWqmRoundSection : public QOTInterface<IID_QOTIWqmRoundSection> {
 public:
  virtual HRESULT GetOuterDiameter(double& diameter) = 0;
  virtual HRESULT SetOuterDiameter(double diameter) = 0;
  virtual HRESULT GetThickness(double& thickness) = 0;
  virtual HRESULT SetThickness(double thickness) = 0;
  /// The parameter that holds the outer diameter.
  virtual HRESULT GetSizeParameter(QOTILmvParm_var& size) = 0;
};

QOT_DECLARE_INTERFACE(QOTIWqmSketchSection);
class QOTIWqmSketchSection : public QOTInterface<IID_QOTIWqmSketchSection> {
 public:
  /// A size as the profile states it, or as it is on the outside of the wall.
  enum Measure { kAsStated = 1, kOutside = 3 };

  virtual HRESULT GetSectionType(QOTWqmProfileType& type) = 0;
  virtual HRESULT GetProfile(QOTWqmProfile& profile) = 0;
  virtual HRESULT SetProfile(const QOTWqmProfile& profile) = 0;
  virtual HRESULT GetFirstDimension(double& size, Measure measure) = 0;
  virtual HRESULT GetSecondDimension(double& size, Measure measure) = 0;
  virtual HRESULT GetCornerRadius(double& radius, Measure measure) = 0;
  virtual HRESULT GetThickness(double& thickness) = 0;
  /// The parameter that holds the first dimension.
  virtual HRESULT GetSizeParameter(QOTILmvParm_var& size) = 0;
};
