/*
 * Reads and sets placements through the platform's movable or, with the delegation switch on,
 * through the instance of a non-logical occurrence. On that second path Move ends in SetPosition,
 * and both setters end in PlaceInstance, which turns a position into one relative to the father.
 * The wanted position and the father's must by then be in one frame: SetAbsPosition composes the
 * father's with the root, SetPosition reads it in the given context.
 */
#include "route/QOTEFluMovable.h"

#include <runtime/QOTVariables.h>

#include "frame/LateTypes.h"
#include "support/Products.h"
#include "support/Results.h"

namespace rvx {
namespace {

// Only the variable's presence counts: a value of "0" switches delegation on as well.
bool ReadDelegationSwitch() { return QOTGetEnv("FIX_BAD_PMR_DELEG_TO_INST") != nullptr; }

}  // namespace

HRESULT QOTEFluMovable::GetAbsPosition(QOTMathTransformation& position, bool withRoot) {
  position = QOTMathTransformation();
  const QOTIMovable_var movable(this);
  // The result is built up apart and handed over at the end, so a failure, even one while
  // composing with the root, leaves the caller a default transformation and not a half-composed
  // one.
  QOTMathTransformation found;
  if (!movable || FAILED(movable->GetAbsPosition(found))) return E_FAIL;
  // `withRoot` matters for an occurrence only; for other objects the position is returned as the
  // movable gave it.
  if (withRoot && QOTIPLMNavOccurrence_var(this) && FAILED(ComposeWithRoot(found))) return E_FAIL;
  position = found;
  return S_OK;
}

HRESULT QOTEFluMovable::SetAbsPosition(const QOTMathTransformation& position) {
  static const bool delegateToInstance = ReadDelegationSwitch();
  if (!delegateToInstance || IsLogicalOccurrence()) {
    const QOTIMovable_var movable(this);
    return movable ? OkOrFail(movable->SetAbsPosition(position)) : E_FAIL;
  }
  // An instance or a reference is not placed through a father occurrence. SetPosition passes it
  // straight to the platform's movable.
  if (IsInstanceOrReference()) return OkOrFail(SetPosition(position, nullptr));

  // GetFatherMovable detaches the pointer it returns, so the caller owns one count. Adopt takes
  // that count over; an ordinary handle would add its own and leave the first unreleased.
  const auto father = QOTIMovable_var::Adopt(GetFatherMovable());
  QOTMathTransformation fatherPosition;
  // A root occurrence has no father and so is refused here when delegation is on.
  if (!father || FAILED(father->GetAbsPosition(fatherPosition)) || FAILED(ComposeWithRoot(fatherPosition))) {
    return E_FAIL;
  }
  return PlaceInstance(position, fatherPosition);
}

HRESULT QOTEFluMovable::Move(const QOTMathTransformation& move, const QOTIMovable_var& context) {
  static const bool delegateToInstance = ReadDelegationSwitch();
  // The move stands on the left of the current position, so it acts along the axes of the context
  // and not along those of the moved object.
  if (delegateToInstance && !IsLogicalOccurrence()) return SetPosition(move * GetPosition(context), context);

  const QOTIMovable_var movable(this);
  // The platform's own result code is passed on here, while the setters reduce theirs with
  // OkOrFail.
  return movable ? movable->Move(move, context) : E_FAIL;
}

HRESULT QOTEFluMovable::SetPosition(const QOTMathTransformation& position, const QOTIMovable_var& context) {
  const QOTIMovable_var movable(this);
  if (!movable) return E_FAIL;

  static const bool delegateToInstance = ReadDelegationSwitch();
  if (!delegateToInstance || IsLogicalOccurrence() || IsInstanceOrReference()) {
    return OkOrFail(movable->SetPosition(position, context));
  }

  // Without a context this stays at its default, and the position is taken as already relative to
  // the father.
  QOTMathTransformation fatherPosition;
  if (context) {
    const auto father = QOTIMovable_var::Adopt(GetFatherMovable());
    if (!father || FAILED(father->GetPosition(fatherPosition, context))) return E_FAIL;
  }
  return PlaceInstance(position, fatherPosition);
}

// There is no result code: an object without a movable gives the default transformation, which a
// caller cannot tell from a real position.
QOTMathTransformation QOTEFluMovable::GetPosition(const QOTIMovable_var& context) {
  QOTMathTransformation position;
  if (const QOTIMovable_var movable{this}) movable->GetPosition(position, context);
  return position;
}

QOTIMovable* QOTEFluMovable::GetInstanceMovable() { return QOTIMovable_var(InstanceOf(this)).Detach(); }

QOTIMovable* QOTEFluMovable::GetFatherMovable() {
  const QOTIPLMNavOccurrence_var occurrence(this);
  QOTIPLMNavOccurrence_var father;
  return occurrence && SUCCEEDED(occurrence->GetFather(father.Put())) ? QOTIMovable_var(father).Detach() : nullptr;
}

int QOTEFluMovable::IsRootOccurrence() {
  const QOTIPLMNavOccurrence_var occurrence(this);
  QOTIPLMNavOccurrence_var father;
  // The call must succeed and yield no father. A failed call also gives 0, so 0 does not prove
  // that there is a father.
  return occurrence && SUCCEEDED(occurrence->GetFather(father.Put())) && !father ? 1 : 0;
}

bool QOTEFluMovable::IsLogicalOccurrence() const { return GetImpl()->IsAKindOf(late_type::kLogicalOccurrence); }

bool QOTEFluMovable::IsInstanceOrReference() { return QOTIPLMNavInstance_var(this) || QOTIPLMNavReference_var(this); }

HRESULT QOTEFluMovable::ComposeWithRoot(QOTMathTransformation& position) {
  const QOTIPLMNavOccurrence_var root = QOTPLMNavHelpers::GetRootOccurrence(QOTIPLMNavOccurrence_var(this));
  if (!root) return E_FAIL;
  const QOTIMovableRoot_var placedRoot(root);
  // A root without a placement of its own adds nothing, which is a success and leaves the position
  // unchanged.
  if (!placedRoot) return S_OK;

  QOTMathTransformation rootPosition;
  if (FAILED(placedRoot->GetRootPosition(rootPosition))) return E_FAIL;
  position = position * rootPosition;
  return S_OK;
}

/// Both positions are given in one frame; the instance takes the first as seen from the second.
HRESULT QOTEFluMovable::PlaceInstance(const QOTMathTransformation& position,
                                      const QOTMathTransformation& fatherPosition) {
  const auto instance = QOTIMovable_var::Adopt(GetInstanceMovable());
  QOTMathTransformation toFather;
  if (!instance || FAILED(fatherPosition.ComputeInverse(toFather))) return E_FAIL;
  // With the father at x = 10 and x = 12 wanted, unrotated, the inverse shifts by -10 and the
  // instance is set to x = 2.
  return OkOrFail(instance->SetPosition(toFather * position, nullptr));
}

}  // namespace rvx
