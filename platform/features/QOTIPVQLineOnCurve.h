#pragma once

#include <features/QOTISpecObject.h>

/// A line that leaves a curve at one of its points, at an angle to its tangent.
QOT_DECLARE_INTERFACE(QOTIPVQLineAngle);
class QOTIPVQLineAngle : public QOTInterface<IID_QOTIPVQLineAngle> {
 public:
  virtual HRESULT GetPoint(QOTISpecObject_var& point) = 0;
};

/// A line that leaves a bend of a curve along the normal of one of the bend's two end sections.
QOT_DECLARE_INTERFACE(QOTIPVQLineNormal);
class QOTIPVQLineNormal : public QOTInterface<IID_QOTIPVQLineNormal> {
 public:
  virtual HRESULT GetPoint(QOTISpecObject_var& point) = 0;
};
