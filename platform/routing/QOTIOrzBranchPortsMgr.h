#pragma once

#include <features/QOTISpecObject.h>
#include <math/QOTMathVector.h>
#include <routing/QOTIOrzPorts.h>

// The attributes of the geometrical set that holds a branch port. The port leaves the route at its branch point.
inline constexpr char kBranchOffsetLength[] = "Branch offset length";  ///< From the branch point to the port.
inline constexpr char kBranchCurveOffsetLength[] =
    "Branch curve offset length";                                        ///< Of the branch point from its node.
inline constexpr char kBranchAngle[] = "Branch angle";                   ///< Between the port and the route.
inline constexpr char kBranchRotationAngle[] = "Branch rotation angle";  ///< About the route.
inline constexpr char kBranchLateralOffsetLength[] = "Branch lateral offset length";

enum RouteBranchCreationMode { kBranchByOffset = 0, kBranchAtNode = 1, kBranchByPoint = 2 };

/// The branch ports of a route's reference. Positions are in the coordinates of the route, lengths in millimetres.
QOT_DECLARE_INTERFACE(QOTIOrzBranchPortsMgr);
class QOTIOrzBranchPortsMgr : public QOTInterface<IID_QOTIOrzBranchPortsMgr> {
 public:
  /// The published ports, their axis systems and their origins.
  virtual HRESULT ListBranchPorts(QOTListPtrQOTBaseUnknown& ports, QOTListPtrQOTBaseUnknown& sourcePorts,
                                  QOTListValQOTMathPoint& positions) = 0;
  /// A name that no port of the route has.
  virtual HRESULT GetCreationText(QOTUnicodeString& name) = 0;

  // `created` receives the construction elements, and `port` the published port, counted. The port points towards
  // `directionPoint`.

  /// On the line through `directionPoint` along `direction`, at `offset` from where that passes the segment.
  virtual HRESULT CreateBranchPortByOffset(QOTListValQOTISpecObject_var& created, QOTBaseUnknown** port,
                                           QOTUnicodeString discipline, QOTUnicodeString name,
                                           const QOTMathPoint& directionPoint, int segment,
                                           const QOTMathVector& direction, double offset) = 0;
  /// The host always counts the branch point from the start of the segment, whatever `fromSegmentStart` says.
  virtual HRESULT CreateBranchPortByPoint(QOTListValQOTISpecObject_var& created, QOTBaseUnknown** port,
                                          QOTUnicodeString discipline, QOTUnicodeString name,
                                          const QOTMathPoint& directionPoint, int segment,
                                          const QOTMathPoint& branchPoint, double offset, bool fromSegmentStart) = 0;
  /// At a bend. The attributes of such a port count from the leg that it prolongs, and from the plane of the bend, so
  /// they hold whichever way the route runs.
  virtual HRESULT CreateBranchPortAtNode(QOTListValQOTISpecObject_var& created, QOTBaseUnknown** port,
                                         QOTUnicodeString discipline, QOTUnicodeString name, bool alongSecondLeg,
                                         const QOTMathPoint& directionPoint, int node, const QOTMathPoint& branchPoint,
                                         double offset) = 0;
  /// With its construction.
  virtual HRESULT RemoveBranchPort(QOTIOrzPort* port) = 0;
};

class QOTFluBranchServices {
 public:
  static HRESULT IsBranchPortOnBend(QOTBaseUnknown* product, QOTBaseUnknown* portGeometry,
                                    RouteBranchCreationMode& mode);
  /// Puts the branch point at each index of each branch at the global position on the curve of `route`, counted from
  /// the last point of that route before it. The copy of its former reference is deleted, unless something else uses
  /// it.
  static HRESULT RepairBranchAfterRefPtMoved(QOTBaseUnknown* route, const QOTListValQOTBaseUnknown_var& branches,
                                             const QOTRawCollint& indices, const QOTListValQOTMathPoint& positions);
};

class QOTWqmFeatureServices {
 public:
  /// The set answers QOTIOrzAttribute.
  static HRESULT GetBranchPortGeomSetOfABranchPortGeomElem(QOTBaseUnknown* geomRoute, QOTBaseUnknown* element,
                                                           QOTISpecObject_var& set);
};
