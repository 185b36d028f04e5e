// Pure profiles: one strategy per player (a contingency of the strategic
// form) and one action per information set of a tree.
//
// Both are plain values holding counted handles; copying copies the choices.
// SetStrategy and SetAction take constant time. A profile describes its game
// as it stood when the profile was made: after NewStrategy, DeleteStrategy or
// an edit of the tree, make a new one.
//
// Payoff evaluation of a tree walks it iteratively, expanding every chance
// branch met; nothing is cached. GetActionValues finds the value of every
// deviation at once from the nodes' values and reach probabilities.

#ifndef ZELVON_LIBZELVON_PUREPROF_H
#define ZELVON_LIBZELVON_PUREPROF_H

#include <vector>

#include "libzelvon/dvector.h"
#include "libzelvon/game.h"

namespace Zelvon {

class PureStrategyProfile {
  long m_index;
  Game m_nfg;
  Array<GameStrategy> m_profile;

public:
  // Every player at its strategy 1; IndexException when a player has no
  // strategies (a tree without computed values).
  explicit PureStrategyProfile(const Game &p_nfg);

  Game GetGame() const { return m_nfg; }
  // The contingency index: 1 + the sum of the strategies' offsets.
  long GetIndex() const { return m_index; }

  const GameStrategy &GetStrategy(int pl) const { return m_profile[pl]; }
  const GameStrategy &GetStrategy(const GamePlayer &p_player) const {
    return m_profile[p_player->GetNumber()];
  }
  // MismatchException for a strategy of another game.
  void SetStrategy(const GameStrategy &p_strategy);

  // Table games only (UndefinedException on a tree): the outcome of the
  // contingency's cell, null when it has none.
  GameOutcome GetOutcome() const;
  // MismatchException for an outcome of another game; null empties the cell.
  void SetOutcome(GameOutcome p_outcome);

  // The payoff of player pl: Rational (exact), double, or std::string (the
  // payoff's text on a table, the exact value's text on a tree).
  template <class T> T GetPayoff(int pl) const;
  // The payoff to the strategy's player when that player alone switches.
  template <class T> T GetStrategyValue(const GameStrategy &p_strategy) const;
};

struct PreorderTree;

class PureBehavProfile {
  Game m_efg;
  Array<Array<GameAction>> m_profile;

  // The steps of GetActionValues (pureprof.cc): the tree in preorder with
  // its links, the action chosen at a node, each node's probability under
  // the profile, and the value to a player of each node's subtree.
  static PreorderTree InPreorder(const GameRep *p_game);
  int ChosenAction(const GameNodeRep *p_node) const;
  template <class T> std::vector<T> ReachProbs(const PreorderTree &p_tree) const;
  template <class T>
  void SubtreeValues(const PreorderTree &p_tree, int p_player, std::vector<T> &p_value) const;

public:
  // Action 1 at every information set of every personal player.
  explicit PureBehavProfile(Game p_efg);

  Game GetGame() const { return m_efg; }
  GameAction GetAction(const GameInfoset &p_infoset) const;
  // MismatchException for an action of another game; IndexException for a
  // chance action.
  void SetAction(const GameAction &p_action);

  // The value to pl of the subtree at p_node: outcomes at and below it.
  template <class T> T GetNodeValue(const GameNode &p_node, int pl) const;
  // The root's value to the action's player when the action is chosen.
  template <class T> T GetActionValue(const GameAction &p_action) const;
  // GetActionValue of every action of every personal set, shaped by the
  // game's NumActions(): one pass over the tree per player, and one more
  // walk per action of a set that a play can meet twice. In double the
  // sums may round differently from GetActionValue.
  template <class T> DVector<T> GetActionValues() const;
};

template <> std::string PureStrategyProfile::GetPayoff<std::string>(int pl) const;

} // namespace Zelvon

#endif // ZELVON_LIBZELVON_PUREPROF_H
