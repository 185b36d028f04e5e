// The exact payoffs of a two-player game's table restricted to a strategy
// support, and the placing of probabilities over a support into a result
// line over all strategies of the game.
//
// Cost: one pure-profile payoff evaluation per contingency of the support
// (for a tree game each walks the tree).

#ifndef ZELVON_TOOLS_ENUMMIXED_SUPTABLE_H
#define ZELVON_TOOLS_ENUMMIXED_SUPTABLE_H

#include <ostream>
#include <string>
#include <vector>

#include "libzelvon/rational.h"
#include "libzelvon/stratspt.h"

struct SupportTable {
  int n1 = 0, n2 = 0; // the players' numbers of strategies in the support
  // u1[s][t], u2[s][t]: the payoffs when player 1 plays its (s+1)-th and
  // player 2 its (t+1)-th strategy of the support.
  std::vector<std::vector<Zelvon::Rational>> u1, u2;
};

// The payoffs of the support of a game with two players.
SupportTable TablePayoffs(const Zelvon::StrategySupport &support);

// Writes one result line: the label, then "," and one value per strategy of
// the game (player 1's, then player 2's, in the game's order): the value of
// its position in the support from x (player 1) or y (player 2), `zero` for a
// strategy outside the support. Values are given as text; the line is
// flushed (OutputFailure when the stream fails).
void WriteFullProfile(std::ostream &out, const std::string &label,
                      const Zelvon::StrategySupport &support, const std::vector<std::string> &x,
                      const std::vector<std::string> &y, const std::string &zero);

#endif // ZELVON_TOOLS_ENUMMIXED_SUPTABLE_H
