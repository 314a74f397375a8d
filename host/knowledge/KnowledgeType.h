#pragma once

#include <string>
#include <string_view>

#include <knowledge/QOTIType.h>

#include "host/runtime/Class.h"

namespace host {

/// The roots of the type tree. Every product is a sort of one of them.
inline constexpr char kAssemblyType[] = "Assembly";
inline constexpr char kRouteType[] = "Route";
inline constexpr char kPartType[] = "Part";
inline constexpr char kInsulationType[] = "Insulation";

/// A type is its name and its ancestry, so it needs no registry.
class KnowledgeType final : public Class<KnowledgeType, Object, QOTIType> {
 public:
  explicit KnowledgeType(std::string name, KnowledgeType* parent = nullptr) : name_(std::move(name)), parent_(parent) {}

  static Ref<KnowledgeType> Derive(std::string name, const char* root) {
    return QOTMake<KnowledgeType>(std::move(name), QOTMake<KnowledgeType>(root));
  }

  KnowledgeType& Root() { return parent_ ? parent_->Root() : *this; }
  bool IsSortOf(std::string_view name) const { return name_ == name || (parent_ && parent_->IsSortOf(name)); }
  QOTUnicodeString GetName() override { return name_; }

 private:
  std::string name_;
  Ref<KnowledgeType> parent_;
};

}  // namespace host
