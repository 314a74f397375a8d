#pragma once

#include <math/QOTMathTransformation.h>
#include <runtime/QOTInterface.h>

/// The placement of a product. A context is the product relative to which a position is meant; without one, it is the
/// product's father. A reference stands at the identity and cannot be moved. Only rigid placements can be set.
QOT_DECLARE_INTERFACE(QOTIMovable);
class QOTIMovable : public QOTInterface<IID_QOTIMovable> {
 public:
  virtual HRESULT GetAbsPosition(QOTMathTransformation& position) = 0;
  virtual HRESULT SetAbsPosition(const QOTMathTransformation& position) = 0;
  virtual HRESULT GetPosition(QOTMathTransformation& position, const QOTIMovable_var& context) = 0;
  virtual HRESULT SetPosition(const QOTMathTransformation& position, const QOTIMovable_var& context) = 0;
  virtual HRESULT Move(const QOTMathTransformation& move, const QOTIMovable_var& context) = 0;
};

/// A root occurrence that has been given a placement of the whole structure, which absolute positions leave out.
QOT_DECLARE_INTERFACE(QOTIMovableRoot);
class QOTIMovableRoot : public QOTInterface<IID_QOTIMovableRoot> {
 public:
  virtual HRESULT GetRootPosition(QOTMathTransformation& position) = 0;
};
