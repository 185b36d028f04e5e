// Strategy dominance over a strategy support, and the one-pass elimination
// of dominated strategies.
//
// Every comparison is exact: payoffs are compared as Rational values of
// PureStrategyProfile::GetStrategyValue over every contingency of the
// support, the compared player's own strategy varying too. A test costs one
// walk of the support's contingencies with two payoff evaluations each;
// strict tests stop at the first contingency where s does not pay more, weak
// ones at the first where it pays less. Nothing is cached.
//
// One call of Undominated makes exactly one pass, judged on its input
// support; iterated elimination is the caller's loop, repeated until the
// result equals its input. The input support never changes.
//
// s and t are strategies of one player of the support's game; this is not
// checked.

#ifndef ZELVON_STRATDOM_H
#define ZELVON_STRATDOM_H

#include "libzelvon/stratspt.h"

namespace Zelvon {

// s pays more than t in every contingency (strict), or never less and more
// at least once (weak).
bool Dominates(const StrategySupport &p_support, const GameStrategy &s, const GameStrategy &t,
               bool p_strict);
// The least payoff of s exceeds (strict) or reaches (weak) the greatest
// payoff of t over the support's contingencies.
bool Overwhelms(const StrategySupport &p_support, const GameStrategy &s, const GameStrategy &t,
                bool p_strict);
// Another strategy of s's player dominates s: one of the player's strategies
// in the support, or with p_external one of its strategies in the game.
bool IsDominated(const StrategySupport &p_support, const GameStrategy &s, bool p_strict,
                 bool p_external);

// One pass for every player: the support less every candidate that another
// candidate dominates (a player's last strategy in the support stays).
StrategySupport Undominated(const StrategySupport &p_support, bool p_strict, bool p_external);
// One pass for the listed players, candidates taken from the support.
StrategySupport Undominated(const StrategySupport &p_support, bool p_strict,
                            const Array<int> &players);
// One pass for one player: removes from newS the candidates that another
// candidate dominates over p_support; true when it found any.
bool Undominated(const StrategySupport &p_support, StrategySupport &newS, int p_player,
                 bool p_strict, bool p_external);

} // namespace Zelvon

#endif // ZELVON_STRATDOM_H
