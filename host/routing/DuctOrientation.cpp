#include <routing/QOTIOrzDuctOrientAlgo.h>

#include "host/math/Math.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

class DuctOrientation final : public QOTImplements<QOTIOrzDuctOrientAlgo> {
 public:
  HRESULT SetPoints(const QOTListValQOTMathPoint& points) override {
    points_ = points;
    return S_OK;
  }

  HRESULT SetOrientationReference(const QOTMathVector& up, ReferencePlace /*place*/) override {
    if (!UnitOf(up)) return E_INVALIDARG;
    reference_ = up;
    return S_OK;
  }

  HRESULT SetDimensions(double height, double width) override {
    return height > 0.0 && width > 0.0 ? S_OK : E_INVALIDARG;
  }

  HRESULT SetSecondDimensions(double height, double width) override { return SetDimensions(height, width); }

  HRESULT Compute() override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    ups_.RemoveAll();
    std::optional<QOTMathVector> direction;
    for (int index = 1; index < points_.Size() && !direction; ++index) direction = SegmentDirection(index);
    if (!direction) return E_FAIL;

    QOTMathVector up = PerpendicularTo(*direction, reference_);
    for (int index = 1; index <= points_.Size(); ++index) {
      if (const std::optional<QOTMathVector> next = SegmentDirection(index)) {
        up = TurnWith(up, *direction, *next);
        direction = next;
      }
      ups_.Append(up);
    }
    return S_OK;
  }

  HRESULT GetOrientation(int index, QOTMathVector& up) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    if (!ups_.HasIndex(index)) return E_INVALIDARG;
    up = ups_[index];
    return S_OK;
  }

 private:
  std::optional<QOTMathVector> SegmentDirection(int index) const {
    if (index >= points_.Size() || points_[index].DistanceTo(points_[index + 1]) <= kResolution) return std::nullopt;
    return UnitOf(points_[index + 1] - points_[index]);
  }

  QOTListValQOTMathPoint points_;
  QOTMathVector reference_ = QOTMathK;
  QOTListValQOTMathVector ups_;
};

const OfferByName<DuctOrientation> kDuctOrientation(kDuctOrientAlgoClass);

}  // namespace
}  // namespace host
