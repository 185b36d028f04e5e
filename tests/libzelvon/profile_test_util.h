// Helpers shared by the profile tests: number-type traits for typed tests,
// table builders and seeded random games.

#ifndef ZELVON_TESTS_LIBZELVON_PROFILE_TEST_UTIL_H
#define ZELVON_TESTS_LIBZELVON_PROFILE_TEST_UTIL_H

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>
#include <random>
#include <string>
#include <vector>

#include "game_test_util.h"
#include "libzelvon/game.h"
#include "libzelvon/rational.h"

namespace Zelvon {
namespace testing {

// A value given as a fraction text, in the test's number type.
template <class T> T Num(const std::string &p_text);
template <> inline Rational Num<Rational>(const std::string &p_text) { return ToRational(p_text); }
template <> inline double Num<double>(const std::string &p_text) {
  return static_cast<double>(ToRational(p_text));
}

inline void ExpectValue(const Rational &p_actual, const Rational &p_expected) {
  EXPECT_EQ(p_actual, p_expected) << ToText(p_actual) << " vs " << ToText(p_expected);
}
inline void ExpectValue(double p_actual, const Rational &p_expected) {
  EXPECT_NEAR(p_actual, static_cast<double>(p_expected), 1e-9);
}
inline void ExpectValue(double p_actual, double p_expected) {
  EXPECT_NEAR(p_actual, p_expected, 1e-9);
}

// Fills every cell of a table game with a new outcome whose payoffs are
// p_payoff(strategy numbers by player, player), given as number texts.
inline void FillTable(const Game &p_game,
                      const std::function<std::string(const std::vector<int> &, int)> &p_payoff) {
  const int n = p_game->NumPlayers();
  std::vector<int> choice(n + 1, 1);
  while (true) {
    PureStrategyProfile cell(p_game);
    for (int pl = 1; pl <= n; pl++) {
      cell.SetStrategy(p_game->GetPlayer(pl)->GetStrategy(choice[pl]));
    }
    GameOutcome outcome = p_game->NewOutcome();
    for (int pl = 1; pl <= n; pl++) {
      outcome->SetPayoff(pl, p_payoff(choice, pl));
    }
    cell.SetOutcome(outcome);
    int pl = 1;
    while (pl <= n && choice[pl] == p_game->GetPlayer(pl)->NumStrategies()) {
      choice[pl++] = 1;
    }
    if (pl > n) {
      break;
    }
    choice[pl]++;
  }
}

// A table with the given strategy counts and integer payoffs in -9..9.
inline Game RandomTable(const std::vector<int> &p_counts, std::mt19937 &p_gen) {
  Game game = NewTable(p_counts);
  std::uniform_int_distribution<int> payoff(-9, 9);
  FillTable(game, [&](const std::vector<int> &, int) { return std::to_string(payoff(p_gen)); });
  return game;
}

// A fraction k/12 with k in 1..12.
template <class T> T RandomWeight(std::mt19937 &p_gen) {
  std::uniform_int_distribution<int> k(1, 12);
  return Num<T>(std::to_string(k(p_gen)) + "/12");
}

// A random tree of perfect recall: every node below depth p_depth may end
// the game; moves are chance moves (random probabilities summing to 1) or
// personal moves of 2 or 3 actions. A player's nodes share an information
// set exactly when the player's own earlier moves on their paths are the
// same and they have as many actions, so nobody observes the others' moves.
// Outcomes with payoffs in -5..5 sit at every leaf and at some inner nodes.
// The tree is canonical and its strategies are built.
inline Game RandomPerfectRecallTree(int p_players, int p_depth, std::mt19937 &p_gen) {
  Game game = NewTree(p_players);
  typedef std::vector<std::pair<int, int>> History;
  std::map<std::tuple<int, History, int>, std::pair<GameInfoset, int>> sets;
  std::uniform_int_distribution<int> payoff(-5, 5), weight(1, 6), arity(2, 3),
      mover(0, 3 * p_players);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  auto attach = [&](const GameNode &node) {
    std::vector<std::string> payoffs;
    for (int pl = 1; pl <= p_players; pl++) {
      payoffs.push_back(std::to_string(payoff(p_gen)));
    }
    node->SetOutcome(NewOutcome(game, payoffs));
  };
  std::function<void(const GameNode &, int, const std::vector<History> &)> grow =
      [&](const GameNode &node, int depth, const std::vector<History> &histories) {
        if (depth == p_depth || (depth > 0 && unit(p_gen) < 0.2)) {
          attach(node);
          return;
        }
        if (unit(p_gen) < 0.2) {
          attach(node);
        }
        const int k = arity(p_gen);
        const int who = mover(p_gen);
        const int pl = (who == 0) ? 0 : 1 + (who - 1) % p_players;
        int id = 0;
        if (pl == 0) {
          GameInfoset set = node->AppendMove(game->GetChance(), k);
          std::vector<int> w(k);
          int total = 0;
          for (int &x : w) {
            total += (x = weight(p_gen));
          }
          for (int i = 1; i <= k; i++) {
            set->SetActionProb(i, std::to_string(w[i - 1]) + "/" + std::to_string(total));
          }
        } else {
          const auto key = std::make_tuple(pl, histories[pl], k);
          auto found = sets.find(key);
          if (found != sets.end()) {
            node->AppendMove(found->second.first);
            id = found->second.second;
          } else {
            id = static_cast<int>(sets.size()) + 1;
            sets[key] = {node->AppendMove(game->GetPlayer(pl), k), id};
          }
        }
        for (int i = 1; i <= k; i++) {
          std::vector<History> next(histories);
          if (pl != 0) {
            next[pl].emplace_back(id, i);
          }
          grow(node->GetChild(i), depth + 1, next);
        }
      };
  grow(game->GetRoot(), 0, std::vector<History>(p_players + 1));
  game->BuildComputedValues();
  return game;
}

} // namespace testing
} // namespace Zelvon

#endif
