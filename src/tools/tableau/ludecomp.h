// The basis matrix of a floating-point tableau in factored form: an LU
// factorisation with row interchanges (partial pivoting), stored as lists of
// eta matrices, plus an eta file recording every basis change since the last
// factorisation (product-form update).
//
// The basis matrix is never stored: its column for row r is the tableau column
// of the label basic in row r (TableauInterface::GetColumn). Solving B x = a
// or y B = c costs one sweep over the factors and the eta file. The
// decomposition refactors itself at the update where the estimated cost of
// the eta file exceeds that of a fresh factorisation (refactor rule 0), after
// every n-th update (rule n > 0), or never on its own (rule < 0), and always
// when a pivot returns the basis to the identity.
//
// A copy does not copy the factors: it solves through the decomposition it was
// copied from (its parent) and records only its own later updates. A parent
// counts its live copies and refuses to change (update, refactor, Copy raise
// BadCount) while any exists; it must outlive them. Every zero test here is
// exact, also over double. Single-threaded: solves write work storage of the
// whole chain of parents.
//
// Cost: the sweeps work in place on contiguous storage and skip what cannot
// change a value: the zero halves of the triangular factors, the eta
// matrices whose multiplier is zero, and in a factor with few nonzero
// entries every zero entry (its nonzero positions are listed when it is
// made). The factorisation eliminates with the nonzero entries of each pivot
// row only. Skipping is exact to the bit: the signed zeros it could have
// changed (x + 0 turns -0 into +0) are tracked and updated one by one, a sum
// that passes through -0 is formed again over every entry, and a factor or
// multiplier that is not finite sends the sweep through every entry. The
// transposed sweeps over U and over the eta file sum several columns side
// by side over the entries none of them changes, each sum in its own order,
// so that their chains of additions overlap; over the eta file, while the
// vector has few nonzero entries (a cost vector with one nonzero entry, as
// the simplex method's), each sum runs over those entries alone.

#ifndef ZELVON_TOOLS_TABLEAU_LUDECOMP_H
#define ZELVON_TOOLS_TABLEAU_LUDECOMP_H

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "libzelvon/libzelvon.h"
#include "libzelvon/matrix.h"
#include "libzelvon/vector.h"
#include "tools/tableau/basis.h"

template <class T> class Tableau;
template <class T> class LUdecompPeer;

// The identity but for column col, which holds etadata.
template <class T> class EtaMatrix {
public:
  int col;
  Zelvon::Vector<T> etadata;

  EtaMatrix(int c, const Zelvon::Vector<T> &v) : col(c), etadata(v) {}
  EtaMatrix(int c, int first, int last) : col(c), etadata(first, last) {}

  bool operator==(const EtaMatrix<T> &other) const {
    return col == other.col && etadata == other.etadata;
  }
  bool operator!=(const EtaMatrix<T> &other) const { return !(*this == other); }
};

// The entries of a factor in one contiguous block, positions from 1.
template <class V> class FactorList {
public:
  int Length() const { return static_cast<int>(m_items.size()); }
  const V &operator[](int k) const { return m_items[static_cast<size_t>(k - 1)]; }
  template <class... Args> void Append(Args &&...args) {
    m_items.emplace_back(std::forward<Args>(args)...);
  }
  void Clear() { m_items.clear(); }
  void Reserve(int n) { m_items.reserve(static_cast<size_t>(n)); }

private:
  std::vector<V> m_items;
};

// A list of eta matrices, positions from 1, in one block. Clearing keeps
// the matrices' storage, which later appends of the same index range reuse.
template <class T> class EtaList {
public:
  int Length() const { return m_length; }
  const EtaMatrix<T> &operator[](int k) const { return m_items[static_cast<size_t>(k - 1)]; }
  void Append(int col, const Zelvon::Vector<T> &v) {
    const size_t k = static_cast<size_t>(m_length);
    if (k < m_items.size() && m_items[k].etadata.First() == v.First() &&
        m_items[k].etadata.Last() == v.Last()) {
      m_items[k].col = col;
      m_items[k].etadata = v;
    } else {
      m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(k), m_items.end());
      m_items.emplace_back(col, v);
    }
    m_length++;
  }
  // Appends an eta matrix of column col over rows first..last and returns
  // its entries (index 0 is row first), which the caller fills.
  T *AppendEntries(int col, int first, int last) {
    const size_t k = static_cast<size_t>(m_length);
    if (k < m_items.size() && m_items[k].etadata.First() == first &&
        m_items[k].etadata.Last() == last) {
      m_items[k].col = col;
    } else {
      m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(k), m_items.end());
      m_items.emplace_back(col, first, last);
    }
    m_length++;
    return &m_items[k].etadata[first];
  }
  void Clear() { m_length = 0; }
  void Reserve(int n) { m_items.reserve(static_cast<size_t>(n)); }

private:
  std::vector<EtaMatrix<T>> m_items; // the first m_length are the list
  int m_length = 0;
};

// The positions of the nonzero entries of each eta matrix of a list, other
// than its own column, in ascending order and in one block; empty for an eta
// matrix with so many that a sweep over every entry of its range costs less.
class NonzeroPositions {
public:
  void Clear() {
    m_end.assign(1, 0);
    m_listed.clear();
    m_used = 0;
  }
  // Lists the eta matrix that follows the last one listed: e's index 0 is
  // row First(); only its entries lo <= i < hi (the range a sweep covers)
  // are listed, the others being zero or the column's own.
  template <class T> void Append(const T *e, int lo, int hi);
  // Whether eta matrix k (from 1) is listed, and its positions.
  bool Listed(int k) const { return m_listed[static_cast<size_t>(k - 1)] != 0; }
  const int *Begin(int k) const { return m_positions.data() + m_end[static_cast<size_t>(k - 1)]; }
  const int *End(int k) const { return m_positions.data() + m_end[static_cast<size_t>(k)]; }

private:
  std::vector<int> m_end{0}; // entry k: where the positions of eta matrix k end
  std::vector<char> m_listed;
  std::vector<int> m_positions; // the first m_used hold the lists, the rest is room
  size_t m_used = 0;
};

template <class T> class LUdecomp {
public:
  class BadPivot : public Zelvon::Exception {
  public:
    ~BadPivot() override = default;
    std::string GetDescription() const override { return "Bad Pivot in LUdecomp"; }
  };
  class BadCount : public Zelvon::Exception {
  public:
    ~BadCount() override = default;
    std::string GetDescription() const override { return "Bad Reference count in LUdecomp"; }
  };

  // Bound to t and its basis, which must be the identity: nothing is factored.
  LUdecomp(Tableau<T> &t, int rfac);
  // A copy of a bound to the copying tableau t, solving through a's factors.
  LUdecomp(const LUdecomp<T> &a, Tableau<T> &t);
  // Live copies here are a caller's error: asserted in debug builds.
  ~LUdecomp();

  LUdecomp(const LUdecomp<T> &) = delete;
  LUdecomp<T> &operator=(const LUdecomp<T> &) = delete;

  // Turns this decomposition into a fresh copy of orig; t must be the bound
  // tableau. BadCount, with nothing changed, while this one has live copies.
  void Copy(const LUdecomp<T> &orig, Tableau<T> &t);
  // Records that label matcol has become basic in row col; the basis has
  // already been pivoted. BadCount while copies are alive, BadPivot when the
  // new basis matrix would be singular.
  void update(int col, int matcol);
  // The same with solved = the column of matcol solved with the basis
  // before the pivot (what update would compute itself). True when an eta
  // matrix was appended, false when the update refactored instead.
  bool update(int col, int matcol, const Zelvon::Vector<T> &solved);
  // x = E^-1 x for the eta matrix the last update appended: turns the
  // solution of a system before that update into the solution after it.
  void ApplyLastUpdate(Zelvon::Vector<T> &x) const;
  // Factors the current basis afresh and detaches from the parent. BadCount
  // while copies are alive, BadPivot for a singular basis matrix.
  void refactor();
  // d = B^-1 a, y = c B^-1. DimensionException unless both vectors span the
  // basis rows.
  void solve(const Zelvon::Vector<T> &a, Zelvon::Vector<T> &d) const;
  void solveT(const Zelvon::Vector<T> &c, Zelvon::Vector<T> &y) const;
  void SetRefactor(int a) { refactor_number = a; }
  // The number of live copies of this decomposition.
  int CopyCount() const { return copycount; }

private:
  friend class LUdecompPeer<T>; // lets the tests read the factors

  // Positions of a work vector that hold a signed zero a skipped operation
  // could change, or a value that is not finite: they are updated one by
  // one where the rest of a sweep is skipped.
  using Marks = std::vector<int>;

  Tableau<T> &tab;
  Basis &basis;
  EtaList<T> L, U, E;
  FactorList<int> P;
  NonzeroPositions Lnz, Unz; // of L and U
  // Work storage of the factorisation, kept between factorisations.
  std::vector<T> factorStorage;
  std::vector<T *> factorRows;
  std::vector<int> pivotRowNonzeros;
  std::vector<char> rowNegativeZero;
  Zelvon::Vector<T> scratch1;
  mutable Marks marks;
  // The positions of a work vector that may hold nonzero entries, ascending.
  mutable std::vector<int> sparseRows;
  int refactor_number;
  int iterations;
  long total_operations;
  const LUdecomp<T> *parent;
  mutable int copycount;
  bool factorsFinite = true; // every entry of L and U
  bool etasFinite = true;    // every entry of E

  int NumRows() const { return basis.Last() - basis.First() + 1; }
  long FactorCost() const;
  void CheckNoCopies() const;
  void Detach();
  void ClearFactors();
  void CheckRange(const Zelvon::Vector<T> &v) const;
  bool RefactorCheck() const;
  // Counts one update; whether it refactors instead of appending.
  bool RefactorsNow();
  void AppendUpdate(int col, const Zelvon::Vector<T> &solved);

  void FactorBasis();

  // The sweeps of solve and solveT on the raw entries of a work vector
  // (index 0 is row First()).
  void Forward(T *d) const;
  void Transposed(T *y) const;
  void ForwardL(T *d) const;
  void ForwardU(T *d) const;
  // Eta matrix k of E.
  void ForwardEta(T *d, int k) const;
  void TransposedE(T *y) const;
  // Eta matrices k, k - 1, ... of E while y has few nonzero entries; the
  // number of eta matrices left for TransposedE's full sums.
  int SparseTransposedE(T *y, int k) const;
  void TransposedU(T *y) const;
  void TransposedL(T *y) const;
};

#endif // ZELVON_TOOLS_TABLEAU_LUDECOMP_H
