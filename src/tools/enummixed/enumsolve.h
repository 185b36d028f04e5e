// The two enumeration paths of zelvon-enummixed on a support of a
// two-player game, each writing its result lines as it finds them: LrsSolve
// in exact arithmetic through lrslib (lrsnash.h), Solve<double> in floating
// point over the tableau (floatenum.h), which with -c also writes the
// maximal convex sets of equilibria as "convex-N" lines.
//
// Failures are exceptions that reach the caller; the lines written before
// stay written.

#ifndef ZELVON_TOOLS_ENUMMIXED_ENUMSOLVE_H
#define ZELVON_TOOLS_ENUMMIXED_ENUMSOLVE_H

#include <ostream>
#include <string>

#include "libzelvon/matrix.h"
#include "libzelvon/stratspt.h"
#include "libzelvon/vector.h"
#include "tools/enummixed/floatenum.h"
#include "tools/enummixed/suptable.h"

// What the command line sets for the floating-point path.
struct EnumMixedSettings {
  int numDecimals = 6;      // decimals of every value written (-d)
  bool showConnect = false; // write the maximal convex sets (-c)
};

// One floating-point result line: the label, then the probabilities x of
// player 1 and y of player 2 over the support, placed among all strategies
// of the game, each with the given decimals.
void PrintProfile(std::ostream &out, const std::string &label,
                  const Zelvon::StrategySupport &support, const Zelvon::Vector<double> &x,
                  const Zelvon::Vector<double> &y, int decimals);

// Strictly dominated strategies of both players, pass after pass, each pass
// judged against the support it starts from, until a pass removes nothing.
Zelvon::StrategySupport WithoutDominated(Zelvon::StrategySupport support);

// The tables the floating-point path enumerates: the payoffs shifted and
// scaled into [fac, 2), with `min` the smallest payoff of any contingency of
// the support, raised to 0 when positive, minus 1; `max` the largest, raised
// to 0 when negative; fac = 1 / the integer part of max - min. Taken from
// the contingencies, not the outcomes, so a tree's reduced strategic form is
// covered too. A1 is n1 x n2, A2 (player 2's, transposed) n2 x n1.
void ScaledTables(const SupportTable &table, Zelvon::Matrix<double> &A1,
                  Zelvon::Matrix<double> &A2);

// The extreme equilibria in exact arithmetic through lrslib, as "NE" lines
// of fractions.
void LrsSolve(const Zelvon::StrategySupport &support, std::ostream &out);

// The extreme equilibria in floating point, as "NE" lines, then with
// showConnect the maximal convex sets.
template <class T>
void Solve(const Zelvon::StrategySupport &support, std::ostream &out,
           const EnumMixedSettings &settings);

// Each maximal convex set of the equilibria that `pairing` found, as the
// list of its extreme equilibria under the label "convex-" and its number.
// DimensionException when the node lists differ in length.
template <class T>
void GetCliques(std::ostream &out, const Zelvon::StrategySupport &support,
                const Zelvon::List<int> &p_node1, const Zelvon::List<Zelvon::Vector<T>> &p_key1,
                int p_v1, const Zelvon::List<int> &p_node2,
                const Zelvon::List<Zelvon::Vector<T>> &p_key2, int p_v2, int decimals);

#endif // ZELVON_TOOLS_ENUMMIXED_ENUMSOLVE_H
