#pragma once

#include <runtime/QOTInterface.h>
#include <runtime/QOTList.h>

// An `insulation` is an insulation occurrence. Thicknesses are in metres.

/// The entry to the insulation of any occurrence. It hands a call on to QOTIRvxInsulatedRoute or QOTIRvxInsulatedPart.
QOT_DECLARE_INTERFACE(QOTIRvxInsulated);
class QOTIRvxInsulated : public QOTInterface<IID_QOTIRvxInsulated> {
 public:
  // For a route.
  virtual HRESULT CheckSpanOverlap(int start, int end, int* result) = 0;
  virtual HRESULT InsulateSpan(QOTBaseUnknown* insulation, int start, int end, const QOTUnicodeString& type,
                               double thickness) = 0;

  // For a part.
  virtual HRESULT CheckNotAlreadyInsulated(int option) = 0;
  virtual HRESULT CreateInsulationShape(QOTBaseUnknown* insulation, int shapeType, int bendMode,
                                        const QOTUnicodeString& type, double thickness, int* portCount,
                                        QOTListValQOTBaseUnknown_var* ports, QOTRawCollPV* groups,
                                        QOTListValQOTUnicodeString* sizes) = 0;
  virtual HRESULT SetPartInsulationValue(QOTBaseUnknown* first, QOTBaseUnknown* second, double value,
                                         QOTBaseUnknown* fourth) = 0;

  /// An empty list stands for all of the occurrence's insulations. S_FALSE when there is nothing to remove.
  virtual HRESULT RemoveInsulations(const QOTListPtrQOTBaseUnknown& insulations) = 0;
  /// Writes both, and sizes the layers again when the thickness changed.
  virtual HRESULT SetInsulationAttributes(QOTBaseUnknown* insulation, const QOTUnicodeString& type,
                                          double thickness) = 0;
  virtual HRESULT SetInsulationType(QOTBaseUnknown* insulation, const QOTUnicodeString& type) = 0;
  /// E_FAIL too when the thickness is within 0.1 mm of the stored one, which then stays.
  virtual HRESULT SetInsulationThickness(QOTBaseUnknown* insulation, double thickness) = 0;
  virtual HRESULT ResizeInsulationLayers() = 0;

  /// For a part.
  virtual HRESULT ComputeInsulationPorts(int& count, QOTListValQOTBaseUnknown_var& ports, QOTRawCollPV& groups,
                                         QOTListValQOTUnicodeString& sizes) = 0;
};

/// A part as what is insulated by one generated shape.
QOT_DECLARE_INTERFACE(QOTIRvxInsulatedPart);
class QOTIRvxInsulatedPart : public QOTInterface<IID_QOTIRvxInsulatedPart> {
 public:
  /// Any other value is round too. A sphere is only for a part whose two ports are in line.
  enum ShapeType { kRectangularShape = 1, kRoundShape = 2, kSphericalShape = 3 };
  /// Any other value is swept too.
  enum BendMode { kSweptBend = 1, kMitredBend = 2 };

  virtual HRESULT SetPartInsulationValue(QOTBaseUnknown* first, QOTBaseUnknown* second, double value,
                                         QOTBaseUnknown* fourth) = 0;
  virtual HRESULT CheckNotAlreadyInsulated(int option) = 0;
  virtual HRESULT ReservedOperation() = 0;
  /// The last four are what ComputeInsulationPorts gave, or are all null.
  virtual HRESULT CreateInsulationShape(QOTBaseUnknown* insulation, int shapeType, int bendMode,
                                        const QOTUnicodeString& type, double thickness, int* portCount,
                                        QOTListValQOTBaseUnknown_var* ports, QOTRawCollPV* groups,
                                        QOTListValQOTUnicodeString* sizes) = 0;
  /// Each group is a new QOTRawCollint of the positions of parallel ports, which the caller deletes.
  virtual HRESULT ComputeInsulationPorts(int& count, QOTListValQOTBaseUnknown_var& ports, QOTRawCollPV& groups,
                                         QOTListValQOTUnicodeString& sizes) = 0;
};
