// Small builders shared by the game-model tests.

#ifndef ZELVON_TESTS_LIBZELVON_GAME_TEST_UTIL_H
#define ZELVON_TESTS_LIBZELVON_GAME_TEST_UTIL_H

#include <random>
#include <string>
#include <vector>

#include "libzelvon/game.h"

namespace Zelvon {
namespace testing {

inline Game NewTree(int p_players) {
  Game game = new GameRep();
  for (int pl = 1; pl <= p_players; pl++) {
    game->NewPlayer()->SetLabel("Player " + std::to_string(pl));
  }
  return game;
}

inline Game NewTable(const std::vector<int> &p_counts) {
  Array<int> dim(static_cast<unsigned int>(p_counts.size()));
  for (size_t i = 0; i < p_counts.size(); i++) {
    dim[static_cast<int>(i) + 1] = p_counts[i];
  }
  return new GameRep(dim);
}

inline GameOutcome NewOutcome(const Game &p_game, const std::vector<std::string> &p_payoffs) {
  GameOutcome outcome = p_game->NewOutcome();
  for (size_t i = 0; i < p_payoffs.size(); i++) {
    outcome->SetPayoff(static_cast<int>(i) + 1, p_payoffs[i]);
  }
  return outcome;
}

// The labels of a player's strategies, in order.
inline std::vector<std::string> StrategyLabels(const GamePlayer &p_player) {
  std::vector<std::string> labels;
  for (int st = 1; st <= p_player->NumStrategies(); st++) {
    labels.push_back(p_player->GetStrategy(st)->GetLabel());
  }
  return labels;
}

// The nodes of the tree in preorder.
inline std::vector<GameNode> Nodes(const Game &p_game) {
  std::vector<GameNode> nodes, stack{p_game->GetRoot()};
  while (!stack.empty()) {
    GameNode node = stack.back();
    stack.pop_back();
    nodes.push_back(node);
    for (int i = node->NumChildren(); i >= 1; i--) {
      stack.push_back(node->GetChild(i));
    }
  }
  return nodes;
}

// A terminal node of the game, drawn uniformly in the order of Nodes().
inline GameNode RandomLeaf(const Game &p_game, std::mt19937 &p_gen) {
  std::vector<GameNode> leaves;
  for (const GameNode &node : Nodes(p_game)) {
    if (node->IsTerminal()) {
      leaves.push_back(node);
    }
  }
  return leaves[std::uniform_int_distribution<size_t>(0, leaves.size() - 1)(p_gen)];
}

// A random tree of two players and chance; a personal move joins an
// existing set of the player with the same number of actions with
// probability p_share. Unless p_canonical, members and sets stay in the
// order in which they were made.
inline Game RandomTree(std::mt19937 &p_gen, int p_moves, double p_share, bool p_canonical = true) {
  Game game = NewTree(2);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int move = 0; move < p_moves; move++) {
    GameNode leaf = RandomLeaf(game, p_gen);
    const int who = std::uniform_int_distribution<int>(0, 2)(p_gen);
    const int actions = std::uniform_int_distribution<int>(1, 3)(p_gen);
    GamePlayer player = (who == 0) ? game->GetChance() : game->GetPlayer(who);
    std::vector<GameInfoset> candidates;
    for (int i = 1; i <= player->NumInfosets(); i++) {
      if (player->GetInfoset(i)->NumActions() == actions) {
        candidates.push_back(player->GetInfoset(i));
      }
    }
    if (who != 0 && !candidates.empty() && unit(p_gen) < p_share) {
      leaf->AppendMove(
          candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(p_gen)]);
    } else {
      leaf->AppendMove(player, actions);
    }
  }
  if (p_canonical) {
    game->Canonicalize();
  }
  return game;
}

} // namespace testing
} // namespace Zelvon

#endif
