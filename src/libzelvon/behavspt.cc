// Behaviour supports: action lists, activity flags, reachability, editing,
// and action dominance with its one-pass elimination.

#include "libzelvon/behavspt.h"

#include <vector>

#include "libzelvon/behavitr.h"

namespace Zelvon {

namespace {

// The number indexes the activity arrays, where chance has row 0. The action lists start at player
// 1, so callers must deal with chance before using it there.
int PlayerNumber(const GameInfoset &p_infoset) { return p_infoset->GetPlayer()->GetNumber(); }

// Pushes onto the stack the children of a nonterminal node that the walk
// continues into, the first child on top, so that nodes leave the stack in
// depth-first order.
void PushChildren(const GameNode &p_node, const Array<GameAction> *p_supported,
                  std::vector<GameNode> &p_stack) {
  // A null list means that nothing restricts the node, as at chance moves. An empty list is
  // different: it pushes nothing and ends the walk below this node.
  if (p_supported == nullptr) {
    for (int k = p_node->NumChildren(); k >= 1; k--) {
      p_stack.push_back(p_node->GetChild(k));
    }
  } else {
    for (int k = p_supported->Last(); k >= p_supported->First(); k--) {
      // The child is found by the action's own number, not by its position in the list. With
      // actions 1 and 3 supported, child 3 is pushed first and child 1 ends up on top.
      p_stack.push_back(p_node->GetChild((*p_supported)[k]->GetNumber()));
    }
  }
}

// Walks the nonterminal nodes of the subtree at p_root depth-first:
// p_visit(node, infoset) does its work and returns the actions whose
// children the walk continues into (nullptr: all of them).
template <class Visit> void WalkSubtree(const GameNode &p_root, Visit p_visit) {
  std::vector<GameNode> stack{p_root};
  while (!stack.empty()) {
    const GameNode node = stack.back();
    stack.pop_back();
    if (node->IsTerminal()) {
      continue;
    }
    const GameInfoset infoset = node->GetInfoset();
    // The visit runs before any child is stacked, so flags it changes at a node are in place when
    // the nodes below are visited.
    PushChildren(node, p_visit(node, infoset), stack);
  }
}

} // namespace

//========================================================================
//                      Construction and identity
//========================================================================

BehavSupport::BehavSupport(const Game &p_efg) : m_efg(p_efg), m_data(std::make_shared<Data>()) {
  // Tested before anything else because the rest needs information sets and a root node.
  if (!m_efg->IsTree()) {
    throw UndefinedException();
  }
  const int players = m_efg->NumPlayers();
  m_data->m_actions = Array<Array<Array<GameAction>>>(static_cast<unsigned int>(players));
  // The three activity arrays begin at index 0 to hold chance as well, while the action lists
  // above cover personal players alone.
  m_data->m_infosetActive = Array<Array<bool>>(0, players);
  m_data->m_nonterminalActive = Array<Array<Array<bool>>>(0, players);
  m_data->m_activeMembers = Array<Array<int>>(0, players);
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
    m_data->m_actions[pl] = sets;
  }
  for (int pl = 0; pl <= players; pl++) {
    const GamePlayer player = (pl == 0) ? m_efg->GetChance() : m_efg->GetPlayer(pl);
    const unsigned int sets = static_cast<unsigned int>(player->NumInfosets());
    m_data->m_infosetActive[pl] = Array<bool>(sets);
    m_data->m_nonterminalActive[pl] = Array<Array<bool>>(sets);
    m_data->m_activeMembers[pl] = Array<int>(sets);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      const GameInfoset infoset = player->GetInfoset(iset);
      // Flags and member counts must agree from the start, since SetNodeFlag adjusts a count just
      // by the changes it makes: all false goes with a count of 0.
      m_data->m_infosetActive[pl][iset] = false;
      m_data->m_nonterminalActive[pl][iset] =
          Array<bool>(static_cast<unsigned int>(infoset->NumMembers()));
      for (int m = 1; m <= infoset->NumMembers(); m++) {
        m_data->m_nonterminalActive[pl][iset][m] = false;
      }
      m_data->m_activeMembers[pl][iset] = 0;
    }
  }
  // Comes last because the walk reads the action lists and writes the flags. With every action
  // supported at this point, it covers the whole tree.
  ActivateSubtree(m_efg->GetRoot());
}

bool BehavSupport::operator==(const BehavSupport &p_support) const {
  // Supports that share their data are equal without a comparison; otherwise the action lists
  // decide. The activity flags are not compared.
  return m_data == p_support.m_data || m_data->m_actions == p_support.m_data->m_actions;
}

BehavSupport::Data &BehavSupport::Mutable() {
  // Copy on write: shared data is duplicated before a change, so that other supports holding it do
  // not see the edit. A reference taken from the data earlier may then belong to the old copy and
  // has to be fetched again.
  if (m_data.use_count() > 1) {
    m_data = std::make_shared<Data>(*m_data);
  }
  return *m_data;
}

void BehavSupport::CheckPersonal(const GameAction &a) const {
  const GameInfoset infoset = a->GetInfoset();
  // The game is tested first, so a chance action of another game gives MismatchException, not
  // IndexException. Chance must be refused because the action lists have no row for it.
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
  for (int pl = 1; pl <= m_data->m_actions.Last(); pl++) {
    for (int iset = 1; iset <= m_data->m_actions[pl].Last(); iset++) {
      counts(pl, iset) = m_data->m_actions[pl][iset].Length();
    }
  }
  return counts;
}

int BehavSupport::GetIndex(const GameAction &a) const {
  const GameInfoset infoset = a->GetInfoset();
  if (infoset->GetGame() != m_efg) {
    throw MismatchException();
  }
  // Chance actions cannot be left out of a support, so their own number serves as the index. It is
  // nonzero, which lets MayReach treat chance moves like supported actions.
  if (infoset->GetPlayer()->IsChance()) {
    return a->GetNumber();
  }
  const Array<GameAction> &actions = m_data->m_actions[PlayerNumber(infoset)][infoset->GetNumber()];
  // Returns the position among the supported actions, with 0 for an absent one. With actions 1 and
  // 3 supported, action 3 gives 2 and action 2 gives 0.
  for (int i = 1; i <= actions.Last(); i++) {
    if (actions[i] == a) {
      return i;
    }
  }
  return 0;
}

bool BehavSupport::HasActiveActionsAtAllInfosets() const {
  for (int pl = 1; pl <= m_data->m_actions.Last(); pl++) {
    for (int iset = 1; iset <= m_data->m_actions[pl].Last(); iset++) {
      // Reachability plays no part here: one empty list fails the test even at a set that the
      // support cannot reach.
      if (m_data->m_actions[pl][iset].Length() == 0) {
        return false;
      }
    }
  }
  return true;
}

bool BehavSupport::HasActiveActionsAtActiveInfosets() const {
  for (int pl = 1; pl <= m_efg->NumPlayers(); pl++) {
    for (int iset = 1; iset <= m_efg->GetPlayer(pl)->NumInfosets(); iset++) {
      // An empty list matters just at sets flagged active; an inactive set may be empty without
      // failing the test.
      if (m_data->m_infosetActive[pl][iset] && m_data->m_actions[pl][iset].Length() == 0) {
        return false;
      }
    }
  }
  return true;
}

bool BehavSupport::HasActiveActionsAtActiveInfosetsAndNoOthers() const {
  for (int pl = 1; pl <= m_efg->NumPlayers(); pl++) {
    for (int iset = 1; iset <= m_efg->GetPlayer(pl)->NumInfosets(); iset++) {
      const bool active = m_data->m_infosetActive[pl][iset];
      const int supported = m_data->m_actions[pl][iset].Length();
      // Activity and having supported actions must coincide at each personal set, so a leftover
      // action at an unreachable set fails as surely as an empty reachable one.
      if ((active && supported == 0) || (!active && supported > 0)) {
        return false;
      }
    }
  }
  return true;
}

int BehavSupport::NumSequences(int j) const {
  // Chance and numbers outside the game get 1, the same as a player with no reached set: the empty
  // sequence alone.
  if (j <= 0 || j > m_efg->NumPlayers()) {
    return 1;
  }
  const PVector<int> reached = ReachableInfosets();
  // Starts at 1 for the empty sequence, then adds the supported actions of each reached set.
  // Reached sets with 2 and 3 supported actions give 1 + 2 + 3 = 6.
  int count = 1;
  for (int iset = 1; iset <= m_data->m_actions[j].Last(); iset++) {
    if (reached(j, iset)) {
      count += m_data->m_actions[j][iset].Length();
    }
  }
  return count;
}

int BehavSupport::NumSequences() const {
  // One walk of the tree serves all players here, where summing the per-player method would walk
  // it once for each of them.
  const PVector<int> reached = ReachableInfosets();
  int count = 0;
  for (int j = 1; j <= m_efg->NumPlayers(); j++) {
    // Each player contributes its own empty sequence, even one without any reached set.
    count++;
    for (int iset = 1; iset <= m_data->m_actions[j].Last(); iset++) {
      if (reached(j, iset)) {
        count += m_data->m_actions[j][iset].Length();
      }
    }
  }
  return count;
}

PVector<int> BehavSupport::ReachableInfosets() const {
  if (!m_efg->IsTree()) {
    throw UndefinedException();
  }
  // Entries must start at 0, because the walk below writes 1 at the sets it meets and leaves the
  // rest alone. The result comes from the action lists, not from the activity flags.
  PVector<int> reached(m_efg->NumInfosets());
  reached = 0;
  ReachableInfosets(m_efg->GetRoot(), reached);
  return reached;
}

int BehavSupport::NumDegreesOfFreedom() const {
  const PVector<int> reached = ReachableInfosets();
  int count = 0;
  for (int i = reached.First(); i <= reached.Last(); i++) {
    count += reached[i];
  }
  return count;
}

//========================================================================
//                               Activity
//========================================================================

void BehavSupport::SetNodeFlag(const GameNode &n, bool p_active) {
  const GameInfoset infoset = n->GetInfoset();
  const int pl = PlayerNumber(infoset), iset = infoset->GetNumber();
  // Acting just on a real change keeps the member count equal to the number of true flags when a
  // node is visited twice, and spares a copy of shared data when nothing changes.
  if (m_data->m_nonterminalActive[pl][iset][n->NumberInInfoset()] != p_active) {
    Data &data = Mutable();
    data.m_nonterminalActive[pl][iset][n->NumberInInfoset()] = p_active;
    data.m_activeMembers[pl][iset] += p_active ? 1 : -1;
  }
}

bool &BehavSupport::InfosetFlag(const GameInfoset &i) {
  // Goes through Mutable because the caller may write to the result. The reference should be used
  // at once, since a later copy of the data would leave it behind.
  return Mutable().m_infosetActive[PlayerNumber(i)][i->GetNumber()];
}

bool BehavSupport::IsActive(const GameInfoset &i) const {
  return m_data->m_infosetActive[PlayerNumber(i)][i->GetNumber()];
}

bool BehavSupport::IsActive(const GameNode &n) const {
  const GameInfoset infoset = n->GetInfoset();
  // A terminal node belongs to no information set and has no flag, so it counts as inactive.
  if (!infoset) {
    return false;
  }
  return m_data
      ->m_nonterminalActive[PlayerNumber(infoset)][infoset->GetNumber()][n->NumberInInfoset()];
}

int BehavSupport::NumActiveMembers(const GameInfoset &p_infoset) const {
  return m_data->m_activeMembers[PlayerNumber(p_infoset)][p_infoset->GetNumber()];
}

bool BehavSupport::HasActiveMembers(int pl, int iset) const {
  return m_data->m_activeMembers[pl][iset] > 0;
}

const Array<GameAction> &BehavSupport::SupportedAt(const GameInfoset &i) const {
  return m_data->m_actions[PlayerNumber(i)][i->GetNumber()];
}

void BehavSupport::ActivateSubtree(const GameNode &n) {
  WalkSubtree(n, [this](const GameNode &node, const GameInfoset &infoset) {
    activate(node);
    activate(infoset);
    // The list is fetched after the flags are written, because the first write may replace shared
    // data and an earlier reference would point into the copy left behind.
    return infoset->GetPlayer()->IsChance() ? nullptr : &SupportedAt(infoset);
  });
}

void BehavSupport::DeactivateSubtree(const GameNode &n) { DeactivateSubtree(n, nullptr); }

void BehavSupport::DeactivateSubtree(const GameNode &n, List<GameInfoset> &p_list) {
  DeactivateSubtree(n, &p_list);
}

void BehavSupport::DeactivateSubtree(const GameNode &n, List<GameInfoset> *p_list) {
  WalkSubtree(n, [this, p_list](const GameNode &node, const GameInfoset &infoset) {
    // The node's flag goes first so that the member count tested next no longer includes it. A set
    // with two active members keeps its activity when one is cleared and loses it with the second.
    deactivate(node);
    if (!HasActiveMembers(PlayerNumber(infoset), infoset->GetNumber())) {
      // Only a set that this walk makes unreachable is reported, once.
      if (p_list != nullptr && IsActive(infoset)) {
        // Must come before the set is deactivated, since the activity test above is what tells a
        // newly lost set from one lost earlier.
        p_list->Append(infoset);
      }
      deactivate(infoset);
    }
    return infoset->GetPlayer()->IsChance() ? nullptr : &SupportedAt(infoset);
  });
}

//========================================================================
//                             Reachability
//========================================================================

List<GameNode> BehavSupport::ReachableMembers(const GameInfoset &i) const {
  // Reads the stored flags instead of walking the tree, so the cost depends on the size of the set
  // alone; the members come in member order.
  const Array<bool> &flags = m_data->m_nonterminalActive[PlayerNumber(i)][i->GetNumber()];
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
  // Starts at player 1, so chance nodes are left out. The nodes are grouped by player and set, not
  // in tree order.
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
  WalkSubtree(n, [&](const GameNode &node, const GameInfoset &infoset) {
    // The starting node itself is left out. Unlike the version for the whole tree, this one
    // includes chance nodes and lists the nodes depth-first.
    if (node != n) {
      nodes.Append(node);
    }
    return infoset->GetPlayer()->IsChance() ? nullptr : &SupportedAt(infoset);
  });
  return nodes;
}

void BehavSupport::ReachableInfosets(const GameNode &p_node, PVector<int> &p_reached) const {
  WalkSubtree(p_node, [&](const GameNode &, const GameInfoset &infoset) {
    if (infoset->GetPlayer()->IsChance()) {
      // The cast gives both returns of the lambda the same type, which its deduced return type
      // requires; a bare nullptr would not compile here.
      return static_cast<const Array<GameAction> *>(nullptr);
    }
    // Entries are set and not cleared, so walks from several nodes can gather into one vector;
    // Dominates joins the sets below two children this way. Chance sets have no entry in it.
    p_reached(PlayerNumber(infoset), infoset->GetNumber()) = 1;
    return &SupportedAt(infoset);
  });
}

// A set may be reached exactly when the walk from the root through supported
// actions meets it.
List<GameInfoset> BehavSupport::ReachableInfosets(const GamePlayer &p) const {
  List<GameInfoset> sets;
  // The vector of reached sets has no row for chance, so chance sets are tested one by one by
  // climbing from their members.
  if (p->IsChance()) {
    for (int iset = 1; iset <= p->NumInfosets(); iset++) {
      if (MayReach(p->GetInfoset(iset))) {
        sets.Append(p->GetInfoset(iset));
      }
    }
    return sets;
  }
  const PVector<int> reached = ReachableInfosets();
  for (int iset = 1; iset <= p->NumInfosets(); iset++) {
    if (reached(p->GetNumber(), iset)) {
      sets.Append(p->GetInfoset(iset));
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
  // Climbs from the node to the root and stops at the first action outside the support. The root
  // itself passes at once, and the activity flags are not consulted.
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
    // One reachable member is enough, so the search stops at the first; a set with none has had
    // each member's path tested.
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
  Array<GameAction> &actions = Mutable().m_actions[PlayerNumber(infoset)][infoset->GetNumber()];
  // The list stays sorted by action number. Adding action 3 to 1 and 4 stops at position 2 and
  // gives 1, 3, 4; in an empty list, or after a last smaller action, the loop ends one past the
  // end and inserts there.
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
  // The action has to be in the list before the subtrees are activated: where a path meets this
  // set again further down, the walk follows just the listed actions. Members that are not
  // reachable open nothing new.
  const List<GameNode> members = ReachableMembers(infoset);
  for (int m = 1; m <= members.Length(); m++) {
    ActivateSubtree(members[m]->GetChild(s->GetNumber()));
  }
}

bool BehavSupport::RemoveAction(const GameAction &s) {
  CheckPersonal(s);
  const int position = GetIndex(s);
  // False thus has two meanings for the caller: the action was not supported, or it was the last
  // one and the set is now empty.
  if (position == 0) {
    return false;
  }
  const GameInfoset infoset = s->GetInfoset();
  const List<GameNode> members = ReachableMembers(infoset);
  for (int m = 1; m <= members.Length(); m++) {
    // Done while the action is still listed, because the walk follows supported actions: if this
    // set occurs again below, nodes behind the same action would otherwise keep their flags.
    DeactivateSubtree(members[m]->GetChild(s->GetNumber()));
  }
  // Fetched after the walks, which may have replaced shared data. The position found earlier still
  // holds, as the walks change flags but not action lists.
  Array<GameAction> &actions = Mutable().m_actions[PlayerNumber(infoset)][infoset->GetNumber()];
  const bool othersRemain = actions.Length() > 1;
  actions.Remove(position);
  return othersRemain;
}

bool BehavSupport::RemoveAction(const GameAction &s, List<GameInfoset> &p_list) {
  CheckPersonal(s);
  if (GetIndex(s) == 0) {
    return false;
  }
  // The reporting walk has to be the first one, because a set is listed while it still counts as
  // active. The plain removal below repeats the clearing without a list and then takes out the
  // action.
  const List<GameNode> members = ReachableMembers(s->GetInfoset());
  for (int m = 1; m <= members.Length(); m++) {
    DeactivateSubtree(members[m]->GetChild(s->GetNumber()), p_list);
  }
  return RemoveAction(s);
}

//========================================================================
//                           Action dominance
//========================================================================

namespace {

// One comparison of the dominating action's value ap with the other's bp;
// false when it rules dominance out. `equal` stays true while every value
// pair so far was equal.
bool StillDominates(const Rational &ap, const Rational &bp, bool p_strict, bool &equal) {
  // Strict dominance fails at the first tie, so the equal flag is not needed and stays as it was.
  if (p_strict) {
    return ap > bp;
  }
  // For weak dominance a tie is allowed, a loss ends the comparison, and a single gain is
  // remembered through the flag.
  if (ap < bp) {
    return false;
  }
  if (ap > bp) {
    equal = false;
  }
  return true;
}

} // namespace

bool BehavSupport::Dominates(const GameAction &a, const GameAction &b, bool p_strict,
                             bool p_conditional) const {
  const GameInfoset infoset = a->GetInfoset();
  if (infoset != b->GetInfoset()) {
    throw UndefinedException();
  }
  if (infoset->GetGame() != m_efg) {
    throw MismatchException();
  }
  if (infoset->GetPlayer()->IsChance()) {
    throw IndexException();
  }
  const int pl = PlayerNumber(infoset);
  // Shared by all comparisons below, including those at different nodes, so one gain anywhere is
  // enough for weak dominance.
  bool equal = true;

  if (!p_conditional) {
    // Holding action a takes its set out of the enumeration, while the other reachable sets run
    // through their supported actions. Both values are read from the same profile, and the first
    // unfavourable one settles the answer.
    for (BehavIterator it(*this, a); !it.AtEnd(); ++it) {
      const Rational ap = it->GetActionValue<Rational>(a);
      const Rational bp = it->GetActionValue<Rational>(b);
      if (!StillDominates(ap, bp, p_strict, equal)) {
        return false;
      }
    }
    // A strict test that gets here has won every comparison; a weak one also needs a gain. Values
    // 2, 3 against 2, 1 dominate weakly but not strictly, and 2, 3 against 2, 3 not at all.
    return p_strict || !equal;
  }

  List<GameNode> nodelist = ReachableMembers(infoset);
  // At a set the support does not reach, all members are compared instead; an empty list would
  // skip every comparison and make the strict test succeed without evidence.
  if (nodelist.Length() == 0) {
    for (int m = 1; m <= infoset->NumMembers(); m++) {
      nodelist.Append(infoset->GetMember(m));
    }
  }
  for (int n = 1; n <= nodelist.Length(); n++) {
    const GameNode childA = nodelist[n]->GetChild(a->GetNumber());
    const GameNode childB = nodelist[n]->GetChild(b->GetNumber());
    // Just the sets below either child are varied, which keeps the enumeration small: three such
    // sets with 2 actions each give 8 profiles. If both children are terminal no set is flagged,
    // and the single profile still compares them.
    PVector<int> reachable(m_efg->NumInfosets());
    reachable = 0;
    ReachableInfosets(childA, reachable);
    ReachableInfosets(childB, reachable);
    for (BehavConditionalIterator it(*this, reachable); !it.AtEnd(); ++it) {
      const Rational ap = it->GetNodeValue<Rational>(childA, pl);
      const Rational bp = it->GetNodeValue<Rational>(childB, pl);
      if (!StillDominates(ap, bp, p_strict, equal)) {
        return false;
      }
    }
  }
  return p_strict || !equal;
}

bool SomeElementDominates(const BehavSupport &S, const Array<GameAction> &p_array,
                          const GameAction &a, bool strong, bool conditional) {
  for (int i = p_array.First(); i <= p_array.Last(); i++) {
    // The action under test is skipped by identity, so the list may contain it or not.
    if (p_array[i] != a && S.Dominates(p_array[i], a, strong, conditional)) {
      return true;
    }
  }
  return false;
}

bool BehavSupport::IsDominated(const GameAction &a, bool strong, bool conditional) const {
  const GameInfoset infoset = a->GetInfoset();
  // The candidates are the supported actions of the set; the tested action itself need not be
  // among them.
  const Array<GameAction> actions = m_data->m_actions[PlayerNumber(infoset)][infoset->GetNumber()];
  return SomeElementDominates(*this, actions, a, strong, conditional);
}

bool InfosetHasDominatedElement(const BehavSupport &S, const GameInfoset &p_infoset, bool strong,
                                bool conditional) {
  Array<GameAction> actions(static_cast<unsigned int>(S.NumActions(p_infoset)));
  for (int i = 1; i <= actions.Last(); i++) {
    actions[i] = S.GetAction(p_infoset, i);
  }
  for (int i = 1; i <= actions.Last(); i++) {
    // Each action is tried against all the others, and the first dominated one ends the search. A
    // set with fewer than two supported actions gives false.
    if (SomeElementDominates(S, actions, actions[i], strong, conditional)) {
      return true;
    }
  }
  return false;
}

bool ElimDominatedInInfoset(const BehavSupport &S, BehavSupport &T, int pl, int iset, bool strong,
                            bool conditional) {
  const int n = S.NumActions(pl, iset);
  Array<GameAction> actions(static_cast<unsigned int>(n));
  for (int i = 1; i <= n; i++) {
    actions[i] = S.GetAction(pl, iset, i);
  }
  // A marked action is never used as a dominator nor tested again, so at
  // least one action of the set stays unmarked.
  Array<bool> is_dominated(static_cast<unsigned int>(n));
  for (int i = 1; i <= n; i++) {
    for (int j = 1; j <= n; j++) {
      // If action 1 of three dominates action 2, then 2 is marked and its own comparisons are
      // skipped, while 1 and 3 are still compared both ways. Two actions with identical values do
      // not dominate each other, so both stay.
      if (i != j && !is_dominated[i] && !is_dominated[j] &&
          S.Dominates(actions[i], actions[j], strong, conditional)) {
        is_dominated[j] = true;
      }
    }
  }
  bool action_was_eliminated = false;
  for (int k = 1; k <= n; k++) {
    if (is_dominated[k]) {
      action_was_eliminated = true;
      // Removal waits until all marks are made and goes to T, while the comparisons read S. When
      // the two are separate supports, no verdict depends on an earlier removal.
      T.RemoveAction(actions[k]);
    }
  }
  return action_was_eliminated;
}

bool ElimDominatedForPlayer(const BehavSupport &S, BehavSupport &T, int pl, int &cumiset,
                            bool strong, bool conditional) {
  bool action_was_eliminated = false;
  const int sets = S.GetGame()->GetPlayer(pl)->NumInfosets();
  // The caller's counter advances along with the set number and so runs on from player to player;
  // it has no effect on the elimination.
  for (int iset = 1; iset <= sets; iset++, cumiset++) {
    if (ElimDominatedInInfoset(S, T, pl, iset, strong, conditional)) {
      action_was_eliminated = true;
    }
  }
  return action_was_eliminated;
}

BehavSupport BehavSupport::Undominated(bool strong, bool conditional, const Array<int> &players,
                                       std::ostream & /* stream, never written */) const {
  // Dominance is judged against this support while the removals go into the copy. This is one
  // pass: an action that becomes dominated only through these removals stays, and takes another
  // call on the result to find.
  BehavSupport T(*this);
  int cumiset = 0;
  // The array holds player numbers, and sets of players not listed keep their actions. A number
  // listed twice changes nothing more, since removing an absent action has no effect.
  for (int i = players.First(); i <= players.Last(); i++) {
    ElimDominatedForPlayer(*this, T, players[i], cumiset, strong, conditional);
  }
  return T;
}

} // namespace Zelvon
