#pragma once

#include <string>
#include <utility>

/// A text, held as UTF-8. Positions are 0-based and count bytes.
class QOTUnicodeString {
 public:
  enum Comparison { kDifferent = 0, kSameIgnoringCase = 1, kIdentical = 2 };
  enum SearchMode { kForward = 1, kBackward = 2 };

  QOTUnicodeString() = default;
  QOTUnicodeString(const char* text) : text_(text ? text : "") {}
  QOTUnicodeString(std::string text) : text_(std::move(text)) {}

  bool IsEmpty() const { return text_.empty(); }
  int GetLength() const { return static_cast<int>(text_.size()); }
  const char* ConvertToChar() const { return text_.c_str(); }
  const std::string& Utf8() const { return text_; }

  Comparison Compare(const QOTUnicodeString& other) const;
  /// The first (or, backward, the last) position at or after `start` at which `part` occurs; -1 when there is none.
  int SearchSubString(const QOTUnicodeString& part, int start = 0, SearchMode mode = kForward) const;
  /// The text from `start` on; empty when `start` lies outside it.
  QOTUnicodeString SubString(int start) const;

  /// Replaces the text by the number.
  void BuildFromNum(double number);
  /// Whether the whole text is a number, which is then written.
  bool ConvertToNum(double& number) const;

  friend bool operator==(const QOTUnicodeString&, const QOTUnicodeString&) = default;
  friend QOTUnicodeString operator+(const QOTUnicodeString& a, const QOTUnicodeString& b) { return a.text_ + b.text_; }

 private:
  std::string text_;
};

/// The name of a variable, a catalog or a message.
using QOTString = QOTUnicodeString;
