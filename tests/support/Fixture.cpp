/*
 * Prints points, vectors and texts for gtest's messages, and compares geometry within a tolerance.
 * The comparisons build on one another: Spans hands its two corners to AreAt, AreAt asks IsAt
 * point by point, and IsAt measures both points from the origin for PointsAlong. The rest loads
 * the module once, starts a ModelTest without a last error, and sets or removes environment
 * variables.
 */
#include "tests/support/Fixture.h"

#include <cstdlib>

std::ostream& operator<<(std::ostream& out, const QOTMathPoint& point) { return out << point - QOTMathPoint{}; }

std::ostream& operator<<(std::ostream& out, const QOTMathVector& vector) {
  return out << '(' << vector.x << ", " << vector.y << ", " << vector.z << ')';
}

std::ostream& operator<<(std::ostream& out, const QOTUnicodeString& text) { return out << '"' << text.Utf8() << '"'; }

namespace test {

const Module& TheModule() {
  // The first call loads the module and later calls share it, as a local static is initialised
  // once.
  static const Module module = LoadModule("QOTRvxModelerImpl");
  return module;
}

ModelTest::ModelTest() {
  TheModule();
  // An error that an earlier test left would otherwise be read as this test's own.
  QOTError::QOTCleanLastError();
}

testing::AssertionResult PointsAlong(const QOTMathVector& actual, const QOTMathVector& expected, double tolerance) {
  if ((actual - expected).Norm() <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << actual << " is not " << expected;
}

testing::AssertionResult IsAt(const QOTMathPoint& actual, const QOTMathPoint& expected, double tolerance) {
  return PointsAlong(actual - QOTMathPoint{}, expected - QOTMathPoint{}, tolerance);
}

testing::AssertionResult AreAt(const Points& actual, const Points& expected, double tolerance) {
  // The sizes come first, since the loop indexes both lists by the size of the actual one.
  if (actual.size() != expected.size()) {
    return testing::AssertionFailure() << testing::PrintToString(actual) << " is not "
                                       << testing::PrintToString(expected);
  }
  for (std::size_t i = 0; i < actual.size(); ++i) {
    if (auto same = IsAt(actual[i], expected[i], tolerance); !same) {
      return same << " at point " << i + 1 << " of " << actual.size();
    }
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult Spans(const Box& actual, const QOTMathPoint& low, const QOTMathPoint& high, double tolerance) {
  return AreAt({actual.low, actual.high}, {low, high}, tolerance);
}

QOTMathTransformation QuarterTurnThen(const QOTMathVector& shift) {
  // X turns to J and Y to -I: with the shift (0, 0, 50), (1, 0, 0) goes to (0, 1, 50).
  return QOTMathTransformation(QOTMathAxis{QOTMathPoint{} + shift, QOTMathJ, -QOTMathI, QOTMathK});
}

#ifdef _WIN32
ScopedEnvironment::ScopedEnvironment(const char* name, const char* value) : name_(name) { _putenv_s(name, value); }
// An empty value makes _putenv_s remove the variable.
void ScopedEnvironment::Undefine(const char* name) { _putenv_s(name, ""); }
#else
ScopedEnvironment::ScopedEnvironment(const char* name, const char* value) : name_(name) { setenv(name, value, 1); }
void ScopedEnvironment::Undefine(const char* name) { unsetenv(name); }
#endif

}  // namespace test
