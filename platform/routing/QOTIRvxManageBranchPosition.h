#pragma once

#include <math/QOTMathVector.h>
#include <runtime/QOTInterface.h>

/// A QOTObject of the late type "ManageBranchPos" answers it.
QOT_DECLARE_INTERFACE(QOTIRvxManageBranchPosition);
class QOTIRvxManageBranchPosition : public QOTInterface<IID_QOTIRvxManageBranchPosition> {
 public:
  /// After a point of the route was moved, and before the update: keeps the branch points that count from it in place,
  /// where it moved along the line to them. The positions are global.
  virtual HRESULT UpdateBranchPointsAfterMove(const QOTBaseUnknown_var* route, const int* index,
                                              const QOTMathPoint* oldPosition, const QOTMathPoint* newPosition) = 0;
  virtual HRESULT ReservedOperation() = 0;
};
