/*
 * Computes a formula's text from its linked inputs. Expression is a recursive descent parser: Sum
 * calls Product, Product calls Factor, and Factor returns to Sum for parentheses, which gives *
 * and / precedence over + and -. Errors travel as NaN through the arithmetic, and
 * Formula::Evaluate turns any result that is not finite into no value.
 */
#include "host/knowledge/Formula.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace host {
namespace {

/// Evaluates as it parses. Whatever is malformed makes the result not a number.
class Expression {
 public:
  Expression(std::string_view text, const std::vector<Parameter*>& inputs) : rest_(text), inputs_(inputs) {}

  double Evaluate() {
    const double value = Sum();
    SkipBlanks();
    // Text left over, as in "2 3", is an error.
    return rest_.empty() ? value : NAN;
  }

 private:
  double Sum() {
    // The running value is updated before the next operand is read, so 8-3-2 is (8-3)-2 = 3.
    for (double value = Product();;) {
      if (Take('+')) {
        value += Product();
      } else if (Take('-')) {
        value -= Product();
      } else {
        return value;
      }
    }
  }

  double Product() {
    for (double value = Factor();;) {
      if (Take('*')) {
        value *= Factor();
      } else if (Take('/')) {
        value /= Factor();
      } else {
        return value;
      }
    }
  }

  double Factor() {
    // Calls itself, so a sign may follow an operator or another sign: 2*-3 is -6.
    if (Take('-')) return -Factor();
    if (Take('(')) {
      const double value = Sum();
      return Take(')') ? value : NAN;
    }
    // The failed Take calls have already skipped the blanks, which from_chars would not accept.
    if (!Take('a')) return Read<double>(NAN);
    const auto number = Read<std::size_t>(0);
    // Inputs count from 1, so the fallback 0 marks a missing number. An input without a parameter
    // also gives NaN.
    return number >= 1 && number <= inputs_.size() && inputs_[number - 1] ? inputs_[number - 1]->Number() : NAN;
  }

  template <class Number>
  Number Read(Number value) {
    // from_chars leaves the value untouched when nothing matches or the number is out of range, so
    // the caller's argument doubles as the fallback.
    rest_.remove_prefix(std::from_chars(rest_.data(), rest_.data() + rest_.size(), value).ptr - rest_.data());
    return value;
  }

  bool Take(char expected) {
    SkipBlanks();
    if (!rest_.starts_with(expected)) return false;
    rest_.remove_prefix(1);
    return true;
  }

  void SkipBlanks() {
    while (rest_.starts_with(' ')) rest_.remove_prefix(1);
  }

  std::string_view rest_;
  const std::vector<Parameter*>& inputs_;
};

}  // namespace

Formula::Formula(QOTUnicodeString name, std::string body, const std::vector<Parameter*>& inputs)
    : Class(std::move(name)), body_(std::move(body)) {
  // A std::list never moves its elements, so each link stays at the address where it was built.
  for (Parameter* input : inputs) inputs_.emplace_back(*this, input);
}

std::vector<Parameter*> Formula::Inputs() const {
  std::vector<Parameter*> inputs;
  for (const LinkTo<Parameter>& input : inputs_) inputs.push_back(input.Get());
  return inputs;
}

std::optional<double> Formula::Evaluate() {
  // Expression just refers to the text and to the temporary list of inputs, so it must be used up
  // within this statement.
  const double value = Expression(body_, Inputs()).Evaluate();
  return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

}  // namespace host
