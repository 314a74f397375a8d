#pragma once

#include <string>

#include <math/QOTMathVector.h>
#include <runtime/QOTBaseUnknown.h>

namespace plant {

/// Ends the program with the reason when a call has failed.
void Check(HRESULT result, const char* task);

std::string Text(const QOTMathPoint& point);
std::string Text(const QOTMathVector& vector);
/// Prints the name of a route and its points, in global coordinates.
void PrintRoute(QOTBaseUnknown* route);

// The scenes. Each builds what it needs under `site`, and prints what it reads back from the model.
void LayOutAPipe(QOTBaseUnknown* site);
void HangAHose(QOTBaseUnknown* site);
void InsulateFittings(QOTBaseUnknown* site);
void CheckSpoolRules();
void TakeOutAPoint(QOTBaseUnknown* site);
void InsulateAPipe(QOTBaseUnknown* site);
void SplitAPipe(QOTBaseUnknown* site);
void MergeTwoPipes(QOTBaseUnknown* site);

}  // namespace plant
