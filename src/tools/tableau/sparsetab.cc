#include "tools/tableau/sparsetab.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <type_traits>

#include "libzelvon/rational.h"

using namespace Zelvon;

namespace {

using SparseNumbers::AddProduct;
using SparseNumbers::IsZero;
using SparseNumbers::Magnitude;
using SparseNumbers::SubtractProduct;

template <class T> constexpr bool IsExact() { return !std::is_same_v<T, double>; }

// Pivot thresholds tried in turn, the strictest last.
constexpr double Thresholds[] = {0.1, 0.5, 1.0};
// The updates are replaced by a fresh factorisation past this many (fewer
// in exact arithmetic, where the entries of the row etas grow longest), or
// once U and the row etas hold twice the nonzeros of the fresh factors.
int MaxUpdates(double) { return 50; }
int MaxUpdates(const mpq_class &) { return 32; }
// A pivot smaller than this beside its column's largest entry makes the
// update too inexact to keep.
constexpr double SmallPivot = 1e-7;
// The relative disagreement of an update's new diagonal with the pivot
// element, past which the update is not trusted.
constexpr double UpdateAgreement = 1e-8;

template <class T> void RemoveEntry(SparseVector<T> &entries, int index) {
  for (size_t k = 0; k < entries.size(); k++) {
    if (entries[k].index == index) {
      entries[k] = std::move(entries.back());
      entries.pop_back();
      return;
    }
  }
}

// The floating solve of rows of the basis inverse side by side
// (SparseTableau::InverseRows), on lanes of four doubles: in the wider
// vector registers where the processor has them (chosen when the program
// loads), in two halves otherwise. Each lane takes the IEEE operations of
// the one-row solve in its order, and no multiply is fused with its
// subtraction, so each row gets the bits it gets alone; a lane whose row
// holds a 0 where another row does not may also divide that 0 or subtract
// a product that is 0, which changes at most the sign of a zero.
using Lanes = double __attribute__((vector_size(32)));
constexpr size_t LaneCount = 4;

#define ZELVON_LANE_KERNEL inline __attribute__((always_inline))

ZELVON_LANE_KERNEL void LoadLanes(Lanes &v, const double *p) { __builtin_memcpy(&v, p, sizeof v); }

ZELVON_LANE_KERNEL void StoreLanes(double *p, const Lanes &v) { __builtin_memcpy(p, &v, sizeof v); }

// x[c] -= a y[c], c < n.
ZELVON_LANE_KERNEL void SubtractLanes(double *x, double a, const double *y, size_t n) {
  const Lanes av = {a, a, a, a};
  size_t c = 0;
  for (; c + LaneCount <= n; c += LaneCount) {
    Lanes xv, yv;
    LoadLanes(xv, x + c);
    LoadLanes(yv, y + c);
    xv -= av * yv;
    StoreLanes(x + c, xv);
  }
  for (; c < n; c++) {
    x[c] -= a * y[c];
  }
}

// Whether some v[c], c < n, is not 0.
ZELVON_LANE_KERNEL bool AnyLane(const double *v, size_t n) {
  size_t c = 0;
  for (; c + LaneCount <= n; c += LaneCount) {
    Lanes x;
    LoadLanes(x, v + c);
    if (x[0] != 0.0 || x[1] != 0.0 || x[2] != 0.0 || x[3] != 0.0) {
      return true;
    }
  }
  for (; c < n; c++) {
    if (v[c] != 0.0) {
      return true;
    }
  }
  return false;
}

// t[c] := v[c] / d and v[c] := 0, c < n.
ZELVON_LANE_KERNEL void DivideLanes(double *t, double *v, double d, size_t n) {
  const Lanes dv = {d, d, d, d}, zero = {0.0, 0.0, 0.0, 0.0};
  size_t c = 0;
  for (; c + LaneCount <= n; c += LaneCount) {
    Lanes x;
    LoadLanes(x, v + c);
    x /= dv;
    StoreLanes(t + c, x);
    StoreLanes(v + c, zero);
  }
  for (; c < n; c++) {
    t[c] = v[c] / d;
    v[c] = 0.0;
  }
}

#undef ZELVON_LANE_KERNEL

// The pass through U of InverseRows takes the rows in groups of at most
// this many, so that its work block stays small.
constexpr size_t InverseLanes = 32;

// What the solve reads of the factors.
struct InverseFactors {
  int m;
  const int *orderRow, *orderColumn, *columnPosition;
  const double *diagonal;
  const SparseVector<double> *uRows;
  const SparseRowEta *etas;
  size_t etaCount;
  const SparseEntry<double> *etaEntries;
  const SparseLU<double> *lu;
};

// The rows starts[0..k) (from 0) of B^-1 into block (row i of the result
// at block[i k..]); work, bits and marked are the work storage, all zero on
// entry and on return; the rows reached join nonzeros.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void InverseRowsOverDouble(const InverseFactors &f, const int *starts, size_t k, double *block,
                           double *work, std::uint64_t *bits, char *marked,
                           std::vector<int> &nonzeros) {
  const size_t m = static_cast<size_t>(f.m);
  auto reach = [&](int row) {
    if (!marked[static_cast<size_t>(row)]) {
      marked[static_cast<size_t>(row)] = 1;
      nonzeros.push_back(row);
    }
  };
  auto mark = [&](int position) {
    bits[static_cast<size_t>(position) / 64] |= std::uint64_t(1) << (position % 64);
  };
  // U by its rows in the order of positions, the rows in groups of at
  // most InverseLanes. U's row at a position holds only later positions,
  // so the bits still to visit all lie ahead.
  constexpr size_t lanes = InverseLanes;
  const size_t words = (m + 63) / 64;
  for (size_t group = 0; group < k; group += lanes) {
    const size_t n = std::min(lanes, k - group);
    for (size_t c = 0; c < n; c++) {
      const size_t start = static_cast<size_t>(starts[group + c]);
      work[start * n + c] = 1.0;
      mark(f.columnPosition[start]);
    }
    for (size_t word = 0; word < words; word++) {
      while (bits[word] != 0) {
        const int pos = static_cast<int>(word * 64) + __builtin_ctzll(bits[word]);
        bits[word] &= bits[word] - 1;
        const size_t q = static_cast<size_t>(f.orderColumn[pos]);
        double *v = work + q * n;
        if (!AnyLane(v, n)) {
          continue;
        }
        const int p = f.orderRow[pos];
        double *t = block + static_cast<size_t>(p) * k + group;
        DivideLanes(t, v, f.diagonal[q], n);
        reach(p);
        for (const SparseEntry<double> &e : f.uRows[p]) {
          mark(f.columnPosition[e.index]);
          SubtractLanes(work + static_cast<size_t>(e.index) * n, e.value, t, n);
        }
      }
    }
  }
  // The row etas, last first.
  for (size_t r = f.etaCount; r-- > 0;) {
    const SparseRowEta &eta = f.etas[r];
    if (!marked[static_cast<size_t>(eta.row)]) {
      continue;
    }
    const double *z = block + static_cast<size_t>(eta.row) * k;
    for (int j = eta.begin; j < eta.end; j++) {
      const SparseEntry<double> &e = f.etaEntries[j];
      reach(e.index);
      SubtractLanes(block + static_cast<size_t>(e.index) * k, e.value, z, k);
    }
  }
  // L by its rows, steps last first.
  if (f.lu) {
    const std::vector<int> &lowerRows = f.lu->LowerRows();
    for (size_t s = lowerRows.size(); s-- > 0;) {
      const int p = lowerRows[s];
      if (!marked[static_cast<size_t>(p)]) {
        continue;
      }
      const double *v = block + static_cast<size_t>(p) * k;
      for (const SparseEntry<double> *l = f.lu->LowerRowBegin(p); l != f.lu->LowerRowEnd(p); ++l) {
        const int target = f.lu->Row(l->index);
        reach(target);
        SubtractLanes(block + static_cast<size_t>(target) * k, l->value, v, k);
      }
    }
  }
}

} // namespace

template <class T>
SparseTableau<T>::SparseTableau(const SparseMatrix<T> &A, const Vector<T> &b)
    : TableauInterface<T>(A.MinRow(), A.MaxRow(), A.MinCol(), A.MaxCol(), Array<int>(), b),
      m_data(&A), m_basic(b) {
  Initialise();
}

template <class T>
SparseTableau<T>::SparseTableau(const SparseMatrix<T> &A, const Array<int> &art, const Vector<T> &b)
    : TableauInterface<T>(A.MinRow(), A.MaxRow(), A.MinCol(), A.MaxCol(), art, b), m_data(&A),
      m_basic(b) {
  Initialise();
}

template <class T> void SparseTableau<T>::Initialise() {
  ReadColumns(nullptr);
  const size_t m = static_cast<size_t>(Rows());
  m_solved.assign(m, Number(0));
  m_spike.assign(m, Number(0));
  m_work.assign(m, Number(0));
  m_rowWork.assign(m, Number(0));
  auto units = std::make_shared<std::vector<SparseVector<Number>>>(m);
  for (size_t i = 0; i < m; i++) {
    (*units)[i].assign(1, {static_cast<int>(i), Number(1)});
  }
  m_units = std::move(units);
  InstallFactors(nullptr);
  this->solution = *this->b;
  if constexpr (Converts) {
    m_kernelB.resize(m);
    for (size_t i = 0; i < m; i++) {
      m_kernelB[i] = ToKernel((*this->b)[this->MinRow() + static_cast<int>(i)]);
    }
    m_values = m_kernelB;
    m_staleMark.assign(m, 0);
    m_stale.clear();
  }
  m_basisKey = 0;
  for (int row = this->MinRow(); row <= this->MaxRow(); row++) {
    m_basisKey ^= LabelKey(this->basis.Label(row));
  }
}

template <class T> void SparseTableau<T>::SetData(const SparseMatrix<T> &A) {
  if (A.MinRow() != m_data->MinRow() || A.MaxRow() != m_data->MaxRow() ||
      A.MinCol() != m_data->MinCol() || A.MaxCol() != m_data->MaxCol()) {
    throw DimensionException();
  }
  m_data = &A;
}

template <class T> void SparseTableau<T>::ReadColumns(std::vector<int> *changed) {
  const SparseMatrix<T> &A = *m_data;
  m_columns.resize(static_cast<size_t>(A.NumColumns()));
  m_dataNonzeros = 0;
  for (int j = A.MinCol(); j <= A.MaxCol(); j++) {
    const SparseVector<T> &column = A.Column(j);
    m_dataNonzeros += static_cast<long>(column.size());
    SparseVector<T> &stored = m_columns[static_cast<size_t>(j - A.MinCol())];
    bool same = stored.size() == column.size();
    for (size_t k = 0; same && k < column.size(); k++) {
      same = stored[k].index == column[k].index && stored[k].value == column[k].value;
    }
    if (!same) {
      stored = column;
      if constexpr (Converts) {
        m_kernelColumns.resize(m_columns.size());
        SparseVector<Number> &kernel = m_kernelColumns[static_cast<size_t>(j - A.MinCol())];
        kernel.clear();
        for (const SparseEntry<T> &e : column) {
          kernel.push_back({e.index, ToKernel(e.value)});
        }
      }
      if (changed) {
        changed->push_back(j);
      }
    }
  }
}

template <class T> const SparseVector<T> &SparseTableau<T>::SparseColumn(int label) const {
  if (this->IsArtifColumn(label)) {
    m_unit.assign(1, {this->artificial[label] - this->MinRow(), T(1)});
    return m_unit;
  }
  if (this->basis.IsRegColumn(label)) {
    return m_columns[static_cast<size_t>(label - m_data->MinCol())];
  }
  if (this->basis.IsSlackColumn(label)) {
    m_unit.assign(1, {-label - this->MinRow(), T(1)});
    return m_unit;
  }
  throw IndexException();
}

template <class T>
auto SparseTableau<T>::KernelColumn(int label) const -> const SparseVector<Number> & {
  if constexpr (Converts) {
    if (!this->IsArtifColumn(label) && this->basis.IsRegColumn(label)) {
      return m_kernelColumns[static_cast<size_t>(label - m_data->MinCol())];
    }
    const SparseEntry<T> &unit = SparseColumn(label).front();
    m_kernelUnit.assign(1, {unit.index, Number(1)});
    return m_kernelUnit;
  } else {
    return SparseColumn(label);
  }
}

template <class T> auto SparseTableau<T>::RightHandSide(int i) const -> Number {
  if constexpr (Converts) {
    return m_kernelB[static_cast<size_t>(i)];
  } else {
    return (*this->b)[this->MinRow() + i];
  }
}

template <class T> auto SparseTableau<T>::Values() const -> const Number * {
  if constexpr (Converts) {
    return m_values.data();
  } else {
    return &this->solution[this->MinRow()];
  }
}

template <class T> auto SparseTableau<T>::MutableValues() -> Number * {
  if constexpr (Converts) {
    return m_values.data();
  } else {
    return &this->solution[this->MinRow()];
  }
}

template <class T> void SparseTableau<T>::SyncValue(int i) {
  if constexpr (Converts) {
    char &mark = m_staleMark[static_cast<size_t>(i)];
    if (!mark) {
      mark = 1;
      m_stale.push_back(i);
    }
  } else {
    (void)i;
  }
}

template <class T> auto SparseTableau<T>::KernelEpsilon(int i) const -> Number {
  if constexpr (Converts) {
    (void)i;
    return Number(0);
  } else {
    return this->Epsilon(i);
  }
}

template <class T> long SparseTableau<T>::NumNonzeros() const { return m_dataNonzeros; }

template <class T> void SparseTableau<T>::GetColumn(int label, Vector<T> &out) const {
  out = T(0);
  for (const SparseEntry<T> &e : SparseColumn(label)) {
    out[this->MinRow() + e.index] = e.value;
  }
}

//--------------------------------------------------------------------------
// The factors
//--------------------------------------------------------------------------

template <class T>
void SparseTableau<T>::InstallFactors(const std::shared_ptr<const SparseLU<Number>> &lu) {
  const int m = Rows();
  m_lu = lu;
  m_orderRow.resize(static_cast<size_t>(m));
  m_orderColumn.resize(static_cast<size_t>(m));
  m_columnPosition.resize(static_cast<size_t>(m));
  m_pivotRow.resize(static_cast<size_t>(m));
  m_diagonal.resize(static_cast<size_t>(m));
  m_uColumns.resize(static_cast<size_t>(m));
  m_uRows.resize(static_cast<size_t>(m));
  // The rows and columns of U are sized first and then written entry by
  // entry, so that the entries they held keep their storage (exact numbers
  // allocate their digits).
  std::vector<int> &columnCount = m_heap;
  columnCount.assign(static_cast<size_t>(m), 0);
  m_uNonzeros = 0;
  for (int k = 0; k < m; k++) {
    const int p = lu ? lu->Row(k) : k;
    const long count = lu ? static_cast<long>(lu->UpperEnd(k) - lu->UpperBegin(k)) : 0;
    m_uRows[static_cast<size_t>(p)].resize(static_cast<size_t>(count));
    if (lu) {
      for (const SparseEntry<Number> *e = lu->UpperBegin(k); e != lu->UpperEnd(k); ++e) {
        columnCount[static_cast<size_t>(e->index)]++;
      }
    }
    m_uNonzeros += count;
  }
  for (int q = 0; q < m; q++) {
    m_uColumns[static_cast<size_t>(q)].resize(
        static_cast<size_t>(columnCount[static_cast<size_t>(q)]));
    columnCount[static_cast<size_t>(q)] = 0;
  }
  for (int k = 0; k < m; k++) {
    const int p = lu ? lu->Row(k) : k, q = lu ? lu->Column(k) : k;
    m_orderRow[static_cast<size_t>(k)] = p;
    m_orderColumn[static_cast<size_t>(k)] = q;
    m_columnPosition[static_cast<size_t>(q)] = k;
    m_pivotRow[static_cast<size_t>(q)] = p;
    m_diagonal[static_cast<size_t>(q)] = lu ? lu->Pivot(k) : Number(1);
    if (lu) {
      SparseEntry<Number> *row = m_uRows[static_cast<size_t>(p)].data();
      for (const SparseEntry<Number> *e = lu->UpperBegin(k); e != lu->UpperEnd(k); ++e, ++row) {
        *row = *e;
        SparseEntry<Number> &entry =
            m_uColumns[static_cast<size_t>(e->index)]
                      [static_cast<size_t>(columnCount[static_cast<size_t>(e->index)]++)];
        entry.index = p;
        entry.value = e->value;
      }
    }
  }
  columnCount.clear();
  m_rowEtas.clear();
  m_etaEntries.clear();
  m_etaNonzeros = 0;
  m_updates = 0;
  m_freshNonzeros = m_uNonzeros + (lu ? lu->NumNonzeros() : 0);
}

template <class T> void SparseTableau<T>::Forward(std::vector<Number> &x, bool keepSpike) {
  if (m_lu) {
    m_lu->ApplyL(x);
  }
  const int m = Rows();
  if constexpr (!IsExact<T>()) {
    // The same sums without a test: a product with a zero of x adds a zero
    // to a sum that starts at +0, which leaves its bits as they are, and
    // x's entry minus +0 keeps its own.
    double *const values = x.data();
    const SparseEntry<double> *const entries = m_etaEntries.data();
    for (const RowEta &eta : m_rowEtas) {
      double sum = 0.0;
      for (const SparseEntry<double> *e = entries + eta.begin, *end = entries + eta.end; e != end;
           ++e) {
        sum += e->value * values[e->index];
      }
      values[eta.row] -= sum;
    }
    if (keepSpike) {
      // Zeros copied beside the nonzeros leave the spike all zero apart
      // from its listed rows.
      std::copy(values, values + m, m_spike.data());
      m_spikeRows.resize(static_cast<size_t>(m));
      int *const rows = m_spikeRows.data();
      size_t count = 0;
      for (int i = 0; i < m; i++) {
        rows[count] = i;
        count += values[i] != 0.0 ? 1 : 0;
      }
      m_spikeRows.resize(count);
    }
    SweepU(x, m - 1, -1, m_orderRow, m_orderColumn, m_uColumns,
           keepSpike ? &m_solvedRows : nullptr);
    return;
  }
  for (const RowEta &eta : m_rowEtas) {
    Number sum(0);
    bool any = false;
    for (int k = eta.begin; k < eta.end; k++) {
      const SparseEntry<Number> &e = m_etaEntries[static_cast<size_t>(k)];
      const Number &v = x[static_cast<size_t>(e.index)];
      if (!IsZero(v)) {
        AddProduct(sum, e.value, v);
        any = true;
      }
    }
    if (any) {
      x[static_cast<size_t>(eta.row)] -= sum;
    }
  }
  if (keepSpike) {
    for (int i = 0; i < m; i++) {
      if (!IsZero(x[static_cast<size_t>(i)])) {
        m_spike[static_cast<size_t>(i)] = x[static_cast<size_t>(i)];
        m_spikeRows.push_back(i);
      }
    }
  }
  SweepU(x, m - 1, -1, m_orderRow, m_orderColumn, m_uColumns, keepSpike ? &m_solvedRows : nullptr);
}

// Positions k from `first` by `step`: entry in[k] of x over the diagonal of
// position k is entry out[k] of the result, and the line of out[k] (U's
// column for the forward sweep, its row for the transposed one) times it
// leaves x. x is all zero then: it becomes the work vector, and the result
// takes its place.
template <class T>
void SparseTableau<T>::SweepU(std::vector<Number> &x, int first, int step,
                              const std::vector<int> &in, const std::vector<int> &out,
                              const std::vector<SparseVector<Number>> &lines,
                              std::vector<int> *nonzeros) {
  const int m = Rows();
  if constexpr (!IsExact<T>()) {
    // The same steps on the storage itself, each quotient kept in a
    // register.
    double *const values = x.data(), *const result = m_work.data();
    const int *const ins = in.data(), *const outs = out.data(),
                     *const columns = m_orderColumn.data();
    const double *const diagonal = m_diagonal.data();
    const SparseVector<double> *const line = lines.data();
    auto sweep = [&](auto keep) {
      for (int k = first; k >= 0 && k < m; k += step) {
        double &v = values[ins[k]];
        if (v == 0.0) {
          continue;
        }
        const int o = outs[k];
        const double t = v / diagonal[columns[k]];
        result[o] = t;
        v = 0.0;
        if constexpr (decltype(keep)::value) {
          nonzeros->push_back(o);
        }
        const SparseVector<double> &entries = line[o];
        for (const SparseEntry<double> *e = entries.data(), *end = e + entries.size(); e != end;
             ++e) {
          values[e->index] -= e->value * t;
        }
      }
    };
    if (nonzeros) {
      sweep(std::true_type());
    } else {
      sweep(std::false_type());
    }
    x.swap(m_work);
    return;
  }
  std::vector<Number> &result = m_work;
  for (int k = first; k >= 0 && k < m; k += step) {
    Number &v = x[static_cast<size_t>(in[static_cast<size_t>(k)])];
    if (IsZero(v)) {
      continue;
    }
    const int o = out[static_cast<size_t>(k)];
    Number &t = result[static_cast<size_t>(o)];
    SparseNumbers::SetQuotient(
        t, v, m_diagonal[static_cast<size_t>(m_orderColumn[static_cast<size_t>(k)])]);
    SparseNumbers::SetZero(v);
    if (nonzeros) {
      nonzeros->push_back(o);
    }
    for (const SparseEntry<Number> &e : lines[static_cast<size_t>(o)]) {
      SubtractProduct(x[static_cast<size_t>(e.index)], e.value, t);
    }
  }
  x.swap(m_work);
}

// y := y R_k ... R_1, the last row eta first; the rows it fills join
// `nonzeros` when it is given (the rows listed there are all those where y
// may be nonzero).
template <class T>
void SparseTableau<T>::RowEtasTransposed(std::vector<Number> &y, std::vector<int> *nonzeros) {
  if (m_rowEtas.empty()) {
    return;
  }
  if (nonzeros) {
    m_markRow.resize(static_cast<size_t>(Rows()), 0);
    for (int i : *nonzeros) {
      m_markRow[static_cast<size_t>(i)] = 1;
    }
  }
  for (auto eta = m_rowEtas.rbegin(); eta != m_rowEtas.rend(); ++eta) {
    // The eta's own row is not among its entries.
    const Number &zr = y[static_cast<size_t>(eta->row)];
    if (IsZero(zr)) {
      continue;
    }
    for (int k = eta->begin; k < eta->end; k++) {
      const SparseEntry<Number> &e = m_etaEntries[static_cast<size_t>(k)];
      if (nonzeros && !m_markRow[static_cast<size_t>(e.index)]) {
        m_markRow[static_cast<size_t>(e.index)] = 1;
        nonzeros->push_back(e.index);
      }
      SubtractProduct(y[static_cast<size_t>(e.index)], zr, e.value);
    }
  }
  if (nonzeros) {
    for (int i : *nonzeros) {
      m_markRow[static_cast<size_t>(i)] = 0;
    }
  }
}

template <class T> void SparseTableau<T>::Transposed(std::vector<Number> &y) {
  SweepU(y, 0, 1, m_orderColumn, m_orderRow, m_uRows, nullptr);
  RowEtasTransposed(y, nullptr);
  if (m_lu) {
    m_lu->ApplyLTransposed(y);
  }
}

template <class T> bool SparseTableau<T>::Update(int q, const Number &pivot) {
  const int m = Rows();
  const int t = m_columnPosition[static_cast<size_t>(q)];
  const int pt = m_pivotRow[static_cast<size_t>(q)];
  // Row pt, moved to the end, is eliminated by the rows after it.
  std::vector<Number> &w = m_rowWork;
  for (const SparseEntry<Number> &e : m_uRows[static_cast<size_t>(pt)]) {
    w[static_cast<size_t>(e.index)] = e.value;
  }
  Number diagonal = m_spike[static_cast<size_t>(pt)];
  const int etaBegin = static_cast<int>(m_etaEntries.size());
  for (int k = t + 1; k < m; k++) {
    const int qk = m_orderColumn[static_cast<size_t>(k)];
    Number &wk = w[static_cast<size_t>(qk)];
    if (IsZero(wk)) {
      continue;
    }
    Number mu;
    SparseNumbers::SetQuotient(mu, wk, m_diagonal[static_cast<size_t>(qk)]);
    SparseNumbers::SetZero(wk);
    const int pk = m_orderRow[static_cast<size_t>(k)];
    for (const SparseEntry<Number> &e : m_uRows[static_cast<size_t>(pk)]) {
      SubtractProduct(w[static_cast<size_t>(e.index)], mu, e.value);
    }
    if (!IsZero(m_spike[static_cast<size_t>(pk)])) {
      SubtractProduct(diagonal, mu, m_spike[static_cast<size_t>(pk)]);
    }
    m_etaEntries.push_back({pk, mu});
  }
  const int etaEnd = static_cast<int>(m_etaEntries.size());
  auto refuse = [&]() {
    m_etaEntries.resize(static_cast<size_t>(etaBegin));
    return false;
  };
  if (IsZero(diagonal)) {
    return refuse();
  }
  if constexpr (!IsExact<T>()) {
    // det B' / det B is the pivot element: the new diagonal over the old.
    const Number expected = pivot * m_diagonal[static_cast<size_t>(q)];
    if (!(Magnitude(diagonal - expected) <=
          UpdateAgreement * std::max(Magnitude(diagonal), Magnitude(expected)))) {
      return refuse();
    }
  }
  for (const SparseEntry<Number> &e : m_uColumns[static_cast<size_t>(q)]) {
    RemoveEntry(m_uRows[static_cast<size_t>(e.index)], q);
  }
  m_uNonzeros -= static_cast<long>(m_uColumns[static_cast<size_t>(q)].size());
  m_uColumns[static_cast<size_t>(q)].clear();
  for (const SparseEntry<Number> &e : m_uRows[static_cast<size_t>(pt)]) {
    RemoveEntry(m_uColumns[static_cast<size_t>(e.index)], pt);
  }
  m_uNonzeros -= static_cast<long>(m_uRows[static_cast<size_t>(pt)].size());
  m_uRows[static_cast<size_t>(pt)].clear();
  for (int i : m_spikeRows) {
    const Number &v = m_spike[static_cast<size_t>(i)];
    if (i != pt && !IsZero(v)) {
      m_uColumns[static_cast<size_t>(q)].push_back({i, v});
      m_uRows[static_cast<size_t>(i)].push_back({q, v});
      m_uNonzeros++;
    }
  }
  m_diagonal[static_cast<size_t>(q)] = diagonal;
  for (int k = t; k + 1 < m; k++) {
    m_orderRow[static_cast<size_t>(k)] = m_orderRow[static_cast<size_t>(k) + 1];
    m_orderColumn[static_cast<size_t>(k)] = m_orderColumn[static_cast<size_t>(k) + 1];
    m_columnPosition[static_cast<size_t>(m_orderColumn[static_cast<size_t>(k)])] = k;
  }
  m_orderRow[static_cast<size_t>(m) - 1] = pt;
  m_orderColumn[static_cast<size_t>(m) - 1] = q;
  m_columnPosition[static_cast<size_t>(q)] = m - 1;
  if (etaEnd > etaBegin) {
    m_etaNonzeros += etaEnd - etaBegin;
    m_rowEtas.push_back({pt, etaBegin, etaEnd});
  }
  m_updates++;
  return true;
}

// The basic values of a fresh factorisation: L, then U by its rows.
template <class T> bool SparseTableau<T>::Factorize(double threshold) {
  const int m = Rows();
  const size_t size = static_cast<size_t>(m);
  std::vector<const SparseVector<Number> *> &columns = m_basisColumns;
  columns.resize(size);
  for (int r = 0; r < m; r++) {
    const int label = this->basis.Label(this->MinRow() + r);
    if (this->basis.IsRegColumn(label) && !this->IsArtifColumn(label)) {
      columns[static_cast<size_t>(r)] = &KernelColumn(label);
    } else {
      const int row = SparseColumn(label).front().index;
      columns[static_cast<size_t>(r)] = &(*m_units)[static_cast<size_t>(row)];
    }
  }
  std::vector<Number> &rhs = m_rhs;
  rhs.resize(size);
  for (int i = 0; i < m; i++) {
    rhs[static_cast<size_t>(i)] = RightHandSide(i);
  }
  if (!m_spare || m_spare.use_count() > 1) {
    m_spare = std::make_shared<SparseLU<Number>>();
  }
  SparseLU<Number> &fresh = *m_spare;
  if (!fresh.Factor(m, columns, threshold)) {
    return false;
  }
  fresh.ApplyL(rhs);
  std::vector<Number> &values = m_freshValues;
  values.resize(size);
  for (int k = m - 1; k >= 0; k--) {
    Number sum = rhs[static_cast<size_t>(fresh.Row(k))];
    for (const SparseEntry<Number> *e = fresh.UpperBegin(k); e != fresh.UpperEnd(k); ++e) {
      const Number &v = values[static_cast<size_t>(e->index)];
      if (!IsZero(v)) {
        SubtractProduct(sum, e->value, v);
      }
    }
    values[static_cast<size_t>(fresh.Column(k))] = sum / fresh.Pivot(k);
  }
  if constexpr (!IsExact<T>()) {
    // The residual b - B x, against the sizes of the terms of each row.
    std::vector<Number> &product = m_product;
    std::vector<double> &scale = m_scale;
    product.assign(size, Number(0));
    scale.assign(size, 1.0);
    for (int r = 0; r < m; r++) {
      for (const SparseEntry<Number> &e : *columns[static_cast<size_t>(r)]) {
        const Number term = e.value * values[static_cast<size_t>(r)];
        product[static_cast<size_t>(e.index)] += term;
        scale[static_cast<size_t>(e.index)] += Magnitude(term);
      }
    }
    for (int i = 0; i < m; i++) {
      const Number off = RightHandSide(i) - product[static_cast<size_t>(i)];
      if (!(Magnitude(off) <= 1e-9 * scale[static_cast<size_t>(i)])) {
        return false;
      }
    }
  }
  return true;
}

template <class T> bool SparseTableau<T>::Factorize() {
  const int m = Rows();
  bool identity = true;
  for (int r = 0; r < m && identity; r++) {
    identity = this->basis.Label(this->MinRow() + r) == -(this->MinRow() + r);
  }
  if (identity) {
    if (m_lu) {
      m_spare = std::const_pointer_cast<SparseLU<Number>>(m_lu);
    }
    InstallFactors(nullptr);
    Number *x = MutableValues();
    for (int i = 0; i < m; i++) {
      x[i] = RightHandSide(i);
      SyncValue(i);
    }
    m_changes++;
    return true;
  }
  for (double threshold : Thresholds) {
    if (Factorize(threshold)) {
      // The factors replaced become the next spare, unless a copy shares them.
      std::shared_ptr<const SparseLU<Number>> fresh = std::move(m_spare);
      if (m_lu) {
        m_spare = std::const_pointer_cast<SparseLU<Number>>(m_lu);
      }
      InstallFactors(fresh);
      Number *x = MutableValues();
      for (int i = 0; i < m; i++) {
        x[i] = m_freshValues[static_cast<size_t>(i)];
        SyncValue(i);
      }
      m_changes++;
      return true;
    }
    if (IsExact<T>()) {
      break;
    }
  }
  return false;
}

template <class T> void SparseTableau<T>::Refactor() {
  std::vector<int> changed;
  ReadColumns(&changed);
  bool basic = false;
  for (int j : changed) {
    basic = basic || this->Member(j);
  }
  if (!changed.empty()) {
    m_changes++;
  }
  if (!basic && m_updates == 0) {
    // The factors are those the basis would get again.
    return;
  }
  if (!Factorize()) {
    throw NumericalFailure();
  }
}

//--------------------------------------------------------------------------
// Solves
//--------------------------------------------------------------------------

template <class T> void SparseTableau<T>::ClearSolved() {
  for (int q : m_solvedRows) {
    SparseNumbers::SetZero(m_solved[static_cast<size_t>(q)]);
  }
  m_solvedRows.clear();
  for (int i : m_spikeRows) {
    SparseNumbers::SetZero(m_spike[static_cast<size_t>(i)]);
  }
  m_spikeRows.clear();
  m_solvedAt = -1;
}

template <class T> void SparseTableau<T>::SolveEntering(int label) {
  if (!this->ValidIndex(label)) {
    throw IndexException();
  }
  if (m_solvedLabel == label && m_solvedAt == m_changes) {
    return;
  }
  ClearSolved();
  for (const SparseEntry<Number> &e : KernelColumn(label)) {
    m_solved[static_cast<size_t>(e.index)] = e.value;
  }
  Forward(m_solved, true);
  m_solvedLabel = label;
  m_solvedAt = m_changes;
}

template <class T> void SparseTableau<T>::SolveColumn(int col, Vector<T> &out) {
  if (!this->ValidIndex(col)) {
    throw IndexException();
  }
  if (out.First() != this->MinRow() || out.Last() != this->MaxRow()) {
    throw DimensionException();
  }
  SolveEntering(col);
  if constexpr (Converts) {
    out = T(0);
    for (int q : m_solvedRows) {
      out[this->MinRow() + q] = FromKernel(m_solved[static_cast<size_t>(q)]);
    }
  } else {
    for (int i = 0; i < Rows(); i++) {
      out[this->MinRow() + i] = m_solved[static_cast<size_t>(i)];
    }
  }
}

template <class T> void SparseTableau<T>::BasisVector(Vector<T> &out) const {
  if constexpr (Converts) {
    for (int i : m_stale) {
      m_basic[this->MinRow() + i] = FromKernel(m_values[static_cast<size_t>(i)]);
      m_staleMark[static_cast<size_t>(i)] = 0;
    }
    m_stale.clear();
    out = m_basic;
  } else {
    out = this->solution;
  }
}

template <class T> void SparseTableau<T>::Solve(const Vector<T> &rhs, Vector<T> &x) {
  if (rhs.First() != this->MinRow() || rhs.Last() != this->MaxRow() ||
      x.First() != this->MinRow() || x.Last() != this->MaxRow()) {
    throw DimensionException();
  }
  m_dense.resize(static_cast<size_t>(Rows()));
  for (int i = 0; i < Rows(); i++) {
    m_dense[static_cast<size_t>(i)] = ToKernel(rhs[this->MinRow() + i]);
  }
  Forward(m_dense, false);
  for (int i = 0; i < Rows(); i++) {
    x[this->MinRow() + i] = FromKernel(m_dense[static_cast<size_t>(i)]);
  }
}

template <class T> void SparseTableau<T>::SolveT(const Vector<T> &c, Vector<T> &y) {
  if (c.First() != this->MinRow() || c.Last() != this->MaxRow() || y.First() != this->MinRow() ||
      y.Last() != this->MaxRow()) {
    throw DimensionException();
  }
  m_dense.resize(static_cast<size_t>(Rows()));
  for (int i = 0; i < Rows(); i++) {
    m_dense[static_cast<size_t>(i)] = ToKernel(c[this->MinRow() + i]);
  }
  Transposed(m_dense);
  for (int i = 0; i < Rows(); i++) {
    y[this->MinRow() + i] = FromKernel(m_dense[static_cast<size_t>(i)]);
  }
}

// Row `row` of B^-1 = U^-1 R L^-1 from the left: the unit vector through
// U (the positions reached, smallest first, through a heap), the row etas,
// then L, each reading only the entries of the nonzeros it reaches.
template <class T>
void SparseTableau<T>::InverseRow(int row, std::vector<Number> &out, std::vector<int> &nonzeros) {
  if (!this->RowIndex(row)) {
    throw IndexException();
  }
  const int m = Rows();
  m_markRow.resize(static_cast<size_t>(m), 0);
  m_markPosition.resize(static_cast<size_t>(m), 0);
  nonzeros.clear();
  std::vector<Number> &y = m_rowWork;
  std::vector<int> &heap = m_heap;
  const auto later = std::greater<int>();
  heap.clear();
  const int start = row - this->MinRow();
  y[static_cast<size_t>(start)] = Number(1);
  m_markPosition[static_cast<size_t>(start)] = 1;
  heap.push_back(m_columnPosition[static_cast<size_t>(start)]);
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), later);
    const int k = heap.back();
    heap.pop_back();
    const int q = m_orderColumn[static_cast<size_t>(k)];
    Number &v = y[static_cast<size_t>(q)];
    m_markPosition[static_cast<size_t>(q)] = 0;
    if (IsZero(v)) {
      continue;
    }
    const int p = m_orderRow[static_cast<size_t>(k)];
    // U's row p holds no entry of position q: v is read once, here.
    Number &t = out[static_cast<size_t>(p)];
    SparseNumbers::SetQuotient(t, v, m_diagonal[static_cast<size_t>(q)]);
    SparseNumbers::SetZero(v);
    nonzeros.push_back(p);
    for (const SparseEntry<Number> &e : m_uRows[static_cast<size_t>(p)]) {
      if (!m_markPosition[static_cast<size_t>(e.index)]) {
        m_markPosition[static_cast<size_t>(e.index)] = 1;
        heap.push_back(m_columnPosition[static_cast<size_t>(e.index)]);
        std::push_heap(heap.begin(), heap.end(), later);
      }
      SubtractProduct(y[static_cast<size_t>(e.index)], e.value, t);
    }
  }
  RowEtasTransposed(out, &nonzeros);
  if (m_lu) {
    m_lu->ApplyLTransposedSparse(out, nonzeros, m_markRow);
  }
}

// The same passes for k rows side by side, the rows and positions that any
// of them reaches marked: U by its rows in the order of positions, the row
// etas last first, then L by its rows, steps last first. An entry that is 0
// in one row leaves that row as it is, so each row takes the operations of
// its own InverseRow.
template <class T>
void SparseTableau<T>::InverseRows(const std::vector<int> &rows, std::vector<Number> &block,
                                   std::vector<int> &nonzeros) {
  const int m = Rows();
  const size_t k = rows.size();
  nonzeros.clear();
  if (block.size() < static_cast<size_t>(m) * k) {
    throw DimensionException();
  }
  if (k == 0) {
    return;
  }
  constexpr size_t lanes = InverseLanes;
  std::vector<Number> &w = m_blockWork;
  if (w.size() < static_cast<size_t>(m) * std::min(k, lanes)) {
    w.resize(static_cast<size_t>(m) * std::min(k, lanes), Number(0));
  }
  m_markRow.resize(static_cast<size_t>(m), 0);
  m_markPosition.resize(static_cast<size_t>(m), 0);
  for (size_t c = 0; c < k; c++) {
    if (!this->RowIndex(rows[c])) {
      throw IndexException();
    }
  }
  if constexpr (!IsExact<T>()) {
    m_positionBits.resize((static_cast<size_t>(m) + 63) / 64, 0);
    std::vector<int> &starts = m_heap;
    starts.resize(k);
    for (size_t c = 0; c < k; c++) {
      starts[c] = rows[c] - this->MinRow();
    }
    const InverseFactors factors{m,
                                 m_orderRow.data(),
                                 m_orderColumn.data(),
                                 m_columnPosition.data(),
                                 m_diagonal.data(),
                                 m_uRows.data(),
                                 m_rowEtas.data(),
                                 m_rowEtas.size(),
                                 m_etaEntries.data(),
                                 m_lu.get()};
    InverseRowsOverDouble(factors, starts.data(), k, block.data(), w.data(), m_positionBits.data(),
                          m_markRow.data(), nonzeros);
    starts.clear();
    for (int i : nonzeros) {
      m_markRow[static_cast<size_t>(i)] = 0;
    }
    return;
  }
  auto reach = [&](int row) {
    if (!m_markRow[static_cast<size_t>(row)]) {
      m_markRow[static_cast<size_t>(row)] = 1;
      nonzeros.push_back(row);
    }
  };
  // x -= a y, entry by entry over n rows. Over double a 0 in y leaves x's
  // entry as it is (up to the sign of a zero) without a test.
  auto subtract = [](Number *x, const Number &a, const Number *y, size_t n) {
    for (size_t c = 0; c < n; c++) {
      if (!IsExact<T>() || !IsZero(y[c])) {
        SubtractProduct(x[c], a, y[c]);
      }
    }
  };
  for (size_t group = 0; group < k; group += lanes) {
    const size_t n = std::min(lanes, k - group);
    for (size_t c = 0; c < n; c++) {
      const size_t start = static_cast<size_t>(rows[group + c] - this->MinRow());
      w[start * n + c] = Number(1);
      m_markPosition[start] = 1;
    }
    for (int pos = 0; pos < m; pos++) {
      const size_t q = static_cast<size_t>(m_orderColumn[static_cast<size_t>(pos)]);
      if (!m_markPosition[q]) {
        continue;
      }
      m_markPosition[q] = 0;
      const int p = m_orderRow[static_cast<size_t>(pos)];
      Number *v = &w[q * n], *t = &block[static_cast<size_t>(p) * k + group];
      bool any = false;
      for (size_t c = 0; c < n; c++) {
        if (!IsZero(v[c])) {
          SparseNumbers::SetQuotient(t[c], v[c], m_diagonal[q]);
          SparseNumbers::SetZero(v[c]);
          any = true;
        }
      }
      if (!any) {
        continue;
      }
      reach(p);
      for (const SparseEntry<Number> &e : m_uRows[static_cast<size_t>(p)]) {
        m_markPosition[static_cast<size_t>(e.index)] = 1;
        subtract(&w[static_cast<size_t>(e.index) * n], e.value, t, n);
      }
    }
  }
  for (auto eta = m_rowEtas.rbegin(); eta != m_rowEtas.rend(); ++eta) {
    if (!m_markRow[static_cast<size_t>(eta->row)]) {
      continue;
    }
    const Number *z = &block[static_cast<size_t>(eta->row) * k];
    for (int j = eta->begin; j < eta->end; j++) {
      const SparseEntry<Number> &e = m_etaEntries[static_cast<size_t>(j)];
      reach(e.index);
      subtract(&block[static_cast<size_t>(e.index) * k], e.value, z, k);
    }
  }
  if (m_lu) {
    for (int s = m_lu->Size() - 1; s >= 0; s--) {
      const int p = m_lu->Row(s);
      const SparseEntry<Number> *begin = m_lu->LowerRowBegin(p), *end = m_lu->LowerRowEnd(p);
      if (begin == end || !m_markRow[static_cast<size_t>(p)]) {
        continue;
      }
      const Number *v = &block[static_cast<size_t>(p) * k];
      for (const SparseEntry<Number> *l = begin; l != end; ++l) {
        const int target = m_lu->Row(l->index);
        reach(target);
        subtract(&block[static_cast<size_t>(target) * k], l->value, v, k);
      }
    }
  }
  for (int i : nonzeros) {
    m_markRow[static_cast<size_t>(i)] = 0;
  }
}

template <class T> int SparseTableau<T>::CanPivot(int outlabel, int col) {
  SolveEntering(col);
  const int row = this->basis.Find(outlabel);
  if (row == 0) {
    throw IndexException();
  }
  const Number &entry = m_solved[static_cast<size_t>(row - this->MinRow())];
  const Number eps2 = KernelEpsilon(2);
  return (entry > eps2 || entry < -eps2) ? 1 : 0;
}

//--------------------------------------------------------------------------
// Pivots
//--------------------------------------------------------------------------

template <class T>
template <class Entry>
void SparseTableau<T>::PivotSolved(int outrow, int col, Entry &&solved,
                                   const std::vector<int> *rows) {
  const int m = Rows();
  const int r = outrow - this->MinRow();
  const Number pivot = solved(r);
  if (IsZero(pivot)) {
    throw typename BaseTableau<T>::BadPivot();
  }
  double largest = 0.0;
  if (!IsExact<T>()) {
    if (rows) {
      for (int i : *rows) {
        largest = std::max(largest, Magnitude(solved(i)));
      }
    } else {
      for (int i = 0; i < m; i++) {
        largest = std::max(largest, Magnitude(solved(i)));
      }
    }
  }
  const int leaving = this->basis.Pivot(outrow, col);
  const int bound = m_refactorAfter >= 0 ? m_refactorAfter : MaxUpdates(pivot);
  bool fresh = m_updates >= bound || m_uNonzeros + m_etaNonzeros > 2 * m_freshNonzeros + m ||
               (!IsExact<T>() && Magnitude(pivot) < SmallPivot * largest);
  if (!fresh) {
    fresh = !Update(r, pivot);
  }
  if (fresh) {
    if (!Factorize()) {
      // Back to the basis before the pivot, factored afresh.
      this->basis.Pivot(outrow, leaving);
      Factorize();
      throw NumericalFailure();
    }
  } else {
    Number *x = MutableValues();
    const Number theta = x[r] / pivot;
    // A degenerate step (theta 0, the common case on sequence forms)
    // moves no other value.
    auto step = [&](int i) {
      if (i != r) {
        const Number &d = solved(i);
        if (!IsZero(d)) {
          SubtractProduct(x[i], d, theta);
          SyncValue(i);
        }
      }
    };
    if (!IsZero(theta) && rows) {
      for (int i : *rows) {
        step(i);
      }
    } else if (!IsZero(theta)) {
      for (int i = 0; i < m; i++) {
        step(i);
      }
    }
    x[r] = theta;
    SyncValue(r);
    m_changes++;
  }
  m_basisKey ^= LabelKey(leaving) ^ LabelKey(col);
  this->npivots++;
}

template <class T> void SparseTableau<T>::Pivot(int outrow, int col) {
  if (!this->RowIndex(outrow) || !this->ValidIndex(col) || this->Member(col)) {
    throw typename BaseTableau<T>::BadPivot();
  }
  SolveEntering(col);
  // The update reads only the spike: the solved column stays for the
  // values step.
  const std::vector<Number> &solved = m_solved;
  PivotSolved(
      outrow, col, [&](int i) -> const Number & { return solved[static_cast<size_t>(i)]; },
      &m_solvedRows);
}

template <class T> void SparseTableau<T>::Pivot(int outrow, int col, const Vector<T> &solved) {
  if (!this->RowIndex(outrow) || !this->ValidIndex(col) || this->Member(col)) {
    throw typename BaseTableau<T>::BadPivot();
  }
  if constexpr (Converts) {
    // Exact: the tableau's own solved column is the same.
    (void)solved;
    SparseTableau<T>::Pivot(outrow, col);
  } else {
    SolveEntering(col);
    const Number *entries = &solved[this->MinRow()];
    PivotSolved(
        outrow, col, [&](int i) -> const Number & { return entries[i]; }, nullptr);
  }
}

template class SparseTableau<double>;
template class SparseTableau<Rational>;
