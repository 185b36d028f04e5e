// The view, format and tools commands: the profiles pane, the zooms, the
// switch between tree and table with its perfect-recall question, layout,
// labels, font and decimals with their undo steps and workbook entries, and
// the dominance toolbars.

#include <wx/fontdlg.h>
#include <wx/spinctrl.h>

#include "dltest_util.h"
#include "frame_test_util.h"
#include "gui/dllayout.h"
#include "gui/dllegend.h"
#include "gui/efgdisplay.h"
#include "gui/efgpanel.h"
#include "gui/efgprofile.h"
#include "gui/menuconst.h"
#include "gui/nfgpanel.h"
#include "gui/nfgprofile.h"
#include "gui/nfgtable.h"
#include "gui/profilepane.h"

namespace zlwtest {
namespace {

// Player 1 moves, then moves again without knowing what he chose.
Game ForgetfulTree() {
  // Both "second" nodes carry information set 2 of player 1, one reached by "a" and the other by
  // "b". The same player chose between them at the root, which is what breaks perfect recall.
  return ReadGameText("EFG 2 R \"Forgetful\" { \"P1\" \"P2\" }\n\"\"\n\n"
                      "p \"\" 1 1 \"first\" { \"a\" \"b\" } 0\n"
                      "p \"\" 1 2 \"second\" { \"x\" \"y\" } 0\n"
                      "t \"\" 1 \"\" { 1, 0 }\nt \"\" 2 \"\" { 0, 1 }\n"
                      "p \"\" 1 2 \"second\" { \"x\" \"y\" } 0\n"
                      "t \"\" 3 \"\" { 2, 0 }\nt \"\" 4 \"\" { 0, 2 }\n");
}

// For a tree game both panels are children of the splitter whichever one is shown, so this and
// TablePanel also find the hidden one.
zlwEfgPanel *TreePanel(zlwGameFrame *p_frame) { return ChildOf<zlwEfgPanel>(SplitterOf(p_frame)); }
zlwNfgPanel *TablePanel(zlwGameFrame *p_frame) { return ChildOf<zlwNfgPanel>(SplitterOf(p_frame)); }

bool ToolToggled(zlwGameFrame *p_frame, int p_id) {
  return p_frame->GetToolBar()->GetToolState(p_id);
}

bool ToolEnabled(zlwGameFrame *p_frame, int p_id) {
  return p_frame->GetToolBar()->GetToolEnabled(p_id);
}

// Whether the window shows the table (true) or the tree (false), with
// every state that goes with it.
void ExpectShown(zlwGameFrame *p_frame, bool p_table) {
  wxSplitterWindow *splitter = SplitterOf(p_frame);
  // The cast gives the two branches of the conditional a common type, as the panels are different
  // classes.
  EXPECT_EQ(splitter->GetWindow1(),
            p_table ? static_cast<wxWindow *>(TablePanel(p_frame)) : TreePanel(p_frame));
  EXPECT_EQ(TablePanel(p_frame)->IsShown(), p_table);
  EXPECT_EQ(TreePanel(p_frame)->IsShown(), !p_table);
  EXPECT_EQ(MenuChecked(p_frame, ZLW_MENU_VIEW_STRATEGIC), p_table);
  EXPECT_EQ(ToolToggled(p_frame, ZLW_MENU_VIEW_STRATEGIC), p_table);
  for (int id : {ZLW_MENU_VIEW_ZOOMIN, ZLW_MENU_VIEW_ZOOMOUT, ZLW_MENU_VIEW_ZOOMFIT}) {
    EXPECT_EQ(ToolEnabled(p_frame, id), !p_table) << id;
  }
  EXPECT_EQ(MenuEnabled(p_frame, ZLW_MENU_VIEW_ZOOMIN), !p_table);
  EXPECT_EQ(MenuEnabled(p_frame, ZLW_MENU_VIEW_ZOOMOUT), !p_table);
}

// The number of undo steps the document holds, undone and redone again.
int UndoSteps(zlwGameDocument *p_doc) {
  int steps = 0;
  // As many steps are redone as were undone, so the document returns to its present state even if
  // it already had something to redo. A count of 0 touches nothing, but any other sends the views
  // through every state on the way.
  for (; p_doc->CanUndo(); steps++) {
    p_doc->Undo();
  }
  for (int i = 0; i < steps; i++) {
    p_doc->Redo();
  }
  return steps;
}

// The tests drive the window through its command handlers and then compare what the menu, the
// toolbar, the panels and the document say. Toggle serves the commands with a check mark; plain
// ones go straight to Command.
class ViewCommands : public FrameTest {
protected:
  // A checkable command as the menu bar sends it: the toolkit has toggled the
  // check mark and the tool before the handler runs.
  static void Toggle(zlwGameFrame *p_frame, int p_id, bool p_checked) {
    if (wxMenuItem *item = p_frame->GetMenuBar()->FindItem(p_id)) {
      item->Check(p_checked);
    }
    // A command may have a menu item, a tool or both, so each is looked up before it is set.
    if (p_frame->GetToolBar()->FindById(p_id) != nullptr) {
      p_frame->GetToolBar()->ToggleTool(p_id, p_checked);
    }
    Command(p_frame, p_id, p_checked);
  }
};

TEST_F(ViewCommands, ProfilesPaneListsTheKindOfTheShownPanel) {
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  zlwGameDocument *doc = DocOf(frame);
  for (int i = 1; i <= 2; i++) {
    // The second argument marks the list as one of behaviour profiles. The line gives two actions
    // for each of the two players of the tree.
    auto *output = new zlwAnalysisProfileList<Rational>(doc, true);
    output->AddOutput("NE,1,0,1,0");
    doc->AddProfileList(output);
  }
  // Adding a list makes it the current one, so list 2 is current here. Going back to 1 lets the
  // last check of this test tell a selection that was kept from one that fell to the newest list.
  doc->SetProfileList(1);
  wxSplitterWindow *splitter = SplitterOf(frame);
  auto *pane = ChildOf<zlwAnalysisNotebook>(splitter);
  // Exactly one of the two kinds may be visible, so the lambda checks that they differ before it
  // reports which one it is.
  auto behavShown = [pane] {
    const bool behav = dltest::FindAll<zlwBehavProfileList>(pane).at(0)->IsShown();
    EXPECT_NE(behav, dltest::FindAll<zlwMixedProfileList>(pane).at(0)->IsShown());
    return behav;
  };

  Toggle(frame, ZLW_MENU_VIEW_PROFILES, true);
  ASSERT_TRUE(splitter->IsSplit());
  EXPECT_EQ(splitter->GetWindow1(), TreePanel(frame));
  EXPECT_EQ(splitter->GetWindow2(), pane);
  EXPECT_TRUE(behavShown());
  EXPECT_TRUE(MenuChecked(frame, ZLW_MENU_VIEW_PROFILES));
  EXPECT_TRUE(ToolToggled(frame, ZLW_MENU_VIEW_PROFILES));

  // The switch keeps the pane open and changes the kind of profiles.
  Toggle(frame, ZLW_MENU_VIEW_STRATEGIC, true);
  EXPECT_EQ(splitter->GetWindow1(), TablePanel(frame));
  EXPECT_EQ(splitter->GetWindow2(), pane);
  EXPECT_FALSE(behavShown());
  Toggle(frame, ZLW_MENU_VIEW_STRATEGIC, false);
  EXPECT_TRUE(behavShown());

  // Closing the pane hides it without destroying it: the same pointer is used after the splitter
  // has joined its halves again.
  Toggle(frame, ZLW_MENU_VIEW_PROFILES, false);
  EXPECT_FALSE(splitter->IsSplit());
  EXPECT_FALSE(pane->IsShown());
  EXPECT_FALSE(MenuChecked(frame, ZLW_MENU_VIEW_PROFILES));
  EXPECT_FALSE(ToolToggled(frame, ZLW_MENU_VIEW_PROFILES));

  // Opened on the table, it lists mixed profiles of the same current list.
  Toggle(frame, ZLW_MENU_VIEW_STRATEGIC, true);
  Toggle(frame, ZLW_MENU_VIEW_PROFILES, true);
  EXPECT_EQ(splitter->GetWindow1(), TablePanel(frame));
  EXPECT_FALSE(behavShown());
  EXPECT_EQ(doc->GetCurrentProfileList(), 1);
}

TEST_F(ViewCommands, ZoomsReachTheTreeAndStopAtTheirBounds) {
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  zlwEfgDisplay *canvas = TreePanel(frame)->GetCanvas();
  // Events are pumped after each command, so the zoom returned is the one reached once the canvas
  // has settled.
  auto zoomAfter = [frame, canvas](int p_id, int p_times) {
    for (int i = 0; i < p_times; i++) {
      Command(frame, p_id);
      Pump(10);
    }
    return canvas->GetZoom();
  };
  ASSERT_EQ(canvas->GetZoom(), 100);
  EXPECT_EQ(zoomAfter(ZLW_MENU_VIEW_ZOOMIN, 1), 110);
  EXPECT_EQ(zoomAfter(ZLW_MENU_VIEW_ZOOMIN, 4), 150);
  // From 150 three more steps change nothing: that is the upper bound.
  EXPECT_EQ(zoomAfter(ZLW_MENU_VIEW_ZOOMIN, 3), 150);
  // Thirteen steps of 10 lead from 150 to 20, one step above the lower bound of 10. The two checks
  // that follow reach that bound and then stay on it.
  EXPECT_EQ(zoomAfter(ZLW_MENU_VIEW_ZOOMOUT, 13), 20);
  EXPECT_EQ(zoomAfter(ZLW_MENU_VIEW_ZOOMOUT, 1), 10);
  EXPECT_EQ(zoomAfter(ZLW_MENU_VIEW_ZOOMOUT, 2), 10);
  EXPECT_EQ(zoomAfter(ZLW_MENU_VIEW_ZOOM100, 1), 100);
  const int fit = zoomAfter(ZLW_MENU_VIEW_ZOOMFIT, 1);
  // The fitted zoom depends on the sizes of the tree and the window, so a range is checked and the
  // value kept for the comparison below.
  EXPECT_GE(fit, 1);
  EXPECT_LE(fit, 90);
  EXPECT_FALSE(DocOf(frame)->CanUndo());

  // While the table is shown, the zoom accelerators leave the hidden tree.
  Toggle(frame, ZLW_MENU_VIEW_STRATEGIC, true);
  EXPECT_EQ(zoomAfter(ZLW_MENU_VIEW_ZOOMIN, 1), fit);
  Toggle(frame, ZLW_MENU_VIEW_STRATEGIC, false);

  // A table game's window has no tree: nothing happens, nothing loops.
  zlwGameFrame *table = NewFrame(HostileTable());
  for (int id : {ZLW_MENU_VIEW_ZOOMIN, ZLW_MENU_VIEW_ZOOMOUT, ZLW_MENU_VIEW_ZOOM100,
                 ZLW_MENU_VIEW_ZOOMFIT}) {
    Command(table, id);
  }
  // Work that the commands left in the event queue gets its turn before the document is checked.
  Pump(20);
  EXPECT_FALSE(DocOf(table)->CanUndo());
}

TEST_F(ViewCommands, SwitchingToTheTableAndBackRecordsNothing) {
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  zlwGameDocument *doc = DocOf(frame);
  ExpectShown(frame, false);
  Toggle(frame, ZLW_MENU_VIEW_STRATEGIC, true);
  ExpectShown(frame, true);
  EXPECT_EQ(doc->GetGame()->GetPlayer(1)->NumStrategies(), 2);
  // Level 1 means that the strategic form was built for the table; on a tree it is 0 until then.
  // Building it is neither an undo step nor a modification.
  EXPECT_EQ(doc->GetStrategyElimLevel(), 1);
  EXPECT_FALSE(doc->CanUndo());
  EXPECT_FALSE(doc->IsModified());
  // Adding a player is an edit of the tree, so its tool is off while the table is shown and on
  // again afterwards.
  EXPECT_FALSE(ToolEnabled(frame, ZLW_MENU_EDIT_NEWPLAYER));

  Toggle(frame, ZLW_MENU_VIEW_STRATEGIC, false);
  ExpectShown(frame, false);
  EXPECT_FALSE(doc->CanUndo());
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(ToolEnabled(frame, ZLW_MENU_EDIT_NEWPLAYER));
}

TEST_F(ViewCommands, AGameWithoutPerfectRecallAsksFirst) {
  zlwGameFrame *frame = NewFrame(ForgetfulTree());
  // The question depends on this property, so the test makes sure of it before it waits for a
  // dialog.
  ASSERT_FALSE(DocOf(frame)->GetGame()->IsPerfectRecall());
  wxString message, caption;
  ZLW_TEST_DIALOG(Toggle(frame, ZLW_MENU_VIEW_STRATEGIC, true),
                  ExpectMessage(wxID_CANCEL, &message, &caption));
  EXPECT_EQ(message, "This is not a game of perfect recall\nDo you wish to continue?");
  EXPECT_EQ(caption, "Strategic game");
  // The check mark and the tool, toggled by the toolkit, go back.
  ExpectShown(frame, false);
  // Still 0: the strategic form is not built before the question is answered with OK.
  EXPECT_EQ(DocOf(frame)->GetStrategyElimLevel(), 0);

  // The cancelled answer is not remembered, so the same command asks again.
  ZLW_TEST_DIALOG(Toggle(frame, ZLW_MENU_VIEW_STRATEGIC, true), ExpectMessage(wxID_OK));
  ExpectShown(frame, true);
  EXPECT_EQ(DocOf(frame)->GetStrategyElimLevel(), 1);
  // Back to the tree asks nothing.
  Toggle(frame, ZLW_MENU_VIEW_STRATEGIC, false);
  ExpectShown(frame, false);
}

TEST_F(ViewCommands, ATableTooLargeIsReportedAndTheTreeStays) {
  zlwGameFrame *frame = NewFrame(TreeWithoutATable());
  wxString message;
  ZLW_TEST_DIALOG(Toggle(frame, ZLW_MENU_VIEW_STRATEGIC, true), ExpectMessage(wxID_OK, &message));
  // The expected text comes from the exception itself, so a new wording there does not break this
  // test.
  EXPECT_EQ(message, TableSizeException().GetDescription());
  // The toolkit had already toggled the check mark and the tool, so this also tests that both were
  // put back.
  ExpectShown(frame, false);
  EXPECT_FALSE(DocOf(frame)->CanUndo());
}

TEST_F(ViewCommands, TheTableShownIsRebuiltAfterChangesUndoAndRedo) {
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  zlwGameDocument *doc = DocOf(frame);
  Toggle(frame, ZLW_MENU_VIEW_STRATEGIC, true);
  // The pointer is kept across the change, the undo and the redo, so the panel must refill this
  // widget and not replace it.
  const zlwTableWidget *table = TablePanel(frame)->GetTableWidget();
  doc->GetGame()->NewPlayer();
  // The edit is a temporary, committed and destroyed within this statement. Its commit tells the
  // views, and the table must be ready again when it returns.
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_GAME).Commit();
  EXPECT_EQ(doc->GetStrategyElimLevel(), 1);
  EXPECT_TRUE(table->IsReady());
  doc->Undo();
  // The game put back by undo needs its strategic form built anew; a level of 0 would mean that
  // the table has nothing to show.
  EXPECT_EQ(doc->GetStrategyElimLevel(), 1);
  EXPECT_TRUE(table->IsReady());
  EXPECT_EQ(doc->GetGame()->NumPlayers(), 2);
  doc->Redo();
  EXPECT_TRUE(table->IsReady());
  EXPECT_EQ(doc->GetGame()->NumPlayers(), 3);
  ExpectShown(frame, true);

  // A change that makes the table too large brings the tree back.
  const Game game = doc->GetGame();
  const GameNode leaf = game->GetRoot()->GetChild(1)->GetChild(1);
  // A chance move with 21 branches, each followed by a separate decision of player 1 between two
  // actions, gives him at least 2 to the power 21, or 2,097,152, strategies. The tree itself grows
  // by a few dozen nodes.
  leaf->AppendMove(game->GetChance(), 21);
  for (int i = 1; i <= 21; i++) {
    leaf->GetChild(i)->AppendMove(game->GetPlayer(1), 2);
  }
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_GAME).Commit();
  // No menu command was sent: the commit alone has to bring back the tree together with its check
  // mark, tool and zoom states.
  ExpectShown(frame, false);
}

TEST_F(ViewCommands, StyleDialogsWithOkRecordOneStepAndCancelNone) {
  const wxFont chosen(wxFontInfo(14).Family(wxFONTFAMILY_ROMAN).Italic());
  // One row holds what a style dialog needs: run opens it, makes the change and closes it with the
  // given answer, changed looks for the new value in the style, and inWorkbook is the text the
  // saved form must contain.
  const struct {
    const char *what;
    int command;
    std::function<void(zlwGameFrame *, int)> run; // with the answer to give
    std::function<bool(const zlwStyle &)> changed;
    std::string inWorkbook;
  } cases[] = {
      {"layout", ZLW_MENU_FORMAT_LAYOUT,
       [](zlwGameFrame *p_frame, int p_answer) {
         ZLW_TEST_DIALOG(Command(p_frame, ZLW_MENU_FORMAT_LAYOUT),
                         ExpectDialog<zlwLayoutDialog>([p_answer](zlwLayoutDialog *p_dialog) {
                           // The value is set before the answer is given, also for a cancel, so
                           // the cancelled run shows that the command drops a change already made
                           // in the dialog.
                           dltest::FindAll<wxSpinCtrl>(p_dialog).at(0)->SetValue(33);
                           return p_answer;
                         }));
       },
       [](const zlwStyle &p_style) { return p_style.NodeSize() == 33; }, "<nodes size=\"33\""},
      {"labels", ZLW_MENU_FORMAT_LABELS,
       [](zlwGameFrame *p_frame, int p_answer) {
         ZLW_TEST_DIALOG(Command(p_frame, ZLW_MENU_FORMAT_LABELS),
                         ExpectDialog<zlwLegendDialog>([p_answer](zlwLegendDialog *p_dialog) {
                           // Position 3 of the fourth choice is the one the style reports as 3 and
                           // the workbook writes as "value". Reordering the controls or their
                           // entries would upset this row.
                           dltest::FindAll<wxChoice>(p_dialog).at(3)->SetSelection(3);
                           return p_answer;
                         }));
       },
       [](const zlwStyle &p_style) { return p_style.BranchBelowLabel() == 3; },
       "belowbranch=\"value\""},
      {"font", ZLW_MENU_FORMAT_FONTS,
       [chosen](zlwGameFrame *p_frame, int p_answer) {
         ZLW_TEST_DIALOG(Command(p_frame, ZLW_MENU_FORMAT_FONTS),
                         ExpectDialog<wxFontDialog>([p_answer, chosen](wxFontDialog *p_dialog) {
                           EXPECT_EQ(p_dialog->GetFontData().GetInitialFont().GetPointSize(), 10);
                           // These calls put the font and colour in the dialog's data as if the
                           // user had picked them. The size of 14 and the italic style both count
                           // in the check, so neither may get lost on the way to the style.
                           p_dialog->GetFontData().SetChosenFont(chosen);
                           p_dialog->GetFontData().SetColour(*wxRED);
                           return p_answer;
                         }));
       },
       [](const zlwStyle &p_style) {
         return p_style.GetFont().GetPointSize() == 14 &&
                p_style.GetFont().GetStyle() == wxFONTSTYLE_ITALIC;
       },
       "<font size=\"14\""},
  };
  for (const auto &c : cases) {
    zlwGameFrame *frame = NewFrame(TwoByTwoTree());
    zlwGameDocument *doc = DocOf(frame);
    // Cancel comes first, while the document is still unchanged and has no steps. The same change
    // with OK must then add exactly one step, and undoing it must take the value out of the style
    // again.
    c.run(frame, wxID_CANCEL);
    EXPECT_FALSE(c.changed(doc->GetStyle())) << c.what;
    EXPECT_EQ(UndoSteps(doc), 0) << c.what;
    EXPECT_FALSE(doc->IsModified()) << c.what;

    c.run(frame, wxID_OK);
    EXPECT_TRUE(c.changed(doc->GetStyle())) << c.what;
    EXPECT_EQ(UndoSteps(doc), 1) << c.what;
    EXPECT_TRUE(doc->IsModified()) << c.what;
    EXPECT_NE(WorkbookText(*doc).find(c.inWorkbook), std::string::npos) << c.what;
    doc->Undo();
    EXPECT_FALSE(c.changed(doc->GetStyle())) << c.what;
  }
}

TEST_F(ViewCommands, DecimalsStepByOneWithinWhatAWorkbookHolds) {
  zlwGameFrame *frame = NewFrame(HostileTable());
  zlwGameDocument *doc = DocOf(frame);
  // The reference is used after many undos and redos, so the document must keep the same style
  // object and change its content in place.
  zlwStyle &style = doc->GetStyle();
  Command(frame, ZLW_MENU_FORMAT_DECIMALS_ADD);
  EXPECT_EQ(style.NumDecimals(), 5);
  EXPECT_EQ(UndoSteps(doc), 1);
  EXPECT_NE(WorkbookText(*doc).find("<numbers decimals=\"5\"/>"), std::string::npos);

  // The rows sit at and next to the bounds, 1 and 25. Starting from 2 the command still moves and
  // the tool then goes off; starting from 1 it must leave the value alone.
  const struct {
    int from;
    int command;
    int to;
    bool addEnabled, deleteEnabled;
  } cases[] = {
      {2, ZLW_MENU_FORMAT_DECIMALS_DELETE, 1, true, false},
      {1, ZLW_MENU_FORMAT_DECIMALS_DELETE, 1, true, false},
      {24, ZLW_MENU_FORMAT_DECIMALS_ADD, 25, false, true},
      {25, ZLW_MENU_FORMAT_DECIMALS_ADD, 25, false, true},
  };
  for (const auto &c : cases) {
    style.SetNumDecimals(c.from);
    zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_VIEWS).Commit();
    // The count is taken after the row's own commit, which may or may not have added a step: the
    // second row sets 1 where the first already left 1, so nothing is recorded for it.
    const int steps = UndoSteps(doc);
    // In the rows that start at a bound the command is sent although its tool is off there, so the
    // handler has to hold the limit by itself.
    Command(frame, c.command);
    EXPECT_EQ(style.NumDecimals(), c.to) << c.from;
    // From 2 to 1 adds one step; from 1 to 1 adds none.
    EXPECT_EQ(UndoSteps(doc), steps + (c.from != c.to ? 1 : 0)) << c.from;
    EXPECT_EQ(ToolEnabled(frame, ZLW_MENU_FORMAT_DECIMALS_ADD), c.addEnabled) << c.from;
    EXPECT_EQ(ToolEnabled(frame, ZLW_MENU_FORMAT_DECIMALS_DELETE), c.deleteEnabled) << c.from;
  }
}

TEST_F(ViewCommands, HidingTheDominanceToolbarsShowsEverythingAgain) {
  zlwGameFrame *frame = NewFrame(DominatedTree());
  zlwGameDocument *doc = DocOf(frame);
  Toggle(frame, ZLW_MENU_TOOLS_DOMINANCE, true);
  Pump(20);
  EXPECT_TRUE(TreePanel(frame)->GetDominanceToolbar()->IsShown());
  // The table panel takes the setting while the tree is the one shown, so a later switch finds
  // both panels in agreement.
  EXPECT_TRUE(TablePanel(frame)->IsDominanceShown());
  EXPECT_EQ(UndoSteps(doc), 0);

  ASSERT_TRUE(doc->NextBehavElimLevel());
  // The table must be shown first, because a tree has no strategy levels until its strategic form
  // is built. The switch brings that stack to level 1 and the next call to 2.
  Toggle(frame, ZLW_MENU_VIEW_STRATEGIC, true);
  ASSERT_TRUE(doc->NextStrategyElimLevel());
  ASSERT_EQ(doc->GetBehavElimLevel(), 2);
  ASSERT_EQ(doc->GetStrategyElimLevel(), 2);

  Toggle(frame, ZLW_MENU_TOOLS_DOMINANCE, false);
  // The stacks are back at their first level before the panels hide.
  EXPECT_EQ(doc->GetBehavElimLevel(), 1);
  EXPECT_EQ(doc->GetStrategyElimLevel(), 1);
  EXPECT_TRUE(TablePanel(frame)->IsDominanceShown());
  // The panels hide their toolbars when the event queue runs, not within the command. That is why
  // the table's toolbar still counts as shown above, when the levels are already back at 1.
  Pump(20);
  EXPECT_FALSE(TreePanel(frame)->GetDominanceToolbar()->IsShown());
  EXPECT_FALSE(TablePanel(frame)->IsDominanceShown());
  // Levels are no part of the workbook: neither the eliminations nor
  // putting the stacks back is an undo step.
  EXPECT_EQ(UndoSteps(doc), 0);
}

} // namespace
} // namespace zlwtest
