// The values of the agent-form logit equations of a tree (efglogit.h) over a
// flat copy of the tree taken once: per information set of a personal
// player, the sum of its probabilities less 1, then per further action the
// logit ratio. The values are those of the equations over a profile in
// log-probabilities, bit for bit: the same floating operations in the same
// order (node values from the leaves up, beliefs from the log realization
// probabilities, action values added in the order a depth-first walk
// completes each action's subtree).
//
// Cost: construction walks the tree once; an evaluation is a few passes
// over flat arrays, linear in the tree, with no allocation. Memory: a few entries
// per node, per action and per player. Limits: the full support only.

#ifndef ZELVON_TOOLS_LOGIT_AGENTLHS_H
#define ZELVON_TOOLS_LOGIT_AGENTLHS_H

#include <vector>

#include "libzelvon/game.h"
#include "libzelvon/vector.h"
#include "tools/common/flattree.h"

namespace Logit {

class AgentLhs {
public:
  explicit AgentLhs(const Zelvon::Game &p_game);

  // The equations at the point (log-probabilities, then lambda) into p_lhs,
  // in the order of the point's coordinates.
  void Evaluate(const Zelvon::Vector<double> &p_point, Zelvon::Vector<double> &p_lhs);

private:
  // An action at a personal node, in the order its subtree is completed.
  struct Edge {
    int node, child, coordinate, player;
  };

  Cli::FlatTree m_tree;
  std::vector<double> m_chanceLogProb; // by edge, as m_tree.chanceProb
  std::vector<Edge> m_edges;

  // Per evaluation.
  std::vector<double> m_prob, m_value, m_logReach, m_belief, m_actionValue;

  // The steps of Evaluate, after m_prob: node values, then beliefs from the
  // point's log-probabilities.
  void ComputeNodeValues();
  void ComputeBeliefs(const Zelvon::Vector<double> &p_point);
};

} // namespace Logit

#endif // ZELVON_TOOLS_LOGIT_AGENTLHS_H
