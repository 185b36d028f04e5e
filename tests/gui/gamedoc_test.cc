// The game document: views and their lifetime, the edits that change it,
// the kinds of change and the order of work in their commit, the selection
// and the analysis outputs.

#include "doc_test_util.h"

using namespace zlwtest;

namespace {

class GameDocumentTest : public DocumentTest {
protected:
  // A list of one profile for a TwoByTwoTree document.
  static zlwAnalysisOutput *NewList(zlwGameDocument *p_doc) {
    auto *list = new zlwAnalysisProfileList<Zelvon::Rational>(p_doc, true);
    list->AddOutput("NE,1,0,1/2,1/2");
    return list;
  }
  static bool Listed(zlwGameDocument *p_doc) { return App().GetDocuments().Contains(p_doc); }
};

TEST_F(GameDocumentTest, NewDocument) {
  zlwGameDocument *doc = NewTreeDocument();
  EXPECT_TRUE(Listed(doc));
  EXPECT_FALSE(doc->CanUndo());
  EXPECT_FALSE(doc->CanRedo());
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(doc->NumProfileLists(), 0);
  EXPECT_EQ(doc->GetCurrentProfileList(), 0);
  EXPECT_EQ(doc->GetCurrentProfile(), 0);
  EXPECT_FALSE(doc->GetSelectNode());
  EXPECT_TRUE(doc->GetFilename().empty());
  EXPECT_TRUE(doc->IsTree());
  EXPECT_THROW(doc->GetProfiles(), Zelvon::IndexException);
  EXPECT_THROW(doc->SetCurrentProfile(1), Zelvon::IndexException);
  EXPECT_FALSE(doc->CanUndo()) << "a failing call records nothing";
}

TEST_F(GameDocumentTest, TheLastViewTakesTheDocumentWithIt) {
  zlwGameDocument *doc = NewTreeDocument();
  GiveToViews(doc);
  auto first = std::make_unique<RecordingView>(doc);
  auto second = std::make_unique<RecordingView>(doc);
  EXPECT_EQ(first->GetDocument(), doc);
  first.reset();
  EXPECT_TRUE(Listed(doc));
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_NONE).Commit();
  EXPECT_EQ(second->m_updates, 1);
  second.reset();
  EXPECT_FALSE(Listed(doc));
}

TEST_F(GameDocumentTest, ApplicationRefusesADocumentItDoesNotList) {
  zlwGameDocument *doc = NewTreeDocument();
  App().RemoveDocument(doc);
  EXPECT_THROW(App().RemoveDocument(doc), Zelvon::IndexException);
  App().AddDocument(doc);
}

// The toolkit's assertions of a test, as their messages.
std::vector<std::string> *s_assertions = nullptr;

void RecordAssertion(const wxString &, int, const wxString &, const wxString &,
                     const wxString &p_message) {
  s_assertions->push_back(p_message.ToStdString());
}

// An edit commits once; one cancelled, and one that an exception leaves,
// records nothing and tells no view; one left open is a fault reported.
TEST_F(GameDocumentTest, AnEditCommitsOnceAndOnlyAChangeMade) {
  zlwGameDocument *doc = NewDocument(TwoByTwoTree());
  GiveToViews(doc);
  auto view = std::make_unique<RecordingView>(doc);
  std::vector<std::string> assertions;
  s_assertions = &assertions;
  const wxAssertHandler_t previous = wxSetAssertHandler(RecordAssertion);

  {
    zlwDocumentEdit edit(doc, ZLW_DOC_MODIFIED_LABELS);
    doc->GetGame()->GetPlayer(1)->SetLabel("Ann");
    edit.Commit();
    edit.Commit();
  }
  EXPECT_EQ(view->m_updates, 1);
  EXPECT_EQ(assertions, std::vector<std::string>{"a document edit is committed once"});
  ASSERT_TRUE(doc->CanUndo());
  doc->Undo();
  EXPECT_FALSE(doc->CanUndo()) << "one step";
  doc->Redo();
  assertions.clear();

  const int updates = view->m_updates;
  {
    zlwDocumentEdit edit(doc, ZLW_DOC_MODIFIED_GAME);
    edit.Cancel();
  }
  try {
    zlwDocumentEdit edit(doc, ZLW_DOC_MODIFIED_GAME);
    throw Zelvon::ValueException();
  } catch (const Zelvon::ValueException &) {
  }
  EXPECT_TRUE(assertions.empty());
  { zlwDocumentEdit edit(doc, ZLW_DOC_MODIFIED_VIEWS); }
  EXPECT_EQ(assertions,
            std::vector<std::string>{"a document edit was neither committed nor cancelled"});
  EXPECT_EQ(view->m_updates, updates);
  EXPECT_FALSE(doc->CanRedo());

  wxSetAssertHandler(previous);
  s_assertions = nullptr;
}

TEST_F(GameDocumentTest, EachKindOfChange) {
  struct Case {
    zlwGameModificationType kind;
    std::function<void(zlwGameDocument *)> change;
    bool recorded, clearsOutputs;
  };
  const Case cases[] = {
      {ZLW_DOC_MODIFIED_NONE, [](zlwGameDocument *) {}, false, false},
      {ZLW_DOC_MODIFIED_GAME,
       [](zlwGameDocument *p_doc) { p_doc->GetGame()->GetRoot()->SetLabel("root"); }, true, true},
      {ZLW_DOC_MODIFIED_PAYOFFS,
       [](zlwGameDocument *p_doc) { p_doc->GetGame()->GetOutcome(1)->SetPayoff(1, "7"); }, true,
       true},
      {ZLW_DOC_MODIFIED_LABELS,
       [](zlwGameDocument *p_doc) { p_doc->GetGame()->GetPlayer(1)->SetLabel("Ann"); }, true,
       false},
      {ZLW_DOC_MODIFIED_VIEWS, [](zlwGameDocument *p_doc) { p_doc->GetStyle().SetNumDecimals(6); },
       true, false}};
  for (const Case &c : cases) {
    zlwGameDocument *doc = NewDocument(DominatedTree());
    GiveToViews(doc);
    auto view = std::make_unique<RecordingView>(doc);
    doc->BuildNfg();
    for (int i = 0; i < 3; i++) {
      doc->AddProfileList(NewList(doc));
    }
    doc->SetProfileList(2);
    ASSERT_TRUE(doc->NextBehavElimLevel());
    ASSERT_TRUE(doc->NextStrategyElimLevel());
    doc->SetModified(false);
    const int updates = view->m_updates;

    c.change(doc);
    zlwDocumentEdit(doc, c.kind).Commit();
    EXPECT_EQ(view->m_updates, updates + 1) << c.kind;
    EXPECT_EQ(doc->IsModified(), c.recorded) << c.kind;
    const int levels = c.clearsOutputs ? 1 : 2;
    EXPECT_EQ(doc->NumProfileLists(), c.clearsOutputs ? 0 : 3) << c.kind;
    EXPECT_EQ(doc->GetCurrentProfileList(), c.clearsOutputs ? 0 : 2) << c.kind;
    EXPECT_EQ(doc->GetBehavElimLevel(), levels) << c.kind;
    // The strategy stack starts again too, at level 1 while the game keeps
    // its strategic form.
    if (c.clearsOutputs) {
      EXPECT_LE(doc->GetStrategyElimLevel(), 1) << c.kind;
    } else {
      EXPECT_EQ(doc->GetStrategyElimLevel(), 2) << c.kind;
    }
    // The snapshot recorded is the state reached: no outputs after a game
    // or payoff change.
    doc->Undo();
    doc->Redo();
    EXPECT_EQ(doc->NumProfileLists(), c.clearsOutputs ? 0 : 3) << c.kind;
  }
}

// A change reported that changes no workbook text (a dialog cancelled, a
// field left as it was, a second refresh of a computation) is no step: the
// document, its history, outputs and levels stay as they were.
TEST_F(GameDocumentTest, AReportedChangeThatChangesNothingRecordsNothing) {
  for (zlwGameModificationType kind : {ZLW_DOC_MODIFIED_GAME, ZLW_DOC_MODIFIED_PAYOFFS,
                                       ZLW_DOC_MODIFIED_LABELS, ZLW_DOC_MODIFIED_VIEWS}) {
    zlwGameDocument *doc = NewDocument(DominatedTree());
    GiveToViews(doc);
    auto view = std::make_unique<RecordingView>(doc);
    doc->GetGame()->GetPlayer(1)->SetLabel("Ann");
    zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_LABELS).Commit();
    doc->AddProfileList(NewList(doc));
    doc->Undo();
    ASSERT_TRUE(doc->CanRedo());
    ASSERT_TRUE(doc->NextBehavElimLevel());
    doc->SetModified(false);
    const std::string before = WorkbookText(*doc);
    const int updates = view->m_updates;

    zlwDocumentEdit(doc, kind).Commit();
    EXPECT_EQ(view->m_updates, updates + 1) << kind << ": the views are refreshed all the same";
    EXPECT_FALSE(doc->IsModified()) << kind;
    EXPECT_TRUE(doc->CanRedo()) << kind;
    EXPECT_EQ(doc->NumProfileLists(), 0) << kind;
    EXPECT_EQ(doc->GetBehavElimLevel(), 2) << kind;
    EXPECT_EQ(WorkbookText(*doc), before) << kind;
    doc->Undo();
    EXPECT_FALSE(doc->CanUndo()) << kind << ": the one step left is the name";
  }
}

// A player colour first asked for by a view (the style fills its table on
// demand) is no change either.
TEST_F(GameDocumentTest, AColourTheStyleFillsInOnDemandIsNoChange) {
  zlwGameDocument *doc = NewDocument(TwoByTwoTree());
  doc->GetGame()->NewPlayer()->SetLabel("Carol");
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_GAME).Commit();
  doc->SetModified(false);
  doc->GetStyle().GetPlayerColor(3);
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_VIEWS).Commit();
  EXPECT_FALSE(doc->IsModified());
  doc->Undo();
  EXPECT_FALSE(doc->CanUndo());
}

// A document of a game read from a file's text makes its first snapshot
// from the text when a change first needs it: the same history as a
// document made of the game at once, whatever the form of the text.
TEST_F(GameDocumentTest, AGameFilesDocumentMakesItsFirstSnapshotWhenAChangeNeedsIt) {
  const std::string text = "EFG 2 R \"Two\" { \"P1\"   \"P2\" }\n\"\"\n"
                           "p \"\" 1 1 \"I\" { \"U\" \"D\" } 0\n"
                           "t \"\" 1 \"\" {  1, -1 }\n  t \"\" 2 \"\" { 2/4, 1 }\n";
  zlwGameDocument *plain = NewDocument(ReadGameText(text));
  auto doc = std::make_unique<zlwGameDocument>(ReadGameText(text), text);
  EXPECT_FALSE(doc->CanUndo());
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(WorkbookText(*doc), WorkbookText(*plain));
  // Nothing changed: nothing recorded.
  zlwDocumentEdit(doc.get(), ZLW_DOC_MODIFIED_VIEWS).Commit();
  EXPECT_FALSE(doc->CanUndo());
  EXPECT_FALSE(doc->IsModified());
  // A change, and back to the game as it was read.
  doc->GetGame()->SetTitle("Renamed");
  zlwDocumentEdit(doc.get(), ZLW_DOC_MODIFIED_GAME).Commit();
  ASSERT_TRUE(doc->CanUndo());
  doc->Undo();
  EXPECT_EQ(WorkbookText(*doc), WorkbookText(*plain));
  EXPECT_FALSE(doc->CanUndo());
  doc->Redo();
  EXPECT_EQ(doc->GetGame()->GetTitle(), "Renamed");
}

TEST_F(GameDocumentTest, EveryRecordedKindEmptiesTheRedoList) {
  for (zlwGameModificationType kind :
       {ZLW_DOC_MODIFIED_NONE, ZLW_DOC_MODIFIED_GAME, ZLW_DOC_MODIFIED_PAYOFFS,
        ZLW_DOC_MODIFIED_LABELS, ZLW_DOC_MODIFIED_VIEWS}) {
    zlwGameDocument *doc = NewDocument(TwoByTwoTree());
    doc->GetGame()->SetTitle("First");
    zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_GAME).Commit();
    doc->Undo();
    ASSERT_TRUE(doc->CanRedo());
    doc->GetGame()->SetTitle("Second");
    zlwDocumentEdit(doc, kind).Commit();
    EXPECT_EQ(doc->CanRedo(), kind == ZLW_DOC_MODIFIED_NONE) << kind;
    EXPECT_EQ(doc->CanUndo(), kind != ZLW_DOC_MODIFIED_NONE) << kind;
  }
}

TEST_F(GameDocumentTest, ViewsAreToldInOrderAndAnInnerChangeRunsFirst) {
  zlwGameDocument *doc = NewTreeDocument();
  GiveToViews(doc);
  std::vector<std::string> log;
  std::vector<std::unique_ptr<RecordingView>> views;
  for (const char *name : {"a", "b", "c"}) {
    views.push_back(std::make_unique<RecordingView>(doc, name, &log));
  }
  // b records a change of its own while it refreshes.
  views[1]->m_hook = [doc]() {
    doc->GetGame()->SetTitle("Inner");
    zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_GAME).Commit();
  };
  doc->GetGame()->SetTitle("Outer");
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_LABELS).Commit();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "b", "c", "c"}));
  // Two snapshots: undo twice reaches the first.
  doc->Undo();
  EXPECT_EQ(doc->GetGame()->GetTitle(), "Outer");
  EXPECT_TRUE(doc->CanUndo());
  doc->Undo();
  EXPECT_FALSE(doc->CanUndo());

  // A view that registers while the views are told is told too.
  log.clear();
  views[2]->m_hook = [&]() { views.push_back(std::make_unique<RecordingView>(doc, "d", &log)); };
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_NONE).Commit();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));

  log.clear();
  doc->PostPendingChanges();
  EXPECT_TRUE(log.empty()) << "committing edits is not a refresh";
}

// The selection is no part of the workbook: selecting tells the views and
// records nothing, so that it leaves the redo list and the modified flag.
TEST_F(GameDocumentTest, SelectingTellsTheViewsAndRecordsNothing) {
  zlwGameDocument *doc = NewDocument(TwoByTwoTree());
  GiveToViews(doc);
  auto view = std::make_unique<RecordingView>(doc);
  doc->GetGame()->SetTitle("Changed");
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_GAME).Commit();
  doc->Undo();
  doc->SetModified(false);
  const int updates = view->m_updates;
  const GameNode root = doc->GetGame()->GetRoot();
  doc->SetSelectNode(root);
  EXPECT_EQ(doc->GetSelectNode(), root);
  doc->SetSelectNode(root->GetChild(1));
  doc->SetSelectNode(nullptr);
  EXPECT_FALSE(doc->GetSelectNode());
  EXPECT_EQ(view->m_selections, 3);
  EXPECT_EQ(view->m_updates, updates);
  EXPECT_TRUE(doc->CanRedo());
  EXPECT_FALSE(doc->CanUndo());
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(GameDocumentTest, ProfileListsAndTheCurrentProfile) {
  zlwGameDocument *doc = NewDocument(TwoByTwoTree());
  doc->AddProfileList(NewList(doc));
  doc->AddProfileList(NewList(doc));
  zlwAnalysisOutput *third = NewList(doc);
  third->AddOutput("NE,0,1,1,0");
  doc->AddProfileList(third);
  EXPECT_EQ(doc->NumProfileLists(), 3);
  EXPECT_EQ(doc->GetCurrentProfileList(), 3);
  EXPECT_EQ(&doc->GetProfiles(), third);
  EXPECT_EQ(doc->GetCurrentProfile(), 2);
  doc->SetCurrentProfile(1);
  EXPECT_EQ(third->GetCurrent(), 1);
  doc->SetProfileList(1);
  EXPECT_EQ(&doc->GetProfiles(), &doc->GetProfiles(1));
  EXPECT_THROW(doc->GetProfiles(4), Zelvon::IndexException);
  EXPECT_THROW(doc->GetProfiles(0), Zelvon::IndexException);
}

TEST_F(GameDocumentTest, BuildNfg) {
  zlwGameDocument *table = NewDocument(HostileTable());
  table->NextStrategyElimLevel();
  const int level = table->GetStrategyElimLevel();
  table->BuildNfg();
  EXPECT_EQ(table->GetStrategyElimLevel(), level);

  zlwGameDocument *tree = NewDocument(TwoByTwoTree());
  EXPECT_EQ(tree->GetStrategyElimLevel(), 0);
  EXPECT_FALSE(tree->CanStrategyElim());
  EXPECT_THROW(tree->GetNfgSupport(), Zelvon::IndexException);
  zlwAnalysisOutput *list = NewList(tree);
  tree->AddProfileList(list);
  EXPECT_EQ(list->GetStrategyProb(3, 1), "");
  tree->SetModified(false);
  tree->BuildNfg();
  EXPECT_EQ(tree->GetStrategyElimLevel(), 1);
  EXPECT_EQ(tree->GetNfgSupport().MixedProfileLength(), 4);
  EXPECT_EQ(list->GetStrategyProb(3, 1), "1/2") << "the outputs got their mixed versions";
  EXPECT_FALSE(tree->IsModified()) << "BuildNfg records nothing";
}

} // namespace
