#pragma once

#include <knowledge/QOTIType.h>
#include <product/QOTIMaterialReference.h>
#include <runtime/QOTList.h>

// What a material says for a simulation. Values are in SI units, and every pointer that is handed out is counted.

inline constexpr char kSimulationContentKind[] = "TYRMaterialDomain";

QOT_DECLARE_INTERFACE(QOTIMaterialDomainContent);
class QOTIMaterialDomainContent : public QOTInterface<IID_QOTIMaterialDomainContent> {};

QOT_DECLARE_INTERFACE(QOTIMaterialDomain);
class QOTIMaterialDomain : public QOTInterface<IID_QOTIMaterialDomain> {
 public:
  virtual bool IsOfType(QOTIType* type) = 0;
  virtual HRESULT GetContent(const QOTUnicodeString& kind, QOTIMaterialDomainContent** content) = 0;
};

/// The content of a simulation domain: behaviours, each of which answers one of the last three interfaces here.
QOT_DECLARE_INTERFACE(TYRIMatMaterialDomain);
class TYRIMatMaterialDomain : public QOTInterface<IID_TYRIMatMaterialDomain> {
 public:
  virtual HRESULT ListContents(QOTListPtrQOTBaseUnknown& behaviours) = 0;
};

/// A table of values, from row 1.
QOT_DECLARE_INTERFACE(TYRIMatProperty);
class TYRIMatProperty : public QOTInterface<IID_TYRIMatProperty> {
 public:
  virtual HRESULT GetValue(int row, double& value) = 0;
};

QOT_DECLARE_INTERFACE(TYRIIsotropicElasticityAccess);
class TYRIIsotropicElasticityAccess : public QOTInterface<IID_TYRIIsotropicElasticityAccess> {
 public:
  enum Property { kYoungsModulus = 1, kPoissonsRatio = 2 };
  virtual HRESULT GetProperty(int index, TYRIMatProperty** property) = 0;
};

QOT_DECLARE_INTERFACE(TYRIMatDensity);
class TYRIMatDensity : public QOTInterface<IID_TYRIMatDensity> {
 public:
  enum Property { kDensity = 1 };
  virtual bool HasDirectValue() = 0;
  virtual double GetDirectValue() = 0;
  virtual HRESULT GetProperty(int index, TYRIMatProperty** property) = 0;
};

QOT_DECLARE_INTERFACE(TYRIMatExpansion);
class TYRIMatExpansion : public QOTInterface<IID_TYRIMatExpansion> {
 public:
  enum Property { kExpansionCoefficient = 1 };
  virtual HRESULT GetProperty(int index, TYRIMatProperty** property) = 0;
};
