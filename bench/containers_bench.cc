// Containers and linear algebra: in-order List walks must cost constant time
// per element, row exchanges must not depend on the number of columns, and
// inversion must stay cubic in the order.

#include <benchmark/benchmark.h>

#include "libzelvon/list.h"
#include "libzelvon/recarray.h"
#include "libzelvon/sqmatrix.h"

using namespace Zelvon;

// Reads by index, not by iterator. If each lookup walked from the head, 65536 elements would take
// about 2.1 billion steps per pass and the linear fit would fail.
static void BM_ListReadInOrder(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  List<int> list;
  for (int i = 1; i <= n; i++) {
    list.Append(i);
  }
  for (auto _ : state) {
    long sum = 0;
    for (int i = 1; i <= n; i++) {
      sum += list[i];
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_ListReadInOrder)
    ->RangeMultiplier(4)
    ->Range(1 << 8, 1 << 16)
    ->Complexity(benchmark::oN);

// The same indexed sum over an Array at the same sizes, a baseline for the List figures.
static void BM_ArrayAccess(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  Array<double> a(static_cast<unsigned int>(n));
  for (auto _ : state) {
    double sum = 0.0;
    for (int i = 1; i <= n; i++) {
      sum += a[i];
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_ArrayAccess)->RangeMultiplier(4)->Range(1 << 8, 1 << 16)->Complexity(benchmark::oN);

// The column count is the size given to the constant-time fit. Swapping element by element would
// make 32768 columns cost about 4096 times as much as 8.
static void BM_SwitchRows(benchmark::State &state) {
  const unsigned int cols = static_cast<unsigned int>(state.range(0));
  RectArray<double> a(2u, cols);
  for (auto _ : state) {
    a.SwitchRows(1, 2);
    benchmark::ClobberMemory();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SwitchRows)->RangeMultiplier(8)->Range(8, 1 << 15)->Complexity(benchmark::o1);

static void BM_InverseDouble(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  SquareMatrix<double> m(n);
  for (int i = 1; i <= n; i++) {
    for (int j = 1; j <= n; j++) {
      // Off-diagonal entries are at most 1/3, so each row's sum stays below the diagonal n and the
      // matrix is invertible at every size.
      m(i, j) = (i == j) ? n : 1.0 / (i + j);
    }
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(m.Inverse());
  }
  state.SetComplexityN(n);
}
// Under the cubic fit, doubling the order should take about eight times as long.
BENCHMARK(BM_InverseDouble)->RangeMultiplier(2)->Range(8, 128)->Complexity(benchmark::oNCubed);

BENCHMARK_MAIN();
