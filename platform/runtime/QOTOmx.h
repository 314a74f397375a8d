#pragma once

#include <vector>

#include <runtime/QOTHandle.h>

// The 0-based collections, and the smart reference that goes with them.

template <class T>
using QOTOmxBaseVector = std::vector<T>;

template <class T>
using QOTOmxArray = std::vector<T>;

template <class I>
using QOTOmxSR = QOTHandle<I>;
