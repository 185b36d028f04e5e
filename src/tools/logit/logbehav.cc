/*
 * Keeps probabilities and their logarithms side by side and derives beliefs and action values from
 * them on demand. A changed log-probability marks the cache invalid; the next reader of a cached
 * quantity goes through ComputeSolutionData, which fills log realization probabilities, then
 * beliefs, then values, each stage reading the one before. Node values and their derivatives come
 * from the library profile, while beliefs are formed from the logarithms so that very unlikely
 * paths keep their proportions.
 */
#include "tools/logit/logbehav.h"

#include <cmath>
#include <vector>

using Zelvon::GameAction;
using Zelvon::GameInfoset;
using Zelvon::GameNode;
using Zelvon::GamePlayer;

template <class T>
LogBehavProfile<T>::Cache::Cache(const Zelvon::Game &p_game)
    : m_logRealizProbs(p_game->NumNodes()), m_beliefs(p_game->NumNodes()),
      m_infosetValues(p_game->NumInfosets()), m_actionValues(p_game->NumActions()) {
  m_logRealizProbs = T(0);
  m_beliefs = T(0);
  m_infosetValues = T(0);
  m_actionValues = T(0);
}

template <class T>
LogBehavProfile<T>::LogBehavProfile(const Zelvon::BehavSupport &p_support)
    : m_profile(p_support), m_logProbs(p_support.NumActions()), m_cacheValid(false) {
  Centroid();
}

// The cache is not copied; the new profile starts invalid and computes its own when first asked.
template <class T>
LogBehavProfile<T>::LogBehavProfile(const LogBehavProfile<T> &p_profile)
    : m_profile(p_profile.m_profile), m_logProbs(p_profile.m_logProbs), m_cacheValid(false) {}

// Spreads probability evenly over the actions the support allows at each set: four actions get
// 0.25 each, with logarithm about -1.386.
template <class T> void LogBehavProfile<T>::Centroid() {
  const Zelvon::BehavSupport &support = GetSupport();
  const Zelvon::Game game = GetGame();
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const GamePlayer player = game->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      const int n = support.NumActions(pl, iset);
      for (int act = 1; act <= n; act++) {
        m_profile(pl, iset, act) = T(1) / T(n);
        m_logProbs(pl, iset, act) = std::log(T(1) / T(n));
      }
    }
  }
}

// Both arrays change together. Beliefs are computed from the logarithms and node values from the
// probabilities, so updating one alone would make them describe different profiles.
template <class T> void LogBehavProfile<T>::SetLogProb(int i, const T &v) {
  Invalidate();
  m_logProbs[i] = v;
  m_profile[i] = std::exp(v);
}

template <class T> T LogBehavProfile<T>::GetActionProb(const GameAction &action) const {
  return m_profile.GetActionProb(action);
}

template <class T> T LogBehavProfile<T>::GetLogActionProb(const GameAction &action) const {
  const GameInfoset infoset = action->GetInfoset();
  if (infoset->GetPlayer()->IsChance()) {
    return std::log(infoset->template GetActionProb<double>(action->GetNumber()));
  }
  // m_logProbs is laid out by the support, so the action's index in the support is needed, not its
  // number in the game.
  const int index = GetSupport().GetIndex(action);
  if (index == 0) {
    // The logarithm of probability 0. Added along a path it makes every node below the action
    // minus infinity too.
    return -INFINITY;
  }
  return GetLogProb(infoset->GetPlayer()->GetNumber(), infoset->GetNumber(), index);
}

// The reference points into the cache, so a later recomputation changes the value behind it; copy
// it if it must outlast a change to the profile.
template <class T> const T &LogBehavProfile<T>::GetActionValue(const GameAction &action) const {
  ComputeSolutionData();
  const GameInfoset infoset = action->GetInfoset();
  return m_cache->m_actionValues(infoset->GetPlayer()->GetNumber(), infoset->GetNumber(),
                                 action->GetNumber());
}

template <class T> T LogBehavProfile<T>::GetInfosetProb(const GameInfoset &infoset) const {
  return m_profile.GetInfosetProb(infoset);
}

template <class T> const T &LogBehavProfile<T>::GetInfosetValue(const GameInfoset &infoset) const {
  ComputeSolutionData();
  return m_cache->m_infosetValues(infoset->GetPlayer()->GetNumber(), infoset->GetNumber());
}

template <class T> T LogBehavProfile<T>::GetRealizProb(const GameNode &node) const {
  return m_profile.GetRealizProb(node);
}

template <class T> T LogBehavProfile<T>::GetBelief(const GameNode &node) const {
  ComputeSolutionData();
  return m_cache->m_beliefs[node->GetNumber()];
}

template <class T> T LogBehavProfile<T>::NodeValue(const GameNode &p_node, int p_player) const {
  return m_profile.GetNodeValue(p_node)[p_player];
}

template <class T> void LogBehavProfile<T>::ComputeLogRealizProbs() const {
  const GameNode root = GetGame()->GetRoot();
  Zelvon::Vector<T> &logProbs = m_cache->m_logRealizProbs;
  logProbs[root->GetNumber()] = T(0);
  std::vector<GameNode> stack{root};
  while (!stack.empty()) {
    const GameNode node = stack.back();
    stack.pop_back();
    const T &above = logProbs[node->GetNumber()];
    for (int i = node->NumChildren(); i >= 1; i--) {
      const GameNode child = node->GetChild(i);
      logProbs[child->GetNumber()] = GetLogActionProb(child->GetPriorAction()) + above;
      stack.push_back(child);
    }
  }
}

// Scales by the likeliest member before taking exponentials. Members at -800 and -801 would both
// underflow to 0 if exponentiated directly; relative to the maximum they are 0 and -1, giving 1
// and 0.368, a total of 1.368 and beliefs of about 0.731 and 0.269.
template <class T> void LogBehavProfile<T>::ComputeBeliefs() const {
  const Zelvon::Game game = GetGame();
  const Zelvon::Vector<T> &logProbs = m_cache->m_logRealizProbs;
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const GamePlayer player = game->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      const GameInfoset infoset = player->GetInfoset(iset);
      const int members = infoset->NumMembers();
      if (members == 0) {
        continue;
      }
      T maxLogProb = logProbs[infoset->GetMember(1)->GetNumber()];
      for (int i = 2; i <= members; i++) {
        const T logProb = logProbs[infoset->GetMember(i)->GetNumber()];
        if (logProb > maxLogProb) {
          maxLogProb = logProb;
        }
      }
      T total = T(0);
      // When every member is at minus infinity the subtraction would yield NaN. Skipping it leaves
      // total at 0, which selects the uniform beliefs below.
      if (std::isfinite(maxLogProb)) {
        for (int i = 1; i <= members; i++) {
          total += std::exp(logProbs[infoset->GetMember(i)->GetNumber()] - maxLogProb);
        }
      }
      for (int i = 1; i <= members; i++) {
        const int m = infoset->GetMember(i)->GetNumber();
        // A set that play never reaches: every member equally likely.
        m_cache->m_beliefs[m] = (total > T(0) && std::isfinite(total))
                                    ? std::exp(logProbs[m] - maxLogProb) * (T(1) / total)
                                    : T(1) / T(members);
      }
    }
  }
}

// An action's value sums, over the members of its set, the value of the
// node it leads to weighted by the member's belief. The terms are added in
// the order of a depth-first pass, each once the subtree below its action
// is done, so that a set met twice on one path adds its lower member's
// terms first.
template <class T> void LogBehavProfile<T>::ComputeValues() const {
  struct Frame {
    GameNode node;
    int child; // the child being walked, 0 before the first
  };
  std::vector<Frame> stack{{GetGame()->GetRoot(), 0}};
  while (!stack.empty()) {
    // Node and child are copied because the push_back below may reallocate the stack.
    const GameNode node = stack.back().node;
    const int child = stack.back().child;
    // A positive child means the walk has just returned from that child's subtree, which is when
    // its term is added.
    if (child > 0) {
      const GameInfoset infoset = node->GetInfoset();
      const int pl = infoset->GetPlayer()->GetNumber();
      // Player number 0 is chance, whose moves have no action values.
      if (pl != 0) {
        m_cache->m_actionValues(pl, infoset->GetNumber(), child) +=
            NodeValue(node->GetChild(child), pl) * m_cache->m_beliefs[node->GetNumber()];
      }
    }
    // A terminal node has no children, so it is popped on its first visit.
    if (child == node->NumChildren()) {
      stack.pop_back();
      continue;
    }
    // Advance before pushing: afterwards back() is the child's frame, no longer this node's.
    stack.back().child++;
    stack.push_back({node->GetChild(child + 1), 0});
  }

  const Zelvon::Game game = GetGame();
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const GamePlayer player = game->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      const GameInfoset infoset = player->GetInfoset(iset);
      T value = T(0);
      for (int act = 1; act <= infoset->NumActions(); act++) {
        value += GetActionProb(infoset->GetAction(act)) * m_cache->m_actionValues(pl, iset, act);
      }
      m_cache->m_infosetValues(pl, iset) = value;
    }
  }
}

// The three steps read m_cache directly. Calling GetBelief or GetActionValue from them would
// re-enter this method, as the flag is still false.
template <class T> void LogBehavProfile<T>::ComputeSolutionData() const {
  if (m_cacheValid) {
    return;
  }
  const Zelvon::Game game = GetGame();
  if (!game->IsTree()) {
    throw Zelvon::UndefinedException();
  }
  if (!m_cache) {
    m_cache = std::make_unique<Cache>(game);
  }
  // ComputeValues adds to the action values, so leftovers from an earlier profile would be counted
  // in.
  m_cache->m_actionValues = T(0);
  m_cache->m_infosetValues = T(0);
  ComputeLogRealizProbs();
  ComputeBeliefs();
  ComputeValues();
  // Set last, so that an exception on the way leaves the cache invalid and the next call starts
  // over.
  m_cacheValid = true;
}

template <class T>
T LogBehavProfile<T>::DiffNodeValue(const GameNode &p_node, const GamePlayer &p_player,
                                    const GameAction &p_oppAction) const {
  return m_profile.DiffNodeValue(p_node, p_player, p_oppAction);
}

// Differentiates the sum of belief times child value. The first two terms carry the shift in
// beliefs: with beliefs 0.5 and 0.5, child values 10 and 2 and action value 6, if only the first
// member follows p_oppAction they add 0.5 * (10 - 6) = 2. The third carries the change below the
// action, where the factor oppProb turns a derivative by probability into one by log-probability.
template <class T>
T LogBehavProfile<T>::DiffActionValue(const GameAction &p_action,
                                      const GameAction &p_oppAction) const {
  ComputeSolutionData();
  const GameInfoset infoset = p_action->GetInfoset();
  const GamePlayer player = infoset->GetPlayer();
  const GameInfoset oppInfoset = p_oppAction->GetInfoset();
  const T oppProb = GetActionProb(p_oppAction);
  T deriv = T(0);
  for (int j = 1; j <= infoset->NumMembers(); j++) {
    const GameNode member = infoset->GetMember(j);
    const T belief = m_cache->m_beliefs[member->GetNumber()];
    const T weight = (GetPrecedingAction(member, oppInfoset) == p_oppAction) ? belief : T(0);
    const GameNode child = member->GetChild(p_action->GetNumber());
    deriv += NodeValue(child, player->GetNumber()) * weight;
    deriv -= GetActionValue(p_action) * weight;
    deriv += belief * oppProb * DiffNodeValue(child, player, p_oppAction);
  }
  return deriv;
}

// Climbs from the node, so if the path meets the set more than once the action nearest the node is
// returned. An action taken at p_node itself does not count.
GameAction GetPrecedingAction(const GameNode &p_node, const GameInfoset &p_infoset) {
  GameNode node = p_node;
  while (node->GetParent()) {
    const GameAction prevAction = node->GetPriorAction();
    if (prevAction->GetInfoset() == p_infoset) {
      return prevAction;
    }
    node = node->GetParent();
  }
  return GameAction();
}

// The member templates are defined in this source file, so other files can link only against the
// instantiation made here.
template class LogBehavProfile<double>;
