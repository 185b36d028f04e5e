// zlwNashMonitorDialog: the equilibrium monitor.

#include "gui/dlnashmon.h"

#include <algorithm>
#include <sstream>

#include <wx/button.h>
#include <wx/sizer.h>

#include "gui/analysis.h"
#include "gui/dlcommon.h"
#include "gui/efgprofile.h"
#include "gui/gamedoc.h"
#include "gui/nfgprofile.h"
#include "gui/textconv.h"

namespace {

const int TIMER_ID = 1000;
const int PROCESS_ID = 1001;
// The least time between two refreshes of the views while lines arrive.
const long REFRESH_MS = 250;

} // namespace

zlwNashMonitorDialog::zlwNashMonitorDialog(wxWindow *p_parent, zlwGameDocument *p_doc,
                                           zlwAnalysisOutput *p_command)
    : zlwSolverDialog(p_parent, _("Computing Nash equilibria"), TIMER_ID, PROCESS_ID),
      m_doc(p_doc) {
  auto *topSizer = new wxBoxSizer(wxVERTICAL);
  m_countText = new wxStaticText(this, wxID_STATIC, _("Number of equilibria found so far: 0  "));
  topSizer->Add(CreateStatusRow(m_countText), 0, wxALL | wxALIGN_CENTER, 5);

  if (p_command->IsBehavior()) {
    m_profileList = new zlwBehavProfileList(this, m_doc);
  } else {
    m_profileList = new zlwMixedProfileList(this, m_doc);
  }
  m_profileList->SetMinSize(wxSize(500, 300));
  topSizer->Add(m_profileList, 1, wxALL | wxEXPAND, 5);

  topSizer->Add(MakeOkButton(), 0, wxALL | wxALIGN_RIGHT, 5);

  zlwFinishDialog(this, topSizer);
  Start(p_command);
}

void zlwNashMonitorDialog::Start(zlwAnalysisOutput *p_command) {
  if (!p_command->IsBehavior()) {
    m_doc->BuildNfg();
  }
  m_output = p_command;
  m_doc->AddProfileList(p_command, false);

  std::ostringstream game;
  if (p_command->IsBehavior()) {
    m_doc->GetGame()->WriteEfgFile(game);
  } else {
    m_doc->GetGame()->WriteNfgFile(game);
  }
  zlwSolverDialog::Start(p_command->GetCommand(), game.str());
}

void zlwNashMonitorDialog::OnLine(const std::string &p_line, bool p_atEnd) {
  if (p_atEnd && p_line.empty()) {
    return;
  }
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
  // The lines read since: profiles of a list that records no step yet.
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_NONE).Commit();
  m_refreshPending = false;
  // A refresh grows with the list: spacing them by four times their cost
  // keeps the whole run linear in the lines.
  m_refreshGap = std::max(REFRESH_MS, 4 * watch.Time());
  m_sinceRefresh.Start();
}

void zlwNashMonitorDialog::OnLinesRead(bool p_more) {
  if (m_refreshPending && (!p_more || m_sinceRefresh.Time() >= m_refreshGap)) {
    RefreshViews();
  }
}

bool zlwNashMonitorDialog::FoundNothing() const {
  return HasEnded() && GetExitCode() != 0 && m_output->NumProfiles() == 0;
}

void zlwNashMonitorDialog::OnSolverEnd(int) {
  if (m_refreshPending) {
    ShowCount();
  }
  // The run is one step of the undo history, unless it leaves nothing.
  zlwDocumentEdit(m_doc, FoundNothing() ? ZLW_DOC_MODIFIED_NONE : ZLW_DOC_MODIFIED_VIEWS).Commit();
  m_refreshPending = false;
}
