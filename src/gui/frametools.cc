// The main window's equilibrium and quantal-response commands.

#include <wx/msgdlg.h>

#include "gui/analysis.h"
#include "gui/dlefglogit.h"
#include "gui/dlnash.h"
#include "gui/dlnashmon.h"
#include "gui/dlnfglogit.h"
#include "gui/efgpanel.h"
#include "gui/gameframe.h"
#include "gui/menuconst.h"
#include "gui/nfgpanel.h"
#include "gui/profilepane.h"
#include "gui/zelvon.h"

void zlwGameFrame::OnToolsEquilibrium(wxCommandEvent &) {
  zlwNashChoiceDialog choice(this, m_doc);
  if (choice.ShowModal() == wxID_OK) {
    zlwAnalysisOutput *command = choice.GetCommand();
    try {
      // The strategic form may be too large to build: say so before the
      // list reaches the document.
      if (command != nullptr && !command->IsBehavior()) {
        m_doc->BuildNfg();
      }
    } catch (const Zelvon::Exception &e) {
      delete command;
      command = nullptr;
      zlwExceptionDialog(e.GetDescription(), this);
    }
    if (command != nullptr) {
      const int current = m_doc->GetCurrentProfileList();
      zlwNashMonitorDialog monitor(this, m_doc, command);
      monitor.ShowModal();
      if (monitor.FoundNothing()) {
        // The status said why; an empty list would only stand in the way.
        m_doc->RemoveLastProfileList(current);
      } else if (!m_splitter->IsSplit()) {
        OpenProfilesPane();
      }
    }
  }
  // The views follow what the run left: a step of its own, or nothing.
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_VIEWS).Commit();
}

void zlwGameFrame::OnToolsQre(wxCommandEvent &) {
  if (m_efgPanel != nullptr && m_splitter->GetWindow1() == m_efgPanel) {
    zlwLogitBehavDialog dialog(this, m_doc);
    dialog.ShowModal();
  } else {
    LogitStrategic(this, m_doc);
  }
}
