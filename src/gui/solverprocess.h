// zlwSolverProcess: one solver program run as a child process, for the
// equilibrium monitor and the two logit dialogs.
//
// - The command line is split at blanks into an argument vector (the
//   command lines the workbench builds hold no quoted words) and started
//   without a shell. The program is looked for in the workbench's own
//   folder first, so that a workbench run from the build tree or from an
//   installation runs its own solvers, then on PATH.
//   A program found in neither place is not started.
// - All three standard streams are pipes. The game text goes to standard
//   input as bytes, by the count the pipe accepts; what it does not take
//   yet is written 100 ms later, from the event loop, so a child that does
//   not read never blocks the window. Writing ends with the whole text (and
//   the input is closed), on a pipe error (SIGPIPE is ignored) or at the
//   child's end. Standard error is drained as it comes; its last few
//   kilobytes are kept, for the last line a failing child wrote there.
// - Exactly one end notice (wxEVT_END_PROCESS with the given identifier
//   and the exit status) is queued to the handler, also when the child
//   could not be started (status -1). It comes through the event loop,
//   never from inside Start.
// - Kill sends SIGKILL to the child alone, only to a child that was
//   started and has not been reaped, and only once.
// - The process object lives until its end has been handled: destroying a
//   zlwSolverProcess whose child still runs kills the child and leaves the
//   object to free itself at the child's end.
//
// Cost: reading is linear in the bytes received; lines are split in a
// buffer of their own, so a partial line never blocks the reader.

#ifndef ZELVON_GUI_SOLVERPROCESS_H
#define ZELVON_GUI_SOLVERPROCESS_H

#include <functional>
#include <string>
#include <vector>

#include <wx/event.h>
#include <wx/string.h>
#include <wx/timer.h>

class zlwSolverProcess : public wxEvtHandler {
public:
  zlwSolverProcess(wxEvtHandler *p_handler, int p_id);
  ~zlwSolverProcess() override;
  zlwSolverProcess(const zlwSolverProcess &) = delete;
  zlwSolverProcess &operator=(const zlwSolverProcess &) = delete;

  // The words of a command line, separated by blanks.
  static std::vector<wxString> SplitCommand(const wxString &p_command);
  // The path of the program in the workbench's folder when it is there,
  // else the name itself (found on PATH when started).
  static wxString FindProgram(const wxString &p_name);
  // Whether Start would find the program: an executable file in the
  // workbench's folder or in a folder of PATH (a name with a "/", that
  // file itself).
  static bool CanFindProgram(const wxString &p_name);

  // Starts the command and begins writing p_input; once only. False when
  // no child could be started (the end notice follows all the same).
  bool Start(const wxString &p_command, const std::string &p_input);

  // Calls p_line with each complete line waiting (without its line end)
  // until p_milliseconds have passed; drains standard error. Returns
  // whether anything was read, so more may be waiting.
  bool ReadLines(const std::function<void(const std::string &)> &p_line, long p_milliseconds);
  // After the end: the lines still waiting, the last one also without a
  // line end, until p_milliseconds have passed; true once none is left.
  bool ReadRest(const std::function<void(const std::string &)> &p_line, long p_milliseconds);

  // Stop: SIGKILL to the child alone while it runs; at most once.
  void Kill();

  long GetPid() const { return m_pid; }
  // The child was reaped (or never started).
  bool HasEnded() const { return m_ended; }
  // Start found no program, or none could be started.
  bool NotStarted() const { return m_started && m_pid == 0; }
  // Kill signalled the child.
  bool WasKilled() const { return m_killed; }
  // The program as the command line names it.
  const wxString &GetProgram() const { return m_program; }
  // The last line that is not blank among what the child wrote to its
  // standard error; empty when there is none.
  wxString GetLastErrorLine() const;
  bool IsWriting() const { return m_written < m_input.size() && m_inputOpen; }
  // The bytes of the input the child's pipe has taken.
  size_t BytesWritten() const { return m_written; }

private:
  class Child;
  friend class Child;

  void WritePiece();
  void CloseInput();
  void OnWriteTimer(wxTimerEvent &);
  void OnChildEnd(int p_pid, int p_status);
  void PostEnd(int p_pid, int p_status);
  // Reads what waits in standard output into m_buffer; false when nothing.
  bool Fill();
  // Reads what waits in standard error, keeping its end; all of it with
  // p_all, else at most a few pieces.
  void DrainError(bool p_all = false);

  wxEvtHandler *m_handler;
  int m_id;
  Child *m_child = nullptr;
  long m_pid = 0;
  bool m_started = false, m_ended = false, m_killed = false, m_inputOpen = false;
  std::string m_input;
  size_t m_written = 0;
  wxTimer m_writeTimer;
  std::string m_buffer;
  size_t m_bufferStart = 0;
  wxString m_program;
  // The end of what the child wrote to standard error.
  std::string m_errorTail;
};

#endif // ZELVON_GUI_SOLVERPROCESS_H
