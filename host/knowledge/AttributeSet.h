#pragma once

#include <vector>

#include "host/knowledge/Parameter.h"

namespace host {

/// The named attributes of one object.
class AttributeSet {
 public:
  Parameter* Find(const QOTUnicodeString& name) const;
  /// Adds the attribute, or replaces it.
  Parameter& Define(const QOTUnicodeString& name, Value value);
  const std::vector<Ref<Parameter>>& All() const { return attributes_; }

  /// A counted copy of the attribute that is the caller's own.
  HRESULT Read(const QOTUnicodeString& name, QOTILmvParm** copy) const;
  /// An edit of an attribute that exists.
  HRESULT Write(const QOTUnicodeString& name, const Value& value) const;

 private:
  std::vector<Ref<Parameter>> attributes_;
};

}  // namespace host
