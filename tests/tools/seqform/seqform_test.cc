// The shared sequence form on a small tree: numbering under the full
// support and under a support that leaves a set unreached, the plays and
// constraint entries of the walk, the range of play sums, and behaviour read
// back from realization weights.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <tuple>
#include <vector>

#include "libzelvon/file.h"
#include "tools/seqform/seqform.h"

using namespace Zelvon;

namespace {

// Player 1 chooses L or R at the root (outcome 1 on the way); after L a
// chance move (1/3, 2/3) leads to player 2's set {a, b}, after R player 1
// picks from {x, y, z}.
const char *const kTree = "EFG 2 R \"t\" { \"1\" \"2\" }\n\n"
                          "p \"\" 1 1 \"\" { \"L\" \"R\" } 1 \"\" { 1, -1 }\n"
                          "c \"\" 1 \"\" { \"u\" 1/3 \"d\" 2/3 } 0\n"
                          "p \"\" 2 1 \"\" { \"a\" \"b\" } 0\n"
                          "t \"\" 2 \"\" { 2, 0 }\n"
                          "t \"\" 3 \"\" { -4, 5 }\n"
                          "p \"\" 2 1 \"\" { \"a\" \"b\" } 0\n"
                          "t \"\" 4 \"\" { 0, 0 }\n"
                          "t \"\" 5 \"\" { 3, 3 }\n"
                          "p \"\" 1 2 \"\" { \"x\" \"y\" \"z\" } 0\n"
                          "t \"\" 6 \"\" { 7, -2 }\n"
                          "t \"\" 7 \"\" { 1, 1 }\n"
                          "t \"\" 8 \"\" { -1, 6 }\n";

Game Read(const std::string &text) {
  std::istringstream in(text);
  return ReadGame(in);
}

} // namespace

TEST(SequenceForm, NumbersTheReachableSetsInOrder) {
  const Game game = Read(kTree);
  const SequenceForm form{BehavSupport(game)};
  EXPECT_EQ(form.NumSequences(1), 6);
  EXPECT_EQ(form.NumSequences(2), 3);
  EXPECT_EQ(form.NumConstraints(1), 3);
  EXPECT_EQ(form.NumConstraints(2), 2);
  EXPECT_EQ(form.Rank(1, 1), 1);
  EXPECT_EQ(form.Offset(1, 1), 1);
  EXPECT_EQ(form.Rank(1, 2), 2);
  EXPECT_EQ(form.Offset(1, 2), 3);
  EXPECT_EQ(form.Rank(2, 1), 1);
  EXPECT_EQ(form.Offset(2, 1), 1);

  // Without R, player 1's second set is out of reach: no rank, no sequences.
  BehavSupport support(game);
  support.RemoveAction(game->GetPlayer(1)->GetInfoset(1)->GetAction(2));
  const SequenceForm narrow(support);
  EXPECT_EQ(narrow.NumSequences(1), 2);
  EXPECT_EQ(narrow.Rank(1, 2), 0);
  EXPECT_EQ(narrow.NumConstraints(1), 3);
}

TEST(SequenceForm, WalksPlaysAndConstraints) {
  const Game game = Read(kTree);
  const SequenceForm form{BehavSupport(game)};
  std::vector<std::tuple<Rational, int, int, Rational, Rational>> plays;
  std::map<std::tuple<int, int, int>, int> entries; // (pl, k, sequence) -> coefficient
  form.Walk<Rational>([&](const Rational &prob, int s1, int s2, const Rational &pay1,
                          const Rational &pay2) { plays.emplace_back(prob, s1, s2, pay1, pay2); },
                      [&](int pl, int k, int sequence, int coefficient) {
                        entries[{pl, k, sequence}] = coefficient;
                      });
  ASSERT_EQ(plays.size(), 7u);
  // L, u, b: the root outcome and the leaf's, summed; chance 1/3.
  EXPECT_EQ(plays[1], std::make_tuple(Rational(1, 3), 2, 3, Rational(-3), Rational(4)));
  EXPECT_EQ(plays[3], std::make_tuple(Rational(2, 3), 2, 3, Rational(4), Rational(2)));
  EXPECT_EQ(plays[6], std::make_tuple(Rational(1), 6, 1, Rational(0), Rational(5)));
  const std::map<std::tuple<int, int, int>, int> expected = {
      {{1, 0, 1}, 1},  {{2, 0, 1}, 1},  {{1, 1, 1}, -1}, {{1, 1, 2}, 1},
      {{1, 1, 3}, 1},  {{2, 1, 1}, -1}, {{2, 1, 2}, 1},  {{2, 1, 3}, 1},
      {{1, 2, 3}, -1}, {{1, 2, 4}, 1},  {{1, 2, 5}, 1},  {{1, 2, 6}, 1}};
  EXPECT_EQ(entries, expected);
  const SequenceForm::PlaySums sums = form.PlaySumRange();
  EXPECT_EQ(sums.lowest, Rational(-3));
  EXPECT_EQ(sums.highest, Rational(8));
}

TEST(SequenceForm, BehaviourFromWeightsAndCentroidWhereUnreached) {
  const Game game = Read(kTree);
  const SequenceForm form{BehavSupport(game)};
  // Player 1 plays L for sure, player 2 b; player 1's second set then has
  // weight 0 and gets the centroid.
  const std::vector<Rational> weights1 = {1, 1, 0, 0, 0, 0}, weights2 = {1, 0, 1};
  MixedBehavProfile<Rational> profile = form.ToBehavior<Rational>(
      [&](int pl, int sequence) -> const Rational & {
        return (pl == 1 ? weights1 : weights2)[static_cast<size_t>(sequence - 1)];
      },
      [](int, const Rational &parent, const std::vector<Rational> &w, std::vector<Rational> &p) {
        for (size_t j = 0; j < w.size(); j++) {
          p[j] = parent > Rational(0) ? w[j] / parent : Rational(0);
        }
      });
  UndefinedToCentroid(profile, Rational(0));
  const std::vector<Rational> expected = {1, 0, Rational(1, 3), Rational(1, 3), Rational(1, 3),
                                          0, 1};
  ASSERT_EQ(profile.Length(), 7);
  for (int i = 1; i <= 7; i++) {
    EXPECT_EQ(profile[i], expected[static_cast<size_t>(i - 1)]) << i;
  }
}
