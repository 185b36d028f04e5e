// A sparse matrix kept by columns, for the constraint systems of the
// sequence-form solvers (sparsetab.h): row and column index ranges like
// Zelvon::Matrix, and per column the entries that are not exactly zero, in
// increasing row order (rows counted from 0 for MinRow()).
//
// Entries are set or added one at a time; an entry that becomes exactly 0
// leaves the column. Setting or reading an entry walks its column, so
// building costs the entries times the length of their columns: the
// columns of a sequence form hold a few entries each, the payoff ones at
// most a player's sequences.

#ifndef ZELVON_TOOLS_TABLEAU_SPARSEMATRIX_H
#define ZELVON_TOOLS_TABLEAU_SPARSEMATRIX_H

#include <cmath>
#include <vector>

#include <gmpxx.h>

#include "libzelvon/libzelvon.h"
#include "libzelvon/matrix.h"
#include "libzelvon/rational.h"
#include "tools/tableau/kernelnumber.h"

// The tests the sparse code makes of its numbers: exact zero, and a
// magnitude for the thresholds of floating point (1 for every rational,
// the library's or GMP's, which no threshold applies to).
namespace SparseNumbers {
inline bool IsZero(double x) { return x == 0.0; }
inline bool IsZero(const Zelvon::Rational &x) { return sign(x) == 0; }
inline double Magnitude(double x) { return std::fabs(x); }
inline double Magnitude(const Zelvon::Rational &) { return 1.0; }
inline bool IsZero(const mpq_class &x) { return sgn(x) == 0; }
inline double Magnitude(const mpq_class &) { return 1.0; }
// x := 0 in place (over GMP's rationals, without a temporary or a call).
inline void SetZero(double &x) { x = 0.0; }
inline void SetZero(Zelvon::Rational &x) { x = Zelvon::Rational(0); }
inline void SetZero(mpq_class &x) {
  KernelSmall::Write(x.get_num_mpz_t(), 0, false);
  KernelSmall::Write(x.get_den_mpz_t(), 1, false);
}
// x -= a b and x += a b; over GMP's rationals in machine words where every
// part fits in 31 bits (kernelnumber.h), else through one product kept per
// thread, so that the inner loops of the solves allocate nothing. Where a
// and b are whole numbers the result needs no reduction (x's numerator
// moves by a multiple of its denominator), so no gcd is taken.
template <class T> void SubtractProduct(T &x, const T &a, const T &b) { x -= a * b; }
template <class T> void AddProduct(T &x, const T &a, const T &b) { x += a * b; }
inline mpq_class &ProductScratch() {
  thread_local mpq_class product;
  return product;
}
inline bool IsWhole(const mpq_class &x) {
  const __mpz_struct *den = x.get_den_mpz_t();
  return den->_mp_size == 1 && den->_mp_d[0] == 1;
}
// x += sign * a b with a and b whole.
inline void AddWholeProduct(mpq_class &x, const mpq_class &a, const mpq_class &b, int sign) {
  mpz_ptr num = x.get_num_mpz_t();
  if (IsWhole(x)) {
    (sign > 0 ? mpz_addmul : mpz_submul)(num, a.get_num_mpz_t(), b.get_num_mpz_t());
  } else {
    mpz_ptr product = ProductScratch().get_num_mpz_t();
    mpz_mul(product, a.get_num_mpz_t(), b.get_num_mpz_t());
    (sign > 0 ? mpz_addmul : mpz_submul)(num, product, x.get_den_mpz_t());
  }
}
inline void SubtractProduct(mpq_class &x, const mpq_class &a, const mpq_class &b) {
  if (KernelSmall::AddProduct(x, a, b, -1)) {
    return;
  }
  if (IsWhole(a) && IsWhole(b)) {
    AddWholeProduct(x, a, b, -1);
    return;
  }
  mpq_class &product = ProductScratch();
  mpq_mul(product.get_mpq_t(), a.get_mpq_t(), b.get_mpq_t());
  mpq_sub(x.get_mpq_t(), x.get_mpq_t(), product.get_mpq_t());
}
inline void AddProduct(mpq_class &x, const mpq_class &a, const mpq_class &b) {
  if (KernelSmall::AddProduct(x, a, b, 1)) {
    return;
  }
  if (IsWhole(a) && IsWhole(b)) {
    AddWholeProduct(x, a, b, 1);
    return;
  }
  mpq_class &product = ProductScratch();
  mpq_mul(product.get_mpq_t(), a.get_mpq_t(), b.get_mpq_t());
  mpq_add(x.get_mpq_t(), x.get_mpq_t(), product.get_mpq_t());
}
// The sign of a - b; over GMP's rationals in machine words where every part
// fits one.
inline int Order(const mpq_class &a, const mpq_class &b) {
  int order;
  if (KernelSmall::Compare(a, b, order)) {
    return order;
  }
  const int c = cmp(a, b);
  return (c > 0) - (c < 0);
}
// q := n / d (d not 0); over GMP's rationals in place, in machine words
// as above, a divisor of magnitude 1 without a gcd.
template <class T> void SetQuotient(T &q, const T &n, const T &d) { q = n / d; }
inline void SetQuotient(mpq_class &q, const mpq_class &n, const mpq_class &d) {
  if (KernelSmall::SetQuotient(q, n, d)) {
    return;
  }
  const __mpz_struct *num = d.get_num_mpz_t();
  if (IsWhole(d) && (num->_mp_size == 1 || num->_mp_size == -1) && num->_mp_d[0] == 1) {
    if (num->_mp_size > 0) {
      mpq_set(q.get_mpq_t(), n.get_mpq_t());
    } else {
      mpq_neg(q.get_mpq_t(), n.get_mpq_t());
    }
  } else {
    mpq_div(q.get_mpq_t(), n.get_mpq_t(), d.get_mpq_t());
  }
}
} // namespace SparseNumbers

// A sparse vector: its nonzero entries, in no particular order unless said.
template <class T> struct SparseEntry {
  int index;
  T value;
};
template <class T> using SparseVector = std::vector<SparseEntry<T>>;

template <class T> class SparseMatrix {
public:
  SparseMatrix(int p_minRow, int p_maxRow, int p_minCol, int p_maxCol)
      : m_minRow(p_minRow), m_maxRow(p_maxRow), m_minCol(p_minCol),
        m_columns(static_cast<size_t>(p_maxCol - p_minCol + 1)) {}
  // The nonzero entries of a dense matrix.
  explicit SparseMatrix(const Zelvon::Matrix<T> &dense)
      : SparseMatrix(dense.MinRow(), dense.MaxRow(), dense.MinCol(), dense.MaxCol()) {
    for (int j = dense.MinCol(); j <= dense.MaxCol(); j++) {
      for (int i = dense.MinRow(); i <= dense.MaxRow(); i++) {
        if (!SparseNumbers::IsZero(dense(i, j))) {
          Entries(j).push_back({i - m_minRow, dense(i, j)});
        }
      }
    }
  }

  int MinRow() const { return m_minRow; }
  int MaxRow() const { return m_maxRow; }
  int MinCol() const { return m_minCol; }
  int MaxCol() const { return m_minCol + static_cast<int>(m_columns.size()) - 1; }
  int NumRows() const { return m_maxRow - m_minRow + 1; }
  int NumColumns() const { return static_cast<int>(m_columns.size()); }

  // IndexException for an index outside the ranges.
  T operator()(int i, int j) const {
    const SparseVector<T> &column = Column(j);
    const int at = Find(column, Row(i));
    return (at < static_cast<int>(column.size()) && column[static_cast<size_t>(at)].index == Row(i))
               ? column[static_cast<size_t>(at)].value
               : T(0);
  }
  void Set(int i, int j, const T &value) { Change(i, j, value, false); }
  void Add(int i, int j, const T &value) { Change(i, j, value, true); }

  // Column j's entries (rows from 0 for MinRow()), in increasing row order.
  const SparseVector<T> &Column(int j) const {
    if (j < m_minCol || j > MaxCol()) {
      throw Zelvon::IndexException();
    }
    return m_columns[static_cast<size_t>(j - m_minCol)];
  }
  long NumNonzeros() const {
    long count = 0;
    for (const SparseVector<T> &column : m_columns) {
      count += static_cast<long>(column.size());
    }
    return count;
  }

private:
  int m_minRow, m_maxRow, m_minCol;
  std::vector<SparseVector<T>> m_columns;

  int Row(int i) const {
    if (i < m_minRow || i > m_maxRow) {
      throw Zelvon::IndexException();
    }
    return i - m_minRow;
  }
  SparseVector<T> &Entries(int j) { return m_columns[static_cast<size_t>(j - m_minCol)]; }
  // The position of the first entry at or below the row.
  static int Find(const SparseVector<T> &column, int row) {
    int low = 0, high = static_cast<int>(column.size());
    while (low < high) {
      const int mid = (low + high) / 2;
      if (column[static_cast<size_t>(mid)].index < row) {
        low = mid + 1;
      } else {
        high = mid;
      }
    }
    return low;
  }
  void Change(int i, int j, const T &value, bool add) {
    Column(j);
    const int row = Row(i);
    SparseVector<T> &column = Entries(j);
    const int at = Find(column, row);
    const auto where = column.begin() + at;
    if (at < static_cast<int>(column.size()) && where->index == row) {
      where->value = add ? T(where->value + value) : value;
      if (SparseNumbers::IsZero(where->value)) {
        column.erase(where);
      }
    } else if (!SparseNumbers::IsZero(value)) {
      column.insert(where, {row, value});
    }
  }
};

#endif // ZELVON_TOOLS_TABLEAU_SPARSEMATRIX_H
