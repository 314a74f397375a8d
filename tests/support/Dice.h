#pragma once

#include <random>

#include <math/QOTMathTransformation.h>

namespace test {

/// The numbers of a randomised test, from its seed. Gives the same numbers with every standard library, which the
/// distributions do not.
class Dice {
 public:
  explicit Dice(unsigned seed) : engine_(seed) {}

  int Roll(int low, int high) { return low + static_cast<int>(engine_() % static_cast<unsigned>(high - low + 1)); }
  bool Toss() { return Roll(0, 1) == 1; }
  bool OneIn(int count) { return Roll(1, count) == 1; }
  QOTMathVector Shift(int reach) {
    return {1.0 * Roll(-reach, reach), 1.0 * Roll(-reach, reach), 1.0 * Roll(-reach, reach)};
  }

  /// None one time in four, else a turn about a random axis and a shift.
  QOTMathTransformation Placement() {
    if (Roll(1, 4) == 1) return {};
    const QOTMathVector axis = Shift(9) + QOTMathVector{0.5, 0, 0};
    const QOTMathTransformation turn = QOTMathTransformation::Rotation(axis, Roll(0, 359) * QOTPI / 180);
    return QOTMathTransformation::Translation(Shift(5000)) * turn;
  }

 private:
  std::mt19937 engine_;
};

}  // namespace test
