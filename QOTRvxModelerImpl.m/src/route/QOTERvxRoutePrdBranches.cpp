// Moves branch ports, with what is attached to them, from one route to another.
#include <algorithm>
#include <array>
#include <vector>

#include <features/QOTIGraphicProperties.h>
#include <features/QOTIPVQLineOnCurve.h>
#include <features/QOTIPVQPoint.h>
#include <geometry/QOTEngTopoServices.h>
#include <math/QOTRvxMathServices.h>
#include <routing/QOTIOrzBranchPortsMgr.h>
#include <routing/QOTIOrzConnectable.h>
#include <routing/QOTIOrzRoute.h>
#include <routing/QOTIRvxPort.h>
#include <routing/QOTOrzAsmServices.h>
#include <routing/QOTRvxGeometryServices.h>
#include <routing/QOTRvxPortData.h>

#include "route/QOTERvxRoutePrd.h"
#include "support/Domain.h"
#include "support/Features.h"
#include "support/Guarded.h"
#include "support/Points.h"
#include "support/Products.h"
#include "support/Results.h"
#include "support/Routes.h"
#include "support/Units.h"

namespace rvx {
namespace {

constexpr double kDirectionTolerance = 0.01;
constexpr double kDirectionPointDistance = 10.0;
// The order links three places: the values read from the old port, the parameters found on the new
// one and the writing back all use the same position in this array.
constexpr std::array kBranchParameters{kBranchCurveOffsetLength, kBranchAngle, kBranchRotationAngle,
                                       kBranchOffsetLength, kBranchLateralOffsetLength};

/// The views of the route that gives the branches, or of the one that takes them.
struct Side {
  // The ports manager comes from the reference product, while the route and its geometry come from
  // the occurrence. Any of these handles may be null, and UpdateBranchConnection checks them
  // before a branch is moved.
  explicit Side(QOTIPrdObject* occurrence)
      : product(occurrence), route(occurrence), ports(ReferenceProductOf(occurrence)), geometry(GeomRouteOf(route)) {}

  // Null stands for a missing port as well as for a geometry that cannot be read.
  QOTISpecObject_var GeometryOf(const QOTIPLMPort_var& port) const {
    QOTILinkableObject_var element;
    return port && SUCCEEDED(QOTOrzPortServices::GetPortGeometry(product, port, element.Put())) ? element : nullptr;
  }

  QOTIOrzAttribute_var ParameterSetOf(const QOTISpecObject_var& portGeometry) const {
    QOTISpecObject_var set;
    const HRESULT result =
        QOTWqmFeatureServices::GetBranchPortGeomSetOfABranchPortGeomElem(geometry, portGeometry, set);
    return SUCCEEDED(result) ? set : nullptr;
  }

  QOTIPrdObject_var product;
  // Has to stay declared before `geometry`, whose initializer reads it; members are initialized in
  // the order of declaration.
  QOTIRvxRoute_var route;
  QOTIOrzBranchPortsMgr_var ports;
  QOTIWqmGeomRoute_var geometry;
};

/// A branch port as it is on the route that gives it.
struct Branch {
  QOTIPLMPort_var port;
  // Also serves as the port's identity when the end of the branch route is searched.
  QOTIRvxPort_var sourcePort;
  QOTIRvxRoute_var route;  ///< That starts at the port, or null.
  QOTISpecObject_var portPoint;
  QOTISpecObject_var branchPoint;
  QOTISpecObject_var nodePoint;  ///< Only at a bend.
  QOTISpecObject_var geometry;
  QOTIOrzAttribute_var parameters;
  double offset = 0.0;                                    ///< In metres.
  std::array<double, kBranchParameters.size()> values{};  ///< Only at a bend, in the order of `kBranchParameters`.
  // Only a starting value, which ReadConstruction overwrites before a port is made.
  RouteBranchCreationMode mode = kBranchByOffset;
};

/// Where the new port goes, in the coordinates of the route that takes it.
struct Place {
  QOTMathPoint branchPoint;
  QOTMathPoint directionPoint;
  QOTMathVector direction;
  // Measured between absolute positions, before the points are converted.
  double distance = 0.0;  ///< From the branch point to the port.
  // The target's segment on which the branch point lies.
  int segment = 0;
};

struct Bend {
  // Index of the corner point. For node 3 the first leg runs from point 2 to 3 and the second from
  // 3 to 4.
  int node;
  bool alongSecondLeg;
};

struct NewPort {
  QOTIPLMPort_var port;
  QOTISpecObject_var geometry;
  // The elements that the ports manager made along with the port, kept so that they can be hidden
  // at the end.
  QOTListValQOTISpecObject_var construction;
  QOTIOrzAttribute_var parameters;  ///< Only at a bend.
};

/// An assembly connection that was taken off the old port.
struct Attachment {
  QOTIPrdObject_var product;
  QOTIPLMPort_var port;
  // Read before the old connection is deleted, and set again on the new one.
  double clocking = 0.0;
};

QOTILmvParm_var ParameterOf(QOTIOrzAttribute& set, const char* name) {
  QOTILmvParm_var parameter;
  return SUCCEEDED(set.GetAttribute(name, parameter.Put())) ? parameter : nullptr;
}

/// The port point lies on a line that leaves the route at the branch point. At a bend, that counts from the node.
HRESULT GetBranchReferencePoints(const QOTIPVQPointOnCurve_var& portPoint, QOTISpecObject_var& branchPoint,
                                 QOTISpecObject_var& nodePoint) {
  QOTISpecObject_var line;
  if (!portPoint || FAILED(portPoint->GetCurve(line))) return E_FAIL;
  // A line at an angle gives the branch point directly, and the node point stays null.
  if (const QOTIPVQLineAngle_var atAngle{line}; atAngle && SUCCEEDED(atAngle->GetPoint(branchPoint)) && branchPoint) {
    return S_OK;
  }

  const QOTIPVQLineNormal_var normal(line);
  if (!normal || FAILED(normal->GetPoint(branchPoint)) || !branchPoint) return E_FAIL;
  // A branch point that does not lie on a curve by construction has no reference point to follow,
  // so it stands by itself.
  if (!QOTIPVQPointOnCurve_var(branchPoint)) return S_OK;
  nodePoint = ReferencePointOf(branchPoint);
  // The node may be one step further: the branch point refers to a point on a curve, which in turn
  // refers to the node. No more than two steps are followed.
  if (QOTIPVQPointOnCurve_var(nodePoint)) nodePoint = ReferencePointOf(nodePoint);
  return nodePoint ? S_OK : E_FAIL;
}

/// Strictly between the two points, along the curve; a `toIndex` below 1 sets no limit. Nothing when it cannot be told.
std::optional<bool> IsBranchPointInRange(QOTIWqmGeomRoute* route, int fromIndex, const QOTISpecObject_var& branchPoint,
                                         int toIndex) {
  return GuardedOr(std::optional<bool>(), [&]() -> std::optional<bool> {
    const QOTBody_var curve = QOTEngTopoServices::GetSpecBody(RouteCurveOf(route));
    // All distances are measured from the first point of the route, which makes them comparable
    // with each other.
    const QOTBody_var start = QOTEngTopoServices::GetSpecBody(PointAt(route, 1));
    const auto measure = [&](const QOTISpecObject_var& point, double& distance) {
      const QOTBody_var body = QOTEngTopoServices::GetSpecBody(point);
      return SUCCEEDED(QOTEngTopoServices::GetCurvilinearDistance(curve, start, body, distance));
    };

    double from = 0.0;
    double to = 0.0;
    double branch = 0.0;
    // An unreadable distance gives no answer instead of false. The caller then stops, where false
    // would have skipped the branch without a word.
    if (!measure(PointAt(route, fromIndex), from) || !measure(branchPoint, branch)) return std::nullopt;
    if (toIndex > 0 && !measure(PointAt(route, toIndex), to)) return std::nullopt;
    // With limits at 100 and 500, a branch at 250 is in range and those at 100 and 500 are not.
    // Without an upper limit, one at 600 is in range too.
    return branch > from && (toIndex <= 0 || branch < to);
  });
}

HRESULT FindBranchPoint(Branch& branch) {
  if (!branch.port || !branch.sourcePort) return E_FAIL;
  // Success may come with a null point, which GetBranchReferencePoints turns down.
  if (FAILED(branch.sourcePort->GetRoutePointOriginElement(branch.portPoint.Put()))) return E_FAIL;
  return GetBranchReferencePoints(branch.portPoint, branch.branchPoint, branch.nodePoint);
}

/// Moves one branch after another from the source to the target.
class BranchMover {
 public:
  BranchMover(const Side& source, const Side& target) : source_(source), target_(target) {}

  // The order matters. The new port is made and turned while the old one can still be read and
  // compared with, then whatever hangs on the old port is taken off, then the old port is removed,
  // and only after that are the route and the part joined to the new one.
  HRESULT Move(Branch& branch, bool updateTargetFirst) const {
    const std::optional<Place> place = PlaceOf(branch);
    if (!place || FAILED(ReadConstruction(branch))) return E_FAIL;
    // The caller sets the flag for the first branch of its list at most, so the target is updated
    // no more than once in a call.
    if (updateTargetFirst && branch.mode == kBranchByPoint && FAILED(UpdateTarget())) return E_FAIL;

    NewPort made;
    const HRESULT created =
        branch.mode == kBranchAtNode ? CreatePortAtBend(branch, *place, made) : CreatePort(branch, *place, {}, made);
    if (FAILED(created) || FAILED(CopyRotation(branch, made))) return E_FAIL;

    int endIndex = 0;
    std::optional<Attachment> attachment;
    // The end is found through its link to the old port, so this has to come before the port is
    // removed. `endIndex` keeps the result for the new link.
    if (branch.route && FAILED(DetachRouteEnd(branch, endIndex))) return E_FAIL;
    if (FAILED(Disassemble(branch, attachment))) return E_FAIL;
    // By now the rotation is copied and the clocking is read, so nothing further is needed from
    // the old port.
    if (FAILED(source_.ports->RemoveBranchPort(QOTIOrzPort_var(branch.port)))) return E_FAIL;

    if (branch.route && FAILED(AttachRouteEnd(branch.route, endIndex, made))) return E_FAIL;
    if (attachment && FAILED(Assemble(*attachment, made))) return E_FAIL;
    return HideConstruction(made);
  }

 private:
  // Works out the place in absolute coordinates, the only ones both routes share, and converts it
  // to those of the target at the end.
  std::optional<Place> PlaceOf(const Branch& branch) const {
    const std::optional<QOTMathPoint> branchPoint = PositionOf(branch.branchPoint, source_.product);
    const std::optional<QOTMathPoint> portPoint = PositionOf(branch.portPoint, source_.product);
    QOTMathPoint origin;
    QOTMathVector direction;
    // A null context asks the port for absolute coordinates, to match the two positions above.
    if (!branchPoint || !portPoint || FAILED(branch.sourcePort->GetPortOrigin(source_.product, nullptr, origin)) ||
        FAILED(branch.sourcePort->GetPortDirection(source_.product, nullptr, direction))) {
      return std::nullopt;
    }

    // Has to be of unit length before it is scaled below. A port point at (100, 0, 0) that faces
    // (0, 0, 1) gets its direction point at (100, 0, 10).
    direction.Normalize();
    Place place{*branchPoint, *portPoint + kDirectionPointDistance * direction, direction,
                origin.DistanceTo(*branchPoint)};
    // Generic, because it converts points as well as the direction.
    const auto makeLocal = [this](auto& shape) {
      return SUCCEEDED(QOTRvxGeometryServices::ConvertGlobalToLocal(shape, target_.product));
    };
    // The segment is looked up with the absolute branch point, since `place.branchPoint` is
    // already local at this stage.
    if (!makeLocal(place.branchPoint) || !makeLocal(place.directionPoint) || !makeLocal(place.direction) ||
        FAILED(target_.route->GetSelectedSegment(target_.product, *branchPoint, place.segment, nullptr))) {
      return std::nullopt;
    }
    return place;
  }

  // Fills in how the old port was laid out. Only a port at a bend needs the full set of
  // parameters.
  HRESULT ReadConstruction(Branch& branch) const {
    branch.geometry = source_.GeometryOf(branch.port);
    branch.parameters = source_.ParameterSetOf(branch.geometry);
    if (!branch.parameters) return E_FAIL;
    // Required in every mode, though CreatePort uses it only for a port laid out by an offset.
    const std::optional<double> offset = RealOf(ParameterOf(*branch.parameters, kBranchOffsetLength));
    if (!offset) return E_FAIL;
    branch.offset = *offset;
    // A mode that cannot be read would lay the port out by an offset, wherever it stood.
    if (FAILED(QOTFluBranchServices::IsBranchPortOnBend(source_.product, branch.geometry, branch.mode))) return E_FAIL;
    if (branch.mode != kBranchAtNode) return S_OK;

    // All are read before the port is made, so that a missing one leaves no port behind.
    for (std::size_t i = 0; i < kBranchParameters.size(); ++i) {
      const std::optional<double> value = RealOf(ParameterOf(*branch.parameters, kBranchParameters[i]));
      if (!value) return E_FAIL;
      branch.values[i] = *value;
    }
    return S_OK;
  }

  HRESULT UpdateTarget() const {
    QOTISpecObject_var sweep;
    if (FAILED(target_.geometry->GetResultFeature(sweep)) || !sweep) return E_FAIL;
    // Brings the route's result feature up to date before a port is made on it.
    UpdateFeature(sweep, UpdateMode::kReporting);
    return S_OK;
  }

  /// The bend of the target at the branch's node, and the leg that is nearer to parallel with the port.
  std::optional<Bend> FindBend(const Branch& branch, const Place& place) const {
    // The node is matched by position, because its index on the source says nothing about the
    // target.
    const std::optional<QOTMathPoint> position = PositionOf(branch.nodePoint, source_.product);
    QOTHandle<QOTRvxPortData> data;
    if (position) target_.route->GetPortDataAtPoint(target_.product, &*position, data.Put());
    const int node = data && data->AsRoutePoint() ? data->AsRoutePoint()->NodeIndex() : 0;
    // A bend needs a neighbour on both sides. On a route with 5 points, nodes 2 to 4 pass, while
    // 1, 5 and the 0 for nothing found are turned down.
    if (node <= 1 || node >= PointCountOf(target_.route)) return std::nullopt;

    // Read without a product, which keeps the points in the route's own coordinates, like
    // `place.direction`.
    const std::optional<QOTMathPoint> before = PositionOf(PointAt(target_.route, node - 1));
    const std::optional<QOTMathPoint> corner = PositionOf(PointAt(target_.route, node));
    const std::optional<QOTMathPoint> after = PositionOf(PointAt(target_.route, node + 1));
    if (!before || !corner || !after) return std::nullopt;
    // Both legs point back towards the start of the route. Points (0, 0, 0), (100, 0, 0) and (100,
    // 100, 0) give (-1, 0, 0) and (0, -1, 0).
    const QOTMathVector firstLeg = Normalized(*before - *corner);
    const QOTMathVector secondLeg = Normalized(*corner - *after);
    if (AreParallel(firstLeg, place.direction, kDirectionTolerance)) return Bend{node, false};
    // Absolute values, so the sense of a leg does not count. With the legs above, a direction of
    // (0.6, 0.8, 0) gives 0.6 against 0.8 and picks the second leg. A tie keeps the first.
    return Bend{node, std::abs(Dot(secondLeg, place.direction)) > std::abs(Dot(firstLeg, place.direction))};
  }

  /// The copied angles count from the leg that the port was made along, which its direction only suggests. So the other
  /// leg is tried too, and taken if the port then faces as before.
  HRESULT CreatePortAtBend(const Branch& branch, const Place& place, NewPort& made) const {
    const std::optional<Bend> likely = FindBend(branch, place);
    if (!likely) return E_FAIL;
    const auto create = [&](const Bend& bend) {
      // Clears the handles and construction elements of the previous try, which would otherwise be
      // mixed with those of the new port.
      made = {};
      // The parameters have to be on the port before its direction is tested, since they turn it.
      return SUCCEEDED(CreatePort(branch, place, bend, made)) && SUCCEEDED(CopyParameters(branch, made));
    };
    for (const Bend& bend : {*likely, Bend{likely->node, !likely->alongSecondLeg}}) {
      if (!create(bend)) return E_FAIL;
      const std::optional<bool> faces = FacesAlong(made, place.direction);
      if (!faces) return E_FAIL;
      if (*faces) return S_OK;
      // A port that faces the wrong way is removed before the next try, so that at most one
      // remains.
      if (FAILED(target_.ports->RemoveBranchPort(QOTIOrzPort_var(made.port)))) return E_FAIL;
    }
    // Neither leg made the port face as before, so it is made again along the likelier one and
    // accepted without the test.
    return create(*likely) ? S_OK : E_FAIL;
  }

  /// Nothing when the new port's direction cannot be read.
  std::optional<bool> FacesAlong(const NewPort& made, const QOTMathVector& local) const {
    const QOTIRvxPort_var port(made.geometry);
    QOTMathVector direction;
    // The port answers in absolute coordinates, and `local` is in those of the target, so the
    // direction is converted before the two are compared.
    if (!port || FAILED(port->GetPortDirection(target_.product, nullptr, direction)) ||
        FAILED(QOTRvxGeometryServices::ConvertGlobalToLocal(direction, target_.product))) {
      return std::nullopt;
    }
    // The length of the difference also tells the sense. An opposite direction gives 2 and a
    // perpendicular one about 1.41, so only the same direction passes.
    return (Normalized(direction) - local).Norm() <= kDirectionTolerance;
  }

  /// `bend` counts only for a port at a bend.
  HRESULT CreatePort(const Branch& branch, const Place& place, const Bend& bend, NewPort& made) const {
    const QOTUnicodeString discipline = DisciplineOf(target_.product);
    QOTUnicodeString name;
    if (FAILED(target_.ports->GetCreationText(name))) return E_FAIL;

    QOTBaseUnknown_var port;
    HRESULT result = E_FAIL;
    // The mode of the old port selects the call, so the new port is built in the same way as the
    // old one.
    if (branch.mode == kBranchByPoint) {
      result = target_.ports->CreateBranchPortByPoint(made.construction, port.Put(), discipline, name,
                                                      place.directionPoint, place.segment, place.branchPoint,
                                                      place.distance, /*fromSegmentStart=*/true);
    } else if (branch.mode != kBranchAtNode) {
      // The offset is kept in metres and is wanted here in millimetres: 0.05 becomes 50. The port
      // is laid out by this offset and the direction, without the branch point.
      result =
          target_.ports->CreateBranchPortByOffset(made.construction, port.Put(), discipline, name, place.directionPoint,
                                                  place.segment, place.direction, ToMillimetres(branch.offset));
    } else {
      // Takes the node and the leg instead of a segment.
      result =
          target_.ports->CreateBranchPortAtNode(made.construction, port.Put(), discipline, name, bend.alongSecondLeg,
                                                place.directionPoint, bend.node, place.branchPoint, place.distance);
    }
    made.port = port;
    made.geometry = target_.GeometryOf(made.port);
    // The geometry must act as a route port too, because the rotation and the facing test are read
    // through it.
    return SUCCEEDED(result) && QOTIRvxPort_var(made.geometry) ? S_OK : E_FAIL;
  }

  HRESULT CopyParameters(const Branch& branch, NewPort& made) const {
    // Kept in `made`, since HideConstruction hides this set as well.
    made.parameters = target_.ParameterSetOf(made.geometry);
    if (!made.parameters) return E_FAIL;
    std::array<QOTILmvParm_var, kBranchParameters.size()> parameters;
    for (std::size_t i = 0; i < kBranchParameters.size(); ++i) {
      parameters[i] = ParameterOf(*made.parameters, kBranchParameters[i]);
      // All parameters are found before the first is changed, so a missing one leaves the new
      // port's values untouched.
      if (!parameters[i]) return E_FAIL;
    }
    for (std::size_t i = 0; i < kBranchParameters.size(); ++i) parameters[i]->SetRealValue(branch.values[i]);
    for (std::size_t i = 0; i < kBranchParameters.size(); ++i) {
      // Each parameter is handed back to the set after its value was changed.
      if (FAILED(made.parameters->SetAttribute(kBranchParameters[i], parameters[i]))) return E_FAIL;
    }
    // What is attached next is placed by where the port stands.
    UpdateFeature(made.geometry, UpdateMode::kReporting);
    return S_OK;
  }

  HRESULT CopyRotation(const Branch& branch, const NewPort& made) const {
    QOTMathVector oldUp;
    QOTMathVector newUp;
    bool parallel = false;
    bool opposite = false;
    const QOTIRvxPort_var newPort(made.geometry);
    if (!newPort || FAILED(branch.sourcePort->GetPortUpDirection(source_.product, nullptr, oldUp)) ||
        FAILED(newPort->GetPortUpDirection(target_.product, nullptr, newUp)) ||
        FAILED(QOTRvxMathServices::CheckIfVectorsAreParallel(oldUp, newUp, parallel, kDirectionTolerance, nullptr,
                                                             &opposite))) {
      return E_FAIL;
    }
    // The up directions already agree, so there is nothing to copy. Opposite ones are parallel
    // too, but half a turn apart, and go on to the copy.
    if (parallel && !opposite) return S_OK;
    if (FAILED(QOTRvxPortServices::CopyPortAxisRotation(branch.geometry, made.geometry))) return E_FAIL;
    UpdateFeature(made.geometry, UpdateMode::kReporting);
    return S_OK;
  }

  static HRESULT DetachRouteEnd(const Branch& branch, int& endIndex) {
    const QOTIPLMNavOccurrence_var occurrence(branch.route);
    if (!occurrence) return E_FAIL;
    // A route can hang on the port by either end, so the first and the last point are tried.
    for (const int index : {1, PointCountOf(branch.route)}) {
      QOTHandle<QOTRvxRouteNodeData> node;
      branch.route->ListAssociatedNodes(index, occurrence, *node.Put());
      // The end is recognised by its link to the very port that is moved, not by its position.
      if (!node || node->GetRelatedSourcePort() != branch.sourcePort) continue;
      endIndex = index;
      return QOTRvxPortServices::BreakLink(PointAt(branch.route, index));
    }
    return E_FAIL;
  }

  HRESULT AttachRouteEnd(const QOTIRvxRoute_var& route, int endIndex, const NewPort& made) const {
    // PlacePartOnRoute takes these by pointer, so they have to be named objects and not literals.
    constexpr int kKeepLink = 1;
    constexpr int kNoDirectionalPoint = 0;
    constexpr int kImportMode = 2;
    const auto position =
        QOTMake<QOTRvxPartPositionData>(QOTMake<QOTRvxPortDataRoutePoint>(QOTIPLMNavOccurrence_var(route), endIndex));
    // Pairs the end of the branch route with the new port on the target, which stands in the role
    // of the part.
    position->AssignPartPort(QOTMake<QOTRvxPortDataOrzPort>(QOTIPLMNavOccurrence_var(target_.product), made.port));
    QOTRawCollint changed;
    int blockingIndex = -1;
    // The changed indices and the blocking index are demanded by the call but not used. The status
    // alone decides.
    return route->PlacePartOnRoute(position, changed, nullptr, &kKeepLink, &kNoDirectionalPoint, &kImportMode,
                                   kNoOccurrence, kMarkDirty, &blockingIndex, nullptr);
  }

  HRESULT Disassemble(const Branch& branch, std::optional<Attachment>& attachment) const {
    Attachment found;
    QOTBaseUnknown_var connection;
    // The branch port goes next, so a connection that cannot be read would be lost with it.
    if (FAILED(QOTOrzProdLinkServices::GetPortConnectedPort(source_.product, branch.port, found.product, found.port,
                                                            connection))) {
      return E_FAIL;
    }
    // Nothing is attached to the port. That is a success, and the empty attachment makes Move skip
    // the assembly.
    if (!found.product || !found.port || !connection) return S_OK;

    QOTIPrdObject_var clocked;
    // Has to precede the deletion, as the clocking is read from the connection.
    if (FAILED(QOTOrzAsmServices::GetMCXClocking(connection, clocked, found.clocking)) || !clocked) return E_FAIL;
    attachment = found;
    return QOTOrzAsmServices::DeleteMCX(connection);
  }

  HRESULT Assemble(const Attachment& attachment, const NewPort& made) const {
    QOTBaseUnknown_var connection;
    QOTOrzAsmServices::CreateMCX(attachment.product, attachment.port, target_.product, made.port, connection);
    // The connection itself is the test for success, since the status of CreateMCX is not looked
    // at.
    if (!connection) return E_FAIL;
    return QOTOrzAsmServices::SetMCXClocking(connection, attachment.product, attachment.port, attachment.clocking);
  }

  static HRESULT HideConstruction(const NewPort& made) {
    const auto hide = [](const QOTIGraphicProperties_var& element) {
      // An element without graphic properties converts to null and counts as not hidden.
      return element && SUCCEEDED(element->SetShowFlag(kHidden));
    };
    // The parameter set of a port at a bend is no element that the port made, but is hidden like them.
    const bool hidden = !made.construction.IsEmpty() && std::ranges::all_of(made.construction, hide) &&
                        (!made.parameters || hide(made.parameters));
    // An empty construction list is a failure too, and the first element that cannot be hidden
    // ends the loop.
    return hidden ? S_OK : E_FAIL;
  }

  // Both sides are held by reference and have to outlive the mover.
  const Side& source_;
  const Side& target_;
};

HRESULT ListBranches(const Side& source, std::vector<Branch>& branches) {
  QOTCountedList ports;
  QOTCountedList sourcePorts;
  QOTListValQOTMathPoint positions;
  if (!source.ports || FAILED(source.ports->ListBranchPorts(ports, sourcePorts, positions))) return E_FAIL;
  // The lists belong together by position, so differing sizes would pair a port with the wrong
  // source port.
  if (sourcePorts.Size() != ports.Size() || positions.Size() != ports.Size()) return E_FAIL;
  // Without ports there is nothing to ask the route for, and an empty result is a success.
  if (ports.IsEmpty()) return S_OK;

  const QOTIOrzRoute_var domainRoute(source.route);
  QOTCountedList routes;
  // Free ports are kept in the answer, so that entry i of the routes belongs to port i. The entry
  // is null where no route starts.
  if (!domainRoute || FAILED(domainRoute->ListConnectedBranchRoutes(routes, ports, /*skipFreePorts=*/false)) ||
      routes.Size() != ports.Size()) {
    return E_FAIL;
  }
  // These lists count from 1.
  for (int i = 1; i <= ports.Size(); ++i) {
    branches.push_back({ports[i], sourcePorts[i], routes[i]});
    // An entry that is there but gives no route view is an error. Taken for a free port, it would
    // lose its link when the port is removed.
    if (routes[i] && !branches.back().route) return E_FAIL;
  }
  return S_OK;
}

}  // namespace

HRESULT QOTERvxRoutePrd::UpdateBranchConnection(QOTIPrdObject* target, QOTIPrdObject* source, int fromIndex,
                                                int toIndex, bool updateTargetFirst) {
  // Both have to be occurrences, because positions are read and connections are made in them.
  if (!target || !source || target->IsReference() || source->IsReference()) return E_INVALIDARG;
  const Side from(source);
  if (!from.route) return E_FAIL;
  // A `fromIndex` of 0 or below moves all branches, and `toIndex` is then ignored.
  if (fromIndex > 0) {
    // Read once: a count that cannot be read is no index out of range.
    const int count = PointCountOf(from.route);
    if (count < 2) return E_FAIL;
    if (fromIndex > count) return E_INVALIDARG;
  }

  std::vector<Branch> branches;
  // The whole list is read before the first move, as each move removes a port from the source.
  if (FAILED(ListBranches(from, branches))) return E_FAIL;
  // Comes ahead of the checks on the target, so a source without branches succeeds whatever the
  // target is.
  if (branches.empty()) return S_OK;
  const Side to(target);
  if (!from.geometry || !to.ports || !to.geometry || !QOTIPLMNavOccurrence_var(target)) return E_FAIL;

  const BranchMover mover(from, to);
  for (Branch& branch : branches) {
    // Done for each branch just before its own move. The range test needs the branch point, and
    // the move needs the port point and the node as well.
    if (FAILED(FindBranchPoint(branch))) return E_FAIL;
    const std::optional<bool> inRange =
        fromIndex > 0 ? IsBranchPointInRange(from.geometry, fromIndex, branch.branchPoint, toIndex) : true;
    if (!inRange) return E_FAIL;
    // The first failure ends the loop, and the branches after it stay on the source.
    if (*inRange && FAILED(mover.Move(branch, updateTargetFirst && &branch == &branches.front()))) return E_FAIL;
  }
  return S_OK;
}

}  // namespace rvx
