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
    Step(0);
  }
  // On to the next contingency at player 1's first strategy, from one there.
  void NextRow() {
    m_cell += m_counts[0];
    Step(1);
  }

private:
  std::vector<long> m_counts, m_digits, m_lines, m_numLines;
  // What a step of a player's strategy adds to each player's line, by the
  // stepping player and then the line's player (0 for the player itself).
  std::vector<long> m_lineStrides;
  long m_cell = 0;
  bool m_atEnd = false;

  // The next strategy of player p_first, or of the first player after it
  // that has one, the strategies before it set back to the first.
  void Step(size_t p_first) {
    for (size_t pl = p_first; pl < m_counts.size(); pl++) {
      if (++m_digits[pl] < m_counts[pl]) {
        Move(pl, 1);
        return;
      }
      Move(pl, -(m_counts[pl] - 1));
      m_digits[pl] = 0;
    }
    m_atEnd = true;
  }

  // Player pl's strategy moved by p_steps: the other players' lines move.
  void Move(size_t pl, long p_steps) {
    const long *strides = m_lineStrides.data() + pl * m_counts.size();
    for (size_t other = 0; other < m_counts.size(); other++) {
      m_lines[other] += p_steps * strides[other];
    }
  }
};

// The pure equilibria of a table, in two walks over its cells in index
// order, a row (the cells that differ in player 1's strategy only) at a
// time: the first finds the largest payoff of each player along each of its
// lines (a line of player 1 is a row; player 1's strategy steps along the
// lines of the others), the second hands on the cells where every player's
// payoff is the largest of its line. Payoffs are compared by their doubles,
// the exact values correctly rounded: a strict order of the doubles is the
// order of the values, and equal doubles need the exact values only where
// one of them is not its value exactly.
class TableSearch {
public:
  explicit TableSearch(const Game &p_nfg) : m_nfg(p_nfg), m_cells(p_nfg->CellOutcomes()) {}

  // Calls p_found with each equilibrium's row and player 1's strategy in it
  // (from 0).
  template <class Found> void Run(Found p_found) {
    std::vector<std::vector<Value>> largest; // by player and line
    const long length = m_nfg->GetPlayer(1)->NumStrategies();
    for (Contingencies row(m_nfg); !row.AtEnd(); row.NextRow()) {
      if (largest.empty()) {
        for (size_t pl = 0; pl < row.NumPlayers(); pl++) {
          largest.emplace_back(static_cast<size_t>(row.NumLines(pl)));
        }
      }
      const GameOutcomeRep *const *outcomes = Row(row);
      Value best = At(outcomes[0], 0);
      for (long st = 1; st < length; st++) {
        const Value payoff = At(outcomes[st], 0);
        if (Greater(payoff, best)) {
          best = payoff;
        }
      }
      largest[0][static_cast<size_t>(row.Line(0))] = best;
      for (size_t pl = 1; pl < row.NumPlayers(); pl++) {
        Value *lines = largest[pl].data() + row.Line(pl);
        const bool first = row.Digit(pl) == 0;
        for (long st = 0; st < length; st++) {
          const Value payoff = At(outcomes[st], pl);
          if (first || Greater(payoff, lines[st])) {
            lines[st] = payoff;
          }
        }
      }
    }
    for (Contingencies row(m_nfg); !row.AtEnd(); row.NextRow()) {
      const GameOutcomeRep *const *outcomes = Row(row);
      const Value &best = largest[0][static_cast<size_t>(row.Line(0))];
      for (long st = 0; st < length; st++) {
        bool nash = !Greater(best, At(outcomes[st], 0));
        for (size_t pl = 1; nash && pl < row.NumPlayers(); pl++) {
          nash =
              !Greater(largest[pl][static_cast<size_t>(row.Line(pl) + st)], At(outcomes[st], pl));
        }
        if (nash) {
          p_found(row, st);
        }
      }
    }
  }

private:
  // A payoff and its double.
  struct Value {
    double value;
    const Number *payoff;
  };

  Game m_nfg;
  const std::vector<GameOutcomeRep *> &m_cells;
  const Number m_zero;

  const GameOutcomeRep *const *Row(const Contingencies &p_row) const {
    return m_cells.data() + p_row.Cell();
  }
  Value At(const GameOutcomeRep *p_outcome, size_t pl) const {
    const Number &payoff = p_outcome ? p_outcome->GetPayoff(static_cast<int>(pl) + 1) : m_zero;
    return {payoff, &payoff};
  }
  static bool IsExact(const Number &p_payoff) {
    // Whole numbers below 2^53 in magnitude are doubles exactly.
    const double value = p_payoff;
    return static_cast<const Rational &>(p_payoff).denominator() == _Int_One && value < 0x1p53 &&
           value > -0x1p53;
  }
  static bool Greater(const Value &p_x, const Value &p_y) {
    return p_x.value > p_y.value ||
           (p_x.value == p_y.value && !(IsExact(*p_x.payoff) && IsExact(*p_y.payoff)) &&
            static_cast<const Rational &>(*p_x.payoff) >
                static_cast<const Rational &>(*p_y.payoff));
  }
};

// The payoffs of a tree's reduced strategic form, each computed by a walk
// of the tree.
class TreePayoffs {
public:
  explicit TreePayoffs(const Game &p_nfg) : m_nfg(p_nfg), m_profile(p_nfg) {}
  void Visit(const Contingencies &p_cell) {
    for (int pl = 1; pl <= m_nfg->NumPlayers(); pl++) {
      m_profile.SetStrategy(m_nfg->GetPlayer(pl)->GetStrategy(p_cell.Digit(pl - 1) + 1));
    }
  }
  Rational Payoff(int pl) const { return m_profile.GetPayoff<Rational>(pl); }

private:
  Game m_nfg;
  PureStrategyProfile m_profile;
};

// Writes pure profiles of a game's strategic form, one "NE" line each.
class PureProfileWriter {
public:
  PureProfileWriter(const Game &p_nfg, std::ostream &p_out) : m_nfg(p_nfg), m_out(p_out) {}

  // The contingency p_cell, or the one p_step strategies of player 1 on.
  void Write(const Contingencies &p_cell, long p_step = 0) {
    // One profile for every line: 0 but at the strategies of the line.
    if (!m_profile) {
      m_profile = std::make_unique<MixedStrategyProfile<Rational>>(StrategySupport(m_nfg));
      for (int i = 1; i <= m_profile->Length(); i++) {
        (*m_profile)[i] = Rational(0);
      }
    }
    Set(p_cell, p_step, Rational(1));
    Cli::WriteResultLine(m_out, "NE", *m_profile);
    Set(p_cell, p_step, Rational(0));
  }

private:
  Game m_nfg;
  std::ostream &m_out;
  std::unique_ptr<MixedStrategyProfile<Rational>> m_profile;

  void Set(const Contingencies &p_cell, long p_step, const Rational &p_value) {
    for (int pl = 1; pl <= m_nfg->NumPlayers(); pl++) {
      const long st = p_cell.Digit(static_cast<size_t>(pl - 1)) + (pl == 1 ? p_step : 0);
      (*m_profile)[m_nfg->GetPlayer(pl)->GetStrategy(static_cast<int>(st) + 1)] = p_value;
    }
  }
};

// Every contingency of a tree's strategic form from which no player gains
// by switching alone to another of its strategies, in the iterator's order:
// a first pass finds the largest payoff of each player along each of its
// lines (a line is met first at the player's first strategy), a second
// writes the contingencies where every player's payoff is that of its line.
void SolveTree(const Game &p_nfg, std::ostream &p_out) {
  TreePayoffs payoffs(p_nfg);
  std::vector<std::vector<Rational>> maxima;
  for (Contingencies cells(p_nfg); !cells.AtEnd(); cells.Next()) {
    if (maxima.empty()) {
      for (size_t pl = 0; pl < cells.NumPlayers(); pl++) {
        maxima.emplace_back(static_cast<size_t>(cells.NumLines(pl)));
      }
    }
    payoffs.Visit(cells);
    for (size_t pl = 0; pl < cells.NumPlayers(); pl++) {
      auto &maximum = maxima[pl].data()[cells.Line(pl)];
      Rational payoff = payoffs.Payoff(static_cast<int>(pl) + 1);
      if (cells.Digit(pl) == 0 || payoff > maximum) {
        maximum = std::move(payoff);
      }
    }
  }
  PureProfileWriter writer(p_nfg, p_out);
  for (Contingencies cells(p_nfg); !cells.AtEnd(); cells.Next()) {
    payoffs.Visit(cells);
    bool nash = true;
    for (size_t pl = 0; nash && pl < cells.NumPlayers(); pl++) {
      nash = !(maxima[pl][static_cast<size_t>(cells.Line(pl))] >
               payoffs.Payoff(static_cast<int>(pl) + 1));
    }
    if (nash) {
      writer.Write(cells);
    }
  }
}

void SolveMixed(const Game &p_nfg, std::ostream &p_out) {
  if (p_nfg->IsTree()) {
    SolveTree(p_nfg, p_out);
  } else {
    PureProfileWriter writer(p_nfg, p_out);
    TableSearch(p_nfg).Run(
        [&](const Contingencies &p_row, long p_step) { writer.Write(p_row, p_step); });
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
