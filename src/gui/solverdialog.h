// zlwSolverDialog: what the three solver dialogs share. One solver run as
// a child process (zlwSolverProcess), the status line with its three
// states, the stop button, the reading of result lines and the close box.
//
// - Start runs the command with the game text; the stop button is enabled
//   while the child runs.
// - Result lines are read from idle events, each reading for at most
//   ReadMilliseconds before the window answers again; idle events keep
//   coming while lines do, and a timer wakes idle processing once a second
//   while none arrive. Each line goes to OnLine (also empty ones); after
//   each batch OnLinesRead says whether more may wait.
// - After the child's end the lines left go to OnLine with p_atEnd, in the
//   same slices of time; after the last, the status line shows the outcome
//   and OnSolverEnd follows. The outcome: completed (exit status 0),
//   stopped (by Stop or the close box), or ended abnormally, with the
//   program named and the reason: not found, or the exit status or signal
//   and the last line the program wrote to its standard error.
// - Stop (the button, identifier wxID_CANCEL) kills the child alone. The
//   close box acts as Stop while the child runs and never closes the
//   dialog: only OK does, which the dialogs enable at the end, so a dialog
//   never goes while its child can still report.

#ifndef ZELVON_GUI_SOLVERDIALOG_H
#define ZELVON_GUI_SOLVERDIALOG_H

#include <string>

#include <wx/bmpbuttn.h>
#include <wx/dialog.h>
#include <wx/process.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "gui/solverprocess.h"

// Asks for a CSV file and writes the text to it whole (no extension is
// added); a file that cannot be written is reported in a message box.
void zlwSaveSolverOutput(wxWindow *p_parent, const std::string &p_text);

class zlwSolverDialog : public wxDialog {
public:
  // The child has ended and every line it wrote has been read.
  bool HasEnded() const { return m_ended; }
  // Its exit status, once it has ended.
  int GetExitCode() const { return m_exitCode; }
  const zlwSolverProcess &GetProcess() const { return m_process; }
  wxStaticText *GetStatusText() const { return m_statusText; }
  wxButton *GetStopButton() const { return m_stopButton; }

  // How long lines are read before the window answers again.
  static const long ReadMilliseconds = 25;

protected:
  zlwSolverDialog(wxWindow *p_parent, const wxString &p_caption, int p_timerId, int p_processId);

  // The row of the status line, the optional control and the stop button.
  wxBoxSizer *CreateStatusRow(wxWindow *p_extra = nullptr);
  void Start(const wxString &p_command, const std::string &p_input);

  virtual void OnLine(const std::string &p_line, bool p_atEnd) = 0;
  virtual void OnLinesRead(bool /*p_more*/) {}
  virtual void OnSolverEnd(int p_exitCode) = 0;

private:
  void OnIdle(wxIdleEvent &);
  void OnTimer(wxTimerEvent &);
  void OnEndProcess(wxProcessEvent &);
  void OnStop(wxCommandEvent &);
  void OnClose(wxCloseEvent &);
  // Reads a slice of the lines left after the child's end; after the last
  // one, shows the outcome.
  void ReadRest();
  void ShowOutcome();
  // Why the run ended abnormally, naming the program.
  wxString FailureReason() const;

  zlwSolverProcess m_process;
  wxTimer m_timer;
  wxStaticText *m_statusText;
  wxBitmapButton *m_stopButton;
  bool m_started = false, m_childEnded = false, m_ended = false;
  int m_exitCode = 0;
};

#endif // ZELVON_GUI_SOLVERDIALOG_H
