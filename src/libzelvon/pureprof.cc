// Pure strategy and behaviour profiles: cells, payoffs and tree values.

#include "libzelvon/pureprof.h"

#include <vector>

namespace Zelvon {

namespace {

template <class T> T *Deref(const GameObjectPtr<T> &h) { return h.operator->(); }

template <class T> T Zero() { return T(0); }
template <> std::string Zero<std::string>() { return "0"; }

} // namespace

//========================================================================
//                         PureStrategyProfile
//========================================================================

PureStrategyProfile::PureStrategyProfile(const Game &p_nfg)
    : m_index(1), m_nfg(p_nfg), m_profile(static_cast<unsigned int>(Deref(p_nfg)->NumPlayers())) {
  for (int pl = 1; pl <= m_nfg->NumPlayers(); pl++) {
    m_profile[pl] = m_nfg->GetPlayer(pl)->GetStrategy(1);
    m_index += m_profile[pl]->m_offset;
  }
}

void PureStrategyProfile::SetStrategy(const GameStrategy &p_strategy) {
  GameStrategyRep *strategy = Deref(p_strategy);
  if (strategy->GetPlayer()->GetGame() != m_nfg) {
    throw MismatchException();
  }
  GameStrategy &current = m_profile[strategy->GetPlayer()->GetNumber()];
  m_index += strategy->m_offset - current->m_offset;
  current = p_strategy;
}

GameOutcome PureStrategyProfile::GetOutcome() const {
  if (m_nfg->IsTree()) {
    throw UndefinedException();
  }
  return m_nfg->m_results[static_cast<int>(m_index)];
}

void PureStrategyProfile::SetOutcome(GameOutcome p_outcome) {
  if (m_nfg->IsTree()) {
    throw UndefinedException();
  }
  if (p_outcome && Deref(p_outcome)->m_game != m_nfg) {
    throw MismatchException();
  }
  m_nfg->m_results[static_cast<int>(m_index)] = p_outcome;
}

// The pure behaviour profile that a tree game's strategies induce.
static PureBehavProfile InducedBehav(const Game &p_efg, const Array<GameStrategy> &p_profile) {
  PureBehavProfile behav(p_efg);
  for (int pl = 1; pl <= p_efg->NumPlayers(); pl++) {
    const GamePlayer player = p_efg->GetPlayer(pl);
    const Array<int> &choices = p_profile[pl]->GetBehavior();
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      if (choices[iset] != 0) {
        behav.SetAction(player->GetInfoset(iset)->GetAction(choices[iset]));
      }
    }
  }
  return behav;
}

template <class T> T PureStrategyProfile::GetPayoff(int pl) const {
  if (!m_nfg->IsTree()) {
    const GameOutcomeRep *cell = m_nfg->m_results[static_cast<int>(m_index)];
    return cell ? cell->GetPayoff<T>(pl) : Zero<T>();
  }
  return InducedBehav(m_nfg, m_profile).GetNodeValue<T>(m_nfg->GetRoot(), pl);
}

template <> std::string PureStrategyProfile::GetPayoff<std::string>(int pl) const {
  if (!m_nfg->IsTree()) {
    const GameOutcomeRep *cell = m_nfg->m_results[static_cast<int>(m_index)];
    return cell ? cell->GetPayoff<std::string>(pl) : Zero<std::string>();
  }
  return ToText(GetPayoff<Rational>(pl));
}

template <class T> T PureStrategyProfile::GetStrategyValue(const GameStrategy &p_strategy) const {
  const GameStrategyRep *strategy = Deref(p_strategy);
  const int pl = strategy->GetPlayer()->GetNumber();
  if (!m_nfg->IsTree()) {
    const long index = m_index - m_profile[pl]->m_offset + strategy->m_offset;
    const GameOutcomeRep *cell = m_nfg->m_results[static_cast<int>(index)];
    return cell ? cell->GetPayoff<T>(pl) : Zero<T>();
  }
  PureStrategyProfile copy(*this);
  copy.SetStrategy(p_strategy);
  return copy.GetPayoff<T>(pl);
}

template Rational PureStrategyProfile::GetPayoff<Rational>(int) const;
template double PureStrategyProfile::GetPayoff<double>(int) const;
template Rational PureStrategyProfile::GetStrategyValue<Rational>(const GameStrategy &) const;
template double PureStrategyProfile::GetStrategyValue<double>(const GameStrategy &) const;

//========================================================================
//                           PureBehavProfile
//========================================================================

PureBehavProfile::PureBehavProfile(Game p_efg)
    : m_efg(p_efg), m_profile(static_cast<unsigned int>(Deref(p_efg)->NumPlayers())) {
  for (int pl = 1; pl <= m_efg->NumPlayers(); pl++) {
    const GamePlayerRep *player = m_efg->m_players[pl];
    Array<GameAction> choices(static_cast<unsigned int>(player->m_infosets.Length()));
    for (int iset = 1; iset <= player->m_infosets.Length(); iset++) {
      choices[iset] = player->m_infosets[iset]->m_actions[1];
    }
    m_profile[pl] = choices;
  }
}

GameAction PureBehavProfile::GetAction(const GameInfoset &p_infoset) const {
  const GameInfosetRep *infoset = Deref(p_infoset);
  return m_profile[infoset->m_player->m_number][infoset->m_number];
}

void PureBehavProfile::SetAction(const GameAction &p_action) {
  const GameInfosetRep *infoset = Deref(p_action)->m_infoset;
  if (infoset->m_efg != m_efg) {
    throw MismatchException();
  }
  m_profile[infoset->m_player->m_number][infoset->m_number] = p_action;
}

// The recursive definition (a node's outcome plus the value of the chosen
// child, or the probability-weighted values of all children at chance),
// evaluated with an explicit stack.
template <class T> T PureBehavProfile::GetNodeValue(const GameNode &p_node, int pl) const {
  struct Frame {
    const GameNodeRep *node;
    int next; // the child to evaluate next
    T payoff;
  };
  auto start = [pl](const GameNodeRep *node) -> Frame {
    return {node, 1, node->outcome ? node->outcome->GetPayoff<T>(pl) : Zero<T>()};
  };
  std::vector<Frame> stack{start(Deref(p_node))};
  while (true) {
    Frame &top = stack.back();
    const GameNodeRep *node = top.node;
    const int children = node->children.Length();
    const GameInfosetRep *infoset = node->infoset;
    const bool chance = children > 0 && infoset->m_player->m_number == 0;
    if (chance && top.next <= children) {
      stack.push_back(start(node->children[top.next++]));
      continue;
    }
    if (!chance && children > 0 && top.next == 1) {
      const GameAction &action = m_profile[infoset->m_player->m_number][infoset->m_number];
      top.next = 2;
      stack.push_back(start(node->children[action->m_number]));
      continue;
    }
    const T value = top.payoff;
    stack.pop_back();
    if (stack.empty()) {
      return value;
    }
    Frame &parent = stack.back();
    const GameInfosetRep *parentSet = parent.node->infoset;
    if (parentSet->m_player->m_number == 0) {
      parent.payoff = value * parentSet->GetActionProb<T>(parent.next - 1) + parent.payoff;
    } else {
      parent.payoff += value;
    }
  }
}

template <class T> T PureBehavProfile::GetActionValue(const GameAction &p_action) const {
  PureBehavProfile copy(*this);
  copy.SetAction(p_action);
  const int pl = Deref(p_action)->m_infoset->m_player->m_number;
  return copy.GetNodeValue<T>(m_efg->GetRoot(), pl);
}

template Rational PureBehavProfile::GetNodeValue<Rational>(const GameNode &, int) const;
template double PureBehavProfile::GetNodeValue<double>(const GameNode &, int) const;
template Rational PureBehavProfile::GetActionValue<Rational>(const GameAction &) const;
template double PureBehavProfile::GetActionValue<double>(const GameAction &) const;

} // namespace Zelvon
