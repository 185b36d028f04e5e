// The profiles pane.

#include "gui/profilepane.h"

#include <wx/sizer.h>

#include "gui/analysis.h"
#include "gui/efgprofile.h"
#include "gui/nfgprofile.h"

zlwProfileListPanel::zlwProfileListPanel(wxWindow *p_parent, zlwGameDocument *p_doc)
    : wxPanel(p_parent, wxID_ANY), zlwGameView(p_doc), m_behavProfiles(nullptr) {
  wxBoxSizer *sizer = new wxBoxSizer(wxHORIZONTAL);
  // Without a tree m_behavProfiles stays null, and ShowMixed tests for that.
  if (p_doc->IsTree()) {
    m_behavProfiles = new zlwBehavProfileList(this, p_doc);
    m_behavProfiles->Hide();
    sizer->Add(m_behavProfiles, 1, wxEXPAND);
  }
  m_mixedProfiles = new zlwMixedProfileList(this, p_doc);
  m_mixedProfiles->Hide();
  sizer->Add(m_mixedProfiles, 1, wxEXPAND);
  SetSizer(sizer);
  Layout();
}

void zlwProfileListPanel::ShowMixed(bool p_show) {
  m_mixedProfiles->Show(p_show);
  GetSizer()->Show(m_mixedProfiles, p_show);
  if (m_behavProfiles != nullptr) {
    m_behavProfiles->Show(!p_show);
    GetSizer()->Show(m_behavProfiles, !p_show);
  }
  // Hidden windows take no room in a sizer, so laying out after both lists are switched gives the
  // shown one the whole panel.
  Layout();
}

zlwAnalysisNotebook::zlwAnalysisNotebook(wxWindow *p_parent, zlwGameDocument *p_doc)
    : wxPanel(p_parent, wxID_ANY), zlwGameView(p_doc) {
  m_choices = new wxChoice(this, wxID_ANY);
  // Stands in the choice until the first OnUpdate clears and refills it.
  m_choices->Append(_("Profiles"));
  m_choices->SetSelection(0);
  m_choices->Bind(wxEVT_CHOICE, &zlwAnalysisNotebook::OnChoice, this);

  m_description = new wxStaticText(this, wxID_STATIC, wxEmptyString);
  m_profiles = new zlwProfileListPanel(this, p_doc);

  wxBoxSizer *row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(m_choices, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  row->Add(m_description, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  wxBoxSizer *sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(row, 0, wxEXPAND);
  sizer->Add(m_profiles, 1, wxEXPAND);
  SetSizer(sizer);
  Layout();
}

void zlwAnalysisNotebook::OnUpdate() {
  // Filling and selecting from code sends no wxEVT_CHOICE, so this refresh does not come back
  // through OnChoice.
  m_choices->Clear();
  for (int i = 1; i <= m_doc->NumProfileLists(); i++) {
    m_choices->Append(wxString::Format(_("Profiles %d"), i));
  }
  const int current = m_doc->GetCurrentProfileList();
  // Lists are numbered from 1 and entries from 0: list 3 selects entry 2. With current at 0 this
  // passes -1, which is wxNOT_FOUND and selects nothing.
  m_choices->SetSelection(current - 1);
  if (current > 0) {
    m_description->SetLabelText(m_doc->GetProfiles(current).GetDescription());
  }
}

void zlwAnalysisNotebook::OnChoice(wxCommandEvent &p_event) {
  // The reverse shift of OnUpdate: the first entry, index 0, makes list 1 current.
  m_doc->SetProfileList(p_event.GetSelection() + 1);
}
