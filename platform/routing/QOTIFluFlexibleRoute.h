#pragma once

#include <features/QOTISpecObject.h>
#include <knowledge/QOTILmvParm.h>
#include <math/QOTMathVector.h>
#include <product/PLMIOmbVirtualObjectDescriptor.h>
#include <runtime/QOTOmx.h>

// A flexible route, as it is seen through its control points.

class QOTOrzNewFlexMigration {
 public:
  /// The technical variable that holds the status.
  static constexpr char kVariable[] = "LA_HDV_NewFlexMigration";
  /// Whether flexible routes are to be handled through their control points.
  static bool GetVariableStatus();
};

QOT_DECLARE_INTERFACE(QOTIEbmControlPoint);
class QOTIEbmControlPoint : public QOTInterface<IID_QOTIEbmControlPoint> {
 public:
  virtual HRESULT GetPointFeature(QOTBaseUnknown_var& feature) = 0;
};

/// A control point that sits on a port.
QOT_DECLARE_INTERFACE(QOTIEbmCPPortPoint);
class QOTIEbmCPPortPoint : public QOTInterface<IID_QOTIEbmCPPortPoint> {
 public:
  /// The port's axis system.
  virtual HRESULT GetPort(QOTBaseUnknown_var& port) = 0;
};

/// The stretch from one control point to the next.
QOT_DECLARE_INTERFACE(QOTIFluFlexibleSegment);
class QOTIFluFlexibleSegment : public QOTInterface<IID_QOTIFluFlexibleSegment> {
 public:
  virtual HRESULT GetFirstControlPoint(QOTIEbmControlPoint_var& point) = 0;
};

QOT_DECLARE_INTERFACE(QOTIFluFlexibleRoute);
class QOTIFluFlexibleRoute : public QOTInterface<IID_QOTIFluFlexibleRoute> {
 public:
  virtual HRESULT GetEndControlPoints(QOTIEbmControlPoint_var& first, QOTIEbmControlPoint_var& last) = 0;
  /// The outer diameter.
  virtual HRESULT GetDiameterParameter(QOTILmvParm_var& diameter) = 0;
  /// The thickness of the wall, to be read only.
  virtual HRESULT GetThicknessParameter(QOTILmvParm_var& thickness) = 0;
  /// Imports the route's curve, as the occurrence `source` places it, into the representation of `target`.
  virtual HRESULT GetCurveInContext(const PLMIOmbVirtualObjectDescriptor_var& target,
                                    const PLMIOmbVirtualObjectDescriptor_var& source, QOTISpecObject_var& curve) = 0;
};

// The occurrence of a flexible route answers both of these.

QOT_DECLARE_INTERFACE(QOTIFluFlexibleRouteOcc);
class QOTIFluFlexibleRouteOcc : public QOTInterface<IID_QOTIFluFlexibleRouteOcc> {
 public:
  virtual HRESULT GetFlexibleRoute(QOTIFluFlexibleRoute_var& route) = 0;
  /// The segment nearest to a point in global coordinates.
  virtual HRESULT GetSegmentAtPoint(QOTIFluFlexibleSegment_var& segment, const QOTMathPoint& point) = 0;
};

QOT_DECLARE_INTERFACE(QOTIFluFlexibleRouteOccHelper);
class QOTIFluFlexibleRouteOccHelper : public QOTInterface<IID_QOTIFluFlexibleRouteOccHelper> {
 public:
  virtual int GetNbControlPoints() = 0;
  /// In the order of the route.
  virtual HRESULT ListControlPoints(QOTOmxBaseVector<QOTIEbmControlPoint_var>& points) = 0;
};
