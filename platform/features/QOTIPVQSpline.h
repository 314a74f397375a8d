#pragma once

#include <features/QOTIPVQLine.h>
#include <features/QOTIPVQPoint.h>

/// A smooth curve through passing points.
QOT_DECLARE_INTERFACE(QOTIPVQSpline);
class QOTIPVQSpline : public QOTInterface<IID_QOTIPVQSpline> {
 public:
  /// How the direction at the first point is meant: into the curve like all others, or out of it like that at the last.
  enum Option { kDirectionsAlongCurve = 0, kEndDirectionsOutward = 1 };
  enum TangentType { kFreeTangent = 0, kTangentByDirection = 1, kTangentBySupport = 2 };

  virtual HRESULT GetNbPoints(int& count) = 0;
  virtual HRESULT GetPoint(QOTISpecObject_var& point, int index) = 0;

  // How the tangent at a passing point is given; a handle is null where it is not given so. Of the host's curves, only
  // flexible ones tell.
  virtual HRESULT GetTangentType(TangentType& /*type*/, int /*index*/) { return E_NOTIMPL; }
  virtual HRESULT GetDirection(QOTIPVQDirection_var& /*direction*/, int /*index*/) { return E_NOTIMPL; }
  virtual HRESULT GetTangencySupport(QOTISpecObject_var& /*support*/, int /*index*/) { return E_NOTIMPL; }
  virtual HRESULT GetTangentOrientation(QOTPVQOrientation& /*orientation*/, int /*index*/) { return E_NOTIMPL; }

  // A curve that is shaped by other means, such as a flexible one, has none of these.
  virtual HRESULT AddPoint(const QOTISpecObject_var& /*point*/) { return E_NOTIMPL; }
  virtual HRESULT SetPointDirection(int /*index*/, const QOTIPVQDirection_var& /*direction*/) { return E_NOTIMPL; }
  virtual HRESULT SetPointTension(int /*index*/, const QOTILmvParm_var& /*tension*/) { return E_NOTIMPL; }
  virtual HRESULT SetSplineOption(Option /*option*/) { return E_NOTIMPL; }
};
