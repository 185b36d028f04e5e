#include "tools/logit/agentlhs.h"

#include <cmath>
#include <unordered_map>

namespace Logit {

using Zelvon::Vector;

AgentLhs::AgentLhs(const Zelvon::Game &p_game) : m_players(p_game->NumPlayers()), m_n(0) {
  // The tree in preorder.
  std::unordered_map<const Zelvon::GameNodeRep *, int> index;
  std::vector<Zelvon::GameNode> nodes;
  std::vector<std::pair<Zelvon::GameNode, int>> stack{{p_game->GetRoot(), -1}};
  while (!stack.empty()) {
    const Zelvon::GameNode node = stack.back().first;
    const int parent = stack.back().second;
    stack.pop_back();
    const int at = static_cast<int>(nodes.size());
    index[node] = at;
    nodes.push_back(node);
    m_parent.push_back(parent);
    m_childStart.push_back(static_cast<int>(m_children.size()));
    m_childCount.push_back(node->NumChildren());
    m_children.resize(m_children.size() + node->NumChildren(), -1);
    for (int k = node->NumChildren(); k >= 1; k--) {
      stack.emplace_back(node->GetChild(k), at);
    }
    if (parent >= 0) {
      for (int k = 1; k <= m_childCount[parent]; k++) {
        int &slot = m_children[m_childStart[parent] + k - 1];
        if (slot < 0) {
          slot = at;
          break;
        }
      }
    }
  }
  const int count = static_cast<int>(nodes.size());

  // The sets in coordinate order; the coordinate of action 1 at each
  // personal node.
  std::vector<int> firstAt(count, 0);
  for (int pl = 1; pl <= m_players; pl++) {
    const Zelvon::GamePlayer player = p_game->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      const Zelvon::GameInfoset infoset = player->GetInfoset(iset);
      const Set set{pl, m_n + 1, infoset->NumActions(), static_cast<int>(m_members.size()),
                    infoset->NumMembers()};
      for (int m = 1; m <= set.members; m++) {
        m_members.push_back(index.at(infoset->GetMember(m)));
        firstAt[m_members.back()] = set.first;
      }
      m_n += set.actions;
      m_sets.push_back(set);
    }
  }

  m_childCoordinate.assign(m_children.size(), 0);
  m_chanceProb.assign(m_children.size(), 0.0);
  m_chanceLogProb.assign(m_children.size(), 0.0);
  m_payoff.assign(static_cast<size_t>(count) * m_players, 0.0);
  m_hasOutcome.assign(count, 0);
  for (int y = 0; y < count; y++) {
    if (const Zelvon::GameOutcome outcome = nodes[y]->GetOutcome()) {
      m_hasOutcome[y] = 1;
      for (int pl = 1; pl <= m_players; pl++) {
        m_payoff[y * m_players + pl - 1] = outcome->GetPayoff<double>(pl);
      }
    }
    const Zelvon::GameInfoset set = nodes[y]->GetInfoset();
    for (int k = 1; k <= m_childCount[y]; k++) {
      const int edge = m_childStart[y] + k - 1;
      if (set->IsChanceInfoset()) {
        m_chanceProb[edge] = set->GetActionProb<double>(k);
        m_chanceLogProb[edge] = std::log(m_chanceProb[edge]);
      } else {
        m_childCoordinate[edge] = firstAt[y] + k - 1;
      }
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
    if (frame.child > 0 && nodes[frame.node]->GetInfoset() &&
        !nodes[frame.node]->GetInfoset()->IsChanceInfoset()) {
      const int edge = m_childStart[frame.node] + frame.child - 1;
      m_edges.push_back(Edge{frame.node, m_children[edge], m_childCoordinate[edge]});
    }
    if (frame.child == m_childCount[frame.node]) {
      frames.pop_back();
      continue;
    }
    frames.back().child++;
    frames.push_back({m_children[m_childStart[frame.node] + frame.child], 0});
  }
  m_playerAt.assign(count, 0);
  for (const Set &set : m_sets) {
    for (int i = 0; i < set.members; i++) {
      m_playerAt[m_members[set.memberStart + i]] = set.player;
    }
  }

  m_prob.assign(m_n + 1, 0.0);
  m_actionValue.assign(m_n + 1, 0.0);
  m_value.assign(static_cast<size_t>(count) * m_players, 0.0);
  m_logReach.assign(count, 0.0);
  m_belief.assign(count, 0.0);
}

void AgentLhs::Evaluate(const Vector<double> &p_point, Vector<double> &p_lhs) {
  const double lambda = p_point[p_point.Length()];
  for (int i = 1; i <= m_n; i++) {
    m_prob[i] = std::exp(p_point[i]);
  }
  const int count = static_cast<int>(m_parent.size());
  auto prob = [&](int p_edge) {
    const int coordinate = m_childCoordinate[p_edge];
    return (coordinate > 0) ? m_prob[coordinate] : m_chanceProb[p_edge];
  };

  // Node values: the outcomes above each node carried down, then from the
  // leaves up each node's children weighted by their actions' probabilities.
  for (int y = 0; y < count; y++) {
    double *value = &m_value[static_cast<size_t>(y) * m_players];
    const double *above =
        (y > 0) ? &m_value[static_cast<size_t>(m_parent[y]) * m_players] : nullptr;
    for (int pl = 0; pl < m_players; pl++) {
      value[pl] = above ? above[pl] : 0.0;
      if (m_hasOutcome[y]) {
        value[pl] += m_payoff[static_cast<size_t>(y) * m_players + pl];
      }
    }
  }
  for (int y = count - 1; y >= 0; y--) {
    if (m_childCount[y] == 0) {
      continue;
    }
    double *value = &m_value[static_cast<size_t>(y) * m_players];
    for (int pl = 0; pl < m_players; pl++) {
      value[pl] = 0.0;
    }
    for (int k = 0; k < m_childCount[y]; k++) {
      const int edge = m_childStart[y] + k;
      const double p = prob(edge);
      const double *below = &m_value[static_cast<size_t>(m_children[edge]) * m_players];
      for (int pl = 0; pl < m_players; pl++) {
        value[pl] += p * below[pl];
      }
    }
  }

  // Log realization probabilities from the root down; beliefs set by set.
  m_logReach[0] = 0.0;
  for (int y = 0; y < count; y++) {
    for (int k = 0; k < m_childCount[y]; k++) {
      const int edge = m_childStart[y] + k;
      const int coordinate = m_childCoordinate[edge];
      m_logReach[m_children[edge]] =
          ((coordinate > 0) ? p_point[coordinate] : m_chanceLogProb[edge]) + m_logReach[y];
    }
  }
  for (const Set &set : m_sets) {
    if (set.members == 0) {
      continue;
    }
    const int *members = &m_members[set.memberStart];
    double maxLog = m_logReach[members[0]];
    for (int i = 1; i < set.members; i++) {
      if (m_logReach[members[i]] > maxLog) {
        maxLog = m_logReach[members[i]];
      }
    }
    // Each member's weight, exp(log realization probability - maxLog), is
    // kept in its belief entry until the total is known.
    double total = 0.0;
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

  for (int i = 1; i <= m_n; i++) {
    m_actionValue[i] = 0.0;
  }
  for (const Edge &edge : m_edges) {
    const int pl = m_playerAt[edge.node];
    m_actionValue[edge.coordinate] +=
        m_value[static_cast<size_t>(edge.child) * m_players + pl - 1] * m_belief[edge.node];
  }

  for (const Set &set : m_sets) {
    double sum = -1.0;
    for (int a = 0; a < set.actions; a++) {
      sum += m_prob[set.first + a];
    }
    p_lhs[set.first] = sum;
    for (int a = 1; a < set.actions; a++) {
      const int own = set.first + a;
      p_lhs[own] = (p_point[own] - p_point[set.first]) -
                   lambda * (m_actionValue[own] - m_actionValue[set.first]);
    }
  }
}

} // namespace Logit
