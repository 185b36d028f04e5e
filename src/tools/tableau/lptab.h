// The tableau of a simplex method and of a reverse search over the bases of
// a polyhedron: a Tableau extended by a cost on every column label and on
// every slack label, and the simplex multipliers (the dual vector), which it
// recomputes after every pivot, refactorisation and change of costs.
//
// In the exact instance the columns of the tableau are scaled by its total
// denominator D (tableau.h), and the column costs are stored scaled the same
// way: the dual vector, the basic values and the total cost come out
// unscaled, while the reduced cost of a column label is D times the true one
// (same sign). Reduced costs are not cached: each costs one column and one
// dot product.
//
// Base is the tableau underneath: Tableau<T> (tableau.h), or the sparse
// SparseTableau<T> (sparsetab.h), which keeps its columns unscaled.
//
// Call SetCost before the first use of the multipliers.

#ifndef ZELVON_TOOLS_TABLEAU_LPTAB_H
#define ZELVON_TOOLS_TABLEAU_LPTAB_H

#include <string>
#include <vector>

#include "libzelvon/list.h"
#include "tools/tableau/sparsetab.h"
#include "tools/tableau/tableau.h"

template <class T, class Base = Tableau<T>> class LPTableau : public Base {
public:
  class BadPivot : public Zelvon::Exception {
  public:
    ~BadPivot() override = default;
    std::string GetDescription() const override { return "Bad Pivot in LPTableau"; }
  };

  using DataMatrix = typename Base::DataMatrix;

  LPTableau(const DataMatrix &A, const Zelvon::Vector<T> &b);
  LPTableau(const DataMatrix &A, const Zelvon::Array<int> &art, const Zelvon::Vector<T> &b);
  LPTableau(const LPTableau &);
  ~LPTableau() override = default;
  // DimensionException, with nothing changed, when the row ranges differ.
  LPTableau &operator=(const LPTableau &);

  // Column costs alone (over MinCol()..LastLabel(); slack costs become 0), or
  // column costs followed by one cost per row. DimensionException, with
  // nothing changed, for any other index range.
  void SetCost(const Zelvon::Vector<T> &c);
  // Slack costs uc over the rows and column costs c over MinCol()..LastLabel().
  void SetCost(const Zelvon::Vector<T> &uc, const Zelvon::Vector<T> &c);
  Zelvon::Vector<T> GetCost() const;
  // The stored cost of a column label (see GetCost).
  const T &Cost(int label) const { return cost[label]; }
  Zelvon::Vector<T> GetUnitCost() const;

  // The objective value of the current basis.
  T TotalCost();
  // The reduced cost of a label; IndexException for an integer without cost.
  T RelativeCost(int col) const;
  void DualVector(Zelvon::Vector<T> &out) const;
  // The multiplier of every row whose slack is not basic, keyed by the slack.
  BFS<T> DualBFS() const;

  void BasisSelect(const Zelvon::Array<T> &unitv, const Zelvon::Array<T> &rowv,
                   Zelvon::Vector<T> &colv) const;
  void BasisSelect(const Zelvon::Array<T> &rowv, Zelvon::Vector<T> &colv) const;
  int LastLabel() const { return this->artificial.Last(); }

  void Pivot(int outrow, int col) override;
  // The same with solved = SolveColumn(col) (see Tableau<double>).
  void Pivot(int outrow, int col, const Zelvon::Vector<T> &solved);
  void Refactor() override;

  // Reverse search: the pivots after which the primal rule (entering: the
  // smallest label with negative reduced cost; leaving: the largest ratio,
  // ties to the smallest basic label) leads straight back to this basis,
  // appended as (row, label) pairs ordered by label, then row.
  void ReversePivots(Zelvon::List<Zelvon::Array<int>> &PivotList);
  bool IsReversePivot(int i, int j);
  void DualReversePivots(Zelvon::List<Zelvon::Array<int>> &) {}
  bool IsDualReversePivot(int i, int j);

private:
  Zelvon::Vector<T> dual;
  mutable Zelvon::Vector<T> column; // work column of the reduced costs
  // Work vectors of the reverse search: basic values, a solved column, a
  // unit row and its row of the basis inverse.
  Zelvon::Vector<T> values, solved, unit, inverseRow;
  // The costs of the basic labels, and the basic values, by row.
  Zelvon::Vector<T> basicCost, basicValues;
  // The reduced costs of every label, the rows of the basis inverse and the
  // entries of the labels in those rows, each computed on first use during
  // one search for reverse pivots (the tableau does not change meanwhile).
  // Labels are indexed from -MaxRow(), rows from MinRow().
  struct CostCache {
    std::vector<T> cost;
    std::vector<char> known;
    std::vector<Zelvon::Vector<T>> rows;
    std::vector<char> rowKnown;
    std::vector<T> entries; // row by row, one per label
    std::vector<char> entryKnown;

    // Nothing known, for labels -lastRow..lastCol and rows firstRow..lastRow;
    // the storage of the last search is reused.
    void Reset(int firstRow, int lastRow, int lastCol);
  };
  Zelvon::Array<T> unitcost;
  Zelvon::Array<T> cost;
  Zelvon::Array<bool> UB, LB;
  Zelvon::Array<T> ub, lb;

  void SolveDual();
  // The factor by which the tableau scales its regular columns.
  T ColumnScale() const;
  // The entry of label in row of the tableau, w_row being row of the basis
  // inverse.
  T RowEntry(const Zelvon::Vector<T> &w_row, int label) const;
  // Whether a pivot on (r, i), i's solved column being col, is undone by the
  // primal rule's leaving choice, and by its entering choice.
  bool LeavingTest(int r, int i, const Zelvon::Vector<T> &col, const Zelvon::Vector<T> &x) const;
  bool EnteringTest(int r, int i, CostCache *cache);
  T CachedCost(int label, CostCache *cache) const;
  // Row r of the basis inverse, and the entry of label in that row.
  const Zelvon::Vector<T> &InverseRow(int r, CostCache *cache);
  T CachedEntry(int r, const Zelvon::Vector<T> &w_row, int label, CostCache *cache) const;
};

#endif // ZELVON_TOOLS_TABLEAU_LPTAB_H
