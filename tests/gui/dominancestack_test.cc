// Dominance stacks: levels computed once and kept, the end of elimination,
// strength, and the document's operations on both stacks.

#include "doc_test_util.h"

using namespace zlwtest;

namespace {

// Exercises iterated elimination of dominated strategies and actions, first on a stack alone and
// then through the document. Level 1 is the whole game; NextLevel() moves to a stored deeper level
// or, at the deepest, tries a pass that adds one if anything falls. Moving up keeps the stored
// levels, while a change of strength throws them away. The document tests take the same steps and
// add what only a document can show: refreshed views, no modified mark and no undo.
class DominanceTest : public DocumentTest {
protected:
  // Iterated strict dominance removes the third row, then the third column,
  // then the second row, and then nothing more.
  static Game ThreeRoundTable() {
    // Payoffs come in pairs, with player 1's row changing fastest. Row 3 pays 1, 1, -1 against row
    // 1's 3, 3, 0. Without row 3, column 3 pays player 2 0, 0 against column 1's 1, 1. Without
    // column 3, row 2 pays 2, 2 against 3, 3. Columns 1 and 2 then both pay 1, and the tie keeps
    // them.
    return ReadGameText("NFG 1 R \"Three rounds\" { \"P1\" \"P2\" } { 3 3 }\n\n"
                        "3 1 2 1 1 0  3 1 2 0 1 0  0 0 5 0 -1 5\n");
  }
  static Game MatchingPennies() {
    return ReadGameText("NFG 1 R \"Pennies\" { \"P1\" \"P2\" } { 2 2 }\n\n"
                        "1 -1 -1 1 -1 1 1 -1\n");
  }
};

TEST_F(DominanceTest, NothingDominated) {
  zlwGameDocument *doc = NewDocument(MatchingPennies());
  zlwStrategyDominanceStack stack(doc, true);
  EXPECT_EQ(stack.NumSupports(), 1);
  EXPECT_TRUE(stack.CanEliminate()) << "no pass has been tried";
  EXPECT_FALSE(stack.NextLevel());
  EXPECT_EQ(stack.GetLevel(), 1);
  // The failed pass is what tells the stack that the end is reached; before it the answer had to
  // be yes.
  EXPECT_FALSE(stack.CanEliminate());
  EXPECT_FALSE(stack.NextLevel());
  EXPECT_EQ(stack.NumSupports(), 1);
}

TEST_F(DominanceTest, LevelsAreComputedOnceAndKept) {
  zlwGameDocument *doc = NewDocument(ThreeRoundTable());
  zlwStrategyDominanceStack stack(doc, true);
  int passes = 0;
  while (stack.NextLevel()) {
    passes++;
  }
  EXPECT_EQ(passes, 3);
  EXPECT_EQ(stack.GetLevel(), 4);
  EXPECT_EQ(stack.NumSupports(), 4);
  EXPECT_FALSE(stack.CanEliminate());
  // Level 2 has lost row 3, level 3 also column 3, level 4 also row 2.
  const std::vector<int> rows{3, 2, 2, 1}, cols{3, 3, 2, 2};
  for (int level = 1; level <= 4; level++) {
    EXPECT_EQ(stack.GetSupport(level).NumStrategies(1), rows[level - 1]) << level;
    EXPECT_EQ(stack.GetSupport(level).NumStrategies(2), cols[level - 1]) << level;
  }
  const Zelvon::StrategySupport *third = &stack.GetSupport(3);
  EXPECT_TRUE(stack.PreviousLevel());
  EXPECT_TRUE(stack.PreviousLevel());
  EXPECT_EQ(stack.GetLevel(), 2);
  // True although the end is known, since levels 3 and 4 are stored below.
  EXPECT_TRUE(stack.CanEliminate());
  EXPECT_TRUE(stack.NextLevel());
  EXPECT_EQ(&stack.GetCurrent(), third) << "a stored level, not a new pass";
  EXPECT_TRUE(stack.NextLevel());
  EXPECT_FALSE(stack.NextLevel());
  EXPECT_EQ(stack.NumSupports(), 4);
  stack.TopLevel();
  EXPECT_EQ(stack.GetLevel(), 1);
  EXPECT_FALSE(stack.PreviousLevel());
  EXPECT_EQ(stack.NumSupports(), 4);
  EXPECT_THROW(stack.GetSupport(5), Zelvon::IndexException);
}

TEST_F(DominanceTest, AnotherStrengthStartsAgain) {
  zlwGameDocument *doc = NewDocument(ThreeRoundTable());
  zlwStrategyDominanceStack stack(doc, true);
  stack.NextLevel();
  stack.NextLevel();
  stack.SetStrict(true);
  EXPECT_EQ(stack.GetLevel(), 3) << "the same strength keeps every level";
  stack.SetStrict(false);
  EXPECT_FALSE(stack.GetStrict());
  EXPECT_EQ(stack.GetLevel(), 1);
  EXPECT_EQ(stack.NumSupports(), 1);
  EXPECT_TRUE(stack.CanEliminate());
}

TEST_F(DominanceTest, ConditionalDominanceOfActions) {
  zlwGameDocument *doc = NewDocument(DominatedTree());
  EXPECT_EQ(doc->GetBehavElimLevel(), 1);
  EXPECT_TRUE(doc->CanBehavElim());
  EXPECT_TRUE(doc->NextBehavElimLevel());
  const Zelvon::BehavSupport &support = doc->GetEfgSupport();
  // One pass takes both: U pays 2 against D's 0, and at J, L pays 1 against R's 0. That leaves
  // nothing for a second pass.
  EXPECT_EQ(support.NumActions(1, 1), 1);
  EXPECT_EQ(support.NumActions(2, 1), 1);
  EXPECT_EQ(support.GetAction(2, 1, 1)->GetLabel(), "L");
  EXPECT_FALSE(doc->NextBehavElimLevel());
  EXPECT_FALSE(doc->CanBehavElim());
  EXPECT_EQ(doc->GetBehavElimLevel(), 2);
  // On the strategic form R is strictly dominated only once D is gone, and
  // weakly dominated from the start.
  doc->BuildNfg();
  EXPECT_TRUE(doc->GetStrategyElimStrength());
  EXPECT_TRUE(doc->NextStrategyElimLevel());
  // Four strategies less D leaves 3; R, level with L against D, falls only in the next pass.
  EXPECT_EQ(doc->GetNfgSupport().MixedProfileLength(), 3);
  EXPECT_TRUE(doc->NextStrategyElimLevel());
  EXPECT_EQ(doc->GetNfgSupport().MixedProfileLength(), 2);
  doc->SetStrategyElimStrength(false);
  EXPECT_FALSE(doc->GetStrategyElimStrength());
  EXPECT_EQ(doc->GetStrategyElimLevel(), 1);
  // Weak dominance takes D and R together, from 4 to 2 in one pass.
  EXPECT_TRUE(doc->NextStrategyElimLevel());
  EXPECT_EQ(doc->GetNfgSupport().MixedProfileLength(), 2);
}

// Each step refreshes the views; the levels are no part of the workbook, so
// none is recorded.
TEST_F(DominanceTest, EveryDocumentStepRefreshesTheViewsAndRecordsNothing) {
  zlwGameDocument *doc = NewDocument(ThreeRoundTable());
  RecordingView view(doc);
  // The view deletes the document with itself, so TearDown() must no longer do it.
  GiveToViews(doc);
  struct Step {
    const char *name;
    std::function<void()> run;
    int level;
  };
  const Step steps[] = {
      {"previous at level 1", [&] { doc->PreviousStrategyElimLevel(); }, 1},
      {"next", [&] { doc->NextStrategyElimLevel(); }, 2},
      {"next", [&] { doc->NextStrategyElimLevel(); }, 3},
      {"top", [&] { doc->TopStrategyElimLevel(); }, 1},
      {"same strength", [&] { doc->SetStrategyElimStrength(true); }, 1},
      {"behaviour top on a table", [&] { doc->TopBehavElimLevel(); }, 1},
  };
  for (const Step &step : steps) {
    const int updates = view.m_updates;
    // Cleared before each step, so that a mark found afterwards can only come from that step.
    doc->SetModified(false);
    step.run();
    EXPECT_EQ(doc->GetStrategyElimLevel(), step.level) << step.name;
    EXPECT_EQ(view.m_updates, updates + 1) << step.name;
    EXPECT_FALSE(doc->IsModified()) << step.name;
    EXPECT_FALSE(doc->CanUndo()) << step.name;
  }
  EXPECT_EQ(doc->GetBehavElimLevel(), 0) << "a table has no actions to eliminate";
  EXPECT_FALSE(doc->CanBehavElim());
  EXPECT_FALSE(doc->NextBehavElimLevel());
  EXPECT_THROW(doc->GetEfgSupport(), Zelvon::IndexException);
}

} // namespace
