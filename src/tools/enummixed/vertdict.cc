#include "tools/enummixed/vertdict.h"

#include <algorithm>
#include <cmath>

#include "libzelvon/libzelvon.h"

using namespace Zelvon;

namespace {

// The zero tolerance of the floating-point tableaus.
const double Tolerance = std::pow(10.0, -8);

bool LeZero(double x) { return x <= Tolerance; }
bool GeZero(double x) { return x >= -Tolerance; }
bool EqZero(double x) { return LeZero(x) && GeZero(x); }
bool GtZero(double x) { return !LeZero(x); }
bool LtZero(double x) { return !GeZero(x); }

} // namespace

VertexDictionary::VertexDictionary(const Matrix<double> &A, const Vector<double> &b)
    : m_rows(A.NumRows()), m_cols(A.NumColumns()),
      m_stride((static_cast<size_t>(A.NumColumns()) + 2) / 2 * 2),
      m_table((static_cast<size_t>(A.NumRows()) + 1) * m_stride, 0.0),
      m_basic(static_cast<size_t>(A.NumRows()) + 1, 0),
      m_nonbasic(static_cast<size_t>(A.NumColumns()) + 1, 0),
      m_position(static_cast<size_t>(A.NumRows() + A.NumColumns()) + 1, 0) {
  if (b.Length() != m_rows) {
    throw DimensionException();
  }
  for (int j = 1; j <= m_cols; j++) {
    m_table[static_cast<size_t>(j)] = 1.0;
    m_nonbasic[static_cast<size_t>(j)] = j;
    m_position[static_cast<size_t>(j + m_rows)] = j;
  }
  for (int r = 1; r <= m_rows; r++) {
    double *row = m_table.data() + static_cast<size_t>(r) * m_stride;
    row[0] = b[b.First() + r - 1];
    for (int j = 1; j <= m_cols; j++) {
      row[j] = A(A.MinRow() + r - 1, A.MinCol() + j - 1);
    }
    m_basic[static_cast<size_t>(r)] = -r;
  }
}

void VertexDictionary::Pivot(int r, int label) { PivotFrom(*this, r, label); }

void VertexDictionary::PivotFrom(const VertexDictionary &from, int r, int label) {
  if (&from != this) {
    if (from.m_rows != m_rows || from.m_cols != m_cols) {
      throw DimensionException();
    }
    m_basic = from.m_basic;
    m_nonbasic = from.m_nonbasic;
    m_position = from.m_position;
  }
  // The leaving label takes the entering one's position: its column was the
  // unit column of row r. The rows are m_stride long, an even number: the
  // updates go two entries at a time (the padding entry stays zero).
  const size_t p = static_cast<size_t>(Position(label));
  const double *source = from.m_table.data();
  double *target = m_table.data();
  double *pivotRow = target + static_cast<size_t>(r) * m_stride;
  const double *pivotSource = source + static_cast<size_t>(r) * m_stride;
  const double pivot = pivotSource[p];
  for (size_t c = 0; c < m_stride; c += 2) {
    const double first = pivotSource[c], second = pivotSource[c + 1];
    pivotRow[c] = first / pivot;
    pivotRow[c + 1] = second / pivot;
  }
  pivotRow[p] = 1.0 / pivot;
  for (int k = 0; k <= m_rows; k++) {
    if (k == r) {
      continue;
    }
    const double *in = source + static_cast<size_t>(k) * m_stride;
    double *out = target + static_cast<size_t>(k) * m_stride;
    const double factor = in[p];
    if (factor == 0.0) {
      if (out != in) {
        std::copy(in, in + m_stride, out);
      }
      out[p] = 0.0;
      continue;
    }
    for (size_t c = 0; c < m_stride; c += 2) {
      const double first = in[c] - factor * pivotRow[c];
      const double second = in[c + 1] - factor * pivotRow[c + 1];
      out[c] = first;
      out[c + 1] = second;
    }
    out[p] = 0.0 - factor * pivotRow[p];
  }
  const int leaving = m_basic[static_cast<size_t>(r)];
  m_basic[static_cast<size_t>(r)] = label;
  m_nonbasic[p] = leaving;
  m_position[static_cast<size_t>(label + m_rows)] = 0;
  m_position[static_cast<size_t>(leaving + m_rows)] = static_cast<int>(p);
}

bool VertexDictionary::IsLexMin() const {
  // In a row of value zero any nonzero entry of a smaller nonbasic label,
  // of either sign, is a degenerate pivot to a smaller basis.
  for (int r = 1; r <= m_rows; r++) {
    if (!EqZero(Value(r))) {
      continue;
    }
    const double *row = RowData(r);
    for (int p = 1; p <= m_cols; p++) {
      if (m_nonbasic[static_cast<size_t>(p)] < Label(r) && !EqZero(row[p])) {
        return false;
      }
    }
  }
  return true;
}

bool VertexDictionary::LeavingTest(int r, int p) const {
  const int label = m_nonbasic[static_cast<size_t>(p)];
  const double entry = Entry(r, p);
  const double a_ij = 1.0 / entry;
  if (LeZero(a_ij)) {
    return false;
  }
  const double b_i = Value(r) / entry;
  const double ratio = b_i / a_ij;
  for (int k = 1; k <= m_rows; k++) {
    if (k == r) {
      continue;
    }
    const double col_k = Entry(k, p);
    const double a_ik = -a_ij * col_k;
    if (!GtZero(a_ik)) {
      continue;
    }
    const double b_k = Value(k) - b_i * col_k;
    const double diff = b_k / a_ik - ratio;
    if (GtZero(diff) || (EqZero(diff) && Label(k) < label)) {
      return false;
    }
  }
  return true;
}

bool VertexDictionary::EnteringTest(int r, int p) const {
  const double *costs = RowData(0);
  const double *row = RowData(r);
  const int enter = Label(r);
  const double a = row[p];
  if (EqZero(a)) {
    return false;
  }
  // The label basic in row r has reduced cost 0 and entry 1 there; every
  // other basic label 0 and 0, which no ratio makes negative.
  const double ratio = costs[p] / a;
  if (GeZero(0.0 - 1.0 * ratio)) {
    return false;
  }
  for (int q = 1; q <= m_cols; q++) {
    if (m_nonbasic[static_cast<size_t>(q)] < enter && LtZero(costs[q] - row[q] * ratio)) {
      return false;
    }
  }
  return true;
}

void VertexDictionary::ReversePivots(std::vector<std::pair<int, int>> &out) const {
  const double *costs = RowData(0);
  for (int label = -m_rows; label <= m_cols; label++) {
    // The entering test rejects every positive entry of a label whose
    // reduced cost is not positive.
    const int p = label == 0 ? 0 : Position(label);
    if (p == 0 || costs[p] <= 0.0) {
      continue;
    }
    // The largest ratio of basic value to a positive entry, within the
    // tolerance, over the rows in order.
    bool positive = false;
    double ratio = 0.0;
    for (int r = 1; r <= m_rows; r++) {
      const double entry = Entry(r, p);
      if (!GtZero(entry)) {
        continue;
      }
      const double v = Value(r) / entry;
      if (!positive) {
        positive = true;
        ratio = v;
      } else if (GtZero(v - ratio)) {
        ratio = v;
      }
    }
    if (!positive) {
      continue;
    }
    // Each row is judged on its own; the entering test is the cheaper and
    // rejects most rows.
    for (int r = 1; r <= m_rows; r++) {
      const double entry = Entry(r, p);
      if (GtZero(entry) && !LtZero(Value(r) / entry - ratio) && EnteringTest(r, p) &&
          LeavingTest(r, p)) {
        out.emplace_back(r, label);
      }
    }
  }
}
