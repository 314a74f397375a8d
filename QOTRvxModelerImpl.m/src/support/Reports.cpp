/*
 * Builds errors of the module's catalog and hands them to the platform in exchange for a result
 * code; UserError runs the whole sequence for a message meant for the user.
 */
#include "support/Reports.h"

#include "frame/Module.h"

namespace rvx {

QOTHandle<QOTError> MakeError(const char* key, QOTListValQOTUnicodeString parameters) {
  auto error = QOTHandle<QOTError>::Adopt(new QOTRvxServInternalError(key, kFramework));
  error->SetNLSParameters(std::move(parameters));
  return error;
}

HRESULT ReturnError(QOTHandle<QOTError> error, const SourceLine& where) {
  constexpr int kSeverityError = 2;
  // Detach gives up the handle's hold, so the handle does not release the error when it goes out
  // of scope.
  return QOTError::GetReturn(kSeverityError, error.Detach(), nullptr, where.file, where.line);
}

HRESULT UserError(const char* key, QOTListValQOTUnicodeString parameters, const SourceLine& where) {
  constexpr int kMeantForUser = 3;
  QOTHandle<QOTError> error = MakeError(key, std::move(parameters));
  error->SetInformationOnErrorType(kMeantForUser);
  // Cleared before the new error is handed over; clearing afterwards could drop that one too.
  QOTError::QOTCleanLastError();
  return ReturnError(std::move(error), where);
}

void TraceUnexpected(const char* condition, const char* operation, const SourceLine& where) {
  QOTQUVTraceServices::DumpUnexpectedError("", condition, where.line, operation, where.file);
}

}  // namespace rvx
