/*
 * Creates build warnings and keeps the messages about flexible curves. A build warning is a plain
 * holder of the four values it was made with. The flexible curve services all work on the one
 * FlexReport that TheFlexReport returns, and messages are taken into it only after
 * ActivateReportWarning has been called.
 */
#include "host/cable/Warnings.h"

#include <cable/QOTQuvBuildWarnings.h>
#include <cable/QOTRvxFlexCurveServices.h>
#include <runtime/QOTError.h>

#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

class BuildWarning final : public QOTImplements<QOTIQuvBuildWarning> {
 public:
  BuildWarning(QOTUnicodeString category, QOTUnicodeString catalog, QOTUnicodeString key, int criticity)
      : category_(std::move(category)), catalog_(std::move(catalog)), key_(std::move(key)), criticity_(criticity) {}

  QOTUnicodeString GetCategory() override { return category_; }
  QOTUnicodeString GetCatalog() override { return catalog_; }
  QOTUnicodeString GetKey() override { return key_; }
  int GetCriticity() override { return criticity_; }

 private:
  QOTUnicodeString category_;
  QOTUnicodeString catalog_;
  QOTUnicodeString key_;
  int criticity_;
};

}  // namespace

// The report is built on the first call and shared by all callers, so a change made through the
// reference is seen everywhere.
FlexReport& TheFlexReport() {
  static FlexReport report;
  return report;
}

}  // namespace host

HRESULT QOTAQuvBuildWarningsAccess::CreateQOTIQuvBuildWarning(QOTOmxSR<QOTIQuvBuildWarning>& warning,
                                                              const QOTUnicodeString& category,
                                                              const QOTUnicodeString& catalog,
                                                              const QOTUnicodeString& key, int criticity) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  // A warning without a key is refused: the output is set to null and the call returns
  // E_INVALIDARG.
  warning = key.IsEmpty() ? nullptr : QOTMake<host::BuildWarning>(category, catalog, key, criticity);
  return warning ? S_OK : E_INVALIDARG;
}

HRESULT QOTFlexCurveServices::ActivateReportWarning() {
  host::TheFlexReport().active = true;
  return S_OK;
}

HRESULT QOTFlexCurveServices::FlexFailedWarningDisplayed(bool displayed) {
  // Stored whether or not the report is active, unlike the messages.
  host::TheFlexReport().applicationTellsOfFailures = displayed;
  return S_OK;
}

HRESULT QOTFlexCurveServices::AddOrRemoveWarningMessage(const QOTUnicodeString& curveName, const QOTString& catalog,
                                                        const QOTString& key, bool remove,
                                                        const QOTListValQOTUnicodeString& parameters, int number) {
  host::FlexReport& report = host::TheFlexReport();
  // S_FALSE still passes a SUCCEEDED test, so a caller has to compare with S_OK to learn that the
  // message was taken.
  if (!report.active) return S_FALSE;
  const std::pair place(curveName.Utf8(), number);
  // Emplace leaves an existing entry as it is, so the old message has to go first for a new one to
  // replace it. Removing a message that is not there does nothing.
  report.messages.erase(place);
  if (!remove) report.messages.emplace(place, QOTMsgCatalog::BuildMessage(catalog, key, parameters, key).Utf8());
  return S_OK;
}
