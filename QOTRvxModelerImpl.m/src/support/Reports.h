#pragma once

#include "frame/QOTRvxServInternalError.h"

namespace rvx {

/// Where a report says it comes from. Support knows these reports by their file and line, so both are constants.
struct SourceLine {
  const char* file;
  int line;
};

/// An error of the module's catalog.
QOTHandle<QOTError> MakeError(const char* key, QOTListValQOTUnicodeString parameters = {});
/// Hands an error to the platform, and gives the result code to return.
HRESULT ReturnError(QOTHandle<QOTError> error, const SourceLine& where);
/// Tells the user why an operation failed, and gives the result code to return.
HRESULT UserError(const char* key, QOTListValQOTUnicodeString parameters, const SourceLine& where);

void TraceUnexpected(const char* condition, const char* operation, const SourceLine& where);

}  // namespace rvx
