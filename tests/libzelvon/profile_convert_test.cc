// Conversions between mixed-strategy and behaviour profiles, and mixed
// profiles of trees, which are evaluated through them.

#include <gtest/gtest.h>

#include <random>

#include "game_test_util.h"
#include "libzelvon/behav.h"
#include "libzelvon/mixed.h"
#include "profile_test_util.h"

using namespace Zelvon;
using namespace Zelvon::testing;

namespace {

// The strategy of the player whose choices are the given action numbers
// (0 where it chooses none), by information set.
GameStrategy StrategyChoosing(const GamePlayer &p_player, const std::vector<int> &p_choices) {
  for (int st = 1; st <= p_player->NumStrategies(); st++) {
    const GameStrategy strategy = p_player->GetStrategy(st);
    const Array<int> &behav = strategy->GetBehavior();
    bool same = behav.Length() == static_cast<int>(p_choices.size());
    for (int i = 1; same && i <= behav.Length(); i++) {
      same = behav[i] == p_choices[i - 1];
    }
    if (same) {
      return strategy;
    }
  }
  return GameStrategy();
}

// The payoff of pl under a mixed profile of the full support, summed over
// every pure strategy profile.
template <class T> T BruteForcePayoff(const MixedStrategyProfile<T> &p_profile, int pl) {
  const Game game = p_profile.GetGame();
  const int n = game->NumPlayers();
  std::vector<int> choice(n + 1, 1);
  T total(0);
  while (true) {
    PureStrategyProfile pure(game);
    T weight(1);
    for (int p = 1; p <= n; p++) {
      const GameStrategy strategy = game->GetPlayer(p)->GetStrategy(choice[p]);
      pure.SetStrategy(strategy);
      weight *= p_profile[strategy];
    }
    total += weight * pure.GetPayoff<T>(pl);
    int p = 1;
    while (p <= n && choice[p] == game->GetPlayer(p)->NumStrategies()) {
      choice[p++] = 1;
    }
    if (p > n) {
      return total;
    }
    choice[p]++;
  }
}

// Random positive probabilities summing to 1 for every player.
template <class T> void Randomize(MixedStrategyProfile<T> &p_profile, std::mt19937 &p_gen) {
  const StrategySupport &support = p_profile.GetSupport();
  const Game game = p_profile.GetGame();
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    T sum(0);
    for (int st = 1; st <= support.NumStrategies(pl); st++) {
      sum += (p_profile[support.GetStrategy(pl, st)] = RandomWeight<T>(p_gen));
    }
    for (int st = 1; st <= support.NumStrategies(pl); st++) {
      p_profile[support.GetStrategy(pl, st)] = p_profile[support.GetStrategy(pl, st)] / sum;
    }
  }
}

// The same at every information set of a behaviour profile.
template <class T> void Randomize(MixedBehavProfile<T> &p_profile, std::mt19937 &p_gen) {
  const Game game = p_profile.GetGame();
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    for (int iset = 1; iset <= game->GetPlayer(pl)->NumInfosets(); iset++) {
      const int k = p_profile.GetSupport().NumActions(pl, iset);
      T sum(0);
      for (int a = 1; a <= k; a++) {
        sum += (p_profile(pl, iset, a) = RandomWeight<T>(p_gen));
      }
      for (int a = 1; a <= k; a++) {
        p_profile(pl, iset, a) = p_profile(pl, iset, a) / sum;
      }
    }
  }
}

// Player 1 chooses L or R at the root; after L it chooses x or y; R ends.
// Player 2 (no moves) exists for the payoffs.
struct TwoStage {
  Game game = NewTree(2);
  GameInfoset first, second;
  TwoStage() {
    GameNode root = game->GetRoot();
    first = root->AppendMove(game->GetPlayer(1), 2);
    second = root->GetChild(1)->AppendMove(game->GetPlayer(1), 2);
    root->GetChild(1)->GetChild(1)->SetOutcome(NewOutcome(game, {"3", "0"}));
    root->GetChild(1)->GetChild(2)->SetOutcome(NewOutcome(game, {"0", "6"}));
    root->GetChild(2)->SetOutcome(NewOutcome(game, {"1", "1"}));
    game->BuildComputedValues();
  }
  GamePlayer P1() const { return game->GetPlayer(1); }
};

template <class T> class ConvertTest : public ::testing::Test {};
using NumberTypes = ::testing::Types<double, Rational>;
TYPED_TEST_SUITE(ConvertTest, NumberTypes);

TYPED_TEST(ConvertTest, MixedToBehaviourWorkedExample) {
  using T = TypeParam;
  TwoStage g;
  ASSERT_EQ(g.P1()->NumStrategies(), 3);
  const GameStrategy Lx = StrategyChoosing(g.P1(), {1, 1}), Ly = StrategyChoosing(g.P1(), {1, 2}),
                     R = StrategyChoosing(g.P1(), {2, 0});
  ASSERT_TRUE(Lx && Ly && R);
  MixedStrategyProfile<T> mixed{StrategySupport(g.game)};
  mixed[Lx] = Num<T>("1/6");
  mixed[Ly] = Num<T>("1/3");
  mixed[R] = Num<T>("1/2");
  MixedBehavProfile<T> behav(mixed);
  EXPECT_EQ(behav.GetSupport(), BehavSupport(g.game));
  ExpectValue(behav(1, 1, 1), Num<Rational>("1/2"));
  ExpectValue(behav(1, 1, 2), Num<Rational>("1/2"));
  ExpectValue(behav(1, 2, 1), Num<Rational>("1/3"));
  ExpectValue(behav(1, 2, 2), Num<Rational>("2/3"));
  // 1/6 x 3 + 1/2 x 1 to player 1.
  ExpectValue(mixed.GetPayoff(1), Num<Rational>("1"));
  ExpectValue(mixed.GetPayoff(2), Num<Rational>("5/2"));

  // Back: R chooses nothing at the second set, so that set gives no factor.
  MixedStrategyProfile<T> back(behav);
  EXPECT_EQ(back.GetSupport(), StrategySupport(g.game));
  ExpectValue(back[Lx], Num<Rational>("1/6"));
  ExpectValue(back[Ly], Num<Rational>("1/3"));
  ExpectValue(back[R], Num<Rational>("1/2"));

  // Probabilities that do not sum to 1 carry over to the root's set; the
  // deeper set is conditional. Non-positive probabilities count as 0.
  mixed[Lx] = Num<T>("1/2");
  mixed[Ly] = Num<T>("-1/2");
  mixed[R] = Num<T>("1");
  MixedBehavProfile<T> scaled(mixed);
  ExpectValue(scaled(1, 1, 1), Num<Rational>("1/2"));
  ExpectValue(scaled(1, 1, 2), Num<Rational>("1"));
  ExpectValue(scaled(1, 2, 1), Num<Rational>("1"));
  EXPECT_EQ(scaled(1, 2, 2), T(0));

  // A set that no strategy with positive probability reaches stays 0.
  mixed[Lx] = T(0);
  mixed[Ly] = T(0);
  MixedBehavProfile<T> unreached(mixed);
  EXPECT_EQ(unreached(1, 2, 1), T(0));
  EXPECT_EQ(unreached(1, 2, 2), T(0));
  EXPECT_EQ(unreached(1, 1, 1), T(0));
  ExpectValue(unreached(1, 1, 2), Num<Rational>("1"));
}

TYPED_TEST(ConvertTest, ChanceAndOtherPlayersEnterTheWeights) {
  using T = TypeParam;
  // Chance (1/3, 2/3) chooses the member of player 1's one set; player 2
  // moves before the right member, which player 1 cannot tell apart.
  Game game = NewTree(2);
  GameNode root = game->GetRoot();
  GameInfoset chance = root->AppendMove(game->GetChance(), 2);
  chance->SetActionProb(1, "1/3");
  chance->SetActionProb(2, "2/3");
  GameInfoset p1 = root->GetChild(1)->AppendMove(game->GetPlayer(1), 2);
  root->GetChild(2)->AppendMove(game->GetPlayer(2), 2);
  root->GetChild(2)->GetChild(1)->AppendMove(p1);
  game->Canonicalize();
  for (const GameNode &node : Nodes(game)) {
    if (node->IsTerminal()) {
      node->SetOutcome(NewOutcome(game, {std::to_string(node->GetNumber()), "1"}));
    }
  }
  game->BuildComputedValues();
  MixedStrategyProfile<T> mixed{StrategySupport(game)};
  mixed[1] = Num<T>("1/4");
  mixed[2] = Num<T>("3/4");
  MixedBehavProfile<T> behav(mixed);
  ExpectValue(behav(1, 1, 1), Num<Rational>("1/4"));
  ExpectValue(behav(1, 1, 2), Num<Rational>("3/4"));
  ExpectValue(behav(2, 1, 1), Num<Rational>("1/2"));
  ExpectValue(mixed.GetPayoff(1), BruteForcePayoff(mixed, 1));
  ExpectValue(behav.GetPayoff(1), BruteForcePayoff(mixed, 1));
  ExpectValue(behav.GetRealizProb(root->GetChild(2)->GetChild(1)), Num<Rational>("1/3"));
}

TYPED_TEST(ConvertTest, Failures) {
  using T = TypeParam;
  Game table = NewTable({2, 2});
  MixedStrategyProfile<T> mixed{StrategySupport(table)};
  EXPECT_THROW(MixedBehavProfile<T> behav(mixed), UndefinedException);

  // A tree edited after its strategies were built has none to convert to.
  TwoStage g;
  MixedBehavProfile<T> behav{BehavSupport(g.game)};
  g.game->GetRoot()->GetChild(2)->SetOutcome(GameOutcome());
  ASSERT_FALSE(g.game->HasComputedValues());
  EXPECT_THROW(MixedStrategyProfile<T> back(behav), UndefinedException);
}

TYPED_TEST(ConvertTest, BehaviourToMixed) {
  using T = TypeParam;
  Game game = NewTree(1);
  game->GetRoot()->AppendMove(game->GetPlayer(1), 2);
  game->BuildComputedValues();
  MixedBehavProfile<T> behav{BehavSupport(game)};
  behav(1, 1, 1) = T(0);
  behav(1, 1, 2) = T(1);
  MixedStrategyProfile<T> mixed(behav);
  EXPECT_EQ(mixed[1], T(0));
  EXPECT_EQ(mixed[2], T(1));

  // A profile over a smaller support reads its own entries, by action.
  TwoStage g;
  BehavSupport support(g.game);
  support.RemoveAction(g.second->GetAction(1));
  MixedBehavProfile<T> narrow(support);
  narrow(g.first->GetAction(1)) = Num<T>("1/4");
  narrow(g.first->GetAction(2)) = Num<T>("3/4");
  MixedStrategyProfile<T> fromNarrow(narrow);
  EXPECT_EQ(fromNarrow[StrategyChoosing(g.P1(), {1, 1})], T(0));
  EXPECT_EQ(fromNarrow[StrategyChoosing(g.P1(), {1, 2})], Num<T>("1/4"));
  EXPECT_EQ(fromNarrow[StrategyChoosing(g.P1(), {2, 0})], Num<T>("3/4"));
}

TYPED_TEST(ConvertTest, MixedProfilesOfTrees) {
  using T = TypeParam;
  TwoStage g;
  const GameStrategy Lx = StrategyChoosing(g.P1(), {1, 1}), Ly = StrategyChoosing(g.P1(), {1, 2}),
                     R = StrategyChoosing(g.P1(), {2, 0});
  StrategySupport support(g.game);
  support.RemoveStrategy(Ly);
  MixedStrategyProfile<T> mixed(support);
  ExpectValue(mixed.GetPayoff(1), Num<Rational>("2"));
  ExpectValue(mixed.GetStrategyValue(Lx), Num<Rational>("3"));
  ExpectValue(mixed.GetStrategyValue(R), Num<Rational>("1"));
  ExpectValue(mixed.GetPayoffDeriv(2, R), Num<Rational>("1"));
  EXPECT_EQ(mixed.GetPayoffDeriv(1, Lx, R), T(0));
  // A strategy outside the support has no value on a tree.
  EXPECT_THROW(mixed.GetStrategyValue(Ly), IndexException);
  ExpectValue(mixed.GetLiapValue(), Num<Rational>("1"));
  mixed[Lx] = T(1);
  mixed[R] = T(0);
  EXPECT_EQ(mixed.GetLiapValue(), T(0));
}

// On random trees of perfect recall, a mixed profile and the behaviour
// profile it induces give the payoffs of the pure-profile enumeration, and so
// does the mixed profile converted back; a behaviour profile survives the
// round trip through its mixed profile.
TYPED_TEST(ConvertTest, RoundTripsOnRandomPerfectRecallTrees) {
  using T = TypeParam;
  std::mt19937 gen(1234);
  for (int trial = 0; trial < 20; trial++) {
    Game game = RandomPerfectRecallTree(trial % 2 == 0 ? 2 : 3, 4, gen);
    ASSERT_TRUE(game->IsPerfectRecall());
    MixedStrategyProfile<T> mixed{StrategySupport(game)};
    Randomize(mixed, gen);
    const MixedBehavProfile<T> behav(mixed);
    const MixedStrategyProfile<T> back(behav);
    for (int pl = 1; pl <= game->NumPlayers(); pl++) {
      const T expected = BruteForcePayoff(mixed, pl);
      ExpectValue(behav.GetPayoff(pl), expected);
      ExpectValue(BruteForcePayoff(back, pl), expected);
      ExpectValue(back.GetPayoff(pl), expected);
      // The derivatives on a tree are payoffs of purified profiles.
      const GameStrategy s = game->GetPlayer(pl)->GetStrategy(1);
      MixedStrategyProfile<T> pure(mixed);
      for (int st = 1; st <= game->GetPlayer(pl)->NumStrategies(); st++) {
        pure[game->GetPlayer(pl)->GetStrategy(st)] = T(st == 1 ? 1 : 0);
      }
      ExpectValue(mixed.GetPayoffDeriv(pl, s), BruteForcePayoff(pure, pl));
    }

    MixedBehavProfile<T> start{BehavSupport(game)};
    Randomize(start, gen);
    const MixedBehavProfile<T> again{MixedStrategyProfile<T>(start)};
    for (int i = 1; i <= start.Length(); i++) {
      ExpectValue(again[i], start[i]);
    }
  }
}

} // namespace
