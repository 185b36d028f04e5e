// StrategySupport: a restriction of a game's strategic form to a subset of
// each player's strategies, with the position of every strategy in a mixed
// profile over the support.
//
// A support is a snapshot: it does not follow later changes of the game's
// strategies (build a new one after NewStrategy, DeleteStrategy or after a
// tree's computed values are rebuilt). GetIndex and Contains are one lookup;
// AddStrategy and RemoveStrategy are linear in the number of strategies.

#ifndef ZELVON_LIBZELVON_STRATSPT_H
#define ZELVON_LIBZELVON_STRATSPT_H

#include "libzelvon/game.h"

namespace Zelvon {

// Walks one player's supported strategies in order.
class SupportStrategyIterator {
  const Array<GameStrategy> *m_support;
  int m_index;

public:
  explicit SupportStrategyIterator(const Array<GameStrategy> &p_support)
      : m_support(&p_support), m_index(p_support.First()) {}

  SupportStrategyIterator &operator++() {
    m_index++;
    return *this;
  }
  SupportStrategyIterator operator++(int) {
    SupportStrategyIterator old(*this);
    m_index++;
    return old;
  }
  bool AtEnd() const { return m_index > m_support->Last(); }
  int GetIndex() const { return m_index; }
  const GameStrategy &operator*() const { return (*m_support)[m_index]; }
  const GameStrategy &operator->() const { return (*m_support)[m_index]; }
  operator const GameStrategy &() const { return (*m_support)[m_index]; }
};

class StrategySupport {
protected:
  Game m_nfg;
  // Per player, the supported strategies in ascending strategy number.
  Array<Array<GameStrategy>> m_support;
  // By strategy id: the position in a mixed profile over the support, or -1.
  Array<int> m_profileIndex;

public:
  // The full support. A tree game needs its computed values built first;
  // otherwise every player's list is empty.
  explicit StrategySupport(const Game &p_nfg);

  bool operator==(const StrategySupport &p_support) const;
  bool operator!=(const StrategySupport &p_support) const { return !(*this == p_support); }

  Game GetGame() const { return m_nfg; }
  int NumStrategies(int pl) const { return m_support[pl].Length(); }
  Array<int> NumStrategies() const;
  int MixedProfileLength() const;
  // The strategy at position st of player pl's list.
  GameStrategy GetStrategy(int pl, int st) const { return m_support[pl][st]; }
  GamePlayerIterator Players() const { return m_nfg->Players(); }
  SupportStrategyIterator Strategies(const GamePlayer &p_player) const {
    return SupportStrategyIterator(m_support[p_player->GetNumber()]);
  }

  // The strategy's position in a mixed profile over the support, or -1.
  int GetIndex(const GameStrategy &p_strategy) const { return m_profileIndex[p_strategy->GetId()]; }
  bool Contains(const GameStrategy &p_strategy) const { return GetIndex(p_strategy) >= 0; }
  bool IsSubsetOf(const StrategySupport &p_support) const;

  // Both take a strategy of this support's game (MismatchException otherwise).
  void AddStrategy(const GameStrategy &p_strategy);
  // False, and no change, when the strategy is absent or its player's last.
  bool RemoveStrategy(const GameStrategy &p_strategy);

  // Strategy dominance over this support. Every comparison is exact: payoffs
  // are compared as Rational values of PureStrategyProfile::GetStrategyValue
  // over every contingency of the support, the compared player's own strategy
  // varying too. A test costs one walk of the support's contingencies with
  // two payoff evaluations each; strict tests stop at the first contingency
  // where s does not pay more, weak ones at the first where it pays less.
  // s and t are strategies of one player of the support's game; this is not
  // checked.

  // s pays more than t in every contingency (strict), or never less and more
  // at least once (weak).
  bool Dominates(const GameStrategy &s, const GameStrategy &t, bool p_strict) const;
  // The least payoff of s exceeds (strict) or reaches (weak) the greatest
  // payoff of t over the support's contingencies.
  bool Overwhelms(const GameStrategy &s, const GameStrategy &t, bool p_strict) const;
  // Another strategy of s's player dominates s: one of the player's strategies
  // in the support, or with p_external one of its strategies in the game.
  bool IsDominated(const GameStrategy &s, bool p_strict, bool p_external) const;

  // One call makes exactly one pass, judged on this support, which does not
  // change; iterated elimination is the caller's loop, repeated until the
  // result equals its input.
  // One pass for every player: the support less every candidate that another
  // candidate dominates (a player's last strategy in the support stays).
  StrategySupport Undominated(bool p_strict, bool p_external) const;
  // One pass for the listed players, candidates taken from the support.
  StrategySupport Undominated(bool p_strict, const Array<int> &players) const;

protected:
  // One pass for one player: removes from newS the candidates that another
  // candidate dominates over this support; true when it found any.
  bool Undominated(StrategySupport &newS, int p_player, bool p_strict, bool p_external) const;
};

} // namespace Zelvon

#endif // ZELVON_LIBZELVON_STRATSPT_H
