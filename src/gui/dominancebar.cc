/*
 * Builds a strip of controls for stepping through rounds of elimination and keeps it in line with
 * a level that derived classes supply. A click or a new strength calls one of the virtual stepping
 * methods; OnUpdate() then reads the level back to set the buttons and the text. Those methods are
 * pure virtual here, so the constructor only stores calls to them in handlers, and the buttons get
 * their proper state at the first OnUpdate().
 */
#include "gui/dominancebar.h"

#include <algorithm>
#include <functional>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/wrapsizer.h>

#include "gui/bitmaps/next.xpm"
#include "gui/bitmaps/prev.xpm"
#include "gui/bitmaps/tobegin.xpm"
#include "gui/bitmaps/toend.xpm"

zlwDominanceToolbar::zlwDominanceToolbar(wxWindow *p_parent, zlwGameDocument *p_doc,
                                         const wxString &p_items)
    // Controls that do not fit the window's width go on to a second line.
    : wxPanel(p_parent, wxID_ANY), zlwGameView(p_doc), m_sizer(new wxWrapSizer(wxHORIZONTAL)),
      m_allShown("All " + p_items + " shown") {
  // The handler is bound on the panel and filtered by the control's generated id. It holds its own
  // copy of the action, since p_action is gone once the lambda returns.
  auto button = [this](const char *const *p_picture, const wxString &p_tip,
                       std::function<void()> p_action) {
    auto *control = new wxBitmapButton(this, wxID_ANY, wxBitmap(p_picture), wxDefaultPosition,
                                       wxDefaultSize, wxBU_AUTODRAW);
    control->SetToolTip(p_tip);
    Bind(
        wxEVT_COMMAND_BUTTON_CLICKED, [p_action](wxCommandEvent &) { p_action(); },
        control->GetId());
    AddControl(control);
    return control;
  };

  AddControl(new wxStaticText(this, wxID_STATIC, "Hide " + p_items + " which are "));
  const wxString strengths[] = {"strictly", "strictly or weakly"};
  auto *strength = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, strengths);
  // This sends no event, so SetStrict() is not called: the control agrees only with a stack that
  // itself begins as strict.
  strength->SetSelection(0);
  Bind(
      wxEVT_COMMAND_CHOICE_SELECTED,
      [this](wxCommandEvent &p_event) { SetStrict(p_event.GetSelection() == 0); },
      strength->GetId());
  AddControl(strength);
  AddControl(new wxStaticText(this, wxID_STATIC, "dominated:"));
  m_topButton = button(tobegin_xpm, _("Show all strategies"), [this] { TopLevel(); });
  m_prevButton = button(prev_xpm, _("Previous round of elimination"), [this] { PreviousLevel(); });
  m_level = new wxStaticText(this, wxID_STATIC, m_allShown, wxDefaultPosition, wxDefaultSize,
                             wxALIGN_CENTRE | wxST_NO_AUTORESIZE);
  // The text keeps its width; it must hold the longer texts of later levels
  // in the fonts of this toolkit too.
  int width = m_level->GetSize().x;
  // The width becomes the largest of the initial text and these two samples, the second standing
  // for two-digit levels, so the buttons after the text do not shift as it changes.
  for (const char *text : {"Eliminated 1 level", "Eliminated 88 levels"}) {
    width = std::max(width, m_level->GetTextExtent(text).x);
  }
  m_level->SetMinSize(wxSize(width, -1));
  AddControl(m_level);
  m_nextButton = button(next_xpm, _("Next round of elimination"), [this] { NextLevel(); });
  m_allButton = button(toend_xpm, _("Eliminate iteratively"), [this] {
    // Each pass is one round; the loop ends when NextLevel() reports that there is no further
    // level.
    while (NextLevel()) {
    }
  });
  SetSizer(m_sizer);
}

void zlwDominanceToolbar::AddControl(wxWindow *p_control) {
  m_sizer->Add(p_control, 0, wxALL | wxALIGN_CENTER, 5);
}

void zlwDominanceToolbar::OnUpdate() {
  // A tree's strategic form not yet built has no level at all (0).
  const int level = GetLevel();
  m_topButton->Enable(level > 1);
  m_prevButton->Enable(level > 1);
  m_nextButton->Enable(CanEliminate());
  m_allButton->Enable(CanEliminate());
  // Level 1 is the one with nothing eliminated, so the rounds done are the level minus 1: level 3
  // reads "Eliminated 2 levels".
  if (level <= 1) {
    m_level->SetLabelText(m_allShown);
  } else if (level == 2) {
    m_level->SetLabelText("Eliminated 1 level");
  } else {
    m_level->SetLabelText(wxString::Format("Eliminated %d levels", level - 1));
  }
  GetSizer()->Layout();
}
