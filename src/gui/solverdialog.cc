// zlwSolverDialog: the shared part of the solver dialogs.

#include "gui/solverdialog.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>

#include "gui/dlcommon.h"
#include "gui/filewrite.h"
#include "gui/textconv.h"

#include "gui/bitmaps/stop.xpm"

namespace {

// The longest line of a child's standard error the status line shows.
const size_t ReasonLength = 300;

} // namespace

void zlwSaveSolverOutput(wxWindow *p_parent, const std::string &p_text) {
  wxFileDialog dialog(p_parent, _("Choose file"), wxEmptyString, wxEmptyString,
                      "CSV files (*.csv)|*.csv|All files (*.*)|*.*",
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialog.ShowModal() != wxID_OK) {
    return;
  }
  const wxString path = zlwChosenPath(dialog);
  try {
    zlwWriteFileWhole(path, p_text);
  } catch (const Zelvon::Exception &e) {
    wxMessageBox("Zelvon could not write file '" + path + "':\n" + ToWxString(e.GetDescription()),
                 "Unable to write file", wxOK | wxICON_ERROR, p_parent);
  }
}

// The process reports its end to this dialog as an event with p_processId, so both identifiers
// must match the ones bound below.
zlwSolverDialog::zlwSolverDialog(wxWindow *p_parent, const wxString &p_caption, int p_timerId,
                                 int p_processId)
    : wxDialog(p_parent, wxID_ANY, p_caption), m_process(this, p_processId),
      m_timer(this, p_timerId) {
  m_statusText =
      new wxStaticText(this, wxID_STATIC, _("The computation is currently in progress."));
  m_statusText->SetForegroundColour(*wxBLUE);
  m_stopButton = new wxBitmapButton(this, wxID_CANCEL, wxBitmap(stop_xpm));
  m_stopButton->SetToolTip(_("Stop the computation"));
  m_stopButton->Enable(false);

  Bind(wxEVT_END_PROCESS, &zlwSolverDialog::OnEndProcess, this, p_processId);
  Bind(wxEVT_IDLE, &zlwSolverDialog::OnIdle, this);
  Bind(wxEVT_TIMER, &zlwSolverDialog::OnTimer, this, p_timerId);
  // OnStop does not skip the event, so wxDialog's own handling of wxID_CANCEL, which would end the
  // dialog, does not run.
  Bind(wxEVT_BUTTON, &zlwSolverDialog::OnStop, this, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, &zlwSolverDialog::OnClose, this);
}

wxBoxSizer *zlwSolverDialog::CreateStatusRow(wxWindow *p_extra) {
  auto *row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(m_statusText, 0, wxALL | wxALIGN_CENTER, 5);
  if (p_extra != nullptr) {
    row->Add(p_extra, 0, wxALL | wxALIGN_CENTER, 5);
  }
  row->Add(m_stopButton, 0, wxALL | wxALIGN_CENTER, 5);
  return row;
}

// Call it at most once: m_okButton remembers one button, and ReadRest enables that one alone.
// Without a call it stays null and ReadRest passes over it.
wxButton *zlwSolverDialog::MakeOkButton() {
  m_okButton = new wxButton(this, wxID_OK, _("OK"));
  m_okButton->Enable(false);
  return m_okButton;
}

// A failed start leaves the stop button and the timer off. The process still queues an end event
// with status -1, so the failure reaches the status line through OnEndProcess like any other end.
void zlwSolverDialog::Start(const wxString &p_command, const std::string &p_input) {
  m_started = true;
  if (m_process.Start(p_command, p_input)) {
    m_stopButton->Enable(true);
    m_timer.Start(1000);
  }
}

void zlwSolverDialog::OnIdle(wxIdleEvent &p_event) {
  p_event.Skip();
  if (!m_started || m_ended) {
    return;
  }
  // The child's end was handled but ReadRest ran out of time; each further idle event reads
  // another slice.
  if (m_childEnded) {
    ReadRest();
    if (!m_ended) {
      p_event.RequestMore();
    }
    return;
  }
  const bool read = m_process.ReadLines(
      [this](const std::string &p_line) { OnLine(p_line, false); }, ReadMilliseconds);
  OnLinesRead(read);
  if (read) {
    // Asking for more idle events keeps the reading going without a wait. Once nothing arrives,
    // the timer takes over, its second counted anew from here. If the process has already ended,
    // its queued event will continue the work and no timer is needed.
    p_event.RequestMore();
  } else if (!m_process.HasEnded()) {
    m_timer.Start(1000);
  }
}

// The timer reads nothing itself; it brings about an idle event, so that lines are read from
// OnIdle alone while the child runs.
void zlwSolverDialog::OnTimer(wxTimerEvent &) { wxWakeUpIdle(); }

// Setting m_childEnded turns OnIdle from ReadLines to ReadRest. The first slice is read at once;
// short output is thus finished here, and longer output goes on in idle events.
void zlwSolverDialog::OnEndProcess(wxProcessEvent &p_event) {
  m_childEnded = true;
  m_exitCode = p_event.GetExitCode();
  m_stopButton->Enable(false);
  m_timer.Stop();
  ReadRest();
  if (!m_ended) {
    wxWakeUpIdle();
  }
}

void zlwSolverDialog::ReadRest() {
  const bool done = m_process.ReadRest([this](const std::string &p_line) { OnLine(p_line, true); },
                                       ReadMilliseconds);
  if (!done) {
    OnLinesRead(true);
    return;
  }
  // Set before the calls below, so that HasEnded already holds in OnSolverEnd and OnIdle does no
  // more work. OnLinesRead(false) is not called at this point: OnSolverEnd is the last word to the
  // derived class.
  m_ended = true;
  ShowOutcome();
  OnSolverEnd(m_exitCode);
  if (m_okButton != nullptr) {
    m_okButton->Enable(true);
    // Return now closes the dialog.
    m_okButton->SetDefault();
    m_okButton->SetFocus();
  }
}

// Goes from the earliest failure to the latest: no program named, program not started, then an end
// with a signal or status, to which the last line of standard error is added if there is one.
wxString zlwSolverDialog::FailureReason() const {
  const wxString program = m_process.GetProgram();
  if (program.empty()) {
    return _("The command names no program.");
  }
  if (m_process.NotStarted()) {
    if (!zlwSolverProcess::CanFindProgram(program)) {
      return wxString::Format(
          _("%s could not be started: it is neither in the workbench's folder nor on PATH."),
          program);
    }
    return wxString::Format(_("%s could not be started."), program);
  }
  // The toolkit gives an exit status as a signed byte and a signal as its
  // number negated; -1 is its own code for a program it could not run.
  wxString reason;
  if (m_exitCode == -1) {
    // Examples for the branches below: -9 gives signal 9, 3 gives status 3, and -56, a status of
    // 200 seen as a signed byte, gives -56 + 256 = 200.
    reason = wxString::Format(_("%s could not be run"), program);
  } else if (m_exitCode < 0 && m_exitCode >= -31) {
    reason = wxString::Format(_("%s was ended by signal %d"), program, -m_exitCode);
  } else {
    reason = wxString::Format(_("%s ended with status %d"), program,
                              m_exitCode < 0 ? m_exitCode + 256 : m_exitCode);
  }
  wxString last = m_process.GetLastErrorLine();
  if (last.empty()) {
    return reason + ".";
  }
  if (last.length() > ReasonLength) {
    last = last.Left(ReasonLength) + "...";
  }
  return reason + ": " + last;
}

void zlwSolverDialog::ShowOutcome() {
  // Status 0 is tested before the kill, so a child that finished by itself just as Stop was
  // pressed counts as completed. A killed child must be caught before the last branch, which would
  // report its signal as a failure.
  if (m_exitCode == 0) {
    m_statusText->SetLabelText(_("The computation has completed."));
    m_statusText->SetForegroundColour(wxColour(0, 192, 0));
  } else if (m_process.WasKilled()) {
    m_statusText->SetLabelText(_("The computation was stopped."));
    m_statusText->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  } else {
    m_statusText->SetLabelText(_("The computation ended abnormally.") + "\n" + FailureReason());
    m_statusText->SetForegroundColour(*wxRED);
  }
  // A longer status widens the dialog; a size the user chose stays.
  if (GetSizer() != nullptr) {
    // Each side only grows: with a fitting width of 620, a dialog 500 wide becomes 620 and one 800
    // wide stays.
    const wxSize fitting = GetSizer()->ComputeFittingWindowSize(this);
    SetMinSize(fitting);
    SetSize(wxSize(std::max(GetSize().x, fitting.x), std::max(GetSize().y, fitting.y)));
  }
  // Needed even when the size did not change, as the new label may take a different room in the
  // row.
  Layout();
}

// Only asks for the end; the status line changes when the child's end event arrives and the
// remaining lines are read.
void zlwSolverDialog::OnStop(wxCommandEvent &) {
  m_stopButton->Enable(false);
  m_process.Kill();
}

void zlwSolverDialog::OnClose(wxCloseEvent &p_event) {
  // A close that cannot be refused goes on to the default handling.
  if (!p_event.CanVeto()) {
    p_event.Skip();
    return;
  }
  // The stop button's state tells whether there is a child left to kill: it is disabled before a
  // start, after a failed one and once a stop was asked for.
  if (!m_childEnded && m_stopButton->IsEnabled()) {
    m_stopButton->Enable(false);
    m_process.Kill();
  }
  p_event.Veto();
}

//------------------------------------------------------------------------
//                            zlwLogitDialog
//------------------------------------------------------------------------

zlwLogitDialog::zlwLogitDialog(wxWindow *p_parent, int p_timerId, int p_processId)
    : zlwSolverDialog(p_parent, _("Compute quantal response equilibria"), p_timerId, p_processId),
      m_topSizer(new wxBoxSizer(wxVERTICAL)) {
  m_topSizer->Add(CreateStatusRow(), 0, wxALL | wxALIGN_CENTER, 5);
}

// Makes the OK button itself, so it is meant for one call per dialog.
void zlwLogitDialog::AddButtonRow(std::initializer_list<wxWindow *> p_buttons) {
  auto *row = new wxBoxSizer(wxHORIZONTAL);
  for (wxWindow *button : p_buttons) {
    row->Add(button, 0, wxALL | wxALIGN_CENTER, 5);
  }
  row->Add(MakeOkButton(), 0, wxALL | wxALIGN_CENTER, 5);
  m_topSizer->Add(row, 0, wxALL | wxALIGN_RIGHT, 5);
}

void zlwLogitDialog::StartLogit(const wxString &p_command, const std::string &p_game) {
  zlwFinishDialog(this, m_topSizer);
  Start(p_command, p_game);
}

void zlwLogitDialog::SaveOutput() { zlwSaveSolverOutput(this, m_output); }

// OnPoint runs before the line is added, so GetOutput called from it does not yet hold that line.
// The line comes without its line end, which is put back here.
void zlwLogitDialog::OnLine(const std::string &p_line, bool p_atEnd) {
  if (p_line.empty()) {
    return;
  }
  OnPoint(ToWxString(p_line), p_atEnd);
  m_output += p_line;
  m_output += '\n';
}
