// zlwNashMonitorDialog: runs one equilibrium computation. It hands the new
// profile list to the document, starts the list's command as a child
// process (zlwSolverProcess), sends it the game (the tree for behaviour
// profiles, the strategic form otherwise), puts every result line into the
// list while the child runs, shows the profiles found so far, the count
// and the status, and stops the child on request.
//
// Lines are read in batches from idle events, and the count line and the
// views are refreshed at most every 250 ms (and never more often than four
// times the cost of a refresh) while lines keep coming, so a solver that
// prints many lines never freezes the window and the run stays linear in
// the lines; the list records one undo step, when the computation ends.
//
// The dialog is left only through OK, which the end enables; its close box
// stops a running child and leaves the dialog open, so the dialog never
// goes while the child can still report.

#ifndef ZELVON_GUI_DLNASHMON_H
#define ZELVON_GUI_DLNASHMON_H

#include <string>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/process.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include "gui/solverprocess.h"

class zlwAnalysisOutput;
class zlwGameDocument;

class zlwNashMonitorDialog : public wxDialog {
public:
  // Takes the output over (it goes to the document) and starts its command.
  zlwNashMonitorDialog(wxWindow *p_parent, zlwGameDocument *p_doc, zlwAnalysisOutput *p_command);

  // The end notice has been handled.
  bool HasEnded() const { return m_ended; }
  const zlwSolverProcess &GetProcess() const { return m_process; }
  wxStaticText *GetStatusText() const { return m_statusText; }
  wxStaticText *GetCountText() const { return m_countText; }
  wxButton *GetStopButton() const { return m_stopButton; }
  wxButton *GetOkButton() const { return m_okButton; }
  wxWindow *GetProfileList() const { return m_profileList; }

private:
  void Start(zlwAnalysisOutput *p_command);
  void AddLine(const std::string &p_line);
  void ShowCount();
  void RefreshViews();

  void OnIdle(wxIdleEvent &);
  void OnTimer(wxTimerEvent &);
  void OnEndProcess(wxProcessEvent &);
  void OnStop(wxCommandEvent &);
  void OnClose(wxCloseEvent &);

  zlwGameDocument *m_doc;
  zlwAnalysisOutput *m_output = nullptr;
  zlwSolverProcess m_process;
  wxWindow *m_profileList;
  wxStaticText *m_statusText, *m_countText;
  wxButton *m_stopButton, *m_okButton;
  wxTimer m_timer;
  bool m_ended = false;
  // Lines read since the views were last refreshed.
  bool m_refreshPending = false;
  wxStopWatch m_sinceRefresh;
  long m_refreshGap = 250;

  wxDECLARE_EVENT_TABLE();
};

#endif // ZELVON_GUI_DLNASHMON_H
