// Undo and redo: the cursor over the history, what a snapshot brings back,
// the selection kept across a reload, and the views told without a change
// being recorded.

#include "doc_test_util.h"

using namespace zlwtest;

namespace {

// Pairs a document with a view that checks the selection at its updates. The document should
// settle the selection itself during undo and redo, so a test can require that m_cleared is still
// 0 afterwards.
class UndoTest : public DocumentTest {
protected:
  // A document with a view that, like the tree canvas, clears a selection
  // that is no node of the document's tree.
  zlwGameDocument *WatchedDocument(const Game &p_game) {
    zlwGameDocument *doc = NewDocument(p_game);
    GiveToViews(doc);
    m_view = std::make_unique<RecordingView>(doc);
    m_view->m_hook = [this, doc]() { Watch(doc); };
    return doc;
  }
  // The view was made on the document, so it goes before the base class tears down.
  void TearDown() override {
    m_view.reset();
    DocumentTest::TearDown();
  }

  std::unique_ptr<RecordingView> m_view;
  // How often the view found a selected node that was deleted or belonged to another game.
  int m_cleared = 0;

private:
  void Watch(zlwGameDocument *p_doc) {
    const GameNode node = p_doc->GetSelectNode();
    // Sets the hook again before anything below can cause a further update. Watch works with its
    // own parameter and not with the captures of the lambda that called it, which this assignment
    // may replace.
    m_view->m_hook = [this, p_doc]() { Watch(p_doc); };
    // IsValid comes first, so GetGame is asked only of a node that still exists.
    if (node &&
        (!static_cast<GameNodeRep *>(node)->IsValid() || node->GetGame() != p_doc->GetGame())) {
      m_cleared++;
      p_doc->SetSelectNode(nullptr);
    }
  }
};

TEST_F(UndoTest, StepsBackAndForward) {
  zlwGameDocument *doc = WatchedDocument(TwoByTwoTree());
  // The whole workbook text serves as the picture of a state: equal texts mean that everything
  // saved came back.
  const std::string first = WorkbookText(*doc);
  doc->GetGame()->GetPlayer(1)->SetLabel("Renamed");
  // The label was changed directly in the game; the commit is what records the step and makes undo
  // possible.
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_LABELS).Commit();
  const std::string second = WorkbookText(*doc);
  ASSERT_TRUE(doc->CanUndo());
  // Read after the commit, so that the differences below count the updates of undo and redo alone.
  const int updates = m_view->m_updates;

  doc->Undo();
  EXPECT_EQ(WorkbookText(*doc), first);
  EXPECT_FALSE(doc->CanUndo());
  EXPECT_TRUE(doc->CanRedo());
  EXPECT_TRUE(doc->IsModified()) << "undoing to the first state keeps the flag";
  EXPECT_EQ(m_view->m_updates, updates + 1);
  doc->Undo();
  EXPECT_EQ(m_view->m_updates, updates + 1) << "nothing to undo: nothing happens";

  doc->Redo();
  EXPECT_EQ(WorkbookText(*doc), second);
  EXPECT_EQ(doc->GetGame()->GetPlayer(1)->GetLabel(), "Renamed");
  EXPECT_FALSE(doc->CanRedo());
  doc->Redo();
  // One update for the undo and one for the redo; the two calls at the ends of the history added
  // none.
  EXPECT_EQ(m_view->m_updates, updates + 2);

  doc->Undo();
  // Committed while a redo step is waiting: a recorded change would discard that step, a refresh
  // must not.
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_NONE).Commit();
  EXPECT_TRUE(doc->CanRedo()) << "a refresh is no change";
}

TEST_F(UndoTest, AGameChangeForgetsTheProfilesOfTheOldGame) {
  zlwGameDocument *doc = WatchedDocument(TwoByTwoTree());
  auto *list = new zlwAnalysisProfileList<Zelvon::Rational>(doc, true);
  // A label followed by one probability for each of the four actions of the tree.
  list->AddOutput("NE,1,0,1/2,1/2");
  doc->AddProfileList(list);
  doc->GetGame()->GetOutcome(1)->SetPayoff(1, "5");
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_PAYOFFS).Commit();
  // Changing a payoff makes the computed profiles wrong, so the commit has dropped the list added
  // above.
  ASSERT_EQ(doc->NumProfileLists(), 0);

  doc->Undo();
  EXPECT_EQ(doc->NumProfileLists(), 1) << "the profiles come back with their game";
  EXPECT_EQ(doc->GetProfiles().GetPayoff(1, 1), "0");
  doc->Redo();
  EXPECT_EQ(doc->NumProfileLists(), 0) << "the changed game has none";
  EXPECT_EQ(static_cast<const std::string &>(doc->GetGame()->GetOutcome(1)->GetPayoff(1)), "5");
}

TEST_F(UndoTest, TheSelectedNodeIsKeptByItsNumber) {
  zlwGameDocument *doc = WatchedDocument(HostileTree());
  // Selects a node two levels below the root; its number is what links it to the corresponding
  // node in a reloaded game.
  doc->SetSelectNode(doc->GetGame()->GetRoot()->GetChild(2)->GetChild(2));
  const int number = doc->GetSelectNode()->GetNumber();
  doc->GetGame()->GetPlayer(2)->SetLabel("Carol");
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_LABELS).Commit();
  // Kept to show that undo builds another game object, and for its node count further down.
  const Game before = doc->GetGame();

  doc->Undo();
  EXPECT_NE(doc->GetGame(), before) << "a new game";
  ASSERT_TRUE(doc->GetSelectNode());
  EXPECT_EQ(doc->GetSelectNode()->GetGame(), doc->GetGame());
  EXPECT_EQ(doc->GetSelectNode()->GetNumber(), number);
  EXPECT_EQ(m_cleared, 0);
  EXPECT_TRUE(doc->CanRedo()) << "no view had to clear the selection";
  doc->Redo();
  EXPECT_EQ(doc->GetSelectNode()->GetNumber(), number);
  EXPECT_EQ(doc->GetGame()->GetPlayer(2)->GetLabel(), "Carol");

  // A node that the older game does not have: nothing is selected there.
  doc->GetSelectNode()->AppendMove(doc->GetGame()->GetPlayer(1), 3);
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_GAME).Commit();
  doc->SetSelectNode(doc->GetSelectNode()->GetChild(3));
  // Makes sure that the number cannot occur in the older game. Otherwise undo could rightly select
  // some other node with the same number.
  ASSERT_GT(doc->GetSelectNode()->GetNumber(), before->NumNodes());
  doc->Undo();
  EXPECT_FALSE(doc->GetSelectNode());
  EXPECT_TRUE(doc->CanRedo());
  EXPECT_EQ(m_cleared, 0);
}

TEST_F(UndoTest, UndoingAViewStepRebuildsEverything) {
  zlwGameDocument *doc = WatchedDocument(DominatedTree());
  for (int i = 0; i < 2; i++) {
    auto *list = new zlwAnalysisProfileList<double>(doc, true);
    list->AddOutput("NE,1,0,0.25,0.75");
    doc->AddProfileList(list);
  }
  const zlwAnalysisOutput *second = &doc->GetProfiles(2);
  // Makes the first list current, so that finding the second one current after the undo shows that
  // the choice was reset.
  doc->SetProfileList(1);
  doc->SetBehavElimStrength(false);
  doc->NextBehavElimLevel();
  doc->GetStyle().SetNumDecimals(3);
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_VIEWS).Commit();
  const Game game = doc->GetGame();
  // The last step changed only view settings, yet the game, the outputs and the elimination level
  // are all rebuilt from the snapshot.
  doc->Undo();
  EXPECT_NE(doc->GetGame(), game);
  EXPECT_EQ(doc->NumProfileLists(), 2);
  EXPECT_EQ(doc->GetCurrentProfileList(), 2) << "the last output is current";
  EXPECT_NE(&doc->GetProfiles(2), second) << "outputs are made anew";
  EXPECT_EQ(doc->GetBehavElimLevel(), 1);
  EXPECT_TRUE(doc->CanBehavElim());
  // The values come back to the last digit.
  doc->GetStyle().SetNumDecimals(25);
  // The third value of the profile is compared at 25 decimals, which would show any digit lost in
  // saving and reading.
  EXPECT_EQ(doc->GetProfiles(1).GetActionProb(3, 1), Zelvon::ToText(0.25, 25));
}

TEST_F(UndoTest, HostileLabelsSurviveUndoAndRedo) {
  zlwGameDocument *doc = WatchedDocument(HostileTable());
  doc->GetGame()->GetPlayer(2)->SetLabel(std::string(HostileLabel) + "2");
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_LABELS).Commit();
  // Asking for the colour makes its entry; without it SetPlayerColor would throw.
  doc->GetStyle().GetPlayerColor(1);
  doc->GetStyle().SetPlayerColor(1, wxColour(10, 20, 30));
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_VIEWS).Commit();
  doc->Undo();
  EXPECT_EQ(doc->GetStyle().GetPlayerColor(1), wxColour(255, 0, 0))
      << "a colour first asked for after the snapshot returns to its default";
  // Two commits were made, so the first undo took back the colour and this one takes back the
  // label.
  doc->Undo();
  EXPECT_EQ(doc->GetGame()->GetPlayer(1)->GetLabel(), HostileLabel);
  EXPECT_EQ(doc->GetGame()->GetPlayer(2)->GetLabel(), "Col");
  // Leading blanks and a line end within a label must come through the XML unchanged.
  EXPECT_EQ(doc->GetGame()->GetPlayer(2)->GetStrategy(2)->GetLabel(), "  R\n");
  doc->Redo();
  EXPECT_EQ(doc->GetGame()->GetPlayer(2)->GetLabel(), std::string(HostileLabel) + "2");
  EXPECT_EQ(doc->GetGame()->GetOutcome(1)->GetLabel(), HostileLabel);
  doc->Redo();
  EXPECT_EQ(doc->GetStyle().GetPlayerColor(1), wxColour(10, 20, 30));
}

} // namespace
