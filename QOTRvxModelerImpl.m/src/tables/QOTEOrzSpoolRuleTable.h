#pragma once

#include <tables/QOTIOrzRuleTables.h>

#include "frame/Extension.h"

namespace rvx {

/// Its rows say, for a part sub-type at an end style, how such a part stands to a spool.
class QOTEOrzSpoolRuleTable final : public Extension<QOTEOrzSpoolRuleTable, QOTImplements<QOTIOrzSpoolRuleTable>> {
 public:
  static constexpr char kSourceFile[] = "QOTEOrzSpoolRuleTable.cpp";
  static constexpr char kSubTypeColumn[] = "PartSubType";
  static constexpr char kEndStyleColumn[] = "EndStyle";
  static constexpr char kBehaviorColumn[] = "ObjectBehavior";

  struct BehaviorText {
    const char* text;
    Behavior behavior;
  };
  /// In the order in which the check names them to the user.
  static constexpr BehaviorText kBehaviorTexts[] = {
      {"Inside the spool", kInside},
      {"Forbidden in spool", kForbidden},
      {"Border of spool", kBorder},
      {"Inside spool with different specification", kInsideWithDifferentSpecification},
  };
  static constexpr int kNoBehavior = 0;

  /// The behaviour that a cell names at least as closely as `closeness` asks.
  static int BehaviorIn(const QOTILmvParm_var& cell, QOTUnicodeString::Comparison closeness);

  HRESULT CheckTable() override;
  HRESULT GetPortSpoolBehavior(QOTBaseUnknown_var port, int* behavior) override;
  HRESULT IsAllowedInSpool(const QOTBaseUnknown_var& object, QOTBoolean& allowed) override;
  HRESULT HasDifferentSpecificationRule(QOTBoolean& hasRule) override;
  HRESULT GetRouteEndSpoolBehavior(QOTIOrzRoute_var route, QOTBaseUnknown_var endPoint, int* behavior) override;
  HRESULT GetFastenerSpoolBehavior(const QOTUnicodeString& endStyle, int* behavior) override;

 private:
  HRESULT LookupSpoolBehaviour(const QOTILmvParm_var& subType, const QOTILmvParm_var& endStyle, int& behavior);
};

}  // namespace rvx
