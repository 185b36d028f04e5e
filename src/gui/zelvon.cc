// The application object: start-up, configuration, opening files, the
// document list and the report of escaped exceptions.

#include "gui/zelvon.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
#include "gui/workbook.h"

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

// The whole file; false, with the system's reason, when it cannot be read
// (a folder among them).
bool ReadWholeFile(const wxString &p_filename, std::string &p_text, std::string &p_reason) {
  const int fd = open(p_filename.fn_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    p_reason = std::strerror(errno);
    return false;
  }
  struct stat status;
  int error = (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) ? EISDIR : 0;
  char buffer[1 << 16];
  while (error == 0) {
    const ssize_t got = read(fd, buffer, sizeof(buffer));
    if (got > 0) {
      p_text.append(buffer, static_cast<size_t>(got));
    } else if (got == 0) {
      break;
    } else if (errno != EINTR) {
      error = errno;
    }
  }
  close(fd);
  if (error != 0) {
    p_reason = std::strerror(error);
    return false;
  }
  return true;
}

// Whether the text begins as XML does, so that the workbook reader's reason
// is the one to give.
bool BeginsAsXml(const std::string &p_text) {
  const size_t start = (p_text.compare(0, 3, "\xEF\xBB\xBF") == 0) ? 3 : 0;
  const size_t first = p_text.find_first_not_of(" \t\r\n", start);
  return first != std::string::npos && p_text[first] == '<';
}

// The reason as the last line of a message.
wxString ReasonLine(const wxString &p_reason) {
  if (p_reason.empty()) {
    return wxString();
  }
  return "\n" + p_reason + (p_reason.EndsWith(".") ? "" : ".");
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
      wxString reason;
      const zlwAppLoadResult result = LoadFile(filename, &reason);
      zlwReportLoadFailure(nullptr, result, filename, reason);
      opened = opened || (result == ZLW_APP_FILE_OK);
    } catch (const Exception &e) {
      zlwExceptionDialog(e.GetDescription(), nullptr);
    } catch (const std::exception &e) {
      zlwExceptionDialog(e.what(), nullptr);
    }
  }
  return opened;
}

zlwAppLoadResult zlwApplication::LoadFile(const wxString &p_filename, wxString *p_reason) {
  std::string text, reason;
  auto failed = [&](zlwAppLoadResult p_result) {
    if (p_reason != nullptr) {
      *p_reason = ToWxString(reason);
    }
    return p_result;
  };
  if (!ReadWholeFile(p_filename, text, reason)) {
    return failed(ZLW_APP_OPEN_FAILED);
  }
  const wxString path = AbsolutePath(p_filename);

  zlwGameDocument *doc = new zlwGameDocument(new GameRep());
  std::string workbookReason;
  if (doc->LoadDocument(p_filename, true, &workbookReason)) {
    doc->SetFilename(path);
    m_fileHistory.AddFileToHistory(path);
    new zlwGameFrame(nullptr, doc);
    return ZLW_APP_FILE_OK;
  }
  delete doc;

  std::string gameReason;
  const Game game = zlwReadGameText(text, zlwMaxTableCells, gameReason);
  if (!game) {
    reason = BeginsAsXml(text) ? workbookReason : gameReason;
    return failed(ZLW_APP_PARSE_FAILED);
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

void zlwReportLoadFailure(wxWindow *p_parent, zlwAppLoadResult p_result, const wxString &p_filename,
                          const wxString &p_reason) {
  if (p_result == ZLW_APP_OPEN_FAILED) {
    wxMessageBox("Zelvon could not open file '" + p_filename + "' for reading." +
                     ReasonLine(p_reason),
                 "Unable to open file", wxOK | wxICON_ERROR, p_parent);
  } else if (p_result == ZLW_APP_PARSE_FAILED) {
    wxMessageBox("File '" + p_filename + "' is not in a format Zelvon recognizes." +
                     ReasonLine(p_reason),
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
