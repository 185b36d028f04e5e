/*
 * Turns a linked game tree into parallel arrays addressed by node and edge index. The
 * constructor's four steps depend on their order: LinkNodes fixes the numbering and makes IndexOf
 * usable, IndexSets needs IndexOf to place the members, CopyOutcomesAndEdges reads the sets to
 * number the edges, and SumPathPayoffs adds up the payoffs copied before it.
 */
#include "tools/common/flattree.h"

#include <algorithm>

namespace Cli {

FlatTree::FlatTree(const Zelvon::Game &p_game) : players(p_game->NumPlayers()) {
  const std::vector<Zelvon::GameNode> nodes = LinkNodes(p_game);
  IndexSets(p_game);
  CopyOutcomesAndEdges(nodes);
  SumPathPayoffs();
}

// Walks with its own stack, so the depth of the tree does not use up the call stack. A popped node
// reserves a block of edge slots for its children; each child fills its slot when it is popped and
// gets its index.
std::vector<Zelvon::GameNode> FlatTree::LinkNodes(const Zelvon::Game &p_game) {
  // Each child's edge is known when it is pushed.
  struct Pending {
    Zelvon::GameNode node;
    int parent, edge;
  };
  std::vector<Zelvon::GameNode> nodes;
  std::vector<Pending> stack{{p_game->GetRoot(), -1, -1}};
  while (!stack.empty()) {
    const Pending pending = stack.back();
    stack.pop_back();
    const int at = static_cast<int>(nodes.size());
    const int start = static_cast<int>(children.size());
    const int count = pending.node->NumChildren();
    nodes.push_back(pending.node);
    parent.push_back(pending.parent);
    childStart.push_back(start);
    childCount.push_back(count);
    children.resize(children.size() + count, -1);
    if (pending.edge >= 0) {
      children[pending.edge] = at;
    }
    // Pushed last to first, so that child 1 and its whole subtree are popped before child 2. For a
    // root with children A and B, where A has two leaves, the indices are root 0, A 1, leaves 2
    // and 3, B 4, and children becomes 1, 4, 2, 3.
    for (int k = count; k >= 1; k--) {
      stack.push_back({pending.node->GetChild(k), at, start + k - 1});
    }
  }
  const int count = NumNodes();
  childStart.push_back(static_cast<int>(children.size()));

  bool preorder = true;
  for (int y = 0; y < count && preorder; y++) {
    preorder = nodes[y]->GetNumber() == y + 1;
  }
  // The map is never empty once built, since the root is in it; IndexOf takes an empty map to mean
  // that GetNumber() - 1 is the index.
  if (!preorder) {
    m_lookup.reserve(count);
    for (int y = 0; y < count; y++) {
      m_lookup[nodes[y]] = y;
    }
  }
  return nodes;
}

void FlatTree::IndexSets(const Zelvon::Game &p_game) {
  setAt.assign(NumNodes(), kTerminal);
  for (int pl = 1; pl <= players; pl++) {
    const Zelvon::GamePlayer player = p_game->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      const Zelvon::GameInfoset infoset = player->GetInfoset(iset);
      // Sets of 2 and 3 actions get first coordinates 1 and 3, and coordinates ends at 5.
      const Set set{pl, coordinates + 1, infoset->NumActions(), static_cast<int>(members.size()),
                    infoset->NumMembers()};
      for (int m = 1; m <= set.members; m++) {
        members.push_back(IndexOf(infoset->GetMember(m)));
        setAt[members.back()] = static_cast<int>(sets.size());
      }
      coordinates += set.actions;
      sets.push_back(set);
    }
  }
}

void FlatTree::CopyOutcomesAndEdges(const std::vector<Zelvon::GameNode> &nodes) {
  const int count = NumNodes();
  edgeCoordinate.assign(children.size(), 0);
  chanceProb.assign(children.size(), 0.0);
  payoff.assign(static_cast<size_t>(count) * players, 0.0);
  hasOutcome.assign(count, 0);
  for (int y = 0; y < count; y++) {
    if (const Zelvon::GameOutcome outcome = nodes[y]->GetOutcome()) {
      hasOutcome[y] = 1;
      for (int pl = 1; pl <= players; pl++) {
        payoff[static_cast<size_t>(y) * players + pl - 1] = outcome->GetPayoff<double>(pl);
      }
    }
    if (childCount[y] == 0) {
      continue;
    }
    const Zelvon::GameInfoset infoset = nodes[y]->GetInfoset();
    const bool chance = infoset->IsChanceInfoset();
    if (chance) {
      setAt[y] = kChance;
    }
    for (int k = 1; k <= childCount[y]; k++) {
      const int edge = childStart[y] + k - 1;
      if (chance) {
        chanceProb[edge] = infoset->GetActionProb<double>(k);
      } else {
        // Chance nodes took the other branch, so setAt[y] is a real index into sets here.
        edgeCoordinate[edge] = sets[setAt[y]].first + k - 1;
      }
    }
  }
}

void FlatTree::SumPathPayoffs() {
  pathPayoff.assign(payoff.size(), 0.0);
  if (players == 0) {
    return;
  }
  // In preorder a parent has a lower index than its children, so its sum is complete when a child
  // copies it.
  for (int y = 0; y < NumNodes(); y++) {
    double *sum = &pathPayoff[static_cast<size_t>(y) * players];
    if (parent[y] >= 0) {
      std::copy_n(&pathPayoff[static_cast<size_t>(parent[y]) * players], players, sum);
    }
    if (hasOutcome[y]) {
      for (int pl = 0; pl < players; pl++) {
        sum[pl] += payoff[static_cast<size_t>(y) * players + pl];
      }
    }
  }
}

int FlatTree::IndexOf(const Zelvon::GameNode &p_node) const {
  return m_lookup.empty() ? p_node->GetNumber() - 1 : m_lookup.at(p_node);
}

} // namespace Cli
