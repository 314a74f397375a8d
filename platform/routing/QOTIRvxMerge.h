#pragma once

#include <routing/QOTIOrzRoute.h>
#include <runtime/QOTList.h>

/// The occurrence of a route, as what absorbs another route end to end.
QOT_DECLARE_INTERFACE(QOTIRvxMerge);
class QOTIRvxMerge : public QOTInterface<IID_QOTIRvxMerge> {
 public:
  /// Only the value 1 of a flag counts as set. Nothing is undone after a failure, but the absorbed route is deleted
  /// only once this route has all of its points.
  ///
  /// The junction lies at the first point of this route (1) or of the absorbed one (2), or else at the last.
  /// With `joinMode`, the two junction points give way to a straight run or to one corner. Without it they stay, as one
  /// point when they coincide.
  /// With `checkCompatibility`, both outputs are required. Routes that do not go together give S_OK, `incompatible` and
  /// no change; `warning` tells of insulation at the junction that is not joined. Only a checked merge takes the
  /// parallel routes of the absorbed route along. With `transferInsulation`, the insulations that meet at the junction
  /// become one, layer by layer.
  virtual HRESULT Merge(QOTIOrzRoute* absorbedRoute, const QOTBoolean& junctionAtStart1,
                        const QOTBoolean& junctionAtStart2, const QOTBoolean& joinMode,
                        const QOTBoolean& checkCompatibility, const QOTBoolean& transferInsulation,
                        QOTListValQOTUnicodeString* reasons, QOTBoolean* incompatible, QOTBoolean* warning) = 0;
};
