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
// Construction, menus, routing, refresh and closing are in gameframe.cc;
// the command handlers in files named frame*.cc by what they do: the
// file commands in framefile.cc, the tree-editing and undo commands in
// frameedit.cc, the view, format and tools commands in frameview.cc, the
// equilibrium and QRE commands in frametools.cc, picture export and
// printing in frameexport.cc.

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
class wxPrintout;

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
  void OnSelectionChanged() override;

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
  void OnCharHook(wxKeyEvent &p_event);

  // Menu items and tools that the window does not hold are left alone.
  void EnableMenuItem(int p_id, bool p_enable);
  void CheckMenuItem(int p_id, bool p_check);
  void EnableTool(int p_id, bool p_enable);
  void ToggleTool(int p_id, bool p_toggle);
  bool IsTreeShown() const;
  // The commands on the selected node.
  void EnableNodeCommands();

  // File commands (framefile.cc).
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
  wxString AskSavePath(const wxString &p_wildcard, const wxString &p_dir, const wxString &p_file,
                       const wxString &p_message = _("Choose file"));
  // Writes the text made by p_write to the file, replacing it only when
  // the whole text was written; false, after a message box that says why,
  // when the text could not be made or written.
  bool WriteFile(const wxString &p_path, const std::function<void(std::ostream &)> &p_write);

  // Picture export and printing (frameexport.cc).
  void OnFileExportGraphic(wxCommandEvent &p_event);
  void OnFileExportPS(wxCommandEvent &);
  void OnFileExportSVG(wxCommandEvent &);
  void OnFilePageSetup(wxCommandEvent &);
  void OnFilePrintPreview(wxCommandEvent &);
  void OnFilePrint(wxCommandEvent &);
  // A new printout of the splitter's upper panel; the caller takes it.
  wxPrintout *GetPrintout();
  // Writes the bytes whole to the file; false, after a message box that
  // names the file, when there are none or they cannot be written.
  bool WritePicture(const wxString &p_path, const std::string &p_bytes);

  // View, format and tools commands (frameview.cc).
  void OnViewProfiles(wxCommandEvent &);
  void OnViewZoom(wxCommandEvent &p_event);
  void OnViewStrategic(wxCommandEvent &);
  void OnFormatLayout(wxCommandEvent &);
  void OnFormatLabels(wxCommandEvent &);
  void OnFormatFonts(wxCommandEvent &);
  void OnFormatDecimalsAdd(wxCommandEvent &);
  void OnFormatDecimalsDelete(wxCommandEvent &);
  void OnToolsDominance(wxCommandEvent &p_event);
  // The profiles pane below the shown panel, listing its kind of profiles.
  void OpenProfilesPane();
  // The switch between a tree game's tree and its table; false, with the
  // tree still shown, when the user declines or the table cannot be built.
  bool ShowTable();
  bool ShowTree();
  // The tree panel, or the table panel, in the splitter's upper pane, the
  // profiles pane below it listing its kind of profiles.
  void ShowPanel(bool p_tree);
  // A change of the game, an undo or a redo leaves a tree game without its
  // strategic form: while the table is shown it is built again, and the
  // tree comes back when it is too large.
  void KeepTableBuilt();

  // Tree-editing and undo commands (frameedit.cc).
  void OnEditUndo(wxCommandEvent &);
  void OnEditRedo(wxCommandEvent &);
  void OnEditInsertMove(wxCommandEvent &);
  void OnEditInsertAction(wxCommandEvent &);
  void OnEditDeleteTree(wxCommandEvent &);
  void OnEditDeleteParent(wxCommandEvent &);
  void OnEditRemoveOutcome(wxCommandEvent &);
  void OnEditReveal(wxCommandEvent &);
  void OnEditNode(wxCommandEvent &);
  void OnEditMove(wxCommandEvent &);
  void OnEditGame(wxCommandEvent &);
  void OnEditNewPlayer(wxCommandEvent &);
  // Equilibrium and QRE commands (frametools.cc).
  void OnToolsEquilibrium(wxCommandEvent &);
  void OnToolsQre(wxCommandEvent &);

  void OnHelpAbout(wxCommandEvent &);

  void OnCloseWindow(wxCloseEvent &);
  void OnUnsplit(wxSplitterEvent &);

  wxDECLARE_EVENT_TABLE();
};

#endif // ZELVON_GUI_GAMEFRAME_H
