#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <runtime/QOTError.h>

#include "host/authoring/Measure.h"
#include "host/authoring/Routes.h"
#include "host/runtime/Module.h"

std::ostream& operator<<(std::ostream& out, const QOTMathPoint& point);
std::ostream& operator<<(std::ostream& out, const QOTMathVector& vector);
std::ostream& operator<<(std::ostream& out, const QOTUnicodeString& text);

namespace test {

using namespace host;
using Points = std::vector<QOTMathPoint>;

inline constexpr double kTolerance = 1e-6;

/// The module under test, loaded and registered.
const Module& TheModule();

/// An empty model, with the module loaded.
class ModelTest : public testing::Test {
 protected:
  ModelTest();

  QOTBaseUnknown* Root() const { return model_.Root(); }

 private:
  Model model_;
};

// For EXPECT_TRUE.
testing::AssertionResult IsAt(const QOTMathPoint& actual, const QOTMathPoint& expected, double tolerance = kTolerance);
testing::AssertionResult AreAt(const Points& actual, const Points& expected, double tolerance = kTolerance);
testing::AssertionResult PointsAlong(const QOTMathVector& actual, const QOTMathVector& expected,
                                     double tolerance = kTolerance);
testing::AssertionResult Spans(const Box& actual, const QOTMathPoint& low, const QOTMathPoint& high,
                               double tolerance = kTolerance);

/// A quarter turn about Z, then a shift: (x, y, z) goes to (shift.x - y, shift.y + x, shift.z + z).
QOTMathTransformation QuarterTurnThen(const QOTMathVector& shift);

/// Defines an environment variable for as long as it lives.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(const char* name, const char* value = "1");
  ~ScopedEnvironment() { Undefine(name_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  static void Undefine(const char* name);

 private:
  const char* name_;
};

/// The base of a stand-in: an object of a late type, which answers the interfaces that it lists.
template <class... Interfaces>
class StandIn : public QOTExtends<Object, Interfaces...> {
 public:
  explicit StandIn(const char* lateType) : lateType_(lateType) {}
  const char* IsA() const override { return lateType_; }

 private:
  const char* lateType_;
};

}  // namespace test
