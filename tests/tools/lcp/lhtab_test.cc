// The Lemke-Howson builders (shift and scale of the payoffs) and the
// tableau pair: label spaces, pivots across the two tableaus, copies.

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "libzelvon/game.h"
#include "libzelvon/stratspt.h"
#include "lcp_games.h"
#include "tools/lcp/lhtab.h"

using namespace LcpTest;
using Zelvon::Integer;
using Zelvon::Rational;
using Zelvon::StrategySupport;

namespace {

// A 2x2 table whose payoffs are the given texts, player 1's then player 2's
// for each cell in file order.
Zelvon::Game TwoByTwo(const std::string &payoffs) {
  return ReadGameText("NFG 1 R \"t\" { \"1\" \"2\" } { 2 2 }\n" + payoffs + "\n");
}

} // namespace

TEST(LHBuilders, ScalingOverTheEntries) {
  struct Case {
    std::string payoffs;
    Rational shift;
    Integer range;
  };
  const std::vector<Case> cases = {
      {"0 0 0 0 0 0 0 0", Rational(-1), Integer(1)},
      {"2 3 5 4 2 2 3 3", Rational(-1), Integer(6)},
      {"-5 -2 -3 -4 -2 -2 -3 -3", Rational(-6), Integer(6)},
      {"0 5/2 1 1 1/2 0 2 2", Rational(-1), Integer(3)},
      {"0 0 0 0 0 0 0 10000000000000", Rational(-1), Integer(10000000000001L)},
  };
  for (const Case &c : cases) {
    const StrategySupport S(TwoByTwo(c.payoffs));
    const LHScaling scaling = MakeLHScaling(S);
    EXPECT_EQ(scaling.shift, c.shift) << c.payoffs;
    EXPECT_EQ(scaling.range, c.range) << c.payoffs;
  }
  // Entries (u - shift) / range, player 2's transposed.
  const StrategySupport S(TwoByTwo("0 5/2 1 1 1/2 0 2 2"));
  const auto A1 = Make_A1(S, Rational(0));
  const auto A2 = Make_A2(S, Rational(0));
  EXPECT_EQ(A1(1, 3), Rational(1, 3));
  EXPECT_EQ(A1(2, 3), Rational(2, 3));
  EXPECT_EQ(A1(1, 4), Rational(1, 2));
  EXPECT_EQ(A2(3, 1), Rational(7, 6));
  EXPECT_EQ(A2(4, 2), Rational(1));
  const auto b1 = Make_b1(S, 0.0);
  const auto b2 = Make_b2(S, 0.0);
  EXPECT_EQ(b1.First(), 1);
  EXPECT_EQ(b2.First(), 3);
  EXPECT_EQ(b2[4], -1.0);
}

TEST(LHBuilders, TreeCellsSummingSeveralOutcomesStayBelowTwo) {
  // Player 1's first move carries an outcome of 4, and each play after it
  // one more of 4: a cell of the reduced form sums to 8, twice the largest
  // outcome payoff.
  Zelvon::Game game = ReadGameText("EFG 2 R \"sums\" { \"1\" \"2\" }\n\n"
                                   "p \"\" 1 1 \"\" { \"a\" \"b\" } 1 \"\" { 4, 4 }\n"
                                   "p \"\" 2 1 \"\" { \"c\" \"d\" } 0\n"
                                   "t \"\" 2 \"\" { 4, 4 }\n"
                                   "t \"\" 3 \"\" { 0, -1 }\n"
                                   "t \"\" 0\n");
  game->BuildComputedValues();
  const StrategySupport S(game);
  const auto A1 = Make_A1(S, Rational(0));
  const auto A2 = Make_A2(S, Rational(0));
  for (int i = 1; i <= 2; i++) {
    for (int j = 3; j <= 4; j++) {
      EXPECT_GT(A1(i, j), Rational(0));
      EXPECT_LT(A1(i, j), Rational(2));
      EXPECT_GT(A2(j, i), Rational(0));
      EXPECT_LT(A2(j, i), Rational(2));
    }
  }
}

template <class T> class LHTableauTest : public ::testing::Test {};
using NumberTypes = ::testing::Types<double, Rational>;
TYPED_TEST_SUITE(LHTableauTest, NumberTypes);

TYPED_TEST(LHTableauTest, OneByOnePathCrossesBothTableaus) {
  using T = TypeParam;
  const StrategySupport S(ReadGameText("NFG 1 R \"one\" { \"1\" \"2\" } { 1 1 }\n0 0\n"));
  const auto A1 = Make_A1(S, T(0));
  const auto A2 = Make_A2(S, T(0));
  const auto b1 = Make_b1(S, T(0));
  const auto b2 = Make_b2(S, T(0));
  LHTableau<T> B(A1, A2, b1, b2);
  EXPECT_EQ(B.GetBFS().Length(), 0);
  EXPECT_EQ(B.Label(0), 0);
  EXPECT_EQ(B.Find(0), 0);
  EXPECT_EQ(B.ExitIndex(0), 0);
  EXPECT_THROW(B.Pivot(0, 1), typename LTableau<T>::BadPivot);
  EXPECT_THROW(B.Pivot(3, 1), typename LTableau<T>::BadPivot);

  LHTableau<T> path(B);
  EXPECT_EQ(path.NumPivots(), B.NumPivots());
  EXPECT_EQ(path.LemkePath(1), 1);
  EXPECT_EQ(path.NumPivots(), 2);
  EXPECT_EQ(path.Find(1), 2);
  EXPECT_EQ(path.Find(2), 1);
  const BFS<T> bfs = path.GetBFS();
  ASSERT_EQ(bfs.Length(), 2);
  EXPECT_EQ(bfs(1), T(-1));
  EXPECT_EQ(bfs(2), T(-1));
  // The source is untouched by its copy's pivots.
  EXPECT_EQ(B.NumPivots(), 0);
  EXPECT_EQ(B.Find(1), 0);
  EXPECT_EQ(B.Label(1), -1);
}

TYPED_TEST(LHTableauTest, PathFromABasisStartsWithTheComplement) {
  using T = TypeParam;
  const StrategySupport S(
      ReadGameText(BimatrixText({{"2", "0"}, {"0", "1"}}, {{"1", "0"}, {"0", "2"}})));
  const auto A1 = Make_A1(S, T(0));
  const auto A2 = Make_A2(S, T(0));
  const auto b1 = Make_b1(S, T(0));
  const auto b2 = Make_b2(S, T(0));
  LHTableau<T> B(A1, A2, b1, b2);
  LHTableau<T> first(B);
  first.LemkePath(1);
  const BFS<T> pure = first.GetBFS();
  EXPECT_TRUE(pure.IsDefined(1));
  EXPECT_TRUE(pure.IsDefined(3));
  // Label 1 is basic now: dropping it again enters its complement first
  // and walks the same path back to the artificial solution; dropping
  // label 2 leads on to the mixed equilibrium.
  LHTableau<T> back(first);
  back.LemkePath(1);
  EXPECT_EQ(back.GetBFS().Length(), 0);
  LHTableau<T> on(first);
  on.LemkePath(2);
  EXPECT_EQ(on.GetBFS().Length(), 4);
}

namespace {

// Player 2's payoffs minus player 1's, drawn from lo..hi.
std::string ZeroSumText(std::uint32_t seed, int n1, int n2, int lo, int hi) {
  std::mt19937 gen(seed);
  std::vector<std::vector<std::string>> u1(n1, std::vector<std::string>(n2)), u2 = u1;
  for (int i = 0; i < n1; i++) {
    for (int j = 0; j < n2; j++) {
      const int u = lo + static_cast<int>(gen() % static_cast<std::uint32_t>(hi - lo + 1));
      u1[i][j] = std::to_string(u);
      u2[i][j] = std::to_string(-u);
    }
  }
  return BimatrixText(u1, u2);
}

// The pair over double and a scout of it, for one table.
struct ScoutedTable {
  StrategySupport S;
  Zelvon::Matrix<double> A1, A2;
  Zelvon::Vector<double> b1, b2;
  LHTableau<double> B;
  LHScout scout;

  explicit ScoutedTable(const std::string &text)
      : S(ReadGameText(text)), A1(Make_A1(S, 0.0)), A2(Make_A2(S, 0.0)), b1(Make_b1(S, 0.0)),
        b2(Make_b2(S, 0.0)), B(A1, A2, b1, b2), scout(A1, A2) {}
};

struct ScoutTally {
  int named = 0, declined = 0;
};

// From the pair's basis `from` (the scout set there), every label: where
// the scout names an end, it is the pair's; the bases of the pair's ends
// are returned.
std::vector<std::pair<Basis, Basis>> CompareEnds(const LHTableau<double> &from,
                                                 const LHScout &scout, ScoutTally &tally,
                                                 const std::string &name) {
  std::vector<std::pair<Basis, Basis>> ends;
  std::vector<int> labels, scouted;
  std::vector<double> values;
  for (int i = from.MinCol(); i <= from.MaxCol(); i++) {
    LHTableau<double> path(from);
    try {
      path.LemkePath(i);
    } catch (const Zelvon::Exception &) {
      continue;
    }
    path.BasicStrategies(labels, values);
    LHScout probe(scout);
    if (probe.Follow(i, scouted)) {
      EXPECT_EQ(scouted, labels) << name << ", label " << i;
      tally.named++;
    } else {
      tally.declined++;
    }
    ends.push_back(path.Bases());
  }
  return ends;
}

} // namespace

// Every end the scout names is the one the pair reaches, from the
// artificial basis and from the end of each path from there; on tables
// without ties it names them all.
TEST(LHScout, NamesThePairsEnds) {
  struct Case {
    std::string name, text;
    bool ties;
  };
  const std::vector<Case> cases = {
      {"general 7x7", RandomBimatrixText(11, 7, 7, 0, 99), false},
      {"general 4x9", RandomBimatrixText(12, 4, 9, -50, 50), false},
      {"zero-sum 15x15", ZeroSumText(13, 15, 15, -50, 50), false},
      {"zero-sum 12x5", ZeroSumText(14, 12, 5, -1000, 1000), false},
      {"0/1 payoffs 6x8", RandomBimatrixText(15, 6, 8, 0, 1), true},
      {"zero-sum -1..1 9x9", ZeroSumText(16, 9, 9, -1, 1), true},
      {"constant 4x4", RandomBimatrixText(17, 4, 4, 3, 3), true},
  };
  for (const Case &c : cases) {
    ScoutedTable table(c.text);
    ScoutTally tally;
    for (const auto &bases : CompareEnds(table.B, table.scout, tally, c.name)) {
      LHTableau<double> at(table.A1, table.A2, table.b1, table.b2);
      at.SetBases(bases);
      LHScout start(table.scout);
      if (!start.SetBases(bases)) {
        EXPECT_TRUE(c.ties) << c.name;
        continue;
      }
      CompareEnds(at, start, tally, c.name);
    }
    EXPECT_GT(tally.named, 0) << c.name;
    if (!c.ties) {
      EXPECT_EQ(tally.declined, 0) << c.name;
    }
  }
}

// Payoffs of 0 beside one of 10^7: the scaled entries of the zeros are
// about 1e-7, which the pair pivots on and the scout declines to.
TEST(LHScout, DeclinesTinyPivots) {
  ScoutedTable table(BimatrixText({{"0", "0"}, {"0", "10000000"}}, {{"0", "0"}, {"0", "0"}}));
  std::vector<int> labels;
  int declined = 0;
  for (int i = 1; i <= 4; i++) {
    LHTableau<double> path(table.B);
    path.LemkePath(i);
    LHScout probe(table.scout);
    declined += probe.Follow(i, labels) ? 0 : 1;
  }
  EXPECT_GT(declined, 0);
  // No label of the table's range: nothing to follow.
  LHScout probe(table.scout);
  EXPECT_FALSE(probe.Follow(0, labels));
  EXPECT_FALSE(probe.Follow(5, labels));
}
