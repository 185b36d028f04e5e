/*
 * Both functions count strategies from 1 and store or read values from 0: one evaluates a
 * support's contingencies into payoff tables, the other spreads values listed by support position
 * over a line covering the whole game.
 */
#include "tools/enummixed/suptable.h"

#include "libzelvon/pureprof.h"
#include "tools/common/frame.h"

using namespace Zelvon;

SupportTable TablePayoffs(const StrategySupport &support) {
  SupportTable table;
  table.n1 = support.NumStrategies(1);
  table.n2 = support.NumStrategies(2);
  table.u1.assign(table.n1, std::vector<Rational>(table.n2));
  table.u2.assign(table.n1, std::vector<Rational>(table.n2));
  PureStrategyProfile profile(support.GetGame());
  for (int s = 1; s <= table.n1; s++) {
    // Player 1's choice stays set through the inner loop, which replaces only player 2's.
    profile.SetStrategy(support.GetStrategy(1, s));
    for (int t = 1; t <= table.n2; t++) {
      profile.SetStrategy(support.GetStrategy(2, t));
      table.u1[s - 1][t - 1] = profile.GetPayoff<Rational>(1);
      table.u2[s - 1][t - 1] = profile.GetPayoff<Rational>(2);
    }
  }
  return table;
}

void WriteFullProfile(std::ostream &out, const std::string &label, const StrategySupport &support,
                      const std::vector<std::string> &x, const std::vector<std::string> &y,
                      const std::string &zero) {
  Game game = support.GetGame();
  out << label;
  for (int pl = 1; pl <= 2; pl++) {
    const std::vector<std::string> &values = (pl == 1) ? x : y;
    GamePlayer player = game->GetPlayer(pl);
    // Both lists are in the game's order, so one pass matches them up.
    int next = 1;
    for (int st = 1; st <= player->NumStrategies(); st++) {
      out << ",";
      // The bound is tested first, so no position past the support's end is looked up. With
      // strategies 1 and 3 of three in the support, the values land first and third, `zero`
      // second.
      if (next <= support.NumStrategies(pl) &&
          support.GetStrategy(pl, next) == player->GetStrategy(st)) {
        // A list shorter than the support throws std::out_of_range here, after part of the line is
        // written; surplus values are ignored.
        out << values.at(next - 1);
        next++;
      } else {
        out << zero;
      }
    }
  }
  Cli::EndResultLine(out);
}
