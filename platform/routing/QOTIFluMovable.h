#pragma once

#include <product/QOTIMovable.h>

/// The placement of a product, as routing code reads and sets it. A context may be null.
QOT_DECLARE_INTERFACE(QOTIFluMovable);
class QOTIFluMovable : public QOTInterface<IID_QOTIFluMovable> {
 public:
  /// `withRoot` composes an occurrence's position with the placement of its root.
  virtual HRESULT GetAbsPosition(QOTMathTransformation& position, bool withRoot) = 0;
  virtual HRESULT SetAbsPosition(const QOTMathTransformation& position) = 0;
  virtual HRESULT Move(const QOTMathTransformation& move, const QOTIMovable_var& context) = 0;
  virtual HRESULT SetPosition(const QOTMathTransformation& position, const QOTIMovable_var& context) = 0;
  virtual QOTMathTransformation GetPosition(const QOTIMovable_var& context) = 0;
  // Counted, or null.
  virtual QOTIMovable* GetInstanceMovable() = 0;
  virtual QOTIMovable* GetFatherMovable() = 0;
  virtual int IsRootOccurrence() = 0;
};
