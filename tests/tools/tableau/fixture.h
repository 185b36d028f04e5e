// Small builders and comparisons shared by the tableau tests. Values are
// written as exact fractions and converted to the number type under test.

#ifndef ZELVON_TESTS_TOOLS_TABLEAU_FIXTURE_H
#define ZELVON_TESTS_TOOLS_TABLEAU_FIXTURE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "libzelvon/matrix.h"
#include "libzelvon/rational.h"
#include "libzelvon/vector.h"

namespace tabletest {

using Zelvon::Rational;

// Declared without a general definition, so a number type other than the two specialized below
// fails to link.
template <class T> T Num(const Rational &x);
template <> inline Rational Num<Rational>(const Rational &x) { return x; }
template <> inline double Num<double>(const Rational &x) { return static_cast<double>(x); }

inline Rational Q(int n, int d = 1) { return Rational(n, d); }

// Builds a matrix with rows and columns counted from 1, so {{1, 2}, {3, 4}} puts 3 at (2, 1). The
// first row sets the column count, and each later row needs at least that many entries; an empty
// list gives no rows and no columns.
template <class T> Zelvon::Matrix<T> MakeMatrix(const std::vector<std::vector<Rational>> &rows) {
  const int ncols = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  Zelvon::Matrix<T> m(1, static_cast<int>(rows.size()), 1, ncols);
  for (size_t i = 0; i < rows.size(); i++) {
    for (int j = 0; j < ncols; j++) {
      m(static_cast<int>(i) + 1, j + 1) = Num<T>(rows[i][j]);
    }
  }
  return m;
}

template <class T> Zelvon::Vector<T> MakeVector(const std::vector<Rational> &values) {
  // An empty list gives the range 1 to 0, a vector of length 0.
  Zelvon::Vector<T> v(1, static_cast<int>(values.size()));
  for (size_t i = 0; i < values.size(); i++) {
    v[static_cast<int>(i) + 1] = Num<T>(values[i]);
  }
  return v;
}

inline std::string Text(const Rational &x) {
  std::ostringstream s;
  s << x;
  return s.str();
}

// Exact for Rational, within 1e-9 (relative to the magnitude) for double.
inline ::testing::AssertionResult Same(const Rational &actual, const Rational &expected) {
  if (actual == expected) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << Text(actual) << " != " << Text(expected);
}

inline ::testing::AssertionResult Same(double actual, const Rational &expected) {
  const double e = static_cast<double>(expected);
  // The floor of 1 keeps the tolerance at 1e-9 for small expected values, so an expected 0 does
  // not demand an exact 0; an expected 1000 allows 1e-6.
  const double scale = std::max(1.0, std::fabs(e));
  // A NaN fails this comparison and is reported as a mismatch.
  if (std::fabs(actual - e) <= 1e-9 * scale) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << actual << " != " << e;
}

template <class T>
::testing::AssertionResult SameVector(const Zelvon::Vector<T> &actual,
                                      const std::vector<Rational> &expected) {
  // Checked first, because the loop indexes expected by the range of actual.
  if (actual.Length() != static_cast<int>(expected.size())) {
    return ::testing::AssertionFailure() << "length " << actual.Length();
  }
  for (int i = actual.First(); i <= actual.Last(); i++) {
    // Shifts to the 0-based list, so a vector over 2 to 4 is compared with entries 0 to 2.
    auto r = Same(actual[i], expected[i - actual.First()]);
    if (!r) {
      return r << " at index " << i;
    }
  }
  return ::testing::AssertionSuccess();
}

} // namespace tabletest

#endif // ZELVON_TESTS_TOOLS_TABLEAU_FIXTURE_H
