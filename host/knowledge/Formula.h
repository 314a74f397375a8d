#pragma once

#include <list>
#include <string>
#include <vector>

#include "host/knowledge/Parameter.h"

namespace host {

/// An expression of numbers, the inputs a1, a2, ..., parentheses and + - * /.
class Formula final : public Class<Formula, Relation> {
 public:
  Formula(QOTUnicodeString name, std::string body, const std::vector<Parameter*>& inputs);

  const std::string& Body() const { return body_; }
  std::vector<Parameter*> Inputs() const;
  std::optional<double> Evaluate() override;

 private:
  std::string body_;
  std::list<LinkTo<Parameter>> inputs_;
};

}  // namespace host
