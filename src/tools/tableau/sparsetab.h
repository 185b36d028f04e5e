// SparseTableau<T>: the revised tableau of the sequence-form solvers, over
// double and over Rational alike, for constraint systems whose columns are
// sparse (a few entries each) at sizes of 10^3 rows and more.
//
// It keeps the caller's A and b by address (btableau.h) and A's columns as
// sparse vectors, read again by Refactor (the caller may change A in place),
// the basis, the basic values, a sparse LU factorisation of the basis matrix
// at the last refactorisation (sparselu.h), and an eta file of the basis
// changes since (product form, each eta the sparse solved entering column).
// Every tableau column is solved on demand; the columns of slacks and of
// artificial labels are unit columns. Exact over Rational, where it is the
// plain revised method on rational entries (no common scaling: GetColumn,
// Solve and SolveT work with the unscaled data).
//
// Floating point does not give up on a nearly singular basis: every
// factorisation takes its pivots by threshold partial pivoting and is
// checked (the basic values must satisfy B x = b to rounding); a failed
// check is taken again with a stricter threshold (0.1, then 0.5, then
// 1); an eta whose pivot is small beside the rest of its column, or an eta
// file grown past its bound, is replaced by a fresh factorisation. A pivot
// whose new basis has no acceptable factorisation is undone: the tableau
// goes back to the basis before it, factored afresh with the strictest
// threshold, and raises NumericalFailure, which tells what happened.
//
// Copies share the factorisation (it never changes once made) and copy the
// eta file; they are independent of each other.
//
// Cost: a solve touches the nonzeros of the factors and of the etas whose
// multipliers are nonzero; a factorisation is about the fill it makes.

#ifndef ZELVON_TOOLS_TABLEAU_SPARSETAB_H
#define ZELVON_TOOLS_TABLEAU_SPARSETAB_H

#include <memory>
#include <string>
#include <vector>

#include "tools/tableau/btableau.h"
#include "tools/tableau/sparselu.h"

template <class T> class SparseTableau : public TableauInterface<T> {
public:
  class NumericalFailure : public Zelvon::Exception {
  public:
    ~NumericalFailure() override = default;
    std::string GetDescription() const override {
      return "The basis matrix became numerically singular and no factorisation of it could be "
             "trusted";
    }
  };

  SparseTableau(const Zelvon::Matrix<T> &A, const Zelvon::Vector<T> &b);
  SparseTableau(const Zelvon::Matrix<T> &A, const Zelvon::Array<int> &art,
                const Zelvon::Vector<T> &b);
  SparseTableau(const SparseTableau<T> &) = default;
  SparseTableau<T> &operator=(const SparseTableau<T> &) = default;
  ~SparseTableau() override = default;

  // BaseTableau::BadPivot for a row outside the tableau, an invalid or a
  // basic entering label, or a zero entry in outrow; NumericalFailure as
  // above. The tableau is as before the call in each of these cases.
  void Pivot(int outrow, int col) override;
  // The same with solved = SolveColumn(col) of the current basis.
  void Pivot(int outrow, int col, const Zelvon::Vector<T> &solved);
  int CanPivot(int outlabel, int col) override;
  void SolveColumn(int col, Zelvon::Vector<T> &out) override;
  void BasisVector(Zelvon::Vector<T> &out) const override;
  void Solve(const Zelvon::Vector<T> &rhs, Zelvon::Vector<T> &x) override;
  void SolveT(const Zelvon::Vector<T> &c, Zelvon::Vector<T> &y) override;
  // Reads A's columns again and factors the current basis (when a basic
  // column or the eta file asks for it); NumericalFailure, with the old
  // factors kept, when no factorisation can be trusted.
  void Refactor() override;
  void SetRefactor(int) override {}

  // Row `row` of the basis inverse, entry 0 for MinRow().
  void InverseRow(int row, std::vector<T> &out) const;
  // The nonzero entries of the column of a label (rows from 0 for MinRow()).
  const SparseVector<T> &SparseColumn(int label) const;
  // The number of entries of A's columns that are not zero.
  long NumNonzeros() const;

private:
  struct Eta {
    int row;
    T pivot;
    SparseVector<T> entries; // the other nonzeros of the solved column
  };
  std::vector<SparseVector<T>> m_columns; // A's columns, from A.MinCol()
  long m_dataNonzeros = 0;
  mutable SparseVector<T> m_unit;
  std::shared_ptr<const SparseLU<T>> m_lu; // null: the all-slack identity
  std::vector<Eta> m_etas;
  long m_etaNonzeros = 0;
  mutable std::vector<T> m_work;

  int Rows() const { return this->MaxRow() - this->MinRow() + 1; }
  void ReadColumns(std::vector<int> *changed);
  // Factors the current basis and recomputes the basic values; false, with
  // nothing changed, when no threshold gives a factorisation that passes
  // the check.
  bool Factorize();
  bool Factorize(double threshold, std::shared_ptr<const SparseLU<T>> &lu,
                 std::vector<T> &values) const;
  // x := B^-1 x, and the same through one eta alone.
  void Forward(std::vector<T> &x) const;
  static void ApplyEta(const Eta &eta, std::vector<T> &x);
  void Transposed(std::vector<T> &y) const;
  void AppendEta(int row, const std::vector<T> &solved);
  void SolvedColumn(int col, std::vector<T> &x) const;
};

#endif // ZELVON_TOOLS_TABLEAU_SPARSETAB_H
