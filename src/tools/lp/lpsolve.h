// LPSolve<T>: a two-phase primal simplex method with sign-bounded variables
// over LPTableau<T>, for
//
//   maximise c.x  subject to  A_i x <= b_i (first rows), A_i x = b_i (last
//   nequals rows), x >= 0.
//
// Phase 1 starts from the all-slack basis: the slack of a row with b_i < 0
// may go negative (an artificial unit column takes over as that row's slack
// later), and phase 1 drives it and the slacks of the equation rows to 0.
// Phase 2 maximises c.x with those slacks fixed at 0. The whole solve runs in
// the constructor; afterwards the object only answers questions.
//
// Entering rule: Dantzig's largest reduced cost, with margin eps1, lowest
// index among near ties. Leaving rule: the smallest ratio, lowest row among
// ties within eps2. "No bound" and "no row chosen yet" are flags, so an exact
// run stays exact for any magnitudes. When a degenerate run of pivots comes
// back to a basis it has visited, the rules switch to the lowest index
// (Bland) until the objective moves again, so the method always ends.
//
// Tolerances: over double eps1 = 1e-5, eps2 = 1e-8, eps3 = 1e-6; over
// Rational all three are 0 and every test is an exact sign test.
//
// Cost: each entering step prices every nonbasic variable (rows x columns
// operations); the ratio test is linear in the rows. Exactly, every bound
// is 0, so the values of the variables are the tableau's basic values (0
// for the nonbasic ones) and are read from it after each pivot; reduced
// costs are integers over one common denominator and ratios are compared
// by integer cross-multiplication on the tableau's integer columns.
// Tab is the tableau: LPTableau<T> over the dense tableaus (tables), or
// over the sparse one (sequence forms, sparsetab.h), where pricing walks
// the nonzeros of each column and exact runs compute on rationals. Over the
// sparse tableau a pivot whose basis proves numerically singular is undone
// by the tableau; the step is then chosen again once on fresh factors.
// Over the sparse tableau in floating point the steps read the tableau's
// solved column and basic values in place, the dual vector is solved once
// a pivot from the basic costs, each kept by row, each column is priced as
// the entering rule reaches it, and a revisited basis is told by the
// tableau's basis key before its rows are compared: a step costs the two
// solves, the nonzeros of the nonbasic columns and a few passes over the
// rows, on the same numbers, in the same order, as the tableau's own.
// Instantiated for double and Rational, on both tableaus.

#ifndef ZELVON_TOOLS_LP_LPSOLVE_H
#define ZELVON_TOOLS_LP_LPSOLVE_H

#include <cstdint>
#include <set>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "libzelvon/array.h"
#include "libzelvon/integer.h"
#include "libzelvon/matrix.h"
#include "libzelvon/vector.h"
#include "tools/tableau/bfs.h"
#include "tools/tableau/lptab.h"

// The numbers the exact sparse pricing computes in: those of the sparse
// tableau, where it has its own.
template <class Tab> struct PricingNumber { using Type = int; };
template <class T> struct PricingNumber<LPTableau<T, SparseTableau<T>>> {
  using Type = typename SparseTableau<T>::Number;
};

// The indices i of b (in increasing order) at which b_i < 0.
template <class T> Zelvon::Array<int> Artificials(const Zelvon::Vector<T> &b);

template <class T, class Tab = LPTableau<T>> class LPSolve {
public:
  // A has as many rows as b and as many columns as c (else the program is
  // not well formed and nothing is solved); equation rows need b_i >= 0.
  using DataMatrix = typename Tab::DataMatrix;

  LPSolve(const DataMatrix &A, const Zelvon::Vector<T> &b, const Zelvon::Vector<T> &c, int nequals);
  ~LPSolve() = default;
  LPSolve(const LPSolve &) = delete;
  LPSolve &operator=(const LPSolve &) = delete;

  int IsWellFormed() const { return well_formed; }
  int IsFeasible() const { return feasible; }
  int IsBounded() const { return bounded; }
  int IsAborted() const { return aborted; }
  // Well formed, feasible and bounded: the optimum was reached.
  bool IsOptimal() const { return well_formed && feasible && bounded && !aborted; }

  T OptimumCost() const { return total_cost; }
  // The values of every variable in index order: the columns of A, the
  // artificial columns, then the slacks. Empty unless well formed.
  const Zelvon::Vector<T> &OptimumVector() const { return xx; }
  // Basic column labels with their values, and -i with the dual value of
  // every row i whose slack is not basic. Empty when the solve stopped early.
  void OptBFS(BFS<T> &bfs) const { bfs = opt_bfs; }
  T Epsilon(int i) const;
  long NumPivots() const { return tab.NumPivots(); }
  const Tab &GetTableau() const { return tab; }

private:
  int well_formed = 1, feasible = 1, bounded = 1, aborted = 0;
  int flag = -1; // -1: the entering variable increases, +1: it decreases
  int nvars, neqns, nequals;
  T total_cost, eps1, eps2, eps3, tmin;
  BFS<T> opt_bfs, dual_bfs;
  Tab tab;
  // Per variable index 1..nvars + neqns: bound flags, bound values, values
  // and the cost of the current phase.
  Zelvon::Array<bool> UB, LB;
  Zelvon::Array<T> ub, lb;
  Zelvon::Vector<T> xx, cost;
  Zelvon::Vector<T> y, x, d;
  // Exact pricing: A's columns over their common denominator, column-major;
  // the phase costs over theirs; the reduced costs of every variable as
  // numerators over one positive denominator.
  std::vector<Zelvon::Integer> intColumns;
  Zelvon::Integer intDenominator;
  std::vector<Zelvon::Integer> intCosts, reducedCosts;
  Zelvon::Integer costDenominator;
  // Exact pricing over the sparse tableau: A's columns over intDenominator.
  std::vector<SparseVector<Zelvon::Integer>> sparseColumns;
  // Exact pricing over the sparse tableau, in the tableau's own numbers:
  // the phase costs by variable index, the dual vector by row from 0, and
  // the reduced costs by variable index.
  using KernelNumber = typename PricingNumber<Tab>::Type;
  std::vector<KernelNumber> kernelCosts, kernelDual, kernelCostsReduced;
  // The ratio test's bound and candidate in the same numbers.
  KernelNumber kernelRatio{}, kernelCandidate{};
  // Exact ratio test: the integer values and entering column.
  std::vector<Zelvon::Integer> intValues, intColumn;
  // Floating pricing: the sums of the column products, the rows priced, and
  // whether every entry of A is finite; A's nonbasic columns, which alone
  // are priced, copied side by side (row i of the copy at i * A's columns),
  // the column of each place and the place of each column (-1: none).
  std::vector<double> columnSums;
  std::vector<int> pricedRows;
  bool finiteColumns = false;
  std::vector<double> pricedEntries;
  std::vector<int> pricedColumns, pricedPlace;
  Zelvon::Array<int> artificialRows;
  Zelvon::Vector<T> columnCosts; // reduced costs of the column labels
  // Anti-cycling: the bases met since the objective last moved.
  std::set<std::vector<int>> degenerateBases;
  bool lowestIndex = false;
  // The sparse floating path: by row from 0, the index of the basic
  // variable and its cost; by index, whether the variable is basic; the
  // dual vector by row (current unless a pivot or a change of costs came
  // since); the columns of A and of the artificial labels, flat, in row
  // order; the nonzeros of the entering column on the last step that moved
  // the values; and, by the tableau's basis key, the bases met since the
  // objective last moved (as rows' indices).
  static constexpr bool SparseFloating =
      std::is_same_v<Tab, LPTableau<double, SparseTableau<double>>>;
  std::vector<int> rowIndex;
  std::vector<T> basicCosts, dualValues;
  std::vector<char> basicIndex;
  bool dualCurrent = false;
  std::vector<int> columnStart, columnRows;
  std::vector<T> columnValues;
  std::vector<int> enteringRows;
  std::vector<T> enteringValues;
  std::unordered_map<std::uint64_t, std::vector<std::vector<int>>> visitedBases;

  int Index(int label) const { return label > 0 ? label : nvars - label; }
  int Label(int index) const { return index <= nvars ? index : -(index - nvars); }
  void PrepareColumns(const DataMatrix &A);
  // The reduced costs of the nonbasic column labels (artificial ones
  // included) into columnCosts.
  void PriceColumns();
  // Over the sparse exact tableau: the reduced costs of every nonbasic
  // label into kernelCostsReduced; the objective of the basis.
  void PriceKernel();
  KernelNumber KernelTotalCost() const;
  void GiveCosts();
  void Solve(int phase);
  int Enter();
  int Exit(int in);
  // After the ratio test chose row `out` (0 for none) with ratio tmin: -1
  // when the entering column's own bound is nearer (tmin becomes its range),
  // else out.
  int ExitAtOwnBound(int in, int out);
  // Over the sparse exact tableau: Exit on its own numbers (the values in
  // xx of the basic variables are then brought up to date by SyncValues
  // when a phase ends).
  int KernelExit(int in);
  void SyncValues();
  void NoteStep();
  // The sparse floating path: the basis and its costs read again from the
  // tableau, or brought up to date after a pivot; the dual vector brought
  // up to date; the move of every variable along the entering column by
  // direction * tmin; the objective of the basis.
  void TrackBasis();
  void NotePivot(int out, int in, int leaving);
  void SolveDualValues();
  void MoveAlongColumn(int in, int direction);
  T BasicCostTotal() const;
  void ForgetBases();
};

#endif // ZELVON_TOOLS_LP_LPSOLVE_H
