#pragma once

#include <memory>
#include <vector>

namespace host {

/// A symmetric matrix that is zero beyond `reach` places from its diagonal, and the linear systems that it poses.
/// Every operation takes time in proportion to the size.
class BandMatrix {
 public:
  BandMatrix(int size, int reach);
  ~BandMatrix();

  void Clear();
  /// Only the lower triangle is kept, so a caller adds both halves of a symmetric term.
  void Add(int row, int column, double value) {
    if (row >= column) At(row, column) += value;
  }
  /// Takes an unknown out of the system: it becomes its own right-hand side.
  void Decouple(int index);

  /// False when the matrix is not positive definite.
  bool Factorize();
  /// Replaces a right-hand side by its solution under the last factorization.
  void Solve(std::vector<double>& values) const;

 private:
  struct Factors;
  double& At(int row, int column) { return band_[column * reach_ + row]; }

  int size_;
  int reach_;
  std::vector<double> band_;
  std::unique_ptr<Factors> factors_;
};

}  // namespace host
