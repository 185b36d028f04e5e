// Checks of logit result lines that do not use the tracers' own code: the
// logit equations of a table through the library's mixed profiles and of a
// tree's agent form through the library's behaviour profiles, and a few
// games and parsers the tests share.

#ifndef ZELVON_TESTS_TOOLS_LOGIT_LOGIT_ORACLE_H
#define ZELVON_TESTS_TOOLS_LOGIT_LOGIT_ORACLE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../common/test_games.h"
#include "libzelvon/behav.h"
#include "libzelvon/behavspt.h"
#include "libzelvon/file.h"
#include "libzelvon/game.h"
#include "libzelvon/mixed.h"
#include "libzelvon/stratspt.h"

namespace LogitTest {

using CliTest::Lines;
using CliTest::ReadGameText;

// A result line split at its commas: the label and the numbers after it.
struct ResultLine {
  std::string label;
  std::vector<double> values;
};

inline ResultLine ParseLine(const std::string &line) {
  return {CliTest::Label(line), CliTest::Numbers(line)};
}

// Lines that are points of a branch (a lambda or "NE" label).
inline bool IsPointLine(const std::string &line) {
  return !line.empty() &&
         (line.rfind("NE,", 0) == 0 || line == "NE" || std::isdigit(line[0]) || line[0] == '-');
}

// The largest residual of the table's logit ratio equations at lambda and
// the probabilities (strategy order), and of the players' sums.
inline double TableResidual(const Zelvon::Game &game, double lambda,
                            const std::vector<double> &probs) {
  Zelvon::MixedStrategyProfile<double> profile{Zelvon::StrategySupport(game)};
  for (int k = 1; k <= profile.Length(); k++) {
    profile[k] = probs.at(k - 1);
  }
  double worst = 0.0;
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const Zelvon::GamePlayer player = game->GetPlayer(pl);
    const Zelvon::GameStrategy first = player->GetStrategy(1);
    double sum = 0.0;
    for (int st = 1; st <= player->NumStrategies(); st++) {
      const Zelvon::GameStrategy s = player->GetStrategy(st);
      sum += profile[s];
      const double r = std::log(profile[s] / profile[first]) -
                       lambda * (profile.GetStrategyValue(s) - profile.GetStrategyValue(first));
      worst = std::max(worst, std::fabs(r));
    }
    worst = std::max(worst, std::fabs(sum - 1.0));
  }
  return worst;
}

// The same for the agent form of a tree, action values under the profile's
// own beliefs; information sets reached with probability 0 are skipped.
inline double TreeResidual(const Zelvon::Game &game, double lambda,
                           const std::vector<double> &probs) {
  Zelvon::MixedBehavProfile<double> profile{Zelvon::BehavSupport(game)};
  for (int k = 1; k <= profile.Length(); k++) {
    profile[k] = probs.at(k - 1);
  }
  double worst = 0.0;
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const Zelvon::GamePlayer player = game->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      const Zelvon::GameInfoset infoset = player->GetInfoset(iset);
      double sum = 0.0;
      for (int act = 1; act <= infoset->NumActions(); act++) {
        sum += profile(pl, iset, act);
      }
      worst = std::max(worst, std::fabs(sum - 1.0));
      if (profile.GetInfosetProb(infoset) <= 0.0) {
        continue;
      }
      const Zelvon::GameAction first = infoset->GetAction(1);
      for (int act = 2; act <= infoset->NumActions(); act++) {
        const Zelvon::GameAction a = infoset->GetAction(act);
        const double r = std::log(profile(pl, iset, act) / profile(pl, iset, 1)) -
                         lambda * (profile.GetActionValue(a) - profile.GetActionValue(first));
        worst = std::max(worst, std::fabs(r));
      }
    }
  }
  return worst;
}

// Player-by-player regret of a mixed profile of the table: the largest gain
// from a pure deviation.
inline double TableRegret(const Zelvon::Game &game, const std::vector<double> &probs) {
  Zelvon::MixedStrategyProfile<double> profile{Zelvon::StrategySupport(game)};
  for (int k = 1; k <= profile.Length(); k++) {
    profile[k] = probs.at(k - 1);
  }
  double worst = 0.0;
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const double payoff = profile.GetPayoff(pl);
    const Zelvon::GamePlayer player = game->GetPlayer(pl);
    for (int st = 1; st <= player->NumStrategies(); st++) {
      worst = std::max(worst, profile.GetStrategyValue(player->GetStrategy(st)) - payoff);
    }
  }
  return worst;
}

// The reduced strategic form of a tree written as a table game file.
inline std::string StrategicFormText(const std::string &p_tree) {
  const Zelvon::Game game = ReadGameText(p_tree);
  game->BuildComputedValues();
  std::ostringstream text;
  game->WriteNfgFile(text);
  return text.str();
}

// A tree with a chance move, an information set of two members, an outcome
// at a node that is not terminal, and a player who moves twice.
inline std::string ImperfectTree() {
  return "EFG 2 R \"imperfect\" { \"A\" \"B\" }\n\"\"\n\n"
         "c \"\" 1 \"\" { \"L\" 1/3 \"R\" 2/3 } 0\n"
         "p \"\" 1 1 \"\" { \"a\" \"b\" } 1 \"fee\" { 1, -1 }\n"
         "p \"\" 2 1 \"\" { \"x\" \"y\" \"z\" } 0\n"
         "t \"\" 2 \"\" { 3, 0 }\n"
         "t \"\" 3 \"\" { 0, 2 }\n"
         "t \"\" 4 \"\" { 1, 1 }\n"
         "t \"\" 5 \"\" { 0, 4 }\n"
         "p \"\" 1 2 \"\" { \"c\" \"d\" } 0\n"
         "p \"\" 2 1 \"\" { \"x\" \"y\" \"z\" } 0\n"
         "t \"\" 6 \"\" { 2, 1 }\n"
         "t \"\" 7 \"\" { 5, 0 }\n"
         "p \"\" 1 3 \"\" { \"e\" \"f\" } 0\n"
         "t \"\" 8 \"\" { 0, 3 }\n"
         "t \"\" 9 \"\" { 4, 1 }\n"
         "t \"\" 10 \"\" { 1, 2 }\n";
}

// A chance move of probability 0 leads to player A's only information set.
inline std::string ZeroChanceTree() {
  return "EFG 2 R \"zero chance\" { \"A\" \"B\" }\n\"\"\n\n"
         "c \"\" 1 \"\" { \"never\" 0 \"always\" 1 } 0\n"
         "p \"\" 1 1 \"\" { \"x\" \"y\" } 0\n"
         "t \"\" 1 \"\" { 1, 0 }\n"
         "t \"\" 2 \"\" { 0, 1 }\n"
         "p \"\" 2 1 \"\" { \"u\" \"v\" } 0\n"
         "t \"\" 3 \"\" { 2, 1 }\n"
         "t \"\" 4 \"\" { 0, 3 }\n";
}

} // namespace LogitTest

#endif // ZELVON_TESTS_TOOLS_LOGIT_LOGIT_ORACLE_H
