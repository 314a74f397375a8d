/*
 * Stores every kind but text as a double, so conversion between the numeric kinds only checks the
 * number and relabels it.
 */
#include "host/knowledge/Value.h"

#include <cmath>

#include <runtime/QOTUnicodeString.h>

namespace host {

Value Value::Text(std::string text) {
  Value value(kText);
  value.set_ = true;
  value.text_ = std::move(text);
  return value;
}

double Value::Number() const {
  double number = number_;
  if (kind_ == kText) QOTUnicodeString(text_).ConvertToNum(number);
  return number;
}

std::string Value::ToText() const {
  // The text of an unset value is empty, whatever its kind.
  if (!set_ || kind_ == kText) return text_;
  if (kind_ == kBoolean) return number_ != 0.0 ? "true" : "false";
  QOTUnicodeString text;
  text.BuildFromNum(number_);
  return text.Utf8();
}

std::optional<Value> Value::ConvertedTo(Kind kind) const {
  if (!set_) return Unset(kind);
  // Text converts to text alone, even when it spells a number.
  if (kind_ == kText || kind == kText) return kind_ == kind ? std::optional(*this) : std::nullopt;
  if (!std::isfinite(number_)) return std::nullopt;
  // 2.0 fits an integer, 2.5 does not.
  if ((kind == kInteger || kind == kBoolean) && number_ != std::round(number_)) return std::nullopt;
  return Value(kind, number_);
}

}  // namespace host
