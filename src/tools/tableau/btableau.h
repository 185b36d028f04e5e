// The interface of every pivoting tableau, and the common part of the
// tableaus that pivot on one constraint system A x + s = b (one slack per
// row).
//
// BaseTableau is the abstract contract: row and label ranges, basis queries,
// pivoting, the pivot count and refactoring. TableauInterface keeps the
// constraint matrix and right-hand side by address (the caller owns both and
// keeps them alive as long as the tableau and its copies), the labelled
// basis, the values of the basic variables, the pivot count, the tolerances
// and the artificial columns, and builds basic solutions; the arithmetic is
// left to the concrete tableaus (tableau.h).
//
// Labels: the regular labels are A's columns followed by the artificial
// columns (label A.MaxCol() + k is the k-th artificial column, a unit column
// in the row given at construction); -i is the slack of row i.
//
// Tolerances: over double every zero test uses eps2 = 1e-8 and eps1 = 1e-5 is
// kept for the ratio ties of the Lemke exit rule; over Rational both are 0 and
// every test is exact.

#ifndef ZELVON_TOOLS_TABLEAU_BTABLEAU_H
#define ZELVON_TOOLS_TABLEAU_BTABLEAU_H

#include <string>

#include "libzelvon/array.h"
#include "libzelvon/libzelvon.h"
#include "libzelvon/matrix.h"
#include "libzelvon/vector.h"
#include "tools/tableau/basis.h"
#include "tools/tableau/bfs.h"

template <class T> class BaseTableau {
public:
  class BadPivot : public Zelvon::Exception {
  public:
    ~BadPivot() override = default;
    std::string GetDescription() const override { return "Bad Pivot in BaseTableau"; }
  };

  virtual ~BaseTableau() = default;

  virtual int MinRow() const = 0;
  virtual int MaxRow() const = 0;
  virtual int MinCol() const = 0;
  virtual int MaxCol() const = 0;
  virtual bool Member(int label) const = 0;
  virtual int Label(int row) const = 0;
  virtual int Find(int label) const = 0;
  // Nonzero when inlabel can replace the basic label outlabel: its column has
  // an entry outside the zero tolerance in the row of outlabel.
  virtual int CanPivot(int outlabel, int inlabel) = 0;
  // Makes inlabel basic in row outrow, updates the basic values and counts
  // one pivot.
  virtual void Pivot(int outrow, int inlabel) = 0;
  virtual long NumPivots() const = 0;
  virtual void Refactor() = 0;

  bool ColIndex(int x) const { return MinCol() <= x && x <= MaxCol(); }
  bool RowIndex(int x) const { return MinRow() <= x && x <= MaxRow(); }
  bool ValidIndex(int x) const { return ColIndex(x) || RowIndex(-x); }
  // Pivots inlabel in for outlabel, then the complement of outlabel in for
  // the complement of inlabel.
  void CompPivot(int outlabel, int inlabel);
};

template <class T> class TableauInterface : public BaseTableau<T> {
protected:
  const Zelvon::Matrix<T> *A; // null over data kept otherwise (sparsetab.h)
  const Zelvon::Vector<T> *b;
  int minRow, maxRow;
  Basis basis;
  Zelvon::Vector<T> solution; // the basic values, kept by Tableau<double> only
  long npivots;
  T eps1, eps2;
  Zelvon::Array<int> artificial; // artificial label -> row of its unit entry

public:
  // DimensionException unless b spans A's rows; IndexException when an entry
  // of art is not a row of A.
  TableauInterface(const Zelvon::Matrix<T> &A, const Zelvon::Vector<T> &b);
  TableauInterface(const Zelvon::Matrix<T> &A, const Zelvon::Array<int> &art,
                   const Zelvon::Vector<T> &b);
  // The same over data of rows minRow..maxRow and columns minCol..maxCol
  // that the derived tableau keeps itself (no dense A).
  TableauInterface(int p_minRow, int p_maxRow, int p_minCol, int p_maxCol,
                   const Zelvon::Array<int> &art, const Zelvon::Vector<T> &b);
  TableauInterface(const TableauInterface<T> &) = default;
  ~TableauInterface() override = default;
  // DimensionException, with nothing changed, when the row ranges differ.
  TableauInterface<T> &operator=(const TableauInterface<T> &);

  int MinRow() const override { return minRow; }
  int MaxRow() const override { return maxRow; }
  int MinCol() const override { return basis.MinCol(); }
  int MaxCol() const override { return basis.MaxCol(); }
  bool Member(int label) const override { return basis.Member(label); }
  int Label(int row) const override { return basis.Label(row); }
  int Find(int label) const override { return basis.Find(label); }
  long NumPivots() const override { return npivots; }
  long &NumPivots() { return npivots; }

  // The values of the basic variables, by row.
  virtual void BasisVector(Zelvon::Vector<T> &out) const = 0;
  // The tableau column of a label: the basis matrix solved against it.
  virtual void SolveColumn(int label, Zelvon::Vector<T> &out) = 0;
  // Solves B x = rhs, and y B = c, for the current basis matrix B.
  virtual void Solve(const Zelvon::Vector<T> &rhs, Zelvon::Vector<T> &out) = 0;
  virtual void SolveT(const Zelvon::Vector<T> &c, Zelvon::Vector<T> &out) = 0;
  virtual void SetRefactor(int n) = 0;

  Basis &GetBasis() { return basis; }
  void GetBasis(Basis &out) const { out = basis; }
  // The dense tableaus only.
  const Zelvon::Matrix<T> &Get_A() const { return *A; }
  const Zelvon::Vector<T> &Get_b() const { return *b; }

  void Mark(int label) { basis.Mark(label); }
  void UnMark(int label) { basis.UnMark(label); }
  bool IsBlocked(int label) const { return basis.IsBlocked(label); }

  bool IsArtifColumn(int label) const {
    return artificial.First() <= label && label <= artificial.Last();
  }
  // The column of a label in the constraint system: a column of A, or the
  // unit column of an artificial or slack label. An integer that is no label
  // leaves out untouched.
  void GetColumn(int label, Zelvon::Vector<T> &out) const;

  // The basic regular and artificial columns with their values.
  BFS<T> GetBFS();
  // Every basic label, slacks included: one entry per row.
  BFS<T> GetBFS1() const;

  bool LeZero(T x) const { return x <= eps2; }
  bool GeZero(T x) const { return x >= -eps2; }
  bool EqZero(T x) const { return LeZero(x) && GeZero(x); }
  bool GtZero(T x) const { return !LeZero(x); }
  bool LtZero(T x) const { return !GeZero(x); }
  // eps1 for i = 1, eps2 for i = 2; IndexException otherwise.
  T Epsilon(int i) const;

private:
  void CheckShape(const Zelvon::Array<int> &art) const;
  void SetArtificials(int maxCol, const Zelvon::Array<int> &art);
  BFS<T> CollectBFS(bool withSlacks) const;
};

#endif // ZELVON_TOOLS_TABLEAU_BTABLEAU_H
