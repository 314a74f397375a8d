#pragma once

#include <exception>

#include <runtime/QOTInterface.h>
#include <runtime/QOTList.h>
#include <runtime/QOTUnicodeString.h>

/// An error for the user: a message key of a catalog, and the parameters of its texts.
class QOTError : public QOTComponent {
 public:
  QOTError(QOTString key, QOTString catalog);

  const QOTString& GetMsgId() const { return key_; }
  const QOTString& GetMsgCatalog() const { return catalog_; }

  void SetNLSParameters(QOTListValQOTUnicodeString parameters) { parameters_ = std::move(parameters); }
  const QOTListValQOTUnicodeString& GetNLSParameters() const { return parameters_; }
  void SetNLSDiagnosticParams(QOTListValQOTUnicodeString parameters) { diagnosticParameters_ = std::move(parameters); }
  void SetInformationOnErrorType(int type) { informationType_ = type; }
  int GetInformationOnErrorType() const { return informationType_; }

  QOTUnicodeString GetNLSMessage() const;
  QOTUnicodeString GetNLSRequest() const;
  virtual QOTUnicodeString GetNLSDiagnostic() const;
  QOTUnicodeString GetNLSAdvice() const;

  const QOTString& GetSourceFile() const { return sourceFile_; }
  int GetSourceLine() const { return sourceLine_; }

  /// Makes this the thread's last error and raises it as a QOTRaisedError.
  [[noreturn]] void Throw(const char* file, int line);

  /// Takes over the caller's reference, makes `error` the thread's last error and gives the failure code to return.
  static HRESULT GetReturn(int severity, QOTError* error, QOTBaseUnknown* component, const char* file, int line);
  static QOTHandle<QOTError> QOTGetLastError();
  static void QOTCleanLastError();

 private:
  void BecomeLastError(const char* file, int line);

  QOTString key_;
  QOTString catalog_;
  QOTListValQOTUnicodeString parameters_;
  QOTListValQOTUnicodeString diagnosticParameters_;
  int informationType_ = 0;
  QOTString sourceFile_;
  int sourceLine_ = 0;
};

/// The base of the errors that the routing domain reports.
class QOTOrzServInternalError : public QOTError {
 public:
  using QOTError::QOTError;
};

/// The exception that carries a platform error.
class QOTRaisedError : public std::exception {
 public:
  explicit QOTRaisedError(QOTError* error);
  QOTError& Error() const { return *error_; }
  const char* what() const noexcept override;

 private:
  QOTHandle<QOTError> error_;
  QOTUnicodeString message_;
};

/// The scope in which an operation calls the geometric modeler and handles its errors.
class HVTTkCompatCtx {
 public:
  /// Marks a caught error as dealt with: it is no longer the thread's last error.
  void Flush(const QOTRaisedError& caught) const;
  /// Passes on the exception that is being handled.
  [[noreturn]] void Rethrow() const;
};

class QOTMsgCatalog {
 public:
  /// The text of the key with its parameters filled in, or `fallback` when the catalog lacks the key.
  static QOTUnicodeString BuildMessage(const QOTString& catalog, const QOTString& key,
                                       const QOTListValQOTUnicodeString& parameters = {},
                                       const QOTUnicodeString& fallback = {});
};

class QOTQUVTraceServices {
 public:
  static void DumpUnexpectedError(const char* text, const char* condition, int line, const char* operation,
                                  const char* file);
};

/// Reports a failed internal check, as a trace, and returns.
inline void QOTSysCheckFailureSimple(const char* condition, const char* file, int line) {
  QOTQUVTraceServices::DumpUnexpectedError("", condition, line, "a check", file);
}
