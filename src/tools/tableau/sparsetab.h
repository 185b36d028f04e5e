// SparseTableau<T>: the revised tableau of the sequence-form solvers, over
// double and over Rational alike, for constraint systems whose columns are
// sparse (a few entries each) at sizes of 10^3 rows and more.
//
// It keeps the caller's sparse A (sparsematrix.h) and b by address (the
// caller keeps them alive; Refactor reads A's columns again, so the caller
// may change non-basic columns in place), the basis, the basic values, and
// a factorisation of the basis matrix B = L R^-1 U: L from a sparse LU at
// the last refactorisation (sparselu.h), U upper triangular in a permuted
// order, kept by rows and by columns, and R the row etas of the
// Forrest-Tomlin updates since. A pivot replaces U's column of the leaving
// position by the partly solved entering column (the spike), moves it and
// its pivot row to the end of the order, and eliminates that row with one
// sparse row eta; so the factors grow by about the spike, not by the fully
// solved column that a product-form update adds. Every tableau column is
// solved on demand; the columns of slacks and of artificial labels are
// unit columns. Exact over Rational, where it is the plain revised method
// on rational entries (no common scaling: GetColumn, Solve and SolveT work
// with the unscaled data), computed in GMP's rationals (kernelnumber.h):
// the factors, the solves, the basic values and the vectors that the
// pivoting rules read (Entering, Values, InverseRow) are in Number; the
// interface of Rationals converts, and the basic values are converted when
// read, each value changed since the last read once.
//
// Floating point does not give up on a nearly singular basis: every
// factorisation takes its pivots by threshold partial pivoting and is
// checked (the basic values must satisfy B x = b to rounding); a failed
// check is taken again with a stricter threshold (0.1, then 0.5, then 1).
// An update whose new diagonal entry disagrees with the pivot element of
// the solved column (their quotient is the change of the determinant), an
// update whose pivot is small beside the rest of its column, or a run of
// updates past its bound, is replaced by a fresh factorisation. A pivot
// whose new basis has no acceptable factorisation is undone: the tableau
// goes back to the basis before it, factored afresh, and raises
// NumericalFailure, which tells what happened.
//
// The pivoting rules read the solved entering column in place (SolveEntering,
// Entering, EnteringNonzeros) and the pivot that follows reuses it and its
// spike; the work vectors are the tableau's own and are cleared through the
// lists of their nonzeros, so no pivot allocates once they have grown.
//
// Copies share L (it never changes once made) and copy U and the row etas;
// they are independent of each other.
//
// Cost: a solve touches the nonzeros of the factors whose multipliers are
// nonzero, plus one pass over the steps; an update costs the entries of the
// spike and of the rows it eliminates; a factorisation is about the fill it
// makes.

#ifndef ZELVON_TOOLS_TABLEAU_SPARSETAB_H
#define ZELVON_TOOLS_TABLEAU_SPARSETAB_H

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "tools/tableau/btableau.h"
#include "tools/tableau/kernelnumber.h"
#include "tools/tableau/sparselu.h"
#include "tools/tableau/sparsematrix.h"

// A work vector that a copy of its owner does not take: the copy starts
// empty (all zero, for work vectors kept zero between uses) and grows at
// its first use; an assignment leaves it as it was.
template <class N> class ScratchVector : public std::vector<N> {
public:
  ScratchVector() = default;
  ScratchVector(const ScratchVector &) : std::vector<N>() {}
  ScratchVector &operator=(const ScratchVector &) { return *this; }
  ~ScratchVector() = default;
};

// A pointer that a copy of its owner does not take: the copy starts null.
template <class P> class ScratchPointer : public std::shared_ptr<P> {
public:
  ScratchPointer() = default;
  ScratchPointer(const ScratchPointer &) : std::shared_ptr<P>() {}
  ScratchPointer &operator=(const ScratchPointer &) { return *this; }
  ScratchPointer &operator=(std::shared_ptr<P> p) {
    std::shared_ptr<P>::operator=(std::move(p));
    return *this;
  }
  ~ScratchPointer() = default;
};

// A row eta of the updates: row `row` -= value * row `index` over the eta
// entries begin..end.
struct SparseRowEta {
  int row, begin, end;
};

template <class T> class SparseTableau : public TableauInterface<T> {
public:
  using DataMatrix = SparseMatrix<T>;
  // The numbers of the factors and solves: T, or mpq_class over Rational.
  using Number = typename KernelNumber<T>::Type;

  class NumericalFailure : public Zelvon::Exception {
  public:
    ~NumericalFailure() override = default;
    std::string GetDescription() const override {
      return "The basis matrix became numerically singular and no factorisation of it could be "
             "trusted";
    }
  };
  // A path that came back to a basis it had left, also on fresh factors
  // after every pivot: rounding misled the exit rule, which in exact
  // arithmetic never leads round a cycle.
  class PivotCycle : public NumericalFailure {
  public:
    ~PivotCycle() override = default;
    std::string GetDescription() const override {
      return "Rounding led the pivots round a cycle of bases, also on fresh factors after every "
             "pivot";
    }
  };

  SparseTableau(const SparseMatrix<T> &A, const Zelvon::Vector<T> &b);
  SparseTableau(const SparseMatrix<T> &A, const Zelvon::Array<int> &art,
                const Zelvon::Vector<T> &b);
  SparseTableau(const SparseTableau<T> &) = default;
  SparseTableau<T> &operator=(const SparseTableau<T> &) = default;
  ~SparseTableau() override = default;

  // BaseTableau::BadPivot for a row outside the tableau, an invalid or a
  // basic entering label, or a zero entry in outrow; NumericalFailure as
  // above. The tableau is as before the call in each of these cases.
  void Pivot(int outrow, int col) override;
  // The same with solved = SolveColumn(col) of the current basis: its
  // entries give the pivot and the new basic values.
  void Pivot(int outrow, int col, const Zelvon::Vector<T> &solved);
  int CanPivot(int outlabel, int col) override;
  void SolveColumn(int col, Zelvon::Vector<T> &out) override;
  void BasisVector(Zelvon::Vector<T> &out) const override;
  void Solve(const Zelvon::Vector<T> &rhs, Zelvon::Vector<T> &x) override;
  void SolveT(const Zelvon::Vector<T> &c, Zelvon::Vector<T> &y) override;
  // Reads A's columns again and factors the current basis (when a basic
  // column changed or updates were made); NumericalFailure, with the old
  // factors kept, when no factorisation can be trusted.
  void Refactor() override;
  // Refactor after n updates (0: after every pivot); n < 0 restores the
  // tableau's own bounds.
  void SetRefactor(int n) override { m_refactorAfter = n; }
  // A key of the set of basic labels, the same for the same set.
  std::uint64_t BasisKey() const { return m_basisKey; }

  // Refers from now on to another A of the same shape (DimensionException
  // otherwise), read at the next Refactor: a copy of the data that a search
  // perturbs apart from the others.
  void SetData(const SparseMatrix<T> &A);

  // The column of a label in the constraint system.
  void GetColumn(int label, Zelvon::Vector<T> &out) const;
  // The nonzero entries of the column of a label (rows from 0 for MinRow()).
  const SparseVector<T> &SparseColumn(int label) const;
  // The tolerance Epsilon(i) as a Number (0 in exact arithmetic).
  Number KernelEpsilon(int i) const;
  // The column of a label as a Number column (rows from 0 for MinRow()).
  const SparseVector<Number> &KernelColumn(int label) const;
  // y := y B^-1 in place, y over the rows from 0 (Rows() entries).
  void SolveTransposed(std::vector<Number> &y) { Transposed(y); }
  // The number of entries of A's columns that are not zero.
  long NumNonzeros() const;

  // Solves the column of a label (IndexException for no label); until the
  // next change of the tableau, Entering() holds it by row from 0 for
  // MinRow() and EnteringNonzeros() the rows where it may be nonzero (each
  // once, in no order). Pivot on the same label reuses it.
  void SolveEntering(int label);
  const Number *Entering() const { return m_solved.data(); }
  const std::vector<int> &EnteringNonzeros() const { return m_solvedRows; }
  // The basic values by row from 0 for MinRow().
  const Number *Values() const;
  // Row `row` of the basis inverse into the caller's work vector `out`
  // (entry 0 for MinRow(); it must be all zero and of the rows' size on
  // entry), and the indices where it may be nonzero into `nonzeros` (each
  // once, in no order). Its cost is that of the nonzeros it reaches.
  void InverseRow(int row, std::vector<Number> &out, std::vector<int> &nonzeros);
  // The rows `rows` of the basis inverse together, into the caller's work
  // vector `block` (all zero and of at least Rows() * k entries on entry,
  // k = rows.size()): entry i * k + c is entry i (from 0 for MinRow()) of
  // row rows[c]; `nonzeros` gets the i where some row may be nonzero (each
  // once, in no order). Each row gets the numbers that InverseRow gives it,
  // by the same operations in the same order; one pass over the factors
  // serves them all, reading the lines that some row reaches.
  // IndexException for a row outside the tableau, DimensionException for a
  // block too small.
  void InverseRows(const std::vector<int> &rows, std::vector<Number> &block,
                   std::vector<int> &nonzeros);

private:
  using RowEta = SparseRowEta;
  static constexpr bool Converts = !std::is_same_v<T, Number>;
  const SparseMatrix<T> *m_data;
  std::vector<SparseVector<T>> m_columns; // A's columns as last read, from A.MinCol()
  // Where Number is not T: the same columns, b and the basic values in Number.
  std::vector<SparseVector<Number>> m_kernelColumns;
  std::vector<Number> m_kernelB, m_values;
  // There too: the basic values in T, brought up to date when read, and the
  // rows (from 0) whose value changed since, each once.
  mutable Zelvon::Vector<T> m_basic;
  mutable std::vector<int> m_stale;
  mutable std::vector<char> m_staleMark;
  long m_dataNonzeros = 0;
  mutable SparseVector<T> m_unit;
  mutable SparseVector<Number> m_kernelUnit;

  // The factors. Positions of the order run 0..m-1; U's column q (the basis
  // position q) has its diagonal in row m_pivotRow[q].
  std::shared_ptr<const SparseLU<Number>> m_lu; // null: L is the identity
  // The unit columns e_0..e_{m-1}, shared by copies; the factor object a
  // refactorisation fills (the last one replaced, when no copy shares it);
  // and the work vectors of a refactorisation.
  std::shared_ptr<const std::vector<SparseVector<Number>>> m_units;
  ScratchPointer<SparseLU<Number>> m_spare;
  ScratchVector<const SparseVector<Number> *> m_basisColumns;
  ScratchVector<Number> m_freshValues, m_rhs, m_product;
  ScratchVector<double> m_scale;
  std::vector<int> m_orderRow, m_orderColumn, m_columnPosition;
  std::vector<int> m_pivotRow;
  std::vector<Number> m_diagonal;
  std::vector<SparseVector<Number>> m_uColumns; // by basis position: (row, entry)
  std::vector<SparseVector<Number>> m_uRows;    // by row: (basis position, entry)
  std::vector<RowEta> m_rowEtas;
  std::vector<SparseEntry<Number>> m_etaEntries;
  long m_uNonzeros = 0, m_freshNonzeros = 0, m_etaNonzeros = 0;
  int m_updates = 0, m_refactorAfter = -1;
  std::uint64_t m_basisKey = 0;

  // The solved entering column: label, the change count it belongs to, the
  // column by basis position with its nonzeros, and the spike by row with
  // its nonzeros.
  int m_solvedLabel = 0;
  long m_solvedAt = -1, m_changes = 0;
  std::vector<Number> m_solved, m_spike, m_work, m_rowWork, m_dense;
  std::vector<int> m_solvedRows, m_spikeRows;
  // The marks and the heap of the sparse solves, all zero between them.
  std::vector<char> m_markRow, m_markPosition;
  std::vector<int> m_heap;
  // The block by basis position of InverseRows, and a bit for each position
  // its pass through U is still to visit, all zero between calls.
  ScratchVector<Number> m_blockWork;
  ScratchVector<std::uint64_t> m_positionBits;

  int Rows() const { return this->MaxRow() - this->MinRow() + 1; }
  // b_i (i from 0) in Number.
  Number RightHandSide(int i) const;
  Number *MutableValues();
  // Notes that the basic value of row i (from 0) changed in Number.
  void SyncValue(int i);
  void Initialise();
  void ReadColumns(std::vector<int> *changed);
  // Factors the current basis and recomputes the basic values; false, with
  // nothing changed, when no threshold gives a factorisation that passes
  // the check.
  bool Factorize();
  // One threshold's factorisation into m_spare, its basic values into
  // m_freshValues; false when it fails or its check does.
  bool Factorize(double threshold);
  // Installs the factors of lu (null: the identity) as L and U.
  void InstallFactors(const std::shared_ptr<const SparseLU<Number>> &lu);
  // x := B^-1 x (x over the rows on entry, over the basis positions on
  // return), through the work vectors; the spike is kept when asked.
  void Forward(std::vector<Number> &x, bool keepSpike);
  // y := y B^-1 (y over the basis positions on entry, over the rows on
  // return).
  void Transposed(std::vector<Number> &y);
  void RowEtasTransposed(std::vector<Number> &y, std::vector<int> *nonzeros);
  // The solve with U of both, through the work vector.
  void SweepU(std::vector<Number> &x, int first, int step, const std::vector<int> &in,
              const std::vector<int> &out, const std::vector<SparseVector<Number>> &lines,
              std::vector<int> *nonzeros);
  // The Forrest-Tomlin update for the entering column whose spike is kept,
  // in basis position q with pivot element `pivot` of the solved column;
  // false when the new diagonal disagrees with it.
  bool Update(int q, const Number &pivot);
  void ClearSolved();
  // The pivot once the solved column of col is in place: solved(i) is the
  // entry of row i (from 0), over the rows in `rows` or all of them.
  template <class Entry>
  void PivotSolved(int outrow, int col, Entry &&solved, const std::vector<int> *rows);
};

#endif // ZELVON_TOOLS_TABLEAU_SPARSETAB_H
