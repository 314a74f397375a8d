/*
 * Keeps the lower triangle of a band in a flat array and copies it into an Eigen matrix to
 * factorize it. The sparsity pattern is laid out and analysed once, in the constructor, so each
 * Factorize does only the numeric work. Fill the matrix first, then decouple, factorize and solve;
 * Solve sees no change made after the last Factorize.
 */
#include "host/math/BandMatrix.h"

#include <algorithm>

#include <Eigen/SparseCholesky>

namespace host {

struct BandMatrix::Factors {
  Eigen::SparseMatrix<double> upper;
  // A band fills in nothing outside itself, so no reordering can improve on it.
  Eigen::SimplicialLLT<Eigen::SparseMatrix<double>, Eigen::Upper, Eigen::NaturalOrdering<int>> cholesky;
};

BandMatrix::BandMatrix(int size, int reach)
    : size_(size), reach_(reach), band_(std::size_t{1} * size * (reach + 1)), factors_(std::make_unique<Factors>()) {
  Eigen::SparseMatrix<double>& upper = factors_->upper;
  upper.resize(size, size);
  // An upper limit, since the first columns are cut short: size 4 and reach 2 reserve 12 places
  // and use 9.
  upper.reserve(std::ssize(band_));
  for (int column = 0; column < size; ++column) {
    upper.startVec(column);
    for (int row = std::max(column - reach, 0); row <= column; ++row) upper.insertBack(row, column) = 0.0;
  }
  upper.finalize();
  factors_->cholesky.analyzePattern(upper);
}

BandMatrix::~BandMatrix() = default;

void BandMatrix::Clear() { std::ranges::fill(band_, 0.0); }

void BandMatrix::Decouple(int index) {
  for (int other = std::max(index - reach_, 0); other < std::min(index + reach_ + 1, size_); ++other) {
    At(std::max(index, other), std::min(index, other)) = other == index ? 1.0 : 0.0;
  }
}

bool BandMatrix::Factorize() {
  double* value = factors_->upper.valuePtr();
  for (int row = 0; row < size_; ++row) {
    // Must visit the entries in the order in which the constructor inserted them. A row of the
    // lower triangle is a column of the upper one.
    for (int column = std::max(row - reach_, 0); column <= row; ++column) *value++ = At(row, column);
  }
  factors_->cholesky.factorize(factors_->upper);
  return factors_->cholesky.info() == Eigen::Success;
}

void BandMatrix::Solve(std::vector<double>& values) const {
  // Maps the caller's storage, so the solution overwrites it; it must hold size_ numbers.
  Eigen::Map<Eigen::VectorXd> unknowns(values.data(), size_);
  factors_->cholesky.matrixL().solveInPlace(unknowns);
  factors_->cholesky.matrixU().solveInPlace(unknowns);
}

}  // namespace host
