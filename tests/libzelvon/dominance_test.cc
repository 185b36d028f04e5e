// Strategy dominance over strategy supports and action dominance over
// behaviour supports, with iterated elimination on textbook games.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "behav_test_util.h"
#include "libzelvon/behavspt.h"
#include "libzelvon/stratspt.h"
#include "libzelvon/stratitr.h"

namespace Zelvon {
namespace {

using testing::NewOutcome;
using testing::NewTable;
using testing::NewTree;

// A two-player table; payoffs[r][c] holds the pair of row r and column c.
Game Bimatrix(const std::vector<std::vector<std::pair<std::string, std::string>>> &p_payoffs) {
  const int rows = static_cast<int>(p_payoffs.size());
  const int cols = static_cast<int>(p_payoffs[0].size());
  Game game = NewTable({rows, cols});
  PureStrategyProfile profile(game);
  for (int r = 1; r <= rows; r++) {
    for (int c = 1; c <= cols; c++) {
      profile.SetStrategy(game->GetPlayer(1)->GetStrategy(r));
      profile.SetStrategy(game->GetPlayer(2)->GetStrategy(c));
      const auto &cell = p_payoffs[r - 1][c - 1];
      profile.SetOutcome(NewOutcome(game, {cell.first, cell.second}));
    }
  }
  return game;
}

GameStrategy Strat(const Game &p_game, int pl, int st) {
  return p_game->GetPlayer(pl)->GetStrategy(st);
}

// The numbers of each player's strategies in the support.
std::vector<std::vector<int>> Kept(const StrategySupport &S) {
  std::vector<std::vector<int>> kept;
  for (int pl = 1; pl <= S.GetGame()->NumPlayers(); pl++) {
    kept.emplace_back();
    for (int st = 1; st <= S.NumStrategies(pl); st++) {
      kept.back().push_back(S.GetStrategy(pl, st)->GetNumber());
    }
  }
  return kept;
}

// Strict or weak passes over all players until one changes nothing; the
// number of passes that changed something.
int EliminateStrategies(StrategySupport &S, bool p_strict) {
  for (int passes = 0;; passes++) {
    const StrategySupport next = S.Undominated(p_strict, false);
    if (next == S) {
      return passes;
    }
    S = next;
  }
}

//========================================================================
//                         Strategy dominance
//========================================================================

// Player 1's rows against two columns: r1 (3, 2), r2 (1, 1), r3 (3, 1),
// r4 (3, 2), r5 (1, 1).
Game RowGame() {
  return Bimatrix({{{"3", "0"}, {"2", "0"}},
                   {{"1", "0"}, {"1", "0"}},
                   {{"3", "0"}, {"1", "0"}},
                   {{"3", "0"}, {"2", "0"}},
                   {{"1", "0"}, {"1", "0"}}});
}

TEST(StrategyDominanceTest, DominatesAndOverwhelmsCases) {
  const Game game = RowGame();
  const StrategySupport S(game);
  struct Case {
    int s, t;
    bool strict, dominates, overwhelms;
  };
  const std::vector<Case> cases = {
      {1, 2, true, true, true},    {1, 2, false, true, true},   {1, 3, true, false, false},
      {1, 3, false, true, false},  {3, 1, false, false, false}, {3, 2, false, true, true},
      {3, 2, true, false, false},  {1, 4, false, false, false}, {1, 4, true, false, false},
      {4, 1, false, false, false}, {1, 1, true, false, false},  {1, 1, false, false, false},
      {2, 5, false, false, true},  {5, 2, false, false, true},  {2, 5, true, false, false},
      {2, 1, false, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE("r" + std::to_string(c.s) + " vs r" + std::to_string(c.t) +
                 (c.strict ? " strict" : " weak"));
    EXPECT_EQ(S.Dominates(Strat(game, 1, c.s), Strat(game, 1, c.t), c.strict), c.dominates);
    EXPECT_EQ(S.Overwhelms(Strat(game, 1, c.s), Strat(game, 1, c.t), c.strict), c.overwhelms);
  }
  EXPECT_TRUE(S.IsDominated(Strat(game, 1, 2), true, false));
  EXPECT_FALSE(S.IsDominated(Strat(game, 1, 1), false, false));
  EXPECT_FALSE(S.IsDominated(Strat(game, 1, 4), false, false));
  // Player 2 is indifferent everywhere: nothing of it goes.
  EXPECT_FALSE(S.IsDominated(Strat(game, 2, 1), false, false));
}

TEST(StrategyDominanceTest, OnePassAndItsFixedPoint) {
  const Game game = RowGame();
  const StrategySupport S(game);
  const StrategySupport full(S);
  // r1 and r4 tie and dominate the rest weakly; strictly only r2 and r5 go.
  EXPECT_EQ(Kept(S.Undominated(false, false)), (std::vector<std::vector<int>>{{1, 4}, {1, 2}}));
  EXPECT_EQ(Kept(S.Undominated(true, false)), (std::vector<std::vector<int>>{{1, 3, 4}, {1, 2}}));
  EXPECT_EQ(S, full);
  StrategySupport once = S.Undominated(false, false);
  EXPECT_EQ(once.Undominated(false, false), once);
  EXPECT_EQ(S.Undominated(true, Array<int>()), S);
  // a dominates b dominates c: one pass removes both.
  const Game chain = Bimatrix({{{"3", "0"}}, {{"2", "0"}}, {{"1", "0"}}});
  const StrategySupport chainS(chain);
  EXPECT_EQ(Kept(chainS.Undominated(true, false)), (std::vector<std::vector<int>>{{1}, {1}}));
  Array<int> onlyTwo(1u);
  onlyTwo[1] = 2;
  EXPECT_EQ(chainS.Undominated(true, onlyTwo), chainS);
  Array<int> badPlayer(1u);
  badPlayer[1] = 3;
  EXPECT_THROW(chainS.Undominated(true, badPlayer), IndexException);
}

TEST(StrategyDominanceTest, ExternalCandidates) {
  // Strategy 1 strictly dominates 2 and 3, which are incomparable.
  const Game game =
      Bimatrix({{{"5", "0"}, {"5", "0"}}, {{"1", "0"}, {"0", "0"}}, {{"0", "0"}, {"1", "0"}}});
  StrategySupport S(game);
  S.RemoveStrategy(Strat(game, 1, 1));
  EXPECT_TRUE(S.IsDominated(Strat(game, 1, 2), true, true));
  EXPECT_FALSE(S.IsDominated(Strat(game, 1, 2), true, false));
  EXPECT_EQ(Kept(S.Undominated(true, true)), (std::vector<std::vector<int>>{{3}, {1, 2}}));
  EXPECT_EQ(S.Undominated(true, false), S);
}

TEST(StrategyDominanceTest, IteratedEliminationOnTextbookGames) {
  // Prisoner's dilemma: defecting strictly dominates for both in one pass.
  {
    StrategySupport S(Bimatrix({{{"-1", "-1"}, {"-3", "0"}}, {{"0", "-3"}, {"-2", "-2"}}}));
    EXPECT_EQ(EliminateStrategies(S, true), 1);
    EXPECT_EQ(Kept(S), (std::vector<std::vector<int>>{{2}, {2}}));
  }
  // Rows U, D; columns L, C, R: R goes, then D, then L.
  {
    const Game game =
        Bimatrix({{{"1", "0"}, {"1", "2"}, {"0", "1"}}, {{"0", "3"}, {"0", "1"}, {"2", "0"}}});
    StrategySupport S(game);
    EXPECT_EQ(Kept(S.Undominated(true, false)), (std::vector<std::vector<int>>{{1, 2}, {1, 2}}));
    EXPECT_EQ(EliminateStrategies(S, true), 3);
    EXPECT_EQ(Kept(S), (std::vector<std::vector<int>>{{1}, {2}}));
  }
  // Exact comparison: the first row pays the exact value of the double
  // nearest 1/10, which equals 0.1 as a double but exceeds it.
  {
    const std::string nearTenth = "3602879701896397/36028797018963968";
    StrategySupport S(
        Bimatrix({{{nearTenth, "0"}, {nearTenth, "0"}}, {{"0.1", "0"}, {"0.1", "0"}}}));
    EXPECT_TRUE(S.Dominates(Strat(S.GetGame(), 1, 1), Strat(S.GetGame(), 1, 2), true));
    EXPECT_EQ(EliminateStrategies(S, true), 1);
    EXPECT_EQ(Kept(S), (std::vector<std::vector<int>>{{1}, {1, 2}}));
  }
}

// On random tables the partition removes exactly the strategies that
// another strategy of the support dominates.
TEST(StrategyDominanceTest, RandomPassesRemoveExactlyTheDominated) {
  std::mt19937 gen(99);
  for (int round = 0; round < 60; round++) {
    std::vector<int> dims;
    const int players = 2 + round % 2;
    for (int pl = 0; pl < players; pl++) {
      dims.push_back(1 + static_cast<int>(gen() % 5));
    }
    Game game = NewTable(dims);
    for (StrategyIterator it{StrategySupport(game)}; !it.AtEnd(); ++it) {
      std::vector<std::string> payoffs;
      for (int pl = 0; pl < players; pl++) {
        payoffs.push_back(std::to_string(static_cast<int>(gen() % 4)));
      }
      it->SetOutcome(NewOutcome(game, payoffs));
    }
    StrategySupport S(game);
    // Narrow the support a little so that the contingencies are not all.
    S.RemoveStrategy(Strat(game, 1 + round % players, 1));
    for (bool strict : {true, false}) {
      const StrategySupport T = S.Undominated(strict, false);
      for (int pl = 1; pl <= players; pl++) {
        for (int st = 1; st <= S.NumStrategies(pl); st++) {
          const GameStrategy s = S.GetStrategy(pl, st);
          EXPECT_EQ(T.Contains(s), !S.IsDominated(s, strict, false))
              << "round " << round << " player " << pl << " strategy " << s->GetNumber();
        }
      }
    }
  }
}

//========================================================================
//                          Action dominance
//========================================================================

// Entry game: the entrant stays out (0, 2) or enters; the incumbent then
// fights (-1, -1) or accommodates (1, 1).
struct EntryGame {
  Game game = NewTree(2);
  GameInfoset entrant, incumbent;
  GameAction out, in, fight, accommodate;

  EntryGame() {
    const GameNode root = game->GetRoot();
    entrant = root->AppendMove(game->GetPlayer(1), 2);
    incumbent = root->GetChild(2)->AppendMove(game->GetPlayer(2), 2);
    root->GetChild(1)->SetOutcome(NewOutcome(game, {"0", "2"}));
    root->GetChild(2)->GetChild(1)->SetOutcome(NewOutcome(game, {"-1", "-1"}));
    root->GetChild(2)->GetChild(2)->SetOutcome(NewOutcome(game, {"1", "1"}));
    game->Canonicalize();
    out = entrant->GetAction(1);
    in = entrant->GetAction(2);
    fight = incumbent->GetAction(1);
    accommodate = incumbent->GetAction(2);
  }
};

TEST(ActionDominanceTest, EntryGameCases) {
  EntryGame e;
  BehavSupport full(e.game);
  BehavSupport stayOut(full);
  stayOut.RemoveAction(e.in);
  struct Case {
    const BehavSupport *support;
    GameAction a, b;
    bool strict, conditional, expected;
  };
  const std::vector<Case> cases = {
      // Equal when the entrant stays out, better after entry.
      {&full, e.accommodate, e.fight, false, false, true},
      {&full, e.accommodate, e.fight, true, false, false},
      {&full, e.accommodate, e.fight, true, true, true},
      {&full, e.accommodate, e.fight, false, true, true},
      {&full, e.fight, e.accommodate, false, false, false},
      {&full, e.fight, e.accommodate, true, true, false},
      {&full, e.accommodate, e.accommodate, true, false, false},
      {&full, e.accommodate, e.accommodate, false, false, false},
      {&full, e.accommodate, e.accommodate, false, true, false},
      // Entering loses against a fight.
      {&full, e.in, e.out, false, false, false},
      {&full, e.in, e.out, false, true, false},
      {&full, e.out, e.in, false, false, false},
      // The incumbent's set is out of reach: unconditionally the two values
      // are always equal; conditionally its member is compared anyway.
      {&stayOut, e.accommodate, e.fight, false, false, false},
      {&stayOut, e.accommodate, e.fight, true, false, false},
      {&stayOut, e.accommodate, e.fight, true, true, true},
  };
  for (size_t i = 0; i < cases.size(); i++) {
    const Case &c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    EXPECT_EQ(c.support->Dominates(c.a, c.b, c.strict, c.conditional), c.expected);
  }
  EXPECT_THROW(full.Dominates(e.in, e.fight, false, false), UndefinedException);
  EXPECT_THROW(full.Dominates(e.fight, e.in, true, true), UndefinedException);
  EntryGame other;
  EXPECT_THROW(full.Dominates(other.fight, other.accommodate, true, true), MismatchException);

  EXPECT_TRUE(full.IsDominated(e.fight, false, false));
  EXPECT_FALSE(full.IsDominated(e.accommodate, false, false));
  EXPECT_FALSE(full.IsDominated(e.fight, true, false));
  EXPECT_TRUE(full.IsDominated(e.fight, true, true));
  EXPECT_TRUE(InfosetHasDominatedElement(full, e.incumbent, true, true));
  EXPECT_FALSE(InfosetHasDominatedElement(full, e.entrant, false, false));
  Array<GameAction> both(2u);
  both[1] = e.fight;
  both[2] = e.accommodate;
  EXPECT_TRUE(SomeElementDominates(full, both, e.fight, false, false));
  EXPECT_FALSE(SomeElementDominates(full, both, e.accommodate, false, false));
}

TEST(ActionDominanceTest, ChanceValuesAreExact) {
  // a leads to a chance move paying 0.1 and 0.2 with probabilities 1/3 and
  // 2/3, worth exactly 1/6; b leads to a leaf paying 1/6, c to one paying
  // 0.16666.
  Game game = NewTree(1);
  const GameNode root = game->GetRoot();
  const GameInfoset set = root->AppendMove(game->GetPlayer(1), 3);
  const GameInfoset chance = root->GetChild(1)->AppendMove(game->GetChance(), 2);
  chance->SetActionProb(1, "1/3");
  chance->SetActionProb(2, "2/3");
  root->GetChild(1)->GetChild(1)->SetOutcome(NewOutcome(game, {"0.1"}));
  root->GetChild(1)->GetChild(2)->SetOutcome(NewOutcome(game, {"0.2"}));
  root->GetChild(2)->SetOutcome(NewOutcome(game, {"1/6"}));
  root->GetChild(3)->SetOutcome(NewOutcome(game, {"0.16666"}));
  game->Canonicalize();
  const BehavSupport S(game);
  for (bool conditional : {false, true}) {
    EXPECT_FALSE(S.Dominates(set->GetAction(1), set->GetAction(2), false, conditional));
    EXPECT_FALSE(S.Dominates(set->GetAction(2), set->GetAction(1), false, conditional));
    EXPECT_TRUE(S.Dominates(set->GetAction(1), set->GetAction(3), true, conditional));
  }
  std::ostringstream unused;
  Array<int> players(1u);
  players[1] = 1;
  const BehavSupport T = S.Undominated(true, false, players, unused);
  EXPECT_EQ(T.NumActions(set), 2);
  EXPECT_EQ(T.GetIndex(set->GetAction(3)), 0);
  EXPECT_TRUE(unused.str().empty());
}

// Passes over both players until one changes nothing; the number of passes
// that changed something.
int EliminateActions(BehavSupport &S, bool strong, bool conditional) {
  Array<int> players(static_cast<unsigned int>(S.GetGame()->NumPlayers()));
  for (int pl = 1; pl <= players.Last(); pl++) {
    players[pl] = pl;
  }
  std::ostringstream unused;
  for (int passes = 0;; passes++) {
    const BehavSupport next = S.Undominated(strong, conditional, players, unused);
    if (next == S) {
      return passes;
    }
    S = next;
  }
}

TEST(ActionDominanceTest, IteratedEliminationInTheEntryGame) {
  EntryGame e;
  const BehavSupport full(e.game);
  std::ostringstream unused;
  Array<int> players(2u);
  players[1] = 1;
  players[2] = 2;
  // One pass judges on its input: entering is not yet better.
  const BehavSupport once = full.Undominated(false, false, players, unused);
  EXPECT_EQ(once.GetIndex(e.fight), 0);
  EXPECT_EQ(once.NumActions(e.entrant), 2);
  // The order of the players does not change a pass.
  Array<int> reversed(2u);
  reversed[1] = 2;
  reversed[2] = 1;
  EXPECT_EQ(full.Undominated(false, false, reversed, unused), once);
  EXPECT_EQ(full.Undominated(false, false, Array<int>(), unused), full);
  Array<int> bad(1u);
  bad[1] = 3;
  EXPECT_THROW(full.Undominated(false, false, bad, unused), IndexException);

  for (bool conditional : {false, true}) {
    BehavSupport S(full);
    EXPECT_EQ(EliminateActions(S, true, conditional), conditional ? 2 : 0);
    BehavSupport W(full);
    EXPECT_EQ(EliminateActions(W, false, conditional), 2);
    EXPECT_EQ(W.NumActions(e.entrant), 1);
    EXPECT_EQ(W.GetAction(e.entrant, 1), e.in);
    EXPECT_EQ(W.GetAction(e.incumbent, 1), e.accommodate);
  }
}

// A centipede of four stages, players alternating; taking at stage k ends
// the game, passing at the last stage pays (5, 3). Iterated conditional
// strict dominance peels one stage per pass, from the last.
TEST(ActionDominanceTest, CentipedeUnravelsOneStagePerPass) {
  Game game = NewTree(2);
  const std::vector<std::vector<std::string>> take = {
      {"1", "0"}, {"0", "2"}, {"3", "1"}, {"2", "4"}};
  std::vector<GameInfoset> stages;
  GameNode node = game->GetRoot();
  for (int k = 0; k < 4; k++) {
    stages.push_back(node->AppendMove(game->GetPlayer(1 + k % 2), 2));
    node->GetChild(1)->SetOutcome(NewOutcome(game, take[k]));
    node = node->GetChild(2);
  }
  node->SetOutcome(NewOutcome(game, {"5", "3"}));
  game->Canonicalize();

  BehavSupport S(game);
  std::ostringstream unused;
  Array<int> players(2u);
  players[1] = 1;
  players[2] = 2;
  for (int pass = 1; pass <= 4; pass++) {
    SCOPED_TRACE("pass " + std::to_string(pass));
    S = S.Undominated(true, true, players, unused);
    for (int k = 0; k < 4; k++) {
      EXPECT_EQ(S.NumActions(stages[k]), k >= 4 - pass ? 1 : 2);
    }
  }
  EXPECT_EQ(EliminateActions(S, true, true), 0);
  for (const GameInfoset &stage : stages) {
    EXPECT_EQ(S.GetAction(stage, 1), stage->GetAction(1));
  }
  // Unconditionally nothing is strictly dominated: every profile that stops
  // before a stage ties its two actions.
  BehavSupport U(game);
  EXPECT_EQ(EliminateActions(U, true, false), 0);
}

// One pass at a set removes every strictly worse action and keeps equal
// best ones; every test is made on the input support.
TEST(ActionDominanceTest, EliminationAtOneSet) {
  Game game = NewTree(1);
  const GameNode root = game->GetRoot();
  const GameInfoset set = root->AppendMove(game->GetPlayer(1), 4);
  const std::vector<std::string> pays = {"1", "3", "3", "2"};
  for (int a = 1; a <= 4; a++) {
    root->GetChild(a)->SetOutcome(NewOutcome(game, {pays[a - 1]}));
  }
  game->Canonicalize();
  const BehavSupport S(game);
  BehavSupport T(S);
  EXPECT_TRUE(ElimDominatedInInfoset(S, T, 1, 1, true, false));
  EXPECT_EQ(T.NumActions(set), 2);
  EXPECT_EQ(T.GetAction(set, 1), set->GetAction(2));
  EXPECT_EQ(T.GetAction(set, 2), set->GetAction(3));
  EXPECT_EQ(S, BehavSupport(game));
  BehavSupport again(T);
  EXPECT_FALSE(ElimDominatedInInfoset(T, again, 1, 1, false, false));
  EXPECT_EQ(again, T);
  int counted = 0;
  BehavSupport U(S);
  EXPECT_TRUE(ElimDominatedForPlayer(S, U, 1, counted, false, true));
  EXPECT_EQ(counted, 1);
  EXPECT_EQ(U, T);
  EXPECT_THROW(ElimDominatedInInfoset(S, U, 1, 2, true, false), IndexException);
}

// On random trees, a pass never empties a set and removes only actions that
// another action of the input support dominates; unconditionally, where all
// pairs are compared over the same profiles, it removes every such action.
TEST(ActionDominanceTest, RandomPassesRemoveExactlyTheDominated) {
  std::mt19937 gen(4242);
  std::ostringstream unused;
  for (int round = 0; round < 40; round++) {
    const Game game = testing::RandomTreeOfSize(gen, 2, 6 + round % 10);
    const BehavSupport S(game);
    Array<int> players(2u);
    players[1] = 1;
    players[2] = 2;
    const bool strong = round % 2 == 0, conditional = round % 4 < 2;
    const BehavSupport T = S.Undominated(strong, conditional, players, unused);
    for (const GameAction &a : testing::PersonalActions(game)) {
      const bool dominated = S.IsDominated(a, strong, conditional);
      if (T.GetIndex(a) == 0) {
        EXPECT_TRUE(dominated) << "round " << round;
      } else if (!conditional) {
        EXPECT_FALSE(dominated) << "round " << round;
      }
      EXPECT_GT(T.NumActions(a->GetInfoset()), 0);
    }
  }
}

} // namespace
} // namespace Zelvon
