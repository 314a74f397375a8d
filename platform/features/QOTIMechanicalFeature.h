#pragma once

#include <features/QOTISpecObject.h>

QOT_DECLARE_INTERFACE(QOTIMechanicalFeature);
class QOTIMechanicalFeature : public QOTInterface<IID_QOTIMechanicalFeature> {
 public:
  virtual HRESULT MoveUnder(const QOTIMechanicalFeature_var& father) = 0;
};

/// A geometrical set, as where new features can go.
QOT_DECLARE_INTERFACE(QOTIBasicTool);
class QOTIBasicTool : public QOTInterface<IID_QOTIBasicTool> {};

/// A part.
QOT_DECLARE_INTERFACE(QOTIPrtManagement);
class QOTIPrtManagement : public QOTInterface<IID_QOTIPrtManagement> {
 public:
  /// Makes the set the part's current feature.
  virtual HRESULT SetCurrentTool(const QOTIBasicTool_var& tool) = 0;
  HRESULT SetCurrentFeature(const QOTIBasicTool_var& tool) { return SetCurrentTool(tool); }
};

/// A container.
QOT_DECLARE_INTERFACE(QOTIMechanicalRootFactory);
class QOTIMechanicalRootFactory : public QOTInterface<IID_QOTIMechanicalRootFactory> {
 public:
  virtual HRESULT CreateGeometricalSet(const QOTUnicodeString& name, const QOTISpecObject_var& father,
                                       QOTISpecObject_var& set) = 0;
};

inline constexpr char kPartPreferencesClass[] = "QOTMmuPartInfrastructurePreferencesCtrl";

/// The user's switch for the automatic update of parts. Made by QOTInstantiateComponent.
QOT_DECLARE_INTERFACE(QOTIMmiPartInfrastructurePreferencesAtt);
class QOTIMmiPartInfrastructurePreferencesAtt : public QOTInterface<IID_QOTIMmiPartInfrastructurePreferencesAtt> {
 public:
  virtual HRESULT GetFlag(bool& on) = 0;
  virtual HRESULT SetFlag(bool on) = 0;
};
