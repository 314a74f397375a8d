#pragma once

#include <algorithm>
#include <vector>

#include <math/QOTMathVector.h>

#include "support/Units.h"

// The solver's forms: coordinates in metres, in arrays that were made with new[] and that it deletes.
namespace rvx {

inline QOTMathVector InMetres(const QOTMathPoint& p) { return {ToMetres(p.x), ToMetres(p.y), ToMetres(p.z)}; }
inline QOTMathPoint InMillimetres(const QOTMathVector& v) {
  return {ToMillimetres(v.x), ToMillimetres(v.y), ToMillimetres(v.z)};
}

template <class T>
T* NewArray(const std::vector<T>& values) {
  T* array = new T[values.size()];
  std::ranges::copy(values, array);
  return array;
}

inline double* NewArray(const std::vector<QOTMathVector>& vectors) {
  std::vector<double> components;
  for (const QOTMathVector& vector : vectors) components.insert(components.end(), {vector.x, vector.y, vector.z});
  return NewArray(components);
}

/// The vector at a 0-based place of an array that has `stride` values for each.
inline QOTMathVector VectorAt(const double* array, std::ptrdiff_t place, std::ptrdiff_t stride = 3) {
  const double* first = array + place * stride;
  return {first[0], first[1], first[2]};
}

/// Empty for a list that is absent.
template <class T>
std::vector<T> CopyOf(const QOTList<T>* list) {
  return list ? std::vector<T>(list->begin(), list->end()) : std::vector<T>();
}

}  // namespace rvx
