/*
 * Creates an axis system whose origin is the intersection of a first and a second support, and
 * whose first and third axes follow the first and the third support.
 * CreateAxisSystemBetweenSupports switches a part preference off, runs a Construction and hands
 * out its result, or has it undone. The run turns the picked elements into features, files the
 * intersection in a named geometrical set, builds and orients the axis system, and groups the two
 * features on request. The set becomes the current one on the way, which is why the former current
 * feature is remembered.
 */
#include <features/QOTIMechanicalFeature.h>
#include <features/QOTIPVQFactory.h>
#include <features/QOTISelection.h>
#include <geometry/QOTBody.h>
#include <runtime/QOTIAlias.h>

#include "route/QOTERvxAxisSystemFactory.h"
#include "support/Domain.h"
#include "support/Features.h"
#include "support/Guarded.h"
#include "support/Results.h"
#include "support/Switches.h"

namespace rvx {
namespace {

using AxisSystem = QOTIMf3DAxisSystem;

// The set is found again by this alias; with another value, parts that already hold such a set
// would get a second one.
constexpr char kAxisSystemSet[] = "Axis_Systems_KVLT";

/// Keeps the part preference off for as long as it lives.
class SuspendedPartPreference {
 public:
  SuspendedPartPreference() {
    QOTInstantiateComponent(kPartPreferencesClass, IID_QOTIMmiPartInfrastructurePreferencesAtt, preferences_.PutVoid());
    if (preferences_ && SUCCEEDED(preferences_->GetFlag(wasOn_)) && wasOn_) preferences_->SetFlag(false);
  }
  ~SuspendedPartPreference() {
    // The flag can be true only if it was read from existing preferences, so no null check is
    // needed. A preference that was off stays off.
    if (wasOn_) preferences_->SetFlag(true);
  }
  // A copy would switch the preference back on while the other object still relies on it being
  // off.
  SuspendedPartPreference(const SuspendedPartPreference&) = delete;
  SuspendedPartPreference& operator=(const SuspendedPartPreference&) = delete;

 private:
  QOTIMmiPartInfrastructurePreferencesAtt_var preferences_;
  bool wasOn_ = false;
};

bool IsPlane(QOTBaseUnknown* element) { return QOTPlane_var(element) || QOTIMfPlane_var(element); }

bool IsSupportElement(QOTBaseUnknown* element) {
  return QOTPoint_var(element) || QOTLine_var(element) || QOTIMfPoint_var(element) || QOTIMfLine_var(element) ||
         IsPlane(element);
}

// An element without an orientation counts as positively oriented.
int OrientationOf(QOTBaseUnknown* element) {
  const QOTIOrientation_var oriented(element);
  return oriented ? oriented->GetOrientation() : 1;
}

std::optional<QOTMathVector> NormalOf(QOTBaseUnknown* element) {
  const QOTPlane_var plane(element);
  if (!plane) return std::nullopt;
  QOTMathVector normal;
  plane->GetNormal({}, normal);
  return normal;
}

/// What an element lacks, an arrow or a normal, counts as the X direction.
bool IsOrientationConsistent(QOTBaseUnknown* element) {
  QOTMathVector arrow = QOTMathI;
  if (const QOTIIndicatorDescription_var indicator{element}) indicator->GetIndicatorDirection(arrow);
  // Example: a plane with normal (0,0,1) and an arrow (0,0,-1) gives -1, which is inconsistent. An
  // element with neither compares X with X, so its orientation alone decides.
  return Dot(NormalOf(element).value_or(QOTMathI), arrow) >= 0.0 && OrientationOf(element) >= 0;
}

/// The frame that the orientations of two planes ask for, when axes are to be corrected towards it.
std::optional<QOTMathAxis> TargetFrame(QOTBaseUnknown* first, QOTBaseUnknown* third) {
  const std::optional<QOTMathVector> firstNormal = NormalOf(first);
  const std::optional<QOTMathVector> thirdNormal = NormalOf(third);
  if (!IsActive("LA_HDV_InvertAxisSystemKVLT") || !firstNormal || !thirdNormal) return std::nullopt;
  // When neither plane states an orientation there is nothing to correct towards; one that does is
  // enough.
  if (OrientationOf(first) == 0 && OrientationOf(third) == 0) return std::nullopt;

  // A negative orientation turns the normal: (0,0,1) with -1 asks for the axis (0,0,-1). An
  // orientation of 0 keeps the normal as it is.
  const QOTMathVector x = OrientationOf(first) < 0 ? Normalized(-*firstNormal) : *firstNormal;
  const QOTMathVector z = OrientationOf(third) < 0 ? Normalized(-*thirdNormal) : *thirdNormal;
  return QOTMathAxis{{}, x, Normalized(Cross(z, x)), z};
}

// Compares the axis system's current frame with the target axis by axis, and toggles the type of
// those that point the other way. A right angle counts as agreement. If the frame cannot be read,
// nothing changes.
void TurnAxesTowards(AxisSystem& axisSystem, const QOTMathAxis& target) {
  QOTMathAxis frame;
  if (FAILED(axisSystem.GetMathAxis(frame))) return;
  const auto turnIfOpposed = [&](AxisSystem::Axis axis, const QOTMathVector& is, const QOTMathVector& wanted) {
    AxisSystem::AxisType type = AxisSystem::kSameDirection;
    if (Dot(is, wanted) >= 0.0 || FAILED(axisSystem.GetAxisType(axis, type))) return;
    axisSystem.SetAxisType(
        axis, type == AxisSystem::kSameDirection ? AxisSystem::kOppositeDirection : AxisSystem::kSameDirection);
  };
  turnIfOpposed(AxisSystem::kFirstAxis, frame.first, target.first);
  turnIfOpposed(AxisSystem::kSecondAxis, frame.second, target.second);
  turnIfOpposed(AxisSystem::kThirdAxis, frame.third, target.third);
}

// Binds the axis and, when the support's arrow, normal and orientation disagree, reverses it so
// that the axis points the way the support asks for.
bool BindToSupport(AxisSystem& axisSystem, AxisSystem::Axis axis, const QOTISpecObject_var& support) {
  return SUCCEEDED(axisSystem.SetAxisElement(axis, support)) &&
         (IsOrientationConsistent(support) || SUCCEEDED(axisSystem.SetAxisType(axis, AxisSystem::kOppositeDirection)));
}

/// Files the element in the set. `newSet` receives the set when the part had none.
HRESULT FindOrCreateAxisSystemSet(const QOTISpecObject_var& element, QOTISpecObject_var& newSet) {
  return Guarded([&] {
    const QOTIPrtPart_var part = PartHolding(element);
    if (!QOTIDescendants_var(part)) return E_FAIL;

    for (const QOTISpecObject_var& set : ChildrenOf(part, QOTIMmiGeometricalSet::ClassName())) {
      // The first set with the alias is taken; it becomes the current tool before the element is
      // appended.
      if (QOTIAlias_var(set)->GetAlias() != kAxisSystemSet) continue;
      const QOTIBasicTool_var tool(set);
      const QOTIPrtManagement_var management(part);
      if (tool && management) management->SetCurrentTool(tool);
      return QOTIDescendants_var(set)->Append(element);
    }

    const HRESULT result =
        QOTOrzPartServices::InsertGeometricalSet(part, newSet, /*underPart=*/true, /*makeCurrent=*/true);
    QOTIDescendants_var(newSet)->Append(element);
    // The alias is what lets the next creation in this part find the set instead of inserting
    // another.
    QOTIAlias_var(newSet)->SetAlias(kAxisSystemSet);
    return result;
  });
}

/// One creation between supports. It remembers what it makes, so that a failure can be taken back.
class Construction {
 public:
  HRESULT Run(QOTBaseUnknown* container, QOTBaseUnknown* first, QOTBaseUnknown* second, QOTBaseUnknown* third,
              bool grouped) {
    // The second support is turned into a feature in the permanent-body mode, the other two in the
    // default one.
    second_ = FeatureOf(second, [](QOTIFeaturize& pick) { return pick.Featurize(MfPermanentBody); });
    third_ = FeatureOf(third, [](QOTIFeaturize& pick) { return pick.FeaturizeDefault(); });
    first_ = PlaneFeatureOf(first);
    if (!IsSupportElement(second_) || !IsSupportElement(third_) || !IsPlane(first_)) return E_FAIL;

    const QOTIPVQFactory_var shapes = first_->GetFeatureContainer();
    origin_ = shapes ? shapes->CreateFromTwoElements(first_, second_) : nullptr;
    if (!origin_) return E_FAIL;
    origin_->SetElementMode(QOTIPVQIntersect::kExtended);
    part_ = PartHolding(origin_);
    // Must be read before the set is found or created, since both ways can make the set current.
    formerCurrent_ = part_ ? part_->GetCurrentFeature() : nullptr;

    // The result is not used: an origin that could not be filed does not stop the creation.
    FindOrCreateAxisSystemSet(origin_, newSet_);
    if (FAILED(UpdateFeature(origin_))) RetryOriginOnOffsetPlane(*shapes);
    // Read after the filing, so that the layout feature goes where the origin now lies.
    const QOTISpecObject_var father = QOTISpecObject_var(origin_)->GetFather();
    const HRESULT result = BuildAxisSystem(container);
    if (SUCCEEDED(result) && grouped) {
      GroupUnderLayoutFeature(shapes, father, {origin_, axisSystem_}, QOTIWqmGeomPort::kByDirection);
    }
    // After a successful or failed build, only a geometric route becomes current again here;
    // otherwise the set may stay current. Undo restores whatever was current.
    if (formerCurrent_ && formerCurrent_->IsSubTypeOf(kGeomRouteType)) RestoreCurrentFeature();
    return result;
  }

  const QOTIMf3DAxisSystem_var& Result() const { return axisSystem_; }

  void Undo() const {
    // Dependents go first: the axis system uses the origin, the origin may use the offset plane,
    // and the set may contain them. What was not made is null and is skipped.
    for (const QOTBaseUnknown_var& made : QOTListValQOTBaseUnknown_var{axisSystem_, origin_, offsetPlane_, newSet_}) {
      if (made) DeleteFeature(made);
    }
    if (part_) RestoreCurrentFeature();
    // The platform may hand out one feature for a sub-element that is picked twice.
    for (const QOTIStructureAnalyse_var& feature : featurized_) {
      if (IsUnused(feature)) DeleteFeature(feature);
    }
  }

 private:
  /// An error here does not cost the caller an axis system that is complete.
  void RestoreCurrentFeature() const {
    Guarded([&] { return part_->SetCurrentFeature(formerCurrent_); });
  }

  // A support that already is a feature is returned as it is and not recorded, so Undo does not
  // delete what the caller passed in. Only features made here enter the list.
  QOTISpecObject_var FeatureOf(QOTBaseUnknown* support, QOTISpecObject_var (*featurize)(QOTIFeaturize&)) {
    if (QOTISpecObject_var feature{support}) return feature;
    const QOTIFeaturize_var pick(support);
    QOTISpecObject_var made = pick ? featurize(*pick) : nullptr;
    if (made) featurized_.Append(made);
    return made;
  }

  QOTISpecObject_var PlaneFeatureOf(QOTBaseUnknown* support) {
    QOTISpecObject_var feature = FeatureOf(support, [](QOTIFeaturize& pick) { return pick.FeaturizeDefault(); });
    const QOTIBRepAccess_var pick(support);
    // When a picked sub-element does not give a plane feature, the support behind the pick is
    // tried instead. A support that was a feature from the start is left as it is.
    return pick && feature != support && !IsPlane(feature) ? pick->GetSupport() : feature;
  }

  // Second attempt for an origin that failed to update: the first plane is replaced by a plane at
  // offset zero from it, which lies in the same place but is a feature of its own. Without a
  // parameter factory or a new plane, the origin keeps its first element.
  void RetryOriginOnOffsetPlane(QOTIPVQFactory& shapes) {
    const QOTILmvParmFactory_var parameters(&shapes);
    if (!parameters) return;
    const QOTILmvParm_var offset = parameters->CreateLength("Offset", 0.0);
    if (const QOTIParmAsStored_var stored{offset}) stored->SetStoredValue(0.0);
    offsetPlane_ = shapes.CreateOffsetPlane(first_, offset, kSameOrientation);
    if (offsetPlane_) origin_->SetFirstElement(offsetPlane_);
    UpdateFeature(origin_);
  }

  /// A failed update is no failure: the axis system follows as soon as its supports allow.
  HRESULT BuildAxisSystem(QOTBaseUnknown* container) {
    axisSystem_ = CreateAxisSystem(container, {});
    // An origin element that cannot be taken as a feature would leave the origin unbound.
    const QOTISpecObject_var origin(origin_);
    if (!axisSystem_ || !origin || FAILED(axisSystem_->SetOriginElement(origin))) return E_FAIL;
    const std::optional<QOTMathAxis> target = TargetFrame(first_, third_);
    if (!BindToSupport(*axisSystem_, AxisSystem::kFirstAxis, first_) ||
        !BindToSupport(*axisSystem_, AxisSystem::kThirdAxis, third_)) {
      return E_FAIL;
    }
    // The frame must be computed once before its handedness and its axes can be read below.
    UpdateFeature(axisSystem_);

    // Preset to right-handed, so that a query that leaves it alone causes no reversal.
    int rightHanded = 1;
    axisSystem_->IsRightHanded(rightHanded);
    // A frame left as it is would be left-handed.
    if (rightHanded == 0 && FAILED(axisSystem_->SetAxisType(AxisSystem::kSecondAxis, AxisSystem::kOppositeDirection))) {
      return E_FAIL;
    }
    if (target) TurnAxesTowards(*axisSystem_, *target);

    Hide(axisSystem_);
    Hide(origin_);
    // Brings the axis types changed since the first update into the frame.
    UpdateFeature(axisSystem_);
    return S_OK;
  }

  QOTISpecObject_var first_;
  QOTISpecObject_var second_;
  QOTISpecObject_var third_;
  // Holds only features made from picks, as candidates for removal in Undo.
  QOTList<QOTIStructureAnalyse_var> featurized_;
  QOTIPVQIntersect_var origin_;
  QOTIPrtPart_var part_;
  QOTISpecObject_var formerCurrent_;
  // Stays null when an existing set was used, so that Undo cannot delete a set that was there
  // before.
  QOTISpecObject_var newSet_;
  // Null unless the origin needed its second attempt.
  QOTISpecObject_var offsetPlane_;
  QOTIMf3DAxisSystem_var axisSystem_;
};

}  // namespace

HRESULT QOTERvxAxisSystemFactory::CreateAxisSystemBetweenSupports(QOTBaseUnknown* first, QOTBaseUnknown* second,
                                                                  QOTBaseUnknown* third, QOTILinkableObject** axis,
                                                                  const int& groupingMode) {
  if (!Reset(axis)) return E_INVALIDARG;
  if (!first || !second || !third || !QOTIMf3DAxisSystemFactory_var(this)) return E_FAIL;

  // Declared before the construction, so it is destroyed after it and the preference stays off
  // during Undo as well.
  const SuspendedPartPreference suspended;
  Construction construction;
  HRESULT result = Guarded([&] { return construction.Run(this, first, second, third, groupingMode == kGrouped); });
  if (SUCCEEDED(result)) result = QOTHandOut(construction.Result(), axis);
  // A hand-out that fails is undone too, since the caller would have no way to reach the features.
  if (FAILED(result)) construction.Undo();
  return result;
}

}  // namespace rvx
