// The gradient of a tree's Lyapunov function over behaviour profiles of the
// full support (MixedBehavProfile<double>::GetLiapValue(false)), by one
// forward and one backward pass over the tree (reverse-mode
// differentiation) instead of two Lyapunov values per action.
//
// Forward: realization probabilities down the tree, node values up it,
// then each set's probability, action values (belief-weighted values of
// the members' children), set value and positive regrets, as the profile
// computes them. Backward: the derivative of every set's terms by its
// action values, handed to the node values of the members' children and to
// the members' realization probabilities; node-value derivatives flow down
// the tree and realization-probability derivatives up it, each edge adding
// its share to the derivative of the action it follows.
//
// A set that the point does not reach (probability exactly 0) has action
// values 0 whatever the probabilities, so only its penalty terms depend on
// them. Where a regret is 0 the function has a kink of second order only:
// the derivative is continuous there. The result is the derivative of the
// function, which the central differences approximate; it is not reduced
// to the sets' simplices (the caller does that).
//
// Cost: O(nodes x players + actions) time per gradient; storage of that
// size, allocated once.

#ifndef ZELVON_TOOLS_LIAP_LIAPGRAD_H
#define ZELVON_TOOLS_LIAP_LIAPGRAD_H

#include <vector>

#include "libzelvon/game.h"
#include "libzelvon/vector.h"
#include "tools/common/flattree.h"

class BehavLiapGradient {
public:
  explicit BehavLiapGradient(const Zelvon::Game &p_game);

  // grad receives the derivative of the Lyapunov value at x, a vector of
  // one entry per action ordered by player, information set and action.
  void Compute(const Zelvon::Vector<double> &x, Zelvon::Vector<double> &grad) const;

  const Cli::FlatTree &Tree() const { return m_tree; }

private:
  struct Set {
    int firstAction; // 0-based index of its first action in the point
    int numActions;
    int player;                  // 0-based
    int memberStart, numMembers; // in m_members: preorder indices, ascending
  };

  double EdgeProb(const Zelvon::Vector<double> &x, int node) const;
  void Forward(const Zelvon::Vector<double> &x) const;
  void SetTerms(const Zelvon::Vector<double> &x, Zelvon::Vector<double> &grad) const;
  void Backward(const Zelvon::Vector<double> &x, Zelvon::Vector<double> &grad) const;

  Cli::FlatTree m_tree;
  int m_players = 0;
  std::vector<Set> m_sets;
  std::vector<int> m_members;
  // Per node in preorder: the 0-based point index of the action leading to
  // it from a personal move, or -1 below chance (and at the root), when
  // m_chanceProb holds the edge's probability; for a terminal node the
  // payoffs summed along its path, m_players per node.
  std::vector<int> m_action;
  std::vector<double> m_chanceProb;

  // Work storage of one evaluation.
  mutable std::vector<double> m_realiz, m_value, m_dRealiz, m_dValue;
  mutable std::vector<double> m_actionValue, m_dActionValue;
};

#endif // ZELVON_TOOLS_LIAP_LIAPGRAD_H
