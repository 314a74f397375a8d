#include <algorithm>
#include <array>
#include <charconv>

#include <runtime/QOTUnicodeString.h>

QOTUnicodeString::Comparison QOTUnicodeString::Compare(const QOTUnicodeString& other) const {
  if (text_ == other.text_) return kIdentical;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  return std::ranges::equal(text_, other.text_, {}, lower, lower) ? kSameIgnoringCase : kDifferent;
}

int QOTUnicodeString::SearchSubString(const QOTUnicodeString& part, int start, SearchMode mode) const {
  const auto from = static_cast<std::size_t>(std::max(start, 0));
  const std::size_t found = mode == kBackward ? text_.rfind(part.text_) : text_.find(part.text_, from);
  return found == std::string::npos || found < from ? -1 : static_cast<int>(found);
}

QOTUnicodeString QOTUnicodeString::SubString(int start) const {
  return start >= 0 && start <= GetLength() ? text_.substr(start) : "";
}

void QOTUnicodeString::BuildFromNum(double number) {
  constexpr int kDigits = 12;
  std::array<char, 32> buffer{};
  char* end = buffer.data() + buffer.size();
  text_.assign(buffer.data(), std::to_chars(buffer.data(), end, number, std::chars_format::general, kDigits).ptr);
}

bool QOTUnicodeString::ConvertToNum(double& number) const {
  double parsed = 0.0;
  const char* end = text_.data() + text_.size();
  const auto [stop, error] = std::from_chars(text_.data(), end, parsed);
  if (error != std::errc() || stop != end) return false;
  number = parsed;
  return true;
}
