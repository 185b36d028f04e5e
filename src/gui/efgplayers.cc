#include "gui/efgplayers.h"

#include <wx/bmpbuttn.h>
#include <wx/colordlg.h>
#include <wx/dnd.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "gui/analysis.h"
#include "gui/dragtext.h"
#include "gui/textconv.h"

#include "gui/bitmaps/color.xpm"
#include "gui/bitmaps/dice.xpm"
#include "gui/bitmaps/person.xpm"

using namespace Zelvon;

namespace {

wxFont NameFont() { return wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).Bold()); }
wxFont FigureFont() { return wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS)); }

wxBitmapButton *ColorButton(wxWindow *p_parent) {
  auto *button = new wxBitmapButton(p_parent, wxID_ANY, wxBitmap(color_xpm), wxDefaultPosition,
                                    wxDefaultSize, wxBORDER_NONE);
  button->SetToolTip(_("Change the color for this player"));
  return button;
}

// The current analysis output while one of its profiles is current.
const zlwAnalysisOutput *CurrentProfile(const zlwGameDocument *p_doc) {
  if (p_doc->NumProfileLists() == 0 || p_doc->GetProfiles().GetCurrent() < 1) {
    return nullptr;
  }
  return &p_doc->GetProfiles();
}

} // namespace

//------------------------------------------------------------------------
//                               Drag icons
//------------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(zlwTreePlayerIcon, wxStaticBitmap)
  EVT_LEFT_DOWN(zlwTreePlayerIcon::OnLeftClick)
wxEND_EVENT_TABLE()

zlwTreePlayerIcon::zlwTreePlayerIcon(wxWindow *p_parent, zlwGameDocument *p_doc, int p_player)
    : wxStaticBitmap(p_parent, wxID_ANY, wxBitmap(person_xpm)), m_doc(p_doc), m_player(p_player) {}

void zlwTreePlayerIcon::OnLeftClick(wxMouseEvent &) {
  zlwRunDrag(this, m_doc->GetGame(), zlwDragText('P', m_player), wxBitmap(person_xpm),
             wxDrag_DefaultMove);
}

wxBEGIN_EVENT_TABLE(zlwTreeChanceIcon, wxStaticBitmap)
  EVT_LEFT_DOWN(zlwTreeChanceIcon::OnLeftClick)
wxEND_EVENT_TABLE()

zlwTreeChanceIcon::zlwTreeChanceIcon(wxWindow *p_parent, zlwGameDocument *p_doc)
    : wxStaticBitmap(p_parent, wxID_ANY, wxBitmap(dice_xpm)), m_doc(p_doc) {}

void zlwTreeChanceIcon::OnLeftClick(wxMouseEvent &) {
  zlwRunDrag(this, m_doc->GetGame(), zlwDragText('P', 0), wxBitmap(dice_xpm), wxDrag_DefaultMove);
}

//------------------------------------------------------------------------
//                              Player panels
//------------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(zlwTreePlayerPanel, wxPanel)
  EVT_CHAR(zlwTreePlayerPanel::OnChar)
  // Escape typed into the name field reaches the panel this way.
  EVT_CHAR_HOOK(zlwTreePlayerPanel::OnChar)
wxEND_EVENT_TABLE()

zlwTreePlayerPanel::zlwTreePlayerPanel(wxWindow *p_parent, zlwGameDocument *p_doc, int p_player)
    : wxPanel(p_parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
              wxTAB_TRAVERSAL | wxBORDER_NONE),
      m_doc(p_doc), m_player(p_player) {
  auto *sizer = new wxBoxSizer(wxVERTICAL);
  auto *nameRow = new wxBoxSizer(wxHORIZONTAL);
  nameRow->Add(new zlwTreePlayerIcon(this, p_doc, p_player), 0, wxALL | wxALIGN_CENTER, 0);
  wxBitmapButton *color = ColorButton(this);
  nameRow->Add(color, 0, wxALL | wxALIGN_CENTER, 0);
  Bind(wxEVT_COMMAND_BUTTON_CLICKED, &zlwTreePlayerPanel::OnSetColor, this, color->GetId());

  m_playerLabel =
      new zlwEditableText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(125, -1));
  m_playerLabel->SetFont(NameFont());
  nameRow->Add(m_playerLabel, 1, wxLEFT | wxEXPAND, 10);
  Bind(wxEVT_COMMAND_BUTTON_CLICKED, &zlwTreePlayerPanel::OnEditPlayerLabel, this,
       m_playerLabel->GetId());
  Bind(wxEVT_COMMAND_TEXT_ENTER, &zlwTreePlayerPanel::OnAcceptPlayerLabel, this,
       m_playerLabel->GetId());
  sizer->Add(nameRow, 0, wxALL, 0);

  wxStaticText **lines[] = {&m_payoff,       &m_nodeValue,   &m_nodeProb,
                            &m_infosetValue, &m_infosetProb, &m_belief};
  const char *const texts[] = {
      "Payoff:", "Node value:", "Node reached:", "Infoset value:", "Infoset reached:", "Belief:"};
  for (int i = 0; i < 6; i++) {
    *lines[i] = new wxStaticText(this, wxID_STATIC, texts[i], wxDefaultPosition, wxDefaultSize,
                                 wxALIGN_CENTRE | wxST_NO_AUTORESIZE);
    (*lines[i])->SetFont(FigureFont());
    sizer->Add(*lines[i], 0, wxALL | wxEXPAND, 0);
    sizer->Show(*lines[i], false);
  }
  SetSizer(sizer);
  sizer->SetSizeHints(this);
  Fit();
  Layout();
}

wxStaticText *zlwTreePlayerPanel::GetFigure(int p_line) const {
  wxStaticText *const lines[] = {m_payoff,       m_nodeValue,   m_nodeProb,
                                 m_infosetValue, m_infosetProb, m_belief};
  return lines[p_line - 1];
}

void zlwTreePlayerPanel::OnUpdate() {
  if (!m_doc->IsTree()) {
    return;
  }
  const wxColour colour = m_doc->GetStyle().GetPlayerColor(m_player);
  m_playerLabel->SetForegroundColour(colour);
  const wxString name = ToWxString(m_doc->GetGame()->GetPlayer(m_player)->GetLabel());
  if (m_playerLabel->IsEditing()) {
    m_playerLabel->SetLabelValue(name);
  } else {
    m_playerLabel->SetValue(name);
  }
  m_payoff->SetForegroundColour(colour);

  wxSizer *sizer = GetSizer();
  auto show = [&](wxStaticText *p_line, const wxString &p_prefix, const std::string &p_value) {
    p_line->SetForegroundColour(colour);
    p_line->SetLabelText(p_prefix + ToWxString(p_value));
    sizer->Show(p_line, true);
  };
  auto hide = [&](std::initializer_list<wxStaticText *> p_lines) {
    for (wxStaticText *line : p_lines) {
      sizer->Show(line, false);
    }
  };

  const zlwAnalysisOutput *profile = CurrentProfile(m_doc);
  if (profile == nullptr) {
    hide({m_payoff, m_nodeValue, m_nodeProb, m_infosetValue, m_infosetProb, m_belief});
  } else {
    show(m_payoff, "Payoff: ", profile->GetPayoff(m_player, -1));
    const GameNode node = m_doc->GetSelectNode();
    if (!node) {
      hide({m_nodeValue, m_nodeProb, m_infosetValue, m_infosetProb, m_belief});
    } else {
      show(m_nodeValue, "Node value: ", profile->GetNodeValue(node, m_player, -1));
      if (node->GetInfoset() && node->GetPlayer()->GetNumber() == m_player) {
        show(m_nodeProb, "Node reached: ", profile->GetRealizProb(node, -1));
        show(m_infosetValue, "Infoset value: ", profile->GetInfosetValue(node, -1));
        show(m_infosetProb, "Infoset reached: ", profile->GetInfosetProb(node, -1));
        show(m_belief, "Belief: ", profile->GetBeliefProb(node, -1));
      } else {
        hide({m_nodeProb, m_infosetValue, m_infosetProb, m_belief});
      }
    }
  }
  sizer->Layout();
  sizer->SetSizeHints(this);
  Fit();
}

void zlwTreePlayerPanel::StoreLabel() {
  m_doc->GetGame()->GetPlayer(m_player)->SetLabel(ToStdString(m_playerLabel->GetValue()));
  m_doc->UpdateViews(ZLW_DOC_MODIFIED_LABELS);
}

void zlwTreePlayerPanel::PostPendingChanges() {
  if (m_playerLabel->IsEditing()) {
    m_playerLabel->EndEdit(true);
    StoreLabel();
  }
}

void zlwTreePlayerPanel::OnChar(wxKeyEvent &p_event) {
  if (p_event.GetKeyCode() == WXK_ESCAPE && m_playerLabel->IsEditing()) {
    m_playerLabel->EndEdit(false);
    return;
  }
  p_event.Skip();
}

void zlwTreePlayerPanel::OnSetColor(wxCommandEvent &) {
  wxColourData data;
  data.SetColour(m_doc->GetStyle().GetPlayerColor(m_player));
  wxColourDialog dialog(this, &data);
  dialog.SetTitle(wxString::Format(_("Choose color for player %d"), m_player));
  if (dialog.ShowModal() == wxID_OK) {
    m_doc->GetStyle().SetPlayerColor(m_player, dialog.GetColourData().GetColour());
    m_doc->UpdateViews(ZLW_DOC_MODIFIED_VIEWS);
  }
}

void zlwTreePlayerPanel::OnEditPlayerLabel(wxCommandEvent &) {
  m_doc->PostPendingChanges();
  m_playerLabel->BeginEdit();
}

void zlwTreePlayerPanel::OnAcceptPlayerLabel(wxCommandEvent &) { StoreLabel(); }

//------------------------------------------------------------------------
//                               Chance panel
//------------------------------------------------------------------------

zlwTreeChancePanel::zlwTreeChancePanel(wxWindow *p_parent, zlwGameDocument *p_doc)
    : wxPanel(p_parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
              wxTAB_TRAVERSAL | wxBORDER_NONE),
      zlwGameView(p_doc) {
  auto *sizer = new wxBoxSizer(wxVERTICAL);
  auto *nameRow = new wxBoxSizer(wxHORIZONTAL);
  nameRow->Add(new zlwTreeChanceIcon(this, p_doc), 0, wxALL | wxALIGN_CENTER, 0);
  wxBitmapButton *color = ColorButton(this);
  nameRow->Add(color, 0, wxALL | wxALIGN_CENTER, 0);
  Bind(wxEVT_COMMAND_BUTTON_CLICKED, &zlwTreeChancePanel::OnSetColor, this, color->GetId());
  m_playerLabel = new wxStaticText(this, wxID_STATIC, "Chance", wxDefaultPosition, wxSize(125, -1));
  m_playerLabel->SetFont(NameFont());
  nameRow->Add(m_playerLabel, 1, wxLEFT | wxALIGN_CENTER, 10);
  sizer->Add(nameRow, 0, wxALL, 0);
  SetSizer(sizer);
  sizer->SetSizeHints(this);
  Fit();
  Layout();
}

void zlwTreeChancePanel::OnUpdate() {
  m_playerLabel->SetForegroundColour(m_doc->GetStyle().ChanceColor());
  GetSizer()->Layout();
}

void zlwTreeChancePanel::OnSetColor(wxCommandEvent &) {
  wxColourData data;
  data.SetColour(m_doc->GetStyle().ChanceColor());
  wxColourDialog dialog(this, &data);
  dialog.SetTitle("Choose color for chance player");
  if (dialog.ShowModal() == wxID_OK) {
    m_doc->GetStyle().SetChanceColor(dialog.GetColourData().GetColour());
    m_doc->UpdateViews(ZLW_DOC_MODIFIED_VIEWS);
  }
}

//------------------------------------------------------------------------
//                                The strip
//------------------------------------------------------------------------

zlwTreePlayerToolbar::zlwTreePlayerToolbar(wxWindow *p_parent, zlwGameDocument *p_doc)
    : wxPanel(p_parent, wxID_ANY, wxDefaultPosition, wxSize(110, -1),
              wxTAB_TRAVERSAL | wxBORDER_NONE),
      zlwGameView(p_doc) {
  auto *sizer = new wxBoxSizer(wxVERTICAL);
  m_chancePanel = new zlwTreeChancePanel(this, p_doc);
  sizer->Add(m_chancePanel, 0, wxALL | wxEXPAND, 5);
  SetSizer(sizer);
  for (int pl = 1; pl <= p_doc->GetGame()->NumPlayers(); pl++) {
    AppendPlayerPanel();
  }
  // The toolkit keeps a size given at creation as the least size: the
  // strip is as wide as its panels need, 110 pixels being where it starts.
  SetMinSize(wxDefaultSize);
  Layout();
}

void zlwTreePlayerToolbar::AppendPlayerPanel() {
  auto *panel = new zlwTreePlayerPanel(this, m_doc, m_playerPanels.Length() + 1);
  m_playerPanels.Append(panel);
  GetSizer()->Add(panel, 0, wxALL | wxEXPAND, 5);
}

void zlwTreePlayerToolbar::OnUpdate() {
  const int players = m_doc->GetGame()->NumPlayers();
  while (m_playerPanels.Length() < players) {
    AppendPlayerPanel();
  }
  while (m_playerPanels.Length() > players) {
    zlwTreePlayerPanel *panel = m_playerPanels.Remove(m_playerPanels.Length());
    GetSizer()->Detach(panel);
    panel->Destroy();
  }
  for (int pl = 1; pl <= m_playerPanels.Length(); pl++) {
    m_playerPanels[pl]->OnUpdate();
  }
  GetSizer()->Layout();
}

void zlwTreePlayerToolbar::OnSelectionChanged() {
  if (CurrentProfile(m_doc) != nullptr) {
    for (int pl = 1; pl <= m_playerPanels.Length(); pl++) {
      m_playerPanels[pl]->OnUpdate();
    }
    GetSizer()->Layout();
  }
}

void zlwTreePlayerToolbar::PostPendingChanges() {
  for (int pl = 1; pl <= m_playerPanels.Length(); pl++) {
    m_playerPanels[pl]->PostPendingChanges();
  }
}
