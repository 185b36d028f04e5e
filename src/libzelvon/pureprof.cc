// Pure strategy and behaviour profiles: cells, payoffs and tree values.

#include "libzelvon/pureprof.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace Zelvon {

namespace {

// The payoff of a cell or node that has no outcome.
template <class T> T Zero() { return T(0); }
// A string made from the literal 0 would take it as a null character pointer, so text needs its
// own version.
template <> std::string Zero<std::string>() { return "0"; }

} // namespace

//========================================================================
//                         PureStrategyProfile
//========================================================================

PureStrategyProfile::PureStrategyProfile(const Game &p_nfg)
    : m_index(1), m_nfg(p_nfg), m_profile(static_cast<unsigned int>(Deref(p_nfg)->NumPlayers())) {
  // The index starts at 1 and gains each player's offset: offsets 1 and 4 give 1 + 1 + 4 = 6.
  for (int pl = 1; pl <= m_nfg->NumPlayers(); pl++) {
    m_profile[pl] = m_nfg->GetPlayer(pl)->GetStrategy(1);
    m_index += m_profile[pl]->m_offset;
  }
}

void PureStrategyProfile::SetStrategy(const GameStrategy &p_strategy) {
  GameStrategyRep *strategy = Deref(p_strategy);
  // Tested before anything changes, so a mismatch leaves the profile as it was.
  if (strategy->GetPlayer()->GetGame() != m_nfg) {
    throw MismatchException();
  }
  GameStrategy &current = m_profile[strategy->GetPlayer()->GetNumber()];
  // Only one player's share of the index moves: at index 6, replacing offset 1 by offset 2 gives
  // 7. This must precede the assignment below, because current refers to the stored handle and
  // would already show the new offset.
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
  // The null test comes first, so that emptying a cell skips the game check.
  if (p_outcome && Deref(p_outcome)->m_game != m_nfg) {
    throw MismatchException();
  }
  // The cell belongs to the game, not to this profile, so the change shows in other profiles at
  // the same index.
  m_nfg->m_results[static_cast<int>(m_index)] = p_outcome;
}

// The pure behaviour profile that a tree game's strategies induce.
static PureBehavProfile InducedBehav(const Game &p_efg, const Array<GameStrategy> &p_profile) {
  // Starts with action 1 at every set; the loop below overwrites only the sets for which the
  // strategy names an action.
  PureBehavProfile behav(p_efg);
  for (int pl = 1; pl <= p_efg->NumPlayers(); pl++) {
    const GamePlayer player = p_efg->GetPlayer(pl);
    const Array<int> &choices = p_profile[pl]->GetBehavior();
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      // A choice of 0 names no action, so the set keeps action 1.
      if (choices[iset] != 0) {
        behav.SetAction(player->GetInfoset(iset)->GetAction(choices[iset]));
      }
    }
  }
  return behav;
}

// A table needs one look-up at m_index. A tree has its strategies turned into a behaviour profile,
// which is then walked from the root.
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
  // The walk adds and multiplies, which text cannot do, so the value is found exactly and written
  // out at the end.
  return ToText(GetPayoff<Rational>(pl));
}

template <class T> T PureStrategyProfile::GetStrategyValue(const GameStrategy &p_strategy) const {
  const GameStrategyRep *strategy = Deref(p_strategy);
  const int pl = strategy->GetPlayer()->GetNumber();
  if (!m_nfg->IsTree()) {
    // Swaps the player's own offset without touching the profile: index 6 with offset 1 replaced
    // by offset 2 reads cell 7.
    const long index = m_index - m_profile[pl]->m_offset + strategy->m_offset;
    const GameOutcomeRep *cell = m_nfg->m_results[static_cast<int>(index)];
    return cell ? cell->GetPayoff<T>(pl) : Zero<T>();
  }
  // The tree walk needs a whole profile, so the switch is made in a copy and this one stays
  // unchanged.
  PureStrategyProfile copy(*this);
  copy.SetStrategy(p_strategy);
  return copy.GetPayoff<T>(pl);
}

// The template bodies are in this source file, so other files can link only to the types
// instantiated here.
template Rational PureStrategyProfile::GetPayoff<Rational>(int) const;
template double PureStrategyProfile::GetPayoff<double>(int) const;
template Rational PureStrategyProfile::GetStrategyValue<Rational>(const GameStrategy &) const;
template double PureStrategyProfile::GetStrategyValue<double>(const GameStrategy &) const;

//========================================================================
//                           PureBehavProfile
//========================================================================

PureBehavProfile::PureBehavProfile(Game p_efg)
    : m_efg(p_efg), m_profile(static_cast<unsigned int>(Deref(p_efg)->NumPlayers())) {
  // Rows exist for the personal players only; chance is player 0 and has none.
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
  // Player and set numbers mean something only within one game, so this test must come before they
  // are used as indices.
  if (infoset->m_efg != m_efg) {
    throw MismatchException();
  }
  m_profile[infoset->m_player->m_number][infoset->m_number] = p_action;
}

// The recursive definition (a node's outcome plus the value of the chosen
// child, or the probability-weighted values of all children at chance),
// evaluated with an explicit stack.
template <class T> T PureBehavProfile::GetNodeValue(const GameNode &p_node, int pl) const {
  // One node under evaluation. Its payoff starts as the node's own outcome and grows as its
  // children finish.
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
    // A push may move the frames and leave this reference dangling, which is why each branch that
    // pushes goes straight back to the top of the loop.
    Frame &top = stack.back();
    const GameNodeRep *node = top.node;
    const int children = node->children.Length();
    const GameInfosetRep *infoset = node->infoset;
    // The child count is tested first, so that the information set of a terminal node is not
    // followed.
    const bool chance = children > 0 && infoset->m_player->m_number == 0;
    if (chance && top.next <= children) {
      // The counter moves on before the push, so when this child finishes, its action number is
      // next - 1.
      stack.push_back(start(node->children[top.next++]));
      continue;
    }
    // A personal node evaluates one child only; setting next to 2 marks that as done.
    if (!chance && children > 0 && top.next == 1) {
      const GameAction &action = m_profile[infoset->m_player->m_number][infoset->m_number];
      top.next = 2;
      stack.push_back(start(node->children[action->m_number]));
      continue;
    }
    // Copied out because the pop destroys the frame that holds it.
    const T value = top.payoff;
    stack.pop_back();
    if (stack.empty()) {
      return value;
    }
    Frame &parent = stack.back();
    const GameInfosetRep *parentSet = parent.node->infoset;
    if (parentSet->m_player->m_number == 0) {
      // With an own outcome of 1, probabilities 1/4 and 3/4 and child values 8 and 4, the payoff
      // goes from 1 to 3 and then to 6.
      parent.payoff = value * parentSet->GetActionProb<T>(parent.next - 1) + parent.payoff;
    } else {
      parent.payoff += value;
    }
  }
}

template <class T> T PureBehavProfile::GetActionValue(const GameAction &p_action) const {
  // The other sets keep their choices; the action's set changes in a copy, and the whole tree is
  // walked again.
  PureBehavProfile copy(*this);
  copy.SetAction(p_action);
  const int pl = Deref(p_action)->m_infoset->m_player->m_number;
  return copy.GetNodeValue<T>(m_efg->GetRoot(), pl);
}

// The tree in preorder, with each node's parent, subtree end and children
// by position.
struct PreorderTree {
  std::vector<const GameNodeRep *> nodes;
  // The subtree of node i fills positions i to last[i]. The children of i lie in a row in
  // children, starting at childOffset[i].
  std::vector<int> parent, last, childOffset, children;
  std::unordered_map<const GameNodeRep *, int> index;

  // Actions count from 1: with offset 3, action 2 is children[4].
  int Child(int p_node, int p_action) const { return children[childOffset[p_node] + p_action - 1]; }
};

PreorderTree PureBehavProfile::InPreorder(const GameRep *game) {
  PreorderTree tree;
  struct Pending {
    const GameNodeRep *node;
    int parent, position;
  };
  // The root has no parent, marked by -1, and so fills no child slot.
  std::vector<Pending> stack{{Deref(game->GetRoot()), -1, 0}};
  while (!stack.empty()) {
    const Pending next = stack.back();
    stack.pop_back();
    const int index = static_cast<int>(tree.nodes.size());
    tree.nodes.push_back(next.node);
    tree.index[next.node] = index;
    tree.parent.push_back(next.parent);
    tree.childOffset.push_back(static_cast<int>(tree.children.size()));
    // Reserves the node's child slots now; each child writes its own position there when it comes
    // off the stack.
    tree.children.resize(tree.children.size() + next.node->children.Length());
    if (next.parent >= 0) {
      tree.children[tree.childOffset[next.parent] + next.position - 1] = index;
    }
    // Pushed in reverse so that child 1 comes off first, and its whole subtree is numbered before
    // child 2.
    for (int k = next.node->children.Length(); k >= 1; k--) {
      stack.push_back({next.node->children[k], index, k});
    }
  }
  const int count = static_cast<int>(tree.nodes.size());
  tree.last.assign(count, 0);
  // Descendants have higher positions, so going backwards each last is final before it reaches the
  // parent. If the root 0 has children 1 and 4, and node 1 has children 2 and 3, then last[1] is 3
  // and last[0] is 4.
  for (int i = count - 1; i >= 0; i--) {
    tree.last[i] = std::max(tree.last[i], i);
    if (tree.parent[i] >= 0) {
      tree.last[tree.parent[i]] = std::max(tree.last[tree.parent[i]], tree.last[i]);
    }
  }
  return tree;
}

// For personal nodes with children only, since chance has no row in the profile.
int PureBehavProfile::ChosenAction(const GameNodeRep *node) const {
  const GameInfosetRep *set = node->infoset;
  return m_profile[set->m_player->m_number][set->m_number]->m_number;
}

// From the root down.
template <class T> std::vector<T> PureBehavProfile::ReachProbs(const PreorderTree &tree) const {
  const int count = static_cast<int>(tree.nodes.size());
  std::vector<T> reach(count, T(0));
  reach[0] = T(1);
  for (int i = 0; i < count; i++) {
    const GameNodeRep *node = tree.nodes[i];
    // Nodes below an unreached one keep the 0 they were given at the start.
    if (node->children.Length() == 0 || reach[i] == T(0)) {
      continue;
    }
    const GameInfosetRep *set = node->infoset;
    for (int k = 1; k <= node->children.Length(); k++) {
      if (set->m_player->m_number == 0) {
        reach[tree.Child(i, k)] = reach[i] * set->GetActionProb<T>(k);
      } else if (k == ChosenAction(node)) {
        reach[tree.Child(i, k)] = reach[i];
      }
    }
  }
  return reach;
}

// The outcomes at and below each node, from the leaves up.
template <class T>
void PureBehavProfile::SubtreeValues(const PreorderTree &tree, int pl,
                                     std::vector<T> &value) const {
  // Children come after their parent in preorder, so going backwards their values are ready when
  // the parent needs them. Unreached nodes are valued too, since a deviation may lead to them.
  for (int i = static_cast<int>(tree.nodes.size()) - 1; i >= 0; i--) {
    const GameNodeRep *node = tree.nodes[i];
    T total = node->outcome ? node->outcome->GetPayoff<T>(pl) : T(0);
    if (node->children.Length() > 0) {
      const GameInfosetRep *set = node->infoset;
      if (set->m_player->m_number == 0) {
        for (int k = 1; k <= node->children.Length(); k++) {
          total += value[tree.Child(i, k)] * set->GetActionProb<T>(k);
        }
      } else {
        total += value[tree.Child(i, ChosenAction(node))];
      }
    }
    value[i] = total;
  }
}

// Without a set whose members follow one another, changing the choice at a
// set to a changes the root's value by the sum over its members m of
// reach(m) (value(child a of m) - value(chosen child of m)), every value
// and reach probability taken under the profile.
template <class T> DVector<T> PureBehavProfile::GetActionValues() const {
  const GameRep *game = m_efg;
  const PreorderTree tree = InPreorder(game);
  const int count = static_cast<int>(tree.nodes.size());
  // Reach does not depend on whose payoff is asked, so one computation serves all players.
  const std::vector<T> reach = ReachProbs<T>(tree);

  DVector<T> values(game->NumActions());
  values = T(0);
  std::vector<T> value(count);
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const GamePlayerRep *player = game->m_players[pl];
    if (player->m_infosets.Length() == 0) {
      continue;
    }
    SubtreeValues(tree, pl, value);
    for (int iset = 1; iset <= player->m_infosets.Length(); iset++) {
      const GameInfosetRep *set = player->m_infosets[iset];
      std::vector<int> members;
      for (const GameNodeRep *member : set->m_members.Items()) {
        members.push_back(tree.index.at(member));
      }
      // Sorted by position so that comparing neighbours is enough: if one member lies below
      // another, the member right after the upper one also falls within its subtree.
      std::sort(members.begin(), members.end());
      bool nested = false;
      for (size_t m = 1; m < members.size() && !nested; m++) {
        // With members at 2 and 5, last[2] = 4 keeps them apart, while last[2] = 6 puts 5 below 2.
        nested = members[m] <= tree.last[members[m - 1]];
      }
      for (int act = 1; act <= set->m_actions.Length(); act++) {
        T &result = values(pl, iset, act);
        if (nested) {
          // When a play can meet the set twice, a new choice at the upper member also changes the
          // value below it, which the sum over members would miss. The tree is walked anew
          // instead.
          result = GetActionValue<T>(set->m_actions[act]);
          continue;
        }
        // For the action already chosen each difference is 0, so the result stays the root's
        // value.
        result = value[0];
        for (int member : members) {
          if (reach[member] != T(0)) {
            const GameNodeRep *node = tree.nodes[member];
            // With a root value of 5, one member reached with probability 1/2, and child values 7
            // for this action and 3 for the chosen one, the result is 5 + 1/2 x 4 = 7.
            result += reach[member] * (value[tree.Child(member, act)] -
                                       value[tree.Child(member, ChosenAction(node))]);
          }
        }
      }
    }
  }
  return values;
}

template DVector<Rational> PureBehavProfile::GetActionValues<Rational>() const;
template DVector<double> PureBehavProfile::GetActionValues<double>() const;
template Rational PureBehavProfile::GetNodeValue<Rational>(const GameNode &, int) const;
template double PureBehavProfile::GetNodeValue<double>(const GameNode &, int) const;
template Rational PureBehavProfile::GetActionValue<Rational>(const GameAction &) const;
template double PureBehavProfile::GetActionValue<double>(const GameAction &) const;

} // namespace Zelvon
