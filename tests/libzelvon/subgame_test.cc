#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libzelvon/behav.h"
#include "libzelvon/behavitr.h"
#include "libzelvon/behavspt.h"
#include "libzelvon/file.h"
#include "libzelvon/game.h"
#include "libzelvon/subgame.h"

using namespace Zelvon;

namespace {

Game Read(const std::string &text) {
  std::istringstream in(text);
  return ReadGame(in);
}

int PersonalInfosets(const Game &game) {
  int count = 0;
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    count += game->GetPlayer(pl)->NumInfosets();
  }
  return count;
}

// Pure at every information set: the first supported action, or the last.
template <class T> MixedBehavProfile<T> PureAt(const BehavSupport &support, bool last) {
  MixedBehavProfile<T> profile(support);
  profile = T(0);
  const Game game = support.GetGame();
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    for (int iset = 1; iset <= game->GetPlayer(pl)->NumInfosets(); iset++) {
      profile(pl, iset, last ? support.NumActions(pl, iset) : 1) = T(1);
    }
  }
  return profile;
}

// The pure agent-form equilibria of the support, in iterator order.
template <class T> List<MixedBehavProfile<T>> PureEquilibria(const BehavSupport &support) {
  List<MixedBehavProfile<T>> answers;
  const Game game = support.GetGame();
  for (BehavIterator it(support); !it.AtEnd(); ++it) {
    bool nash = true;
    for (int pl = 1; nash && pl <= game->NumPlayers(); pl++) {
      const Rational current = (*it).GetNodeValue<Rational>(game->GetRoot(), pl);
      for (int iset = 1; nash && iset <= game->GetPlayer(pl)->NumInfosets(); iset++) {
        for (int a = 1; nash && a <= support.NumActions(pl, iset); a++) {
          nash = (*it).GetActionValue<Rational>(support.GetAction(pl, iset, a)) <= current;
        }
      }
    }
    if (nash) {
      MixedBehavProfile<T> profile(support);
      profile = T(0);
      for (int pl = 1; pl <= game->NumPlayers(); pl++) {
        for (int iset = 1; iset <= game->GetPlayer(pl)->NumInfosets(); iset++) {
          profile((*it).GetAction(game->GetPlayer(pl)->GetInfoset(iset))) = T(1);
        }
      }
      answers.Append(profile);
    }
  }
  return answers;
}

List<MixedBehavProfile<Rational>> RationalEquilibria(const BehavSupport &support) {
  return PureEquilibria<Rational>(support);
}

List<MixedBehavProfile<double>> DoubleEquilibria(const BehavSupport &support) {
  return PureEquilibria<double>(support);
}

// What the solvers below saw.
struct Record {
  int calls = 0;
  int rootCalls = 0;
  int emptyAtRootCall = 0;      // 0: never empty
  std::vector<std::string> log; // one entry per call
};
Record g_record;

// Two answers where a player moves (pure on first, pure on last actions),
// one where nobody does; logs the game it was given.
List<MixedBehavProfile<Rational>> ScriptedSolver(const BehavSupport &support) {
  g_record.calls++;
  const Game game = support.GetGame();
  GameNode root = game->GetRoot();
  std::ostringstream seen;
  seen << "nodes " << game->NumNodes() << (root->GetOutcome() ? " root outcome" : "");
  for (int i = 1; i <= root->NumChildren(); i++) {
    GameOutcome outcome = root->GetChild(i)->GetOutcome();
    if (outcome) {
      seen << " child " << i << ": " << static_cast<const std::string &>(outcome->GetPayoff(1))
           << "," << static_cast<const std::string &>(outcome->GetPayoff(2));
    }
  }
  g_record.log.push_back(seen.str());

  List<MixedBehavProfile<Rational>> answers;
  if (PersonalInfosets(game) == 0) {
    if (++g_record.rootCalls != g_record.emptyAtRootCall) {
      answers.Append(MixedBehavProfile<Rational>(support));
    }
    return answers;
  }
  answers.Append(PureAt<Rational>(support, false));
  answers.Append(PureAt<Rational>(support, true));
  return answers;
}

// Below a coin toss two simultaneous-move subgames: player 1 moves, then
// player 2 without seeing the move.
const char *TwoSubgames = R"(EFG 2 R "two subgames" { "1" "2" }
c "" 1 "" { "L" 1/2 "R" 1/2 } 0
p "" 1 1 "same" { "a" "b" } 0
p "" 2 1 "same" { "a" "b" } 0
t "" 1 "" { 1, 1 }
t "" 2 "" { 0, 0 }
p "" 2 1 "same" { "a" "b" } 0
t "" 3 "" { 0, 0 }
t "" 4 "" { 1, 1 }
p "" 1 2 "same" { "c" "d" } 0
p "" 2 2 "same" { "c" "d" } 0
t "" 5 "" { 2, 2 }
t "" 6 "" { 0, 0 }
p "" 2 2 "same" { "c" "d" } 0
t "" 7 "" { 0, 0 }
t "" 8 "" { 1, 1 }
)";

std::string Entries(const MixedBehavProfile<Rational> &profile) {
  std::string text;
  for (int i = 1; i <= profile.Length(); i++) {
    text += (i > 1 ? "," : "") + ToText(profile[i]);
  }
  return text;
}

} // namespace

TEST(SubgameValueText, ParsableSixDigitTextOrAnError) {
  const std::vector<std::pair<double, std::string>> cases = {{1.0 / 3.0, "0.333333"},
                                                             {0.5, "0.5"},
                                                             {1e6, "1e06"},
                                                             {-2.5e10, "-2.5e10"},
                                                             {1e-7, "1e-07"},
                                                             {123456789.0, "1.23457e08"},
                                                             {0.0, "0"}};
  for (const auto &c : cases) {
    EXPECT_EQ(SubgameValueText(c.first), c.second);
    EXPECT_NO_THROW(ToRational(SubgameValueText(c.first)));
  }
  EXPECT_EQ(SubgameValueText(Rational(1) / Rational(3)), "1/3");
  EXPECT_THROW(SubgameValueText(1.0 / 0.0), NonFiniteValueException);
  EXPECT_THROW(SubgameValueText(-1.0 / 0.0), NonFiniteValueException);
  EXPECT_THROW(SubgameValueText(std::nan("")), NonFiniteValueException);
}

TEST(SolveBySubgames, WithoutProperSubgamesTheSolverSeesTheWholeGameOnce) {
  // Player 2 does not see player 1's move; the root carries an outcome.
  Game game = Read(R"(EFG 2 R "simultaneous" { "1" "2" }
p "" 1 1 "" { "a" "b" } 1 "entry" { 5, 5 }
p "" 2 1 "" { "x" "y" } 0
t "" 2 "" { 1, 0 }
t "" 3 "" { 0, 1 }
p "" 2 1 "" { "x" "y" } 0
t "" 4 "" { 0, 1 }
t "" 5 "" { 1, 0 }
)");
  g_record = Record();
  List<MixedBehavProfile<Rational>> result =
      SolveBySubgames<Rational>(BehavSupport(game), ScriptedSolver);
  EXPECT_EQ(g_record.calls, 1);
  EXPECT_EQ(g_record.log, std::vector<std::string>{"nodes 7"});
  ASSERT_EQ(result.Length(), 2);
  EXPECT_EQ(Entries(result[1]), "1,0,1,0");
  EXPECT_EQ(Entries(result[2]), "0,1,0,1");
}

TEST(SolveBySubgames, CombinesChildAnswersFirstSlowest) {
  Game game = Read(TwoSubgames);
  BehavSupport support(game);
  g_record = Record();
  List<MixedBehavProfile<Rational>> result = SolveBySubgames<Rational>(support, ScriptedSolver);
  // Two child subgames, then the root once per combination.
  EXPECT_EQ(g_record.calls, 2 + 4);
  ASSERT_EQ(result.Length(), 4);
  // Entries: player 1 at sets 1 (left) and 2 (right), then player 2 likewise.
  EXPECT_EQ(Entries(result[1]), "1,0,1,0,1,0,1,0");
  EXPECT_EQ(Entries(result[2]), "1,0,0,1,1,0,0,1");
  EXPECT_EQ(Entries(result[3]), "0,1,1,0,0,1,1,0");
  EXPECT_EQ(Entries(result[4]), "0,1,0,1,0,1,0,1");
  for (int i = 1; i <= result.Length(); i++) {
    EXPECT_TRUE(result[i].GetSupport() == support);
  }
  // The caller's labels stay.
  EXPECT_EQ(game->GetPlayer(1)->GetInfoset(2)->GetLabel(), "same");
  EXPECT_EQ(game->GetPlayer(2)->GetInfoset(1)->GetLabel(), "same");
  EXPECT_EQ(game->NumOutcomes(), 8);
}

// Three nested subgames, player 1 moving in each (go on or stop): the
// visitor sees every composition in order, the root's answer varying
// fastest, and each profile whole although consecutive ones share parts.
TEST(SolveBySubgames, VisitorSeesNestedCompositionsInOrder) {
  Game game = Read(R"(EFG 2 R "nested" { "1" "2" }
p "" 1 1 "" { "go" "stop" } 0
p "" 1 2 "" { "go" "stop" } 0
p "" 1 3 "" { "go" "stop" } 0
t "" 1 "" { 3, 0 }
t "" 2 "" { 2, 0 }
t "" 3 "" { 1, 0 }
t "" 4 "" { 0, 0 }
)");
  const BehavSupport support(game);
  g_record = Record();
  std::vector<std::string> seen;
  const int count = SolveBySubgames<Rational>(
      support, ScriptedSolver,
      [&](const MixedBehavProfile<Rational> &p_profile) { seen.push_back(Entries(p_profile)); });
  // Entries: the root's set, the middle one, the deepest.
  const std::vector<std::string> expected{"1,0,1,0,1,0", "0,1,1,0,1,0", "1,0,0,1,1,0",
                                          "0,1,0,1,1,0", "1,0,1,0,0,1", "0,1,1,0,0,1",
                                          "1,0,0,1,0,1", "0,1,0,1,0,1"};
  EXPECT_EQ(count, 8);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(g_record.calls, 1 + 2 + 4);
  g_record = Record();
  const List<MixedBehavProfile<Rational>> result =
      SolveBySubgames<Rational>(support, ScriptedSolver);
  ASSERT_EQ(result.Length(), 8);
  for (int i = 1; i <= result.Length(); i++) {
    EXPECT_EQ(Entries(result[i]), expected[i - 1]);
  }
}

TEST(SolveBySubgames, NoAnswerForOneCombinationEmptiesTheResult) {
  Game game = Read(TwoSubgames);
  g_record = Record();
  g_record.emptyAtRootCall = 3;
  EXPECT_EQ(SolveBySubgames<Rational>(BehavSupport(game), ScriptedSolver).Length(), 0);
  EXPECT_EQ(g_record.rootCalls, 3);
}

TEST(SolveBySubgames, ValuesEnterTheEnclosingSubgameWithTheRootOutcome) {
  // The child subgame at player 2's node carries the outcome (1, 2); its
  // answer pays (1/3, 4) or (3, 4).
  const std::string file = R"(EFG 2 R "values" { "1" "2" }
p "" 1 1 "" { "Out" "In" } 0
t "" 1 "" { 0, 0 }
p "" 2 1 "" { "x" "y" } 2 "" { 1, 2 }
t "" 3 "" { 1/3, 4 }
t "" 4 "" { 3, 4 }
)";
  Game game = Read(file);
  g_record = Record();
  SolveBySubgames<Rational>(BehavSupport(game), ScriptedSolver);
  // The child's copy has no outcome at its root; the root's reduced game sees
  // the answers' values plus (1, 2), exactly.
  ASSERT_EQ(g_record.log.size(), 3u);
  EXPECT_EQ(g_record.log[0], "nodes 3 child 1: 1/3,4 child 2: 3,4");
  EXPECT_EQ(g_record.log[1], "nodes 3 child 1: 0,0 child 2: 4/3,6");
  EXPECT_EQ(g_record.log[2], "nodes 3 child 1: 0,0 child 2: 4,6");
}

TEST(SolveBySubgames, DoubleValuesPassThroughSixDigitText) {
  Game game = Read(R"(EFG 2 R "values" { "1" "2" }
p "" 1 1 "" { "Out" "In" } 0
t "" 1 "" { 0.333333, 0 }
p "" 2 1 "" { "x" "y" } 0
t "" 3 "" { 1/3, 4 }
t "" 4 "" { 0, 0 }
)");
  // In double, player 1's value 1/3 of In becomes 0.333333, a tie with Out;
  // exactly, In is better.
  EXPECT_EQ(SolveBySubgames<double>(BehavSupport(game), DoubleEquilibria).Length(), 2);
  List<MixedBehavProfile<Rational>> exact =
      SolveBySubgames<Rational>(BehavSupport(game), RationalEquilibria);
  ASSERT_EQ(exact.Length(), 1);
  EXPECT_EQ(Entries(exact[1]), "0,1,1,0");
}

TEST(SolveBySubgames, SmallerSupportIsHonoured) {
  Game game = Read(R"(EFG 2 R "three ways" { "1" "2" }
p "" 1 1 "" { "a" "b" "c" } 0
t "" 1 "" { 1, 0 }
p "" 2 1 "" { "x" "y" } 0
t "" 2 "" { 0, 0 }
t "" 3 "" { 2, 1 }
t "" 4 "" { 3, 0 }
)");
  BehavSupport support(game);
  support.RemoveAction(game->GetPlayer(1)->GetInfoset(1)->GetAction(3));
  List<MixedBehavProfile<Rational>> result = SolveBySubgames<Rational>(support, RationalEquilibria);
  ASSERT_EQ(result.Length(), 1);
  EXPECT_TRUE(result[1].GetSupport() == support);
  EXPECT_EQ(Entries(result[1]), "0,1,0,1");
}
