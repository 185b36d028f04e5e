// Pivoting: a floating-point pivot costs one solve with the factors plus an
// eta matrix, with refactorisations amortised by the operation-count rule, so
// a run of pivots must stay near quadratic in the rows per pivot; an exact
// pivot is one fraction-free elimination step over the stored columns.

#include <benchmark/benchmark.h>

#include <random>

#include "libzelvon/rational.h"
#include "tools/tableau/lptab.h"
#include "tools/tableau/tableau.h"

using namespace Zelvon;

namespace {

template <class T> Matrix<T> RandomMatrix(int rows, int cols, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> entry(1, 9);
  Matrix<T> m(1, rows, 1, cols);
  for (int i = 1; i <= rows; i++) {
    for (int j = 1; j <= cols; j++) {
      m(i, j) = T(entry(rng));
    }
  }
  return m;
}

// Brings columns 1..rows into the basis one row at a time.
template <class T> void PivotIn(Tableau<T> &tab, int rows) {
  for (int r = 1; r <= rows; r++) {
    tab.Pivot(r, r);
  }
}

} // namespace

static void BM_FloatingPivots(benchmark::State &state) {
  const int m = static_cast<int>(state.range(0));
  const Matrix<double> A = RandomMatrix<double>(m, m, 11);
  Vector<double> b(1, m);
  b = 1.0;
  for (auto _ : state) {
    Tableau<double> tab(A, b);
    PivotIn(tab, m);
    benchmark::DoNotOptimize(tab.NumPivots());
  }
  state.SetComplexityN(m);
}
BENCHMARK(BM_FloatingPivots)->RangeMultiplier(2)->Range(8, 128)->Complexity(benchmark::oNCubed);

static void BM_ExactPivots(benchmark::State &state) {
  const int m = static_cast<int>(state.range(0));
  const Matrix<Rational> A = RandomMatrix<Rational>(m, m, 13);
  Vector<Rational> b(1, m);
  b = Rational(1);
  for (auto _ : state) {
    Tableau<Rational> tab(A, b);
    PivotIn(tab, m);
    benchmark::DoNotOptimize(tab.NumPivots());
  }
  state.SetComplexityN(m);
}
BENCHMARK(BM_ExactPivots)->RangeMultiplier(2)->Range(4, 32);

// One level of the vertex enumeration's reverse search at the all-slack basis.
static void BM_ReversePivots(benchmark::State &state) {
  const int m = static_cast<int>(state.range(0));
  const Matrix<double> A = RandomMatrix<double>(m, m, 17);
  Vector<double> b(1, m), c(1, m);
  b = -1.0;
  c = 1.0;
  LPTableau<double> tab(A, b);
  tab.SetCost(c);
  for (auto _ : state) {
    List<Array<int>> pivots;
    tab.ReversePivots(pivots);
    benchmark::DoNotOptimize(pivots.Length());
  }
}
BENCHMARK(BM_ReversePivots)->RangeMultiplier(2)->Range(4, 32);
BENCHMARK_MAIN();
