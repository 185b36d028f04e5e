// Behaviour profiles: construction and writes with their cache discipline,
// the solution data, payoffs, the Lyapunov value and the derivatives, in
// both number types.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <type_traits>
#include <limits>
#include <random>

#include "game_test_util.h"
#include "libzelvon/behav.h"
#include "libzelvon/list.h"
#include "profile_test_util.h"

using namespace Zelvon;
using namespace Zelvon::testing;

namespace {

// Exposes the cache for inspection.
template <class T> class Probe : public MixedBehavProfile<T> {
public:
  using MixedBehavProfile<T>::MixedBehavProfile;
  using MixedBehavProfile<T>::operator=;
  explicit Probe(const MixedBehavProfile<T> &p) : MixedBehavProfile<T>(p) {}
  bool CacheValid() const { return this->m_cacheValid; }
  bool HasCache() const { return this->m_cache != nullptr; }
};

// Player 1 chooses L, paying (1, 0), or R, paying (0, 2).
struct OneMove {
  Game game = NewTree(2);
  GameInfoset set;
  GameAction L, R;
  OneMove() {
    set = game->GetRoot()->AppendMove(game->GetPlayer(1), 2);
    L = set->GetAction(1);
    R = set->GetAction(2);
    game->GetRoot()->GetChild(1)->SetOutcome(NewOutcome(game, {"1", "0"}));
    game->GetRoot()->GetChild(2)->SetOutcome(NewOutcome(game, {"0", "2"}));
    game->Canonicalize();
  }
  GameNode Node(int i) const { return i == 0 ? game->GetRoot() : game->GetRoot()->GetChild(i); }
};

// Player 1 chooses out (payoffs 1, 1) or in; after in, player 2 does not
// see whether chance (1/3, 2/3) sent the play left or right, and chooses a
// (3 actions); an outcome (1, -1) at the root is collected by every play.
//
//   1 root P1 (out, in)                         outcome (1, -1)
//     2 out                                     (1, 1)
//     3 in: chance (1/3, 2/3)
//       4 P2 set (a, b, c) -> 5, 6, 7           (2, 0) (0, 3) (4, 4)
//       8 P2 set (a, b, c) -> 9, 10, 11         (0, 6) (6, 0) (1, 1)
struct Hidden {
  Game game = NewTree(2);
  GameInfoset p1, p2, chance;
  Hidden() {
    GameNode root = game->GetRoot();
    p1 = root->AppendMove(game->GetPlayer(1), 2);
    chance = root->GetChild(2)->AppendMove(game->GetChance(), 2);
    chance->SetActionProb(1, "1/3");
    chance->SetActionProb(2, "2/3");
    p2 = root->GetChild(2)->GetChild(1)->AppendMove(game->GetPlayer(2), 3);
    root->GetChild(2)->GetChild(2)->AppendMove(p2);
    root->SetOutcome(NewOutcome(game, {"1", "-1"}));
    root->GetChild(1)->SetOutcome(NewOutcome(game, {"1", "1"}));
    const std::vector<std::vector<std::string>> leaves{{"2", "0"}, {"0", "3"}, {"4", "4"},
                                                       {"0", "6"}, {"6", "0"}, {"1", "1"}};
    for (int m = 1; m <= 2; m++) {
      for (int a = 1; a <= 3; a++) {
        p2->GetMember(m)->GetChild(a)->SetOutcome(NewOutcome(game, leaves[3 * (m - 1) + a - 1]));
      }
    }
    game->Canonicalize();
  }
  GameNode Node(int number) const {
    for (const GameNode &node : Nodes(game)) {
      if (node->GetNumber() == number) {
        return node;
      }
    }
    return GameNode();
  }
};

template <class T> class BehavTest : public ::testing::Test {};
using NumberTypes = ::testing::Types<double, Rational>;
TYPED_TEST_SUITE(BehavTest, NumberTypes);

TYPED_TEST(BehavTest, WorkedExample) {
  using T = TypeParam;
  OneMove g;
  MixedBehavProfile<T> profile{BehavSupport(g.game)};
  profile(g.L) = Num<T>("1/4");
  profile(g.R) = Num<T>("3/4");
  const std::vector<std::string> realiz{"1", "1/4", "3/4"};
  for (int i = 0; i < 3; i++) {
    ExpectValue(profile.GetRealizProb(g.Node(i)), Num<Rational>(realiz[i]));
  }
  ExpectValue(profile.GetBeliefProb(g.Node(0)), Num<Rational>("1"));
  const std::vector<std::vector<std::string>> values{{"1/4", "3/2"}, {"1", "0"}, {"0", "2"}};
  for (int i = 0; i < 3; i++) {
    const Vector<T> value = profile.GetNodeValue(g.Node(i));
    ASSERT_EQ(value.Length(), 2);
    ExpectValue(value[1], Num<Rational>(values[i][0]));
    ExpectValue(value[2], Num<Rational>(values[i][1]));
  }
  ExpectValue(profile.GetActionValue(g.L), Num<Rational>("1"));
  ExpectValue(profile.GetActionValue(g.R), Num<Rational>("0"));
  ExpectValue(profile.GetInfosetValue(g.set), Num<Rational>("1/4"));
  ExpectValue(profile.GetInfosetProb(g.set), Num<Rational>("1"));
  ExpectValue(profile.GetRegret(g.L), Num<Rational>("3/4"));
  ExpectValue(profile.GetRegret(g.R), Num<Rational>("-1/4"));
  ExpectValue(profile.GetPayoff(1), Num<Rational>("1/4"));
  ExpectValue(profile.GetPayoff(2), Num<Rational>("3/2"));
  ExpectValue(profile.GetLiapValue(false), Num<Rational>("9/16"));
  EXPECT_THROW(profile.GetPayoff(3), IndexException);

  // The best reply played for sure is an equilibrium.
  profile(g.L) = T(1);
  profile(g.R) = T(0);
  EXPECT_EQ(profile.GetLiapValue(false), T(0));
}

TYPED_TEST(BehavTest, CentroidCopyAndAssignment) {
  using T = TypeParam;
  Hidden g;
  BehavSupport full(g.game);
  Probe<T> profile(full);
  EXPECT_EQ(profile.Length(), 5);
  EXPECT_EQ(profile(1, 1, 1), Num<T>("1/2"));
  EXPECT_EQ(profile(g.p2->GetAction(3)), Num<T>("1/3"));
  EXPECT_FALSE(profile.CacheValid());
  EXPECT_FALSE(profile.HasCache());

  BehavSupport smaller(full);
  smaller.RemoveAction(g.p2->GetAction(2));
  smaller.RemoveAction(g.p2->GetAction(3));
  Probe<T> narrow(smaller);
  EXPECT_EQ(narrow.Length(), 3);
  EXPECT_EQ(narrow(2, 1, 1), T(1));

  // A copy of a computed profile starts stale and without a cache; the
  // source keeps its cache.
  profile.GetRealizProb(g.Node(4));
  ASSERT_TRUE(profile.CacheValid());
  EXPECT_TRUE(profile.HasCache());
  Probe<T> copy(profile);
  EXPECT_TRUE(profile.CacheValid());
  EXPECT_FALSE(copy.CacheValid());
  EXPECT_FALSE(copy.HasCache());
  EXPECT_TRUE(copy == profile);

  // Over another support: nothing changes, the flag included.
  narrow.GetPayoff(1);
  narrow.GetRealizProb(g.Node(1));
  narrow = profile;
  EXPECT_TRUE(narrow.CacheValid());
  EXPECT_EQ(narrow.Length(), 3);
  EXPECT_EQ(narrow.GetSupport(), smaller);
  narrow = narrow;
  EXPECT_TRUE(narrow.CacheValid());

  // Over an equal support: the probabilities are copied, the cache is stale.
  copy(1, 1, 1) = Num<T>("1/5");
  copy.GetRealizProb(g.Node(1));
  profile = copy;
  EXPECT_FALSE(profile.CacheValid());
  EXPECT_EQ(profile(1, 1, 1), Num<T>("1/5"));

  profile.GetRealizProb(g.Node(1));
  profile = T(0);
  EXPECT_FALSE(profile.CacheValid());
  for (int i = 1; i <= profile.Length(); i++) {
    EXPECT_EQ(static_cast<const MixedBehavProfile<T> &>(profile)[i], T(0));
  }
  EXPECT_THROW(profile = Vector<T>(4), DimensionException);
}

// Lists of profiles hold independent copies.
TYPED_TEST(BehavTest, ListsCopyProfiles) {
  using T = TypeParam;
  OneMove g;
  MixedBehavProfile<T> profile{BehavSupport(g.game)};
  profile(g.L) = Num<T>("1/4");
  profile(g.R) = Num<T>("3/4");
  List<MixedBehavProfile<T>> list;
  list.Append(profile);
  list.Append(profile);
  list[2](g.L) = T(1);
  list[2](g.R) = T(0);
  List<MixedBehavProfile<T>> copy(list);
  list[1](g.L) = T(0);
  EXPECT_EQ(profile(g.L), Num<T>("1/4"));
  EXPECT_EQ(copy[1](g.L), Num<T>("1/4"));
  ExpectValue(copy[2].GetActionValue(g.L), Num<Rational>("1"));
  const MixedBehavProfile<T> removed = copy.Remove(2);
  EXPECT_EQ(removed(g.L), T(1));
  EXPECT_EQ(copy.Length(), 1);
  ExpectValue(removed.GetPayoff(2), Num<Rational>("0"));
}

TYPED_TEST(BehavTest, WritesMarkTheCacheStale) {
  using T = TypeParam;
  Hidden g;
  Probe<T> profile{BehavSupport(g.game)};
  const GameAction in = g.p1->GetAction(2);
  std::vector<std::function<void()>> writes{
      [&] { profile(in) = Num<T>("3/4"); },
      [&] { profile(1, 1, 1) = Num<T>("1/4"); },
      [&] { profile[3] = Num<T>("1/6"); },
      [&] { profile += profile; },
      [&] { profile -= MixedBehavProfile<T>(profile) *= Num<T>("1/2"); },
      [&] { profile *= Num<T>("1"); },
      [&] { profile = static_cast<const Vector<T> &>(profile); },
  };
  for (auto &write : writes) {
    profile.GetRealizProb(g.Node(4));
    ASSERT_TRUE(profile.CacheValid());
    write();
    EXPECT_FALSE(profile.CacheValid());
  }
  profile.GetRealizProb(g.Node(4));
  profile.Centroid();
  EXPECT_TRUE(profile.CacheValid());
  profile.Invalidate();
  EXPECT_FALSE(profile.CacheValid());

  // A refreshing getter sees the last write; GetActionProb needs no cache.
  profile.Centroid();
  ExpectValue(profile.GetRealizProb(g.Node(3)), Num<Rational>("1/2"));
  profile(in) = Num<T>("1/10");
  EXPECT_EQ(profile.GetActionProb(in), Num<T>("1/10"));
  ExpectValue(profile.GetRealizProb(g.Node(3)), Num<Rational>("1/10"));
  ExpectValue(profile.GetRealizProb(g.Node(8)), Num<Rational>("1/15"));
}

TYPED_TEST(BehavTest, ActionsOutsideTheSupportAndOfOtherGames) {
  using T = TypeParam;
  Hidden g;
  BehavSupport support(g.game);
  const GameAction b = g.p2->GetAction(2);
  support.RemoveAction(b);
  Probe<T> profile(support);
  const MixedBehavProfile<T> &reader = profile;
  EXPECT_THROW(profile(b), IndexException);
  EXPECT_THROW(reader(b), IndexException);
  EXPECT_EQ(profile.GetActionProb(b), T(0));
  for (int i = 1; i <= profile.Length(); i++) {
    EXPECT_EQ(reader[i], Num<T>("1/2"));
  }
  // Its value is the belief-weighted value of the subtrees below it.
  // Beliefs 1/3 and 2/3; b pays player 2 (0 + 3 - 1) and (0 + 0 - 1).
  ExpectValue(profile.GetActionValue(b), Num<Rational>("0"));
  ExpectValue(profile.GetInfosetProb(g.p2), Num<Rational>("1/2"));
  // a: 1/3 x (-1 + 0) + 2/3 x (-1 + 6) = 3; c: 1/3 x 3 + 2/3 x 0 = 1.
  ExpectValue(profile.GetActionValue(g.p2->GetAction(1)), Num<Rational>("3"));
  ExpectValue(profile.GetInfosetValue(g.p2), Num<Rational>("2"));
  ExpectValue(profile.GetRegret(b), Num<Rational>("-1"));
  // -1 at the root, 1/2 x 1 after out, 1/2 x (1/3 x 2 + 2/3 x 7/2) after in.
  ExpectValue(profile.GetPayoff(2), Num<Rational>("1"));

  OneMove other;
  EXPECT_THROW(profile(other.L), MismatchException);
  EXPECT_THROW(profile.GetActionProb(other.L), MismatchException);
  EXPECT_THROW(profile(GameAction()), NullException);
  // A chance action has a probability but no entry and no values.
  const GameAction left = g.chance->GetAction(1);
  EXPECT_EQ(profile.GetActionProb(left), Num<T>("1/3"));
  EXPECT_THROW(profile(left), IndexException);
  EXPECT_THROW(profile.GetActionValue(left), IndexException);
  EXPECT_THROW(profile.GetRegret(left), IndexException);
  EXPECT_THROW(profile.GetInfosetValue(g.chance), IndexException);
  ExpectValue(profile.GetInfosetProb(g.chance), Num<Rational>("1/2"));
  EXPECT_TRUE(profile.IsDefinedAt(g.chance));
  EXPECT_TRUE(profile.IsDefinedAt(g.p2));
  profile(2, 1, 1) = T(0);
  profile(2, 1, 2) = T(0);
  EXPECT_FALSE(profile.IsDefinedAt(g.p2));
}

TYPED_TEST(BehavTest, ChanceOutcomesAboveAndBeliefs) {
  using T = TypeParam;
  Hidden g;
  MixedBehavProfile<T> profile{BehavSupport(g.game)};
  profile(1, 1, 1) = Num<T>("1/4");
  profile(1, 1, 2) = Num<T>("3/4");
  profile(2, 1, 1) = Num<T>("1/2");
  profile(2, 1, 2) = Num<T>("1/2");
  profile(2, 1, 3) = T(0);
  ExpectValue(profile.GetRealizProb(g.Node(4)), Num<Rational>("1/4"));
  ExpectValue(profile.GetRealizProb(g.Node(8)), Num<Rational>("1/2"));
  ExpectValue(profile.GetBeliefProb(g.Node(4)), Num<Rational>("1/3"));
  ExpectValue(profile.GetBeliefProb(g.Node(8)), Num<Rational>("2/3"));
  // The root's outcome is part of every node's value.
  ExpectValue(profile.GetNodeValue(g.Node(2))[1], Num<Rational>("2"));
  ExpectValue(profile.GetNodeValue(g.Node(7))[2], Num<Rational>("3"));
  ExpectValue(profile.GetNodeValue(g.Node(4))[1], Num<Rational>("2"));
  ExpectValue(profile.GetNodeValue(g.Node(8))[1], Num<Rational>("4"));
  // Root: 1/4 x 2 + 3/4 x (1/3 x 2 + 2/3 x 4) = 3; the payoff walk agrees.
  ExpectValue(profile.GetNodeValue(g.Node(1))[1], Num<Rational>("3"));
  ExpectValue(profile.GetPayoff(1), Num<Rational>("3"));
  ExpectValue(profile.GetPayoff(2), profile.GetNodeValue(g.Node(1))[2]);
  ExpectValue(profile.GetActionValue(g.p1->GetAction(2)), Num<Rational>("10/3"));
  ExpectValue(profile.GetRegret(g.p1->GetAction(1)), Num<Rational>("-1"));
}

// A set the profile stops reaching reports belief 0 at its members, not the
// beliefs of an earlier state.
TYPED_TEST(BehavTest, UnreachedSets) {
  using T = TypeParam;
  Hidden g;
  Probe<T> profile{BehavSupport(g.game)};
  ExpectValue(profile.GetBeliefProb(g.Node(8)), Num<Rational>("2/3"));
  profile(1, 1, 1) = T(1);
  profile(1, 1, 2) = T(0);
  EXPECT_EQ(profile.GetRealizProb(g.Node(4)), T(0));
  EXPECT_EQ(profile.GetBeliefProb(g.Node(4)), T(0));
  EXPECT_EQ(profile.GetBeliefProb(g.Node(8)), T(0));
  EXPECT_EQ(profile.GetInfosetProb(g.p2), T(0));
  for (int a = 1; a <= 3; a++) {
    EXPECT_EQ(profile.GetActionValue(g.p2->GetAction(a)), T(0));
    EXPECT_EQ(profile.GetRegret(g.p2->GetAction(a)), T(0));
  }
  EXPECT_EQ(profile.GetInfosetValue(g.p2), T(0));
  // Node values below are still computed.
  ExpectValue(profile.GetNodeValue(g.Node(8))[1], Num<Rational>("10/3"));
  ExpectValue(profile.GetNodeValue(g.Node(3))[1], Num<Rational>("29/9"));
  EXPECT_TRUE(profile.IsDefinedAt(g.p1));
  // A fresh profile over the same state agrees.
  Probe<T> fresh(profile);
  EXPECT_EQ(fresh.GetBeliefProb(g.Node(8)), T(0));
  // The unreached set contributes only its probability terms; player 1
  // regrets not playing in (29/9 against 2).
  ExpectValue(profile.GetLiapValue(false), Num<Rational>("121/81"));
  // Undefined derivative of an action value there.
  if (std::is_same<T, Rational>::value) {
    EXPECT_THROW(profile.DiffActionValue(g.p2->GetAction(1), g.p1->GetAction(2)),
                 ZeroDivideException);
  } else {
    EXPECT_FALSE(std::isfinite(
        static_cast<double>(profile.DiffActionValue(g.p2->GetAction(1), g.p1->GetAction(2)))));
  }

  // Reached through one member only: that member has belief 1.
  profile(1, 1, 1) = T(0);
  profile(1, 1, 2) = T(1);
  g.chance->SetActionProb(1, "0");
  g.chance->SetActionProb(2, "1");
  EXPECT_EQ(profile.GetBeliefProb(g.Node(4)), T(0));
  EXPECT_EQ(profile.GetBeliefProb(g.Node(8)), T(1));
}

TYPED_TEST(BehavTest, SmallTrees) {
  using T = TypeParam;
  // The root alone, with an outcome.
  Game single = NewTree(2);
  single->GetRoot()->SetOutcome(NewOutcome(single, {"3/2", "-1"}));
  single->Canonicalize();
  MixedBehavProfile<T> only{BehavSupport(single)};
  EXPECT_EQ(only.Length(), 0);
  ExpectValue(only.GetRealizProb(single->GetRoot()), Num<Rational>("1"));
  ExpectValue(only.GetNodeValue(single->GetRoot())[1], Num<Rational>("3/2"));
  ExpectValue(only.GetPayoff(2), Num<Rational>("-1"));
  EXPECT_EQ(only.GetLiapValue(true), T(0));

  // An outcome at an inner node counts once, weighted by its probability.
  OneMove g;
  g.Node(2)->AppendMove(g.game->GetPlayer(2), 2);
  g.Node(2)->GetChild(1)->SetOutcome(NewOutcome(g.game, {"4", "4"}));
  g.game->Canonicalize();
  MixedBehavProfile<T> profile{BehavSupport(g.game)};
  profile(g.L) = Num<T>("1/4");
  profile(g.R) = Num<T>("3/4");
  // 1/4 x 1 + 3/4 x (0 + 1/2 x 4).
  ExpectValue(profile.GetPayoff(1), Num<Rational>("7/4"));

  // A table game has no behaviour profiles.
  EXPECT_THROW(BehavSupport{NewTable({2, 2})}, UndefinedException);

  // An edited tree whose nodes are not renumbered is refused.
  g.Node(1)->AppendMove(g.game->GetPlayer(2), 2);
  EXPECT_THROW(MixedBehavProfile<T>{BehavSupport(g.game)}, UndefinedException);
}

TYPED_TEST(BehavTest, LiapTerms) {
  using T = TypeParam;
  // Player 1's two actions pay 0, so only probability terms count.
  Game game = NewTree(1);
  GameInfoset set = game->GetRoot()->AppendMove(game->GetPlayer(1), 2);
  for (int a = 1; a <= 2; a++) {
    game->GetRoot()->GetChild(a)->SetOutcome(NewOutcome(game, {"0"}));
  }
  game->Canonicalize();
  MixedBehavProfile<T> profile{BehavSupport(game)};
  profile(1, 1, 1) = Num<T>("-1/10");
  profile(1, 1, 2) = Num<T>("11/10");
  ExpectValue(profile.GetLiapValue(false), Num<Rational>("100"));
  profile(1, 1, 1) = Num<T>("1/10");
  profile(1, 1, 2) = T(1);
  ExpectValue(profile.GetLiapValue(false), Num<Rational>("1"));
  profile = T(0);
  ExpectValue(profile.GetLiapValue(false), Num<Rational>("100"));
  EXPECT_EQ(profile.GetLiapValue(true), T(0));
  profile(1, 1, 1) = Num<T>("1/10000");
  if (std::is_same<T, Rational>::value) {
    // The tolerance is the double 0.0001, a little above 1/10000.
    EXPECT_EQ(profile.GetLiapValue(true), T(0));
  }
  profile(1, 1, 1) = Num<T>("1/1000");
  ExpectValue(profile.GetLiapValue(true),
              Num<Rational>("100") * Num<Rational>("999/1000") * Num<Rational>("999/1000"));

  // An unsupported better action does not count.
  game->GetRoot()->GetChild(2)->GetOutcome()->SetPayoff(1, "9");
  BehavSupport support(game);
  support.RemoveAction(set->GetAction(2));
  MixedBehavProfile<T> restricted(support);
  EXPECT_EQ(restricted.GetLiapValue(false), T(0));
  ExpectValue(restricted.GetActionValue(set->GetAction(2)), Num<Rational>("9"));
}

TYPED_TEST(BehavTest, DerivativeBasics) {
  using T = TypeParam;
  Hidden g;
  MixedBehavProfile<T> profile{BehavSupport(g.game)};
  profile(1, 1, 2) = Num<T>("3/5");
  const GameAction in = g.p1->GetAction(2), a = g.p2->GetAction(1);
  EXPECT_EQ(profile.DiffRealizProb(g.game->GetRoot(), in), T(0));
  // Node 5 lies below in, chance 1/3 and a (1/3).
  ExpectValue(profile.DiffRealizProb(g.Node(5), in), Num<Rational>("1/9"));
  ExpectValue(profile.DiffRealizProb(g.Node(5), a), Num<Rational>("1/5"));
  EXPECT_EQ(profile.DiffRealizProb(g.Node(6), a), T(0));
  EXPECT_EQ(profile.DiffNodeValue(g.Node(5), g.game->GetPlayer(1), a), T(0));
  // At node 4 the derivative by a is the value of a's child.
  ExpectValue(profile.DiffNodeValue(g.Node(4), g.game->GetPlayer(1), a), Num<Rational>("3"));
  EXPECT_THROW(profile.DiffActionValue(g.chance->GetAction(1), a), IndexException);
  EXPECT_THROW(profile.DiffNodeValue(g.Node(4), g.game->GetChance(), a), IndexException);
}

// On random trees of perfect recall, the derivatives match differences of
// the profile's own quantities: realization probabilities and node values
// are linear in one action's probability, an action value a quotient of two
// linear functions (its set's weighted value and probability).
TYPED_TEST(BehavTest, DerivativesMatchDifferencesOnRandomTrees) {
  using T = TypeParam;
  std::mt19937 gen(7);
  const T h = Num<T>("1/32");
  for (int trial = 0; trial < 12; trial++) {
    Game game = RandomPerfectRecallTree(2, 4, gen);
    MixedBehavProfile<T> profile{BehavSupport(game)};
    for (int i = 1; i <= profile.Length(); i++) {
      profile[i] = RandomWeight<T>(gen);
    }
    const std::vector<GameNode> nodes = Nodes(game);
    for (int pl = 1; pl <= game->NumPlayers(); pl++) {
      const GamePlayer player = game->GetPlayer(pl);
      for (int iset = 1; iset <= player->NumInfosets(); iset++) {
        const GameAction opp = player->GetInfoset(iset)->GetAction(1);
        MixedBehavProfile<T> bumped(profile);
        bumped(opp) += h;
        for (const GameNode &node : nodes) {
          ExpectValue(profile.DiffRealizProb(node, opp),
                      (bumped.GetRealizProb(node) - profile.GetRealizProb(node)) / h);
          for (int q = 1; q <= game->NumPlayers(); q++) {
            ExpectValue(profile.DiffNodeValue(node, game->GetPlayer(q), opp),
                        (bumped.GetNodeValue(node)[q] - profile.GetNodeValue(node)[q]) / h);
          }
        }
        for (int pl2 = 1; pl2 <= game->NumPlayers(); pl2++) {
          const GamePlayer other = game->GetPlayer(pl2);
          for (int iset2 = 1; iset2 <= other->NumInfosets(); iset2++) {
            const GameInfoset set = other->GetInfoset(iset2);
            const T d0 = profile.GetInfosetProb(set), d1 = bumped.GetInfosetProb(set);
            const GameAction action = set->GetAction(2);
            const T n0 = profile.GetActionValue(action) * d0;
            const T n1 = bumped.GetActionValue(action) * d1;
            const T dn = (n1 - n0) / h, dd = (d1 - d0) / h;
            ExpectValue(profile.DiffActionValue(action, opp), (dn * d0 - n0 * dd) / (d0 * d0));
          }
        }
      }
    }
  }
}

// Every walk is iterative: a chain of 100,000 chance moves above one move.
TEST(BehavDeep, LongChainsDoNotExhaustTheStack) {
  const int depth = 100000;
  Game game = NewTree(1);
  GameNode node = game->GetRoot();
  for (int level = 1; level < depth; level++) {
    GameInfoset set = node->AppendMove(game->GetChance(), 2);
    set->SetActionProb(1, "1");
    set->SetActionProb(2, "0");
    node = node->GetChild(1);
  }
  GameInfoset last = node->AppendMove(game->GetPlayer(1), 2);
  node->GetChild(1)->SetOutcome(NewOutcome(game, {"3"}));
  game->Canonicalize();
  MixedBehavProfile<Rational> profile{BehavSupport(game)};
  EXPECT_EQ(profile.GetPayoff(1), Rational(3, 2));
  EXPECT_EQ(profile.GetRealizProb(node), Rational(1));
  EXPECT_EQ(profile.GetNodeValue(game->GetRoot())[1], Rational(3, 2));
  EXPECT_EQ(profile.DiffNodeValue(game->GetRoot(), game->GetPlayer(1), last->GetAction(1)),
            Rational(3));
  EXPECT_EQ(profile.DiffRealizProb(node->GetChild(1), last->GetAction(1)), Rational(1));
  EXPECT_EQ(profile.GetLiapValue(false), Rational(9, 4));
}

} // namespace
