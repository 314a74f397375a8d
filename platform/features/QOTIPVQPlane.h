#pragma once

#include <features/QOTISpecObject.h>

/// Any plane of the shape-design modeler.
QOT_DECLARE_INTERFACE(QOTIPVQPlane);
class QOTIPVQPlane : public QOTInterface<IID_QOTIPVQPlane> {};

/// The plane through a point, normal to a curve.
QOT_DECLARE_INTERFACE(QOTIPVQPlaneNormal);
class QOTIPVQPlaneNormal : public QOTInterface<IID_QOTIPVQPlaneNormal> {
 public:
  virtual HRESULT GetPoint(QOTISpecObject_var& point) = 0;
};

/// The plane through a point, parallel to another plane.
QOT_DECLARE_INTERFACE(QOTIPVQPlaneOffsetPt);
class QOTIPVQPlaneOffsetPt : public QOTInterface<IID_QOTIPVQPlaneOffsetPt> {
 public:
  virtual HRESULT GetPoint(QOTISpecObject_var& point) = 0;
};
