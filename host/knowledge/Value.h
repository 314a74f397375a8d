#pragma once

#include <optional>
#include <string>

namespace host {

/// A knowledge value: its kind, and a content unless it is unset.
class Value {
 public:
  enum Kind : unsigned char { kLength, kAngle, kReal, kInteger, kBoolean, kText };

  static Value Unset(Kind kind) { return Value(kind); }
  static Value Length(double metres) { return {kLength, metres}; }
  static Value Angle(double radians) { return {kAngle, radians}; }
  static Value Real(double number) { return {kReal, number}; }
  static Value Integer(int number) { return {kInteger, static_cast<double>(number)}; }
  static Value Boolean(bool flag) { return {kBoolean, flag ? 1.0 : 0.0}; }
  static Value Text(std::string text);

  Kind GetKind() const { return kind_; }
  bool IsSet() const { return set_; }
  double Number() const;
  std::string ToText() const;

  /// The same content as another kind; nothing when that kind cannot hold it, or it is not finite.
  std::optional<Value> ConvertedTo(Kind kind) const;

  bool operator==(const Value&) const = default;

 private:
  explicit Value(Kind kind) : kind_(kind) {}
  Value(Kind kind, double number) : kind_(kind), set_(true), number_(number) {}

  Kind kind_;
  bool set_ = false;
  double number_ = 0.0;
  std::string text_;
};

}  // namespace host
