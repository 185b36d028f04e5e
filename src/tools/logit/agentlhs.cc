/*
 * Computes the agent logit equations of a tree from log-probabilities and lambda. The constructor
 * flattens the tree, fixes the summation order and sizes the work arrays, which every Evaluate
 * call overwrites. Evaluate turns the point into probabilities, carries payoffs from the leaves to
 * the root and log reach from the root to the leaves, then joins the two as belief-weighted action
 * values. Both passes rely on parents being numbered before their children.
 */
#include "tools/logit/agentlhs.h"

#include <algorithm>
#include <cmath>

namespace Logit {

using Zelvon::Vector;

AgentLhs::AgentLhs(const Zelvon::Game &p_game) : m_tree(p_game) {
  const Cli::FlatTree &tree = m_tree;
  const int count = tree.NumNodes();
  m_chanceLogProb.assign(tree.children.size(), 0.0);
  for (size_t edge = 0; edge < tree.children.size(); edge++) {
    // Coordinate 0 marks a chance edge, whose logarithm is the same at every point and so is taken
    // once. Other edges keep a 0 that ComputeBeliefs does not read.
    if (tree.edgeCoordinate[edge] == 0) {
      m_chanceLogProb[edge] = std::log(tree.chanceProb[edge]);
    }
  }

  // The personal actions in the order a depth-first walk completes their
  // subtrees.
  struct Frame {
    int node, child;
  };
  std::vector<Frame> frames{{0, 0}};
  while (!frames.empty()) {
    const Frame frame = frames.back();
    // A frame on top with child > 0 has just finished the subtree of child - 1, so that action is
    // recorded now. Chance nodes have no set and are skipped.
    if (frame.child > 0 && tree.setAt[frame.node] >= 0) {
      const int edge = tree.childStart[frame.node] + frame.child - 1;
      m_edges.push_back(Edge{frame.node, tree.children[edge], tree.edgeCoordinate[edge],
                             tree.sets[tree.setAt[frame.node]].player});
    }
    if (frame.child == tree.childCount[frame.node]) {
      frames.pop_back();
      continue;
    }
    // Advance the stored frame before the push, which may reallocate the stack; the local copy
    // still holds the index of the child to enter.
    frames.back().child++;
    frames.push_back({tree.children[tree.childStart[frame.node] + frame.child], 0});
  }
  m_prob.assign(tree.coordinates + 1, 0.0);
  m_actionValue.assign(tree.coordinates + 1, 0.0);
  m_value.assign(static_cast<size_t>(count) * tree.players, 0.0);
  m_logReach.assign(count, 0.0);
  m_belief.assign(count, 0.0);
}

// At a leaf the outcomes from the root down, above it from the leaves up
// each node's children weighted by their actions' probabilities.
void AgentLhs::ComputeNodeValues() {
  const Cli::FlatTree &tree = m_tree;
  const int players = tree.players;
  const int count = static_cast<int>(tree.parent.size());
  auto prob = [&](int p_edge) {
    const int coordinate = tree.edgeCoordinate[p_edge];
    return (coordinate > 0) ? m_prob[coordinate] : tree.chanceProb[p_edge];
  };

  // Descending numbers finish every child before its parent averages it: probabilities 0.25 and
  // 0.75 over values 4 and 8 give 7.
  for (int y = count - 1; y >= 0; y--) {
    if (tree.childCount[y] == 0) {
      std::copy_n(&tree.pathPayoff[static_cast<size_t>(y) * players], players,
                  &m_value[static_cast<size_t>(y) * players]);
      continue;
    }
    double *value = &m_value[static_cast<size_t>(y) * players];
    for (int pl = 0; pl < players; pl++) {
      value[pl] = 0.0;
    }
    for (int k = 0; k < tree.childCount[y]; k++) {
      const int edge = tree.childStart[y] + k;
      const double p = prob(edge);
      const double *below = &m_value[static_cast<size_t>(tree.children[edge]) * players];
      for (int pl = 0; pl < players; pl++) {
        value[pl] += p * below[pl];
      }
    }
  }
}

// Log realization probabilities from the root down; beliefs set by set.
void AgentLhs::ComputeBeliefs(const Vector<double> &p_point) {
  const Cli::FlatTree &tree = m_tree;
  const int count = static_cast<int>(tree.parent.size());
  m_logReach[0] = 0.0;
  for (int y = 0; y < count; y++) {
    for (int k = 0; k < tree.childCount[y]; k++) {
      const int edge = tree.childStart[y] + k;
      const int coordinate = tree.edgeCoordinate[edge];
      m_logReach[tree.children[edge]] =
          ((coordinate > 0) ? p_point[coordinate] : m_chanceLogProb[edge]) + m_logReach[y];
    }
  }
  for (const Cli::FlatTree::Set &set : tree.sets) {
    // Without members there is no first entry to read below and no belief to set.
    if (set.members == 0) {
      continue;
    }
    const int *members = &tree.members[set.memberStart];
    double maxLog = m_logReach[members[0]];
    for (int i = 1; i < set.members; i++) {
      if (m_logReach[members[i]] > maxLog) {
        maxLog = m_logReach[members[i]];
      }
    }
    // Each member's weight, exp(log realization probability - maxLog), is
    // kept in its belief entry until the total is known.
    double total = 0.0;
    // Scaling by the largest weight avoids underflow: log reaches -1000 and -1001 become weights 1
    // and 0.368, hence beliefs 0.731 and 0.269. If every member has log reach minus infinity, the
    // subtraction would give NaN, so total stays 0 and the uniform case applies.
    if (std::isfinite(maxLog)) {
      for (int i = 0; i < set.members; i++) {
        m_belief[members[i]] = std::exp(m_logReach[members[i]] - maxLog);
        total += m_belief[members[i]];
      }
    }
    const bool reached = total > 0.0 && std::isfinite(total);
    for (int i = 0; i < set.members; i++) {
      // A set that play never reaches: every member equally likely.
      m_belief[members[i]] =
          reached ? m_belief[members[i]] * (1.0 / total) : 1.0 / static_cast<double>(set.members);
    }
  }
}

void AgentLhs::Evaluate(const Vector<double> &p_point, Vector<double> &p_lhs) {
  const Cli::FlatTree &tree = m_tree;
  const int players = tree.players, n = tree.coordinates;
  const double lambda = p_point[p_point.Length()];
  for (int i = 1; i <= n; i++) {
    m_prob[i] = std::exp(p_point[i]);
  }
  ComputeNodeValues();
  ComputeBeliefs(p_point);

  for (int i = 1; i <= n; i++) {
    m_actionValue[i] = 0.0;
  }
  // Each member adds its child's value for the moving player, weighted by belief. The order of
  // m_edges decides the rounding, so reordering can change the last bits.
  for (const Edge &edge : m_edges) {
    m_actionValue[edge.coordinate] +=
        m_value[static_cast<size_t>(edge.child) * players + edge.player - 1] * m_belief[edge.node];
  }

  for (const Cli::FlatTree::Set &set : tree.sets) {
    double sum = -1.0;
    for (int a = 0; a < set.actions; a++) {
      sum += m_prob[set.first + a];
    }
    p_lhs[set.first] = sum;
    for (int a = 1; a < set.actions; a++) {
      const int own = set.first + a;
      // Zero when the log ratio to the set's first action equals lambda times the value
      // difference: with lambda 2 and values 3 against 1, the ratio must be 4. A set without
      // members has action values 0, which asks for equal probabilities.
      p_lhs[own] = (p_point[own] - p_point[set.first]) -
                   lambda * (m_actionValue[own] - m_actionValue[set.first]);
    }
  }
}

} // namespace Logit
