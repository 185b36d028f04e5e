// The main window's file commands: new games, open, recent files, close,
// exit, save and the two game-file exports.

#include <sstream>
#include <vector>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>

#include "gui/dlcommon.h"
#include "gui/filewrite.h"
#include "gui/gameframe.h"
#include "gui/textconv.h"
#include "gui/zelvon.h"

using namespace Zelvon;

// These handlers turn menu events into work on a document or on the application object. Opening
// goes through the application's LoadFile, and its result is handed on for reporting. Saving and
// exporting share two helpers: AskSavePath yields a path, or an empty string when the dialog is
// cancelled, and WriteFile makes the text in memory and then puts it on disk. The document and its
// views are updated only after WriteFile returns true, through a NONE edit, so that writing a file
// never becomes an undo step.
void zlwGameFrame::OnFileNewEfg(wxCommandEvent &) {
  Game game = new GameRep();
  game->SetTitle("Untitled Extensive Game");
  game->NewPlayer()->SetLabel("Player 1");
  game->NewPlayer()->SetLabel("Player 2");
  // Neither pointer is kept here: a document is deleted by the destructor of its last view, and
  // the toolkit deletes a top-level window once it is destroyed.
  new zlwGameFrame(nullptr, new zlwGameDocument(game));
}

void zlwGameFrame::OnFileNewNfg(wxCommandEvent &) {
  // One entry per player, counted from 1, holds that player's number of strategies: 2 and 2 give a
  // table of 2 x 2 = 4 cells.
  Array<int> dim(2);
  dim[1] = 2;
  dim[2] = 2;
  Game game = new GameRep(dim);
  game->SetTitle("Untitled Strategic Game");
  game->GetPlayer(1)->SetLabel("Player 1");
  game->GetPlayer(2)->SetLabel("Player 2");
  new zlwGameFrame(nullptr, new zlwGameDocument(game));
}

void zlwGameFrame::OnFileOpen(wxCommandEvent &) {
  wxFileDialog dialog(this, _("Choose file to open"), wxGetApp().GetCurrentDir(), wxEmptyString,
                      _("Zelvon workbooks and games (*.zlw;*.efg;*.nfg)|*.zlw;*.efg;*.nfg|"
                        "Zelvon workbooks (*.zlw)|*.zlw|"
                        "Zelvon extensive games (*.efg)|*.efg|"
                        "Zelvon strategic games (*.nfg)|*.nfg|"
                        "All files (*.*)|*.*"),
                      wxFD_OPEN);
  if (dialog.ShowModal() != wxID_OK) {
    return;
  }
  const wxString path = zlwChosenPath(dialog);
  // Set before the load, so the next dialog starts in this folder even when the file cannot be
  // read.
  wxGetApp().SetCurrentDir(wxPathOnly(path));
  wxString reason;
  const zlwAppLoadResult result = wxGetApp().LoadFile(path, &reason);
  zlwReportLoadFailure(this, result, path, reason);
}

void zlwGameFrame::OnFileMRUFile(wxCommandEvent &p_event) {
  // The ids of the recent files run on from wxID_FILE1, so the difference is an index from 0:
  // wxID_FILE1 + 2 asks for entry 2, the third file.
  const wxString path = wxGetApp().GetHistoryFile(p_event.GetId() - wxID_FILE1);
  wxString reason;
  const zlwAppLoadResult result = wxGetApp().LoadFile(path, &reason);
  zlwReportLoadFailure(this, result, path, reason);
}

// With false the close is not forced, so a close handler may still veto it.
void zlwGameFrame::OnFileClose(wxCommandEvent &) { Close(false); }

void zlwGameFrame::OnFileExit(wxCommandEvent &) {
  // Destroy() sends no close event that a window could veto, so the question has to come before
  // the first window goes.
  if (wxGetApp().AreDocumentsModified() &&
      wxMessageBox(_("There are modified games.\nAny unsaved changes will be lost!\nClose anyway?"),
                   _("Warning"), wxOK | wxCANCEL) == wxCANCEL) {
    return;
  }
  // Destroy() only schedules the deletion, so the windows are taken from a
  // list made first; each is destroyed once.
  const std::vector<wxWindow *> windows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
  for (wxWindow *window : windows) {
    window->Destroy();
  }
}

wxString zlwGameFrame::AskSavePath(const wxString &p_wildcard, const wxString &p_dir,
                                   const wxString &p_file, const wxString &p_message) {
  wxFileDialog dialog(this, p_message, p_dir, p_file, p_wildcard,
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  return (dialog.ShowModal() == wxID_OK) ? zlwChosenPath(dialog) : wxString();
}

bool zlwGameFrame::WriteFile(const wxString &p_path,
                             const std::function<void(std::ostream &)> &p_write) {
  std::string reason;
  try {
    std::ostringstream text;
    p_write(text);
    // A writer such as SaveDocument reports trouble through the stream's state and not by
    // throwing, so the state is tested before the target file is touched.
    if (!text) {
      throw zlwFileWriteException("The text could not be made");
    }
    zlwWriteFileWhole(p_path, text.str());
    return true;
  } catch (const Exception &e) {
    reason = e.GetDescription();
  }
  wxMessageBox("Zelvon could not write file '" + p_path + "':\n" + ToWxString(reason),
               "Unable to write file", wxOK | wxICON_ERROR, this);
  return false;
}

void zlwGameFrame::OnFileSave(wxCommandEvent &p_event) {
  wxString path = m_doc->GetFilename();
  // A plain save asks for a name only while the document has none; Save As asks even when there is
  // one and proposes it.
  if (p_event.GetId() == wxID_SAVEAS || path.empty()) {
    path = AskSavePath("Zelvon workbooks (*.zlw)|*.zlw|All files (*.*)|*.*", wxPathOnly(path),
                       wxFileNameFromPath(path));
    if (path.empty()) {
      return;
    }
  }
  if (!WriteFile(path, [this](std::ostream &p_file) { m_doc->SaveDocument(p_file); })) {
    return;
  }
  // Commit comes last so that the views refresh with the new name and the cleared flag. A NONE
  // edit leaves the modified flag alone, so it stays false.
  zlwDocumentEdit edit(m_doc, ZLW_DOC_MODIFIED_NONE);
  m_doc->SetFilename(path);
  m_doc->SetModified(false);
  edit.Commit();
}

void zlwGameFrame::OnFileExportEfg(wxCommandEvent &) {
  const wxString path = AskSavePath("Zelvon extensive games (*.efg)|*.efg|All files (*.*)|*.*",
                                    wxGetApp().GetCurrentDir(), wxEmptyString);
  if (!path.empty() &&
      WriteFile(path, [this](std::ostream &p_file) { m_doc->GetGame()->WriteEfgFile(p_file); })) {
    zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_NONE).Commit();
  }
}

void zlwGameFrame::OnFileExportNfg(wxCommandEvent &) {
  const wxString path = AskSavePath("Zelvon strategic games (*.nfg)|*.nfg|All files (*.*)|*.*",
                                    wxGetApp().GetCurrentDir(), wxEmptyString);
  if (!path.empty() && WriteFile(path, [this](std::ostream &p_file) {
        // Built inside the callback so that a strategic form too large to build ends in
        // WriteFile's message, with no file written. A game that is already a table returns from
        // BuildNfg() at once.
        m_doc->BuildNfg();
        m_doc->GetGame()->WriteNfgFile(p_file);
      })) {
    // The strategic form may be new: the views follow it.
    zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_NONE).Commit();
  }
}
