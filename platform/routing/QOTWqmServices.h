#pragma once

#include <features/QOTISpecObject.h>
#include <math/QOTMathVector.h>
#include <product/QOTIPrdObject.h>
#include <routing/QOTIWqmGeomRoute.h>
#include <routing/QOTIWqmSection.h>

/// The layout-geometry factory, which a representation and its container answer.
QOT_DECLARE_INTERFACE(QOTIWqmFactory);
class QOTIWqmFactory : public QOTInterface<IID_QOTIWqmFactory> {
 public:
  /// A geometric route without points, whose round section has no size yet. The host has no use for the section's
  /// name in a catalog, nor for flexible geometric routes.
  virtual HRESULT CreateGeomRoute(const QOTUnicodeString& name, const QOTUnicodeString& sectionName, bool flexible,
                                  QOTISpecObject_var& route) = 0;
  virtual HRESULT CreateProfileGeomRoute(const QOTWqmProfile& profile, double bendRadius, double minTangentLength,
                                         QOTISpecObject_var& route) = 0;
  /// An empty port of the layout, filed nowhere; null when it cannot be made.
  virtual QOTISpecObject_var CreateLayoutFeature(QOTIWqmGeomPort::Type kind) = 0;
};

QOT_DECLARE_INTERFACE(QOTIWqmGeometricServices);
class QOTIWqmGeometricServices : public QOTInterface<IID_QOTIWqmGeometricServices> {
 public:
  static constexpr int kCentreCurveKind = 0;

  /// Fails for anything but a centre curve.
  virtual HRESULT GetFeatureKind(QOTBaseUnknown* feature, int& kind) = 0;
  // A centre curve that has a guide is that curve, and does not look at its route's points.
  virtual HRESULT GetSweepGuide(QOTBaseUnknown* centreCurve, QOTISpecObject_var& guide) = 0;
  virtual HRESULT SetGuide(QOTBaseUnknown* centreCurve, const QOTISpecObject_var& guide) = 0;
  HRESULT ResetGuide(QOTBaseUnknown* centreCurve) { return SetGuide(centreCurve, nullptr); }

  virtual HRESULT IsSweep(QOTBaseUnknown* feature, bool& isSweep) = 0;
  // The up direction of the section at the start of the sweep, in the coordinates of its part. A guided sweep that
  // starts within a bend may be given that of either leg.
  virtual HRESULT GetSweepOrientation(QOTBaseUnknown* sweep, QOTMathVector& up) = 0;
  virtual HRESULT SetSweepOrientation(QOTBaseUnknown* sweep, const QOTMathVector& up) = 0;

  /// Whether the one user of a point can do without it: nothing uses that user in turn. A route's curve cannot.
  virtual bool CheckSingleUser(QOTBaseUnknown* user) = 0;
};

class QOTEngPipingServices {
 public:
  /// The outside of a sweep's section, at its start and at its end, in millimetres.
  static HRESULT GetHeightWidhtofPiPSweep(const QOTISpecObject_var& sweep, double& height1, double& width1,
                                          double& height2, double& width2);
};

class QOTWqmServicesFactory {
 public:
  static HRESULT CreateQOTIWqmGeometricServices(QOTIWqmGeometricServices** services);
};

class QOTWqmMdlServices {
 public:
  static HRESULT GetPart(QOTIPsiRepresentationReference* representation, QOTISpecObject_var& part);
  static HRESULT GetPartContainer(QOTIPsiRepresentationReference* representation, QOTIContainer_var& container);
  static HRESULT GetSweepFromRoute(const QOTISpecObject_var& geomRoute, QOTISpecObject_var& sweep);
  /// The directions of the section's height and of its width, at the start of the sweep.
  static HRESULT GetOreintationforSweep(const QOTISpecObject_var& sweep, QOTMathVector& up, QOTMathVector& side);
};
