// Games and checks shared by the zelvon-liap tests.

#ifndef ZELVON_TESTS_TOOLS_LIAP_LIAPFIXTURES_H
#define ZELVON_TESTS_TOOLS_LIAP_LIAPFIXTURES_H

#include <algorithm>
#include <cmath>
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

namespace liaptest {

using CliTest::ReadGameText;

// A tree of two players and chance grown by `moves` random moves, each at a
// random leaf, with integer payoffs from -5..5 at every leaf; a personal
// move joins the player's latest set with as many actions half the time.
inline std::string RandomTreeText(int moves, unsigned seed) {
  std::mt19937 engine(seed);
  struct Node {
    int player = -1, set = 0, actions = 0;
    std::vector<int> children;
  };
  std::vector<Node> nodes(1);
  std::vector<int> leaves{0};
  int sets[3] = {0, 0, 0}, lastActions[3] = {0, 0, 0};
  for (int m = 0; m < moves; m++) {
    const size_t pick = engine() % leaves.size();
    const int leaf = leaves[pick];
    leaves.erase(leaves.begin() + static_cast<long>(pick));
    Node &node = nodes[leaf];
    node.player = static_cast<int>(engine() % 3);
    node.actions = 2 + static_cast<int>(engine() % 2);
    if (node.player > 0 && lastActions[node.player] == node.actions && engine() % 2 == 0) {
      node.set = sets[node.player];
    } else {
      node.set = ++sets[node.player];
      lastActions[node.player] = node.actions;
    }
    const int actions = node.actions; // node moves as nodes grow
    for (int a = 0; a < actions; a++) {
      nodes[leaf].children.push_back(static_cast<int>(nodes.size()));
      leaves.push_back(static_cast<int>(nodes.size()));
      nodes.emplace_back();
    }
  }
  std::ostringstream text;
  text << "EFG 2 R \"random\" { \"A\" \"B\" }\n\"\"\n\n";
  std::uniform_int_distribution<int> payoff(-5, 5);
  int outcome = 0;
  std::vector<int> stack{0};
  while (!stack.empty()) {
    const Node &node = nodes[stack.back()];
    stack.pop_back();
    if (node.player < 0) {
      text << "t \"\" " << ++outcome << " \"\" { " << payoff(engine) << ", " << payoff(engine)
           << " }\n";
      continue;
    }
    if (node.player == 0) {
      text << "c \"\" " << node.set << " \"\" {";
      for (int a = 1; a <= node.actions; a++)
        text << " \"" << a << "\" 1/" << node.actions;
    } else {
      text << "p \"\" " << node.player << " " << node.set << " \"\" {";
      for (int a = 1; a <= node.actions; a++)
        text << " \"" << a << "\"";
    }
    text << " } 0\n";
    stack.insert(stack.end(), node.children.rbegin(), node.children.rend());
  }
  return text.str();
}

// Matching pennies: the only equilibrium is the centroid.
const char *const pennies =
    "NFG 1 R \"pennies\" { \"Even\" \"Odd\" } { 2 2 }\n\n1 -1 -1 1 -1 1 1 -1\n";

// A prisoner's dilemma: mutual defection (strategy 2 each) is the only equilibrium.
const char *const dilemma = "NFG 1 R \"dilemma\" { \"A\" \"B\" } { 2 2 }\n\n3 3 5 0 0 5 1 1\n";

// One-card poker. Unique equilibrium: the dealer raises on red, raises on
// black with 1/3; the caller meets with 2/3.
const char *const poker = "EFG 2 R \"poker\" { \"Dealer\" \"Caller\" }\n\"\"\n\n"
                          "c \"\" 1 \"\" { \"Red\" 1/2 \"Black\" 1/2 } 0\n"
                          "p \"\" 1 1 \"\" { \"Raise\" \"Fold\" } 0\n"
                          "p \"\" 2 1 \"\" { \"Meet\" \"Pass\" } 0\n"
                          "t \"\" 1 \"\" { 2, -2 }\n"
                          "t \"\" 2 \"\" { 1, -1 }\n"
                          "t \"\" 3 \"\" { 1, -1 }\n"
                          "p \"\" 1 2 \"\" { \"Raise\" \"Fold\" } 0\n"
                          "p \"\" 2 1 \"\" { \"Meet\" \"Pass\" } 0\n"
                          "t \"\" 4 \"\" { -2, 2 }\n"
                          "t \"\" 5 \"\" { 1, -1 }\n"
                          "t \"\" 6 \"\" { -1, 1 }\n";

// The first player has a one-action set and a three-action set (where z
// dominates); the second then prefers l. Six actions, five reduced strategies.
const char *const forced = "EFG 2 R \"forced\" { \"A\" \"B\" }\n\"\"\n\n"
                           "p \"\" 1 1 \"\" { \"only\" } 0\n"
                           "p \"\" 2 1 \"\" { \"l\" \"r\" } 0\n"
                           "p \"\" 1 2 \"\" { \"x\" \"y\" \"z\" } 0\n"
                           "t \"\" 1 \"\" { 1, 0 }\n"
                           "t \"\" 2 \"\" { 0, 1 }\n"
                           "t \"\" 3 \"\" { 2, 2 }\n"
                           "t \"\" 4 \"\" { 3, 1 }\n";

// Matching pennies behind a chance move neither player sees, with larger
// stakes on one side: the only equilibrium is interior and off the centroid.
const char *const chancePennies = "EFG 2 R \"chance pennies\" { \"A\" \"B\" }\n\"\"\n\n"
                                  "c \"\" 1 \"\" { \"low\" 1/3 \"high\" 2/3 } 0\n"
                                  "p \"\" 1 1 \"\" { \"H\" \"T\" } 0\n"
                                  "p \"\" 2 1 \"\" { \"H\" \"T\" } 0\n"
                                  "t \"\" 1 \"\" { 1, -1 }\n"
                                  "t \"\" 2 \"\" { -1, 1 }\n"
                                  "p \"\" 2 1 \"\" { \"H\" \"T\" } 0\n"
                                  "t \"\" 3 \"\" { -1, 1 }\n"
                                  "t \"\" 4 \"\" { 1, -1 }\n"
                                  "p \"\" 1 1 \"\" { \"H\" \"T\" } 0\n"
                                  "p \"\" 2 1 \"\" { \"H\" \"T\" } 0\n"
                                  "t \"\" 5 \"\" { 2, -2 }\n"
                                  "t \"\" 6 \"\" { -1, 1 }\n"
                                  "p \"\" 2 1 \"\" { \"H\" \"T\" } 0\n"
                                  "t \"\" 7 \"\" { -1, 1 }\n"
                                  "t \"\" 8 \"\" { 1, -1 }\n";

// The largest gain any player has from a pure strategy against a mixed profile.
inline double MaxRegret(const Zelvon::MixedStrategyProfile<double> &p) {
  const Zelvon::Game game = p.GetGame();
  double regret = 0.0;
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const double payoff = p.GetPayoff(pl);
    for (int st = 1; st <= p.GetSupport().NumStrategies(pl); st++) {
      regret = std::max(regret, p.GetPayoffDeriv(pl, p.GetSupport().GetStrategy(pl, st)) - payoff);
    }
  }
  return regret;
}

// The same for mixed values over the game's strategies (computed values built).
inline double MixedRegret(const Zelvon::Game &game, const std::vector<double> &values) {
  Zelvon::MixedStrategyProfile<double> p{Zelvon::StrategySupport(game)};
  for (int k = 1; k <= p.Length(); k++)
    p[k] = values[k - 1];
  return MaxRegret(p);
}

// The same for behaviour values over the tree's actions: every pure
// strategy of each player, an action at each of its sets, against the
// others' behaviour.
inline double BehavRegret(const Zelvon::Game &game, const std::vector<double> &values) {
  Zelvon::MixedBehavProfile<double> b{Zelvon::BehavSupport(game)};
  for (int k = 1; k <= b.Length(); k++)
    b[k] = values[k - 1];
  double regret = 0.0;
  int first = 1;
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const double payoff = b.GetPayoff(pl);
    std::vector<int> lengths, choice;
    for (int iset = 1; iset <= game->GetPlayer(pl)->NumInfosets(); iset++)
      lengths.push_back(game->GetPlayer(pl)->GetInfoset(iset)->NumActions());
    choice.assign(lengths.size(), 0);
    for (bool more = true; more;) {
      Zelvon::MixedBehavProfile<double> reply(b);
      int at = first;
      for (size_t s = 0; s < lengths.size(); at += lengths[s++]) {
        for (int a = 0; a < lengths[s]; a++)
          reply[at + a] = (a == choice[s]) ? 1.0 : 0.0;
      }
      regret = std::max(regret, reply.GetPayoff(pl) - payoff);
      size_t s = 0;
      while (s < lengths.size() && ++choice[s] == lengths[s])
        choice[s++] = 0;
      more = s < lengths.size();
    }
    for (int length : lengths)
      first += length;
  }
  return regret;
}

inline double PayoffRange(const Zelvon::Game &game) {
  return static_cast<double>(game->GetMaxPayoff(0) - game->GetMinPayoff(0));
}

inline double LargestAbsPayoff(const Zelvon::Game &game) {
  return std::max(std::fabs(static_cast<double>(game->GetMaxPayoff(0))),
                  std::fabs(static_cast<double>(game->GetMinPayoff(0))));
}

// The number of strategies of each player (computed values built).
inline std::vector<int> StrategyBlocks(const Zelvon::Game &game) {
  game->BuildComputedValues();
  std::vector<int> blocks;
  for (int pl = 1; pl <= game->NumPlayers(); pl++)
    blocks.push_back(game->GetPlayer(pl)->NumStrategies());
  return blocks;
}

// The number of actions of each information set, player by player.
inline std::vector<int> ActionBlocks(const Zelvon::Game &game) {
  std::vector<int> blocks;
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    for (int iset = 1; iset <= game->GetPlayer(pl)->NumInfosets(); iset++)
      blocks.push_back(game->GetPlayer(pl)->GetInfoset(iset)->NumActions());
  }
  return blocks;
}

inline long Sum(const std::vector<int> &values) {
  long sum = 0;
  for (int v : values)
    sum += v;
  return sum;
}

// The sums of consecutive blocks of values.
inline std::vector<double> BlockSums(const std::vector<double> &values,
                                     const std::vector<int> &blocks) {
  std::vector<double> sums;
  size_t at = 0;
  for (int length : blocks) {
    double sum = 0.0;
    for (int k = 0; k < length && at < values.size(); k++)
      sum += values[at++];
    sums.push_back(sum);
  }
  return sums;
}

} // namespace liaptest

#endif // ZELVON_TESTS_TOOLS_LIAP_LIAPFIXTURES_H
