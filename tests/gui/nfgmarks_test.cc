// The table's dominance marks against the library's own test, on tables
// whose payoffs are drawn at random (fixed seeds) from a few values, so
// that ties, weak and strict dominance all occur, over full and reduced
// supports.

#include <random>

#include <gtest/gtest.h>

#include "gui/nfgmarks.h"
#include "libzelvon/stratspt.h"
#include "nfgharness/nfgharness.h"

using namespace Zelvon;

namespace {

zlwDominanceMarks::Mark LibraryMark(const StrategySupport &p_support, const GameStrategy &p_s) {
  if (p_support.IsDominated(p_s, true, false)) {
    return zlwDominanceMarks::StrictlyDominated;
  }
  return p_support.IsDominated(p_s, false, false) ? zlwDominanceMarks::WeaklyDominated
                                                  : zlwDominanceMarks::NotDominated;
}

void ExpectLibraryMarks(const StrategySupport &p_support, int &p_weak, int &p_strict) {
  zlwDominanceMarks marks;
  for (int pl = 1; pl <= p_support.GetGame()->NumPlayers(); pl++) {
    for (int st = 1; st <= p_support.NumStrategies(pl); st++) {
      const GameStrategy strategy = p_support.GetStrategy(pl, st);
      const zlwDominanceMarks::Mark expected = LibraryMark(p_support, strategy);
      EXPECT_EQ(marks.GetMark(p_support, strategy), expected)
          << "player " << pl << " strategy " << strategy->GetNumber();
      p_weak += expected == zlwDominanceMarks::WeaklyDominated;
      p_strict += expected == zlwDominanceMarks::StrictlyDominated;
    }
  }
}

} // namespace

TEST(NfgDominanceMarks, AgreeWithTheLibraryOnRandomTablesAndTheirReducedSupports) {
  int weak = 0, strict = 0;
  const std::vector<std::vector<int>> shapes = {{2, 2}, {3, 4}, {2, 3, 2}, {4, 1, 3}, {1, 5}};
  for (unsigned seed = 1; seed <= 40; seed++) {
    std::mt19937 random(seed);
    const std::vector<int> &shape = shapes[seed % shapes.size()];
    const char *const values[] = {"0", "1", "1/2", "-1", "2"};
    std::uniform_int_distribution<int> pick(0, seed % 2 ? 1 : 4);
    const Game game = nfgharness::MakeTable(
        shape, [&](const std::vector<int> &, int) { return std::string(values[pick(random)]); });
    StrategySupport support(game);
    ExpectLibraryMarks(support, weak, strict);
    // Without each player's first strategy, where it has another.
    for (int pl = 1; pl <= game->NumPlayers(); pl++) {
      support.RemoveStrategy(game->GetPlayer(pl)->GetStrategy(1));
    }
    ExpectLibraryMarks(support, weak, strict);
  }
  // The tables hold every kind of mark.
  EXPECT_GT(weak, 5);
  EXPECT_GT(strict, 5);
}

TEST(NfgDominanceMarks, AreKeptUntilReset) {
  const Game game = nfgharness::MakeTable(
      {2, 2}, [](const std::vector<int> &s, int) { return std::to_string(s[0]); });
  const StrategySupport support(game);
  zlwDominanceMarks marks;
  const GameStrategy first = game->GetPlayer(1)->GetStrategy(1);
  EXPECT_EQ(marks.GetMark(support, first), zlwDominanceMarks::StrictlyDominated);
  // Player 1's first strategy now pays as much against the first column.
  PureStrategyProfile(game).GetOutcome()->SetPayoff(1, "2");
  EXPECT_EQ(marks.GetMark(support, first), zlwDominanceMarks::StrictlyDominated);
  marks.Reset();
  EXPECT_EQ(marks.GetMark(support, first), zlwDominanceMarks::WeaklyDominated);
}
