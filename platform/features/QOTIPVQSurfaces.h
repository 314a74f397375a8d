#pragma once

#include <features/QOTISpecObject.h>

/// A profile carried along a direction. Its first limit is counted along the direction, its second against it.
QOT_DECLARE_INTERFACE(QOTIPVQExtrude);
class QOTIPVQExtrude : public QOTInterface<IID_QOTIPVQExtrude> {
 public:
  /// An element is a plane, a point, or another extrusion. Nothing is cut out of that: the extrusion ends inside it,
  /// where the two axes come closest.
  enum LimitType { kByLength = 1, kUpToElement = 2 };

  virtual HRESULT SetFirstLimitType(LimitType type) = 0;
  virtual HRESULT SetFirstLimitElement(const QOTISpecObject_var& element) = 0;
  virtual HRESULT SetSecondLimitType(LimitType type) = 0;
  virtual HRESULT SetSecondLimitElement(const QOTISpecObject_var& element) = 0;
};

/// Straight lines from each section to the next. A spine must be straight and cross every section.
QOT_DECLARE_INTERFACE(QOTIPVQLoft);
class QOTIPVQLoft : public QOTInterface<IID_QOTIPVQLoft> {
 public:
  virtual HRESULT AddSection(const QOTISpecObject_var& sketch) = 0;
  virtual HRESULT SetSpine(const QOTISpecObject_var& spine) = 0;
  /// Marks the side at which the section's outline starts. The point must lie in the plane of the section.
  virtual HRESULT SetClosingPoint(const QOTISpecObject_var& sketch, const QOTISpecObject_var& point) = 0;
};
