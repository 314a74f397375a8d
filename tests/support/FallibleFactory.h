#pragma once

#include <knowledge/QOTILmvParmFactory.h>

#include "host/knowledge/Parameter.h"
#include "tests/support/Fixture.h"

namespace test {

/// A factory of transient parameters that makes none from the n-th request on, and is the platform's until then.
class FallibleFactory final : public StandIn<QOTILmvParmFactory> {
 public:
  explicit FallibleFactory(int failing) : StandIn("VolatileFactory"), failing_(failing) {}

  QOTILmvParm_var CreateLength(const QOTUnicodeString& name, double metres) override {
    return Made(platform_->CreateLength(name, metres));
  }
  QOTILmvParm_var CreateAngle(const QOTUnicodeString& name, double radians) override {
    return Made(platform_->CreateAngle(name, radians));
  }
  QOTILmvParm_var CreateReal(const QOTUnicodeString& name, double value) override {
    return Made(platform_->CreateReal(name, value));
  }
  QOTILmvParm_var CreateInteger(const QOTUnicodeString& name, int value) override {
    return Made(platform_->CreateInteger(name, value));
  }
  QOTILmvParm_var CreateBoolean(const QOTUnicodeString& name, bool value) override {
    return Made(platform_->CreateBoolean(name, value));
  }
  QOTILmvParm_var CreateString(const QOTUnicodeString& name, const QOTUnicodeString& value) override {
    return Made(platform_->CreateString(name, value));
  }

 private:
  QOTILmvParm_var Made(const QOTILmvParm_var& parameter) { return --failing_ > 0 ? parameter : nullptr; }

  const QOTILmvParmFactory_var platform_ = QOTLmvGlobalFunctions::GetVolatileFactory();
  int failing_;
};

/// For as long as it lives, the n-th transient parameter that is asked for, and those after it, cannot be made.
struct FailingParameters {
  explicit FailingParameters(int failing) : standIn(QOTMake<FallibleFactory>(failing)) {}
  host::VolatileFactoryStandIn standIn;
};

}  // namespace test
