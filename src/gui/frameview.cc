// The main window's view, format and tools commands: the profiles pane,
// the zooms, the switch between a tree game's tree and its table, the
// tree's layout and labels, the font, the number of decimals and the
// dominance toolbars.

#include <wx/fontdlg.h>
#include <wx/msgdlg.h>

#include "gui/dllayout.h"
#include "gui/dllegend.h"
#include "gui/efgpanel.h"
#include "gui/gameframe.h"
#include "gui/menuconst.h"
#include "gui/nfgpanel.h"
#include "gui/profilepane.h"
#include "gui/textconv.h"

using namespace Zelvon;

void zlwGameFrame::OpenProfilesPane() {
  const bool tree = IsTreeShown();
  m_analysisPanel->ShowMixed(!tree);
  wxWindow *shown = tree ? static_cast<wxWindow *>(m_efgPanel) : m_nfgPanel;
  m_splitter->SplitHorizontally(shown, m_analysisPanel, 0);
}

void zlwGameFrame::OnViewProfiles(wxCommandEvent &) {
  if (m_splitter->IsSplit()) {
    m_splitter->Unsplit(m_analysisPanel);
  } else {
    OpenProfilesPane();
  }
  CheckMenuItem(ZLW_MENU_VIEW_PROFILES, m_splitter->IsSplit());
  ToggleTool(ZLW_MENU_VIEW_PROFILES, m_splitter->IsSplit());
}

void zlwGameFrame::OnViewZoom(wxCommandEvent &p_event) {
  // The accelerators reach here while the table is shown too.
  if (IsTreeShown()) {
    m_efgPanel->GetEventHandler()->AddPendingEvent(p_event);
  }
}

void zlwGameFrame::OnViewStrategic(wxCommandEvent &) {
  if (m_efgPanel == nullptr) {
    return;
  }
  if (IsTreeShown() ? ShowTable() : ShowTree()) {
    zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_NONE).Commit();
  } else {
    // The toolkit has already toggled the check mark and the tool: put
    // them back to the panel that is still shown.
    OnUpdate();
  }
}

bool zlwGameFrame::ShowTable() {
  if (!m_doc->GetGame()->IsPerfectRecall() &&
      wxMessageBox(wxGetTranslation("This is not a game of perfect recall\n"
                                    "Do you wish to continue?"),
                   wxGetTranslation("Strategic game"), wxOK | wxCANCEL | wxICON_WARNING,
                   this) != wxOK) {
    return false;
  }
  try {
    m_doc->BuildNfg();
  } catch (const Exception &e) {
    wxMessageBox(ToWxString(e.GetDescription()), wxGetTranslation("Strategic game"),
                 wxOK | wxICON_ERROR, this);
    return false;
  }
  ShowPanel(false);
  return true;
}

bool zlwGameFrame::ShowTree() {
  ShowPanel(true);
  return true;
}

void zlwGameFrame::ShowPanel(bool p_tree) {
  wxWindow *shown = p_tree ? static_cast<wxWindow *>(m_efgPanel) : m_nfgPanel;
  wxWindow *hidden = p_tree ? static_cast<wxWindow *>(m_nfgPanel) : m_efgPanel;
  m_splitter->ReplaceWindow(hidden, shown);
  hidden->Hide();
  shown->Show();
  if (m_splitter->IsSplit()) {
    m_analysisPanel->ShowMixed(!p_tree);
  }
  shown->SetFocus();
}

void zlwGameFrame::KeepTableBuilt() {
  if (m_efgPanel == nullptr || IsTreeShown() || m_doc->GetStrategyElimLevel() > 0) {
    return;
  }
  try {
    m_doc->BuildNfg();
  } catch (const Exception &) {
    ShowTree();
  }
}

void zlwGameFrame::OnFormatLayout(wxCommandEvent &) {
  zlwLayoutDialog dialog(this, m_doc->GetStyle());
  if (dialog.ShowModal() == wxID_OK) {
    zlwDocumentEdit edit(m_doc, ZLW_DOC_MODIFIED_VIEWS);
    dialog.GetSettings(m_doc->GetStyle());
    edit.Commit();
  }
}

void zlwGameFrame::OnFormatLabels(wxCommandEvent &) {
  zlwLegendDialog dialog(this, m_doc->GetStyle());
  if (dialog.ShowModal() == wxID_OK) {
    zlwDocumentEdit edit(m_doc, ZLW_DOC_MODIFIED_VIEWS);
    zlwStyle &style = m_doc->GetStyle();
    style.SetNodeAboveLabel(dialog.GetNodeAbove());
    style.SetNodeBelowLabel(dialog.GetNodeBelow());
    style.SetBranchAboveLabel(dialog.GetBranchAbove());
    style.SetBranchBelowLabel(dialog.GetBranchBelow());
    edit.Commit();
  }
}

void zlwGameFrame::OnFormatFonts(wxCommandEvent &) {
  wxFontData data;
  data.SetInitialFont(m_doc->GetStyle().GetFont());
  wxFontDialog dialog(this, data);
  if (dialog.ShowModal() == wxID_OK) {
    zlwDocumentEdit edit(m_doc, ZLW_DOC_MODIFIED_VIEWS);
    m_doc->GetStyle().SetFont(dialog.GetFontData().GetChosenFont());
    edit.Commit();
  }
}

// The bounds are those a workbook can hold, so that a saved number of
// decimals reads back as it was.
void zlwGameFrame::OnFormatDecimalsAdd(wxCommandEvent &) {
  zlwStyle &style = m_doc->GetStyle();
  if (style.NumDecimals() < zlwStyle::MaxDecimals) {
    zlwDocumentEdit edit(m_doc, ZLW_DOC_MODIFIED_VIEWS);
    style.SetNumDecimals(style.NumDecimals() + 1);
    edit.Commit();
  }
}

void zlwGameFrame::OnFormatDecimalsDelete(wxCommandEvent &) {
  zlwStyle &style = m_doc->GetStyle();
  if (style.NumDecimals() > zlwStyle::MinDecimals) {
    zlwDocumentEdit edit(m_doc, ZLW_DOC_MODIFIED_VIEWS);
    style.SetNumDecimals(style.NumDecimals() - 1);
    edit.Commit();
  }
}

void zlwGameFrame::OnToolsDominance(wxCommandEvent &p_event) {
  if (m_efgPanel != nullptr) {
    m_efgPanel->GetEventHandler()->AddPendingEvent(p_event);
  }
  m_nfgPanel->GetEventHandler()->AddPendingEvent(p_event);
  if (!p_event.IsChecked()) {
    m_doc->TopBehavElimLevel();
    m_doc->TopStrategyElimLevel();
  }
}
