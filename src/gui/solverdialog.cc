// zlwSolverDialog: the shared part of the solver dialogs.

#include "gui/solverdialog.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "gui/dlcommon.h"
#include "gui/filewrite.h"
#include "gui/textconv.h"

#include "gui/bitmaps/stop.xpm"

namespace {

// Completed (green) for exit status 0, ended abnormally (red) otherwise.
void ShowSolverEnd(wxStaticText *p_status, int p_exitCode) {
  if (p_exitCode == 0) {
    p_status->SetLabel(_("The computation has completed."));
    p_status->SetForegroundColour(wxColour(0, 192, 0));
  } else {
    p_status->SetLabel(_("The computation ended abnormally."));
    p_status->SetForegroundColour(*wxRED);
  }
  p_status->GetParent()->Layout();
}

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
  const bool read = m_process.ReadLines(
      [this](const std::string &p_line) { OnLine(p_line, false); }, LinesPerIdle);
  OnLinesRead(read);
  if (read) {
    p_event.RequestMore();
  } else if (!m_process.HasEnded()) {
    m_timer.Start(1000);
  }
}

void zlwSolverDialog::OnTimer(wxTimerEvent &) { wxWakeUpIdle(); }

void zlwSolverDialog::OnEndProcess(wxProcessEvent &p_event) {
  m_ended = true;
  m_stopButton->Enable(false);
  m_timer.Stop();
  m_process.ReadRest([this](const std::string &p_line) { OnLine(p_line, true); });
  ShowSolverEnd(m_statusText, p_event.GetExitCode());
  OnSolverEnd(p_event.GetExitCode());
}

void zlwSolverDialog::OnStop(wxCommandEvent &) {
  m_stopButton->Enable(false);
  m_process.Kill();
}

void zlwSolverDialog::OnClose(wxCloseEvent &p_event) {
  if (!p_event.CanVeto()) {
    p_event.Skip();
    return;
  }
  if (!m_ended && m_stopButton->IsEnabled()) {
    m_stopButton->Enable(false);
    m_process.Kill();
  }
  p_event.Veto();
}
