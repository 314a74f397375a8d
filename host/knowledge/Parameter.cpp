#include "host/knowledge/Parameter.h"

#include <runtime/QOTCallbacks.h>

#include "host/math/Math.h"
#include "host/runtime/Dictionary.h"

namespace host {
namespace {

// Holds a copy, so it keeps showing the value from the moment GetValue made it.
class ValueObject final : public QOTImplements<QOTILmvInst> {
 public:
  explicit ValueObject(Value value) : value_(std::move(value)) {}
  double AsReal() override { return value_.Number(); }
  QOTUnicodeString AsString() override { return value_.ToText(); }

 private:
  Value value_;
};

class VolatileFactory final : public QOTImplements<ParameterFactory> {
  Ref<Parameter> CreateParameter(const QOTUnicodeString& name, const Value& value) override {
    return QOTMake<Parameter>(name, value);
  }
};

class StoredParameter final : public View<Parameter, QOTIParmAsStored> {
 public:
  HRESULT SetStoredValue(double value) override { return Subject().SetRealValue(value); }
};

const Offer<StoredParameter> kStoredParameter;

}  // namespace

HRESULT Relation::SetAlias(const QOTUnicodeString& alias) {
  if (!MayEdit()) return E_FAIL;
  name_ = alias;
  return S_OK;
}

const Value& Parameter::Content() {
  if (driver_) EnsureResult();
  return value_;
}

double Parameter::Millimetres() { return Number() * kMillimetresPerMetre; }

HRESULT Parameter::Assign(const Value& value) {
  const std::optional<Value> converted = value.ConvertedTo(value_.GetKind());
  if (!converted || driver_) return E_FAIL;
  // The range of a length is in millimetres while its value is in metres: 0.25 is tested as 250.
  const double unit = value_.GetKind() == Value::kLength ? kMillimetresPerMetre : 1.0;
  if (range_ && !range_->Admits(converted->Number() * unit)) return E_FAIL;
  // An equal value succeeds without dirtying or announcing anything. Setting 0 on an unset
  // parameter still counts as a change.
  if (*converted != value_) {
    value_ = *converted;
    MarkDependentsDirty();
    // Comes last, so that callbacks find the new value in place and the dependents already marked.
    if (publisher_) GetDefaultCallbackManager(publisher_)->DispatchCallbacks(QOTMake<QOTNotification>(), publisher_);
  }
  return S_OK;
}

QOTBaseUnknown_var Parameter::Publisher() {
  if (!publisher_) publisher_ = QOTMake<Object>();
  return publisher_;
}

HRESULT Parameter::Rename(const QOTUnicodeString& name) {
  if (IsDeleted()) return E_FAIL;
  name_ = name;
  return S_OK;
}

QOTILmvInst_var Parameter::GetValue() { return HasValue() ? QOTMake<ValueObject>(value_) : nullptr; }

QOTIParmManipulator_var Parameter::CreateRangeControl() {
  // Assign tests this same object, so bounds set through the returned control apply from the next
  // assignment.
  if (!range_) range_ = QOTMake<Range>();
  return range_;
}

HRESULT Parameter::Compute() {
  if (!driver_) return S_OK;
  const std::optional<double> number = driver_->Evaluate();
  const std::optional<Value> converted = number ? Value::Real(*number).ConvertedTo(value_.GetKind()) : std::nullopt;
  // value_ is still untouched here: 2.5 from the relation of an integer parameter fails and keeps
  // the old number.
  if (!converted) return E_FAIL;
  value_ = *converted;
  return S_OK;
}

QOTILmvParm_var ParameterFactory::CreateIfValid(const QOTUnicodeString& name, const Value& value) {
  // Converting a value to its own kind changes nothing, but rejects an infinite or NaN number,
  // which then yields null.
  return value.ConvertedTo(value.GetKind()) ? CreateParameter(name, value) : nullptr;
}

QOTILmvParm_var ParameterFactory::CreateLength(const QOTUnicodeString& name, double metres) {
  return CreateIfValid(name, Value::Length(metres));
}

QOTILmvParm_var ParameterFactory::CreateAngle(const QOTUnicodeString& name, double radians) {
  return CreateIfValid(name, Value::Angle(radians));
}

QOTILmvParm_var ParameterFactory::CreateReal(const QOTUnicodeString& name, double value) {
  return CreateIfValid(name, Value::Real(value));
}

QOTILmvParm_var ParameterFactory::CreateInteger(const QOTUnicodeString& name, int value) {
  return CreateIfValid(name, Value::Integer(value));
}

QOTILmvParm_var ParameterFactory::CreateBoolean(const QOTUnicodeString& name, bool value) {
  return CreateIfValid(name, Value::Boolean(value));
}

QOTILmvParm_var ParameterFactory::CreateString(const QOTUnicodeString& name, const QOTUnicodeString& value) {
  return CreateIfValid(name, Value::Text(value.Utf8()));
}

}  // namespace host

namespace host {
namespace {

thread_local const VolatileFactoryStandIn* currentStandIn = nullptr;

}  // namespace

VolatileFactoryStandIn::VolatileFactoryStandIn(QOTILmvParmFactory_var factory)
    : factory_(std::move(factory)), previous_(currentStandIn) {
  currentStandIn = this;
}

VolatileFactoryStandIn::~VolatileFactoryStandIn() { currentStandIn = previous_; }

const VolatileFactoryStandIn* VolatileFactoryStandIn::Current() { return currentStandIn; }

}  // namespace host

QOTILmvParmFactory_var QOTLmvGlobalFunctions::GetVolatileFactory() {
  const host::VolatileFactoryStandIn* standIn = host::VolatileFactoryStandIn::Current();
  if (standIn) return standIn->Factory();
  return QOTMake<host::VolatileFactory>();
}
