#include "tools/logit/logbehav.h"

#include <cmath>

using Zelvon::GameAction;
using Zelvon::GameInfoset;
using Zelvon::GameNode;
using Zelvon::GamePlayer;

template <class T>
LogBehavProfile<T>::LogBehavProfile(const Zelvon::BehavSupport &p_support)
    : Zelvon::DVector<T>(p_support.NumActions()), m_support(p_support),
      m_logProbs(p_support.NumActions()), m_cacheValid(false),
      m_realizProbs(p_support.GetGame()->NumNodes()),
      m_logRealizProbs(p_support.GetGame()->NumNodes()), m_beliefs(p_support.GetGame()->NumNodes()),
      m_nodeValues(p_support.GetGame()->NumNodes(), p_support.GetGame()->NumPlayers()),
      m_infosetValues(p_support.GetGame()->NumInfosets()),
      m_actionValues(p_support.GetGame()->NumActions()),
      m_gripe(p_support.GetGame()->NumActions()) {
  m_realizProbs = T(0);
  m_logRealizProbs = T(0);
  m_beliefs = T(0);
  m_nodeValues = T(0);
  m_infosetValues = T(0);
  m_actionValues = T(0);
  m_gripe = T(0);
  Centroid();
}

template <class T> void LogBehavProfile<T>::Centroid() {
  const Zelvon::Game game = m_support.GetGame();
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const GamePlayer player = game->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      const int n = m_support.NumActions(pl, iset);
      for (int act = 1; act <= n; act++) {
        Zelvon::DVector<T>::operator()(pl, iset, act) = T(1) / T(n);
        m_logProbs(pl, iset, act) = std::log(T(1) / T(n));
      }
    }
  }
}

template <class T> void LogBehavProfile<T>::SetLogProb(int i, const T &v) {
  Invalidate();
  m_logProbs[i] = v;
  (*this)[i] = std::exp(v);
}

template <class T> T LogBehavProfile<T>::GetActionProb(const GameAction &action) const {
  const GameInfoset infoset = action->GetInfoset();
  if (infoset->GetPlayer()->IsChance()) {
    return infoset->template GetActionProb<double>(action->GetNumber());
  }
  const int index = m_support.GetIndex(action);
  if (index == 0) {
    return T(0);
  }
  return GetProb(infoset->GetPlayer()->GetNumber(), infoset->GetNumber(), index);
}

template <class T> T LogBehavProfile<T>::GetLogActionProb(const GameAction &action) const {
  const GameInfoset infoset = action->GetInfoset();
  if (infoset->GetPlayer()->IsChance()) {
    return std::log(infoset->template GetActionProb<double>(action->GetNumber()));
  }
  const int index = m_support.GetIndex(action);
  if (index == 0) {
    return -INFINITY;
  }
  return GetLogProb(infoset->GetPlayer()->GetNumber(), infoset->GetNumber(), index);
}

template <class T> const T &LogBehavProfile<T>::GetActionValue(const GameAction &action) const {
  ComputeSolutionData();
  const GameInfoset infoset = action->GetInfoset();
  return m_actionValues(infoset->GetPlayer()->GetNumber(), infoset->GetNumber(),
                        action->GetNumber());
}

template <class T> T LogBehavProfile<T>::GetInfosetProb(const GameInfoset &infoset) const {
  ComputeSolutionData();
  T prob = T(0);
  for (int i = 1; i <= infoset->NumMembers(); i++) {
    prob += m_realizProbs[infoset->GetMember(i)->GetNumber()];
  }
  return prob;
}

template <class T> const T &LogBehavProfile<T>::GetInfosetValue(const GameInfoset &infoset) const {
  ComputeSolutionData();
  return m_infosetValues(infoset->GetPlayer()->GetNumber(), infoset->GetNumber());
}

template <class T> T LogBehavProfile<T>::GetRealizProb(const GameNode &node) const {
  ComputeSolutionData();
  return m_realizProbs[node->GetNumber()];
}

template <class T> T LogBehavProfile<T>::GetBelief(const GameNode &node) const {
  ComputeSolutionData();
  return m_beliefs[node->GetNumber()];
}

template <class T> void LogBehavProfile<T>::ComputeSolutionDataPass1(const GameNode &node) const {
  const int n = node->GetNumber();
  const GameNode parent = node->GetParent();
  if (!parent) {
    m_realizProbs[n] = T(1);
    m_logRealizProbs[n] = T(0);
  } else {
    const GameAction prior = node->GetPriorAction();
    const int p = parent->GetNumber();
    m_realizProbs[n] = GetActionProb(prior) * m_realizProbs[p];
    m_logRealizProbs[n] = GetLogActionProb(prior) + m_logRealizProbs[p];
  }
  if (!node->GetInfoset()) {
    return;
  }
  for (int i = 1; i <= node->NumChildren(); i++) {
    ComputeSolutionDataPass1(node->GetChild(i));
  }
}

template <class T> void LogBehavProfile<T>::ComputeSolutionDataPass2(const GameNode &node) const {
  const Zelvon::Game game = m_support.GetGame();
  const int players = game->NumPlayers();
  const int n = node->GetNumber();
  const Zelvon::GameOutcome outcome = node->GetOutcome();
  if (outcome) {
    for (int pl = 1; pl <= players; pl++) {
      m_nodeValues(n, pl) += outcome->template GetPayoff<double>(pl);
    }
  }
  const GameInfoset infoset = node->GetInfoset();
  if (!infoset) {
    return;
  }
  for (int i = 1; i <= node->NumChildren(); i++) {
    const int c = node->GetChild(i)->GetNumber();
    for (int pl = 1; pl <= players; pl++) {
      m_nodeValues(c, pl) = m_nodeValues(n, pl);
    }
  }
  for (int pl = 1; pl <= players; pl++) {
    m_nodeValues(n, pl) = T(0);
  }
  const GamePlayer mover = infoset->GetPlayer();
  for (int i = 1; i <= node->NumChildren(); i++) {
    const GameNode child = node->GetChild(i);
    ComputeSolutionDataPass2(child);
    const GameAction action = child->GetPriorAction();
    const int c = child->GetNumber();
    const T prob = GetActionProb(action);
    for (int pl = 1; pl <= players; pl++) {
      m_nodeValues(n, pl) += prob * m_nodeValues(c, pl);
    }
    if (!mover->IsChance()) {
      m_actionValues(mover->GetNumber(), infoset->GetNumber(), action->GetNumber()) +=
          m_nodeValues(c, mover->GetNumber()) * m_beliefs[n];
    }
  }
}

template <class T> void LogBehavProfile<T>::ComputeSolutionData() const {
  if (m_cacheValid) {
    return;
  }
  m_actionValues = T(0);
  m_nodeValues = T(0);
  m_infosetValues = T(0);
  m_gripe = T(0);

  const Zelvon::Game game = m_support.GetGame();
  const GameNode root = game->GetRoot();
  if (!root) {
    throw Zelvon::UndefinedException();
  }
  ComputeSolutionDataPass1(root);

  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const GamePlayer player = game->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      const GameInfoset infoset = player->GetInfoset(iset);
      const int members = infoset->NumMembers();
      if (members == 0) {
        continue;
      }
      T maxLogProb = m_logRealizProbs[infoset->GetMember(1)->GetNumber()];
      for (int i = 2; i <= members; i++) {
        const T logProb = m_logRealizProbs[infoset->GetMember(i)->GetNumber()];
        if (logProb > maxLogProb) {
          maxLogProb = logProb;
        }
      }
      T total = T(0);
      if (std::isfinite(maxLogProb)) {
        for (int i = 1; i <= members; i++) {
          total += std::exp(m_logRealizProbs[infoset->GetMember(i)->GetNumber()] - maxLogProb);
        }
      }
      for (int i = 1; i <= members; i++) {
        const int m = infoset->GetMember(i)->GetNumber();
        // A set that play never reaches: every member equally likely.
        m_beliefs[m] = (total > T(0) && std::isfinite(total))
                           ? std::exp(m_logRealizProbs[m] - maxLogProb) * (T(1) / total)
                           : T(1) / T(members);
      }
    }
  }

  ComputeSolutionDataPass2(root);
  m_cacheValid = true;

  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const GamePlayer player = game->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      const GameInfoset infoset = player->GetInfoset(iset);
      T value = T(0);
      for (int act = 1; act <= infoset->NumActions(); act++) {
        value += GetActionProb(infoset->GetAction(act)) * m_actionValues(pl, iset, act);
      }
      m_infosetValues(pl, iset) = value;
      const T reach = GetInfosetProb(infoset);
      for (int act = 1; act <= infoset->NumActions(); act++) {
        m_gripe(pl, iset, act) = reach * (m_actionValues(pl, iset, act) - value);
      }
    }
  }
}

template <class T>
T LogBehavProfile<T>::DiffNodeValue(const GameNode &p_node, const GamePlayer &p_player,
                                    const GameAction &p_oppAction) const {
  ComputeSolutionData();
  if (p_node->NumChildren() == 0) {
    return T(0);
  }
  const GameInfoset infoset = p_node->GetInfoset();
  if (infoset == p_oppAction->GetInfoset()) {
    return m_nodeValues(p_node->GetChild(p_oppAction->GetNumber())->GetNumber(),
                        p_player->GetNumber());
  }
  T deriv = T(0);
  for (int i = 1; i <= infoset->NumActions(); i++) {
    deriv += DiffNodeValue(p_node->GetChild(i), p_player, p_oppAction) *
             GetActionProb(infoset->GetAction(i));
  }
  return deriv;
}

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
    const T belief = m_beliefs[member->GetNumber()];
    const T weight = (GetPrecedingAction(member, oppInfoset) == p_oppAction) ? belief : T(0);
    const GameNode child = member->GetChild(p_action->GetNumber());
    deriv += m_nodeValues(child->GetNumber(), player->GetNumber()) * weight;
    deriv -= GetActionValue(p_action) * weight;
    deriv += belief * oppProb * DiffNodeValue(child, player, p_oppAction);
  }
  return deriv;
}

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

template class LogBehavProfile<double>;
