// Helpers shared by the profile tests: number-type traits for typed tests,
// table builders and seeded random games.

#ifndef ZELVON_TESTS_PROFILE_TEST_UTIL_H
#define ZELVON_TESTS_PROFILE_TEST_UTIL_H

#include <gtest/gtest.h>

#include <functional>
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

} // namespace testing
} // namespace Zelvon

#endif
