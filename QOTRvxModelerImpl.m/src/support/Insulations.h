#pragma once

#include <optional>
#include <vector>

#include <routing/QOTIOrzInsulation.h>
#include <routing/QOTIRvxInsulatedRoute.h>
#include <routing/QOTIRvxRoute.h>

namespace rvx {

/// The insulations that a route or a part carries; nothing when they cannot be listed.
std::optional<QOTListValQOTBaseUnknown_var> InsulationsOf(QOTBaseUnknown* carrier);
/// The route or part that carries an insulation; null when it tells none.
QOTBaseUnknown_var CarrierOf(QOTBaseUnknown* insulation);

struct InsulationEnd {
  QOTBaseUnknown_var node;
  int index = 0;
  QOTBaseUnknown_var point;
};

struct InsulationEnds {
  InsulationEnd first;
  InsulationEnd second;

  const InsulationEnd& Lower() const { return first.index < second.index ? first : second; }
  const InsulationEnd& Higher() const { return first.index < second.index ? second : first; }
};

/// Nothing unless both ends are complete.
std::optional<InsulationEnds> EndsOf(QOTBaseUnknown* insulation);

struct ReadableInsulation {
  QOTBaseUnknown_var insulation;
  InsulationEnds ends;
};

/// The route's insulations with their ends, in the route's order, less those passed over. The route's own lookups fail
/// as a whole on one insulation that cannot be read; this serves where such a one is to be left as it is. Nothing when
/// the insulations cannot be listed, or when another one cannot be read.
std::optional<std::vector<ReadableInsulation>> EndsOfInsulationsOn(QOTBaseUnknown* route,
                                                                   const QOTListValQOTBaseUnknown_var& passedOver);

/// The insulation ends at a node of a route, taken before another point takes the node's place, so that they can be
/// put onto that point: they cannot be found once the route has lost the point that they count from.
class EndsAtNode {
 public:
  struct Listed {
    QOTCountedList insulations;
    QOTCountedList endPoints;
    QOTRawCollint atFirstEnd;
  };

  /// None for a route that cannot be insulated.
  EndsAtNode(QOTBaseUnknown* route, int index);
  /// Onto the point that now stands at the node.
  HRESULT Relink() const;

 private:
  QOTIRvxInsulatedRoute_var route_;
  int index_;
  bool looked_ = false;
  Listed listed_;
  Listed readable_;
};

/// Replaces the route's point at the index. The insulations that end at the old point go to the new one.
HRESULT ReplaceInsulatedPoint(QOTIRvxRoute& route, const QOTISpecObject_var& point, int index);

/// Insulations that are about to move to another route. They cannot be read once their route has lost their nodes.
class InsulationRecord {
 public:
  static constexpr int kFromFirstNode = -1;

  /// Those whose first end lies at a node of the route from `fromIndex` on; none for a route that cannot be insulated.
  /// Those listed in `passedOver`, which cannot be read, are left out; any other that cannot be read fails the record.
  HRESULT Take(const QOTIRvxInsulatedRoute_var& route, int fromIndex,
               const QOTListValQOTBaseUnknown_var& passedOver = QOTListValQOTBaseUnknown_var());
  /// `route` now holds the points of the old indices at the new ones.
  HRESULT ReattachTo(const QOTIRvxInsulatedRoute_var& route, bool sameDirection, const QOTRawCollint& oldIndices,
                     const QOTRawCollint& newIndices) const;

 private:
  QOTListValQOTBaseUnknown_var insulations_;
  QOTListValQOTBaseUnknown_var endPoints1_;
  QOTListValQOTBaseUnknown_var endPoints2_;
  QOTRawCollint indices1_;
  QOTRawCollint indices2_;
  QOTListValQOTMathPoint positions1_;
  QOTListValQOTMathPoint positions2_;
};

}  // namespace rvx
