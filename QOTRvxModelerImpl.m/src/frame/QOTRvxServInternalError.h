#pragma once

#include <runtime/QOTError.h>

namespace rvx {

/// The module's error class.
class QOTRvxServInternalError final : public QOTOrzServInternalError {
 public:
  using QOTOrzServInternalError::QOTOrzServInternalError;
  ~QOTRvxServInternalError() override;
};

}  // namespace rvx
