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
//   dialog: only OK does (MakeOkButton), enabled after OnSolverEnd and
//   made the default button then, so a dialog never goes while its child
//   can still report.
//
// zlwLogitDialog: what the two logit dialogs share beyond that: the
// caption, the status row at the top, a row of buttons ending in OK at the
// bottom right, the start of "zelvon-logit" on the game's file text, and
// every result line received, kept for saving as a CSV file.

#ifndef ZELVON_GUI_SOLVERDIALOG_H
#define ZELVON_GUI_SOLVERDIALOG_H

#include <initializer_list>
#include <string>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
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
  // Null when the dialog made none.
  wxButton *GetOkButton() const { return m_okButton; }

  // How long lines are read before the window answers again.
  static const long ReadMilliseconds = 25;

protected:
  zlwSolverDialog(wxWindow *p_parent, const wxString &p_caption, int p_timerId, int p_processId);

  // The row of the status line, the optional control and the stop button.
  wxBoxSizer *CreateStatusRow(wxWindow *p_extra = nullptr);
  // The OK button, disabled until the run has ended; the dialog places it.
  wxButton *MakeOkButton();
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
  wxButton *m_okButton = nullptr;
  bool m_started = false, m_childEnded = false, m_ended = false;
  int m_exitCode = 0;
};

class zlwLogitDialog : public zlwSolverDialog {
public:
  // Every result line received, each followed by a line end.
  const std::string &GetOutput() const { return m_output; }

protected:
  zlwLogitDialog(wxWindow *p_parent, int p_timerId, int p_processId);

  // The dialog's vertical box, the status row in it.
  wxBoxSizer *GetTopSizer() const { return m_topSizer; }
  // The last row: p_buttons, then OK.
  void AddButtonRow(std::initializer_list<wxWindow *> p_buttons);
  // Finishes the dialog (zlwFinishDialog) and starts the tool.
  void StartLogit(const wxString &p_command, const std::string &p_game);
  // Asks for a CSV file and writes the lines received to it.
  void SaveOutput();

  // Each line that is not empty.
  virtual void OnPoint(const wxString &p_line, bool p_atEnd) = 0;

private:
  void OnLine(const std::string &p_line, bool p_atEnd) override;

  wxBoxSizer *m_topSizer;
  std::string m_output;
};

#endif // ZELVON_GUI_SOLVERDIALOG_H
