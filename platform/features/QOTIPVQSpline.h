#pragma once

#include <features/QOTISpecObject.h>

/// A smooth curve through passing points.
QOT_DECLARE_INTERFACE(QOTIPVQSpline);
class QOTIPVQSpline : public QOTInterface<IID_QOTIPVQSpline> {
 public:
  virtual HRESULT GetNbPoints(int& count) = 0;
  virtual HRESULT GetPoint(QOTISpecObject_var& point, int index) = 0;
};
