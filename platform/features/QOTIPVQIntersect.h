#pragma once

#include <features/QOTISpecObject.h>

/// The point at which two lines, or a plane and a line, meet. Elements that do not meet fail the update.
QOT_DECLARE_INTERFACE(QOTIPVQIntersect);
class QOTIPVQIntersect : public QOTInterface<IID_QOTIPVQIntersect> {
 public:
  enum ElementMode {
    kAsDrawn = 0,
    /// Lines count as unbounded. A plane and a point give the point's foot on the plane; two planes give the point of
    /// their common line that is nearest to the origin of the first.
    kExtended = 2,
  };

  virtual HRESULT SetElementMode(ElementMode mode) = 0;
  virtual HRESULT SetFirstElement(const QOTISpecObject_var& element) = 0;
};
