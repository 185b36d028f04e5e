// zelvon-enumpure: the pure-strategy equilibria of a game in exact
// arithmetic. On a table, or with -S on a tree's reduced strategic form, every
// contingency is tested against every single deviation; on a tree, every pure
// behaviour profile is tested against a change at any one information set
// (with -P subgame by subgame). Each equilibrium is one line "NE,..." written
// the moment it is found (with -P after the whole decomposition).

#include <iostream>
#include <vector>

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

// The largest payoff each player can reach against each contingency of the
// others: a contingency is an equilibrium exactly when every player's payoff
// there is the largest of its line. Two passes over the table, one payoff
// evaluation per cell and player in each; a table's payoffs are read in
// place, and the lines follow from the contingency index.
class LineMaxima {
public:
  explicit LineMaxima(const Game &p_nfg) : m_nfg(p_nfg), m_tree(p_nfg->IsTree()) {
    const int players = p_nfg->NumPlayers();
    m_counts.resize(players);
    m_strides.resize(players);
    m_maxima.resize(players);
    m_set.resize(players);
    long cells = 1;
    for (int pl = 1; pl <= players; pl++) {
      m_counts[pl - 1] = p_nfg->GetPlayer(pl)->NumStrategies();
      m_strides[pl - 1] = cells;
      cells *= m_counts[pl - 1];
    }
    for (int pl = 1; pl <= players; pl++) {
      const size_t lines = static_cast<size_t>(cells / m_counts[pl - 1]);
      m_maxima[pl - 1].resize(lines);
      m_set[pl - 1].assign(lines, false);
    }
    for (StrategyIterator citer{StrategySupport(p_nfg)}; !citer.AtEnd(); ++citer) {
      Visit(*citer);
      for (int pl = 1; pl <= players; pl++) {
        const size_t line = Line(pl);
        const Rational &payoff = Payoff(*citer, pl);
        if (!m_set[pl - 1][line] || payoff > m_maxima[pl - 1][line]) {
          m_maxima[pl - 1][line] = payoff;
          m_set[pl - 1][line] = true;
        }
      }
    }
  }

  // True when no player gains by switching alone to another of its
  // strategies.
  bool IsPureNash(const PureStrategyProfile &p_profile) {
    Visit(p_profile);
    for (int pl = 1; pl <= static_cast<int>(m_counts.size()); pl++) {
      if (m_maxima[pl - 1][Line(pl)] > Payoff(p_profile, pl)) {
        return false;
      }
    }
    return true;
  }

private:
  Game m_nfg;
  bool m_tree;
  std::vector<long> m_counts, m_strides;
  std::vector<std::vector<Rational>> m_maxima;
  std::vector<std::vector<bool>> m_set;
  long m_cell = 0;                           // of the profile visited, from 0
  const GameOutcomeRep *m_outcome = nullptr; // a table's cell there
  Rational m_computed;

  // A tree's strategies have no share of the contingency index: its cell is
  // counted from their numbers.
  void Visit(const PureStrategyProfile &p_profile) {
    if (!m_tree) {
      m_cell = p_profile.GetIndex() - 1;
      m_outcome = p_profile.GetOutcome();
      return;
    }
    m_cell = 0;
    for (int pl = 1; pl <= static_cast<int>(m_counts.size()); pl++) {
      m_cell += (p_profile.GetStrategy(pl)->GetNumber() - 1) * m_strides[pl - 1];
    }
  }

  // The contingency of the players other than pl, as a mixed-radix number
  // (the earlier players' strategies varying fastest): the cell index with
  // pl's digit taken out.
  size_t Line(int pl) const {
    const long stride = m_strides[pl - 1];
    return static_cast<size_t>(m_cell % stride + m_cell / (stride * m_counts[pl - 1]) * stride);
  }

  // A table's payoff is read in place; a tree's is computed.
  const Rational &Payoff(const PureStrategyProfile &p_profile, int pl) {
    if (m_tree) {
      m_computed = p_profile.GetPayoff<Rational>(pl);
      return m_computed;
    }
    static const Rational zero(0);
    return m_outcome ? static_cast<const Rational &>(m_outcome->GetPayoff(pl)) : zero;
  }
};

void SolveMixed(Game p_nfg) {
  StrategySupport support(p_nfg);
  LineMaxima maxima(p_nfg);
  for (StrategyIterator citer(support); !citer.AtEnd(); ++citer) {
    if (!maxima.IsPureNash(*citer)) {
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

// True when no player gains by changing the choice at one information set:
// the value of every action at a set is at most that of the chosen one.
bool IsAgentNash(const Game &p_efg, const PureBehavProfile &p_profile) {
  const DVector<Rational> values = p_profile.GetActionValues<Rational>();
  for (int pl = 1; pl <= p_efg->NumPlayers(); pl++) {
    GamePlayer player = p_efg->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      GameInfoset infoset = player->GetInfoset(iset);
      const Rational &current = values(pl, iset, p_profile.GetAction(infoset)->GetNumber());
      for (int act = 1; act <= infoset->NumActions(); act++) {
        if (values(pl, iset, act) > current) {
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
  // Standard input is read byte by byte: a stream apart from C's stdio
  // buffers it. Nothing here writes through stdio.
  std::ios::sync_with_stdio(false);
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
      // Written as the decomposition composes them, none kept.
      SolveBySubgames<Rational>(
          BehavSupport(game), SubsolveBehav,
          [](const MixedBehavProfile<Rational> &p_profile) { PrintProfile(std::cout, p_profile); });
    } else {
      SolveBehav(BehavSupport(game), true);
    }
    return 0;
  });
}
