// The two Lyapunov objectives, the random starting points and the reading
// of start-file lines.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "libzelvon/behav.h"
#include "libzelvon/behavspt.h"
#include "libzelvon/file.h"
#include "libzelvon/mixed.h"
#include "libzelvon/stratspt.h"
#include "tools/common/flattree.h"
#include "tools/common/random.h"
#include "tools/liap/behavregret.h"
#include "tools/liap/efgliap.h"
#include "tools/liap/liapsolve.h"
#include "tools/liap/nfgliap.h"
#include "liapfixtures.h"

namespace {

using Zelvon::BehavSupport;
using Zelvon::Game;
using Zelvon::MixedBehavProfile;
using Zelvon::MixedStrategyProfile;
using Zelvon::StrategySupport;
using Zelvon::Vector;

using liaptest::forced;
using liaptest::poker;
using liaptest::ReadGameText;

// Shape holds one strategy count per player, so {2, 3, 2} is a three-player table of 2 * 3 * 2 =
// 12 cells. The gradient test uses the same list as its block lengths.
Game RandomTable(const std::vector<int> &shape, unsigned seed) {
  return ReadGameText(CliTest::RandomTableText(shape, seed, -5, 5));
}

// The central difference of f at x in every coordinate, each block's mean
// then removed.
Vector<double> ProjectedDifference(const gFunction<double> &f, const Vector<double> &x,
                                   const std::vector<int> &blocks, double h) {
  // Works on the copy y, in which one coordinate at a time is moved by h either way and then put
  // back, so every difference is taken around x itself. The blocks must follow the order of the
  // entries, and their lengths must not add up to more than x.Length().
  Vector<double> d(x.Length()), y(x);
  for (int i = 1; i <= x.Length(); i++) {
    y[i] = x[i] + h;
    const double up = f.Value(y);
    y[i] = x[i] - h;
    // The value at x + h is already saved in up, so f.Value(y) here is the one at x - h. For f =
    // x^2 at x = 1 the quotient is ((1 + h)^2 - (1 - h)^2) / 2h = 2.
    d[i] = (up - f.Value(y)) / (2 * h);
    y[i] = x[i];
  }
  // Removing the mean leaves entries that add up to 0 in each block, which is the part of the
  // derivative along the simplex: a step in that direction keeps the block's sum. Raw slopes of 3
  // and 1 have mean 2 and become 1 and -1.
  int first = 1;
  for (int n : blocks) {
    double mean = 0.0;
    for (int k = first; k < first + n; k++)
      mean += d[k] / n;
    // Needs a loop of its own, since the mean is complete only after the whole block has been
    // read.
    for (int k = first; k < first + n; k++)
      d[k] -= mean;
    first += n;
  }
  return d;
}

TEST(NFLiapFuncTest, GradientIsTheProjectedDerivative) {
  // Each shape serves twice: as the size of the game and, because the support is full, as the list
  // of one block per player for ProjectedDifference.
  const std::vector<std::vector<int>> shapes = {{2, 2}, {3, 2}, {2, 3, 2}, {4, 4}};
  std::mt19937 engine(5);
  std::uniform_real_distribution<double> entry(0.05, 0.9);
  for (size_t g = 0; g < shapes.size(); g++) {
    const Game game = RandomTable(shapes[g], 100 + g);
    const MixedStrategyProfile<double> centroid{StrategySupport(game)};
    const NFLiapFunc F(game, centroid);
    for (int trial = 0; trial < 5; trial++) {
      // Positive entries whose sums per player miss 1, so the penalty counts too.
      Vector<double> x(centroid.Length());
      // At 0.05 or more, no entry can be pushed below 0 by the difference step of 1e-6, so the
      // penalty on negative entries stays out of this test and has one of its own below.
      for (int k = 1; k <= x.Length(); k++)
        x[k] = entry(engine);

      // The cast picks the assignment of the base vector, which replaces the entries alone; game
      // and support stay those of the centroid. The comparison is exact on purpose: F.Value has to
      // return the very number GetLiapValue does, not one near it.
      MixedStrategyProfile<double> p(centroid);
      static_cast<Vector<double> &>(p) = x;
      EXPECT_EQ(F.Value(x), p.GetLiapValue());

      Vector<double> d(x.Length());
      EXPECT_TRUE(F.Gradient(x, d));
      const Vector<double> expected = ProjectedDifference(F, x, shapes[g], 1e-6);
      for (int k = 1; k <= x.Length(); k++) {
        // The tolerance grows with the slope, because the error of a difference quotient grows
        // with the size of the values: 1e-4 near 0, but about 0.005 where the slope is 50.
        EXPECT_NEAR(d[k], expected[k], 1e-4 * (1 + std::fabs(expected[k])))
            << "game " << g << " entry " << k;
      }
    }
  }
}

TEST(NFLiapFuncTest, GradientCountsTheNegativeEntryPenalty) {
  // Every payoff 0: only the penalties are left, 100 (sum - 1)^2 per player
  // and 100 p^2 per negative entry.
  const Game game = ReadGameText("NFG 1 R \"zero\" { \"A\" \"B\" } { 2 2 }\n\n0 0 0 0 0 0 0 0\n");
  // With all payoffs equal no strategy gains on another, so value and gradient can be worked out
  // by hand from the penalties.
  const MixedStrategyProfile<double> centroid{StrategySupport(game)};
  const NFLiapFunc F(game, centroid);
  Vector<double> x(4), d(4);
  x[1] = -0.25;
  x[2] = 1.0;
  x[3] = 0.5;
  x[4] = 0.5;
  // The first player's entries add up to 0.75 and miss 1 by 0.25, which costs 100 * 0.0625; the
  // entry -0.25 costs the same again, 12.5 in total. The second player's 0.5 and 0.5 cost nothing.
  EXPECT_DOUBLE_EQ(F.Value(x), 100 * 0.0625 + 100 * 0.0625);
  F.Gradient(x, d);
  // Raw: 2 (100 (-0.25) + 100 (-0.25)) = -100 and 2 (100 (-0.25)) = -50; projected.
  EXPECT_DOUBLE_EQ(d[1], -25.0);
  // The raw slopes -100 and -50 have mean -75; taking it away gives -100 + 75 = -25 for the first
  // entry and -50 + 75 = 25 for this one.
  EXPECT_DOUBLE_EQ(d[2], 25.0);
  // The second player's entries are positive and add up to 1, so both of its penalties are at
  // their minimum and have slope 0.
  EXPECT_DOUBLE_EQ(d[3], 0.0);
  EXPECT_DOUBLE_EQ(d[4], 0.0);
}

TEST(EFLiapFuncTest, GradientIsReducedPerInformationSet) {
  const Game game = ReadGameText(poker);
  const MixedBehavProfile<double> centroid{BehavSupport(game)};
  // Three sets of two actions, player by player: entries 1-2 are the dealer's set on red, 3-4 its
  // set on black, 5-6 the caller's set. Both points below are written in this order.
  const std::vector<int> blocks = InfosetBlocks(centroid.GetSupport());
  ASSERT_EQ(blocks, (std::vector<int>{2, 2, 2}));
  const EFLiapFunc F(game, centroid);

  Vector<double> x(6), d(6);
  // Each pair adds up to 1 and nothing is negative, so the value and its slopes come from the
  // payoffs and not from the penalties.
  const double point[] = {0.7, 0.3, 0.6, 0.4, 0.2, 0.8};
  for (int k = 1; k <= 6; k++)
    x[k] = point[k - 1];
  MixedBehavProfile<double> p(centroid);
  p = x;
  EXPECT_EQ(F.Value(x), p.GetLiapValue(false));

  F.Gradient(x, d);
  const Vector<double> expected = ProjectedDifference(F, x, blocks, 1e-6);
  for (int k = 1; k <= 6; k++)
    EXPECT_NEAR(d[k], expected[k], 1e-5) << k;
  // Keeps the comparison above from passing on two gradients that are both close to 0.
  EXPECT_GT(std::sqrt(d.NormSquared()), 0.01);

  // Raise on red, raise on black with 1/3, meet with 2/3. On black, raising then pays the dealer
  // -2 * 2/3 + 1 * 1/3 = -1, the same as folding, so nobody can gain and the objective has to be
  // 0.
  const double equilibrium[] = {1.0, 0.0, 1.0 / 3, 2.0 / 3, 2.0 / 3, 1.0 / 3};
  for (int k = 1; k <= 6; k++)
    x[k] = equilibrium[k - 1];
  EXPECT_NEAR(F.Value(x), 0.0, 1e-12);
}

// Outcomes at a personal and at a chance move as well as at the leaves, a
// set of two members behind chance, and a second move of the first player.
const char *const interiorOutcomes = "EFG 2 R \"interior\" { \"A\" \"B\" }\n\"\"\n\n"
                                     "p \"\" 1 1 \"\" { \"a\" \"b\" } 1 \"\" { 1, -1 }\n"
                                     "c \"\" 1 \"\" { \"h\" 1/3 \"t\" 2/3 } 2 \"\" { 2, 0 }\n"
                                     "p \"\" 2 1 \"\" { \"l\" \"r\" } 0\n"
                                     "t \"\" 3 \"\" { 3, 1 }\n"
                                     "t \"\" 4 \"\" { 0, 2 }\n"
                                     "p \"\" 2 1 \"\" { \"l\" \"r\" } 0\n"
                                     "t \"\" 5 \"\" { -1, 4 }\n"
                                     "t \"\" 6 \"\" { 2, -3 }\n"
                                     "p \"\" 2 2 \"\" { \"x\" \"y\" } 0\n"
                                     "t \"\" 7 \"\" { 1, 1 }\n"
                                     "p \"\" 1 2 \"\" { \"u\" \"v\" \"w\" } 3 \"\" { 0, 5 }\n"
                                     "t \"\" 8 \"\" { 4, 0 }\n"
                                     "t \"\" 9 \"\" { -2, 2 }\n"
                                     "t \"\" 10 \"\" { 1, 3 }\n";

// The gradient against central differences of the objective, on points off
// the simplices (sums that miss 1), some with a negative entry.
TEST(EFLiapFuncTest, GradientIsTheDerivativeOnTrees) {
  std::vector<std::string> trees{interiorOutcomes, poker, forced};
  // Trees of 6, 8, ... 16 moves, the seed setting both size and content, so a failure can be
  // repeated from the tree's index.
  for (unsigned seed = 1; seed <= 6; seed++)
    trees.push_back(liaptest::RandomTreeText(4 + 2 * static_cast<int>(seed), seed));
  std::mt19937 engine(11);
  std::uniform_real_distribution<double> entry(0.05, 0.9);
  for (size_t g = 0; g < trees.size(); g++) {
    const Game game = ReadGameText(trees[g]);
    const MixedBehavProfile<double> centroid{BehavSupport(game)};
    const std::vector<int> blocks = InfosetBlocks(centroid.GetSupport());
    const EFLiapFunc F(game, centroid);
    for (int trial = 0; trial < 6; trial++) {
      Vector<double> x(centroid.Length()), d(centroid.Length());
      for (int k = 1; k <= x.Length(); k++)
        x[k] = entry(engine);
      // Every second trial overwrites one random entry with -0.2 to bring in the penalty on
      // negative entries. The index is 1 plus a remainder, which keeps it within 1..Length(), and
      // -0.2 is far enough from 0 that the difference step does not change its sign.
      if (trial % 2 == 1)
        x[1 + static_cast<int>(engine() % static_cast<unsigned>(x.Length()))] = -0.2;
      ASSERT_TRUE(F.Gradient(x, d));
      const Vector<double> expected = ProjectedDifference(F, x, blocks, 1e-6);
      for (int k = 1; k <= x.Length(); k++) {
        // The bound is partly relative, as in the table test, because the penalties can make
        // slopes large: a block sum that misses 1 by 0.5 alone gives a raw slope of 2 * 100 * 0.5
        // = 100.
        EXPECT_NEAR(d[k], expected[k], 1e-4 * (1 + std::fabs(expected[k])))
            << "tree " << g << " trial " << trial << " entry " << k;
      }
    }
  }
}

// Player A forgets its first choice: after l or r and a chance move it
// chooses again at one set of two members.
const char *const forgetful = "EFG 2 R \"forgetful\" { \"A\" \"B\" }\n\"\"\n\n"
                              "p \"\" 1 1 \"\" { \"l\" \"r\" } 0\n"
                              "c \"\" 1 \"\" { \"h\" 1/2 \"t\" 1/2 } 0\n"
                              "p \"\" 1 2 \"\" { \"x\" \"y\" } 0\n"
                              "t \"\" 1 \"\" { 3, 0 }\n"
                              "t \"\" 2 \"\" { 0, 1 }\n"
                              "t \"\" 3 \"\" { 1, 2 }\n"
                              "p \"\" 1 2 \"\" { \"x\" \"y\" } 0\n"
                              "t \"\" 4 \"\" { 0, 0 }\n"
                              "t \"\" 5 \"\" { 4, 1 }\n";

// Against every pure strategy tried: the same with perfect recall, never
// less without it.
TEST(BehavRegretTest, BestReplyAgainstEveryPureStrategy) {
  std::vector<std::string> trees{interiorOutcomes, poker, forced, liaptest::chancePennies,
                                 forgetful};
  // Only 3 to 8 moves, since the expected value comes from trying every combination of actions of
  // a player, a number that multiplies with each set: four sets of three actions already make 81.
  for (unsigned seed = 1; seed <= 12; seed++)
    trees.push_back(liaptest::RandomTreeText(3 + static_cast<int>(seed % 6), seed));
  std::mt19937 engine(5);
  std::uniform_real_distribution<double> entry(0.0, 1.0);
  // Counts the games without perfect recall, so that the end of the test can tell whether the
  // weaker branch was reached at all.
  int imperfect = 0;
  for (size_t g = 0; g < trees.size(); g++) {
    const Game game = ReadGameText(trees[g]);
    // These lengths are in the order in which the fixture's BehavRegret walks the sets, player by
    // player; x and values below are filled in the same order.
    const std::vector<int> blocks = liaptest::ActionBlocks(game);
    const bool perfectRecall = game->IsPerfectRecall();
    imperfect += perfectRecall ? 0 : 1;
    const Cli::FlatTree tree(game);
    const BehavRegret regret(tree);
    for (int trial = 0; trial < 8; trial++) {
      // Interior points, then pure ones.
      Vector<double> x(liaptest::Sum(blocks));
      std::vector<double> values;
      int first = 1;
      for (int length : blocks) {
        // Drawn in every trial, though only trials 4 to 7 use it; in those the chosen action gets
        // 1 and the others 0.
        const int pure = static_cast<int>(engine() % static_cast<unsigned>(length));
        double sum = 0.0;
        for (int k = 0; k < length; k++) {
          x[first + k] = (trial < 4) ? entry(engine) : (k == pure ? 1.0 : 0.0);
          sum += x[first + k];
        }
        // Dividing by the sum makes the block a distribution and leaves a pure one unchanged. The
        // same numbers go into x, indexed from 1, and values, indexed from 0, so both computations
        // see exactly one point.
        for (int k = 0; k < length; k++) {
          x[first + k] /= sum;
          values.push_back(x[first + k]);
        }
        first += length;
      }
      const double expected = liaptest::BehavRegret(game, values);
      if (perfectRecall) {
        EXPECT_NEAR(regret.MaxRegret(x), expected, 1e-12) << "tree " << g << " trial " << trial;
      } else {
        // Only a lower bound holds here; the 1e-12 absorbs rounding, so that equal results do not
        // fail.
        EXPECT_GE(regret.MaxRegret(x), expected - 1e-12) << "tree " << g << " trial " << trial;
      }
    }
  }
  // Without this, the lower-bound branch could go untested unnoticed. The forgetful tree is in the
  // list for that purpose.
  EXPECT_GT(imperfect, 0);
}

TEST(ProjectOntoSimplicesTest, NegativeEntriesGoAndBlocksSumToOne) {
  const double nan = std::nan("");
  struct Case {
    std::vector<double> x;
    std::vector<int> blocks;
    bool projected;
    std::vector<double> result; // when projected
  };
  // In the second case -1e-6 becomes 0 and 1.000002 is divided by itself, while 0.5 and 1.5 are
  // divided by 2. In the fourth, the first block has nothing positive left to scale, so the
  // projection has to refuse; a NaN is refused as well.
  const Case cases[] = {
      {{0.25, 0.75, 1.0}, {2, 1}, true, {0.25, 0.75, 1.0}},
      {{-1e-6, 1.000002, 0.5, 1.5}, {2, 2}, true, {0.0, 1.0, 0.25, 0.75}},
      {{-0.0, 2.0}, {2}, true, {0.0, 1.0}},
      {{0.0, -0.5, 1.0}, {2, 1}, false, {}},
      {{0.5, nan}, {2}, false, {}},
  };
  for (const Case &c : cases) {
    Vector<double> x(static_cast<int>(c.x.size()));
    for (size_t k = 0; k < c.x.size(); k++)
      x[static_cast<int>(k) + 1] = c.x[k];
    ASSERT_EQ(Liap::ProjectOntoSimplices(x, c.blocks), c.projected) << c.x[0];
    // A refused case has an empty result, so the loop does nothing and the content of x after a
    // refusal is left open.
    for (size_t k = 0; k < c.result.size(); k++) {
      EXPECT_DOUBLE_EQ(x[static_cast<int>(k) + 1], c.result[k]) << c.x[0] << " " << k;
      // Needs its own check because -0.0 == 0.0 holds, so the comparison above would accept a
      // negative zero.
      EXPECT_FALSE(std::signbit(x[static_cast<int>(k) + 1])); // "-0.000000" is no probability
    }
  }
}

TEST(RandomStartTest, TreeProfilesAreDistributionsPerInformationSet) {
  const Game game = ReadGameText(forced);
  MixedBehavProfile<double> p{BehavSupport(game)};
  ASSERT_EQ(p.Length(), 6);
  Cli::ResetRandom();
  // Takes the first number of the sequence, then resets the generator, so that PickRandomProfile
  // starts from the same number.
  const double first = Cli::Random() / 32767.0;
  Cli::ResetRandom();
  for (int trial = 0; trial < 50; trial++) {
    PickRandomProfile(p);
    if (trial == 0) {
      // The first draw ends up in the first entry of the three-action set, which shows that the
      // one-action set before it used up no random number.
      EXPECT_EQ(p(1, 2, 1), first);
    }
    EXPECT_EQ(p(1, 1, 1), 1.0);
    EXPECT_NEAR(p(1, 2, 1) + p(1, 2, 2) + p(1, 2, 3), 1.0, 1e-15);
    EXPECT_NEAR(p(2, 1, 1) + p(2, 1, 2), 1.0, 1e-15);
    for (int k = 1; k <= p.Length(); k++) {
      EXPECT_GE(p[k], 0.0);
      EXPECT_LE(p[k], 1.0);
    }
  }
}

TEST(RandomStartTest, DrawsAlwaysFitWhatIsLeft) {
  Cli::ResetRandom();
  for (double sum : {0.0, 0.5, 0.9, 0.9999, 1.0}) {
    // The argument is the probability already given out. The upper bound is checked without
    // tolerance, because any excess would leave a negative remainder; at 1.0 there is nothing left
    // to hand out.
    const double x = Liap::DrawFraction(sum);
    EXPECT_GE(x, 0.0);
    EXPECT_LE(x + sum, 1.0);
  }
}

TEST(ReadProfileTest, LinesOfTheStartFile) {
  struct Case {
    std::string text;
    bool read;
    std::vector<double> values; // the profile afterwards, from 0.5 each
  };
  // A line is read if it starts with four numbers, whatever follows them. On failure the values
  // before the bad one stay written: "0.1,abc,1,0" leaves 0.1 in the first entry and 0.5 in the
  // rest.
  const Case cases[] = {
      {"0.1,0.9,1,0\n", true, {0.1, 0.9, 1, 0}},
      {"0.1, 0.9 ,1,0", true, {0.1, 0.9, 1, 0}},          // no newline at the end
      {"0.1;0.9;1;0;7;8 junk\n", true, {0.1, 0.9, 1, 0}}, // extra text ignored
      {"-1e-2,2.5e0,3,4\n", true, {-0.01, 2.5, 3, 4}},
      {"", false, {0.5, 0.5, 0.5, 0.5}},
      {"\n\n", false, {0.5, 0.5, 0.5, 0.5}},
      {"0.1,abc,1,0\n", false, {0.1, 0.5, 0.5, 0.5}},
      {"0.1,0.2\n", false, {0.1, 0.2, 0.5, 0.5}}, // too few values
      {"nan,1,1,1\n", false, {0.5, 0.5, 0.5, 0.5}},
  };
  for (const Case &c : cases) {
    Vector<double> v(4);
    // A starting value of 0.5 shows which entries were written, as no line in the cases contains
    // it.
    v = 0.5;
    std::istringstream in(c.text);
    EXPECT_EQ(ReadProfile(in, v), c.read) << c.text;
    for (int k = 1; k <= 4; k++)
      EXPECT_DOUBLE_EQ(v[k], c.values[k - 1]) << c.text;
  }
}

TEST(ReadProfileTest, ReadsLineAfterLine) {
  // Each call has to use up its whole line, or " trailing" would be taken for the start of the
  // next profile. The third call meets the empty line and fails.
  std::istringstream in("1,0\n0.25,0.75 trailing\n\n");
  Vector<double> v(2);
  ASSERT_TRUE(ReadProfile(in, v));
  EXPECT_EQ(v[1], 1.0);
  ASSERT_TRUE(ReadProfile(in, v));
  EXPECT_EQ(v[2], 0.75);
  EXPECT_FALSE(ReadProfile(in, v));
}

} // namespace
