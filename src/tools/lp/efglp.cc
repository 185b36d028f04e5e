#include "tools/lp/efglp.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "tools/common/frame.h"
#include "tools/common/payoffscale.h"
#include "tools/lp/lpsolve.h"
#include "tools/tableau/ludecomp.h"
#include "tools/tableau/tableau.h"

using namespace Zelvon;

namespace {

// What stopped a solve short of its optimum; empty when it reached it.
template <class T, class Tab> std::string Shortfall(const LPSolve<T, Tab> &solver) {
  if (!solver.IsWellFormed()) {
    return "The linear program is not well formed";
  }
  if (!solver.IsFeasible()) {
    return "The simplex method ended its first phase without a feasible solution of the "
           "linear program";
  }
  if (!solver.IsBounded()) {
    return "The simplex method found the objective of the linear program unbounded";
  }
  if (solver.IsAborted()) {
    return "The simplex method was stopped before an optimum";
  }
  return "";
}

// SolveLP's work, returning Shortfall.
template <class T, class Tab>
std::string SolveOrSayWhy(const typename Tab::DataMatrix &A, const Vector<T> &b, const Vector<T> &c,
                          int nequals, Array<T> &p_primal, Array<T> &p_dual) {
  const LPSolve<T, Tab> solver(A, b, c, nequals);
  if (!solver.IsOptimal()) {
    return Shortfall(solver);
  }
  BFS<T> bfs(T(0));
  solver.OptBFS(bfs);
  for (int i = 1; i <= A.NumColumns(); i++) {
    p_primal[i] = bfs.IsDefined(i) ? bfs(i) : T(0);
  }
  for (int i = 1; i <= A.NumRows(); i++) {
    p_dual[i] = bfs.IsDefined(-i) ? bfs(-i) : T(0);
  }
  return "";
}

} // namespace

template <class T, class Tab>
bool SolveLP(const typename Tab::DataMatrix &A, const Vector<T> &b, const Vector<T> &c, int nequals,
             Array<T> &p_primal, Array<T> &p_dual) {
  return SolveOrSayWhy<T, Tab>(A, b, c, nequals, p_primal, p_dual).empty();
}

bool HasSequenceForm(const Game &p_game) { return p_game->IsPerfectRecall(); }

namespace {

// prob * (payoff - shift) in T, formed exactly and converted once. Where
// the shifted payoff is a whole number below 2^48 (exactly a double) and
// the product a normal double, the floating product is that same rounding
// of the exact one, and is taken.
double ShiftedEntry(const double &prob, const Rational &shifted) {
  if (std::isfinite(prob) && shifted.denominator() == 1L) {
    const double whole = static_cast<double>(shifted);
    const double product = prob * whole;
    if (std::fabs(whole) < 0x1p48 && std::isfinite(product) &&
        std::fabs(product) >= 2 * std::numeric_limits<double>::min()) {
      return product;
    }
  }
  return static_cast<double>(Rational(prob) * shifted);
}
Rational ShiftedEntry(const Rational &prob, const Rational &shifted) { return prob * shifted; }

} // namespace

template <class T> SequenceFormProgram<T> BuildSequenceFormProgram(const SequenceForm &form) {
  const int ns1 = form.NumSequences(1), ns2 = form.NumSequences(2);
  const int ni1 = form.NumConstraints(1), ni2 = form.NumConstraints(2);
  const Rational minpay = form.PlaySumRange().lowest - Rational(1);

  const int rows = ns1 + ni2, columns = ns2 + ni1;
  // The simplex tableau adds a slack column per row.
  RequireSystemSize(rows, columns + rows);
  SequenceFormProgram<T> program{SparseMatrix<T>(1, rows, 1, columns), Vector<T>(1, rows),
                                 Vector<T>(1, columns), ni2};
  SparseMatrix<T> &A = program.A;
  program.b = T(0);
  program.c = T(0);
  form.Walk<T>([&](const T &prob, int s1, int s2, const Rational &pay1,
                   const Rational &) { A.Add(s1, s2, ShiftedEntry(prob, pay1 - minpay)); },
               [&](int pl, int k, int sequence, int coefficient) {
                 // Player 1's constraints are columns of values, player 2's rows.
                 if (pl == 1) {
                   A.Set(sequence, ns2 + 1 + k, T(-coefficient));
                 } else {
                   A.Set(ns1 + 1 + k, sequence, T(coefficient));
                 }
               });
  program.b[ns1 + 1] = T(1);
  program.c[ns2 + 1] = T(-1);
  return program;
}

namespace {

// Over double, the payoff block (the first payoffRows rows, the first
// payoffColumns columns) divided by the power of two of
// Cli::LargePayoffShift; false when it is left as it is. Reduced costs and
// the entering column shrink with the payoffs while the simplex tolerances
// are absolute, so unscaled payoffs of about 10^5 and more can stop phase 1
// early or meet a numerically singular basis. The division changes only
// the players' values: the primal values and the duals of the payoff rows
// are those of the unscaled program.
bool ScalePayoffBlock(SparseMatrix<double> &A, int payoffRows, int payoffColumns) {
  double largest = 0;
  for (int j = 1; j <= payoffColumns; j++) {
    for (const SparseEntry<double> &e : A.Column(j)) {
      if (e.index < payoffRows) {
        largest = std::max(largest, std::fabs(e.value));
      }
    }
  }
  const int shift = Cli::LargePayoffShift(largest);
  if (shift == 0) {
    return false;
  }
  for (int j = 1; j <= payoffColumns; j++) {
    const SparseVector<double> column = A.Column(j);
    for (const SparseEntry<double> &e : column) {
      if (e.index < payoffRows) {
        A.Set(e.index + 1, j, std::ldexp(e.value, -shift));
      }
    }
  }
  return true;
}

bool ScalePayoffBlock(Matrix<double> &A, int payoffRows, int payoffColumns) {
  double largest = 0;
  for (int i = 1; i <= payoffRows; i++) {
    for (int j = 1; j <= payoffColumns; j++) {
      largest = std::max(largest, std::fabs(A(i, j)));
    }
  }
  const int shift = Cli::LargePayoffShift(largest);
  if (shift == 0) {
    return false;
  }
  for (int i = 1; i <= payoffRows; i++) {
    for (int j = 1; j <= payoffColumns; j++) {
      A(i, j) = std::ldexp(A(i, j), -shift);
    }
  }
  return true;
}

template <class M> bool ScalePayoffBlock(M &, int, int) { return false; }

// SolveOrSayWhy, with a numerically singular basis of the floating
// tableaus said as well.
template <class T, class Tab>
std::string SolveOrSayWhyFailed(const typename Tab::DataMatrix &A, const Vector<T> &b,
                                const Vector<T> &c, int nequals, Array<T> &p_primal,
                                Array<T> &p_dual) {
  if constexpr (std::is_same_v<T, double>) {
    try {
      return SolveOrSayWhy<T, Tab>(A, b, c, nequals, p_primal, p_dual);
    } catch (const SparseTableau<double>::NumericalFailure &failure) {
      return failure.GetDescription();
    } catch (const LUdecomp<double>::BadPivot &) {
      return SparseTableau<double>::NumericalFailure().GetDescription();
    } catch (const Tableau<double>::BadPivot &) {
      return SparseTableau<double>::NumericalFailure().GetDescription();
    }
  } else {
    return SolveOrSayWhy<T, Tab>(A, b, c, nequals, p_primal, p_dual);
  }
}

} // namespace

template <class T, class Tab>
std::string SolveScaledIfNeeded(typename Tab::DataMatrix &A, const Vector<T> &b, const Vector<T> &c,
                                int nequals, int payoffRows, int payoffColumns, Array<T> &p_primal,
                                Array<T> &p_dual, const std::function<std::string()> &p_check) {
  const auto solve = [&]() {
    std::string shortfall = SolveOrSayWhyFailed<T, Tab>(A, b, c, nequals, p_primal, p_dual);
    if (shortfall.empty() && p_check) {
      shortfall = p_check();
    }
    return shortfall;
  };
  const std::string shortfall = solve();
  if (!shortfall.empty() && ScalePayoffBlock(A, payoffRows, payoffColumns)) {
    return solve();
  }
  return shortfall;
}

template <class T>
void SolveExtensive(const Game &p_game, const LpSettings &p_settings, std::ostream &p_out) {
  const SequenceForm form{BehavSupport(p_game)};
  SequenceFormProgram<T> program = BuildSequenceFormProgram<T>(form);
  Array<T> primal(program.A.NumColumns()), dual(program.A.NumRows());
  const std::string shortfall = SolveScaledIfNeeded<T, LPTableau<T, SparseTableau<T>>>(
      program.A, program.b, program.c, program.nequals, form.NumSequences(1), form.NumSequences(2),
      primal, dual);
  if (!shortfall.empty()) {
    throw SimplexStopped(shortfall);
  }
  const MixedBehavProfile<T> profile = SequenceToBehavior(form, primal, dual);
  // "," before every value: a profile without values is the line "NE".
  if constexpr (std::is_same_v<T, double>) {
    Cli::WriteResultLine(p_out, "NE", profile, p_settings.numDecimals, ",");
  } else {
    Cli::WriteResultLine(p_out, "NE", profile, ",");
  }
}

//--------------------------------------------------------------------------
// From sequence weights to behaviour
//--------------------------------------------------------------------------

namespace {

// Floating-point realization weights and reach probabilities within this
// tolerance of 0 count as 0, so that rounding noise of the simplex defines no
// behaviour; exact ones are compared exactly.
double WeightTolerance(double) { return 1e-9; }
Rational WeightTolerance(const Rational &) { return Rational(0); }

template <class T> bool IsPositive(const T &x) { return x > WeightTolerance(x); }

template <class T> T CleanWeight(const T &w) {
  return (w <= WeightTolerance(w) && w >= -WeightTolerance(w)) ? T(0) : w;
}

// The probabilities of one set's actions from the weights of its sequences
// and of its parent sequence. Player 2's weights form a realization plan;
// player 1's, being duals, may lose weight at a set that no play of
// positive weight reaches: then the set's own total is used, so that its
// probabilities still add up to 1.
template <class T>
void SetBehavior(int pl, const T &p_parent, const std::vector<T> &weights, std::vector<T> &probs) {
  const T parent = CleanWeight(p_parent);
  T total(0);
  for (const T &w : weights) {
    total += CleanWeight(w);
  }
  T denominator = parent;
  if (pl == 1 && IsPositive(total) && total < parent - WeightTolerance(parent) * parent) {
    denominator = total;
  }
  for (size_t j = 0; j < weights.size(); j++) {
    probs[j] = IsPositive(denominator) ? T(CleanWeight(weights[j]) / denominator) : T(0);
  }
}

} // namespace

template <class T>
MixedBehavProfile<T> SequenceToBehavior(const SequenceForm &p_form, const Array<T> &p_primal,
                                        const Array<T> &p_dual) {
  MixedBehavProfile<T> profile = p_form.ToBehavior<T>(
      [&](int pl, int sequence) -> const T & {
        return pl == 2 ? p_primal[sequence] : p_dual[sequence];
      },
      [](int pl, const T &parent, const std::vector<T> &weights, std::vector<T> &probs) {
        SetBehavior(pl, parent, weights, probs);
      });
  UndefinedToCentroid(profile, WeightTolerance(T(0)));
  return profile;
}

template bool SolveLP<double>(const Matrix<double> &, const Vector<double> &,
                              const Vector<double> &, int, Array<double> &, Array<double> &);
template bool SolveLP<Rational>(const Matrix<Rational> &, const Vector<Rational> &,
                                const Vector<Rational> &, int, Array<Rational> &,
                                Array<Rational> &);
template bool SolveLP<double, LPTableau<double, SparseTableau<double>>>(
    const SparseMatrix<double> &, const Vector<double> &, const Vector<double> &, int,
    Array<double> &, Array<double> &);
template bool SolveLP<Rational, LPTableau<Rational, SparseTableau<Rational>>>(
    const SparseMatrix<Rational> &, const Vector<Rational> &, const Vector<Rational> &, int,
    Array<Rational> &, Array<Rational> &);
template std::string SolveScaledIfNeeded<double>(Matrix<double> &, const Vector<double> &,
                                                 const Vector<double> &, int, int, int,
                                                 Array<double> &, Array<double> &,
                                                 const std::function<std::string()> &);
template std::string SolveScaledIfNeeded<Rational>(Matrix<Rational> &, const Vector<Rational> &,
                                                   const Vector<Rational> &, int, int, int,
                                                   Array<Rational> &, Array<Rational> &,
                                                   const std::function<std::string()> &);
template std::string SolveScaledIfNeeded<double, LPTableau<double, SparseTableau<double>>>(
    SparseMatrix<double> &, const Vector<double> &, const Vector<double> &, int, int, int,
    Array<double> &, Array<double> &, const std::function<std::string()> &);
template std::string SolveScaledIfNeeded<Rational, LPTableau<Rational, SparseTableau<Rational>>>(
    SparseMatrix<Rational> &, const Vector<Rational> &, const Vector<Rational> &, int, int, int,
    Array<Rational> &, Array<Rational> &, const std::function<std::string()> &);
template SequenceFormProgram<double> BuildSequenceFormProgram(const SequenceForm &);
template SequenceFormProgram<Rational> BuildSequenceFormProgram(const SequenceForm &);
template void SolveExtensive<double>(const Game &, const LpSettings &, std::ostream &);
template void SolveExtensive<Rational>(const Game &, const LpSettings &, std::ostream &);
template MixedBehavProfile<double> SequenceToBehavior(const SequenceForm &, const Array<double> &,
                                                      const Array<double> &);
template MixedBehavProfile<Rational>
SequenceToBehavior(const SequenceForm &, const Array<Rational> &, const Array<Rational> &);
