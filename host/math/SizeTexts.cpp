#include <algorithm>
#include <charconv>
#include <string_view>

#include <math/QOTRvxMathServices.h>

#include "host/runtime/FaultPoint.h"

namespace {

/// Takes the prefix and the number after it off the text, when it starts with both.
bool Take(std::string_view& text, std::string_view prefix, double& number) {
  if (!text.starts_with(prefix) || text.find_first_of("0123456789.", prefix.size()) != prefix.size()) return false;
  const auto [end, error] = std::from_chars(text.data() + prefix.size(), text.data() + text.size(), number);
  text.remove_prefix(end - text.data());
  return error == std::errc();
}

}  // namespace

HRESULT QOTRvxMathServices::GetNumberFromString(const QOTUnicodeString& text, double& number) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  std::string_view rest = text.Utf8();
  std::size_t start = std::min(rest.find_first_of("0123456789"), rest.size());
  if (start > 0 && rest[start - 1] == '.') --start;
  rest.remove_prefix(start);
  if (!Take(rest, "", number)) return E_FAIL;

  double numerator = 0.0;
  double denominator = 0.0;
  const bool mixed = Take(rest, " ", numerator) || Take(rest, "-", numerator);
  if (Take(rest, "/", denominator) && denominator > 0.0) {
    number = mixed ? number + numerator / denominator : number / denominator;
  }
  return S_OK;
}
