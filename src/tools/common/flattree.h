// A flat copy of a game tree for the numeric passes of the tree solvers:
// the nodes in preorder with their parents and children in contiguous
// arrays, per edge the profile coordinate of the personal action it follows
// or the chance probability, the outcome payoffs per node, and the personal
// players' information sets in the order of a behaviour profile's
// coordinates. A pass from the root down is a loop over the nodes in
// index order, a pass from the leaves up the same loop reversed.
//
// Cost: construction walks the tree once, O(nodes x players + actions) time
// and memory; no lookup by node unless the game's node numbering is not its
// preorder (a tree edited since it was last numbered), when one hash map of
// the nodes is built. Limits: a copy; it does not follow later changes to the
// game. Payoffs and chance probabilities are taken as doubles.

#ifndef ZELVON_TOOLS_COMMON_FLATTREE_H
#define ZELVON_TOOLS_COMMON_FLATTREE_H

#include <unordered_map>
#include <vector>

#include "libzelvon/game.h"

namespace Cli {

struct FlatTree {
  // A personal player's information set.
  struct Set {
    int player;      // from 1
    int first;       // the coordinate of action 1, from 1
    int actions;     //
    int memberStart; // the members' node indices: members[memberStart...]
    int members;     // in the set's own member order
  };
  static constexpr int kTerminal = -1, kChance = -2; // values of setAt

  explicit FlatTree(const Zelvon::Game &p_game);

  int players = 0;
  int coordinates = 0; // the actions of all sets: a profile's length
  // Per node, in preorder (the root is 0): the parent (-1 at the root), the
  // first of its edges (childStart has one entry more, the number of edges)
  // and their count, and its set's index in sets (or kTerminal, kChance).
  std::vector<int> parent, childStart, childCount, setAt;
  // Per edge, node by node and action by action: the child, the coordinate
  // of the action (0 below chance) and the chance probability (0 below a
  // personal move).
  std::vector<int> children, edgeCoordinate;
  std::vector<double> chanceProb;
  // Per node and player (node * players + player - 1): the payoffs of the
  // node's own outcome, 0 without one; whether the node has an outcome; the
  // payoffs of the outcomes from the root down to the node, its own
  // included (each the parent's sum plus the node's payoff).
  std::vector<double> payoff;
  std::vector<char> hasOutcome;
  std::vector<double> pathPayoff;
  std::vector<Set> sets; // player by player, set by set
  std::vector<int> members;

  int NumNodes() const { return static_cast<int>(parent.size()); }
  // The node's index; the node must be of the game copied.
  int IndexOf(const Zelvon::GameNode &p_node) const;

private:
  // The steps of the constructor: the nodes in preorder with their links,
  // the information sets, then each node's outcome and edges.
  std::vector<Zelvon::GameNode> LinkNodes(const Zelvon::Game &p_game);
  void IndexSets(const Zelvon::Game &p_game);
  void CopyOutcomesAndEdges(const std::vector<Zelvon::GameNode> &p_nodes);
  void SumPathPayoffs();
  std::unordered_map<const Zelvon::GameNodeRep *, int> m_lookup; // when not numbered in preorder
};

} // namespace Cli

#endif // ZELVON_TOOLS_COMMON_FLATTREE_H
