// zelvon-enummixed as a program: options, banner, messages, statuses, and
// its equilibria against Debian's lrsnash.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "../common/run_program.h"
#include "../common/test_games.h"
#include "bimatrix_oracle.h"

using namespace EnumTest;
using CliTest::RunProgram;
using CliTest::RunResult;

namespace {

const std::string kTool = CliTest::ToolPath("zelvon-enummixed");

std::string GameText(const TextBimatrix &game) {
  return CliTest::BimatrixText(game.payoff1, game.payoff2);
}

RunResult RunTool(const std::vector<std::string> &args, const std::string &input) {
  return RunProgram(kTool, args, input);
}

TextBimatrix Game(std::vector<std::vector<std::string>> a,
                  std::vector<std::vector<std::string>> b) {
  return TextBimatrix{std::move(a), std::move(b)};
}

// A program's output as its labels and, line by line, the fields after them.
struct ResultLines {
  std::vector<std::string> labels;
  std::vector<Profile> values;
};

ResultLines ParseOutput(const std::string &out) {
  ResultLines lines;
  for (const std::string &line : CliTest::Lines(out)) {
    lines.labels.push_back(CliTest::Label(line));
    lines.values.push_back(CliTest::Fields(line));
  }
  return lines;
}

ProfileSet NeSet(const ResultLines &lines) {
  ProfileSet set;
  for (size_t i = 0; i < lines.labels.size(); ++i) {
    if (lines.labels[i] == "NE") {
      EXPECT_TRUE(set.insert(lines.values[i]).second) << "an equilibrium printed twice";
    }
  }
  return set;
}

// Each decimal profile within 1e-6 of one exact profile, one to one.
void ExpectCloseSets(const std::vector<Profile> &decimals, const ProfileSet &exact,
                     const std::string &what) {
  ASSERT_EQ(decimals.size(), exact.size()) << what;
  std::set<const Profile *> used;
  for (const auto &d : decimals) {
    const Profile *match = nullptr;
    for (const auto &e : exact) {
      bool close = d.size() == e.size();
      for (size_t i = 0; close && i < d.size(); ++i) {
        close = std::fabs(std::stod(d[i]) - mpq_class(e[i]).get_d()) <= 1e-6;
      }
      if (close && !used.count(&e)) {
        match = &e;
        break;
      }
    }
    ASSERT_NE(match, nullptr) << what << ": no exact equilibrium near a printed one";
    used.insert(match);
  }
}

const TextBimatrix kPennies = Game({{"1", "-1"}, {"-1", "1"}}, {{"-1", "1"}, {"1", "-1"}});

// Player 1's third strategy is strictly dominated by its first; after it
// goes, player 2's third strategy is strictly dominated by its second.
const TextBimatrix kIterated = Game({{"3", "0", "1"}, {"0", "3", "1"}, {"2", "-1", "0"}},
                                    {{"2", "1", "0"}, {"1", "2", "0"}, {"0", "0", "9"}});

// Player 1 chooses L or R; after L player 2 chooses l or r. The root's
// outcome (-1, -1) adds to every play, so play L, l pays player 1 -2, below
// every outcome's payoff.
const std::string kTree = "EFG 2 R \"Tree\" { \"Player 1\" \"Player 2\" }\n"
                          "\"\"\n\n"
                          "p \"\" 1 1 \"\" { \"L\" \"R\" } 1 \"start\" { -1, -1 }\n"
                          "p \"\" 2 1 \"\" { \"l\" \"r\" } 0\n"
                          "t \"\" 2 \"a\" { -1, 2 }\n"
                          "t \"\" 3 \"b\" { 1, -1 }\n"
                          "t \"\" 4 \"c\" { 0, 0 }\n";

} // namespace

TEST(EnumMixedProgram, GamesItCannotUse) {
  struct Case {
    const char *name;
    std::string input;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"empty input", "", "Error: Game not in a recognized format.\n"},
      {"not a game", "hello\n", "Error: Game not in a recognized format.\n"},
      {"three players",
       "NFG 1 R \"\" { \"1\" \"2\" \"3\" }\n\n{ { \"a\" }\n{ \"b\" }\n{ \"c\" }\n}\n\"\"\n\n1 2 3 "
       "\n",
       "Error: Game does not have two players.\n"},
      {"one player", "NFG 1 R \"\" { \"1\" }\n\n{ { \"a\" \"b\" }\n}\n\"\"\n\n1 \n2 \n",
       "Error: Game does not have two players.\n"},
  };
  for (const auto &c : cases) {
    RunResult r = RunTool({"-q"}, c.input);
    EXPECT_EQ(r.status, 1) << c.name << "\n" << r;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_EQ(r.err, c.error) << c.name;
  }
  // The banner comes before the message.
  RunResult r = RunTool({}, "");
  const std::string message = "Error: Game not in a recognized format.\n";
  EXPECT_EQ(r.err.rfind("Compute Nash equilibria", 0), 0u) << r;
  ASSERT_GT(r.err.size(), message.size());
  EXPECT_EQ(r.err.substr(r.err.size() - message.size()), message);
}

TEST(EnumMixedProgram, TextbookResultLines) {
  struct Case {
    const char *name;
    std::vector<std::string> args;
    std::string input;
    std::string out;
  };
  const std::string pennies = GameText(kPennies);
  // The prisoner's dilemma: one pure equilibrium, left after dominance.
  const std::string pure = GameText(Game({{"3", "0"}, {"5", "1"}}, {{"3", "5"}, {"0", "1"}}));
  const std::vector<Case> cases = {
      {"pennies exact", {"-q"}, pennies, "NE,1/2,1/2,1/2,1/2\n"},
      {"pennies -S", {"-q", "-S"}, pennies, "NE,1/2,1/2,1/2,1/2\n"},
      {"pennies -c without -d", {"-q", "-c"}, pennies, "NE,1/2,1/2,1/2,1/2\n"},
      {"pennies -d 6", {"-q", "-d", "6"}, pennies, "NE,0.500000,0.500000,0.500000,0.500000\n"},
      {"pennies -d 2 -c",
       {"-q", "-d", "2", "-c"},
       pennies,
       "NE,0.50,0.50,0.50,0.50\nconvex-1,0.50,0.50,0.50,0.50\n"},
      {"pure exact", {"-q"}, pure, "NE,0,1,0,1\n"},
      {"-d abc gives no decimals", {"-q", "-d", "abc"}, pure, "NE,0,1,0,1\n"},
      {"later -d wins", {"-q", "-d", "1", "-d", "3"}, pure, "NE,0.000,1.000,0.000,1.000\n"},
      {"iterated dominance",
       {"-q"},
       GameText(kIterated),
       "NE,1,0,0,1,0,0\nNE,0,1,0,0,1,0\nNE,1/2,1/2,0,1/2,1/2,0\n"},
  };
  for (const auto &c : cases) {
    RunResult r = RunTool(c.args, c.input);
    EXPECT_EQ(r.status, 0) << c.name << "\n" << r;
    EXPECT_EQ(r.err, "") << c.name;
    // Lines come in lrslib's order; compare as sets where the order is not
    // the point.
    std::multiset<std::string> got, want;
    std::istringstream g(r.out), w(c.out);
    for (std::string line; std::getline(g, line);)
      got.insert(line);
    for (std::string line; std::getline(w, line);)
      want.insert(line);
    EXPECT_EQ(got, want) << c.name << "\n" << r.out;
  }
}

TEST(EnumMixedProgram, DominanceKeepsTheEquilibria) {
  // Removing strictly dominated strategies changes no equilibrium. Player
  // 1's first strategy here is only weakly dominated and stays: once player
  // 2's strictly dominated second strategy is gone, it is a best response.
  const TextBimatrix weak = Game({{"1", "0"}, {"1", "1"}}, {{"1", "0"}, {"1", "0"}});
  for (const TextBimatrix &game : {kIterated, weak}) {
    ProfileSet expected = LrsnashEquilibria(game);
    EXPECT_EQ(NeSet(ParseOutput(RunTool({"-q"}, GameText(game)).out)), expected);
    EXPECT_EQ(NeSet(ParseOutput(RunTool({"-q", "-D"}, GameText(game)).out)), expected);
  }
  EXPECT_EQ(NeSet(ParseOutput(RunTool({"-q"}, GameText(weak)).out)),
            (ProfileSet{{"1", "0", "1", "0"}, {"0", "1", "1", "0"}}));
}

TEST(EnumMixedProgram, TreeGamesUseTheReducedStrategicForm) {
  const ProfileSet expected{{"0", "1", "1", "0"}, {"0", "1", "1/2", "1/2"}};
  EXPECT_EQ(NeSet(ParseOutput(RunTool({"-q"}, kTree).out)), expected);
  EXPECT_EQ(NeSet(ParseOutput(RunTool({"-q", "-S"}, kTree).out)), expected);
  // Play L, l pays less than any outcome; the floating path must scale by
  // the table's payoffs to stay exact.
  ResultLines floating = ParseOutput(RunTool({"-q", "-d", "6", "-c"}, kTree).out);
  std::vector<Profile> ne, convex;
  for (size_t i = 0; i < floating.labels.size(); ++i) {
    (floating.labels[i] == "NE" ? ne : convex).push_back(floating.values[i]);
    EXPECT_TRUE(floating.labels[i] == "NE" || floating.labels[i] == "convex-1")
        << floating.labels[i];
  }
  ExpectCloseSets(ne, expected, "tree, floating");
  ExpectCloseSets(convex, expected, "tree, convex set");
}

TEST(EnumMixedProgram, ConvexSets) {
  // The zero game: every pure pair is an equilibrium; one set of four.
  const TextBimatrix zero = Game({{"0", "0"}, {"0", "0"}}, {{"0", "0"}, {"0", "0"}});
  ResultLines lines = ParseOutput(RunTool({"-q", "-d", "0", "-c"}, GameText(zero)).out);
  std::map<std::string, int> count;
  for (auto &label : lines.labels)
    count[label]++;
  EXPECT_EQ(count, (std::map<std::string, int>{{"NE", 4}, {"convex-1", 4}}));

  // Battle of the sexes: three equilibria sharing no strategy, three sets.
  const TextBimatrix sexes = Game({{"2", "0"}, {"0", "1"}}, {{"1", "0"}, {"0", "2"}});
  lines = ParseOutput(RunTool({"-q", "-d", "4", "-c"}, GameText(sexes)).out);
  std::vector<Profile> ne;
  std::map<std::string, std::vector<Profile>> sets;
  for (size_t i = 0; i < lines.labels.size(); ++i) {
    if (lines.labels[i] == "NE")
      ne.push_back(lines.values[i]);
    else
      sets[lines.labels[i]].push_back(lines.values[i]);
  }
  ASSERT_EQ(ne.size(), 3u);
  ASSERT_EQ(sets.size(), 3u);
  for (const char *label : {"convex-1", "convex-2", "convex-3"}) {
    ASSERT_EQ(sets[label].size(), 1u) << label;
  }
}

TEST(EnumMixedProgram, RandomGamesMatchLrsnash) {
  const std::vector<PayoffFamily> families = {
      {"integers", IntegerRange(-9, 9)},
      {"degenerate", IntegerRange(0, 1)},
      {"fractions", {"1/2", "-3/4", "5/3", "0", "7/6", "-2/5", "11/7", "3"}},
  };
  std::uint32_t seed = 500;
  for (const auto &family : families) {
    for (int n1 = 1; n1 <= 8; ++n1) {
      for (int n2 = 1; n2 <= 8; ++n2) {
        if ((n1 * 3 + n2) % 4 != 0) {
          continue;
        }
        ++seed;
        const TextBimatrix game = RandomGame(seed, n1, n2, family.values);
        const std::string what = std::string(family.name) + " " + std::to_string(n1) + "x" +
                                 std::to_string(n2) + " seed " + std::to_string(seed);
        const ProfileSet expected = LrsnashEquilibria(game);

        RunResult exact = RunTool({"-q"}, GameText(game));
        ASSERT_EQ(exact.status, 0) << what << "\n" << exact;
        ProfileSet found = NeSet(ParseOutput(exact.out));
        EXPECT_EQ(found, expected) << what;
        for (const auto &p : found) {
          EXPECT_EQ(EquilibriumFailure(game, p), "") << what;
        }

        RunResult floating = RunTool({"-q", "-d", "9", "-c"}, GameText(game));
        ASSERT_EQ(floating.status, 0) << what << "\n" << floating;
        ResultLines lines = ParseOutput(floating.out);
        // The equilibria, then each maximal convex set as the list of its
        // extreme equilibria: every "convex-" line is one of the "NE" lines,
        // and every "NE" line lies in some set.
        std::vector<Profile> ne;
        std::set<Profile> neSet, inSets;
        for (size_t i = 0; i < lines.labels.size(); ++i) {
          if (lines.labels[i] == "NE") {
            ne.push_back(lines.values[i]);
            neSet.insert(lines.values[i]);
          } else {
            EXPECT_EQ(lines.labels[i].rfind("convex-", 0), 0u) << what;
            EXPECT_TRUE(neSet.count(lines.values[i])) << what << ": " << lines.labels[i];
            inSets.insert(lines.values[i]);
          }
        }
        ExpectCloseSets(ne, expected, what + " (-d)");
        EXPECT_EQ(inSets, neSet) << what;
      }
    }
  }
}
