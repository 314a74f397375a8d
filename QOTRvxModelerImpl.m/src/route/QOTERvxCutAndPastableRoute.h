#pragma once

#include <exchange/QOTCopyPaste.h>

#include "frame/Extension.h"

namespace rvx {

/// A pasted geometric route goes directly under its part, where the route is looked for, and not into the target set.
class QOTERvxCutAndPastableRoute final
    : public Extension<QOTERvxCutAndPastableRoute, QOTECutAndPastableMainFuncSetAdpt> {
 public:
  int Update(QOTBaseUnknown_Associations& associations, const QOTFormat* format,
             const QOTListValQOTBaseUnknown_var* targetPaths) override;
};

}  // namespace rvx
