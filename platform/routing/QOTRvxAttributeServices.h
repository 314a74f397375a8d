#pragma once

#include <knowledge/QOTILmvParm.h>

/// Angles count as the same within this many radians, or within this share of their size.
inline constexpr double QOTRvxAngleDelta = 1e-3;
inline constexpr double QOTRvxToleranceRatio = 1e-6;

class QOTRvxAttributeServices {
 public:
  /// Whether `value` lies within `delta` of `reference`, or within the share `ratio` of it.
  static bool IsInTolerance(double value, double reference, double delta, double ratio);

  /// An attribute of a domain object, as text and as a parameter. An empty discipline is the object's own.
  static HRESULT GetObjectAttribute(const QOTUnicodeString& discipline, QOTBaseUnknown* object,
                                    const QOTUnicodeString& name, QOTUnicodeString& text, QOTILmvParm_var& value);
};
