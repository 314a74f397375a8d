/*
 * Declares the extension through which an axis system serves as a route port. The public overrides
 * are thin, and the private helpers hold the lookup of bound elements, the fallback on a route and
 * the placement.
 */
#pragma once

#include <optional>

#include <features/QOTIMf3DAxisSystem.h>
#include <routing/QOTIRvxPort.h>

#include "frame/Extension.h"

namespace rvx {

/// The port view of an axis system.
class QOTERvxPortAxis final : public Extension<QOTERvxPortAxis, QOTARvxPort> {
 public:
  // This and the next getter want a null pointer on entry and refuse one that is already set.
  HRESULT GetOriginElement(QOTISpecObject** element) override;
  HRESULT GetRoutePointOriginElement(QOTISpecObject** element) override;
  HRESULT GetAxisPoint(QOTISpecObject** point) override;
  HRESULT GetFirstAxisElement(QOTISpecObject** element) override;
  // The definition getters succeed with null when nothing is bound, while the element getters go
  // on to try the route's own geometry.
  HRESULT GetFirstAxisDefinition(QOTISpecObject** element) override;
  HRESULT GetThirdAxisElement(QOTISpecObject** element) override;
  HRESULT GetThirdAxisDefinition(QOTISpecObject** element) override;
  HRESULT GetPortType(int& type) override;
  // A null context asks for absolute coordinates. The output gets a default first and keeps it on
  // failure.
  HRESULT GetPortOrigin(QOTBaseUnknown* placed, const QOTIMovable_var& context, QOTMathPoint& origin) override;
  HRESULT GetPortOriginFromPoint(QOTBaseUnknown* placed, const QOTIMovable_var& context, QOTMathPoint& origin) override;
  HRESULT GetPortDirection(QOTBaseUnknown* placed, const QOTIMovable_var& context, QOTMathVector& direction) override;
  HRESULT GetPortUpDirection(QOTBaseUnknown* placed, const QOTIMovable_var& context, QOTMathVector& up) override;
  // These checks answer by status: S_OK for a reversed axis.
  HRESULT CheckFirstAxisType() override;
  HRESULT CheckThirdAxisType() override;
  HRESULT CheckPortAxisType() override;

 private:
  using Axis = QOTIMf3DAxisSystem::Axis;

  QOTISpecObject_var RoutePointOnPort(QOTIStructureAnalyse& structure);
  QOTISpecObject_var DefinitionOf(Axis axis);
  HRESULT GetAxisElement(Axis axis, QOTISpecObject** element);
  HRESULT GetAxisDefinition(Axis axis, QOTISpecObject** element);
  // An empty axis stands for the origin.
  QOTISpecObject_var FeaturizeOnRoute(std::optional<Axis> axis);
  HRESULT CheckAxisIsReversed(Axis axis);

  // Defined in the source file, so it can be instantiated only there.
  template <class Shape, class ReadLocal>
  HRESULT GetPlaced(QOTBaseUnknown* placed, const QOTIMovable_var& context, Shape& result, ReadLocal readLocal);
};

}  // namespace rvx
