// Small trees shared by the behaviour-support, iterator and dominance tests.

#ifndef ZELVON_TESTS_LIBZELVON_BEHAV_TEST_UTIL_H
#define ZELVON_TESTS_LIBZELVON_BEHAV_TEST_UTIL_H

#include <random>
#include <string>
#include <vector>

#include "game_test_util.h"
#include "libzelvon/behavspt.h"

namespace Zelvon {
namespace testing {

// A tree of two players with a chance move below player 1's second action:
//
//   n1 P1 set 1 (a1, a2)
//     a1 -> n2 P2 set 1 (b1, b2, b3) -> leaves
//     a2 -> n3 chance (c1, c2; 1/2 each)
//       c1 -> n4 P1 set 2 (d1, d2) -> leaves
//       c2 -> n5 P2 set 2 (e1, e2)
//         e1 -> n6 P1 set 2 -> leaves
//         e2 -> leaf
struct ChanceTree {
  Game game;
  GameNode n1, n2, n3, n4, n5, n6;
  GameInfoset p1s1, p1s2, p2s1, p2s2, chance;

  ChanceTree() : game(NewTree(2)) {
    n1 = game->GetRoot();
    p1s1 = n1->AppendMove(game->GetPlayer(1), 2);
    n2 = n1->GetChild(1);
    n3 = n1->GetChild(2);
    p2s1 = n2->AppendMove(game->GetPlayer(2), 3);
    chance = n3->AppendMove(game->GetChance(), 2);
    n4 = n3->GetChild(1);
    n5 = n3->GetChild(2);
    p1s2 = n4->AppendMove(game->GetPlayer(1), 2);
    p2s2 = n5->AppendMove(game->GetPlayer(2), 2);
    n6 = n5->GetChild(1);
    n6->AppendMove(p1s2);
    game->Canonicalize();
  }
  GameAction Act(const GameInfoset &s, int a) const { return s->GetAction(a); }
};

// Attaches to every leaf of the tree an outcome with the given payoffs,
// taken in preorder of the leaves.
inline void SetLeafPayoffs(const Game &p_game,
                           const std::vector<std::vector<std::string>> &p_payoffs) {
  size_t next = 0;
  for (const GameNode &node : Nodes(p_game)) {
    if (node->IsTerminal()) {
      node->SetOutcome(NewOutcome(p_game, p_payoffs.at(next++)));
    }
  }
}

// A random tree of up to about p_maxNodes nodes: personal and chance moves of
// one to three actions; a move sometimes joins an existing information set
// of its player, so the trees need not have perfect recall. Every leaf gets
// a random integer outcome.
inline Game RandomTreeOfSize(std::mt19937 &p_gen, int p_players, int p_maxNodes) {
  Game game = NewTree(p_players);
  std::vector<GameNode> open{game->GetRoot()};
  int nodes = 1;
  auto pick = [&p_gen](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(p_gen);
  };
  while (!open.empty() && nodes < p_maxNodes) {
    const int at = pick(0, static_cast<int>(open.size()) - 1);
    GameNode node = open[at];
    open.erase(open.begin() + at);
    if (node != game->GetRoot() && pick(0, 3) == 0) {
      continue;
    }
    const int pl = pick(0, 4) == 0 ? 0 : pick(1, p_players);
    GamePlayer player = pl == 0 ? game->GetChance() : game->GetPlayer(pl);
    if (player->NumInfosets() > 0 && pick(0, 2) == 0) {
      node->AppendMove(player->GetInfoset(pick(1, player->NumInfosets())));
    } else {
      node->AppendMove(player, pick(1, 3));
    }
    for (int k = 1; k <= node->NumChildren(); k++) {
      open.push_back(node->GetChild(k));
      nodes++;
    }
  }
  game->Canonicalize();
  for (const GameNode &node : Nodes(game)) {
    if (node->IsTerminal()) {
      std::vector<std::string> payoffs;
      for (int pl = 1; pl <= p_players; pl++) {
        payoffs.push_back(std::to_string(pick(-3, 3)));
      }
      node->SetOutcome(NewOutcome(game, payoffs));
    }
  }
  return game;
}

// Every personal action of the game.
inline std::vector<GameAction> PersonalActions(const Game &p_game) {
  std::vector<GameAction> actions;
  for (int pl = 1; pl <= p_game->NumPlayers(); pl++) {
    const GamePlayer player = p_game->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      const GameInfoset infoset = player->GetInfoset(iset);
      for (int a = 1; a <= infoset->NumActions(); a++) {
        actions.push_back(infoset->GetAction(a));
      }
    }
  }
  return actions;
}

} // namespace testing
} // namespace Zelvon

#endif
