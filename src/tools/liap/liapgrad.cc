/*
 * Differentiates the tree's Lyapunov function by hand-written reverse passes over flat arrays. The
 * constructor turns the tree into per-node and per-set tables once; Compute then runs Forward,
 * SetTerms and Backward, which pass their results along in the mutable work vectors. Those vectors
 * belong to the object, so two calls on the same object must not overlap in time. Node and set
 * indices are 0-based while the point and the gradient are 1-based, hence the + 1 at each access
 * to them.
 */
#include "tools/liap/liapgrad.h"

#include <algorithm>

using Zelvon::Game;
using Zelvon::Vector;

namespace {

// Both weights must equal those in the profile's Lyapunov value, or the gradient would belong to
// another function. A probability of -0.01 costs 10000 * 0.0001 = 1 and contributes a derivative
// of -200.
constexpr double kNegativeWeight = 10000.0; // of a negative probability's square
constexpr double kSumWeight = 100.0;        // of a set's (sum - 1)^2

} // namespace

BehavLiapGradient::BehavLiapGradient(const Game &p_game)
    : m_tree(p_game), m_players(m_tree.players) {
  const Cli::FlatTree &tree = m_tree;
  const int count = tree.NumNodes();
  // Each set's members in preorder.
  std::vector<int> nextMember(tree.sets.size(), 0);
  // Sets occupy consecutive ranges of m_members: sets with 2 and 3 members start at 0 and 2, and
  // the total is 5.
  int memberStart = 0;
  for (const Cli::FlatTree::Set &set : tree.sets) {
    m_sets.push_back(Set{set.first - 1, set.actions, set.player - 1, memberStart, set.members});
    nextMember[m_sets.size() - 1] = memberStart;
    memberStart += set.members;
  }
  m_members.assign(memberStart, -1);
  for (int k = 0; k < count; k++) {
    if (tree.setAt[k] >= 0) {
      // nextMember is each set's write position; scanning k upwards leaves every range in
      // ascending preorder.
      m_members[nextMember[tree.setAt[k]]++] = k;
    }
  }

  m_action.assign(count, -1);
  m_chanceProb.assign(count, 1.0);
  for (int k = 0; k < count; k++) {
    for (int edge = tree.childStart[k]; edge < tree.childStart[k + 1]; edge++) {
      const int child = tree.children[edge];
      // A positive coordinate is the 1-based point index of a personal action; otherwise the edge
      // takes its fixed chance probability.
      if (tree.edgeCoordinate[edge] > 0) {
        m_action[child] = tree.edgeCoordinate[edge] - 1;
      } else {
        m_chanceProb[child] = tree.chanceProb[edge];
      }
    }
  }

  const size_t nodes = static_cast<size_t>(count), values = nodes * m_players;
  m_realiz.resize(nodes);
  m_dRealiz.resize(nodes);
  m_value.resize(values);
  m_dValue.resize(values);
  m_actionValue.resize(static_cast<size_t>(tree.coordinates));
  m_dActionValue.resize(static_cast<size_t>(tree.coordinates));
}

double BehavLiapGradient::EdgeProb(const Vector<double> &x, int node) const {
  return (m_action[node] >= 0) ? x[m_action[node] + 1] : m_chanceProb[node];
}

// Realization probabilities in preorder; node values in reverse preorder,
// each terminal node's value the payoffs summed along its path, each other
// node's the probability-weighted sum of its children's.
void BehavLiapGradient::Forward(const Vector<double> &x) const {
  const int count = static_cast<int>(m_tree.parent.size());
  m_realiz[0] = 1.0;
  // Preorder puts a parent before its children, so the parent's probability is already final here.
  for (int k = 1; k < count; k++) {
    m_realiz[k] = EdgeProb(x, k) * m_realiz[m_tree.parent[k]];
  }
  for (int k = 0; k < count; k++) {
    const bool terminal = (m_tree.childStart[k] == m_tree.childStart[k + 1]);
    const size_t row = static_cast<size_t>(k) * m_players;
    for (int pl = 0; pl < m_players; pl++) {
      m_value[row + pl] = terminal ? m_tree.pathPayoff[row + pl] : 0.0;
    }
  }
  // Going backwards, a node has received all its children's shares before it adds its own value to
  // its parent. The root has no parent, so the loop stops at 1.
  for (int k = count - 1; k > 0; k--) {
    const double prob = EdgeProb(x, k);
    const double *value = &m_value[static_cast<size_t>(k) * m_players];
    double *parent = &m_value[static_cast<size_t>(m_tree.parent[k]) * m_players];
    for (int pl = 0; pl < m_players; pl++) {
      parent[pl] += prob * value[pl];
    }
  }
}

// Each set's terms: the direct derivatives by its probabilities into grad,
// and the derivatives by its action values handed to the node values of
// the members' children and to the members' realization probabilities.
void BehavLiapGradient::SetTerms(const Vector<double> &x, Vector<double> &grad) const {
  // The node derivatives are accumulated with +=, so the previous evaluation's results have to be
  // cleared.
  std::fill(m_dValue.begin(), m_dValue.end(), 0.0);
  std::fill(m_dRealiz.begin(), m_dRealiz.end(), 0.0);
  for (const Set &set : m_sets) {
    double prob = 0.0;
    for (int i = set.memberStart; i < set.memberStart + set.numMembers; i++) {
      const int member = m_members[i];
      prob += m_realiz[member];
    }
    // Guards the divisions by prob below; an unreached set keeps action values of 0.
    const bool reached = (prob != 0.0);
    double *actionValue = &m_actionValue[set.firstAction];
    std::fill_n(actionValue, set.numActions, 0.0);
    if (reached) {
      for (int i = set.memberStart; i < set.memberStart + set.numMembers; i++) {
        const int member = m_members[i];
        // Members reached with 0.1 and 0.3 get beliefs 0.25 and 0.75.
        const double belief = m_realiz[member] / prob;
        const int *child = &m_tree.children[m_tree.childStart[member]];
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
    // With action values 3 and 1 at probabilities 0.5 each, setValue is 2 and only the first
    // action has a positive regret, 1, so regrets is 2. The direct derivatives are then -6 and -2,
    // and those by the action values 1 and -1.
    double regrets = 0.0; // twice the sum of the positive regrets
    for (int a = 0; a < set.numActions; a++) {
      regrets += 2.0 * std::max(0.0, actionValue[a] - setValue);
    }
    double *dActionValue = &m_dActionValue[set.firstAction];
    for (int a = 0; a < set.numActions; a++) {
      const double q = x[set.firstAction + a + 1];
      // Assigned, not added: this discards the caller's old contents, so it must come before
      // Backward adds the edge shares.
      grad[set.firstAction + a + 1] = -actionValue[a] * regrets +
                                      2.0 * kNegativeWeight * std::min(0.0, q) +
                                      2.0 * kSumWeight * (sum - 1.0);
      dActionValue[a] =
          reached ? 2.0 * std::max(0.0, actionValue[a] - setValue) - q * regrets : 0.0;
    }
    if (!reached) {
      continue;
    }
    for (int i = set.memberStart; i < set.memberStart + set.numMembers; i++) {
      const int member = m_members[i];
      const double belief = m_realiz[member] / prob;
      const int *child = &m_tree.children[m_tree.childStart[member]];
      double dRealiz = 0.0;
      for (int a = 0; a < set.numActions; a++) {
        const size_t cell = static_cast<size_t>(child[a]) * m_players + set.player;
        m_dValue[cell] += dActionValue[a] * belief;
        // Quotient rule for the beliefs: more weight on this member pulls the action value towards
        // the member's own child value. The common divisor prob is applied once, after the loop.
        dRealiz += dActionValue[a] * (m_value[cell] - actionValue[a]);
      }
      m_dRealiz[member] += dRealiz / prob;
    }
  }
}

// Node-value derivatives flow down the tree (preorder), realization
// derivatives up it (reverse preorder); each edge adds to its action.
void BehavLiapGradient::Backward(const Vector<double> &x, Vector<double> &grad) const {
  const int count = static_cast<int>(m_tree.parent.size());
  for (int k = 1; k < count; k++) {
    const double prob = EdgeProb(x, k);
    const size_t row = static_cast<size_t>(k) * m_players;
    const size_t parentRow = static_cast<size_t>(m_tree.parent[k]) * m_players;
    double dProb = 0.0;
    for (int pl = 0; pl < m_players; pl++) {
      // The parent's derivative is complete by now, because preorder has already handled every
      // node above this one.
      m_dValue[row + pl] += prob * m_dValue[parentRow + pl];
      dProb += m_dValue[parentRow + pl] * m_value[row + pl];
    }
    if (m_action[k] >= 0) {
      // Members of one set share its actions, so several edges add to the same entry.
      grad[m_action[k] + 1] += dProb;
    }
  }
  for (int k = count - 1; k > 0; k--) {
    const int parent = m_tree.parent[k];
    // Reverse preorder completes a node's derivative from its descendants before it is passed up.
    m_dRealiz[parent] += EdgeProb(x, k) * m_dRealiz[k];
    if (m_action[k] >= 0) {
      grad[m_action[k] + 1] += m_realiz[parent] * m_dRealiz[k];
    }
  }
}

// x and grad must be different vectors, since x is still read after grad has been written.
void BehavLiapGradient::Compute(const Vector<double> &x, Vector<double> &grad) const {
  Forward(x);
  SetTerms(x, grad);
  Backward(x, grad);
}
