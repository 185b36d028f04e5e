/*
 * Finds how much each player could gain by the best reply to a behaviour profile, in passes over a
 * flattened tree. The constructor numbers each player's own sequences once; MaxRegret then fills
 * m_reach for a profile and has Regret weigh each player's best reply against the payoff under
 * that reach. The forward loops pass values from node to child, so node 0 must be the root and
 * each parent must have a lower index than its children. Evaluations write to shared mutable
 * storage even though they are const, so calls on one object must not overlap.
 */
#include "tools/liap/behavregret.h"

#include <algorithm>
#include <map>
#include <utility>

using Cli::FlatTree;
using Zelvon::Vector;

namespace {

// Reserves a consecutive block of sequence numbers for a choice and returns the choice's index.
// With p_count at 1, a choice of two actions takes 1 and 2, and the next one starts at 3.
int NewChoice(std::vector<int> &p_parents, std::vector<int> &p_firsts, std::vector<int> &p_actions,
              int &p_count, int p_parent, int p_numActions) {
  p_parents.push_back(p_parent);
  p_firsts.push_back(p_count);
  p_actions.push_back(p_numActions);
  p_count += p_numActions;
  return static_cast<int>(p_firsts.size()) - 1;
}

} // namespace

BehavRegret::BehavRegret(const FlatTree &p_tree) : m_tree(p_tree) {
  const int count = m_tree.NumNodes();
  for (int k = 0; k < count; k++) {
    if (m_tree.childCount[k] == 0) {
      m_leaves.push_back(k);
    }
  }
  // Holds the current player's last own sequence at each node. It needs no reset between players:
  // the root stays at 0 and every pass overwrites each child before reading it.
  std::vector<int> sequence(count, 0);
  int mostSequences = 1;
  for (int pl = 1; pl <= m_tree.players; pl++) {
    std::vector<int> parents, firsts, actions;
    int sequences = 1;
    // Per set, the choice of the first sequence met that reaches it; the
    // members reached by other sequences (imperfect recall) in `split`.
    std::vector<int> setChoice(m_tree.sets.size(), -1), setParent(m_tree.sets.size(), -1);
    std::map<std::pair<int, int>, int> split;
    for (int k = 0; k < count; k++) {
      const int set = m_tree.setAt[k];
      int choice = -1;
      if (set >= 0 && m_tree.sets[set].player == pl) {
        const int parent = sequence[k], numActions = m_tree.sets[set].actions;
        if (setChoice[set] < 0) {
          setChoice[set] = NewChoice(parents, firsts, actions, sequences, parent, numActions);
          setParent[set] = parent;
          choice = setChoice[set];
        } else if (setParent[set] == parent) {
          choice = setChoice[set];
        } else {
          // Keyed by set and parent sequence, so members arriving by the same sequence share one
          // choice.
          auto found = split.find({set, parent});
          if (found == split.end()) {
            found = split
                        .emplace(std::make_pair(set, parent),
                                 NewChoice(parents, firsts, actions, sequences, parent, numActions))
                        .first;
          }
          choice = found->second;
        }
      }
      // An own choice whose block starts at 3 gives its second child sequence 4; nodes of chance
      // or other players hand their sequence down unchanged.
      for (int edge = m_tree.childStart[k]; edge < m_tree.childStart[k + 1]; edge++) {
        const int child = m_tree.children[edge];
        sequence[child] =
            (choice >= 0) ? firsts[choice] + (edge - m_tree.childStart[k]) : sequence[k];
      }
    }
    Sequences own;
    for (size_t c = 0; c < firsts.size(); c++) {
      own.choices.push_back(Choice{parents[c], firsts[c], actions[c]});
    }
    for (int leaf : m_leaves) {
      own.leafSequence.push_back(sequence[leaf]);
    }
    own.count = sequences;
    mostSequences = std::max(mostSequences, sequences);
    m_sequences.push_back(std::move(own));
  }
  m_reach.resize(count);
  m_othersReach.resize(count);
  m_seqValue.resize(mostSequences);
}

double BehavRegret::EdgeProb(const Vector<double> &x, int edge, int node) const {
  return (m_tree.setAt[node] == FlatTree::kChance) ? m_tree.chanceProb[edge]
                                                   : x[m_tree.edgeCoordinate[edge]];
}

// Reads m_reach, so MaxRegret must have filled it for the same x.
double BehavRegret::Regret(const Vector<double> &x, int player) const {
  const FlatTree &tree = m_tree;
  const Sequences &own = m_sequences[player - 1];
  m_othersReach[0] = 1.0;
  for (int k = 0; k < tree.NumNodes(); k++) {
    const int set = tree.setAt[k];
    const bool mine = set >= 0 && tree.sets[set].player == player;
    for (int edge = tree.childStart[k]; edge < tree.childStart[k + 1]; edge++) {
      m_othersReach[tree.children[edge]] = m_othersReach[k] * (mine ? 1.0 : EdgeProb(x, edge, k));
    }
  }

  // The storage is sized for the player with the most sequences; entries past own.count may hold
  // another player's values and are not read.
  std::fill(m_seqValue.begin(), m_seqValue.begin() + own.count, 0.0);
  double payoff = 0.0;
  for (size_t j = 0; j < m_leaves.size(); j++) {
    const int leaf = m_leaves[j];
    const double value = tree.pathPayoff[static_cast<size_t>(leaf) * tree.players + player - 1];
    payoff += m_reach[leaf] * value;
    // The player's own probabilities are left out here: a leaf worth 4, reached with 0.5 by the
    // player and 0.5 by chance, adds 1 to payoff but 2 to its sequence.
    m_seqValue[own.leafSequence[j]] += m_othersReach[leaf] * value;
  }
  // Deepest choices first: each adds its best action's value to the
  // sequence that leads to it.
  for (auto choice = own.choices.rbegin(); choice != own.choices.rend(); ++choice) {
    const auto first = m_seqValue.begin() + choice->firstSequence;
    m_seqValue[choice->parentSequence] += *std::max_element(first, first + choice->actions);
  }
  return m_seqValue[0] - payoff;
}

double BehavRegret::MaxRegret(const Vector<double> &x) const {
  const FlatTree &tree = m_tree;
  m_reach[0] = 1.0;
  for (int k = 0; k < tree.NumNodes(); k++) {
    for (int edge = tree.childStart[k]; edge < tree.childStart[k + 1]; edge++) {
      m_reach[tree.children[edge]] = m_reach[k] * EdgeProb(x, edge, k);
    }
  }
  // Starting from 0 keeps a tiny negative difference left by rounding from being returned.
  double regret = 0.0;
  for (int pl = 1; pl <= tree.players; pl++) {
    regret = std::max(regret, Regret(x, pl));
  }
  return regret;
}

// Only leaves count, as inner nodes hold partial sums. The first payoff replaces both bounds, so
// payoffs 3 and 7 give 4, not 7.
double PayoffRange(const FlatTree &p_tree) {
  double low = 0.0, high = 0.0;
  bool first = true;
  for (int k = 0; k < p_tree.NumNodes(); k++) {
    if (p_tree.childCount[k] > 0) {
      continue;
    }
    for (int pl = 0; pl < p_tree.players; pl++) {
      const double payoff = p_tree.pathPayoff[static_cast<size_t>(k) * p_tree.players + pl];
      low = (first || payoff < low) ? payoff : low;
      high = (first || payoff > high) ? payoff : high;
      first = false;
    }
  }
  return high - low;
}
