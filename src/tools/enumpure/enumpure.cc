// zelvon-enumpure: the pure-strategy equilibria of a game in exact
// arithmetic. On a table, or with -S on a tree's reduced strategic form, every
// contingency is tested against every single deviation; on a tree, every pure
// behaviour profile is tested against a change at any one information set
// (with -P subgame by subgame). Each equilibrium is one line "NE,..." written
// the moment it is found (with -P after the whole decomposition).

#include <iostream>
#include <memory>
#include <utility>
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

// The contingencies of a game's strategic form in the iterator's order
// (player 1's strategy fastest), as the strategy numbers of the players
// (from 0) and the contingency of the players other than each one, counted
// in the same mixed radix: the lines along which a player alone deviates.
class Contingencies {
public:
  explicit Contingencies(const Game &p_nfg) {
    for (int pl = 1; pl <= p_nfg->NumPlayers(); pl++) {
      m_counts.push_back(p_nfg->GetPlayer(pl)->NumStrategies());
    }
    const size_t players = m_counts.size();
    m_digits.assign(players, 0);
    m_lines.assign(players, 0);
    m_lineStrides.assign(players * players, 0);
    m_numLines.assign(players, 1);
    for (size_t pl = 0; pl < players; pl++) {
      for (size_t other = 0; other < players; other++) {
        if (other != pl) {
          m_lineStrides[other * players + pl] = m_numLines[pl];
          m_numLines[pl] *= m_counts[other];
        }
      }
    }
  }

  size_t NumPlayers() const { return m_counts.size(); }
  long NumLines(size_t pl) const { return m_numLines[pl]; }
  long Line(size_t pl) const { return m_lines[pl]; }
  long Digit(size_t pl) const { return m_digits[pl]; }
  bool AtEnd() const { return m_atEnd; }
  long Cell() const { return m_cell; }

  void Next() {
    m_cell++;
    for (size_t pl = 0; pl < m_counts.size(); pl++) {
      if (++m_digits[pl] < m_counts[pl]) {
        Move(pl, 1);
        return;
      }
      Move(pl, -(m_counts[pl] - 1));
      m_digits[pl] = 0;
    }
    m_atEnd = true;
  }

private:
  std::vector<long> m_counts, m_digits, m_lines, m_numLines;
  // What a step of a player's strategy adds to each player's line, by the
  // stepping player and then the line's player (0 for the player itself).
  std::vector<long> m_lineStrides;
  long m_cell = 0;
  bool m_atEnd = false;

  // Player pl's strategy moved by p_steps: the other players' lines move.
  void Move(size_t pl, long p_steps) {
    const long *strides = m_lineStrides.data() + pl * m_counts.size();
    for (size_t other = 0; other < m_counts.size(); other++) {
      m_lines[other] += p_steps * strides[other];
    }
  }
};

// The payoffs of a table, read in place from the table's outcomes, and kept
// as pointers to them beside their doubles. The doubles are the exact values
// correctly rounded, so a strict order of the doubles is the order of the
// values; equal doubles need the exact values only where one of them is not
// its value exactly.
class TablePayoffs {
public:
  struct Kept {
    double value;
    const Number *payoff;
  };

  explicit TablePayoffs(const Game &p_nfg) : m_nfg(p_nfg), m_cells(p_nfg->CellOutcomes()) {}
  void Visit(const Contingencies &p_cell) {
    m_outcome = m_cells[static_cast<size_t>(p_cell.Cell())];
  }
  Kept Payoff(int pl) const {
    const Number &payoff = m_outcome ? m_outcome->GetPayoff(pl) : m_zero;
    return {payoff, &payoff};
  }
  static bool Greater(const Kept &p_x, const Kept &p_y) {
    return p_x.value > p_y.value ||
           (p_x.value == p_y.value && !(IsExact(*p_x.payoff) && IsExact(*p_y.payoff)) &&
            static_cast<const Rational &>(*p_x.payoff) >
                static_cast<const Rational &>(*p_y.payoff));
  }

private:
  Game m_nfg;
  const std::vector<GameOutcomeRep *> &m_cells;
  const GameOutcomeRep *m_outcome = nullptr;
  const Number m_zero;

  static bool IsExact(const Number &p_payoff) {
    // Whole numbers below 2^53 in magnitude are doubles exactly.
    const double value = p_payoff;
    return static_cast<const Rational &>(p_payoff).denominator() == _Int_One && value < 0x1p53 &&
           value > -0x1p53;
  }
};

// The payoffs of a tree's reduced strategic form, each computed by a walk
// of the tree.
class TreePayoffs {
public:
  using Kept = Rational;

  explicit TreePayoffs(const Game &p_nfg) : m_nfg(p_nfg), m_profile(p_nfg) {}
  void Visit(const Contingencies &p_cell) {
    for (int pl = 1; pl <= m_nfg->NumPlayers(); pl++) {
      m_profile.SetStrategy(m_nfg->GetPlayer(pl)->GetStrategy(p_cell.Digit(pl - 1) + 1));
    }
  }
  Kept Payoff(int pl) const { return m_profile.GetPayoff<Rational>(pl); }
  static bool Greater(const Kept &p_x, const Kept &p_y) { return p_x > p_y; }

private:
  Game m_nfg;
  PureStrategyProfile m_profile;
};

// Every contingency from which no player gains by switching alone to another
// of its strategies, in the iterator's order: a first pass finds the largest
// payoff of each player along each of its lines (a line is met first at the
// player's first strategy), a second writes the contingencies where every
// player's payoff is that of its line.
template <class Payoffs> void SolveStrategic(const Game &p_nfg, std::ostream &p_out) {
  Payoffs payoffs(p_nfg);
  std::vector<std::vector<typename Payoffs::Kept>> maxima;
  for (Contingencies cells(p_nfg); !cells.AtEnd(); cells.Next()) {
    if (maxima.empty()) {
      for (size_t pl = 0; pl < cells.NumPlayers(); pl++) {
        maxima.emplace_back(static_cast<size_t>(cells.NumLines(pl)));
      }
    }
    payoffs.Visit(cells);
    for (size_t pl = 0; pl < cells.NumPlayers(); pl++) {
      auto &maximum = maxima[pl].data()[cells.Line(pl)];
      auto payoff = payoffs.Payoff(static_cast<int>(pl) + 1);
      if (cells.Digit(pl) == 0 || Payoffs::Greater(payoff, maximum)) {
        maximum = std::move(payoff);
      }
    }
  }
  // One profile for every line: 0 but at the strategies of the line.
  std::unique_ptr<MixedStrategyProfile<Rational>> profile;
  for (Contingencies cells(p_nfg); !cells.AtEnd(); cells.Next()) {
    payoffs.Visit(cells);
    bool nash = true;
    for (size_t pl = 0; nash && pl < cells.NumPlayers(); pl++) {
      nash = !Payoffs::Greater(maxima[pl][static_cast<size_t>(cells.Line(pl))],
                               payoffs.Payoff(static_cast<int>(pl) + 1));
    }
    if (!nash) {
      continue;
    }
    if (!profile) {
      profile = std::make_unique<MixedStrategyProfile<Rational>>(StrategySupport(p_nfg));
      for (int i = 1; i <= profile->Length(); i++) {
        (*profile)[i] = Rational(0);
      }
    }
    for (int pl = 1; pl <= p_nfg->NumPlayers(); pl++) {
      (*profile)[p_nfg->GetPlayer(pl)->GetStrategy(cells.Digit(pl - 1) + 1)] = Rational(1);
    }
    Cli::WriteResultLine(p_out, "NE", *profile);
    for (int pl = 1; pl <= p_nfg->NumPlayers(); pl++) {
      (*profile)[p_nfg->GetPlayer(pl)->GetStrategy(cells.Digit(pl - 1) + 1)] = Rational(0);
    }
  }
}

void SolveMixed(const Game &p_nfg, std::ostream &p_out) {
  if (p_nfg->IsTree()) {
    SolveStrategic<TreePayoffs>(p_nfg, p_out);
  } else {
    SolveStrategic<TablePayoffs>(p_nfg, p_out);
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

// Hands each agent-form pure equilibrium of the support to p_found the
// moment it is found; none is kept, so that a tree with very many
// equilibria needs no memory for them.
void SolveBehav(const BehavSupport &p_support, const SubgameVisitor<Rational> &p_found) {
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
    p_found(profile);
  }
}

List<MixedBehavProfile<Rational>> SubsolveBehav(const BehavSupport &p_support) {
  List<MixedBehavProfile<Rational>> solutions;
  SolveBehav(p_support,
             [&](const MixedBehavProfile<Rational> &p_profile) { solutions.Append(p_profile); });
  return solutions;
}

// The program's settings, set from the command line only.
struct Settings {
  bool useStrategic = false; // the strategic form of a tree (-S)
  bool bySubgames = false;   // subgame-perfect equilibria only (-P)
};

} // namespace

int main(int argc, char **argv) {
  // Standard input is read byte by byte: a stream apart from C's stdio
  // buffers it. Nothing here writes through stdio.
  std::ios::sync_with_stdio(false);
  Cli::Program program(EnumPureText(), argc, argv);
  Settings settings;
  if (!program.ParseOptions([&](int letter, const char *) {
        if (letter == 'S') {
          settings.useStrategic = true;
        } else if (letter == 'P') {
          settings.bySubgames = true;
        }
      })) {
    return 1;
  }
  program.Start();

  return program.RunGuarded<InvalidFileException>([&]() {
    // The game's storage goes back with the process: releasing a large
    // table's outcomes one by one would cost a tenth of the run. It stays
    // reachable, so leak checkers do not count it as lost.
    static Game *const kept = new Game();
    Game &game = *kept;
    game = ReadGame(std::cin);
    const auto print = [](const MixedBehavProfile<Rational> &p_profile) {
      PrintProfile(std::cout, p_profile);
    };
    if (!game->IsTree() || settings.useStrategic) {
      game->BuildComputedValues();
      SolveMixed(game, std::cout);
    } else if (settings.bySubgames) {
      // Written as the decomposition composes them, none kept.
      SolveBySubgames<Rational>(BehavSupport(game), SubsolveBehav, print);
    } else {
      SolveBehav(BehavSupport(game), print);
    }
    return 0;
  });
}
