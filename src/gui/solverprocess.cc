// zlwSolverProcess: a solver program as a child process.

#include "gui/solverprocess.h"

#include <cerrno>
#include <csignal>

#include <poll.h>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/process.h>
#include <wx/stdpaths.h>
#include <wx/stopwatch.h>
#include <wx/stream.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include "gui/textconv.h"

// The toolkit's process object. Its end goes to the owner; once the owner
// has let it go, it frees itself at the end.
class zlwSolverProcess::Child : public wxProcess {
public:
  explicit Child(zlwSolverProcess *p_owner) : wxProcess(wxPROCESS_REDIRECT), m_owner(p_owner) {}
  void Orphan() { m_owner = nullptr; }

  // While there is an owner the object stays alive after the child's end, because its pipes may
  // still hold output that ReadRest has to fetch. The owner then deletes it in its destructor.
  void OnTerminate(int p_pid, int p_status) override {
    if (m_owner != nullptr) {
      m_owner->OnChildEnd(p_pid, p_status);
    } else {
      delete this;
    }
  }

private:
  zlwSolverProcess *m_owner;
};

zlwSolverProcess::zlwSolverProcess(wxEvtHandler *p_handler, int p_id)
    : m_handler(p_handler), m_id(p_id), m_writeTimer(this) {
  Bind(wxEVT_TIMER, &zlwSolverProcess::OnWriteTimer, this);
}

// A child that has ended is deleted here. One still running is killed and let go: the toolkit will
// yet call its OnTerminate, which must find the object alive and no longer reach this one.
zlwSolverProcess::~zlwSolverProcess() {
  m_writeTimer.Stop();
  if (m_child == nullptr) {
    return;
  }
  if (m_ended) {
    delete m_child;
  } else {
    Kill();
    m_child->Orphan();
  }
}

// Only spaces separate words, and runs of them give no empty word: "a  b " gives "a" and "b".
// Quotes are ordinary characters, so a word cannot contain a space.
std::vector<wxString> zlwSolverProcess::SplitCommand(const wxString &p_command) {
  std::vector<wxString> words;
  wxString word;
  for (const wxUniChar c : p_command) {
    if (c == ' ') {
      if (!word.empty()) {
        words.push_back(word);
        word.clear();
      }
    } else {
      word += c;
    }
  }
  if (!word.empty()) {
    words.push_back(word);
  }
  return words;
}

// A name with a slash is taken as a path and returned as it is. A bare name is looked for beside
// the workbench's own executable first; failing that it is returned unchanged, which leaves the
// search of PATH to the launch.
wxString zlwSolverProcess::FindProgram(const wxString &p_name) {
  if (p_name.empty() || p_name.Contains("/")) {
    return p_name;
  }
  const wxFileName own(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(), p_name);
  if (own.FileExists() && wxFileName::IsFileExecutable(own.GetFullPath())) {
    return own.GetFullPath();
  }
  return p_name;
}

bool zlwSolverProcess::CanFindProgram(const wxString &p_name) {
  if (p_name.empty()) {
    return false;
  }
  const auto executable = [](const wxString &p_path) {
    return wxFileName::FileExists(p_path) && wxFileName::IsFileExecutable(p_path);
  };
  const wxString found = FindProgram(p_name);
  // A changed name means the program was found in the workbench's folder; a name with a slash is
  // not looked up in PATH.
  if (found != p_name || p_name.Contains("/")) {
    return executable(found);
  }
  wxString path;
  if (!wxGetEnv("PATH", &path)) {
    return false;
  }
  // The '\0' turns off wxSplit's escape character, so a backslash in a folder name stays.
  for (const wxString &folder : wxSplit(path, ':', '\0')) {
    // An empty entry of PATH is the working folder.
    if (executable(wxFileName(folder.empty() ? wxString(".") : folder, p_name).GetFullPath())) {
      return true;
    }
  }
  return false;
}

// For one run per object. Returns false when there is no child, but the handler is then told of an
// end with status -1 all the same, later and through the event queue.
bool zlwSolverProcess::Start(const wxString &p_command, const std::string &p_input) {
  wxASSERT(!m_started);
  m_started = true;
  // A child that stops reading makes a write fail with EPIPE, not a signal
  // that would end the workbench.
  std::signal(SIGPIPE, SIG_IGN);

  std::vector<wxString> words = SplitCommand(p_command);
  if (!words.empty()) {
    m_program = words[0];
  }
  if (!words.empty() && CanFindProgram(words[0])) {
    words[0] = FindProgram(words[0]);
    std::vector<std::string> args;
    for (const wxString &word : words) {
      args.push_back(ToStdString(word));
    }
    // The pointers are taken only after args is complete: a later push_back could move the strings
    // and leave them dangling.
    std::vector<const char *> argv;
    for (const std::string &arg : args) {
      argv.push_back(arg.c_str());
    }
    argv.push_back(nullptr);

    m_child = new Child(this);
    wxLogNull quiet;
    m_pid = wxExecute(argv.data(), wxEXEC_ASYNC, m_child);
  }
  if (m_pid <= 0) {
    // No child: no end will be told by the toolkit.
    m_pid = 0;
    delete m_child;
    m_child = nullptr;
    // If an end was already reported during the launch, a second one must not follow.
    if (!m_ended) {
      m_ended = true;
      PostEnd(0, -1);
    }
    return false;
  }
  m_input = p_input;
  m_inputOpen = true;
  WritePiece();
  return true;
}

// Writes what the pipe takes and leaves the rest to the timer, so a large input does not need one
// complete write. If 65536 of 100000 bytes are taken, the next call starts at 65536 with 34464
// left. Empty input goes straight to CloseInput.
void zlwSolverProcess::WritePiece() {
  if (!m_inputOpen) {
    return;
  }
  wxOutputStream *out = (m_child != nullptr) ? m_child->GetOutputStream() : nullptr;
  if (m_ended || out == nullptr) {
    CloseInput();
    return;
  }
  if (m_written < m_input.size()) {
    wxLogNull quiet;
    out->Write(m_input.data() + m_written, m_input.size() - m_written);
    m_written += out->LastWrite();
    // The child no longer takes input; the rest is dropped, but its output is still read.
    if (out->GetLastError() != wxSTREAM_NO_ERROR) {
      CloseInput();
      return;
    }
  }
  if (m_written >= m_input.size()) {
    CloseInput();
  } else {
    m_writeTimer.StartOnce(100);
  }
}

// Closing the pipe is what shows the child the end of its input. The swap frees the text's memory,
// and m_inputOpen keeps WritePiece from starting again.
void zlwSolverProcess::CloseInput() {
  m_inputOpen = false;
  m_writeTimer.Stop();
  std::string().swap(m_input);
  if (m_child != nullptr) {
    m_child->CloseOutput();
  }
}

void zlwSolverProcess::OnWriteTimer(wxTimerEvent &) { WritePiece(); }

void zlwSolverProcess::OnChildEnd(int p_pid, int p_status) {
  m_ended = true;
  if (m_inputOpen) {
    CloseInput();
  }
  PostEnd(p_pid, p_status);
}

// Queued, not handled at once: the handler runs from the event loop, after the caller has
// returned. The queue owns the event.
void zlwSolverProcess::PostEnd(int p_pid, int p_status) {
  m_handler->QueueEvent(new wxProcessEvent(m_id, p_pid, p_status));
}

void zlwSolverProcess::Kill() {
  // After the end the system may give the number to another process, so no signal is sent then.
  if (m_pid > 0 && !m_ended && !m_killed) {
    m_killed = true;
    wxLogNull quiet;
    wxProcess::Kill(static_cast<int>(m_pid), wxSIGKILL, wxKILL_NOCHILDREN);
  }
}

namespace {

// What is kept of standard error: enough for its last lines.
constexpr size_t ErrorTailBytes = 4096;

// Whether bytes, or the end, wait on a child's pipe, without waiting. The
// toolkit's own test reports a look interrupted by a signal (another
// child's end, say) as an error and as nothing to read; this one looks
// again.
bool Readable(wxInputStream *p_in) {
  auto *file = dynamic_cast<wxFileInputStream *>(p_in);
  if (file == nullptr || file->GetFile() == nullptr || !file->GetFile()->IsOpened()) {
    wxLogNull quiet;
    return p_in != nullptr && p_in->CanRead();
  }
  // A closed pipe (POLLHUP) counts as readable too, so that the reader gets to see the end.
  pollfd watched{file->GetFile()->fd(), POLLIN, 0};
  int ready;
  do {
    ready = poll(&watched, 1, 0);
  } while (ready < 0 && errno == EINTR);
  return ready > 0 && (watched.revents & (POLLIN | POLLHUP)) != 0;
}

} // namespace

// Appends one read to the buffer. False means that nothing waits now or that the pipe is at its
// end; the two are not told apart.
bool zlwSolverProcess::Fill() {
  wxInputStream *in = (m_child != nullptr) ? m_child->GetInputStream() : nullptr;
  if (!Readable(in)) {
    return false;
  }
  char piece[65536];
  wxLogNull quiet;
  in->Read(piece, sizeof piece);
  const size_t count = in->LastRead();
  if (count == 0) {
    return false;
  }
  // Bytes already handed out are dropped only once they make up half the buffer, so no more is
  // moved than was consumed. With 60000 of 100000 used, 40000 move to the front. This changes
  // m_bufferStart, so callers must keep positions relative to it.
  if (m_bufferStart > 0 && m_bufferStart * 2 >= m_buffer.size()) {
    m_buffer.erase(0, m_bufferStart);
    m_bufferStart = 0;
  }
  m_buffer.append(piece, count);
  return true;
}

// Reading standard error also keeps the child from blocking on a full pipe. Without p_all a call
// stops after 64 pieces, 256 KiB, so that a talkative child cannot hold the window.
void zlwSolverProcess::DrainError(bool p_all) {
  wxInputStream *err = (m_child != nullptr) ? m_child->GetErrorStream() : nullptr;
  char piece[4096];
  wxLogNull quiet;
  for (int i = 0; (p_all || i < 64) && Readable(err); i++) {
    err->Read(piece, sizeof piece);
    const size_t count = err->LastRead();
    if (count == 0) {
      break;
    }
    m_errorTail.append(piece, count);
    // The tail may grow to 8192 bytes before it is cut to its last 4096, which spares a cut at
    // every read.
    if (m_errorTail.size() > 2 * ErrorTailBytes) {
      m_errorTail.erase(0, m_errorTail.size() - ErrorTailBytes);
    }
  }
}

// Walks back from the end past blank lines: for "bad\n\n" two empty lines are skipped and "bad" is
// returned.
wxString zlwSolverProcess::GetLastErrorLine() const {
  size_t end = m_errorTail.size();
  while (end > 0) {
    size_t start = m_errorTail.rfind('\n', end - 1);
    start = (start == std::string::npos) ? 0 : start + 1;
    wxString line = ToWxString(m_errorTail.substr(start, end - start));
    line.Trim(true).Trim(false);
    if (!line.empty()) {
      return line;
    }
    end = (start > 0) ? start - 1 : 0;
  }
  return wxString();
}

// Returns true when any bytes or lines came, even without a complete line. The time is checked
// between steps, so one slow p_line can overrun it. p_line must not start another read:
// m_bufferStart moves on only after it returns.
bool zlwSolverProcess::ReadLines(const std::function<void(const std::string &)> &p_line,
                                 long p_milliseconds) {
  const wxStopWatch watch;
  bool read = false;
  // Lines already in the buffer come first; where the last search
  // stopped, the next one goes on.
  size_t searchFrom = m_bufferStart;
  while (watch.Time() < p_milliseconds) {
    const size_t end = m_buffer.find('\n', searchFrom);
    if (end == std::string::npos) {
      // Kept as a distance from m_bufferStart because Fill may move the buffer's contents; only
      // the new bytes are then searched.
      const size_t searched = m_buffer.size() - m_bufferStart;
      if (!Fill()) {
        break;
      }
      read = true;
      searchFrom = m_bufferStart + searched;
      continue;
    }
    p_line(m_buffer.substr(m_bufferStart, end - m_bufferStart));
    m_bufferStart = end + 1;
    searchFrom = m_bufferStart;
    read = true;
  }
  DrainError();
  return read;
}

// For use after the child's end, when an empty pipe means that no more will come. False means that
// time ran out and the call must be repeated.
bool zlwSolverProcess::ReadRest(const std::function<void(const std::string &)> &p_line,
                                long p_milliseconds) {
  const wxStopWatch watch;
  // Read to the end first, so that GetLastErrorLine is complete when the outcome is shown.
  DrainError(true);
  size_t searchFrom = m_bufferStart;
  for (;;) {
    const size_t end = m_buffer.find('\n', searchFrom);
    if (end == std::string::npos) {
      const size_t searched = m_buffer.size() - m_bufferStart;
      if (Fill()) {
        searchFrom = m_bufferStart + searched;
        continue;
      }
      // The last line, without its line end.
      if (m_bufferStart < m_buffer.size()) {
        p_line(m_buffer.substr(m_bufferStart));
      }
      break;
    }
    p_line(m_buffer.substr(m_bufferStart, end - m_bufferStart));
    m_bufferStart = end + 1;
    searchFrom = m_bufferStart;
    // Checked after a line was delivered, so each call makes progress however short its time.
    if (watch.Time() >= p_milliseconds) {
      return false;
    }
  }
  m_buffer.clear();
  m_bufferStart = 0;
  return true;
}
