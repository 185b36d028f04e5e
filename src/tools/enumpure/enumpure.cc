// zelvon-enumpure: the pure-strategy equilibria of a game in exact
// arithmetic. On a table, or with -S on a tree's reduced strategic form, every
// contingency is tested against every single deviation; on a tree, every pure
// behaviour profile is tested against a change at any one information set
// (with -P subgame by subgame). Each equilibrium is one line "NE,..." written
// the moment it is found (with -P after the whole decomposition).

#include <iostream>

#include "libzelvon/behav.h"
#include "libzelvon/behavitr.h"
#include "libzelvon/behavspt.h"
#include "libzelvon/file.h"
#include "libzelvon/mixed.h"
#include "libzelvon/stratitr.h"
#include "libzelvon/stratspt.h"
#include "libzelvon/subgame.h"
#include "tools/common/frame.h"

using namespace Zelvon;

namespace {

Cli::ProgramText EnumPureText() {
  Cli::ProgramText text;
  text.purpose = "Search for Nash equilibria in pure strategies";
  text.optionString = "hqSP";
  text.usage = {"Accepts game on standard input.",
                "With no options, locates all Nash equilibria in pure strategies.",
                "",
                "Options:",
                "  -S               use strategic game",
                "  -P               find only subgame-perfect equilibria",
                "  -h               print this help message",
                "  -q               quiet mode (suppresses banner)"};
  text.silenceGetopt = true;
  return text;
}

void PrintProfile(std::ostream &p_stream, const MixedBehavProfile<Rational> &p_profile) {
  Cli::WriteResultLine(p_stream, "NE", p_profile);
}

// True when no player gains by switching alone to another of its strategies.
bool IsPureNash(const Game &p_nfg, const PureStrategyProfile &p_profile) {
  for (int pl = 1; pl <= p_nfg->NumPlayers(); pl++) {
    const Rational current = p_profile.GetPayoff<Rational>(pl);
    GamePlayer player = p_nfg->GetPlayer(pl);
    for (int st = 1; st <= player->NumStrategies(); st++) {
      if (p_profile.GetStrategyValue<Rational>(player->GetStrategy(st)) > current) {
        return false;
      }
    }
  }
  return true;
}

void SolveMixed(Game p_nfg) {
  StrategySupport support(p_nfg);
  for (StrategyIterator citer(support); !citer.AtEnd(); ++citer) {
    if (!IsPureNash(p_nfg, *citer)) {
      continue;
    }
    MixedStrategyProfile<Rational> profile{StrategySupport(p_nfg)};
    for (int i = 1; i <= profile.Length(); i++) {
      profile[i] = Rational(0);
    }
    for (int pl = 1; pl <= p_nfg->NumPlayers(); pl++) {
      profile[(*citer).GetStrategy(pl)] = Rational(1);
    }
    Cli::WriteResultLine(std::cout, "NE", profile);
  }
}

// True when no player gains by changing the choice at one information set.
bool IsAgentNash(const Game &p_efg, const PureBehavProfile &p_profile) {
  for (int pl = 1; pl <= p_efg->NumPlayers(); pl++) {
    const Rational current = p_profile.GetNodeValue<Rational>(p_efg->GetRoot(), pl);
    GamePlayer player = p_efg->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      GameInfoset infoset = player->GetInfoset(iset);
      for (int act = 1; act <= infoset->NumActions(); act++) {
        if (p_profile.GetActionValue<Rational>(infoset->GetAction(act)) > current) {
          return false;
        }
      }
    }
  }
  return true;
}

// The agent-form pure equilibria of the support: printed at once when
// p_print is set (and then not kept, so that a tree with very many
// equilibria needs no memory for them), otherwise returned.
List<MixedBehavProfile<Rational>> SolveBehav(const BehavSupport &p_support, bool p_print) {
  List<MixedBehavProfile<Rational>> solutions;
  Game efg = p_support.GetGame();
  for (BehavIterator citer(p_support); !citer.AtEnd(); ++citer) {
    if (!IsAgentNash(efg, *citer)) {
      continue;
    }
    MixedBehavProfile<Rational> profile{BehavSupport(efg)};
    profile = Rational(0);
    for (int pl = 1; pl <= efg->NumPlayers(); pl++) {
      GamePlayer player = efg->GetPlayer(pl);
      for (int iset = 1; iset <= player->NumInfosets(); iset++) {
        profile((*citer).GetAction(player->GetInfoset(iset))) = Rational(1);
      }
    }
    if (p_print) {
      PrintProfile(std::cout, profile);
    } else {
      solutions.Append(profile);
    }
  }
  return solutions;
}

List<MixedBehavProfile<Rational>> SubsolveBehav(const BehavSupport &p_support) {
  return SolveBehav(p_support, false);
}

} // namespace

int main(int argc, char **argv) {
  Cli::Program program(EnumPureText(), argc, argv);
  bool useStrategic = false, bySubgames = false;
  if (!program.ParseOptions([&](int letter, const char *) {
        if (letter == 'S') {
          useStrategic = true;
        } else if (letter == 'P') {
          bySubgames = true;
        }
      })) {
    return 1;
  }
  program.Start();

  return program.RunGuarded<InvalidFileException>([&]() {
    Game game = ReadGame(std::cin);
    if (!game->IsTree() || useStrategic) {
      game->BuildComputedValues();
      SolveMixed(game);
    } else if (bySubgames) {
      List<MixedBehavProfile<Rational>> solutions =
          SolveBySubgames<Rational>(BehavSupport(game), SubsolveBehav);
      for (int i = 1; i <= solutions.Length(); i++) {
        PrintProfile(std::cout, solutions[i]);
      }
    } else {
      SolveBehav(BehavSupport(game), true);
    }
    return 0;
  });
}
