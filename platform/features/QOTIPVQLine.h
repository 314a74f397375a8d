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
  /// The unit vector, however the direction was made.
  virtual HRESULT GetDirectionComponents(double& x, double& y, double& z) = 0;
};

QOT_DECLARE_INTERFACE(QOTIPVQLinePtPt);
class QOTIPVQLinePtPt : public QOTInterface<IID_QOTIPVQLinePtPt> {};

// The host makes neither projections nor translated copies.
QOT_DECLARE_INTERFACE(QOTIPVQProject);
class QOTIPVQProject : public QOTInterface<IID_QOTIPVQProject> {};
QOT_DECLARE_INTERFACE(QOTIPVQTranslate);
class QOTIPVQTranslate : public QOTInterface<IID_QOTIPVQTranslate> {};

/// A line along a direction, between two lengths from a point.
QOT_DECLARE_INTERFACE(QOTIPVQLinePtDir);
class QOTIPVQLinePtDir : public QOTInterface<IID_QOTIPVQLinePtDir> {
 public:
  enum LineMode { kBetweenLengths = 0, kUnbounded = 3 };

  /// Takes effect with QOTIPVQLine::ApplyLineSetting.
  virtual HRESULT SetLineMode(LineMode mode) = 0;
};

/// A line that has settings.
QOT_DECLARE_INTERFACE(QOTIPVQLine);
class QOTIPVQLine : public QOTInterface<IID_QOTIPVQLine> {
 public:
  virtual HRESULT ApplyLineSetting() = 0;
};
