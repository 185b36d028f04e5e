// The tree path of zelvon-lp: the sequence form (tools/seqform) of a
// two-player constant-sum tree with perfect recall as one linear program
// seen from player 2, solved by SolveLP, and the behaviour profile read from
// its solution (player 2's realization weights are the primal values, player
// 1's the duals), printed as one "NE" line. Also SolveLP itself and the
// program's settings, shared with the table path.
//
// Program: columns are player 2's sequences, then player 1's value at the
// root and at each reachable information set; rows are player 1's sequences
// (best-response inequalities), then player 2's root equation and one
// equation per reachable information set. Each play contributes once, at
// its terminal node: its chance probability times (the sum of player 1's
// outcome payoffs along it - minpay), where minpay is one less than the
// smallest sum that either player collects on any play, so every shifted
// play pays at least 1 and the root value is positive.
//
// Cost: a (ns1 + ni2) x (ns2 + ni1) program, built sparse (only its nonzero
// entries) and solved on the sparse tableau (its columns hold a few entries
// each); the tree is walked once to build it and once to read the profile.

#ifndef ZELVON_TOOLS_LP_EFGLP_H
#define ZELVON_TOOLS_LP_EFGLP_H

#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "libzelvon/array.h"
#include "libzelvon/behav.h"
#include "libzelvon/game.h"
#include "libzelvon/matrix.h"
#include "libzelvon/vector.h"
#include "tools/seqform/seqform.h"
#include "tools/tableau/lptab.h"

// What the command line sets.
struct LpSettings {
  int numDecimals = 6; // decimals of every floating-point value in a result line (-d)
};

// Solves the program with LPSolve and fills p_primal (1..columns of A) and
// p_dual (1..rows of A; the dual value of row i, 0 when its slack is
// basic). False, leaving both untouched, unless the program was well
// formed, feasible and bounded.
template <class T, class Tab = LPTableau<T>>
bool SolveLP(const typename Tab::DataMatrix &A, const Zelvon::Vector<T> &b,
             const Zelvon::Vector<T> &c, int nequals, Zelvon::Array<T> &p_primal,
             Zelvon::Array<T> &p_dual);

// SolveLP's work, A's first payoffRows rows and payoffColumns columns being
// the payoffs; returns what stopped the solve short (empty on success).
// Over double, where the simplex stops short, meets a numerically singular
// basis or p_check (when given) returns a fault of the solution, and the
// block has an entry of 2^10 or more, the block of A is divided by a power
// of two (exactly) and the program solved once more: a program solved as it
// is keeps its solution. The primal values and the duals of the payoff rows
// are those of the unscaled program.
template <class T, class Tab = LPTableau<T>>
std::string SolveScaledIfNeeded(typename Tab::DataMatrix &A, const Zelvon::Vector<T> &b,
                                const Zelvon::Vector<T> &c, int nequals, int payoffRows,
                                int payoffColumns, Zelvon::Array<T> &p_primal,
                                Zelvon::Array<T> &p_dual,
                                const std::function<std::string()> &p_check = {});

// Whether the tree path can solve the game: every player recalls what it
// knew and did.
bool HasSequenceForm(const Zelvon::Game &p_game);

// The program above over the form: maximise c.x subject to A x <= b in
// the first rows and A x = b in the last nequals, x >= 0.
// TableSizeException when it would be too large to solve.
template <class T> struct SequenceFormProgram {
  SparseMatrix<T> A;
  Zelvon::Vector<T> b, c;
  int nequals;
};
template <class T> SequenceFormProgram<T> BuildSequenceFormProgram(const SequenceForm &form);

// The simplex stopped short of the optimum of a program that has one (the
// tree's and the table's always have): what it met.
class SimplexStopped : public Zelvon::Exception {
public:
  explicit SimplexStopped(std::string p_description) : m_description(std::move(p_description)) {}
  std::string GetDescription() const override { return m_description; }

private:
  std::string m_description;
};

// Builds, solves and writes the "NE" line to p_out; SimplexStopped (nothing
// written) when the simplex did not reach an optimum. Over double, large
// payoffs are scaled by a power of two where the unscaled solve fails.
template <class T>
void SolveExtensive(const Zelvon::Game &p_game, const LpSettings &p_settings, std::ostream &p_out);

// The behaviour profile of a solution, unreached undefined sets at the
// centroid. Floating-point weights and reach probabilities within 1e-9 of 0
// count as 0; player 1's probabilities at a set that no positive-weight play
// reaches are normalised by the set's own total.
template <class T>
Zelvon::MixedBehavProfile<T> SequenceToBehavior(const SequenceForm &p_form,
                                                const Zelvon::Array<T> &p_primal,
                                                const Zelvon::Array<T> &p_dual);

#endif // ZELVON_TOOLS_LP_EFGLP_H
