// zlwGameFrame: the main window of one document. It holds the document's
// game in a splitter: the tree panel or the table panel above (a tree game
// has both and shows one; a table game has only the table), and the
// profiles pane below while it is open. It carries the menus, the toolbar
// and the accelerators, routes every command to its handler after the
// document's views have committed their open in-place edits, and keeps its
// title and the enabled and check states of its commands in step with the
// document.
//
// The menus and the toolbar are built once, for the kind of game the
// document holds when the window is made. The refresh after each document
// change reads only the document's flags, the selected node and its
// neighbours and the window's panels: its cost does not grow with the game.
//
// The command handlers live in several files: construction, routing,
// refresh and closing in gameframe.cc, the file commands in gamefile.cc.

#ifndef ZELVON_GUI_GAMEFRAME_H
#define ZELVON_GUI_GAMEFRAME_H

#include <functional>
#include <string>

#include <wx/cmndata.h>
#include <wx/frame.h>
#include <wx/splitter.h>

#include "gui/gamedoc.h"

class zlwEfgPanel;
class zlwNfgPanel;
class zlwAnalysisNotebook;

class zlwGameFrame : public wxFrame, public zlwGameView {
public:
  // Builds and shows the window; the toolkit owns it from then on.
  zlwGameFrame(wxWindow *p_parent, zlwGameDocument *p_doc);
  ~zlwGameFrame() override;

  // Menu commands, the window's own and those that climb from its child
  // windows, first have the document's views commit their open edits.
  bool ProcessEvent(wxEvent &p_event) override;
  // Title, enabled and check states of the commands.
  void OnUpdate() override;

private:
  wxSplitterWindow *m_splitter;
  zlwEfgPanel *m_efgPanel;
  zlwNfgPanel *m_nfgPanel;
  zlwAnalysisNotebook *m_analysisPanel;
  wxPageSetupDialogData m_pageSetupData;
  wxPrintData m_printData;

  void MakeMenus();
  void MakeToolbar();
  void MakeAccelerators();

  // Menu items and tools that the window does not hold are left alone.
  void EnableMenuItem(int p_id, bool p_enable);
  void CheckMenuItem(int p_id, bool p_check);
  void EnableTool(int p_id, bool p_enable);
  void ToggleTool(int p_id, bool p_toggle);
  bool IsTreeShown() const;

  // File commands (gamefile.cc).
  void OnFileNewEfg(wxCommandEvent &);
  void OnFileNewNfg(wxCommandEvent &);
  void OnFileOpen(wxCommandEvent &);
  void OnFileMRUFile(wxCommandEvent &);
  void OnFileClose(wxCommandEvent &);
  void OnFileExit(wxCommandEvent &);
  void OnFileSave(wxCommandEvent &);
  void OnFileExportEfg(wxCommandEvent &);
  void OnFileExportNfg(wxCommandEvent &);
  // Asks for a file with the save dialog's message and wildcard; empty
  // when the dialog is cancelled.
  wxString AskSavePath(const wxString &p_wildcard, const wxString &p_dir, const wxString &p_file);
  // Writes the text made by p_write to the file, replacing it only when
  // the whole text was written; false, after a message box that says why,
  // when the text could not be made or written.
  bool WriteFile(const wxString &p_path, const std::function<void(std::ostream &)> &p_write);

  // Equilibrium and QRE commands (gametools.cc).
  void OnToolsEquilibrium(wxCommandEvent &);
  void OnToolsQre(wxCommandEvent &);
  // Opens the profiles pane below the shown panel.
  void OpenProfilesPane();

  void OnHelpAbout(wxCommandEvent &);

  void OnCloseWindow(wxCloseEvent &);
  void OnUnsplit(wxSplitterEvent &);

  wxDECLARE_EVENT_TABLE();
};

#endif // ZELVON_GUI_GAMEFRAME_H
