#pragma once

#include <runtime/QOTInterface.h>

/// The occurrence of a route, as what can be cut in two.
QOT_DECLARE_INTERFACE(QOTIRvxSplit);
class QOTIRvxSplit : public QOTInterface<IID_QOTIRvxSplit> {
 public:
  /// `copy` is a full copy of this route. It keeps the points from `firstCopyIndex` on, with what is attached to them,
  /// and this route those before. Attachments are cut at `splitIndex`, as a rule the point before `firstCopyIndex`.
  /// The indices must satisfy 1 <= splitIndex <= firstCopyIndex < the number of points. A failure undoes nothing.
  virtual HRESULT SplitRoute(QOTBaseUnknown* copy, int splitIndex, int firstCopyIndex) = 0;
};

/// What a route's discipline does about a change of its topology.
QOT_DECLARE_INTERFACE(QOTIOrzAppRoute);
class QOTIOrzAppRoute : public QOTInterface<IID_QOTIOrzAppRoute> {
 public:
  /// Before either is trimmed. The host puts the copy into the groups of the source, and gives its last port the
  /// attributes of the source's.
  virtual HRESULT OnSplit(QOTBaseUnknown* source, QOTBaseUnknown* copy) = 0;
};
