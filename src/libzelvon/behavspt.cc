// Behaviour supports: action lists, activity flags, reachability, editing,
// and action dominance with its one-pass elimination.

#include "libzelvon/behavspt.h"

#include <vector>


namespace Zelvon {

namespace {

int PlayerNumber(const GameInfoset &p_infoset) { return p_infoset->GetPlayer()->GetNumber(); }

// Pushes onto the stack the children of a nonterminal node that the walk
// continues into, the first child on top, so that nodes leave the stack in
// depth-first order.
void PushChildren(const GameNode &p_node, const Array<GameAction> *p_supported,
                  std::vector<GameNode> &p_stack) {
  if (p_supported == nullptr) {
    for (int k = p_node->NumChildren(); k >= 1; k--) {
      p_stack.push_back(p_node->GetChild(k));
    }
  } else {
    for (int k = p_supported->Last(); k >= p_supported->First(); k--) {
      p_stack.push_back(p_node->GetChild((*p_supported)[k]->GetNumber()));
    }
  }
}

} // namespace

//========================================================================
//                      Construction and identity
//========================================================================

BehavSupport::BehavSupport(const Game &p_efg) : m_efg(p_efg) {
  if (!m_efg->IsTree()) {
    throw UndefinedException();
  }
  const int players = m_efg->NumPlayers();
  m_actions = Array<Array<Array<GameAction>>>(static_cast<unsigned int>(players));
  m_infosetActive = Array<List<bool>>(0, players);
  m_nonterminalActive = Array<List<List<bool>>>(0, players);
  for (int pl = 1; pl <= players; pl++) {
    const GamePlayer player = m_efg->GetPlayer(pl);
    Array<Array<GameAction>> sets(static_cast<unsigned int>(player->NumInfosets()));
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      const GameInfoset infoset = player->GetInfoset(iset);
      Array<GameAction> actions(static_cast<unsigned int>(infoset->NumActions()));
      for (int act = 1; act <= infoset->NumActions(); act++) {
        actions[act] = infoset->GetAction(act);
      }
      sets[iset] = actions;
    }
    m_actions[pl] = sets;
  }
  for (int pl = 0; pl <= players; pl++) {
    const GamePlayer player = (pl == 0) ? m_efg->GetChance() : m_efg->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      const GameInfoset infoset = player->GetInfoset(iset);
      List<bool> members;
      for (int m = 1; m <= infoset->NumMembers(); m++) {
        members.Append(false);
      }
      m_infosetActive[pl].Append(false);
      m_nonterminalActive[pl].Append(members);
    }
  }
  ActivateSubtree(m_efg->GetRoot());
}

bool BehavSupport::operator==(const BehavSupport &p_support) const {
  return m_actions == p_support.m_actions;
}

void BehavSupport::CheckPersonal(const GameAction &a) const {
  const GameInfoset infoset = a->GetInfoset();
  if (infoset->GetGame() != m_efg) {
    throw MismatchException();
  }
  if (infoset->GetPlayer()->IsChance()) {
    throw IndexException();
  }
}

//========================================================================
//                               Counts
//========================================================================

PVector<int> BehavSupport::NumActions() const {
  PVector<int> counts(m_efg->NumInfosets());
  for (int pl = 1; pl <= m_actions.Last(); pl++) {
    for (int iset = 1; iset <= m_actions[pl].Last(); iset++) {
      counts(pl, iset) = m_actions[pl][iset].Length();
    }
  }
  return counts;
}

int BehavSupport::GetIndex(const GameAction &a) const {
  const GameInfoset infoset = a->GetInfoset();
  if (infoset->GetGame() != m_efg) {
    throw MismatchException();
  }
  if (infoset->GetPlayer()->IsChance()) {
    return a->GetNumber();
  }
  const Array<GameAction> &actions = m_actions[PlayerNumber(infoset)][infoset->GetNumber()];
  for (int i = 1; i <= actions.Last(); i++) {
    if (actions[i] == a) {
      return i;
    }
  }
  return 0;
}

bool BehavSupport::HasActiveActionsAtAllInfosets() const {
  for (int pl = 1; pl <= m_actions.Last(); pl++) {
    for (int iset = 1; iset <= m_actions[pl].Last(); iset++) {
      if (m_actions[pl][iset].Length() == 0) {
        return false;
      }
    }
  }
  return true;
}

bool BehavSupport::HasActiveActionsAtActiveInfosets() const {
  for (int pl = 1; pl <= m_efg->NumPlayers(); pl++) {
    for (int iset = 1; iset <= m_efg->GetPlayer(pl)->NumInfosets(); iset++) {
      if (m_infosetActive[pl][iset] && m_actions[pl][iset].Length() == 0) {
        return false;
      }
    }
  }
  return true;
}

bool BehavSupport::HasActiveActionsAtActiveInfosetsAndNoOthers() const {
  for (int pl = 1; pl <= m_efg->NumPlayers(); pl++) {
    for (int iset = 1; iset <= m_efg->GetPlayer(pl)->NumInfosets(); iset++) {
      const bool active = m_infosetActive[pl][iset];
      const int supported = m_actions[pl][iset].Length();
      if ((active && supported == 0) || (!active && supported > 0)) {
        return false;
      }
    }
  }
  return true;
}

int BehavSupport::NumSequences(int j) const {
  if (j <= 0 || j > m_efg->NumPlayers()) {
    return 1;
  }
  const List<GameInfoset> sets = ReachableInfosets(m_efg->GetPlayer(j));
  int count = 1;
  for (int i = 1; i <= sets.Length(); i++) {
    count += NumActions(sets[i]);
  }
  return count;
}

int BehavSupport::NumSequences() const {
  int count = 0;
  for (int j = 1; j <= m_efg->NumPlayers(); j++) {
    count += NumSequences(j);
  }
  return count;
}

int BehavSupport::NumDegreesOfFreedom() const {
  if (!m_efg->IsTree()) {
    throw UndefinedException();
  }
  PVector<int> reached(m_efg->NumInfosets());
  reached = 0;
  ReachableInfosets(m_efg->GetRoot(), reached);
  int count = 0;
  for (int i = reached.First(); i <= reached.Last(); i++) {
    count += reached[i];
  }
  return count;
}

//========================================================================
//                               Activity
//========================================================================

bool &BehavSupport::NodeFlag(const GameNode &n) {
  const GameInfoset infoset = n->GetInfoset();
  return m_nonterminalActive[PlayerNumber(infoset)][infoset->GetNumber()][n->NumberInInfoset()];
}

bool &BehavSupport::InfosetFlag(const GameInfoset &i) {
  return m_infosetActive[PlayerNumber(i)][i->GetNumber()];
}

bool BehavSupport::IsActive(const GameInfoset &i) const {
  return m_infosetActive[PlayerNumber(i)][i->GetNumber()];
}

bool BehavSupport::IsActive(const GameNode &n) const {
  const GameInfoset infoset = n->GetInfoset();
  if (!infoset) {
    return false;
  }
  return m_nonterminalActive[PlayerNumber(infoset)][infoset->GetNumber()][n->NumberInInfoset()];
}

int BehavSupport::NumActiveMembers(const GameInfoset &p_infoset) const {
  const List<bool> &flags =
      m_nonterminalActive[PlayerNumber(p_infoset)][p_infoset->GetNumber()];
  int count = 0;
  for (int m = 1; m <= flags.Length(); m++) {
    if (flags[m]) {
      count++;
    }
  }
  return count;
}

bool BehavSupport::HasActiveMembers(int pl, int iset) const {
  const List<bool> &flags = m_nonterminalActive[pl][iset];
  for (int m = 1; m <= flags.Length(); m++) {
    if (flags[m]) {
      return true;
    }
  }
  return false;
}

const Array<GameAction> &BehavSupport::SupportedAt(const GameInfoset &i) const {
  return m_actions[PlayerNumber(i)][i->GetNumber()];
}

void BehavSupport::ActivateSubtree(const GameNode &n) {
  std::vector<GameNode> stack{n};
  while (!stack.empty()) {
    const GameNode node = stack.back();
    stack.pop_back();
    if (node->IsTerminal()) {
      continue;
    }
    const GameInfoset infoset = node->GetInfoset();
    activate(node);
    activate(infoset);
    PushChildren(node, infoset->GetPlayer()->IsChance() ? nullptr : &SupportedAt(infoset),
                 stack);
  }
}

void BehavSupport::DeactivateSubtree(const GameNode &n) { DeactivateSubtree(n, nullptr); }

void BehavSupport::DeactivateSubtree(const GameNode &n, List<GameInfoset> &p_list) {
  DeactivateSubtree(n, &p_list);
}

void BehavSupport::DeactivateSubtree(const GameNode &n, List<GameInfoset> *p_list) {
  std::vector<GameNode> stack{n};
  while (!stack.empty()) {
    const GameNode node = stack.back();
    stack.pop_back();
    if (node->IsTerminal()) {
      continue;
    }
    const GameInfoset infoset = node->GetInfoset();
    deactivate(node);
    if (!HasActiveMembers(PlayerNumber(infoset), infoset->GetNumber())) {
      // Only a set that this walk makes unreachable is reported, once.
      if (p_list != nullptr && IsActive(infoset)) {
        p_list->Append(infoset);
      }
      deactivate(infoset);
    }
    PushChildren(node, infoset->GetPlayer()->IsChance() ? nullptr : &SupportedAt(infoset),
                 stack);
  }
}

//========================================================================
//                             Reachability
//========================================================================

List<GameNode> BehavSupport::ReachableMembers(const GameInfoset &i) const {
  const List<bool> &flags = m_nonterminalActive[PlayerNumber(i)][i->GetNumber()];
  List<GameNode> members;
  for (int m = 1; m <= flags.Length(); m++) {
    if (flags[m]) {
      members.Append(i->GetMember(m));
    }
  }
  return members;
}

List<GameNode> BehavSupport::ReachableNonterminalNodes() const {
  List<GameNode> nodes;
  for (int pl = 1; pl <= m_efg->NumPlayers(); pl++) {
    const GamePlayer player = m_efg->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      nodes += ReachableMembers(player->GetInfoset(iset));
    }
  }
  return nodes;
}

List<GameNode> BehavSupport::ReachableNonterminalNodes(const GameNode &n) const {
  List<GameNode> nodes;
  if (n->IsTerminal()) {
    return nodes;
  }
  std::vector<GameNode> stack;
  const GameInfoset start = n->GetInfoset();
  PushChildren(n, start->GetPlayer()->IsChance() ? nullptr : &SupportedAt(start), stack);
  while (!stack.empty()) {
    const GameNode node = stack.back();
    stack.pop_back();
    if (node->IsTerminal()) {
      continue;
    }
    nodes.Append(node);
    const GameInfoset infoset = node->GetInfoset();
    PushChildren(node, infoset->GetPlayer()->IsChance() ? nullptr : &SupportedAt(infoset),
                 stack);
  }
  return nodes;
}

void BehavSupport::ReachableInfosets(const GameNode &p_node, PVector<int> &p_reached) const {
  std::vector<GameNode> stack{p_node};
  while (!stack.empty()) {
    const GameNode node = stack.back();
    stack.pop_back();
    if (node->IsTerminal()) {
      continue;
    }
    const GameInfoset infoset = node->GetInfoset();
    if (infoset->GetPlayer()->IsChance()) {
      PushChildren(node, nullptr, stack);
    } else {
      p_reached(PlayerNumber(infoset), infoset->GetNumber()) = 1;
      PushChildren(node, &SupportedAt(infoset), stack);
    }
  }
}

List<GameInfoset> BehavSupport::ReachableInfosets(const GamePlayer &p) const {
  List<GameInfoset> sets;
  for (int iset = 1; iset <= p->NumInfosets(); iset++) {
    const GameInfoset infoset = p->GetInfoset(iset);
    if (MayReach(infoset)) {
      sets.Append(infoset);
    }
  }
  return sets;
}

bool BehavSupport::MayReach(const GameNode &n) const {
  if (!m_efg->IsTree()) {
    throw UndefinedException();
  }
  if (n->GetGame() != m_efg) {
    throw MismatchException();
  }
  const GameNode root = m_efg->GetRoot();
  GameNode node = n;
  while (node != root) {
    if (GetIndex(node->GetPriorAction()) == 0) {
      return false;
    }
    node = node->GetParent();
  }
  return true;
}

bool BehavSupport::MayReach(const GameInfoset &i) const {
  for (int m = 1; m <= i->NumMembers(); m++) {
    if (MayReach(i->GetMember(m))) {
      return true;
    }
  }
  return false;
}

//========================================================================
//                               Editing
//========================================================================

void BehavSupport::AddAction(const GameAction &s) {
  CheckPersonal(s);
  const GameInfoset infoset = s->GetInfoset();
  Array<GameAction> &actions = m_actions[PlayerNumber(infoset)][infoset->GetNumber()];
  int where = actions.First();
  for (; where <= actions.Last(); where++) {
    if (actions[where] == s) {
      return;
    }
    if (actions[where]->GetNumber() > s->GetNumber()) {
      break;
    }
  }
  actions.InsertAt(s, where);
  const List<GameNode> members = ReachableMembers(infoset);
  for (int m = 1; m <= members.Length(); m++) {
    ActivateSubtree(members[m]->GetChild(s->GetNumber()));
  }
}

bool BehavSupport::RemoveAction(const GameAction &s) {
  CheckPersonal(s);
  const int position = GetIndex(s);
  if (position == 0) {
    return false;
  }
  const GameInfoset infoset = s->GetInfoset();
  const List<GameNode> members = ReachableMembers(infoset);
  for (int m = 1; m <= members.Length(); m++) {
    DeactivateSubtree(members[m]->GetChild(s->GetNumber()));
  }
  Array<GameAction> &actions = m_actions[PlayerNumber(infoset)][infoset->GetNumber()];
  const bool othersRemain = actions.Length() > 1;
  actions.Remove(position);
  return othersRemain;
}

bool BehavSupport::RemoveAction(const GameAction &s, List<GameInfoset> &p_list) {
  CheckPersonal(s);
  if (GetIndex(s) == 0) {
    return false;
  }
  const List<GameNode> members = ReachableMembers(s->GetInfoset());
  for (int m = 1; m <= members.Length(); m++) {
    DeactivateSubtree(members[m]->GetChild(s->GetNumber()), p_list);
  }
  return RemoveAction(s);
}

} // namespace Zelvon
