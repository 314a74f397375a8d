#pragma once

#include <routing/QOTIFluMovable.h>

#include "frame/Extension.h"

namespace rvx {

/// Placements on top of the platform's movable. With FIX_BAD_PMR_DELEG_TO_INST defined, an occurrence that is not
/// logical is placed through its instance; each setting operation reads that variable once per process.
class QOTEFluMovable final : public Extension<QOTEFluMovable, QOTImplements<QOTIFluMovable>> {
 public:
  HRESULT GetAbsPosition(QOTMathTransformation& position, bool withRoot) override;
  HRESULT SetAbsPosition(const QOTMathTransformation& position) override;
  HRESULT Move(const QOTMathTransformation& move, const QOTIMovable_var& context) override;
  HRESULT SetPosition(const QOTMathTransformation& position, const QOTIMovable_var& context) override;
  QOTMathTransformation GetPosition(const QOTIMovable_var& context) override;
  QOTIMovable* GetInstanceMovable() override;
  QOTIMovable* GetFatherMovable() override;
  int IsRootOccurrence() override;

 private:
  bool IsLogicalOccurrence() const;
  bool IsInstanceOrReference();
  HRESULT ComposeWithRoot(QOTMathTransformation& position);
  HRESULT PlaceInstance(const QOTMathTransformation& position, const QOTMathTransformation& fatherPosition);
};

}  // namespace rvx
