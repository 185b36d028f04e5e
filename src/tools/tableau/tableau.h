// The two pivoting tableaus behind every solver tableau.
//
// Tableau<double> is a revised-simplex tableau: it stores only the caller's
// A and b (by address), the basis, the basic values and an LU decomposition
// of the basis matrix (ludecomp.h); every tableau column is solved on demand,
// one solve with the factors each. Copying it does not copy the factors: the
// copy solves through the source's, and the source cannot pivot, refactor or
// be assigned to (BadCount) until its copies are gone; it must outlive them.
//
// Tableau<Rational> is a fraction-free integer tableau over the data scaled
// by their common denominator T = TotDenom(): it stores the whole pivoted
// tableau in integers, every pivot is one integer elimination step whose
// division by the previous pivot element is exact, so no fraction and no gcd
// arises while pivoting. Its GetColumn, Solve and SolveT work with the scaled
// columns (regular and artificial columns times T), while SolveColumn and
// BasisVector give unscaled columns and values like the double tableau.
// Copies are independent (they share, read only, the record of the data the
// tableau was last computed from).
//
// Refactor after the caller has changed non-basic columns of A in place
// (the sequence-form search does so with its covering column) rescales the
// stored integers to the new common denominator and recomputes the changed
// columns by one integer matrix-vector product each; any other change
// recomputes the whole tableau. Both give the same integers.
//
// Both present the operations of TableauInterface (btableau.h); a failed
// Pivot leaves the tableau as it was.

#ifndef ZELVON_TOOLS_TABLEAU_TABLEAU_H
#define ZELVON_TOOLS_TABLEAU_TABLEAU_H

#include <memory>
#include <string>
#include <vector>

#include "libzelvon/integer.h"
#include "libzelvon/rational.h"
#include "tools/tableau/btableau.h"
#include "tools/tableau/ludecomp.h"

template <class T> class Tableau;

template <> class Tableau<double> : public TableauInterface<double> {
public:
  using DataMatrix = Zelvon::Matrix<double>;

private:
  LUdecomp<double> B;
  Zelvon::Vector<double> tmpcol;

  void PivotSolved(int outrow, int col, const Zelvon::Vector<double> &solved);

public:
  Tableau(const Zelvon::Matrix<double> &A, const Zelvon::Vector<double> &b);
  Tableau(const Zelvon::Matrix<double> &A, const Zelvon::Array<int> &art,
          const Zelvon::Vector<double> &b);
  Tableau(const Tableau<double> &);
  ~Tableau() override = default;
  // DimensionException when the row ranges differ, BadCount while this
  // tableau has live copies; nothing changes in either case.
  Tableau<double> &operator=(const Tableau<double> &);

  // BaseTableau::BadPivot for a row outside the tableau, an invalid or a
  // basic entering label; BadCount while copies are alive;
  // LUdecomp::BadPivot when the entry of the entering column in outrow is
  // exactly zero. Nothing changes in any of these cases.
  void Pivot(int outrow, int col) override;
  // The same with solved = SolveColumn(col) of the current basis, which the
  // pivot would otherwise compute again.
  void Pivot(int outrow, int col, const Zelvon::Vector<double> &solved);
  // Whether the solved column of col has an entry beyond eps2 in the row of
  // the basic label outlabel; IndexException when outlabel is not basic.
  int CanPivot(int outlabel, int col) override;
  // IndexException for an integer that is no label.
  void SolveColumn(int col, Zelvon::Vector<double> &out) override;
  void BasisVector(Zelvon::Vector<double> &out) const override;
  void Solve(const Zelvon::Vector<double> &b, Zelvon::Vector<double> &x) override;
  void SolveT(const Zelvon::Vector<double> &c, Zelvon::Vector<double> &y) override;
  void Refactor() override;
  void SetRefactor(int n) override;

  // A new right-hand side with the range of the current one (the caller
  // keeps it alive); DimensionException otherwise.
  void SetConst(const Zelvon::Vector<double> &bnew);
  // Installs a basis of the same shape and factors it; on failure the old
  // basis stays.
  void SetBasis(const Basis &in);
  // Whether the basis is the lexicographically least of its vertex: no
  // degenerate row holds a nonzero entry (of either sign) of a smaller
  // nonbasic label.
  bool IsLexMin();
};

template <> class Tableau<Zelvon::Rational> : public TableauInterface<Zelvon::Rational> {
public:
  using DataMatrix = Zelvon::Matrix<Zelvon::Rational>;

  class BadDenom : public Zelvon::Exception {
  public:
    ~BadDenom() override = default;
    std::string GetDescription() const override { return "Bad Denominator in Tableau"; }
  };

  Tableau(const Zelvon::Matrix<Zelvon::Rational> &A, const Zelvon::Vector<Zelvon::Rational> &b);
  Tableau(const Zelvon::Matrix<Zelvon::Rational> &A, const Zelvon::Array<int> &art,
          const Zelvon::Vector<Zelvon::Rational> &b);
  Tableau(const Tableau<Zelvon::Rational> &) = default;
  ~Tableau() override = default;
  Tableau<Zelvon::Rational> &operator=(const Tableau<Zelvon::Rational> &);

  // BaseTableau::BadPivot for a row outside the tableau, an invalid label or
  // a zero pivot entry; DimensionException for a basic entering label.
  // Nothing changes in any of these cases.
  void Pivot(int outrow, int in_col) override;
  // The interface of the floating-point tableau; the column is not needed.
  void Pivot(int outrow, int in_col, const Zelvon::Vector<Zelvon::Rational> &) {
    Pivot(outrow, in_col);
  }
  int CanPivot(int outlabel, int col) override;
  // The unscaled tableau column: B^-1 times the unscaled column of in_col.
  void SolveColumn(int in_col, Zelvon::Vector<Zelvon::Rational> &out) override;
  // The column of a label in the scaled system (regular and artificial
  // columns times TotDenom()).
  void GetColumn(int col, Zelvon::Vector<Zelvon::Rational> &out) const;
  void BasisVector(Zelvon::Vector<Zelvon::Rational> &out) const override;
  // x = B^-1 b and y = c B^-1 for the scaled basis matrix B.
  void Solve(const Zelvon::Vector<Zelvon::Rational> &b,
             Zelvon::Vector<Zelvon::Rational> &x) override;
  void SolveT(const Zelvon::Vector<Zelvon::Rational> &c,
              Zelvon::Vector<Zelvon::Rational> &y) override;
  // Recomputes the tableau of the current basis from A and b as they are now
  // (the caller may have changed their contents in place); BadPivot, with
  // nothing changed, when the basis matrix has become singular.
  void Refactor() override;
  void SetRefactor(int) override {}

  // A new right-hand side with the range of the current one, then Refactor;
  // DimensionException otherwise.
  void SetConst(const Zelvon::Vector<Zelvon::Rational> &bnew);
  // Installs a basis of the same shape (DimensionException otherwise) and
  // recomputes the tableau for it; BadPivot, with the old basis kept, when
  // its basis matrix is singular.
  void SetBasis(const Basis &in);
  bool IsLexMin();
  Zelvon::Integer TotDenom() const { return totdenom; }

  // Integers proportional to SolveColumn(label) and to BasisVector(), row
  // by row: entry i of each is the true one times |denom| T^[label i is a
  // slack] over T^[label is a slack] (columns) or times |denom|
  // T^[label i is a slack] (values). Ratios of a value, or of one column,
  // to a column in the same row thus compare like the true ones up to one
  // positive factor common to all rows. DimensionException for a label
  // that is neither basic nor stored.
  void IntegerColumn(int label, std::vector<Zelvon::Integer> &out) const;
  void IntegerValues(std::vector<Zelvon::Integer> &out) const;
  // The same integers where the tableau holds them, without copies, each
  // times RawSign() (the sign of denom): ratios and products of two of them
  // compare as those of IntegerColumn and IntegerValues do. Valid until the
  // tableau changes.
  void RawIntegerColumn(int label, std::vector<const Zelvon::Integer *> &out) const;
  void RawIntegerValues(std::vector<const Zelvon::Integer *> &out) const;
  int RawSign() const { return DenomSign(); }

private:
  Zelvon::Matrix<Zelvon::Integer> Tabdat; // denom * B^-1 * the column of nonbasic[p]
  Zelvon::Vector<Zelvon::Integer> Coeff;  // denom * B^-1 * (T b)
  Zelvon::Integer totdenom;
  Zelvon::Integer denom; // the determinant of the scaled basis matrix
  Zelvon::Vector<Zelvon::Rational> tmpcol;

protected:
  Zelvon::Array<int> nonbasic; // position -> the non-basic label stored there

private:
  // A column of the data (of A, or b) as the tableau was last computed
  // from it, with the least common multiple of its denominators.
  struct SourceColumn {
    std::vector<Zelvon::Rational> entries;
    Zelvon::Integer lcd;
  };
  struct Source {
    std::vector<std::shared_ptr<const SourceColumn>> columns; // of A, by column
    std::shared_ptr<const SourceColumn> rhs;
  };
  std::shared_ptr<const Source> source;

  void Build();
  // Records A and b as they are now.
  void RecordSource();
  static std::shared_ptr<const SourceColumn> Record(const Zelvon::Vector<Zelvon::Rational> &v);
  // Refactor when only non-basic columns of A changed since the source was
  // recorded (none may have); false, with nothing changed, otherwise.
  bool RefactorChangedColumns();
  // The position that holds a non-basic label; DimensionException when none.
  int remap(int col_index) const;
  // |denom| times the scaled tableau column of in_col.
  void MySolveColumn(int in_col, Zelvon::Vector<Zelvon::Rational> &out) const;
  // Column s of |denom| times the inverse of the scaled basis matrix, up to
  // the sign of denom: the stored column of slack -s (true), or |denom| in
  // the row where it is basic (false).
  bool InverseColumn(int s, const Zelvon::Integer &absdenom,
                     std::vector<const Zelvon::Integer *> &column) const;
  int DenomSign() const;
  void Recompute(const Basis &target, const Zelvon::Array<int> &positions);
  void Assemble(const Zelvon::Matrix<Zelvon::Rational> &inv, int denomsign,
                const Zelvon::Integer &newT, const Zelvon::Array<int> &positions,
                Zelvon::Matrix<Zelvon::Integer> &newTab,
                Zelvon::Vector<Zelvon::Integer> &newCoeff) const;
};

// The least common multiple of the denominators of the entries, in index
// order; 1 when there are none.
Zelvon::Integer find_lcd(const Zelvon::Vector<Zelvon::Rational> &v);
Zelvon::Integer find_lcd(const Zelvon::Matrix<Zelvon::Rational> &m);

#endif // ZELVON_TOOLS_TABLEAU_TABLEAU_H
