#pragma once

#include <features/QOTISpecObject.h>
#include <knowledge/QOTILmvParm.h>

/// A direction: that of an element (a line, or a plane's normal), or three components.
QOT_DECLARE_INTERFACE(QOTIPVQDirection);
class QOTIPVQDirection : public QOTInterface<IID_QOTIPVQDirection> {
 public:
  virtual HRESULT GetElement(QOTISpecObject_var& element) = 0;
  virtual HRESULT SetElement(const QOTISpecObject_var& element) = 0;
  /// Null handles for a direction that was made from an element.
  virtual HRESULT GetComponents(QOTILmvParm_var& x, QOTILmvParm_var& y, QOTILmvParm_var& z) = 0;
};

QOT_DECLARE_INTERFACE(QOTIPVQLinePtPt);
class QOTIPVQLinePtPt : public QOTInterface<IID_QOTIPVQLinePtPt> {};
