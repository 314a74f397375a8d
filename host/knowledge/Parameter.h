#pragma once

#include <knowledge/QOTILmvParmFactory.h>
#include <runtime/QOTIAlias.h>

#include "host/knowledge/Node.h"
#include "host/knowledge/Range.h"
#include "host/knowledge/Value.h"

namespace host {

/// A node whose result drives a parameter.
class Relation : public Class<Relation, Node, QOTILmvRelation, QOTIAlias> {
 public:
  explicit Relation(QOTUnicodeString name) : name_(std::move(name)) {}

  /// From the last results of the inputs; nothing when they give no value.
  virtual std::optional<double> Evaluate() = 0;

  QOTUnicodeString GetAlias() override { return name_; }
  HRESULT SetAlias(const QOTUnicodeString& alias) override;

 private:
  QOTUnicodeString name_;
};

class Parameter final : public Class<Parameter, Node, QOTILmvParm> {
 public:
  Parameter(QOTUnicodeString name, Value value) : name_(std::move(name)), value_(std::move(value)) {}

  const QOTUnicodeString& Name() const { return name_; }
  const Value& Content();
  double Number() { return Content().Number(); }
  /// A length parameter's value in the unit of geometry.
  double Millimetres();

  /// Fails when the parameter's kind or range cannot hold the value, or a relation drives the parameter.
  HRESULT Assign(const Value& value);
  Relation* Driver() const { return driver_.Get(); }
  void DriveBy(Relation* relation) { driver_.Set(relation); }

  /// What announces each value that is assigned from now on.
  QOTBaseUnknown_var Publisher();

  QOTUnicodeString GetName() override { return name_; }
  HRESULT Rename(const QOTUnicodeString& name) override;
  QOTLmv::Boolean HasValue() override { return Content().IsSet(); }
  QOTILmvInst_var GetValue() override;
  QOTUnicodeString GetValueAsString() override { return Content().ToText(); }
  HRESULT SetRealValue(double value) override { return Edit(Value::Real(value)); }
  HRESULT SetIntegerValue(int value) override { return Edit(Value::Integer(value)); }
  QOTILmvRelation_var GetDrivingRelation() override { return driver_.Get(); }
  QOTIParmManipulator_var GetRangeControl() override { return range_; }
  QOTIParmManipulator_var CreateRangeControl() override;

 private:
  HRESULT Edit(const Value& value) { return MayEdit() ? Assign(value) : E_FAIL; }
  HRESULT Compute() override;
  bool ExistsForItsUsers() const override { return true; }

  QOTUnicodeString name_;
  Ref<Range> range_;
  Value value_;
  LinkTo<Relation> driver_{*this};
  QOTBaseUnknown_var publisher_;
};

/// A parameter factory, less the choice of where the parameters are kept.
class ParameterFactory : public QOTILmvParmFactory {
 public:
  QOTILmvParm_var CreateLength(const QOTUnicodeString& name, double metres) override;
  QOTILmvParm_var CreateAngle(const QOTUnicodeString& name, double radians) override;
  QOTILmvParm_var CreateReal(const QOTUnicodeString& name, double value) override;
  QOTILmvParm_var CreateInteger(const QOTUnicodeString& name, int value) override;
  QOTILmvParm_var CreateBoolean(const QOTUnicodeString& name, bool value) override;
  QOTILmvParm_var CreateString(const QOTUnicodeString& name, const QOTUnicodeString& value) override;

 private:
  QOTILmvParm_var CreateIfValid(const QOTUnicodeString& name, const Value& value);
  virtual Ref<Parameter> CreateParameter(const QOTUnicodeString& name, const Value& value) = 0;
};

/// For as long as it lives, the volatile factory of this thread is the one given, which may be null: a test sees how
/// a caller copes without one.
class VolatileFactoryStandIn {
 public:
  explicit VolatileFactoryStandIn(QOTILmvParmFactory_var factory);
  ~VolatileFactoryStandIn();
  VolatileFactoryStandIn(const VolatileFactoryStandIn&) = delete;
  VolatileFactoryStandIn& operator=(const VolatileFactoryStandIn&) = delete;

  static const VolatileFactoryStandIn* Current();
  const QOTILmvParmFactory_var& Factory() const { return factory_; }

 private:
  QOTILmvParmFactory_var factory_;
  const VolatileFactoryStandIn* previous_;
};

}  // namespace host
