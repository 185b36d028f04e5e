// The table path of zelvon-lp: player 1's maximin problem over the whole
// table of a two-player constant-sum game as one linear program, solved by
// SolveLP; player 1's mixed strategy is read from the primal values, player
// 2's from the duals, and written as one "NE" line to the stream the caller
// passes.
//
// Program (rows: player 2's strategies, then the sum of player 1's
// probabilities; columns: player 1's strategies, then the value v):
//   maximise v  s.t.  v <= sum_j (u1(j, i) - minpay) x_j  for every i,
//                     sum_j x_j = 1,  x >= 0,  v >= 0,
// with minpay one less than the smallest payoff of either player over the
// contingencies of the table (so every shifted payoff is at least 1).
//
// Cost: one payoff evaluation per contingency and player, then the simplex
// on a dense (k + 1) x (m + 1) tableau. The game's table must be available
// (BuildComputedValues has run).

#ifndef ZELVON_TOOLS_LP_NFGLP_H
#define ZELVON_TOOLS_LP_NFGLP_H

#include <ostream>

#include "libzelvon/array.h"
#include "libzelvon/game.h"
#include "libzelvon/stratspt.h"
#include "tools/lp/efglp.h"

// Solves and writes the line to out; SimplexStopped (nothing written) when
// the simplex did not reach an optimum or, over double, its probabilities
// fall outside the simplices beyond 1e-10 of rounding. Over double, large
// payoffs are scaled by a power of two where the unscaled solve fails.
template <class T>
void SolveStrategic(const Zelvon::Game &p_game, const LpSettings &p_settings, std::ostream &p_out);

// The "NE" line of player 1's entries from p_primal[1..m] and player 2's
// from p_dual[1..k]: exact as n or n/d, floating with the settings' decimals
// in fixed notation. Written to out, flushed.
template <class T>
void PrintSolution(const Zelvon::StrategySupport &p_support, const Zelvon::Array<T> &p_primal,
                   const Zelvon::Array<T> &p_dual, const LpSettings &p_settings,
                   std::ostream &p_out);

#endif // ZELVON_TOOLS_LP_NFGLP_H
