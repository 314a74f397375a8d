#pragma once

#include <math/QOTMathTransformation.h>
#include <product/QOTIPLMNavigation.h>

/// The placement that an occurrence had when this was made; the identity without one.
class QOTRvxContext {
 public:
  explicit QOTRvxContext(QOTIPLMNavOccurrence* occurrence);

  const QOTMathTransformation& GetMatrix() const { return matrix_; }
  QOTMathPoint GetLocalPosition(const QOTMathPoint& global) const { return inverse_ * global; }

 private:
  QOTMathTransformation matrix_;
  QOTMathTransformation inverse_;
};
