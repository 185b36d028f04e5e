// The main window: its menus, toolbar and accelerators, the commit of open
// edits before every command, the title and the command states after every
// change, the question on closing, the profiles pane and the about box.

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "frame_test_util.h"
#include "gui/analysis.h"
#include "gui/dlabout.h"
#include "gui/efgdisplay.h"
#include "gui/efgpayoff.h"
#include "gui/efgpanel.h"
#include "gui/efgprofile.h"
#include "gui/menuconst.h"
#include "gui/nfgpanel.h"
#include "gui/nfgprofile.h"
#include "gui/profilepane.h"

namespace zlwtest {
namespace {

// The toolbar's tools in order: their identifiers, 0 for a separator.
std::vector<int> ToolIds(zlwGameFrame *p_frame) {
  // Separators have identifiers of their own, which vary; writing 0 for them makes the result
  // comparable with a fixed list.
  std::vector<int> ids;
  wxToolBar *toolBar = p_frame->GetToolBar();
  for (size_t i = 0; i < toolBar->GetToolsCount(); i++) {
    const wxToolBarToolBase *tool = toolBar->GetToolByPos(static_cast<int>(i));
    ids.push_back(tool->IsSeparator() ? 0 : tool->GetId());
  }
  return ids;
}

// Three analysis outputs of one profile each on the 2x2 tree, the second
// current.
void AddThreeOutputs(zlwGameDocument *p_doc) {
  // Each list is handed to the document and not deleted here. The "&" in the description is there
  // to show whether a label displays it or swallows it as a mnemonic mark.
  for (int i = 1; i <= 3; i++) {
    auto *output = new zlwAnalysisProfileList<Rational>(p_doc, true);
    output->SetDescription(wxString::Format("Method %d & more", i));
    output->AddOutput("NE,1,0,1,0");
    p_doc->AddProfileList(output);
  }
  // Lists are numbered from 1, so this selects the one described as "Method 2 & more".
  p_doc->SetProfileList(2);
}

using FrameMenus = FrameTest;

TEST_F(FrameMenus, TreeGameHasEveryMenuItem) {
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  wxMenuBar *bar = frame->GetMenuBar();
  ASSERT_EQ(bar->GetMenuCount(), 6u);
  const std::vector<std::string> titles = {"&File", "&Edit", "&View", "F&ormat", "&Tools", "&Help"};
  for (size_t i = 0; i < titles.size(); i++) {
    EXPECT_EQ(bar->GetMenuLabel(i).ToStdString(), titles[i]);
  }
  // The text behind the tab is the shortcut and "-" stands for a separator, so the comparison
  // fixes names, order, grouping and accelerators in one go.
  EXPECT_EQ(MenuLabels(bar->GetMenu(0)),
            (std::vector<std::string>{"&New", "&Open\tCtrl-O", "-", "&Save\tCtrl-S",
                                      "Save &as\tShift-Ctrl-S", "-", "&Export", "-", "Page Se&tup",
                                      "Print Pre&view", "&Print\tCtrl-P", "-", "&Close\tCtrl-W",
                                      "E&xit\tCtrl-Q"}));
  // FindItem() looks the entry up by identifier, so the submenu is found wherever its entry stands
  // in the File menu.
  EXPECT_EQ(MenuLabels(bar->GetMenu(0)->FindItem(ZLW_MENU_FILE_NEW)->GetSubMenu()),
            (std::vector<std::string>{"&Extensive game", "&Strategic game"}));
  EXPECT_EQ(MenuLabels(bar->GetMenu(0)->FindItem(ZLW_MENU_FILE_EXPORT)->GetSubMenu()),
            (std::vector<std::string>{"Zelvon .&efg format", "Zelvon .&nfg format", "-", "&BMP",
                                      "&JPEG", "&PNG", "Post&Script", "S&VG"}));
  EXPECT_EQ(MenuLabels(bar->GetMenu(1)),
            (std::vector<std::string>{"&Undo\tCtrl-Z", "&Redo\tCtrl-Y", "-", "Add p&layer", "-",
                                      "&Insert move", "Insert &action", "&Reveal", "-",
                                      "&Delete subtree", "Delete &parent", "Remove &outcome", "-",
                                      "&Node", "&Move", "-", "&Game"}));
  EXPECT_EQ(MenuLabels(bar->GetMenu(2)),
            (std::vector<std::string>{"&Profiles", "-", "Zoom &in", "Zoom &out", "&Zoom 1:1",
                                      "&Fit tree to window", "-", "&Strategic game"}));
  EXPECT_EQ(MenuLabels(bar->GetMenu(3)), (std::vector<std::string>{"&Layout", "La&bels", "&Font"}));
  EXPECT_EQ(MenuLabels(bar->GetMenu(4)),
            (std::vector<std::string>{"&Dominance", "&Equilibrium", "&Qre"}));
  EXPECT_EQ(MenuLabels(bar->GetMenu(5)), (std::vector<std::string>{"&About"}));

  // These three entries carry a check mark, and a new window starts with all of them unchecked.
  for (int id : {ZLW_MENU_VIEW_PROFILES, ZLW_MENU_VIEW_STRATEGIC, ZLW_MENU_TOOLS_DOMINANCE}) {
    EXPECT_TRUE(bar->FindItem(id)->IsCheckable()) << id;
    EXPECT_FALSE(bar->FindItem(id)->IsChecked()) << id;
  }
  EXPECT_EQ(bar->FindItem(wxID_SAVEAS)->GetHelp(), "Save game to a different file");
  EXPECT_EQ(bar->FindItem(ZLW_MENU_EDIT_DELETE_PARENT)->GetHelp(),
            "Delete the node directly before the selected node");
  EXPECT_EQ(bar->FindItem(ZLW_MENU_TOOLS_DOMINANCE)->GetHelp(), "Find undominated actions");
  EXPECT_EQ(bar->FindItem(wxID_ABOUT)->GetHelp(), "About Zelvon");
}

TEST_F(FrameMenus, TheTreePopupShowsTheEditMenusEntriesAndEnablesThemAlike) {
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  const wxMenu *edit = frame->GetMenuBar()->GetMenu(1);
  // Held by reference: the loops below read the same menu object again after each change of
  // selection and so see its current states.
  const wxMenu &popup = ChildOf<zlwEfgPanel>(SplitterOf(frame))->GetCanvas()->GetNodeMenu();
  // The Edit menu without its "Add player".
  std::vector<std::string> labels = MenuLabels(edit);
  // The labels start Undo, Redo, "-", "Add player", "-". Erasing positions 3 and 4 removes the
  // entry with the separator behind it, so two separators do not end up side by side.
  labels.erase(labels.begin() + 3, labels.begin() + 5);
  EXPECT_EQ(MenuLabels(&popup), labels);
  for (const wxMenuItem *item : popup.GetMenuItems()) {
    // A separator has no command that could be looked up in the Edit menu.
    if (!item->IsSeparator()) {
      EXPECT_EQ(item->GetHelp(), edit->FindItem(item->GetId())->GetHelp()) << item->GetId();
    }
  }
  const Game game = DocOf(frame)->GetGame();
  // Covers no selection, the root, a node below it and a terminal node. Children are numbered from
  // 1, and the null node stands for an empty selection.
  for (const GameNode &node : {GameNode(), game->GetRoot(), game->GetRoot()->GetChild(1),
                               game->GetRoot()->GetChild(1)->GetChild(1)}) {
    DocOf(frame)->SetSelectNode(node);
    for (const wxMenuItem *item : popup.GetMenuItems()) {
      if (!item->IsSeparator()) {
        EXPECT_EQ(item->IsEnabled(), MenuEnabled(frame, item->GetId())) << item->GetId();
      }
    }
  }
}

TEST_F(FrameMenus, TableGameHasNoTreeItems) {
  zlwGameFrame *frame = NewFrame(HostileTable());
  wxMenuBar *bar = frame->GetMenuBar();
  EXPECT_EQ(MenuLabels(bar->GetMenu(1)),
            (std::vector<std::string>{"&Undo\tCtrl-Z", "&Redo\tCtrl-Y", "-", "Add p&layer", "-",
                                      "&Game"}));
  EXPECT_EQ(MenuLabels(bar->GetMenu(2)),
            (std::vector<std::string>{"&Profiles", "-", "Zoom &in", "Zoom &out", "&Zoom 1:1",
                                      "&Fit tree to window"}));
  // The menu bar searches all its menus and submenus, so null means that the command is nowhere in
  // this window, not merely disabled.
  EXPECT_EQ(bar->FindItem(ZLW_MENU_EDIT_INSERT_MOVE), nullptr);
  EXPECT_EQ(bar->FindItem(ZLW_MENU_VIEW_STRATEGIC), nullptr);
  // The export submenu is the same for both kinds of game.
  EXPECT_NE(bar->FindItem(ZLW_MENU_FILE_EXPORT_EFG), nullptr);
}

TEST_F(FrameMenus, RecentFilesFollowTheFileMenu) {
  TempFile game(GameText(HostileTable()));
  // The file is loaded before the window under test is made, so the list of recent files has an
  // entry by the time its File menu is examined.
  ASSERT_EQ(App().LoadFile(game.Name()), ZLW_APP_FILE_OK);
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  const wxMenu *file = frame->GetMenuBar()->GetMenu(0);
  // Exit, a separator, then the recent file.
  ASSERT_EQ(file->GetMenuItemCount(), 16u);
  // The File menu has 14 entries of its own at positions 0 to 13, separators included. The
  // separator at 14 and the file at 15 make the 16 counted above.
  EXPECT_TRUE(file->FindItemByPosition(14)->IsSeparator());
  EXPECT_EQ(file->FindItemByPosition(15)->GetId(), wxID_FILE1);
}

TEST_F(FrameMenus, ToolbarsAsTabled) {
  const std::vector<int> tree = {ZLW_MENU_FILE_NEW_EFG,
                                 ZLW_MENU_FILE_NEW_NFG,
                                 wxID_OPEN,
                                 wxID_SAVE,
                                 wxID_SAVEAS,
                                 0,
                                 wxID_PRINT,
                                 wxID_PREVIEW,
                                 0,
                                 wxID_UNDO,
                                 wxID_REDO,
                                 0,
                                 ZLW_MENU_EDIT_NEWPLAYER,
                                 ZLW_MENU_VIEW_ZOOMIN,
                                 ZLW_MENU_VIEW_ZOOMOUT,
                                 ZLW_MENU_VIEW_ZOOMFIT,
                                 0,
                                 ZLW_MENU_FORMAT_DECIMALS_ADD,
                                 ZLW_MENU_FORMAT_DECIMALS_DELETE,
                                 0,
                                 ZLW_MENU_VIEW_STRATEGIC,
                                 ZLW_MENU_VIEW_PROFILES,
                                 ZLW_MENU_TOOLS_EQUILIBRIUM,
                                 0,
                                 wxID_ABOUT};
  std::vector<int> table = tree;
  // The table's toolbar is the tree's without these four tools. Each identifier must occur in the
  // list, since find() would otherwise return end(), which erase() does not accept.
  for (int id : {ZLW_MENU_VIEW_ZOOMIN, ZLW_MENU_VIEW_ZOOMOUT, ZLW_MENU_VIEW_ZOOMFIT,
                 ZLW_MENU_VIEW_STRATEGIC}) {
    table.erase(std::find(table.begin(), table.end(), id));
  }
  const struct {
    Game game;
    std::vector<int> tools;
  } cases[] = {{TwoByTwoTree(), tree}, {HostileTable(), table}};
  for (const auto &c : cases) {
    zlwGameFrame *frame = NewFrame(c.game);
    const std::vector<int> ids = ToolIds(frame);
    EXPECT_EQ(ids, c.tools);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0), 6);
    // The tree list has 25 entries, 6 of them separators, which leaves 19 tools; without the four
    // erased above a table has 15. The separators stay even where a group shrinks.
    EXPECT_EQ(ids.size() - 6, c.game->IsTree() ? 19u : 15u);

    wxToolBar *toolBar = frame->GetToolBar();
    // The mask keeps only the two style bits of interest, 0x4 for horizontal and 0x20 for flat,
    // and 0x24 means that both are set.
    EXPECT_EQ(toolBar->GetWindowStyleFlag() & (wxTB_HORIZONTAL | wxTB_FLAT), 0x24);
    EXPECT_EQ(toolBar->GetToolBitmapSize(), wxSize(24, 24));
    // Showing the profiles is a state the tool has to display, so it can stay pressed; saving is a
    // plain push.
    EXPECT_TRUE(toolBar->FindById(ZLW_MENU_VIEW_PROFILES)->CanBeToggled());
    EXPECT_FALSE(toolBar->FindById(wxID_SAVE)->CanBeToggled());
    EXPECT_EQ(toolBar->GetToolShortHelp(wxID_OPEN), "Open a file");
    EXPECT_EQ(toolBar->GetToolLongHelp(wxID_OPEN), "Open a saved game");
    EXPECT_EQ(toolBar->GetToolShortHelp(ZLW_MENU_VIEW_PROFILES),
              "View the list of computed strategy profiles");
    EXPECT_TRUE(toolBar->FindById(wxID_OPEN)->GetLabel().empty());
  }
}

using FrameRefresh = FrameTest;

TEST_F(FrameRefresh, TitleNamesFileGameAndChanges) {
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  zlwGameDocument *doc = DocOf(frame);
  EXPECT_EQ(frame->GetTitle(), "Zelvon - Two moves");

  // The title is changed directly on the game, behind the document's back. The commit that follows
  // is what marks the document as modified and brings the window's title up to date.
  doc->GetGame()->SetTitle("Jeu à deux");
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_LABELS).Commit();
  // The expected text is UTF-8 in the source and is converted explicitly, so the accented letters
  // do not depend on the locale.
  EXPECT_EQ(frame->GetTitle(), wxString::FromUTF8("Zelvon - Jeu à deux (unsaved changes)"));

  doc->SetFilename("/some/where/two.zlw");
  // The flag is cleared before the commit, so the refresh finds a document without changes.
  // Committing with ZLW_DOC_MODIFIED_NONE refreshes the window without setting the flag again, as
  // the missing "(unsaved changes)" shows.
  doc->SetModified(false);
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_NONE).Commit();
  EXPECT_EQ(frame->GetTitle(), wxString::FromUTF8("Zelvon - [/some/where/two.zlw] Jeu à deux"));
}

TEST_F(FrameRefresh, NodeCommandsFollowTheSelection) {
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  zlwGameDocument *doc = DocOf(frame);
  const GameNode root = doc->GetGame()->GetRoot();
  // The order here matters: each row of `enabled` below is matched to these commands by index, so
  // a command added here needs a value in every row.
  const int commands[] = {ZLW_MENU_EDIT_INSERT_MOVE,   ZLW_MENU_EDIT_INSERT_ACTION,
                          ZLW_MENU_EDIT_REVEAL,        ZLW_MENU_EDIT_DELETE_TREE,
                          ZLW_MENU_EDIT_DELETE_PARENT, ZLW_MENU_EDIT_REMOVE_OUTCOME,
                          ZLW_MENU_EDIT_NODE,          ZLW_MENU_EDIT_MOVE};
  // The root row differs from the move below the root only in "Delete parent", because a root has
  // no parent. "Remove outcome" is on for the terminal node alone, which is the one with an
  // outcome.
  const struct {
    const char *what;
    GameNode node;
    std::vector<bool> enabled; // in the order of commands[]
  } cases[] = {
      {"no node", nullptr, {false, false, false, false, false, false, false, false}},
      {"a terminal node with an outcome",
       root->GetChild(1)->GetChild(1),
       {true, false, false, false, true, true, true, false}},
      {"the root of a tree with moves", root, {true, true, true, true, false, false, true, true}},
      {"a move below the root",
       root->GetChild(2),
       {true, true, true, true, true, false, true, true}},
  };
  for (const auto &c : cases) {
    // Selecting a node is enough to refresh the menus; no edit is committed before the states are
    // read.
    doc->SetSelectNode(c.node);
    for (size_t i = 0; i < std::size(commands); i++) {
      EXPECT_EQ(MenuEnabled(frame, commands[i]), c.enabled[i])
          << c.what << ", command " << commands[i];
    }
  }
}

TEST_F(FrameRefresh, UndoRedoDecimalsAndExportFollowTheDocument) {
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  zlwGameDocument *doc = DocOf(frame);
  wxToolBar *toolBar = frame->GetToolBar();
  // One snapshot: nothing to undo.
  EXPECT_FALSE(MenuEnabled(frame, wxID_UNDO));
  EXPECT_FALSE(toolBar->GetToolEnabled(wxID_UNDO));
  EXPECT_FALSE(MenuEnabled(frame, wxID_REDO));
  EXPECT_TRUE(MenuEnabled(frame, ZLW_MENU_FILE_EXPORT_EFG));

  // Going down to one decimal does two things at once: the commit adds a second snapshot, which
  // enables Undo, and the tool that removes a decimal goes off because the count is at 1.
  doc->GetStyle().SetNumDecimals(1);
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_VIEWS).Commit();
  EXPECT_TRUE(MenuEnabled(frame, wxID_UNDO));
  EXPECT_TRUE(toolBar->GetToolEnabled(wxID_UNDO));
  EXPECT_FALSE(toolBar->GetToolEnabled(ZLW_MENU_FORMAT_DECIMALS_DELETE));
  EXPECT_TRUE(toolBar->GetToolEnabled(ZLW_MENU_FORMAT_DECIMALS_ADD));

  // Back at the first snapshot the style has its 4 decimals again, so a decimal can be removed.
  // Nothing is left to undo, and the step just taken back can be redone.
  doc->Undo();
  EXPECT_EQ(doc->GetStyle().NumDecimals(), 4);
  EXPECT_TRUE(toolBar->GetToolEnabled(ZLW_MENU_FORMAT_DECIMALS_DELETE));
  EXPECT_FALSE(MenuEnabled(frame, wxID_UNDO));
  EXPECT_TRUE(MenuEnabled(frame, wxID_REDO));
  EXPECT_TRUE(toolBar->GetToolEnabled(wxID_REDO));

  zlwGameFrame *table = NewFrame(HostileTable());
  // The entry is present for a table as well, since the export submenu is shared; it is its state
  // that depends on the kind of game.
  EXPECT_FALSE(MenuEnabled(table, ZLW_MENU_FILE_EXPORT_EFG));
  EXPECT_TRUE(MenuEnabled(table, ZLW_MENU_FILE_EXPORT_NFG));
}

TEST_F(FrameRefresh, TreeOrTableShownSetsZoomAndNewPlayer) {
  zlwGameFrame *tree = NewFrame(TwoByTwoTree());
  EXPECT_TRUE(MenuEnabled(tree, ZLW_MENU_VIEW_ZOOMIN));
  EXPECT_TRUE(MenuEnabled(tree, ZLW_MENU_VIEW_ZOOMOUT));
  EXPECT_TRUE(tree->GetToolBar()->GetToolEnabled(ZLW_MENU_EDIT_NEWPLAYER));

  // The tree game's window showing its table.
  wxSplitterWindow *splitter = SplitterOf(tree);
  ASSERT_NE(splitter, nullptr);
  auto *efg = ChildOf<zlwEfgPanel>(splitter);
  auto *nfg = ChildOf<zlwNfgPanel>(splitter);
  ASSERT_TRUE(efg != nullptr && nfg != nullptr);
  EXPECT_EQ(splitter->GetWindow1(), efg);
  EXPECT_FALSE(nfg->IsShown());
  // Puts the table in the tree's place by hand. ReplaceWindow() only changes which window the
  // splitter manages, so hiding the one panel and showing the other is left to the caller.
  splitter->ReplaceWindow(efg, nfg);
  efg->Hide();
  nfg->Show();
  // An edit that changes nothing still refreshes the window, and only with that do the command
  // states follow the swapped panels.
  zlwDocumentEdit(DocOf(tree), ZLW_DOC_MODIFIED_NONE).Commit();
  // The zooms act on the tree alone: all four are off while the table shows.
  for (int id : {ZLW_MENU_VIEW_ZOOMIN, ZLW_MENU_VIEW_ZOOMOUT, ZLW_MENU_VIEW_ZOOM100,
                 ZLW_MENU_VIEW_ZOOMFIT}) {
    EXPECT_FALSE(MenuEnabled(tree, id)) << id;
  }
  // Tool and menu entry part here: while a tree game shows its table the toolbar's "new player" is
  // off, yet the Edit menu still offers it. In the window of a table game, checked at the end, the
  // tool is on.
  EXPECT_FALSE(tree->GetToolBar()->GetToolEnabled(ZLW_MENU_EDIT_NEWPLAYER));
  EXPECT_TRUE(MenuEnabled(tree, ZLW_MENU_EDIT_NEWPLAYER));

  zlwGameFrame *table = NewFrame(HostileTable());
  EXPECT_EQ(SplitterOf(table)->GetWindow1(), ChildOf<zlwNfgPanel>(SplitterOf(table)));
  EXPECT_EQ(ChildOf<zlwEfgPanel>(SplitterOf(table)), nullptr);
  EXPECT_FALSE(MenuEnabled(table, ZLW_MENU_VIEW_ZOOMIN));
  EXPECT_FALSE(MenuEnabled(table, ZLW_MENU_VIEW_ZOOMFIT));
  EXPECT_TRUE(table->GetToolBar()->GetToolEnabled(ZLW_MENU_EDIT_NEWPLAYER));
}

TEST_F(FrameRefresh, ProfilesPaneClosesWhenTheOutputsGo) {
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  zlwGameDocument *doc = DocOf(frame);
  wxToolBar *toolBar = frame->GetToolBar();
  EXPECT_FALSE(MenuEnabled(frame, ZLW_MENU_VIEW_PROFILES));
  EXPECT_FALSE(toolBar->GetToolEnabled(ZLW_MENU_VIEW_PROFILES));

  // Adding the lists updates the window by itself; the states are read with no commit in between.
  AddThreeOutputs(doc);
  EXPECT_TRUE(MenuEnabled(frame, ZLW_MENU_VIEW_PROFILES));
  EXPECT_TRUE(toolBar->GetToolEnabled(ZLW_MENU_VIEW_PROFILES));

  wxSplitterWindow *splitter = SplitterOf(frame);
  auto *pane = ChildOf<zlwAnalysisNotebook>(splitter);
  ASSERT_NE(pane, nullptr);
  EXPECT_FALSE(pane->IsShown());
  // The pane exists from the start as a hidden child of the splitter. Splitting shows it, but the
  // check mark and the pressed tool follow only with the refresh below.
  splitter->SplitHorizontally(splitter->GetWindow1(), pane);
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_NONE).Commit();
  EXPECT_TRUE(MenuChecked(frame, ZLW_MENU_VIEW_PROFILES));
  EXPECT_TRUE(toolBar->GetToolState(ZLW_MENU_VIEW_PROFILES));

  // A change of the game deletes the outputs: the same refresh closes the pane.
  doc->GetGame()->SetTitle("Changed");
  // The commits with ZLW_DOC_MODIFIED_NONE left the outputs alone; ZLW_DOC_MODIFIED_GAME drops
  // them. All the checks that follow rest on this single commit: pane, check mark, tool state and
  // both enabled states must change together.
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_GAME).Commit();
  EXPECT_FALSE(splitter->IsSplit());
  EXPECT_FALSE(pane->IsShown());
  EXPECT_FALSE(MenuChecked(frame, ZLW_MENU_VIEW_PROFILES));
  EXPECT_FALSE(MenuEnabled(frame, ZLW_MENU_VIEW_PROFILES));
  EXPECT_FALSE(toolBar->GetToolState(ZLW_MENU_VIEW_PROFILES));
  EXPECT_FALSE(toolBar->GetToolEnabled(ZLW_MENU_VIEW_PROFILES));
}

TEST_F(FrameRefresh, UnsplitNoticeUnchecksProfiles) {
  zlwGameFrame *frame = NewFrame(HostileTable());
  AddThreeOutputs(DocOf(frame));
  wxSplitterWindow *splitter = SplitterOf(frame);
  splitter->SplitHorizontally(splitter->GetWindow1(), ChildOf<zlwAnalysisNotebook>(splitter));
  zlwDocumentEdit(DocOf(frame), ZLW_DOC_MODIFIED_NONE).Commit();
  ASSERT_TRUE(MenuChecked(frame, ZLW_MENU_VIEW_PROFILES));

  // The notice is made by hand and the test itself never unsplits the window, so the cleared check
  // mark has to come from the handling of the event.
  wxSplitterEvent event(wxEVT_SPLITTER_UNSPLIT, splitter);
  event.SetEventObject(splitter);
  splitter->ProcessWindowEvent(event);
  EXPECT_FALSE(MenuChecked(frame, ZLW_MENU_VIEW_PROFILES));
  EXPECT_FALSE(frame->GetToolBar()->GetToolState(ZLW_MENU_VIEW_PROFILES));
}

// Counts the requests to commit an open edit, and may make a change then.
class PendingEditView : public zlwGameView {
public:
  explicit PendingEditView(zlwGameDocument *p_doc) : zlwGameView(p_doc) {}
  void OnUpdate() override {}
  void PostPendingChanges() override {
    m_commits++;
    if (!m_title.empty()) {
      m_doc->GetGame()->SetTitle(m_title);
      // Emptied before the commit, so a further request that arrives during the commit finds
      // nothing left to store.
      m_title.clear();
      zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_LABELS).Commit();
    }
  }
  int m_commits = 0;
  std::string m_title;
};

using FrameRouting = FrameTest;

TEST_F(FrameRouting, EveryMenuCommandCommitsOpenEditsFirst) {
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  auto *edit = new PendingEditView(DocOf(frame));

  // The count rises even though the command has no handler, so the request goes out before anyone
  // is found for the command.
  Command(frame, 4242); // a command no one handles
  EXPECT_EQ(edit->m_commits, 1);

  // A command raised on a child window climbs to the main window.
  wxCommandEvent climbing(wxEVT_MENU, ZLW_MENU_EDIT_NODE);
  ChildOf<zlwEfgPanel>(SplitterOf(frame))->ProcessWindowEvent(climbing);
  EXPECT_EQ(edit->m_commits, 2);

  // Other events pass unchanged.
  wxSizeEvent size(wxSize(640, 480), frame->GetId());
  frame->ProcessWindowEvent(size);
  // A button click is a command event too and yet must not count: the type wxEVT_MENU decides, not
  // the class of the event.
  wxCommandEvent button(wxEVT_BUTTON, wxID_OK);
  frame->ProcessWindowEvent(button);
  EXPECT_EQ(edit->m_commits, 2);
  delete edit;
}

TEST_F(FrameRouting, TypedTextIsCommittedBeforeSaving) {
  TempDir dir;
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  auto *edit = new PendingEditView(DocOf(frame));
  // From now on the next request to commit changes the title. The new title can only be in the
  // saved file if that request came before the writing.
  edit->m_title = "Typed, not entered";
  const std::string path = dir.Path("typed.zlw");
  // The document has no file yet, so Save asks for one, and the expectation answers the dialog
  // with the path.
  ZLW_TEST_DIALOG(Command(frame, wxID_SAVE), wxExpectModal<wxFileDialog>(path));
  EXPECT_NE(ReadFileText(path).find("Typed, not entered"), std::string::npos);
  EXPECT_EQ(frame->GetTitle(), "Zelvon - [" + path + "] Typed, not entered");
  delete edit;
}

// A payoff being typed on the tree goes into the workbook that Save writes;
// one that is no number stays in its field and out of the file.
TEST_F(FrameRouting, APayoffTypedOnTheTreeIsStoredBeforeSaving) {
  TempDir dir;
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  zlwEfgDisplay *canvas = ChildOf<zlwEfgPanel>(SplitterOf(frame))->GetCanvas();
  ASSERT_NE(canvas, nullptr);
  // The boxes of the payoffs come with a drawing.
  auto draw = [canvas] {
    wxBitmap bitmap(canvas->GetClientSize());
    wxMemoryDC dc(bitmap);
    canvas->PrepareDC(dc);
    canvas->OnDraw(dc);
  };
  Pump(50);
  draw();
  const GameNode terminal = DocOf(frame)->GetGame()->GetRoot()->GetChild(1)->GetChild(1);
  const zlwNodeEntry *entry = canvas->GetLayout().GetEntry(terminal);
  ASSERT_NE(entry, nullptr);
  // The box belongs to player 1, whose payoff is the first number in the braces; the -1 behind it
  // must come through unchanged.
  const wxRect box = entry->GetPayoffExtent(1);
  wxMouseEvent click(wxEVT_LEFT_DCLICK);
  // The box is in the tree's coordinates and a mouse event in the window's, so the middle of the
  // box is converted before the click.
  click.SetPosition(
      canvas->TreeToWindow(box.GetTopLeft() + wxPoint(box.width / 2, box.height / 2)));
  // The event is processed on the spot, so the editor is open when the call returns and no pumping
  // is needed.
  canvas->GetEventHandler()->ProcessEvent(click);
  zlwPayoffEditor *field = canvas->GetPayoffEditor();
  ASSERT_TRUE(field->IsEditing());
  field->SetValue("-17/3");
  const std::string path = dir.Path("typed.zlw");
  ZLW_TEST_DIALOG(Command(frame, wxID_SAVE), wxExpectModal<wxFileDialog>(path));
  EXPECT_FALSE(field->IsEditing());
  EXPECT_NE(ReadFileText(path).find("{ -17/3, -1 }"), std::string::npos);

  // The payoff now reads "-17/3" and has to be drawn again before its box is used. The click goes
  // to the same point as before.
  draw();
  canvas->GetEventHandler()->ProcessEvent(click);
  ASSERT_TRUE(field->IsEditing());
  field->SetValue("minus one");
  // The document has its file by now, so no dialog is expected here, unlike at the first Save.
  Command(frame, wxID_SAVE);
  // A text that cannot be read as a number stays open for correction, and the payoff keeps the
  // value stored before.
  EXPECT_TRUE(field->IsEditing());
  EXPECT_EQ(field->GetValue(), "minus one");
  EXPECT_NE(ReadFileText(path).find("{ -17/3, -1 }"), std::string::npos);
  // The status bar names both the rejected text and the value still in force, so the user can see
  // what was not saved.
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(),
            "\"minus one\" is not a number: the payoff stays -17/3");
}

TEST_F(FrameRouting, AnExceptionFromAHandlerIsShownAndTheProgramGoesOn) {
  zlwGameFrame *frame = NewFrame(HostileTable());
  // Bound to an identifier of its own, so that only the event sent below reaches the throwing
  // handler.
  frame->Bind(
      wxEVT_MENU, [](wxCommandEvent &) { throw Zelvon::ValueException(); }, 4243);
  wxString message, caption;
  wxCommandEvent event(wxEVT_MENU, 4243);
  // HandleWindowEvent() catches what a handler throws and passes it to the application, as for
  // events from the toolkit; ProcessWindowEvent() would let the exception out into the test. It
  // returns false here because the event was not handled to its end.
  ZLW_TEST_DIALOG(EXPECT_FALSE(frame->HandleWindowEvent(event)),
                  ExpectMessage(wxID_OK, &message, &caption));
  EXPECT_EQ(message, "An internal error occurred in Zelvon:\nInvalid value");
  EXPECT_EQ(caption, "Zelvon Error");
  EXPECT_EQ(MainWindows().size(), 1u);
}

using FrameClosing = FrameTest;

TEST_F(FrameClosing, AModifiedWindowAsksFirst) {
  // The question needs both a modified document and a close that can be refused. In the last row
  // the document is modified, but the forced close goes through without asking.
  const struct {
    bool modified;
    bool force;
    int answer; // 0: no question
    bool closes;
  } cases[] = {
      {true, false, wxID_CANCEL, false},
      {true, false, wxID_OK, true},
      {false, false, 0, true},
      {true, true, 0, true}, // a close that cannot be vetoed
  };
  for (const auto &c : cases) {
    zlwGameFrame *frame = NewFrame(TwoByTwoTree());
    DocOf(frame)->SetModified(c.modified);
    // Refreshes the title after the flag was set, so that the title remembered next already shows
    // the modified state.
    zlwDocumentEdit(DocOf(frame), ZLW_DOC_MODIFIED_NONE).Commit();
    const wxString title = frame->GetTitle();
    wxString message, caption;
    if (c.answer != 0) {
      ZLW_TEST_DIALOG(frame->Close(c.force), ExpectMessage(c.answer, &message, &caption));
      EXPECT_EQ(message, "Game \"" + DocOf(frame)->GetGame()->GetTitle() +
                             "\" has been modified.\nUnsaved changes will be lost!\nClose anyway?");
      EXPECT_EQ(caption, "Warning");
    } else {
      frame->Close(c.force);
    }
    // The frame can still be examined here: destroying a top-level window only marks it, and the
    // object is deleted later, when events are processed.
    EXPECT_EQ(IsClosing(frame), c.closes) << c.modified << c.force << c.answer;
    if (!c.closes) {
      EXPECT_EQ(frame->GetTitle(), title);
      EXPECT_TRUE(DocOf(frame)->IsModified());
    }
    // Lets a window that was closed really go before the next case opens its own.
    Pump(20);
  }
  // Of the four windows opened, only the one whose close was cancelled is left.
  EXPECT_EQ(MainWindows().size(), 1u);
}

TEST_F(FrameClosing, DestroyingTheWindowReleasesItsDocument) {
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  AddThreeOutputs(DocOf(frame));
  ASSERT_EQ(App().GetDocuments().Length(), 1);
  frame->Destroy();
  // Deletion of the window waits for the event loop, and the document goes with it, three outputs
  // included.
  Pump(50);
  EXPECT_EQ(App().GetDocuments().Length(), 0);
}

// The accelerators, pressed on the keyboard.
using FrameKeys = FrameKeysTest;

TEST_F(FrameKeys, CtrlWOnAModifiedWindowAsksAndCancelKeepsIt) {
  zlwGameFrame *frame = FocusedFrame(TwoByTwoTree());
  DocOf(frame)->SetModified(true);
  wxString caption;
  ZLW_TEST_DIALOG(Press('w', wxMOD_CONTROL), ExpectMessage(wxID_CANCEL, nullptr, &caption));
  EXPECT_EQ(caption, "Warning");
  EXPECT_FALSE(IsClosing(frame));

  // Without changes the same key must close the window with no question, so the press is not
  // wrapped in an expected dialog.
  DocOf(frame)->SetModified(false);
  Press('w', wxMOD_CONTROL);
  EXPECT_TRUE(PumpUntil([] { return MainWindows().empty(); }));
}

TEST_F(FrameKeys, CtrlXExitsAndCtrlOAsksForAFile) {
  zlwGameFrame *frame = FocusedFrame(HostileTable());
  NewFrame(TwoByTwoTree());
  // The second window was opened last, so the first is raised again to receive the keys.
  frame->Raise();
  Pump(100);
  // One open dialog, cancelled: the key is not taken twice.
  ZLW_TEST_DIALOG(Press('o', wxMOD_CONTROL), wxExpectModal<wxFileDialog>("", wxID_CANCEL));
  // Cancelling the file dialog leaves both windows open and adds none.
  EXPECT_EQ(MainWindows().size(), 2u);

  // One press ends the program and so closes both windows, whereas Ctrl+W closes only the one it
  // is pressed in.
  Press('x', wxMOD_CONTROL);
  EXPECT_TRUE(PumpUntil([] { return MainWindows().empty(); }));
}

using ProfilesPane = FrameTest;

TEST_F(ProfilesPane, ChoiceListsOutputsAndSelectsTheCurrent) {
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  zlwGameDocument *doc = DocOf(frame);
  auto *pane = ChildOf<zlwAnalysisNotebook>(SplitterOf(frame));
  // The controls are looked up by type below the pane, so the test does not depend on their
  // identifiers.
  auto *choice = ChildOf<wxChoice>(pane);
  auto *description = ChildOf<wxStaticText>(pane);
  ASSERT_TRUE(choice != nullptr && description != nullptr);
  // Without outputs: no entry and no selection.
  EXPECT_EQ(choice->GetCount(), 0u);
  EXPECT_EQ(choice->GetSelection(), wxNOT_FOUND);

  AddThreeOutputs(doc);
  ASSERT_EQ(choice->GetCount(), 3u);
  EXPECT_EQ(choice->GetString(0), "Profiles 1");
  EXPECT_EQ(choice->GetString(2), "Profiles 3");
  // The choice counts from 0 and the document from 1: the current list 2 is entry 1.
  EXPECT_EQ(choice->GetSelection(), 1);
  // GetLabelText() strips mnemonic marks. The "&" survives only if the label escaped it; set as
  // plain text it would be lost.
  EXPECT_EQ(description->GetLabelText(), "Method 2 & more");

  // Choosing an entry makes it current: the views change, the workbook not.
  doc->SetModified(false);
  // Setting the selection in code sends no event, so the event a user's choice would cause is
  // built by hand. It carries index 2, which must become list 3.
  choice->SetSelection(2);
  wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
  chosen.SetEventObject(choice);
  chosen.SetInt(2);
  choice->ProcessWindowEvent(chosen);
  EXPECT_EQ(doc->GetCurrentProfileList(), 3);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(description->GetLabelText(), "Method 3 & more");
  EXPECT_EQ(choice->GetSelection(), 2);
}

TEST_F(ProfilesPane, ShowsOneListAtATime) {
  // The last row asks a table game for behaviour profiles. It has no such list, so nothing is
  // shown, and the mixed list must not step in for it.
  const struct {
    Game game;
    bool mixed;
    bool behavShown, mixedShown;
  } cases[] = {{TwoByTwoTree(), false, true, false},
               {TwoByTwoTree(), true, false, true},
               {HostileTable(), true, false, true},
               {HostileTable(), false, false, false}};
  for (const auto &c : cases) {
    zlwGameFrame *frame = NewFrame(c.game);
    auto *pane = ChildOf<zlwAnalysisNotebook>(SplitterOf(frame));
    auto *lists = ChildOf<zlwProfileListPanel>(pane);
    auto *behav = ChildOf<zlwBehavProfileList>(lists);
    auto *mixed = ChildOf<zlwMixedProfileList>(lists);
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(behav != nullptr, c.game->IsTree());
    // A window starts without the mixed list, whichever kind of game it has.
    EXPECT_FALSE(mixed->IsShown());
    pane->ShowMixed(c.mixed);
    // IsShown() tells a window's own state, not whether its parents are visible, so the lists can
    // be checked while the pane itself is still hidden.
    EXPECT_EQ(mixed->IsShown(), c.mixedShown);
    if (behav != nullptr) {
      EXPECT_EQ(behav->IsShown(), c.behavShown);
    }
  }
}

using AboutBox = FrameTest;

TEST_F(AboutBox, NamesVersionsAndTheToolkitItWasBuiltWith) {
  zlwGameFrame *frame = NewFrame(HostileTable());
  // This part only proves that the command opens the dialog; the expectation dismisses it with OK.
  // Its contents are read from a second dialog, built below and never shown.
  ZLW_TEST_DIALOG(Command(frame, wxID_ABOUT), wxExpectDismissableModal<zlwAboutDialog>(wxID_OK));

  zlwAboutDialog dialog(frame);
  EXPECT_EQ(dialog.GetTitle(), "About Zelvon...");
  std::vector<wxStaticText *> texts;
  // Children are listed in the order they were created, so the indices below also fix the order of
  // the lines.
  for (wxWindow *child : dialog.GetChildren()) {
    if (auto *text = dynamic_cast<wxStaticText *>(child)) {
      texts.push_back(text);
    }
  }
  ASSERT_EQ(texts.size(), 4u);
  // Only the first 8 characters, "Zelvon: " with its blank, are compared; the rest of the line is
  // left open.
  EXPECT_EQ(texts[0]->GetLabel().substr(0, 8), "Zelvon: ");
  EXPECT_EQ(texts[1]->GetLabel(), "Graphical Interface");
  EXPECT_EQ(texts[2]->GetLabel(), wxString("Version ") + ZELVON_VERSION);
  // The numbers come from the toolkit's headers at compile time, so the expected text follows the
  // version the test is built with.
  EXPECT_EQ(texts[3]->GetLabel(), wxString::Format("Built with wxWidgets %d.%d.%d", wxMAJOR_VERSION,
                                                   wxMINOR_VERSION, wxRELEASE_NUMBER));
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(texts[i]->GetFont().GetWeight(), wxFONTWEIGHT_BOLD) << i;
  }
  EXPECT_EQ(texts[3]->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
  EXPECT_EQ(texts[3]->GetFont().GetPointSize(), 12);
  EXPECT_GE(dialog.GetMinSize().GetWidth(), 340);
  // The default item is the button that Return presses, so Return closes the box.
  EXPECT_EQ(dynamic_cast<wxButton *>(dialog.GetDefaultItem())->GetId(), wxID_OK);
}

} // namespace
} // namespace zlwtest
