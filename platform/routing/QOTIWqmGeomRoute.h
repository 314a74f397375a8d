#pragma once

#include <features/QOTISpecObject.h>

inline constexpr char kGeomRouteType[] = "PipRigidMainSuperSweep";
inline constexpr char kSweepSetType[] = "EngSweepSet";
inline constexpr char kSweepType[] = "PipRigidSweep";

/// The geometry of a route: its points, its centre curve (its first child) and the sweep of its section.
/// Indices are 1-based and lengths are in millimetres. An edit marks the geometry dirty whatever `markDirty` says.
QOT_DECLARE_INTERFACE(QOTIWqmGeomRoute);
class QOTIWqmGeomRoute : public QOTInterface<IID_QOTIWqmGeomRoute> {
 public:
  /// As the index of AddPoint, after the last point; as that of ReplacePoint, the last point.
  static constexpr int kLast = -1;

  virtual HRESULT GetNbPoints(int& count) = 0;
  virtual HRESULT GetPoint(int index, QOTBaseUnknown** point) = 0;
  virtual HRESULT GetPointIndices(QOTBaseUnknown* point, QOTRawCollint& indices) = 0;

  /// The point, a feature of the same part, takes the index.
  virtual HRESULT AddPoint(QOTBaseUnknown* point, int index, bool markDirty) = 0;
  /// The bend radius at the index stays.
  virtual HRESULT ReplacePoint(QOTBaseUnknown* point, int index, bool markDirty) = 0;
  HRESULT SetPointAtIndex(QOTBaseUnknown* point, int index, bool markDirty) {
    return ReplacePoint(point, index, markDirty);
  }
  /// Removes none when an index is out of range. The features stay in the part.
  virtual HRESULT RemovePoints(const QOTRawCollint& indices, bool markDirty) = 0;

  virtual HRESULT GetDefaultBendRadius(double& radius) = 0;
  virtual HRESULT SetDefaultBendRadius(double radius) = 0;
  /// Fails for a point that has no radius of its own.
  virtual HRESULT GetBendRadiusAtPoint(int index, double& radius) = 0;
  virtual HRESULT SetBendRadiusAtPoint(int index, double radius) = 0;
  virtual HRESULT GetBendRadiusParm(QOTBaseUnknown_var& parameter) = 0;

  /// A rule for the commands that lay the route out; it does not constrain the geometry.
  virtual HRESULT SetMinTangentLength(double length) = 0;
  virtual HRESULT GetMinTangentLengthParm(QOTBaseUnknown_var& parameter) = 0;
  /// The minimum tangent length, as QOTIWqmFactory takes it beside the bend radius.
  virtual HRESULT GetSecondSweepValue(double& length) = 0;

  /// The centre curve. The host always gives it with its bends.
  virtual HRESULT GetRouteCurve(QOTISpecObject_var& curve, bool withBends) = 0;
  /// The sweep.
  virtual HRESULT GetResultFeature(QOTISpecObject_var& feature) = 0;
  /// Updates the curve, the sweep and the ports.
  virtual HRESULT Refresh() = 0;
};

/// What aggregates the axis system of a port of the layout.
QOT_DECLARE_INTERFACE(QOTIWqmGeomPort);
class QOTIWqmGeomPort : public QOTInterface<IID_QOTIWqmGeomPort> {
 public:
  enum Type { kRouteEnd = 1, kByDirection = 2, kByPoint = 3 };
  virtual HRESULT GetPortType(int& type) = 0;
};

/// A route point that sits on a port. It answers QOTIEngPointCoord too.
QOT_DECLARE_INTERFACE(QOTIWqmGeomPortPoint);
class QOTIWqmGeomPortPoint : public QOTInterface<IID_QOTIWqmGeomPortPoint> {
 public:
  virtual HRESULT GetPortReference(QOTBaseUnknown** port) = 0;
  virtual HRESULT SetPortReference(QOTBaseUnknown* port) = 0;
};

QOT_DECLARE_INTERFACE(QOTIEngPointCoord);
class QOTIEngPointCoord : public QOTInterface<IID_QOTIEngPointCoord> {};
