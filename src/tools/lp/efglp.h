// The tree path of zelvon-lp: the sequence form of a two-player
// constant-sum tree with perfect recall as one linear program seen from
// player 2, solved by SolveLP, and the behaviour profile read from its
// solution (player 2's realization weights are the primal values, player
// 1's the duals), printed as one "NE" line. Also SolveLP itself, shared with
// the table path.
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
// Cost: a dense (ns1 + ni2) x (ns2 + ni1) program; the tree is walked once
// to build it and once to read the profile.

#ifndef ZELVON_TOOLS_LP_EFGLP_H
#define ZELVON_TOOLS_LP_EFGLP_H

#include <ostream>
#include <string>

#include "libzelvon/array.h"
#include "libzelvon/behav.h"
#include "libzelvon/behavspt.h"
#include "libzelvon/game.h"
#include "libzelvon/matrix.h"
#include "libzelvon/pvector.h"
#include "libzelvon/rational.h"
#include "libzelvon/vector.h"

// Solves the program with LPSolve and fills p_primal (1..columns of A) and
// p_dual (1..rows of A; the dual value of row i, 0 when its slack is
// basic). False, leaving both untouched, unless the program was well
// formed, feasible and bounded.
template <class T>
bool SolveLP(const Zelvon::Matrix<T> &A, const Zelvon::Vector<T> &b, const Zelvon::Vector<T> &c,
             int nequals, Zelvon::Array<T> &p_primal, Zelvon::Array<T> &p_dual);

// The numbering of sequences and information sets of the program.
struct GameData {
  // Both tables shaped by the game's information sets per player, all 0.
  explicit GameData(const Zelvon::Array<int> &p_numInfosets)
      : infosetIndex(p_numInfosets), infosetOffset(p_numInfosets) {
    infosetIndex = 0;
    infosetOffset = 0;
  }

  int ns1 = 0, ns2 = 0;    // sequences, the empty one included
  int ni1 = 0, ni2 = 0;    // information sets in the game, plus 1
  Zelvon::Rational minpay; // the shift of every play's payoff
  // Per player and information set: 0 when unreachable, else its rank among
  // the player's reachable sets, and 1 + the support actions at the
  // player's reachable sets of lower number. The sequence ending with the
  // j-th action of reachable set h is infosetOffset(pl, h) + j.
  Zelvon::PVector<int> infosetIndex, infosetOffset;
};

// Whether the tree path can solve the game: every player recalls what it
// knew and did.
bool HasSequenceForm(const Zelvon::Game &p_game);

// Builds, solves and prints; false (nothing printed) when the simplex did
// not reach an optimum.
template <class T> bool SolveExtensive(const Zelvon::Game &p_game);

// Adds the entries of the subtree at n: prob is the chance probability of
// reaching n, s1 and s2 the players' sequences leading to n, payoff the sum
// of player 1's outcome payoffs above n.
template <class T>
void BuildConstraintMatrix(GameData &p_data, const Zelvon::BehavSupport &p_support,
                           Zelvon::Matrix<T> &A, const Zelvon::GameNode &n, const T &prob, int s1,
                           int s2, const Zelvon::Rational &payoff);

// A behaviour profile over the full support: one entry per (player,
// information set, action), in that flat order.
template <class T> using BehavValues = Zelvon::MixedBehavProfile<T>;

// The behaviour profile of a solution, unreached undefined sets at the
// centroid.
template <class T>
BehavValues<T> SequenceToBehavior(const GameData &p_data, const Zelvon::BehavSupport &p_support,
                                  const Zelvon::Array<T> &p_primal, const Zelvon::Array<T> &p_dual);

void PrintProfile(std::ostream &p_stream, const std::string &p_label,
                  const BehavValues<double> &p_profile);
void PrintProfile(std::ostream &p_stream, const std::string &p_label,
                  const BehavValues<Zelvon::Rational> &p_profile);

// An exact value as T.
template <class T> T ConvertTo(const Zelvon::Rational &r);
template <> inline Zelvon::Rational ConvertTo<Zelvon::Rational>(const Zelvon::Rational &r) {
  return r;
}
template <> inline double ConvertTo<double>(const Zelvon::Rational &r) {
  return static_cast<double>(r);
}

#endif // ZELVON_TOOLS_LP_EFGLP_H
