#pragma once

#include <optional>
#include <vector>

#include <features/QOTIPVQFactory.h>
#include <features/QOTISketch.h>
#include <knowledge/QOTILmvParmFactory.h>
#include <routing/QOTIRvxPort.h>

#include "insulation/QOTERvxInsulatedPartSizing.h"

namespace rvx {

/// A shape takes dozens of steps, and the first that fails ends the build. So that a builder reads as its steps, they
/// throw this; it never leaves BuildInsulationShape. What was made until then stays in the model.
struct StepFailed {};

inline void Need(bool condition) {
  if (!condition) throw StepFailed();
}
inline void Need(HRESULT result) { Need(SUCCEEDED(result)); }
template <class I>
QOTHandle<I> Need(QOTHandle<I> handle) {
  Need(handle != nullptr);
  return handle;
}

/// The geometry of ports.
using Ports = QOTListValQOTBaseUnknown_var;

inline constexpr char kPortWidthAttribute[] = "V_Width";
inline constexpr char kPortHeightAttribute[] = "V_Height";

/// Whether a part is a duct, or a pipe: so its marker says, or else the name of its discipline. Either is enough, so
/// that one lookup or read that fails does not make the one look like another kind of part.
bool IsDuct(QOTBaseUnknown* part);
bool IsPipe(QOTBaseUnknown* part);

/// The opening of a published duct port; nothing when it lacks its width or its height.
std::optional<Section> SectionOfPort(QOTBaseUnknown* port);

struct PortAxis {
  QOTMathPoint origin;
  QOTMathVector direction;  ///< Outward.
  QOTMathVector up;

  QOTMathLine Line() const { return {origin, direction}; }
};

/// A port, redrawn as features of the insulation.
struct PortFrame {
  PortAxis axis;
  QOTISpecObject_var point;
  QOTIPVQDirection_var direction;
  QOTISpecObject_var line;
  QOTISpecObject_var plane;
};

/// A port, and the plane on which the shape ends there: the port's own, moved outward by the user's end length.
struct ShapeEnd : PortFrame {
  QOTISpecObject_var limit;
};

/// The steps that the shapes share, in the part of one insulation. Lengths are in millimetres. Each step gives what it
/// made, or throws StepFailed.
class ShapeKit {
 public:
  /// Makes the geometrical set and the parameter set of the shape.
  ShapeKit(QOTBaseUnknown& part, QOTBaseUnknown& insulation);

  QOTBaseUnknown* InsulatedPart() const { return &part_; }
  QOTIPVQFactory& Factory() const { return *factory_; }

  QOTILmvParm_var Length(const QOTUnicodeString& name, double millimetres) const;
  QOTILmvParm_var Angle(const QOTUnicodeString& name, double radians) const;
  QOTILmvParm_var Real(const QOTUnicodeString& name, double value) const;

  /// Files a construction element in the set, hidden and up to date.
  QOTISpecObject_var Construct(const QOTISpecObject_var& element) const;
  /// Files a solid or a surface in the set, up to date and in the colour of insulation.
  QOTISpecObject_var Finish(const QOTISpecObject_var& shape) const;

  /// In the coordinates of the insulated part.
  PortAxis ReadPort(QOTBaseUnknown* port) const;
  /// In the coordinates of the insulation.
  PortAxis GetFirstPortFrame() const;
  /// In the order of the part's own ports.
  std::vector<Section> GetPortSections() const;

  PortFrame CreatePortFrameGeometry(const PortAxis& axis) const;
  /// One for each port, with its "End Length" numbered from `firstNumber` on.
  std::vector<ShapeEnd> CreateEnds(const Ports& ports, int firstNumber = 1) const;
  QOTISpecObject_var CreateHiddenPoint(const QOTMathPoint& position) const;
  QOTISpecObject_var CreateHiddenAxisSystem(const QOTMathPoint& origin, const QOTMathVector& first,
                                            const QOTMathVector& second, const QOTMathVector& third) const;

  /// A hidden sketch of the section, centred on the plane's origin.
  QOTISketch_var CreateProfile(const QOTISpecObject_var& plane, const Section& section, const QOTMathVector& up) const;
  QOTISpecObject_var CreateExtrudeBetweenPlanes(const QOTISketch_var& profile, const QOTIPVQDirection_var& direction,
                                                const QOTISpecObject_var& first,
                                                const QOTISpecObject_var& second) const;
  /// The point through which the sketch's plane was made.
  static QOTISpecObject_var GetPlanePoint(const QOTISketch_var& sketch);
  /// A loft can do without, so this step never fails the build.
  void CreateClosingPoint(const QOTISketch_var& sketch, QOTIPVQLoft& loft, double distance) const;

  void SetInsulationPartVisibility() const;
  void PublishInsulationPort() const;

 private:
  QOTISpecObject_var CreateShapeGeometricalSet(const QOTUnicodeString& name) const;
  QOTISpecObject_var CreateFormulaOffsetPlane(const QOTISpecObject_var& support, const QOTILmvParm_var& offset,
                                              const QOTUnicodeString& name) const;
  template <class Draw>
  QOTISketch_var CreateSketch(const QOTISpecObject_var& plane, Draw draw) const;
  QOTISketch_var CreateCircleSketch(const QOTISpecObject_var& plane, double diameter) const;
  QOTISketch_var CreateRectangleSketch(const QOTISpecObject_var& plane, double width, double height,
                                       const QOTMathVector& up) const;
  PortAxis ReadPort(const QOTIRvxPort_var& port, const QOTIMovable_var& frame) const;

  QOTBaseUnknown& part_;
  QOTBaseUnknown& insulation_;
  QOTISpecObject_var insulationPart_;
  QOTIContainer_var container_;
  QOTIPVQFactory_var factory_;
  QOTILmvParmFactory_var parameters_;
  QOTIDescendants_var set_;
  QOTIParmPublisher_var parameterSet_;
};

}  // namespace rvx
