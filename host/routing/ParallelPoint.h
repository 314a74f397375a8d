#pragma once

#include "host/routing/RoutePoints.h"
#include "host/runtime/FaultPoint.h"

namespace host {

class ParallelPoint final : public Class<ParallelPoint, EngineeringPoint, QOTIWqmParallelPoint> {
 public:
  struct Inputs {
    ParallelPoint* previous = nullptr;
    Feature* first = nullptr;
    Feature* second = nullptr;
  };

  /// `position` counts where no previous point sets it.
  ParallelPoint(const Inputs& inputs, const QOTMathPoint& position, const QOTWqmParallelPointData& data);

  /// A copy has no references and is in no chain: it stands still until it is rebuilt.
  Ref<Feature> Duplicate(Copier& copy) override;
  /// Where the new master goes on otherwise than the old one did, this point keeps the mitre of the one that it
  /// replaces in its part, or like it has none. Otherwise it would slide along its segment.
  void Succeed(const ParallelPoint& old);

  HRESULT GetPreviousPoint(QOTISpecObject_var& point) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return GetInput(previous_, point);
  }
  HRESULT GetFirstReference(QOTISpecObject_var& reference) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return GetInput(first_, reference);
  }
  HRESULT GetSecondReference(QOTISpecObject_var& reference) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return GetInput(second_, reference);
  }
  HRESULT GetThirdReference(QOTISpecObject_var& reference) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return Read(nullptr, reference);
  }
  HRESULT GetNextPoint(QOTISpecObject_var& point) override;
  HRESULT GetAlgoReal(double& spacing) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return Read(data_.spacing, spacing);
  }
  HRESULT GetAlgoFirstInteger(int& row) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return Read(data_.row, row);
  }
  HRESULT GetAlgoSecondInteger(int& column) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return Read(data_.column, column);
  }
  HRESULT GetFourthReference(QOTISpecObject_var& reference) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    return Read(nullptr, reference);
  }
  HRESULT SetPreviousPoint(const QOTISpecObject_var& point) override;
  HRESULT SetSecondReference(const QOTISpecObject_var& reference) override { return SetInput(second_, reference); }
  HRESULT SetFirstReference(const QOTISpecObject_var& reference) override { return SetInput(first_, reference); }
  HRESULT ResetPreviousPoint() override;
  HRESULT GetCoordinates(double& x, double& y, double& z) override;
  HRESULT SetCoordinates(double x, double y, double z) override;
  HRESULT ReleaseDefinition() override;

 private:
  template <class Value, class Out>
  HRESULT Read(const Value& value, Out& out) const {
    out = value;
    return IsDeleted() ? E_FAIL : S_OK;
  }

  /// Notes where the point stands, and where its master stands meanwhile.
  void Pin(const QOTMathPoint& position);
  void PinWhereItIs() { Pin(PositionOf(this).value_or(pinned_)); }
  std::optional<QOTMathVector> MasterDirection() const;
  Ref<Body> Build() override;

  LinkTo<Feature> previous_;
  LinkTo<Feature> first_;
  LinkTo<Feature> second_;
  QOTWqmParallelPointData data_;
  QOTMathPoint pinned_;
  std::optional<QOTMathPoint> pinnedMaster_;
  std::optional<QOTMathVector> pinnedDirection_;
  bool keepsDirection_ = false;  ///< The pinned direction holds, whatever the second reference says.
};

/// Makes the parallel points of one route, which share their imports of the master's points.
class ParallelPointMaker {
 public:
  ParallelPointMaker(Occurrence& master, Occurrence& route) : master_(master), route_(route) {}

  /// The references of a point that is about to be replaced are about to be cut, so the new points do not share them.
  void Avoid(const Feature& oldPoint);
  /// Null when a master point has no position. `nextMasterPoint` and `previous` may be null.
  ParallelPoint* Make(Feature& masterPoint, Feature* nextMasterPoint, ParallelPoint* previous,
                      const QOTMathPoint& position, const QOTWqmParallelPointData& data);

 private:
  Feature* ReferenceTo(Feature& masterPoint);

  Occurrence& master_;
  Occurrence& route_;
  std::vector<const Node*> avoided_;
};

bool IsParallelReference(const Feature& feature);

}  // namespace host
