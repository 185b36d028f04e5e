// zlwNashMonitorDialog: the equilibrium monitor.

#include "gui/dlnashmon.h"

#include <algorithm>
#include <sstream>

#include <wx/app.h>
#include <wx/sizer.h>

#include "gui/analysis.h"
#include "gui/efgprofile.h"
#include "gui/gamedoc.h"
#include "gui/nfgprofile.h"
#include "gui/solverdialog.h"
#include "gui/textconv.h"

namespace {

const int TIMER_ID = 1000;
const int PROCESS_ID = 1001;
// Lines taken per idle event, and the least time between two refreshes of
// the views while lines arrive.
const int LINES_PER_IDLE = 500;
const long REFRESH_MS = 250;

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(zlwNashMonitorDialog, wxDialog)
  EVT_END_PROCESS(PROCESS_ID, zlwNashMonitorDialog::OnEndProcess)
  EVT_IDLE(zlwNashMonitorDialog::OnIdle)
  EVT_TIMER(TIMER_ID, zlwNashMonitorDialog::OnTimer)
  EVT_CLOSE(zlwNashMonitorDialog::OnClose)
wxEND_EVENT_TABLE()
// clang-format on

zlwNashMonitorDialog::zlwNashMonitorDialog(wxWindow *p_parent, zlwGameDocument *p_doc,
                                           zlwAnalysisOutput *p_command)
    : wxDialog(p_parent, wxID_ANY, _("Computing Nash equilibria")), m_doc(p_doc),
      m_process(this, PROCESS_ID), m_timer(this, TIMER_ID) {
  auto *topSizer = new wxBoxSizer(wxVERTICAL);

  auto *startSizer = new wxBoxSizer(wxHORIZONTAL);
  m_statusText = zlwCreateSolverStatus(this);
  startSizer->Add(m_statusText, 0, wxALL | wxALIGN_CENTER, 5);
  m_countText = new wxStaticText(this, wxID_STATIC, _("Number of equilibria found so far: 0  "));
  startSizer->Add(m_countText, 0, wxALL | wxALIGN_CENTER, 5);
  m_stopButton = zlwCreateStopButton(this);
  startSizer->Add(m_stopButton, 0, wxALL | wxALIGN_CENTER, 5);
  Bind(wxEVT_BUTTON, &zlwNashMonitorDialog::OnStop, this, wxID_CANCEL);
  topSizer->Add(startSizer, 0, wxALL | wxALIGN_CENTER, 5);

  if (p_command->IsBehavior()) {
    m_profileList = new zlwBehavProfileList(this, m_doc);
  } else {
    m_profileList = new zlwMixedProfileList(this, m_doc);
  }
  m_profileList->SetMinSize(wxSize(500, 300));
  topSizer->Add(m_profileList, 1, wxALL | wxEXPAND, 5);

  m_okButton = new wxButton(this, wxID_OK, _("OK"));
  m_okButton->Enable(false);
  topSizer->Add(m_okButton, 0, wxALL | wxALIGN_RIGHT, 5);

  SetSizer(topSizer);
  topSizer->Fit(this);
  topSizer->SetSizeHints(this);
  Layout();
  CenterOnParent();
  Start(p_command);
}

void zlwNashMonitorDialog::Start(zlwAnalysisOutput *p_command) {
  if (!p_command->IsBehavior()) {
    m_doc->BuildNfg();
  }
  m_output = p_command;
  m_doc->AddProfileList(p_command);

  std::ostringstream game;
  if (p_command->IsBehavior()) {
    m_doc->GetGame()->WriteEfgFile(game);
  } else {
    m_doc->GetGame()->WriteNfgFile(game);
  }
  if (m_process.Start(p_command->GetCommand(), game.str())) {
    m_stopButton->Enable(true);
    m_timer.Start(1000);
  }
}

void zlwNashMonitorDialog::AddLine(const std::string &p_line) {
  m_output->AddOutput(ToWxString(p_line));
  m_refreshPending = true;
}

void zlwNashMonitorDialog::ShowCount() {
  m_countText->SetLabel(
      wxString::Format(_("Number of equilibria found so far: %d"), m_output->NumProfiles()));
}

void zlwNashMonitorDialog::RefreshViews() {
  wxStopWatch watch;
  ShowCount();
  m_doc->UpdateViews(ZLW_DOC_MODIFIED_NONE);
  m_refreshPending = false;
  // A refresh grows with the list: spacing them by four times their cost
  // keeps the whole run linear in the lines.
  m_refreshGap = std::max(REFRESH_MS, 4 * watch.Time());
  m_sinceRefresh.Start();
}

void zlwNashMonitorDialog::OnIdle(wxIdleEvent &p_event) {
  if (m_ended || m_output == nullptr) {
    return;
  }
  const bool read =
      m_process.ReadLines([this](const std::string &p_line) { AddLine(p_line); }, LINES_PER_IDLE);
  if (m_refreshPending && (!read || m_sinceRefresh.Time() >= m_refreshGap)) {
    RefreshViews();
  }
  if (read) {
    p_event.RequestMore();
  } else if (!m_process.HasEnded()) {
    m_timer.Start(1000);
  }
}

void zlwNashMonitorDialog::OnTimer(wxTimerEvent &) { wxWakeUpIdle(); }

void zlwNashMonitorDialog::OnEndProcess(wxProcessEvent &p_event) {
  m_ended = true;
  m_stopButton->Enable(false);
  m_timer.Stop();
  m_process.ReadRest([this](const std::string &p_line) {
    if (!p_line.empty()) {
      AddLine(p_line);
    }
  });
  if (m_refreshPending) {
    ShowCount();
  }
  zlwShowSolverEnd(m_statusText, p_event.GetExitCode());
  // The run is one step of the undo history.
  m_doc->UpdateViews(ZLW_DOC_MODIFIED_VIEWS);
  m_refreshPending = false;
  m_okButton->Enable(true);
}

void zlwNashMonitorDialog::OnStop(wxCommandEvent &) {
  m_stopButton->Enable(false);
  m_process.Kill();
}

void zlwNashMonitorDialog::OnClose(wxCloseEvent &p_event) {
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
