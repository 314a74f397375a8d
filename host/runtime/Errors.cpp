#include "host/runtime/Errors.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

namespace host {
namespace {

constexpr std::size_t kTracesKept = 100;

struct ThreadReports {
  QOTHandle<QOTError> lastError;
  std::vector<Trace> traces;
};

/// Not thread_local: MinGW frees a thread's storage before it runs the destructors of what lies there.
ThreadReports& Reports() {
  static std::mutex lock;
  static auto& reports = *new std::map<std::thread::id, ThreadReports>;
  const std::scoped_lock guard(lock);
  return reports[std::this_thread::get_id()];
}

}  // namespace

void Raise(const char* key, QOTListValQOTUnicodeString parameters, std::source_location where) {
  const auto error = QOTMake<QOTError>(key, "QOTHost");
  error->SetNLSParameters(std::move(parameters));
  error->Throw(where.file_name(), static_cast<int>(where.line()));
}

std::vector<Trace> TakeTraces() { return std::exchange(Reports().traces, {}); }

}  // namespace host

void QOTThrowNullHandle() { host::Raise("NullHandle"); }

void QOTThrowIndexOutOfRange(int index, int size) {
  host::Raise("IndexOutOfRange", {std::to_string(index), std::to_string(size)});
}

QOTError::QOTError(QOTString key, QOTString catalog) : key_(std::move(key)), catalog_(std::move(catalog)) {}

QOTUnicodeString QOTError::GetNLSMessage() const {
  return QOTMsgCatalog::BuildMessage(catalog_, key_, parameters_, key_);
}

QOTUnicodeString QOTError::GetNLSRequest() const { return GetNLSMessage(); }

QOTUnicodeString QOTError::GetNLSDiagnostic() const {
  return QOTMsgCatalog::BuildMessage(catalog_, key_ + ".Diagnostic", diagnosticParameters_);
}

QOTUnicodeString QOTError::GetNLSAdvice() const { return QOTMsgCatalog::BuildMessage(catalog_, key_ + ".Advice"); }

void QOTError::BecomeLastError(const char* file, int line) {
  sourceFile_ = file;
  sourceLine_ = line;
  host::Reports().lastError = this;
}

void QOTError::Throw(const char* file, int line) {
  BecomeLastError(file, line);
  throw QOTRaisedError(this);
}

HRESULT QOTError::GetReturn(int /*severity*/, QOTError* error, QOTBaseUnknown* /*component*/, const char* file,
                            int line) {
  if (const auto owned = QOTHandle<QOTError>::Adopt(error)) owned->BecomeLastError(file, line);
  return E_FAIL;
}

QOTHandle<QOTError> QOTError::QOTGetLastError() { return host::Reports().lastError; }
void QOTError::QOTCleanLastError() { host::Reports().lastError = nullptr; }

QOTRaisedError::QOTRaisedError(QOTError* error) : error_(error), message_(error->GetNLSMessage()) {}
const char* QOTRaisedError::what() const noexcept { return message_.ConvertToChar(); }

void HVTTkCompatCtx::Flush(const QOTRaisedError& caught) const {
  if (QOTError::QOTGetLastError() == &caught.Error()) QOTError::QOTCleanLastError();
}

void HVTTkCompatCtx::Rethrow() const { throw; }

void QOTQUVTraceServices::DumpUnexpectedError(const char* text, const char* condition, int line, const char* operation,
                                              const char* file) {
  std::fprintf(stderr, "%s:%d: unexpected in %s: %s %s\n", file, line, operation, condition, text);
  std::vector<host::Trace>& traces = host::Reports().traces;
  if (traces.size() == host::kTracesKept) traces.erase(traces.begin());
  traces.push_back({condition, line, operation, file});
}
