#pragma once

#include <array>

#include <knowledge/QOTILmvParm.h>
#include <math/QOTMathVector.h>
#include <product/QOTIPLMComponent.h>

/// A part that is placed on routes: an occurrence of it, or its reference. Angles are in radians.
QOT_DECLARE_INTERFACE(QOTIRvxPart);
class QOTIRvxPart : public QOTInterface<IID_QOTIRvxPart> {
 public:
  /// How a new occurrence of the part obtains its reference.
  enum ReferenceMode {
    kNoMode = -1,
    kNotNewFrom = 0,
    kReuseReference = 1,  ///< Only for routes.
    kReuseOrNewReference = 2,
    kNewReference = 3,
  };

  virtual HRESULT GetMaterialName(QOTUnicodeString& name) = 0;
  /// The material is looked up by its name, and opened into `bag`.
  virtual HRESULT SetMaterial(const QOTUnicodeString& name, QOTOmbLifeCycleRootsBag* bag) = 0;
  /// Gives `target` the core material of this part. `loaded` says that the material need not be loaded first.
  virtual HRESULT ApplyMaterial(QOTBaseUnknown* target, bool loaded) = 0;
  /// S_FALSE when there is none.
  virtual HRESULT RemoveMaterial() = 0;

  /// The bottom face of the part's box, and the corner above the first, in global coordinates.
  virtual HRESULT GetPartAxis(std::array<QOTMathPoint, 4>& base, QOTMathPoint& top) = 0;
  /// The corners of the part's box, around the bottom face and then around the top one: in global coordinates, unless
  /// `local` is set. The other three points are always in the part's own.
  virtual HRESULT GetPartPosition(std::array<QOTMathPoint, 8>& corners, QOTMathPoint& baseCentre, QOTMathPoint& low,
                                  QOTMathPoint& high, bool local) = 0;

  virtual HRESULT GetCutElbowAngle(bool& found, double& angle) = 0;
  virtual HRESULT SetCutElbowAngle(const double& angle) = 0;
  virtual HRESULT UpdatePart(bool silent) = 0;

  /// S_FALSE with a default when no mode is stored.
  virtual HRESULT GetReferenceMode(int& mode) = 0;
  /// S_FALSE when the mode is stored already.
  virtual HRESULT SetReferenceMode(const int& mode) = 0;
  virtual HRESULT CheckInstantiationRule(bool& mayMakeReference, QOTUnicodeString& rule) = 0;

  /// Whether the part would have to be cut to the angle that a parameter holds, and can be.
  virtual HRESULT CheckBendAngle(QOTBaseUnknown* angle, bool& needsCut) = 0;
  /// Whether the part has two ports, of different sizes.
  virtual HRESULT ComparePortAttribute(bool& differ) = 0;
  virtual HRESULT IsSimpleBeadFastener(bool& isFastener) = 0;
  /// Counted. Succeeds with null when the part has no such parameter.
  virtual HRESULT FindPartParameter(const QOTUnicodeString& setName, const QOTUnicodeString& name,
                                    QOTILmvParm** parameter) = 0;
};
