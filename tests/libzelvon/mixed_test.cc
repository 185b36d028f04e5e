// Mixed strategy profiles: layout over supports, payoffs, derivatives and
// the Lyapunov value, in both number types.

#include <gtest/gtest.h>

#include <random>

#include "game_test_util.h"
#include "libzelvon/mixed.h"
#include "profile_test_util.h"

using namespace Zelvon;
using namespace Zelvon::testing;

namespace {

template <class T> class MixedTest : public ::testing::Test {
protected:
  static GameStrategy Strategy(const Game &p_game, int pl, int st) {
    return p_game->GetPlayer(pl)->GetStrategy(st);
  }
  // One player with two strategies paying 1 and 0.
  static Game OnePlayer() {
    Game game = NewTable({2});
    FillTable(game, [](const std::vector<int> &c, int) { return c[1] == 1 ? "1" : "0"; });
    return game;
  }
};

using NumberTypes = ::testing::Types<double, Rational>;
TYPED_TEST_SUITE(MixedTest, NumberTypes);

TYPED_TEST(MixedTest, CentroidAndLayoutFollowTheSupport) {
  using T = TypeParam;
  Game game = NewTable({3, 2});
  StrategySupport full(game);
  MixedStrategyProfile<T> profile(full);
  ASSERT_EQ(profile.MixedProfileLength(), 5);
  const std::vector<std::string> expected{"1/3", "1/3", "1/3", "1/2", "1/2"};
  for (int i = 1; i <= 5; i++) {
    EXPECT_EQ(profile[i], Num<T>(expected[i - 1]));
  }
  EXPECT_EQ(profile.GetGame(), game);
  EXPECT_EQ(profile.GetSupport(), full);

  StrategySupport reduced(full);
  reduced.RemoveStrategy(this->Strategy(game, 1, 1));
  MixedStrategyProfile<T> smaller(reduced);
  ASSERT_EQ(smaller.MixedProfileLength(), 4);
  EXPECT_EQ(smaller[1], Num<T>("1/2"));
  smaller[1] = Num<T>("1/5");
  EXPECT_EQ(smaller[this->Strategy(game, 1, 2)], Num<T>("1/5"));
  EXPECT_EQ(&smaller[this->Strategy(game, 2, 2)], &smaller[4]);

  // The strategy the support lacks has no entry, writable or not.
  const MixedStrategyProfile<T> &constant = smaller;
  EXPECT_THROW(smaller[this->Strategy(game, 1, 1)], IndexException);
  EXPECT_THROW(constant[this->Strategy(game, 1, 1)], IndexException);
  EXPECT_THROW(smaller[0], IndexException);
  EXPECT_THROW(constant[5], IndexException);
}

TYPED_TEST(MixedTest, FullSupportEqualityAndAssignment) {
  using T = TypeParam;
  Game game = NewTable({3, 2});
  StrategySupport full(game), reduced(game);
  reduced.RemoveStrategy(this->Strategy(game, 1, 2));
  MixedStrategyProfile<T> profile(reduced);
  profile[1] = Num<T>("1/4");
  profile[2] = Num<T>("-3/4");
  profile[3] = Num<T>("2");

  MixedStrategyProfile<T> extended = profile.ToFullSupport();
  ASSERT_EQ(extended.MixedProfileLength(), 5);
  EXPECT_EQ(extended.GetSupport(), full);
  const std::vector<std::string> expected{"1/4", "0", "-3/4", "2", "1/2"};
  for (int i = 1; i <= 5; i++) {
    EXPECT_EQ(extended[i], Num<T>(expected[i - 1]));
  }
  MixedStrategyProfile<T> centroid(full);
  EXPECT_TRUE(centroid.ToFullSupport() == centroid);

  // Equal entries over different supports are different profiles.
  StrategySupport other(game);
  other.RemoveStrategy(this->Strategy(game, 1, 3));
  MixedStrategyProfile<T> a(reduced), b(other);
  EXPECT_EQ(static_cast<const Vector<T> &>(a), static_cast<const Vector<T> &>(b));
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a != b);
  MixedStrategyProfile<T> c(a);
  EXPECT_TRUE(a == c);
  c[2] = Num<T>("1/7");
  EXPECT_TRUE(a != c);

  // Assignment copies entries and support between equal lengths only.
  b = c;
  EXPECT_TRUE(b == c);
  EXPECT_THROW(centroid = c, DimensionException);
  EXPECT_EQ(centroid.GetSupport(), full);
  EXPECT_EQ(centroid[1], Num<T>("1/3"));
}

TYPED_TEST(MixedTest, OnePlayerWorkedExamples) {
  using T = TypeParam;
  Game game = this->OnePlayer();
  MixedStrategyProfile<T> profile{StrategySupport(game)};
  const GameStrategy first = this->Strategy(game, 1, 1), second = this->Strategy(game, 1, 2);
  ExpectValue(profile.GetPayoff(1), Num<Rational>("1/2"));
  ExpectValue(profile.GetPayoff(game->GetPlayer(1)), Num<Rational>("1/2"));
  ExpectValue(profile.GetStrategyValue(first), Num<Rational>("1"));
  ExpectValue(profile.GetStrategyValue(second), Num<Rational>("0"));
  ExpectValue(profile.GetLiapValue(), Num<Rational>("1/4"));

  // Negative entries count in the payoff and weigh 100 in the Lyapunov value.
  profile[1] = Num<T>("-1/2");
  profile[2] = Num<T>("3/2");
  ExpectValue(profile.GetPayoff(1), Num<Rational>("-1/2"));
  ExpectValue(profile.GetStrategyValue(first), Num<Rational>("1"));
  ExpectValue(profile.GetLiapValue(), Num<Rational>("55/2"));

  // Entries summing to 3/2 add 100 x 1/4.
  profile[1] = Num<T>("1");
  profile[2] = Num<T>("1/2");
  ExpectValue(profile.GetLiapValue(), Num<Rational>("25"));

  // The pure best reply is an equilibrium.
  profile[2] = Num<T>("0");
  EXPECT_EQ(profile.GetLiapValue(), T(0));
}

TYPED_TEST(MixedTest, DerivativesSkipNonPositiveEntries) {
  using T = TypeParam;
  // Player 1's strategy 1 pays it 1 against both of player 2's strategies.
  Game game = NewTable({2, 2});
  FillTable(game, [](const std::vector<int> &c, int pl) {
    return pl == 1 ? (c[1] == 1 ? "1" : "3") : std::to_string(c[1] + 2 * c[2]);
  });
  MixedStrategyProfile<T> profile{StrategySupport(game)};
  const GameStrategy s = this->Strategy(game, 1, 1), t = this->Strategy(game, 2, 2);
  profile[1] = T(1);
  profile[2] = T(0);
  profile[3] = Num<T>("3/2");
  profile[4] = Num<T>("-1/2");
  ExpectValue(profile.GetPayoffDeriv(1, s), Num<Rational>("3/2"));
  ExpectValue(profile.GetPayoff(1), Num<Rational>("1"));
  // Two strategies of one player: 0, whatever the player number.
  EXPECT_EQ(profile.GetPayoffDeriv(1, s, this->Strategy(game, 1, 2)), T(0));
  EXPECT_EQ(profile.GetPayoffDeriv(7, s, s), T(0));
  ExpectValue(profile.GetPayoffDeriv(2, s, t), Num<Rational>("5"));
  ExpectValue(profile.GetPayoffDeriv(2, t, s), Num<Rational>("5"));
  EXPECT_THROW(profile.GetPayoff(3), IndexException);
  EXPECT_THROW(profile.GetPayoffDeriv(0, s), IndexException);
}

TYPED_TEST(MixedTest, CellsWithoutOutcomeAndStrategiesOutsideTheSupport) {
  using T = TypeParam;
  Game empty = NewTable({2, 3});
  MixedStrategyProfile<T> blank{StrategySupport(empty)};
  EXPECT_EQ(blank.GetPayoff(1), T(0));
  EXPECT_EQ(blank.GetPayoff(5), T(0));
  EXPECT_EQ(blank.GetStrategyValue(this->Strategy(empty, 2, 3)), T(0));

  // A matching-pennies variant restricted to player 2's first strategy.
  Game game = NewTable({2, 2});
  FillTable(game, [](const std::vector<int> &c, int pl) {
    const int same = c[1] == c[2] ? 1 : -1;
    return std::to_string(pl == 1 ? same : -same);
  });
  StrategySupport support(game);
  support.RemoveStrategy(this->Strategy(game, 2, 2));
  MixedStrategyProfile<T> profile(support);
  ExpectValue(profile.GetPayoff(1), Num<Rational>("0"));
  // Player 2's second strategy is valued against player 1's support.
  profile[1] = Num<T>("3/4");
  profile[2] = Num<T>("1/4");
  ExpectValue(profile.GetStrategyValue(this->Strategy(game, 2, 2)), Num<Rational>("1/2"));
  ExpectValue(profile.GetStrategyValue(this->Strategy(game, 2, 1)), Num<Rational>("-1/2"));
  // Pure equilibrium of the restricted game: player 1 matches, player 2 has
  // nothing else in the support.
  profile[1] = T(1);
  profile[2] = T(0);
  EXPECT_EQ(profile.GetLiapValue(), T(0));
}

TYPED_TEST(MixedTest, PlayerWithoutStrategiesIsRejected) {
  using T = TypeParam;
  Game tree = NewTree(2);
  tree->GetRoot()->AppendMove(tree->GetPlayer(1), 2);
  // The tree's strategies are not built, so both players have none.
  StrategySupport support(tree);
  EXPECT_THROW(MixedStrategyProfile<T> profile(support), UndefinedException);
}

// On a table the payoff is linear in each entry: its partial derivative is
// GetPayoffDeriv, and the cross derivative is the two-strategy form. Exact
// differences are compared exactly, floating-point ones within rounding.
TYPED_TEST(MixedTest, DerivativesMatchDifferencesOnRandomTables) {
  using T = TypeParam;
  std::mt19937 gen(20261226);
  const std::vector<std::vector<int>> shapes{{3}, {2, 3}, {3, 2, 2}, {2, 2, 2, 2}};
  for (const auto &shape : shapes) {
    Game game = RandomTable(shape, gen);
    MixedStrategyProfile<T> profile{StrategySupport(game)};
    for (int i = 1; i <= profile.Length(); i++) {
      profile[i] = RandomWeight<T>(gen);
    }
    const T h = Num<T>("1/64");
    const int n = game->MixedProfileLength();
    for (int pl = 1; pl <= game->NumPlayers(); pl++) {
      for (int id1 = 1; id1 <= n; id1++) {
        const GameStrategy s1 = game->GetStrategy(id1);
        MixedStrategyProfile<T> bumped(profile);
        bumped[s1] += h;
        const T diff = (bumped.GetPayoff(pl) - profile.GetPayoff(pl)) / h;
        ExpectValue(profile.GetPayoffDeriv(pl, s1), diff);
        for (int id2 = 1; id2 <= n; id2++) {
          const GameStrategy s2 = game->GetStrategy(id2);
          if (s1->GetPlayer() == s2->GetPlayer()) {
            continue;
          }
          const T cross = (bumped.GetPayoffDeriv(pl, s2) - profile.GetPayoffDeriv(pl, s2)) / h;
          ExpectValue(profile.GetPayoffDeriv(pl, s1, s2), cross);
        }
      }
    }
  }
}

// The Lyapunov value is 0 exactly at the mixed equilibrium of a 2x2 game.
TYPED_TEST(MixedTest, LiapValueVanishesAtTheMixedEquilibrium) {
  using T = TypeParam;
  // Battle of the sexes: (2,1) and (1,2) on the diagonal, 0 elsewhere.
  Game game = NewTable({2, 2});
  FillTable(game, [](const std::vector<int> &c, int pl) {
    if (c[1] != c[2]) {
      return std::string("0");
    }
    return std::string((c[1] == 1) == (pl == 1) ? "2" : "1");
  });
  MixedStrategyProfile<T> profile{StrategySupport(game)};
  profile[1] = Num<T>("2/3");
  profile[2] = Num<T>("1/3");
  profile[3] = Num<T>("1/3");
  profile[4] = Num<T>("2/3");
  ExpectValue(profile.GetLiapValue(), Num<Rational>("0"));
  ExpectValue(profile.GetPayoff(1), Num<Rational>("2/3"));
  profile[1] = Num<T>("1/3");
  profile[2] = Num<T>("2/3");
  // Both of player 1's strategies are now worth 2/3: no regret; player 2's
  // are worth 1/3 and 4/3 against an average of 1.
  ExpectValue(profile.GetLiapValue(), Num<Rational>("1/9"));
}

} // namespace
