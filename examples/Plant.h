#pragma once

#include <string>

#include "host/authoring/Model.h"

namespace plant {

/// What one chapter of the story leaves to the next.
struct Plant {
  host::Model model;
  host::OccurrenceHandle steam;       ///< The main. After the split, its half before the valve.
  host::OccurrenceHandle downstream;  ///< Its half behind the valve.
  host::OccurrenceHandle condensate;  ///< Runs parallel to the main.
  host::OccurrenceHandle drain;       ///< Branches from the main.
  host::OccurrenceHandle valve;
};

// The chapters, in order. Each prints what it reads back from the model.
void LayOutTheMain(Plant& plant);
void TakeOutTheDetour(Plant& plant);
void InsulateTheMain(Plant& plant);
void CutInAValve(Plant& plant);
void InsulateTheFittings(Plant& plant);
void ExtendTheMain(Plant& plant);
void HangAHose(Plant& plant);
void CheckSpoolRules(Plant& plant);

/// Ends the program with the reason when a call has failed.
void Check(HRESULT result, const char* task);

std::string Text(const QOTMathPoint& point);
std::string Text(const QOTMathVector& vector);
/// Prints the name of a route, its points in global coordinates, and the insulation that it carries.
void PrintRoute(QOTBaseUnknown* route);

}  // namespace plant
