#pragma once

#include <optional>
#include <vector>

#include <product/QOTIPLMNavigation.h>
#include <routing/QOTIOrzDuctOrientAlgo.h>
#include <routing/QOTIRvxInsulatedRoute.h>

#include "frame/Extension.h"
#include "insulation/SpanFeatures.h"

namespace rvx {

/// A route as what carries insulations. The class continues in sibling sources, by topic.
class QOTERvxInsulatedRouteOcc final
    : public Extension<QOTERvxInsulatedRouteOcc, QOTImplements<QOTIRvxInsulatedRoute>> {
 public:
  // Spans and layers.
  HRESULT InsulateSpan(QOTBaseUnknown* insulation, const int* start, const int* end, const QOTUnicodeString& type,
                       const double* thickness, const double* setBack1, const double* setBack2) override;
  HRESULT GetLayerThicknessOnSpan(int start, int end, double* sum, int* count) override;
  HRESULT GetInsulationsContainingSpan(int start, int end, QOTListPtrQOTBaseUnknown& insulations,
                                       QOTBaseUnknown* reference) override;
  HRESULT CheckSpanOverlap(int start, int end, int* result) override;
  HRESULT ResizeInsulationLayers() override;
  HRESULT SyncInsulationSweepParameters() override;
  HRESULT UpdateAllInsulations() override;

  // Lookups.
  HRESULT CheckNodeIsInsulationEnd(int index) override;
  HRESULT GetInsulationsAtPoint(const QOTMathPoint& point, QOTBaseUnknown* context, bool* found,
                                QOTListPtrQOTBaseUnknown* insulations) override;
  HRESULT GetInsulationsAtNode(const int* index, QOTBaseUnknown* node, bool* found,
                               QOTListPtrQOTBaseUnknown* insulations) override;
  HRESULT GetInsulationsPassingPoint(const int* index, QOTBaseUnknown* node, bool* found,
                                     QOTListPtrQOTBaseUnknown* insulations) override;
  HRESULT GetInsulationsEndingAtNode(const int* index, QOTBaseUnknown* node, bool* found,
                                     QOTListPtrQOTBaseUnknown* insulations, QOTListPtrQOTBaseUnknown* endPoints,
                                     QOTRawCollint* atFirstEnd) override;
  HRESULT GetInsulationInfo(QOTListValQOTBaseUnknown_var& insulations, int first, int last,
                            QOTListValQOTBaseUnknown_var* endPoints1, QOTListValQOTBaseUnknown_var* endPoints2,
                            QOTRawCollint* indices1, QOTRawCollint* indices2, QOTListValQOTMathPoint* positions1,
                            QOTListValQOTMathPoint* positions2) override;
  HRESULT GetInsulationsCoveringNode(int index, QOTListPtrQOTBaseUnknown*& insulations) override;

  // Edits.
  HRESULT RelinkInsulationsAtRouteEnd(int side, int skipEnds, const QOTListPtrQOTBaseUnknown* insulations) override;
  HRESULT MoveInsulationEndsToNode(QOTBaseUnknown* newNode, int index) override;
  HRESULT ReattachInsulationsAfterEdit(const bool* sameOrientation, const QOTListValQOTBaseUnknown_var& insulations,
                                       const QOTListValQOTBaseUnknown_var& endPoints1,
                                       const QOTListValQOTBaseUnknown_var& endPoints2, const QOTRawCollint& indices1,
                                       const QOTRawCollint& indices2, const QOTRawCollint& oldIndices,
                                       const QOTRawCollint& newIndices, const QOTListValQOTMathPoint& positions1,
                                       const QOTListValQOTMathPoint& positions2) override;
  HRESULT SplitInsulationsAtNode(const QOTListPtrQOTBaseUnknown* insulations, const int* nodeA, const int* nodeB,
                                 QOTListPtrQOTBaseUnknown* created) override;
  HRESULT RelinkInsulationEnds(const int* nodeA, const int* nodeB, const QOTListPtrQOTBaseUnknown* insulations,
                               const QOTListPtrQOTBaseUnknown* endPoints, const QOTRawCollint* atFirstEnd) override;

 private:
  // Lengths are in metres. An offset is an insulation's own thickness plus that of the layers beneath it.

  /// Where an insulation lies on the route. Each set-back leads from its node into the span; a negative one leads out.
  struct Extent {
    Span span;
    double setBack1 = 0.0;
    double setBack2 = 0.0;
  };

  /// An insulation that is to be made like `source`, up to the node `end`.
  struct Continuation {
    QOTBaseUnknown_var source;
    QOTUnicodeString type;
    double thickness = 0.0;
    int end = 0;
    double endSetBack = 0.0;  ///< As in an extent.
  };

  struct Cut;

  /// The up directions of the route's section, computed once for all of its insulations.
  struct DuctOrientation {
    QOTIOrzDuctOrientAlgo_var algorithm;  ///< Null when they could not be computed.
    NodePoints nodes;
  };

  /// Empty when they cannot be listed.
  QOTListValQOTBaseUnknown_var Insulations();
  /// As InsulateSpan, with set-backs that keep their signs. With `below`, the outer size of an insulation that the new
  /// one continues, it lies on only those of the layers there that are smaller, as that one did.
  HRESULT Insulate(QOTBaseUnknown* insulation, const Extent& extent, const QOTUnicodeString& type, double thickness,
                   std::optional<double> below = std::nullopt);
  /// Of the insulations that the new one would lie on, of those smaller than `below` when it is given; nothing when the
  /// size of one of them cannot be read.
  std::optional<double> ThicknessBeneath(const Span& span, std::optional<double> below = std::nullopt);

  // Lookups.
  /// In millimetres along an insulation's curve, from a point of the route to one of the insulation's end points.
  std::optional<double> DistanceFromNode(const QOTISpecObject_var& node, QOTBaseUnknown* insulation,
                                         const QOTIPVQPointOnCurve_var& endPoint);
  /// S_OK when it does, S_FALSE when it does not.
  HRESULT PassesNode(QOTBaseUnknown* insulation, const InsulationEnds& ends, int index, const QOTISpecObject_var& node);

  // Edits.
  HRESULT Relink(QOTBaseUnknown* insulation, QOTBaseUnknown* endPoint, QOTBaseUnknown* node,
                 const double* length = nullptr);
  QOTMathPoint InOwnCoordinates(const QOTMathPoint& position, QOTBaseUnknown* insulation);
  HRESULT PlanCut(QOTBaseUnknown* insulation, int nodeA, int nodeB, Cut& cut);
  HRESULT GetRouteEndNode(int side, QOTISpecObject_var& node);

  // Instances.
  HRESULT CreateInsulations(const std::vector<Continuation>& continuations, int start,
                            QOTListPtrQOTBaseUnknown& created);
  HRESULT CreateInsulationInstance(QOTBaseUnknown* source, QOTBaseUnknown_var& newInsulation);

  // Geometry.
  HRESULT BuildInsulation(const QOTIPLMNavOccurrence_var& insulation, const Extent& extent, double offset,
                          double thickness);
  HRESULT CreateInsulationGeometry(const QOTIWqmGeomRoute_var& geometry, const QOTIPLMNavOccurrence_var& insulation,
                                   const QOTISpecObject_var& part, const Extent& extent);
  QOTISpecObject_var ImportIntoInsulation(QOTBaseUnknown* insulation, const QOTISpecObject_var& part,
                                          const QOTISpecObject_var& feature);
  QOTISpecObject_var ImportCentreCurve(QOTBaseUnknown* insulation, const QOTISpecObject_var& part);
  DuctOrientation ComputeDuctOrientation();
  void OrientDuctInsulation(const DuctOrientation& orientation, const Span& span, const QOTIWqmGeomRoute_var& geometry,
                            QOTBaseUnknown* insulation);

  // Sections.
  HRESULT CreateInsulationSweep(QOTBaseUnknown* representation, QOTIWqmGeomRoute_var& geometry);
  HRESULT CreateRoundInsulationSweep(const QOTIWqmFactory_var& factory, QOTIWqmGeomRoute_var& geometry);
  HRESULT CreateProfileInsulationSweep(const QOTIWqmFactory_var& factory, QOTIWqmGeomRoute_var& geometry);
  HRESULT SetInsulationSectionSize(const QOTIWqmGeomRoute_var& geometry, double offset, double thickness);
};

}  // namespace rvx
