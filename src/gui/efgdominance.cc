#include "gui/efgdominance.h"

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "gui/bitmaps/next.xpm"
#include "gui/bitmaps/prev.xpm"
#include "gui/bitmaps/tobegin.xpm"
#include "gui/bitmaps/toend.xpm"

zlwBehavDominanceToolbar::zlwBehavDominanceToolbar(wxWindow *p_parent, zlwGameDocument *p_doc)
    : wxPanel(p_parent, wxID_ANY), zlwGameView(p_doc) {
  auto *topSizer = new wxBoxSizer(wxHORIZONTAL);
  auto add = [&](wxWindow *p_control) { topSizer->Add(p_control, 0, wxALL | wxALIGN_CENTER, 5); };
  auto button = [&](const char *const *p_picture, const wxString &p_tip,
                    void (zlwBehavDominanceToolbar::*p_handler)(wxCommandEvent &)) {
    auto *control = new wxBitmapButton(this, wxID_ANY, wxBitmap(p_picture), wxDefaultPosition,
                                       wxDefaultSize, wxBU_AUTODRAW);
    control->SetToolTip(p_tip);
    Bind(wxEVT_COMMAND_BUTTON_CLICKED, p_handler, this, control->GetId());
    add(control);
    return control;
  };

  add(new wxStaticText(this, wxID_STATIC, "Hide actions which are "));
  const wxString strengths[] = {"strictly", "strictly or weakly"};
  auto *strength = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, strengths);
  strength->SetSelection(0);
  Bind(wxEVT_COMMAND_CHOICE_SELECTED, &zlwBehavDominanceToolbar::OnStrength, this,
       strength->GetId());
  add(strength);
  add(new wxStaticText(this, wxID_STATIC, "dominated:"));
  m_topButton =
      button(tobegin_xpm, _("Show all strategies"), &zlwBehavDominanceToolbar::OnTopLevel);
  m_prevButton = button(prev_xpm, _("Previous round of elimination"),
                        &zlwBehavDominanceToolbar::OnPreviousLevel);
  m_level = new wxStaticText(this, wxID_STATIC, "All actions shown", wxDefaultPosition,
                             wxDefaultSize, wxALIGN_CENTRE | wxST_NO_AUTORESIZE);
  // The text keeps its width; it must hold the longer texts of later levels
  // in the fonts of this toolkit too.
  int width = m_level->GetSize().x;
  for (const char *text : {"Eliminated 1 level", "Eliminated 88 levels"}) {
    width = std::max(width, m_level->GetTextExtent(text).x);
  }
  m_level->SetMinSize(wxSize(width, -1));
  add(m_level);
  m_nextButton =
      button(next_xpm, _("Next round of elimination"), &zlwBehavDominanceToolbar::OnNextLevel);
  m_allButton =
      button(toend_xpm, _("Eliminate iteratively"), &zlwBehavDominanceToolbar::OnLastLevel);
  auto *reachable = new wxCheckBox(this, wxID_ANY, "Show only reachable nodes");
  reachable->SetValue(p_doc->GetStyle().RootReachable());
  Bind(wxEVT_COMMAND_CHECKBOX_CLICKED, &zlwBehavDominanceToolbar::OnShowReachable, this,
       reachable->GetId());
  add(reachable);

  SetSizer(topSizer);
  Layout();
}

void zlwBehavDominanceToolbar::OnUpdate() {
  const int level = m_doc->GetBehavElimLevel();
  m_topButton->Enable(level > 1);
  m_prevButton->Enable(level > 1);
  m_nextButton->Enable(m_doc->CanBehavElim());
  m_allButton->Enable(m_doc->CanBehavElim());
  if (level <= 1) {
    m_level->SetLabelText("All actions shown");
  } else if (level == 2) {
    m_level->SetLabelText("Eliminated 1 level");
  } else {
    m_level->SetLabelText(wxString::Format("Eliminated %d levels", level - 1));
  }
  GetSizer()->Layout();
}

void zlwBehavDominanceToolbar::OnStrength(wxCommandEvent &p_event) {
  m_doc->SetBehavElimStrength(p_event.GetSelection() == 0);
}

void zlwBehavDominanceToolbar::OnTopLevel(wxCommandEvent &) { m_doc->TopBehavElimLevel(); }

void zlwBehavDominanceToolbar::OnPreviousLevel(wxCommandEvent &) {
  m_doc->PreviousBehavElimLevel();
}

void zlwBehavDominanceToolbar::OnNextLevel(wxCommandEvent &) { m_doc->NextBehavElimLevel(); }

void zlwBehavDominanceToolbar::OnLastLevel(wxCommandEvent &) {
  while (m_doc->NextBehavElimLevel()) {
  }
}

void zlwBehavDominanceToolbar::OnShowReachable(wxCommandEvent &) {
  zlwStyle &style = m_doc->GetStyle();
  style.SetRootReachable(!style.RootReachable());
  m_doc->UpdateViews(ZLW_DOC_MODIFIED_NONE);
}
