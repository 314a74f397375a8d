// Loads the module into the reference host and works a small plant.
#include <cstdio>
#include <stdexcept>

#include <runtime/QOTError.h>
#include <runtime/QOTIAlias.h>

#include "examples/Scene.h"
#include "host/authoring/Measure.h"
#include "host/authoring/Model.h"
#include "host/runtime/Module.h"

namespace plant {

void Check(HRESULT result, const char* task) {
  if (SUCCEEDED(result)) return;
  const QOTHandle<QOTError> error = QOTError::QOTGetLastError();
  throw std::runtime_error(std::string("Could not ") + task + ". " + (error ? error->GetNLSMessage().Utf8() : ""));
}

std::string Text(const QOTMathVector& vector) {
  const auto number = [](double value) {
    QOTUnicodeString text;
    text.BuildFromNum(std::round(value * 100.0) / 100.0 + 0.0);
    return text.Utf8();
  };
  return "(" + number(vector.x) + ", " + number(vector.y) + ", " + number(vector.z) + ")";
}

std::string Text(const QOTMathPoint& point) { return Text(point - QOTMathPoint{}); }

void PrintRoute(QOTBaseUnknown* route) {
  std::printf("  %s:", QOTIAlias_var(route)->GetAlias().ConvertToChar());
  for (const QOTMathPoint& point : host::GlobalPoints(route)) std::printf(" %s", Text(point).c_str());
  std::printf("\n");
}

}  // namespace plant

int main() {
  try {
    host::LoadModule("QOTRvxModelerImpl");
    const host::Model model;
    plant::LayOutAPipe(model.Root());
    plant::InsulateFittings(model.Root());
    plant::CheckSpoolRules();
    plant::TakeOutAPoint(model.Root());
    plant::InsulateAPipe(model.Root());
    plant::SplitAPipe(model.Root());
    plant::MergeTwoPipes(model.Root());
    plant::HangAHose(model.Root());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
