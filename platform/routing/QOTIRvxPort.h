#pragma once

#include <features/QOTISpecObject.h>
#include <product/QOTIMovable.h>

/// An axis system as a port: its origin is the connection point, its first axis the direction and its third the up
/// direction. Elements are handed out counted. Points and directions are carried by the placement of `placed`:
/// relative to `context`, or absolute when that is null.
QOT_DECLARE_INTERFACE(QOTIRvxPort);
class QOTIRvxPort : public QOTInterface<IID_QOTIRvxPort> {
 public:
  // The port types besides those of QOTIWqmGeomPort.
  static constexpr int kPlainAxisSystem = 0;
  static constexpr int kAxisAimedAtPoint = 4;

  // `element` must be null on entry.
  virtual HRESULT GetOriginElement(QOTISpecObject** element) = 0;
  virtual HRESULT GetRoutePointOriginElement(QOTISpecObject** element) = 0;

  virtual HRESULT GetAxisPoint(QOTISpecObject** point) = 0;
  virtual HRESULT GetFirstAxisElement(QOTISpecObject** element) = 0;
  virtual HRESULT GetFirstAxisDefinition(QOTISpecObject** element) = 0;
  virtual HRESULT GetThirdAxisElement(QOTISpecObject** element) = 0;
  virtual HRESULT GetThirdAxisDefinition(QOTISpecObject** element) = 0;
  virtual HRESULT GetPortType(int& type) = 0;

  virtual HRESULT GetPortOrigin(QOTBaseUnknown* placed, const QOTIMovable_var& context, QOTMathPoint& origin) = 0;
  virtual HRESULT GetPortOriginFromPoint(QOTBaseUnknown* placed, const QOTIMovable_var& context,
                                         QOTMathPoint& origin) = 0;
  virtual HRESULT GetPortDirection(QOTBaseUnknown* placed, const QOTIMovable_var& context,
                                   QOTMathVector& direction) = 0;
  virtual HRESULT GetAlignmentPlane(QOTBaseUnknown* placed, const QOTIMovable_var& context, QOTMathPlane& plane) = 0;
  virtual HRESULT GetPortUpDirection(QOTBaseUnknown* placed, const QOTIMovable_var& context, QOTMathVector& up) = 0;
  virtual HRESULT GetTransformation(QOTBaseUnknown* placed, const QOTIMovable_var& context,
                                    QOTMathTransformation& transformation, const int& mode) = 0;

  // S_OK when the axis runs opposite to its element.
  virtual HRESULT CheckFirstAxisType() = 0;
  virtual HRESULT CheckThirdAxisType() = 0;
  virtual HRESULT CheckPortAxisType() = 0;
};

class QOTARvxPort : public QOTImplements<QOTIRvxPort> {
 public:
  HRESULT GetAlignmentPlane(QOTBaseUnknown*, const QOTIMovable_var&, QOTMathPlane&) override { return E_NOTIMPL; }
  HRESULT GetTransformation(QOTBaseUnknown*, const QOTIMovable_var&, QOTMathTransformation&, const int&) override {
    return E_NOTIMPL;
  }
};
