#pragma once

#include <runtime/QOTInterface.h>
#include <runtime/QOTList.h>

namespace QOTLmv {
using Boolean = bool;
}

/// The value that a parameter held when it was asked. Lengths are in metres, angles in radians.
QOT_DECLARE_INTERFACE(QOTILmvInst);
class QOTILmvInst : public QOTInterface<IID_QOTILmvInst> {
 public:
  /// 0 for a text that is not a number.
  virtual double AsReal() = 0;
  virtual QOTUnicodeString AsString() = 0;

  double GetRealValue() { return AsReal(); }
  QOTUnicodeString GetStringValue() { return AsString(); }
};

/// What computes a parameter from others.
QOT_DECLARE_INTERFACE(QOTILmvRelation);
class QOTILmvRelation : public QOTInterface<IID_QOTILmvRelation> {};

/// The range of the values that a parameter may be given. The bounds of a length are in millimetres.
QOT_DECLARE_INTERFACE(QOTIParmManipulator);
class QOTIParmManipulator : public QOTInterface<IID_QOTIParmManipulator> {
 public:
  enum Bound { kUnbounded = 0, kIncluded = 1, kExcluded = 2 };
  virtual HRESULT SetRange(double lower, Bound lowerBound, double upper, Bound upperBound) = 0;
};

QOT_DECLARE_INTERFACE(QOTILmvParm);
class QOTILmvParm : public QOTInterface<IID_QOTILmvParm> {
 public:
  virtual QOTUnicodeString GetName() = 0;
  virtual HRESULT Rename(const QOTUnicodeString& name) = 0;

  virtual QOTLmv::Boolean HasValue() = 0;
  QOTLmv::Boolean IsValueSet() { return HasValue(); }
  /// Null when the parameter holds no value.
  virtual QOTILmvInst_var GetValue() = 0;
  virtual QOTUnicodeString GetValueAsString() = 0;

  /// Fails for a value that is not finite or not of the parameter's kind, and while a relation drives the parameter.
  virtual HRESULT SetRealValue(double value) = 0;
  virtual HRESULT SetIntegerValue(int value) = 0;

  virtual QOTILmvRelation_var GetDrivingRelation() = 0;

  /// Null for a parameter that has none yet.
  virtual QOTIParmManipulator_var GetRangeControl() = 0;
  /// The one that the parameter has, or else a new one without bounds.
  virtual QOTIParmManipulator_var CreateRangeControl() = 0;
  QOTIParmManipulator_var GetManipulator() { return CreateRangeControl(); }
};

/// A parameter as a model stores it.
QOT_DECLARE_INTERFACE(QOTIParmAsStored);
class QOTIParmAsStored : public QOTInterface<IID_QOTIParmAsStored> {
 public:
  virtual HRESULT SetStoredValue(double value) = 0;
};

using QOTListValQOTILmvParm_var = QOTList<QOTILmvParm_var>;
