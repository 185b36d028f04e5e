// Exact extreme equilibria of bimatrix games against Debian's lrsnash.

#include <gtest/gtest.h>

#include "bimatrix_oracle.h"
#include "libzelvon/libzelvon.h"
#include "tools/enummixed/lrsnash.h"

using namespace EnumTest;

namespace {

TextBimatrix Game(std::vector<std::vector<std::string>> a,
                  std::vector<std::vector<std::string>> b) {
  return TextBimatrix{std::move(a), std::move(b)};
}

void ExpectMatchesLrsnash(const TextBimatrix &game, const std::string &what) {
  ProfileSet found = ToolEquilibria(game);
  ProfileSet expected = LrsnashEquilibria(game);
  EXPECT_EQ(found, expected) << what << "\n" << LrsnashInput(game);
  for (const auto &p : found) {
    EXPECT_EQ(EquilibriumFailure(game, p), "") << what;
  }
}

} // namespace

TEST(ExactEquilibria, TextbookGames) {
  struct Case {
    const char *name;
    TextBimatrix game;
    ProfileSet expected;
  };
  const std::vector<Case> cases = {
      {"matching pennies",
       Game({{"1", "-1"}, {"-1", "1"}}, {{"-1", "1"}, {"1", "-1"}}),
       {{"1/2", "1/2", "1/2", "1/2"}}},
      {"battle of the sexes",
       Game({{"2", "0"}, {"0", "1"}}, {{"1", "0"}, {"0", "2"}}),
       {{"1", "0", "1", "0"}, {"0", "1", "0", "1"}, {"2/3", "1/3", "1/3", "2/3"}}},
      {"prisoner's dilemma",
       Game({{"3", "0"}, {"5", "1"}}, {{"3", "5"}, {"0", "1"}}),
       {{"0", "1", "0", "1"}}},
      {"one strategy each", Game({{"7"}}, {{"-2"}}), {{"1", "1"}}},
      {"fractional payoffs",
       Game({{"1/2", "-1", "3"}, {"2", "0", "1/3"}}, {{"0", "1", "2"}, {"1", "1", "-7/2"}}),
       {{"9/11", "2/11", "0", "8/11", "3/11"},
        {"1", "0", "0", "0", "1"},
        {"0", "1", "1", "0", "0"},
        {"0", "1", "0", "1", "0"}}},
  };
  for (const auto &c : cases) {
    ProfileSet found = ToolEquilibria(c.game);
    EXPECT_EQ(found, c.expected) << c.name;
    EXPECT_EQ(found, LrsnashEquilibria(c.game)) << c.name;
  }
}

// Degenerate games: one vertex of player 1 matched by several of player 2,
// and the all-zero game, where every pair of pure strategies is extreme.
TEST(ExactEquilibria, DegenerateGames) {
  ExpectMatchesLrsnash(Game({{"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}},
                            {{"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}}),
                       "zero game");
  ProfileSet zero = ToolEquilibria(Game({{"0", "0"}, {"0", "0"}}, {{"0", "0"}, {"0", "0"}}));
  EXPECT_EQ(zero.size(), 4u);
  // Player 2 is indifferent against player 1's first strategy.
  ExpectMatchesLrsnash(Game({{"1", "1"}, {"0", "2"}}, {{"1", "1"}, {"0", "2"}}), "tie");
  ExpectMatchesLrsnash(
      Game({{"3", "3"}, {"2", "5"}, {"0", "6"}}, {{"3", "2"}, {"2", "6"}, {"3", "1"}}),
      "textbook degenerate 3x2");
}

TEST(ExactEquilibria, RandomGamesMatchLrsnash) {
  const std::vector<PayoffFamily> families = PayoffFamilies();
  std::uint32_t seed = 1;
  for (const auto &family : families) {
    for (int n1 = 1; n1 <= 8; ++n1) {
      for (int n2 = 1; n2 <= 8; ++n2) {
        if ((n1 + n2) % 3 != 0 && n1 != n2) {
          continue;
        }
        ++seed;
        ExpectMatchesLrsnash(RandomGame(seed, n1, n2, family.values),
                             std::string(family.name) + " " + std::to_string(n1) + "x" +
                                 std::to_string(n2) + " seed " + std::to_string(seed));
      }
    }
  }
}

namespace {

// `count` whole numbers of `digits` digits, both signs, from a fixed seed.
std::vector<std::string> WideIntegers(int count, int digits, std::uint32_t seed) {
  std::mt19937 gen(seed);
  std::vector<std::string> values;
  for (int k = 0; k < count; ++k) {
    std::string text = k % 2 ? "-" : "";
    text += std::to_string(1 + gen() % 9);
    for (int d = 1; d < digits; ++d) {
      text += std::to_string(gen() % 10);
    }
    values.push_back(text);
  }
  return values;
}

// The equilibria in the order found.
std::vector<Profile> Sequence(const TextBimatrix &game, LrsArithmetic start) {
  std::vector<Profile> found;
  EnumerateExtremeEquilibria(
      game,
      [&](const Profile &x, const Profile &y) {
        Profile p = x;
        p.insert(p.end(), y.begin(), y.end());
        found.push_back(p);
      },
      start);
  return found;
}

} // namespace

// Payoffs whose determinants outgrow 64 and 128 bits, at the set-up or in
// the middle of either player's search: the same lines in the same order
// as in GMP alone, and lrsnash's equilibria where it can read the game.
// Three distinct values make degenerate games, whose faces of player 2
// have several vertices.
TEST(ExactEquilibria, EveryArithmeticFindsTheSameEquilibriaInOrder) {
  std::uint32_t seed = 500;
  for (int count : {60, 3}) {
    for (int digits : {2, 4, 7, 12, 25}) {
      const std::vector<std::string> values = WideIntegers(count, digits, seed);
      for (int n = 2; n <= 7; ++n) {
        const TextBimatrix game = RandomGame(++seed, n, n + digits % 2, values);
        const std::string what = std::to_string(count) + " values of " + std::to_string(digits) +
                                 " digits, " + std::to_string(n) + " seed " + std::to_string(seed);
        const std::vector<Profile> wide = Sequence(game, LrsArithmetic::Gmp);
        EXPECT_EQ(Sequence(game, LrsArithmetic::Int64), wide) << what;
        EXPECT_EQ(Sequence(game, LrsArithmetic::Int128), wide) << what;
        for (const auto &p : wide) {
          EXPECT_EQ(EquilibriumFailure(game, p), "") << what;
        }
        if (digits <= 12) {
          EXPECT_EQ(ProfileSet(wide.begin(), wide.end()), LrsnashEquilibria(game)) << what;
        }
      }
    }
  }
}

TEST(ExactEquilibria, RejectsMalformedTables) {
  EXPECT_THROW(EnumerateExtremeEquilibria(TextBimatrix{}, [](auto &, auto &) {}),
               Zelvon::DimensionException);
  EXPECT_THROW(EnumerateExtremeEquilibria(Game({{"1", "2"}, {"3"}}, {{"1", "2"}, {"3", "4"}}),
                                          [](auto &, auto &) {}),
               Zelvon::DimensionException);
  EXPECT_THROW(EnumerateExtremeEquilibria(Game({{"1", "x"}}, {{"1", "2"}}), [](auto &, auto &) {}),
               Zelvon::ValueException);
  EXPECT_THROW(
      EnumerateExtremeEquilibria(Game({{"1", "--2"}}, {{"1", "2"}}), [](auto &, auto &) {}),
      Zelvon::ValueException);
}
