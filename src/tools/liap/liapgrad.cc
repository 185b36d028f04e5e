#include "tools/liap/liapgrad.h"

#include <algorithm>

using Zelvon::Game;
using Zelvon::GameInfoset;
using Zelvon::GameNode;
using Zelvon::GameOutcome;
using Zelvon::GamePlayer;
using Zelvon::Vector;

namespace {

constexpr double kNegativeWeight = 10000.0; // of a negative probability's square
constexpr double kSumWeight = 100.0;        // of a set's (sum - 1)^2

std::vector<GameNode> NodesInPreorder(const Game &p_game) {
  std::vector<GameNode> nodes, stack{p_game->GetRoot()};
  while (!stack.empty()) {
    const GameNode node = stack.back();
    stack.pop_back();
    nodes.push_back(node);
    for (int i = node->NumChildren(); i >= 1; i--) {
      stack.push_back(node->GetChild(i));
    }
  }
  return nodes;
}

} // namespace

BehavLiapGradient::BehavLiapGradient(const Game &p_game) : m_players(p_game->NumPlayers()) {
  int firstAction = 0;
  for (int pl = 1; pl <= m_players; pl++) {
    const GamePlayer player = p_game->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      const int actions = player->GetInfoset(iset)->NumActions();
      m_sets.push_back(Set{firstAction, actions, pl - 1, {}});
      firstAction += actions;
    }
  }
  BuildTree(p_game);
  const size_t nodes = m_parent.size(), values = nodes * static_cast<size_t>(m_players);
  m_realiz.resize(nodes);
  m_dRealiz.resize(nodes);
  m_value.resize(values);
  m_dValue.resize(values);
  m_actionValue.resize(static_cast<size_t>(firstAction));
  m_dActionValue.resize(static_cast<size_t>(firstAction));
  m_setProb.resize(m_sets.size());
}

void BehavLiapGradient::BuildTree(const Game &p_game) {
  const std::vector<GameNode> nodes = NodesInPreorder(p_game);
  const int count = static_cast<int>(nodes.size());
  int maxNumber = 0;
  for (const GameNode &node : nodes) {
    maxNumber = std::max(maxNumber, node->GetNumber());
  }
  std::vector<int> indexOf(static_cast<size_t>(maxNumber) + 1, -1);
  for (int k = 0; k < count; k++) {
    indexOf[nodes[k]->GetNumber()] = k;
  }
  std::vector<int> setBase(m_players + 1, 0);
  for (int pl = 2; pl <= m_players; pl++) {
    setBase[pl] = setBase[pl - 1] + p_game->GetPlayer(pl - 1)->NumInfosets();
  }

  m_parent.assign(count, -1);
  m_action.assign(count, -1);
  m_chanceProb.assign(count, 1.0);
  m_childStart.assign(count + 1, 0);
  m_pathPayoff.assign(static_cast<size_t>(count) * m_players, 0.0);
  for (int k = 0; k < count; k++) {
    const GameNode &node = nodes[k];
    double *payoff = &m_pathPayoff[static_cast<size_t>(k) * m_players];
    if (m_parent[k] >= 0) {
      std::copy_n(&m_pathPayoff[static_cast<size_t>(m_parent[k]) * m_players], m_players, payoff);
    }
    if (const GameOutcome outcome = node->GetOutcome()) {
      for (int pl = 1; pl <= m_players; pl++) {
        payoff[pl - 1] += outcome->GetPayoff<double>(pl);
      }
    }
    m_childStart[k] = static_cast<int>(m_children.size());
    if (node->IsTerminal()) {
      continue;
    }
    const GameInfoset infoset = node->GetInfoset();
    const bool chance = infoset->IsChanceInfoset();
    int firstAction = 0;
    if (!chance) {
      const int set = setBase[infoset->GetPlayer()->GetNumber()] + infoset->GetNumber() - 1;
      m_sets[set].members.push_back(k);
      firstAction = m_sets[set].firstAction;
    }
    for (int i = 1; i <= node->NumChildren(); i++) {
      const int child = indexOf[node->GetChild(i)->GetNumber()];
      m_children.push_back(child);
      m_parent[child] = k;
      if (chance) {
        m_chanceProb[child] = infoset->GetActionProb<double>(i);
      } else {
        m_action[child] = firstAction + i - 1;
      }
    }
  }
  m_childStart[count] = static_cast<int>(m_children.size());
}

double BehavLiapGradient::EdgeProb(const Vector<double> &x, int node) const {
  return (m_action[node] >= 0) ? x[m_action[node] + 1] : m_chanceProb[node];
}

// Realization probabilities in preorder; node values in reverse preorder,
// each terminal node's value the payoffs summed along its path, each other
// node's the probability-weighted sum of its children's.
void BehavLiapGradient::Forward(const Vector<double> &x) const {
  const int count = static_cast<int>(m_parent.size());
  m_realiz[0] = 1.0;
  for (int k = 1; k < count; k++) {
    m_realiz[k] = EdgeProb(x, k) * m_realiz[m_parent[k]];
  }
  for (int k = 0; k < count; k++) {
    const bool terminal = (m_childStart[k] == m_childStart[k + 1]);
    const size_t row = static_cast<size_t>(k) * m_players;
    for (int pl = 0; pl < m_players; pl++) {
      m_value[row + pl] = terminal ? m_pathPayoff[row + pl] : 0.0;
    }
  }
  for (int k = count - 1; k > 0; k--) {
    const double prob = EdgeProb(x, k);
    const double *value = &m_value[static_cast<size_t>(k) * m_players];
    double *parent = &m_value[static_cast<size_t>(m_parent[k]) * m_players];
    for (int pl = 0; pl < m_players; pl++) {
      parent[pl] += prob * value[pl];
    }
  }
}

// Each set's terms: the direct derivatives by its probabilities into grad,
// and the derivatives by its action values handed to the node values of
// the members' children and to the members' realization probabilities.
void BehavLiapGradient::SetTerms(const Vector<double> &x, Vector<double> &grad) const {
  std::fill(m_dValue.begin(), m_dValue.end(), 0.0);
  std::fill(m_dRealiz.begin(), m_dRealiz.end(), 0.0);
  for (const Set &set : m_sets) {
    double prob = 0.0;
    for (int member : set.members) {
      prob += m_realiz[member];
    }
    const bool reached = (prob != 0.0);
    double *actionValue = &m_actionValue[set.firstAction];
    std::fill_n(actionValue, set.numActions, 0.0);
    if (reached) {
      for (int member : set.members) {
        const double belief = m_realiz[member] / prob;
        const int *child = &m_children[m_childStart[member]];
        for (int a = 0; a < set.numActions; a++) {
          actionValue[a] +=
              belief * m_value[static_cast<size_t>(child[a]) * m_players + set.player];
        }
      }
    }
    double setValue = 0.0, sum = 0.0;
    for (int a = 0; a < set.numActions; a++) {
      setValue += x[set.firstAction + a + 1] * actionValue[a];
      sum += x[set.firstAction + a + 1];
    }
    double regrets = 0.0; // twice the sum of the positive regrets
    for (int a = 0; a < set.numActions; a++) {
      regrets += 2.0 * std::max(0.0, actionValue[a] - setValue);
    }
    double *dActionValue = &m_dActionValue[set.firstAction];
    for (int a = 0; a < set.numActions; a++) {
      const double q = x[set.firstAction + a + 1];
      grad[set.firstAction + a + 1] = -actionValue[a] * regrets +
                                      2.0 * kNegativeWeight * std::min(0.0, q) +
                                      2.0 * kSumWeight * (sum - 1.0);
      dActionValue[a] =
          reached ? 2.0 * std::max(0.0, actionValue[a] - setValue) - q * regrets : 0.0;
    }
    if (!reached) {
      continue;
    }
    for (int member : set.members) {
      const double belief = m_realiz[member] / prob;
      const int *child = &m_children[m_childStart[member]];
      double dRealiz = 0.0;
      for (int a = 0; a < set.numActions; a++) {
        const size_t cell = static_cast<size_t>(child[a]) * m_players + set.player;
        m_dValue[cell] += dActionValue[a] * belief;
        dRealiz += dActionValue[a] * (m_value[cell] - actionValue[a]);
      }
      m_dRealiz[member] += dRealiz / prob;
    }
  }
}

// Node-value derivatives flow down the tree (preorder), realization
// derivatives up it (reverse preorder); each edge adds to its action.
void BehavLiapGradient::Backward(const Vector<double> &x, Vector<double> &grad) const {
  const int count = static_cast<int>(m_parent.size());
  for (int k = 1; k < count; k++) {
    const double prob = EdgeProb(x, k);
    const size_t row = static_cast<size_t>(k) * m_players;
    const size_t parentRow = static_cast<size_t>(m_parent[k]) * m_players;
    double dProb = 0.0;
    for (int pl = 0; pl < m_players; pl++) {
      m_dValue[row + pl] += prob * m_dValue[parentRow + pl];
      dProb += m_dValue[parentRow + pl] * m_value[row + pl];
    }
    if (m_action[k] >= 0) {
      grad[m_action[k] + 1] += dProb;
    }
  }
  for (int k = count - 1; k > 0; k--) {
    const int parent = m_parent[k];
    m_dRealiz[parent] += EdgeProb(x, k) * m_dRealiz[k];
    if (m_action[k] >= 0) {
      grad[m_action[k] + 1] += m_realiz[parent] * m_dRealiz[k];
    }
  }
}

void BehavLiapGradient::Compute(const Vector<double> &x, Vector<double> &grad) const {
  Forward(x);
  SetTerms(x, grad);
  Backward(x, grad);
}
