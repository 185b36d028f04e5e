// The main window: construction, menus, toolbar, accelerators, routing,
// refresh and closing.

#include "gui/gameframe.h"

#include <iterator>

#include <wx/accel.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textentry.h>
#include <wx/toolbar.h>

#include "gui/dlabout.h"
#include "gui/editmenu.h"
#include "gui/efgpanel.h"
#include "gui/menuconst.h"
#include "gui/nfgpanel.h"
#include "gui/pictures.h"
#include "gui/profilepane.h"
#include "gui/textconv.h"
#include "gui/zelvon.h"

#include "gui/bitmaps/about.xpm"
#include "gui/bitmaps/adddecimal.xpm"
#include "gui/bitmaps/calc.xpm"
#include "gui/bitmaps/deldecimal.xpm"
#include "gui/bitmaps/newplayer.xpm"
#include "gui/bitmaps/newtable.xpm"
#include "gui/bitmaps/newtree.xpm"
#include "gui/bitmaps/open.xpm"
#include "gui/bitmaps/preview.xpm"
#include "gui/bitmaps/print.xpm"
#include "gui/bitmaps/profiles.xpm"
#include "gui/bitmaps/redo.xpm"
#include "gui/bitmaps/save.xpm"
#include "gui/bitmaps/saveas.xpm"
#include "gui/bitmaps/table.xpm"
#include "gui/bitmaps/undo.xpm"
#include "gui/bitmaps/zoomfit.xpm"
#include "gui/bitmaps/zoomin.xpm"
#include "gui/bitmaps/zoomout.xpm"

using namespace Zelvon;

//========================================================================
//                            Construction
//========================================================================

zlwGameFrame::zlwGameFrame(wxWindow *p_parent, zlwGameDocument *p_doc)
    : wxFrame(p_parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(800, 600)),
      zlwGameView(p_doc), m_splitter(nullptr), m_efgPanel(nullptr), m_nfgPanel(nullptr),
      m_analysisPanel(nullptr) {
  // Order matters in this body. OnUpdate reads GetMenuBar() and GetToolBar() without testing them
  // for null, so both bars are made before the panels, and above all before m_analysisPanel is
  // set, which is what lets a refresh run.
  SetIcon(zlwFrameIcon());
  CreateStatusBar(1);
  MakeMenus();
  MakeToolbar();
  MakeAccelerators();

  // The panels below are children of the splitter and not of the frame. The toolkit destroys them
  // with their parent, which is why the destructor deletes none of them.
  m_splitter =
      new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D, "splitter");
  // From here on a null m_efgPanel marks a table game. IsTreeShown and OnUpdate test for it.
  m_efgPanel = m_doc->IsTree() ? new zlwEfgPanel(m_splitter, m_doc) : nullptr;
  m_nfgPanel = new zlwNfgPanel(m_splitter, m_doc);
  if (m_efgPanel != nullptr) {
    // The splitter manages just the windows it is given. A visible child outside its panes would
    // be drawn over the shown one, so the panel that is not shown first is hidden by hand.
    m_nfgPanel->Hide();
  }
  // This is the last panel to be made, as OnUpdate takes a non-null m_analysisPanel to mean that
  // the window is complete. Setting it earlier would let a refresh reach members that are still
  // null.
  m_analysisPanel = new zlwAnalysisNotebook(m_splitter, m_doc);
  m_analysisPanel->Hide();

  // The two panel classes are different types, so one branch is cast to give the conditional a
  // common type, wxWindow *.
  wxWindow *shown = (m_efgPanel != nullptr) ? static_cast<wxWindow *>(m_efgPanel) : m_nfgPanel;
  m_splitter->Initialize(shown);
  // Both panes share a change of size equally: if the window grows by 100 pixels while split, the
  // upper pane gets 50 of them.
  m_splitter->SetSashGravity(0.5);
  // A minimum above zero also keeps the user from dragging the sash to an edge, which would
  // otherwise remove a pane.
  m_splitter->SetMinimumPaneSize(200);
  // The splitter was made with wxID_ANY, so its id is known only at run time and cannot stand in
  // the static event table. Binding by that id also leaves out notices that climb from other
  // splitters.
  Bind(wxEVT_SPLITTER_UNSPLIT, &zlwGameFrame::OnUnsplit, this, m_splitter->GetId());

  wxBoxSizer *sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_splitter, 1, wxEXPAND);
  SetSizer(sizer);
  // Sizes the splitter now, without waiting for the next size event.
  Layout();

  shown->SetFocus();
  Show(true);
  // The new views, the window among them, show the document.
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_NONE).Commit();
}

// Undoes the AddMenu call at the end of MakeMenus. Index 0 is the File menu because it is appended
// to the bar first. The menu still exists here, since the wxFrame base, which owns the bar, is
// destroyed after this body.
zlwGameFrame::~zlwGameFrame() { wxGetApp().RemoveMenu(GetMenuBar()->GetMenu(0)); }

// Submenus are built first, then the menus that hold them, then the bar. Ownership passes the same
// way: a menu belongs to what it is appended to, and the bar to the frame. An item and a toolbar
// tool for the same command share an id, so one event table entry serves both.
void zlwGameFrame::MakeMenus() {
  const bool tree = m_doc->IsTree();

  wxMenu *newMenu = new wxMenu;
  newMenu->Append(ZLW_MENU_FILE_NEW_EFG, _("&Extensive game"),
                  _("Create a new extensive (tree) game"));
  newMenu->Append(ZLW_MENU_FILE_NEW_NFG, _("&Strategic game"),
                  _("Create a new strategic (table) game"));

  wxMenu *exportMenu = new wxMenu;
  exportMenu->Append(ZLW_MENU_FILE_EXPORT_EFG, _("Zelvon .&efg format"),
                     _("Save the extensive game in .efg format"));
  exportMenu->Append(ZLW_MENU_FILE_EXPORT_NFG, _("Zelvon .&nfg format"),
                     _("Save the strategic game in .nfg format"));
  exportMenu->AppendSeparator();
  exportMenu->Append(ZLW_MENU_FILE_EXPORT_BMP, _("&BMP"),
                     _("Save a rendering of the game as a Windows bitmap"));
  exportMenu->Append(ZLW_MENU_FILE_EXPORT_JPEG, _("&JPEG"),
                     _("Save a rendering of the game as a JPEG image"));
  exportMenu->Append(ZLW_MENU_FILE_EXPORT_PNG, _("&PNG"),
                     _("Save a rendering of the game as a PNG image"));
  exportMenu->Append(ZLW_MENU_FILE_EXPORT_POSTSCRIPT, _("Post&Script"),
                     _("Save a printout of the game in PostScript format"));
  exportMenu->Append(ZLW_MENU_FILE_EXPORT_SVG, _("S&VG"),
                     _("Save a rendering of the game in SVG format"));

  wxMenu *fileMenu = new wxMenu;
  fileMenu->Append(ZLW_MENU_FILE_NEW, _("&New"), newMenu, _("Create a new game"));
  // The part of a label after the tab is its keyboard shortcut, which wxWidgets reads from the
  // text and shows at the item's right edge.
  fileMenu->Append(wxID_OPEN, _("&Open\tCtrl-O"), _("Open a saved game"));
  fileMenu->AppendSeparator();
  fileMenu->Append(wxID_SAVE, _("&Save\tCtrl-S"), _("Save this game"));
  fileMenu->Append(wxID_SAVEAS, _("Save &as\tShift-Ctrl-S"), _("Save game to a different file"));
  fileMenu->AppendSeparator();
  fileMenu->Append(ZLW_MENU_FILE_EXPORT, _("&Export"), exportMenu,
                   _("Export the game in various formats"));
  fileMenu->AppendSeparator();
  fileMenu->Append(wxID_PRINT_SETUP, _("Page Se&tup"), _("Set up preferences for printing"));
  fileMenu->Append(wxID_PREVIEW, _("Print Pre&view"), _("View a preview of the game printout"));
  fileMenu->Append(wxID_PRINT, _("&Print\tCtrl-P"), _("Print this game"));
  fileMenu->AppendSeparator();
  fileMenu->Append(wxID_CLOSE, _("&Close\tCtrl-W"), _("Close this window"));
  // MakeAccelerators gives Ctrl+X to the same id, so this command has two shortcuts.
  fileMenu->Append(wxID_EXIT, _("E&xit\tCtrl-Q"), _("Exit Zelvon"));

  wxMenu *editMenu = new wxMenu;
  zlwAppendUndoCommands(editMenu);
  editMenu->AppendSeparator();
  editMenu->Append(ZLW_MENU_EDIT_NEWPLAYER, _("Add p&layer"), _("Add a new player to the game"));
  // A table game has no nodes to edit. The commands are left out altogether, and
  // EnableNodeCommands can still name them because EnableMenuItem passes over ids that the bar
  // does not hold.
  if (tree) {
    editMenu->AppendSeparator();
    zlwAppendNodeCommands(editMenu);
  }
  editMenu->AppendSeparator();
  zlwAppendGameCommand(editMenu);

  wxMenu *viewMenu = new wxMenu;
  viewMenu->AppendCheckItem(ZLW_MENU_VIEW_PROFILES, _("&Profiles"),
                            _("Display/hide profiles window"));
  // The profiles pane starts hidden. Later the mark follows the splitter, through OnUpdate and
  // OnUnsplit.
  viewMenu->Check(ZLW_MENU_VIEW_PROFILES, false);
  viewMenu->AppendSeparator();
  // The zoom items are present for a table game too, where OnUpdate keeps them greyed because
  // IsTreeShown is false. The toolbar instead leaves its zoom tools out for such a game.
  viewMenu->Append(ZLW_MENU_VIEW_ZOOMIN, _("Zoom &in"), _("Increase display magnification"));
  viewMenu->Append(ZLW_MENU_VIEW_ZOOMOUT, _("Zoom &out"), _("Decrease display magnification"));
  viewMenu->Append(ZLW_MENU_VIEW_ZOOM100, _("&Zoom 1:1"), _("Set magnification to 1:1"));
  viewMenu->Append(ZLW_MENU_VIEW_ZOOMFIT, _("&Fit tree to window"),
                   _("Rescale to show entire tree in window"));
  // Only a tree game has two panels to switch between.
  if (tree) {
    viewMenu->AppendSeparator();
    viewMenu->AppendCheckItem(ZLW_MENU_VIEW_STRATEGIC, _("&Strategic game"),
                              _("Display the reduced strategic representation of the game"));
  }

  wxMenu *formatMenu = new wxMenu;
  formatMenu->Append(ZLW_MENU_FORMAT_LAYOUT, _("&Layout"), _("Set tree layout parameters"));
  formatMenu->Append(ZLW_MENU_FORMAT_LABELS, _("La&bels"), _("Set labels for parts of trees"));
  formatMenu->Append(ZLW_MENU_FORMAT_FONTS, _("&Font"), _("Set the font for tree labels"));

  wxMenu *toolsMenu = new wxMenu;
  // wxWidgets flips the mark itself when the item is chosen. Unlike the marks of the View menu,
  // this one is not set by OnUpdate.
  toolsMenu->AppendCheckItem(ZLW_MENU_TOOLS_DOMINANCE, _("&Dominance"),
                             _("Find undominated actions"));
  toolsMenu->Append(ZLW_MENU_TOOLS_EQUILIBRIUM, _("&Equilibrium"),
                    _("Compute Nash equilibria and refinements"));
  toolsMenu->Append(ZLW_MENU_TOOLS_QRE, _("&Qre"), _("Compute quantal response equilibria"));

  wxMenu *helpMenu = new wxMenu;
  helpMenu->Append(wxID_ABOUT, _("&About"), _("About Zelvon"));

  wxMenuBar *menuBar = new wxMenuBar;
  // Keep File first: the destructor finds it again by its position, 0.
  menuBar->Append(fileMenu, _("&File"));
  menuBar->Append(editMenu, _("&Edit"));
  menuBar->Append(viewMenu, _("&View"));
  // "F" is File's.
  menuBar->Append(formatMenu, _("F&ormat"));
  menuBar->Append(toolsMenu, _("&Tools"));
  menuBar->Append(helpMenu, _("&Help"));
  SetMenuBar(menuBar);
  // Paired with RemoveMenu in the destructor. Both calls must be given the same menu.
  wxGetApp().AddMenu(fileMenu);
}

void zlwGameFrame::MakeToolbar() {
  const bool tree = m_doc->IsTree();
  wxToolBar *toolBar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
  toolBar->SetMargins(4, 4);
  toolBar->SetToolBitmapSize(wxSize(24, 24));

  // Adds one picture tool. The short help is its tooltip, and the long help appears in the status
  // bar that the constructor created.
  auto add = [toolBar](int p_id, const char *const *p_xpm, wxItemKind p_kind,
                       const wxString &p_shortHelp, const wxString &p_longHelp) {
    // The label is empty because the tools show pictures only. With wxNullBitmap as the disabled
    // picture, the toolkit derives a greyed one from the normal bitmap.
    toolBar->AddTool(p_id, wxEmptyString, wxBitmap(p_xpm), wxNullBitmap, p_kind, p_shortHelp,
                     p_longHelp);
  };
  const wxString newTree = _("Create a new extensive (tree) game");
  add(ZLW_MENU_FILE_NEW_EFG, newtree_xpm, wxITEM_NORMAL, newTree, newTree);
  const wxString newTable = _("Create a new strategic (table) game");
  add(ZLW_MENU_FILE_NEW_NFG, newtable_xpm, wxITEM_NORMAL, newTable, newTable);
  add(wxID_OPEN, open_xpm, wxITEM_NORMAL, _("Open a file"), _("Open a saved game"));
  add(wxID_SAVE, save_xpm, wxITEM_NORMAL, _("Save this game"), _("Save this game"));
  add(wxID_SAVEAS, saveas_xpm, wxITEM_NORMAL, _("Save to a different file"),
      _("Save this game to another file"));
  toolBar->AddSeparator();
  add(wxID_PRINT, print_xpm, wxITEM_NORMAL, _("Print this game"), _("Print this game"));
  add(wxID_PREVIEW, preview_xpm, wxITEM_NORMAL, _("Print preview"),
      _("View a preview of the game printout"));
  toolBar->AddSeparator();
  add(wxID_UNDO, undo_xpm, wxITEM_NORMAL, _("Undo the last action"),
      _("Undo the last change to the game"));
  add(wxID_REDO, redo_xpm, wxITEM_NORMAL, _("Redo the undone action"),
      _("Redo the last undone change"));
  toolBar->AddSeparator();
  add(ZLW_MENU_EDIT_NEWPLAYER, newplayer_xpm, wxITEM_NORMAL, _("Add a new player"),
      _("Add a new player to the game"));
  if (tree) {
    add(ZLW_MENU_VIEW_ZOOMIN, zoomin_xpm, wxITEM_NORMAL, _("Zoom in"), _("Increase magnification"));
    add(ZLW_MENU_VIEW_ZOOMOUT, zoomout_xpm, wxITEM_NORMAL, _("Zoom out"),
        _("Decrease magnification"));
    add(ZLW_MENU_VIEW_ZOOMFIT, zoomfit_xpm, wxITEM_NORMAL, _("Fit to window"),
        _("Set magnification to see entire tree"));
  }
  toolBar->AddSeparator();
  // The two decimals commands are toolbar tools with no menu item, so OnUpdate sets their state
  // through EnableTool alone.
  add(ZLW_MENU_FORMAT_DECIMALS_ADD, adddecimal_xpm, wxITEM_NORMAL,
      _("Increase the number of decimals displayed"),
      _("Increase the number of decimal places shown"));
  add(ZLW_MENU_FORMAT_DECIMALS_DELETE, deldecimal_xpm, wxITEM_NORMAL,
      _("Decrease the number of decimals displayed"),
      _("Decrease the number of decimal places shown"));
  toolBar->AddSeparator();
  if (tree) {
    const wxString strategic = _("Display the reduced strategic representation of the game");
    // A check tool stays pressed while the table is shown. OnUpdate sets it together with the menu
    // item of the same id.
    add(ZLW_MENU_VIEW_STRATEGIC, table_xpm, wxITEM_CHECK, strategic, strategic);
  }
  add(ZLW_MENU_VIEW_PROFILES, profiles_xpm, wxITEM_CHECK,
      _("View the list of computed strategy profiles"),
      _("Show or hide the list of computed strategy profiles"));
  const wxString equilibrium = _("Compute Nash equilibria of this game");
  add(ZLW_MENU_TOOLS_EQUILIBRIUM, calc_xpm, wxITEM_NORMAL, equilibrium, equilibrium);
  toolBar->AddSeparator();
  add(wxID_ABOUT, about_xpm, wxITEM_NORMAL, _("About Zelvon"), _("About Zelvon"));

  // Tools appear only once the bar is realized, so this call must follow the last add.
  toolBar->Realize();
  toolBar->SetRows(1);
}

void zlwGameFrame::MakeAccelerators() {
  // Ctrl+'+' needs Shift on many keyboards: Ctrl+= and the keypad's keys
  // zoom too.
  const wxAcceleratorEntry entries[] = {
      {wxACCEL_CTRL, 'o', wxID_OPEN},
      {wxACCEL_CTRL, 's', wxID_SAVE},
      {wxACCEL_CTRL | wxACCEL_SHIFT, 's', wxID_SAVEAS},
      {wxACCEL_CTRL, 'p', wxID_PRINT},
      {wxACCEL_CTRL, 'w', wxID_CLOSE},
      {wxACCEL_CTRL, 'x', wxID_EXIT},
      {wxACCEL_CTRL, 'z', wxID_UNDO},
      {wxACCEL_CTRL, 'y', wxID_REDO},
      {wxACCEL_CTRL, '+', ZLW_MENU_VIEW_ZOOMIN},
      {wxACCEL_CTRL, '-', ZLW_MENU_VIEW_ZOOMOUT},
      {wxACCEL_CTRL, '=', ZLW_MENU_VIEW_ZOOMIN},
      {wxACCEL_CTRL, WXK_NUMPAD_ADD, ZLW_MENU_VIEW_ZOOMIN},
      {wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT, ZLW_MENU_VIEW_ZOOMOUT},
  };
  // The count is taken from the array, so a new row needs no other change. The table makes its own
  // copy of the entries, and the local array may go out of scope.
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(entries)), entries));
  // The hook sees a key before the accelerators do, which is what lets OnCharHook take Ctrl+X away
  // from the exit command.
  Bind(wxEVT_CHAR_HOOK, &zlwGameFrame::OnCharHook, this);
}

void zlwGameFrame::OnCharHook(wxKeyEvent &p_event) {
  // A text field with the keyboard cuts, copies and pastes its own text:
  // Ctrl+X would otherwise end the program.
  const int key = p_event.GetKeyCode();
  // The modifiers must be Control and nothing else: Ctrl+Shift+X does not match and goes on as
  // usual. Letters arrive here in upper case whether or not Shift is down.
  if (p_event.GetModifiers() == wxMOD_CONTROL && (key == 'X' || key == 'C' || key == 'V')) {
    // wxTextEntry is a mix-in beside wxWindow in the text controls, so a cross cast is needed to
    // reach it. The result is null when no window has the focus or the focused one is not a text
    // field, and the key then falls through to Skip.
    if (auto *text = dynamic_cast<wxTextEntry *>(wxWindow::FindFocus())) {
      if (key == 'X') {
        text->Cut();
      } else if (key == 'C') {
        text->Copy();
      } else {
        text->Paste();
      }
      // Returning without Skip ends the handling of the key. With Skip, Ctrl+X would cut the text
      // and then also run the accelerator.
      return;
    }
  }
  // Any other key goes on to the accelerators and the focused window. Without this line the window
  // would swallow its keyboard input.
  p_event.Skip();
}

//========================================================================
//                         Routing and refresh
//========================================================================

bool zlwGameFrame::ProcessEvent(wxEvent &p_event) {
  // Toolbar tools and accelerators send this same event type, so they pass here too. The edits are
  // committed before the handler runs, so that a command such as save or undo works on a document
  // that already holds them.
  if (p_event.GetEventType() == wxEVT_MENU) {
    m_doc->PostPendingChanges();
  }
  return wxFrame::ProcessEvent(p_event);
}

void zlwGameFrame::EnableMenuItem(int p_id, bool p_enable) {
  // FindItem searches submenus as well, so the nested export items are found, and gives null for
  // an id that is not in the bar.
  if (wxMenuItem *item = GetMenuBar()->FindItem(p_id)) {
    item->Enable(p_enable);
  }
}

void zlwGameFrame::CheckMenuItem(int p_id, bool p_check) {
  wxMenuItem *item = GetMenuBar()->FindItem(p_id);
  // Checking a plain item is an error in wxWidgets, hence the second test. Setting the mark from
  // code does not send a menu event, so a refresh does not run the command.
  if (item != nullptr && item->IsCheckable()) {
    item->Check(p_check);
  }
}

void zlwGameFrame::EnableTool(int p_id, bool p_enable) {
  // Some ids have a menu item but no tool. OnUpdate, for example, passes ZLW_MENU_VIEW_ZOOM100
  // here, and MakeToolbar adds no tool for it.
  if (GetToolBar()->FindById(p_id) != nullptr) {
    GetToolBar()->EnableTool(p_id, p_enable);
  }
}

void zlwGameFrame::ToggleTool(int p_id, bool p_toggle) {
  if (GetToolBar()->FindById(p_id) != nullptr) {
    GetToolBar()->ToggleTool(p_id, p_toggle);
  }
}

// IsShown tells the panel's own state, not whether it can be seen on the screen, so the answer
// holds while the window is minimized or not yet shown.
bool zlwGameFrame::IsTreeShown() const { return m_efgPanel != nullptr && m_efgPanel->IsShown(); }

void zlwGameFrame::OnUpdate() {
  if (m_analysisPanel == nullptr) {
    return; // a refresh asked for while the window is being built
  }
  // Must come first: it may bring the tree back in place of the table, and the states below are
  // read from the panel that is shown afterwards.
  KeepTableBuilt();
  const Game game = m_doc->GetGame();
  // A modified game titled Poker and stored as poker.efg gives "Zelvon - [poker.efg] Poker
  // (unsaved changes)"; without a file name or changes it gives "Zelvon - Poker".
  wxString title = "Zelvon - ";
  if (!m_doc->GetFilename().empty()) {
    title += "[" + m_doc->GetFilename() + "] ";
  }
  title += ToWxString(game->GetTitle());
  if (m_doc->IsModified()) {
    title += " (unsaved changes)";
  }
  // Refreshes are frequent and seldom change the title, so the window system is called only when
  // the text differs.
  if (GetTitle() != title) {
    SetTitle(title);
  }

  // The item exists for both kinds of game, but a table game has no tree to write.
  EnableMenuItem(ZLW_MENU_FILE_EXPORT_EFG, game->IsTree());
  EnableMenuItem(wxID_UNDO, m_doc->CanUndo());
  EnableTool(wxID_UNDO, m_doc->CanUndo());
  EnableMenuItem(wxID_REDO, m_doc->CanRedo());
  EnableTool(wxID_REDO, m_doc->CanRedo());

  EnableNodeCommands();

  // Enabled for a table game, and for a tree game while its tree is the panel shown.
  EnableTool(ZLW_MENU_EDIT_NEWPLAYER, m_efgPanel == nullptr || m_efgPanel->IsShown());
  const bool hasProfiles = m_doc->NumProfileLists() > 0;
  EnableMenuItem(ZLW_MENU_VIEW_PROFILES, hasProfiles);
  EnableTool(ZLW_MENU_VIEW_PROFILES, hasProfiles);
  // At 1 decimal the tool is greyed, at 2 it is enabled. The matching upper bound is tested at the
  // end of this method.
  EnableTool(ZLW_MENU_FORMAT_DECIMALS_DELETE, m_doc->GetStyle().NumDecimals() > 1);

  // With no profiles left the pane has nothing to list. Unsplit hides it without destroying it, so
  // it can be opened again. This comes before the marks below, which read IsSplit and would
  // otherwise show the old state.
  if (!hasProfiles && m_splitter->IsSplit()) {
    m_splitter->Unsplit(m_analysisPanel);
  }
  CheckMenuItem(ZLW_MENU_VIEW_PROFILES, m_splitter->IsSplit());
  ToggleTool(ZLW_MENU_VIEW_PROFILES, m_splitter->IsSplit());

  // The zooms act on the tree alone; the tree/table states follow the
  // panel shown.
  for (int id : {ZLW_MENU_VIEW_ZOOMIN, ZLW_MENU_VIEW_ZOOMOUT, ZLW_MENU_VIEW_ZOOM100,
                 ZLW_MENU_VIEW_ZOOMFIT}) {
    EnableMenuItem(id, IsTreeShown());
    EnableTool(id, IsTreeShown());
  }
  // Checked when a tree game shows its table. For a table game the value is false and the item and
  // tool do not exist, so both calls do nothing.
  CheckMenuItem(ZLW_MENU_VIEW_STRATEGIC, m_efgPanel != nullptr && !IsTreeShown());
  ToggleTool(ZLW_MENU_VIEW_STRATEGIC, m_efgPanel != nullptr && !IsTreeShown());
  EnableTool(ZLW_MENU_FORMAT_DECIMALS_ADD, m_doc->GetStyle().NumDecimals() < zlwStyle::MaxDecimals);
}

// Leaves out the rest of OnUpdate, such as the title and the rebuilding of the table, when just
// the selection has moved.
void zlwGameFrame::OnSelectionChanged() { EnableNodeCommands(); }

void zlwGameFrame::EnableNodeCommands() {
  // The helper decides which commands suit the node and reports each through the callback, which
  // applies the result to this window's menu bar.
  zlwEnableNodeCommands(m_doc->GetSelectNode(),
                        [this](int p_id, bool p_enable) { EnableMenuItem(p_id, p_enable); });
}

//========================================================================
//                        Closing and the pane
//========================================================================

void zlwGameFrame::OnCloseWindow(wxCloseEvent &p_event) {
  // When the close cannot be refused, as it may be when the session ends, there is no point in
  // asking and the window closes with its changes.
  if (p_event.CanVeto() && m_doc->IsModified()) {
    // The game by its title, and its file when it has one; Return keeps
    // the window.
    wxString game = "\"" + ToWxString(m_doc->GetGame()->GetTitle()) + "\"";
    // Just the last part of the path is shown: games/poker.efg gives "Poker" (poker.efg).
    if (!m_doc->GetFilename().empty()) {
      game += " (" + wxFileName(m_doc->GetFilename()).GetFullName() + ")";
    }
    // The name goes in as an argument and not as part of the format, so a percent sign in a title
    // is printed as it stands.
    const wxString question = wxString::Format(
        _("Game %s has been modified.\nUnsaved changes will be lost!\nClose anyway?"), game);
    if (wxMessageBox(question, _("Warning"), wxOK | wxCANCEL | wxCANCEL_DEFAULT) == wxCANCEL) {
      // The veto tells the caller of Close that the window stays. Returning without Skip keeps the
      // default handler from destroying it.
      p_event.Veto();
      return;
    }
  }
  // Hands the event to the default handler of wxWidgets, which destroys the window. Without it the
  // window would stay open.
  p_event.Skip();
}

void zlwGameFrame::OnUnsplit(wxSplitterEvent &) {
  // Unsplitting changes the window and not the document, so the marks are cleared here without
  // waiting for the next OnUpdate.
  CheckMenuItem(ZLW_MENU_VIEW_PROFILES, false);
  ToggleTool(ZLW_MENU_VIEW_PROFILES, false);
}

void zlwGameFrame::OnHelpAbout(wxCommandEvent &) {
  // The dialog can live on the stack because ShowModal returns only after it has been closed.
  zlwAboutDialog dialog(this);
  dialog.ShowModal();
}

//========================================================================
//                            Event table
//========================================================================

// Menu commands, toolbar tools, accelerators and the commands that climb
// from child windows; the splitter's unsplit notice is bound at run time.
// clang-format off
wxBEGIN_EVENT_TABLE(zlwGameFrame, wxFrame)
  EVT_MENU(ZLW_MENU_FILE_NEW_EFG, zlwGameFrame::OnFileNewEfg)
  EVT_MENU(ZLW_MENU_FILE_NEW_NFG, zlwGameFrame::OnFileNewNfg)
  EVT_MENU(wxID_OPEN, zlwGameFrame::OnFileOpen)
  EVT_MENU(wxID_CLOSE, zlwGameFrame::OnFileClose)
  EVT_MENU(wxID_SAVE, zlwGameFrame::OnFileSave)
  EVT_MENU(wxID_SAVEAS, zlwGameFrame::OnFileSave)
  EVT_MENU(ZLW_MENU_FILE_EXPORT_EFG, zlwGameFrame::OnFileExportEfg)
  EVT_MENU(ZLW_MENU_FILE_EXPORT_NFG, zlwGameFrame::OnFileExportNfg)
  EVT_MENU(ZLW_MENU_FILE_EXPORT_BMP, zlwGameFrame::OnFileExportGraphic)
  EVT_MENU(ZLW_MENU_FILE_EXPORT_JPEG, zlwGameFrame::OnFileExportGraphic)
  EVT_MENU(ZLW_MENU_FILE_EXPORT_PNG, zlwGameFrame::OnFileExportGraphic)
  EVT_MENU(ZLW_MENU_FILE_EXPORT_POSTSCRIPT, zlwGameFrame::OnFileExportPS)
  EVT_MENU(ZLW_MENU_FILE_EXPORT_SVG, zlwGameFrame::OnFileExportSVG)
  EVT_MENU(wxID_PRINT_SETUP, zlwGameFrame::OnFilePageSetup)
  EVT_MENU(wxID_PREVIEW, zlwGameFrame::OnFilePrintPreview)
  EVT_MENU(wxID_PRINT, zlwGameFrame::OnFilePrint)
  EVT_MENU(wxID_EXIT, zlwGameFrame::OnFileExit)
  EVT_MENU_RANGE(wxID_FILE1, wxID_FILE9, zlwGameFrame::OnFileMRUFile)
  EVT_MENU(wxID_UNDO, zlwGameFrame::OnEditUndo)
  EVT_MENU(wxID_REDO, zlwGameFrame::OnEditRedo)
  EVT_MENU(ZLW_MENU_EDIT_INSERT_MOVE, zlwGameFrame::OnEditInsertMove)
  EVT_MENU(ZLW_MENU_EDIT_INSERT_ACTION, zlwGameFrame::OnEditInsertAction)
  EVT_MENU(ZLW_MENU_EDIT_DELETE_TREE, zlwGameFrame::OnEditDeleteTree)
  EVT_MENU(ZLW_MENU_EDIT_DELETE_PARENT, zlwGameFrame::OnEditDeleteParent)
  EVT_MENU(ZLW_MENU_EDIT_REMOVE_OUTCOME, zlwGameFrame::OnEditRemoveOutcome)
  EVT_MENU(ZLW_MENU_EDIT_REVEAL, zlwGameFrame::OnEditReveal)
  EVT_MENU(ZLW_MENU_EDIT_NODE, zlwGameFrame::OnEditNode)
  EVT_MENU(ZLW_MENU_EDIT_MOVE, zlwGameFrame::OnEditMove)
  EVT_MENU(ZLW_MENU_EDIT_GAME, zlwGameFrame::OnEditGame)
  EVT_MENU(ZLW_MENU_EDIT_NEWPLAYER, zlwGameFrame::OnEditNewPlayer)
  EVT_MENU(ZLW_MENU_VIEW_PROFILES, zlwGameFrame::OnViewProfiles)
  EVT_MENU(ZLW_MENU_VIEW_ZOOMIN, zlwGameFrame::OnViewZoom)
  EVT_MENU(ZLW_MENU_VIEW_ZOOMOUT, zlwGameFrame::OnViewZoom)
  EVT_MENU(ZLW_MENU_VIEW_ZOOMFIT, zlwGameFrame::OnViewZoom)
  EVT_MENU(ZLW_MENU_VIEW_ZOOM100, zlwGameFrame::OnViewZoom)
  EVT_MENU(ZLW_MENU_VIEW_STRATEGIC, zlwGameFrame::OnViewStrategic)
  EVT_MENU(ZLW_MENU_FORMAT_FONTS, zlwGameFrame::OnFormatFonts)
  EVT_MENU(ZLW_MENU_FORMAT_LAYOUT, zlwGameFrame::OnFormatLayout)
  EVT_MENU(ZLW_MENU_FORMAT_LABELS, zlwGameFrame::OnFormatLabels)
  EVT_MENU(ZLW_MENU_FORMAT_DECIMALS_ADD, zlwGameFrame::OnFormatDecimalsAdd)
  EVT_MENU(ZLW_MENU_FORMAT_DECIMALS_DELETE, zlwGameFrame::OnFormatDecimalsDelete)
  EVT_MENU(ZLW_MENU_TOOLS_DOMINANCE, zlwGameFrame::OnToolsDominance)
  // Equilibrium and QRE commands (frametools.cc).
  EVT_MENU(ZLW_MENU_TOOLS_EQUILIBRIUM, zlwGameFrame::OnToolsEquilibrium)
  EVT_MENU(ZLW_MENU_TOOLS_QRE, zlwGameFrame::OnToolsQre)
  EVT_MENU(wxID_ABOUT, zlwGameFrame::OnHelpAbout)
  EVT_CLOSE(zlwGameFrame::OnCloseWindow)
wxEND_EVENT_TABLE()
// clang-format on
