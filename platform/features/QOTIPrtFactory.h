#pragma once

#include <features/QOTISpecObject.h>

/// A solid: the boundary of a face, carried along a curve from its start.
QOT_DECLARE_INTERFACE(QOTISweep);
class QOTISweep : public QOTInterface<IID_QOTISweep> {
 public:
  virtual HRESULT SetProfile(const QOTISpecObject_var& profile) = 0;
  virtual HRESULT SetCenterCurve(const QOTISpecObject_var& curve) = 0;
};

/// The solid factory of a container. A new solid goes under the part's current feature.
QOT_DECLARE_INTERFACE(QOTIPrtFactory);
class QOTIPrtFactory : public QOTInterface<IID_QOTIPrtFactory> {
 public:
  virtual QOTISpecObject_var CreateSweep() = 0;
};
