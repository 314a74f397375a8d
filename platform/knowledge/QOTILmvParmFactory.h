#pragma once

#include <knowledge/QOTILmvParameterSet.h>

/// Each operation gives null when the parameter cannot be made.
QOT_DECLARE_INTERFACE(QOTILmvParmFactory);
class QOTILmvParmFactory : public QOTInterface<IID_QOTILmvParmFactory> {
 public:
  virtual QOTILmvParm_var CreateLength(const QOTUnicodeString& name, double metres) = 0;
  virtual QOTILmvParm_var CreateAngle(const QOTUnicodeString& name, double radians) = 0;
  virtual QOTILmvParm_var CreateReal(const QOTUnicodeString& name, double value) = 0;
  virtual QOTILmvParm_var CreateInteger(const QOTUnicodeString& name, int value) = 0;
  virtual QOTILmvParm_var CreateBoolean(const QOTUnicodeString& name, bool value) = 0;
  virtual QOTILmvParm_var CreateString(const QOTUnicodeString& name, const QOTUnicodeString& value) = 0;
};

QOT_DECLARE_INTERFACE(QOTILmvRelationFactory);
class QOTILmvRelationFactory : public QOTInterface<IID_QOTILmvRelationFactory> {
 public:
  /// Makes `output` follow `body`: an arithmetic expression in which a1, a2, ... stand for the inputs.
  virtual QOTILmvRelation_var CreateFormula(const QOTUnicodeString& name, const QOTUnicodeString& comment,
                                            const QOTUnicodeString& family, const QOTILmvParm_var& output,
                                            const QOTListValQOTILmvParm_var& inputs, const QOTUnicodeString& body,
                                            QOTBaseUnknown* publisher, QOTLmv::Boolean useRealNames) = 0;
  virtual QOTILmvParameterSet_var CreateParameterSet(const QOTUnicodeString& name) = 0;
};

class QOTLmvGlobalFunctions {
 public:
  /// The factory of parameters that no model stores.
  static QOTILmvParmFactory_var GetVolatileFactory();
};

class QOTParmDictionary {
 public:
  /// The factory that QOTLmvGlobalFunctions::GetVolatileFactory gives.
  static QOTILmvParmFactory_var GetVolatileFactory() { return QOTLmvGlobalFunctions::GetVolatileFactory(); }
};
