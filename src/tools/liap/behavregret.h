// How far a behaviour profile of a tree is from a Nash equilibrium: for
// each player the value of a best reply against the others' behaviour
// minus the player's expected payoff, and the largest of these regrets.
//
// The best reply is computed over the player's sequences, as in the
// sequence form: the payoffs of the leaves that a sequence reaches,
// weighted by the others' and chance's probabilities of reaching them, and
// at every information set, deepest first, the action of largest value.
// With imperfect recall a set's members that the player reaches by
// different choices of its own are taken apart, as if the player knew
// which choices it made: the reply's value can then only be larger than
// that of any pure strategy, so the regret is never understated.
//
// The profile must lie on the product of the sets' simplices. Payoffs are
// those of the leaves, summed along the path from the root.
//
// Cost: construction numbers each player's sequences in one pass over the
// tree per player; MaxRegret is one pass down and one over the sets per
// player, O(nodes x players) time, with storage of that size kept from
// construction.

#ifndef ZELVON_TOOLS_LIAP_BEHAVREGRET_H
#define ZELVON_TOOLS_LIAP_BEHAVREGRET_H

#include <vector>

#include "libzelvon/vector.h"
#include "tools/common/flattree.h"

class BehavRegret {
public:
  // The tree must outlive the object.
  explicit BehavRegret(const Cli::FlatTree &p_tree);

  // The largest regret of any player at the profile x, one entry per
  // action of the tree ordered by player, information set and action.
  double MaxRegret(const Zelvon::Vector<double> &x) const;

private:
  // A player's information set, or the part of it reached by one sequence
  // of the player's own choices.
  struct Choice {
    int parentSequence; // the sequence leading to it; 0 is the empty one
    int firstSequence;  // that of its first action; the others follow
    int actions;
  };
  struct Sequences {
    std::vector<Choice> choices;   // each after the one its parent sequence belongs to
    std::vector<int> leafSequence; // per leaf, in the order of m_leaves
    int count = 1;                 // sequences, the empty one included
  };

  double EdgeProb(const Zelvon::Vector<double> &x, int edge, int node) const;
  double Regret(const Zelvon::Vector<double> &x, int player) const;

  const Cli::FlatTree &m_tree;
  std::vector<int> m_leaves;
  std::vector<Sequences> m_sequences; // per player, from player 1

  // Work storage of one evaluation.
  mutable std::vector<double> m_reach, m_othersReach, m_seqValue;
};

// The range of the leaves' payoffs (summed along their paths) over every
// leaf and player.
double PayoffRange(const Cli::FlatTree &p_tree);

#endif // ZELVON_TOOLS_LIAP_BEHAVREGRET_H
