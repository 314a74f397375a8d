#pragma once

#include <runtime/QOTInterface.h>
#include <runtime/QOTList.h>

// The attributes of an insulation. The two lengths are in metres.
inline constexpr char kInsulationTypeAttribute[] = "V_InsulationType";
inline constexpr char kInsulationThicknessAttribute[] = "V_InsulationThickness";
/// Follows the guide of a route's insulation, and cannot be written once there is one.
inline constexpr char kInsulationLengthAttribute[] = "V_Length";

/// A route or a part, as what carries insulations. A route carries those that its curve guides.
QOT_DECLARE_INTERFACE(QOTIOrzInsulatedPart);
class QOTIOrzInsulatedPart : public QOTInterface<IID_QOTIOrzInsulatedPart> {
 public:
  virtual HRESULT IsInsulated(bool& insulated) = 0;
  /// Appends the insulation occurrences, counted.
  virtual HRESULT ListInsulations(QOTListPtrQOTBaseUnknown& insulations) = 0;
};

/// An insulation, of a route or of a part.
QOT_DECLARE_INTERFACE(QOTIOrzInsulation);
class QOTIOrzInsulation : public QOTInterface<IID_QOTIOrzInsulation> {
 public:
  /// The occurrence that carries the insulation, counted. Fails while there is none.
  virtual HRESULT GetInsulatedObject(QOTBaseUnknown** insulated) = 0;
};
