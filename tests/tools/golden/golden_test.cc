// Every golden case (golden_cases.h) run again: standard output, standard
// error and exit status must equal the recorded ones byte for byte, and
// every "NE" line must be an equilibrium of its game.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../common/run_program.h"
#include "../lcp/lcp_check.h"
#include "golden_cases.h"
#include "libzelvon/behav.h"
#include "libzelvon/behavspt.h"
#include "libzelvon/mixed.h"
#include "libzelvon/stratspt.h"

using Zelvon::Rational;

namespace {

bool HasOption(const Golden::Case &c, const std::string &option) {
  return std::find(c.args.begin(), c.args.end(), option) != c.args.end();
}

// The larger of -low and high, but at least 1, so a tolerance multiplied by it cannot shrink to
// zero. Payoffs from -50 to 20 give 50; a game with only zeros gives 1.
double PayoffScale(const Zelvon::Game &game) {
  const double low = static_cast<double>(game->GetMinPayoff(0));
  const double high = static_cast<double>(game->GetMaxPayoff(0));
  return std::max(1.0, std::max(-low, high));
}

std::vector<Rational> Exact(const std::vector<std::string> &texts) {
  std::vector<Rational> values;
  for (const std::string &text : texts) {
    values.push_back(Zelvon::ToRational(text));
  }
  return values;
}

// A pure profile of a table with any number of players: no player gains by
// a switch to another strategy.
void ExpectPureNash(const Zelvon::Game &game, const std::vector<std::string> &texts) {
  Zelvon::MixedStrategyProfile<Rational> profile{Zelvon::StrategySupport(game)};
  const std::vector<Rational> values = Exact(texts);
  // A fatal assertion returns from this function, so the loop below cannot read past the end of
  // values. The profile counts from 1, the vector from 0.
  ASSERT_EQ(values.size(), static_cast<size_t>(profile.Length()));
  for (int i = 1; i <= profile.Length(); i++) {
    profile[i] = values[i - 1];
  }
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const Rational payoff = profile.GetPayoff(pl);
    const Zelvon::GamePlayer player = game->GetPlayer(pl);
    for (int st = 1; st <= player->NumStrategies(); st++) {
      // The strategy being played is compared with itself as well, which gives equality. Values
      // are Rational, so no tolerance is needed.
      EXPECT_LE(profile.GetPayoffDeriv(pl, player->GetStrategy(st)), payoff);
    }
  }
}

// A pure behaviour profile: no player gains by changing the action at any
// one information set.
void ExpectAgentNash(const Zelvon::Game &game, const std::vector<std::string> &texts) {
  Zelvon::MixedBehavProfile<Rational> profile{Zelvon::BehavSupport(game)};
  const std::vector<Rational> values = Exact(texts);
  ASSERT_EQ(values.size(), static_cast<size_t>(profile.Length()));
  for (int i = 1; i <= profile.Length(); i++) {
    profile[i] = values[i - 1];
  }
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const Rational payoff = profile.GetPayoff(pl);
    const Zelvon::GamePlayer player = game->GetPlayer(pl);
    for (int h = 1; h <= player->NumInfosets(); h++) {
      const Zelvon::GameInfoset infoset = player->GetInfoset(h);
      for (int a = 1; a <= infoset->NumActions(); a++) {
        // Each action starts from a fresh copy, so one deviation does not carry into the next. The
        // inner loop sets the whole distribution at the set: raising one entry to 1 alone would
        // leave the old action at 1 too. Changes at several sets at once are not tried.
        Zelvon::MixedBehavProfile<Rational> deviation(profile);
        for (int b = 1; b <= infoset->NumActions(); b++) {
          deviation(pl, h, b) = Rational(a == b ? 1 : 0);
        }
        EXPECT_LE(deviation.GetPayoff(pl), payoff) << "player " << pl << " set " << h;
      }
    }
  }
}

void ExpectEquilibria(const Golden::Case &c, Golden::Kind kind, const std::string &text,
                      const std::string &out) {
  const Zelvon::Game game = LcpTest::ReadGameText(text);
  const bool exact = !HasOption(c, "-d");
  // Tells which form the printed values take: action probabilities on a tree, or strategy
  // probabilities when -S is given or the program is zelvon-enummixed. So tree-1.efg run with -S
  // is checked as a table.
  const bool onTree = (kind == Golden::Kind::Tree || kind == Golden::Kind::ConstSumTree ||
                       kind == Golden::Kind::DeepTree || kind == Golden::Kind::DeepConstSumTree) &&
                      !HasOption(c, "-S") && c.program != "zelvon-enummixed";
  if (!onTree) {
    game->BuildComputedValues();
  }
  // Relative to payoff size: with payoffs within -50..50 and one of them reached, regret up to
  // 1e-4 * 50 = 0.005 passes. Used only for -d runs; exact runs must have regret 0.
  const double tolerance = 1e-4 * PayoffScale(game);
  for (const auto &values : LcpTest::NashLines(out)) {
    // Pure profiles are checked first and exactly. Inputs with more than two players are run only
    // by zelvon-enumpure, so they never reach the regret checks below, which handle two players.
    if (c.program == "zelvon-enumpure") {
      if (onTree) {
        ExpectAgentNash(game, values);
      } else {
        ExpectPureNash(game, values);
      }
    } else if (onTree) {
      if (exact) {
        EXPECT_EQ(LcpTest::TreeRegret<Rational>(game, values).Regret(), Rational(0));
      } else {
        EXPECT_LE(LcpTest::TreeRegret<double>(game, values, 1e-4).Regret(), tolerance);
      }
    } else if (exact) {
      EXPECT_EQ(LcpTest::TableRegret<Rational>(game, values), Rational(0));
    } else {
      EXPECT_LE(LcpTest::TableRegret<double>(game, values, 1e-4), tolerance);
    }
  }
}

class GoldenRun : public ::testing::TestWithParam<Golden::Case> {};

TEST_P(GoldenRun, SameOutputAsRecorded) {
  const Golden::Case &c = GetParam();
  const std::string dir = Golden::Directory();
  const std::string stem = dir + "/out/" + c.output;
  const std::string text = Golden::ReadFile(dir + "/games/" + c.input);
  std::vector<std::string> args{"-q"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const auto run = CliTest::RunProgram(CliTest::ToolPath(c.program), args, text);
  ASSERT_FALSE(run.timedOut) << run;
  // EXPECT rather than ASSERT, so one mismatch still lets the other streams and the equilibria be
  // checked. The .out file is required: ReadFile throws when it is missing.
  EXPECT_EQ(run.out, Golden::ReadFile(stem + ".out"));
  EXPECT_EQ(run.err, Golden::Exists(stem + ".err") ? Golden::ReadFile(stem + ".err") : "");
  // stoi stops at the newline golden-record writes after the number.
  EXPECT_EQ(run.status,
            Golden::Exists(stem + ".status") ? std::stoi(Golden::ReadFile(stem + ".status")) : 0);
  // A case carries no Kind, so the inputs are built again and matched by name. The text checked is
  // still the recorded game file, not the rebuilt one.
  for (const Golden::Input &input : Golden::Inputs()) {
    if (input.name == c.input) {
      ExpectEquilibria(c, input.kind, text, run.out);
    }
  }
}

// Test names in gtest may hold only letters, digits and underscores: "lcp/table-2.d4D" becomes
// "lcp_table_2_d4D". Names must also be unique, so two outputs differing only in punctuation would
// clash.
std::string CaseName(const ::testing::TestParamInfo<Golden::Case> &info) {
  std::string name = info.param.output;
  for (char &ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) {
      ch = '_';
    }
  }
  return name;
}

// Inputs() reads pivot-failure.efg's source from the test data, so that file must be present even
// to register the tests.
INSTANTIATE_TEST_SUITE_P(AllCases, GoldenRun, ::testing::ValuesIn(Golden::Cases(Golden::Inputs())),
                         CaseName);

} // namespace
