// The application object: start-up, configuration, opening files, the
// document list and the report of escaped exceptions.

#include "gui/zelvon.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/splash.h>

#include "gui/gamedoc.h"
#include "gui/gameframe.h"
#include "gui/pictures.h"
#include "gui/textconv.h"
#include "libzelvon/file.h"

using namespace Zelvon;

namespace {

const char *const CurrentDirKey = "/General/CurrentDirectory";

// The name of a file that exists, absolute: its folder as the system
// resolves it (links, "." and ".."), then its own name as given.
wxString AbsolutePath(const wxString &p_filename) {
  wxFileName name(p_filename);
  const wxString folder = name.GetPath().empty() ? wxString(".") : name.GetPath();
  char resolved[PATH_MAX];
  if (realpath(folder.fn_str(), resolved) != nullptr) {
    return wxFileName(wxString(resolved, *wxConvFileName), name.GetFullName()).GetFullPath();
  }
  name.MakeAbsolute();
  return name.GetFullPath();
}

} // namespace

zlwApplication::zlwApplication() : m_fileHistory(5, wxID_FILE1) {}

int zlwApplication::OnExit() {
  // Here and not in the destructor, which runs after the toolkit has let go
  // of the application object (and with it the paths of the store).
  std::unique_ptr<wxConfigBase> config = OpenConfig();
  m_fileHistory.Save(*config);
  return wxApp::OnExit();
}

std::unique_ptr<wxConfigBase> zlwApplication::OpenConfig() const {
  if (m_configFile.empty()) {
    return std::make_unique<wxConfig>("Zelvon");
  }
  return std::make_unique<wxFileConfig>("Zelvon", wxEmptyString, m_configFile, wxEmptyString,
                                        wxCONFIG_USE_LOCAL_FILE);
}

bool zlwApplication::OnInit() {
  // Not the toolkit's OnInit: every argument is a file name, none an option.
  LoadConfiguration();
  ShowSplash();
  wxArrayString files;
  for (int i = 1; i < argc; i++) {
    files.Add(argv[i]);
  }
  if (!LoadFiles(files)) {
    NewTreeGame();
  }
  wxInitAllImageHandlers();
  return true;
}

void zlwApplication::LoadConfiguration() {
  std::unique_ptr<wxConfigBase> config = OpenConfig();
  m_fileHistory.Load(*config);
  m_fileHistory.Save(*config);
  config->Read(CurrentDirKey, &m_currentDir, wxEmptyString);
}

void zlwApplication::ShowSplash() {
  new wxSplashScreen(zlwProductPicture(), wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 2000,
                     nullptr, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                     wxSIMPLE_BORDER | wxSTAY_ON_TOP);
  wxYield();
}

void zlwApplication::NewTreeGame() {
  Game game = new GameRep();
  game->NewPlayer()->SetLabel("Player 1");
  game->NewPlayer()->SetLabel("Player 2");
  game->SetTitle("Untitled Extensive Game");
  new zlwGameFrame(nullptr, new zlwGameDocument(game));
}

bool zlwApplication::LoadFiles(const wxArrayString &p_filenames) {
  bool opened = false;
  for (const wxString &filename : p_filenames) {
    try {
      const zlwAppLoadResult result = LoadFile(filename);
      zlwReportLoadFailure(nullptr, result, filename);
      opened = opened || (result == ZLW_APP_FILE_OK);
    } catch (const Exception &e) {
      zlwExceptionDialog(e.GetDescription(), nullptr);
    } catch (const std::exception &e) {
      zlwExceptionDialog(e.what(), nullptr);
    }
  }
  return opened;
}

zlwAppLoadResult zlwApplication::LoadFile(const wxString &p_filename) {
  std::ifstream file(p_filename.fn_str());
  if (!file.good()) {
    return ZLW_APP_OPEN_FAILED;
  }
  const wxString path = AbsolutePath(p_filename);

  zlwGameDocument *doc = new zlwGameDocument(new GameRep());
  if (doc->LoadDocument(p_filename, true)) {
    doc->SetFilename(path);
    m_fileHistory.AddFileToHistory(path);
    new zlwGameFrame(nullptr, doc);
    return ZLW_APP_FILE_OK;
  }
  delete doc;

  // The text is kept: the document makes its first snapshot from it later.
  std::string text;
  Game game;
  try {
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    std::istringstream stream(text);
    game = ReadGame(stream);
  } catch (const InvalidFileException &) {
    return ZLW_APP_PARSE_FAILED;
  } catch (const std::ios_base::failure &) {
    // A directory, or a file that fails while it is read.
    return ZLW_APP_PARSE_FAILED;
  }
  m_fileHistory.AddFileToHistory(path);
  doc = new zlwGameDocument(game, std::move(text));
  doc->SetFilename(wxEmptyString);
  new zlwGameFrame(nullptr, doc);
  return ZLW_APP_FILE_OK;
}

bool zlwApplication::AreDocumentsModified() const {
  for (int i = m_documents.First(); i <= m_documents.Last(); i++) {
    if (m_documents[i]->IsModified()) {
      return true;
    }
  }
  return false;
}

void zlwApplication::SetCurrentDir(const wxString &p_dir) {
  m_currentDir = p_dir;
  OpenConfig()->Write(CurrentDirKey, m_currentDir);
}

void zlwApplication::AddMenu(wxMenu *p_menu) {
  m_fileHistory.UseMenu(p_menu);
  m_fileHistory.AddFilesToMenu(p_menu);
}

void zlwApplication::RemoveMenu(wxMenu *p_menu) { m_fileHistory.RemoveMenu(p_menu); }

void zlwApplication::AddDocument(zlwGameDocument *p_doc) { m_documents.Append(p_doc); }

void zlwApplication::RemoveDocument(zlwGameDocument *p_doc) {
  const int index = m_documents.Find(p_doc);
  if (index < m_documents.First()) {
    throw Zelvon::IndexException();
  }
  m_documents.Remove(index);
}

bool zlwApplication::OnExceptionInMainLoop() {
  // Called inside the toolkit's handler of the exception: rethrow to see it.
  std::string description;
  try {
    throw;
  } catch (const Exception &e) {
    description = e.GetDescription();
  } catch (const std::exception &e) {
    description = e.what();
  } catch (...) {
    description = "An unknown exception";
  }
  zlwExceptionDialog(description, nullptr);
  return true;
}

void zlwReportLoadFailure(wxWindow *p_parent, zlwAppLoadResult p_result,
                          const wxString &p_filename) {
  if (p_result == ZLW_APP_OPEN_FAILED) {
    wxMessageBox("Zelvon could not open file '" + p_filename + "' for reading.",
                 "Unable to open file", wxOK | wxICON_ERROR, p_parent);
  } else if (p_result == ZLW_APP_PARSE_FAILED) {
    wxMessageBox("File '" + p_filename + "' is not in a format Zelvon recognizes.",
                 "Unable to read file", wxOK | wxICON_ERROR, p_parent);
  }
}

void zlwExceptionDialog(const std::string &p_message, wxWindow *p_parent, long p_style) {
  wxMessageBox("An internal error occurred in Zelvon:\n" + ToWxString(p_message), _("Zelvon Error"),
               p_style, p_parent);
}

// Defined here rather than by the toolkit's application macros, so that the
// library and its tests have it; the program's entry point must not define
// it again.
zlwApplication &wxGetApp() { return *static_cast<zlwApplication *>(wxApp::GetInstance()); }
