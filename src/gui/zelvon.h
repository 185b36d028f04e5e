// zlwApplication: the one application object of the workbench. It starts
// the program (configuration, splash picture, the files named on the
// command line or else a new tree game), opens files into new documents
// with a main window each, keeps the list of every document that exists,
// the recent-file list that every main window's File menu shows, and the
// directory last used by the open command.
//
// The configuration store (application name "Zelvon") is opened for each
// use and closed at once; it holds the recent files (the file history's own
// keys at the root) and "/General/CurrentDirectory". The recent-file list is
// saved at start-up and when the event loop ends.
//
// Errors: an exception that escapes an event handler is shown in a message
// box and the program goes on; nothing an event handler throws ends the
// workbench.

#ifndef ZELVON_GUI_ZELVON_H
#define ZELVON_GUI_ZELVON_H

#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/confbase.h>
#include <wx/filehistory.h>

#include "libzelvon/array.h"

class wxMenu;
class wxWindow;
class zlwGameDocument;

typedef enum {
  ZLW_APP_FILE_OK = 0,
  ZLW_APP_OPEN_FAILED = 1, // the file cannot be opened for reading
  ZLW_APP_PARSE_FAILED = 2 // neither a workbook nor a game file
} zlwAppLoadResult;

class zlwApplication : public wxApp {
public:
  zlwApplication();

  // Reads the configuration, shows the splash picture and opens the files
  // named on the command line; a new tree game when none opened.
  bool OnInit() override;
  // Saves the recent-file list.
  int OnExit() override;
  // Shows the escaped exception and goes on.
  bool OnExceptionInMainLoop() override;

  // Opens a workbook or game file in a new document and main window. The
  // document's file name (a workbook's) and the recent-file entry are the
  // file's absolute path. On a failure p_reason, if given, says why: the
  // system's reason the file does not open (a missing file, a folder, no
  // permission), or the message of the reader the file is meant for (the
  // workbook reader's for a file that begins with "<", the game reader's
  // otherwise), with its place in the file.
  zlwAppLoadResult LoadFile(const wxString &p_filename, wxString *p_reason = nullptr);
  // Opens each file in turn, reporting every one that fails to open in a
  // message box; false when none opened.
  bool LoadFiles(const wxArrayString &p_filenames);

  bool AreDocumentsModified() const;

  const wxString &GetCurrentDir() { return m_currentDir; }
  // Stores the directory, and writes it to the configuration store at once.
  void SetCurrentDir(const wxString &p_dir);

  // The recent file of that number, 0 for the newest.
  wxString GetHistoryFile(int p_index) const { return m_fileHistory.GetHistoryFile(p_index); }
  size_t GetHistoryCount() const { return m_fileHistory.GetCount(); }
  // A main window's File menu shows the recent files from now on, until
  // it is removed.
  void AddMenu(wxMenu *p_menu);
  void RemoveMenu(wxMenu *p_menu);

  // Every document that exists, in order of creation; not owned.
  const Zelvon::Array<zlwGameDocument *> &GetDocuments() const { return m_documents; }
  void AddDocument(zlwGameDocument *p_doc);
  // IndexException for a document that is not listed.
  void RemoveDocument(zlwGameDocument *p_doc);

  // The configuration store is the user's default one; tests give a file
  // of their own.
  void SetConfigFile(const wxString &p_filename) { m_configFile = p_filename; }
  std::unique_ptr<wxConfigBase> OpenConfig() const;

protected:
  wxString m_currentDir;
  wxFileHistory m_fileHistory;
  Zelvon::Array<zlwGameDocument *> m_documents;
  wxString m_configFile;

  void LoadConfiguration();
  void ShowSplash();
  // A new tree game of two players, in a new main window.
  void NewTreeGame();
};

wxDECLARE_APP(zlwApplication);

// The message box that names a file that did not open, and why (the reason
// LoadFile gave, on a line of its own); nothing for ZLW_APP_FILE_OK.
void zlwReportLoadFailure(wxWindow *p_parent, zlwAppLoadResult p_result, const wxString &p_filename,
                          const wxString &p_reason = wxString());

// Reports an internal error of the game library.
void zlwExceptionDialog(const std::string &p_message, wxWindow *p_parent,
                        long p_style = wxOK | wxCENTRE);

#endif // ZELVON_GUI_ZELVON_H
