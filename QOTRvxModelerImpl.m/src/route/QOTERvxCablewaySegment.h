/*
 * Declares the electrical view of a cableway segment, with its two dimensions held as parameters.
 */
#pragma once

#include <routing/QOTIRvxElectrical.h>

#include "frame/Extension.h"

namespace rvx {

class QOTERvxCablewaySegment final : public Extension<QOTERvxCablewaySegment, QOTImplements<QOTIRvxCablewaySegment>> {
 public:
  HRESULT GetSubtype(QOTUnicodeString& subtype) override;
  HRESULT GetFirstDimension(QOTILmvParm_var& dimension) override;
  HRESULT GetSecondDimension(QOTILmvParm_var& dimension) override;
  HRESULT GetPLMReference(QOTBaseUnknown_var& reference) override;

 private:
  HRESULT EnsureDimensionParameters();

  // Both are null until EnsureDimensionParameters has succeeded in making them; the getters share
  // them.
  QOTILmvParm_var firstDimension_;
  QOTILmvParm_var secondDimension_;
};

}  // namespace rvx
