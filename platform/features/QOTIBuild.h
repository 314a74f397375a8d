#pragma once

#include <features/QOTISpecObject.h>
#include <geometry/QOTGeoFactory.h>
#include <runtime/QOTError.h>

/// How an update computes a feature whose late type an application defines.
QOT_DECLARE_INTERFACE(QOTIBuild);
class QOTIBuild : public QOTInterface<IID_QOTIBuild> {
 public:
  /// When this fails or raises an error, the update puts the last good result back.
  virtual HRESULT Build() = 0;
  virtual HRESULT GetApplicativeModificationLevel(short& level) = 0;
};

class QOTMfErrUpdate : public QOTError {
 public:
  QOTMfErrUpdate() : QOTError("UpdateFailed", "QOTHost") {}

  /// The host keeps one diagnostic, whatever its rank.
  void SetDiagnostic(int /*rank*/, QOTUnicodeString text) { diagnostic_ = std::move(text); }
  QOTUnicodeString GetNLSDiagnostic() const override { return diagnostic_; }

 private:
  QOTUnicodeString diagnostic_;
};

/// Why the last build of a feature failed.
QOT_DECLARE_INTERFACE(QOTIUpdateError);
class QOTIUpdateError : public QOTInterface<IID_QOTIUpdateError> {
 public:
  virtual void ResetUpdateError() = 0;
  virtual void SetUpdateError(QOTMfErrUpdate* error) = 0;
  virtual QOTHandle<QOTMfErrUpdate> GetUpdateError() = 0;
};

class QOTMfAlgoConfigServices {
 public:
  static QOTSoftwareConfiguration_var CreateCurrentConfiguration() { return QOTMake<QOTSoftwareConfiguration>(); }
  /// The stored configuration of the feature; or a new one, which is then to be stored.
  static HRESULT GetConfiguration(const QOTISpecObject_var& feature, QOTSoftwareConfiguration_var& configuration,
                                  bool& toBeStored);
  static HRESULT StoreConfiguration(const QOTISpecObject_var& feature, QOTSoftwareConfiguration* configuration);
};
