// The table's player toolbar and its player panels.

#include "gui/nfgplayers.h"

#include <wx/bmpbuttn.h>
#include <wx/colordlg.h>
#include <wx/dnd.h>
#include <wx/sizer.h>

#include "gui/analysis.h"
#include "gui/dragtext.h"
#include "gui/edittext.h"
#include "gui/nfgpanel.h"
#include "gui/textconv.h"

#include "gui/bitmaps/color.xpm"
#include "gui/bitmaps/newrow.xpm"
#include "gui/bitmaps/person.xpm"

using namespace Zelvon;

//========================================================================
//                         zlwTablePlayerIcon
//========================================================================

// clang-format off
wxBEGIN_EVENT_TABLE(zlwTablePlayerIcon, wxStaticBitmap)
  EVT_LEFT_DOWN(zlwTablePlayerIcon::OnLeftClick)
wxEND_EVENT_TABLE()
// clang-format on

zlwTablePlayerIcon::zlwTablePlayerIcon(wxWindow *p_parent, zlwGameDocument *p_doc, int p_player)
    : wxStaticBitmap(p_parent, wxID_ANY, wxBitmap(person_xpm), wxDefaultPosition, wxDefaultSize, 0),
      m_doc(p_doc), m_player(p_player) {}

void zlwTablePlayerIcon::OnLeftClick(wxMouseEvent &) {
  // The drop target makes the change; the drag's result is not wanted.
  zlwRunDrag(this, m_doc->GetGame(), zlwDragText('P', m_player), wxBitmap(person_xpm),
             wxDrag_DefaultMove);
}

//========================================================================
//                         zlwTablePlayerPanel
//========================================================================

namespace {

const wxFont &NameFont() {
  static const wxFont font(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).Bold());
  return font;
}

const wxFont &PayoffFont() {
  static const wxFont font(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
  return font;
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(zlwTablePlayerPanel, wxPanel)
  // Key presses in the name field reach the panel only as the key hook.
  EVT_CHAR_HOOK(zlwTablePlayerPanel::OnChar)
wxEND_EVENT_TABLE()
// clang-format on

zlwTablePlayerPanel::zlwTablePlayerPanel(wxWindow *p_parent, zlwNfgPanel *p_nfgPanel,
                                         zlwGameDocument *p_doc, int p_player)
    : wxPanel(p_parent, wxID_ANY), m_nfgPanel(p_nfgPanel), m_doc(p_doc), m_player(p_player) {
  auto *sizer = new wxBoxSizer(wxVERTICAL);
  auto *topRow = new wxBoxSizer(wxHORIZONTAL);
  topRow->Add(new zlwTablePlayerIcon(this, p_doc, p_player), 0, wxALL | wxALIGN_CENTER, 0);
  if (!p_doc->IsTree()) {
    auto *button = new wxBitmapButton(this, wxID_ANY, wxBitmap(newrow_xpm), wxDefaultPosition,
                                      wxDefaultSize, wxBORDER_NONE);
    button->SetToolTip(_("Add a strategy for this player"));
    topRow->Add(button, 0, wxALL | wxALIGN_CENTER, 0);
    Bind(wxEVT_COMMAND_BUTTON_CLICKED, &zlwTablePlayerPanel::OnNewStrategy, this, button->GetId());
  }
  auto *colour = new wxBitmapButton(this, wxID_ANY, wxBitmap(color_xpm), wxDefaultPosition,
                                    wxDefaultSize, wxBORDER_NONE);
  colour->SetToolTip(_("Change the color for this player"));
  topRow->Add(colour, 0, wxALL | wxALIGN_CENTER, 0);
  Bind(wxEVT_COMMAND_BUTTON_CLICKED, &zlwTablePlayerPanel::OnSetColor, this, colour->GetId());

  m_playerLabel =
      new zlwEditableText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(125, -1));
  m_playerLabel->SetFont(NameFont());
  topRow->Add(m_playerLabel, 1, wxEXPAND | wxLEFT, 5);
  Bind(wxEVT_COMMAND_BUTTON_CLICKED, &zlwTablePlayerPanel::OnEditPlayerLabel, this,
       m_playerLabel->GetId());
  Bind(wxEVT_COMMAND_TEXT_ENTER, &zlwTablePlayerPanel::OnAcceptPlayerLabel, this,
       m_playerLabel->GetId());
  sizer->Add(topRow, 0, wxALL, 0);

  m_payoff = new wxStaticText(this, wxID_STATIC, "Payoff:", wxDefaultPosition, wxDefaultSize,
                              wxALIGN_CENTRE | wxST_NO_AUTORESIZE);
  m_payoff->SetFont(PayoffFont());
  sizer->Add(m_payoff, 0, wxALL | wxEXPAND, 0);
  m_payoff->Hide();

  SetSizer(sizer);
  sizer->SetSizeHints(this);
  Fit();
  Layout();
}

void zlwTablePlayerPanel::OnUpdate() {
  const wxColour colour = m_doc->GetStyle().GetPlayerColor(m_player);
  m_playerLabel->SetForegroundColour(colour);
  const wxString name = ToWxString(m_doc->GetGame()->GetPlayer(m_player)->GetLabel());
  if (m_playerLabel->IsEditing()) {
    m_playerLabel->SetLabelValue(name);
  } else {
    m_playerLabel->SetValue(name);
  }
  if (m_doc->NumProfileLists() > 0 && m_doc->GetProfiles().GetCurrent() >= 1) {
    m_payoff->SetForegroundColour(colour);
    m_payoff->SetLabelText("Payoff: " + ToWxString(m_doc->GetProfiles().GetPayoff(m_player, -1)));
    m_payoff->Show();
  } else {
    m_payoff->Hide();
  }
  GetSizer()->Layout();
  GetSizer()->SetSizeHints(this);
  Fit();
}

void zlwTablePlayerPanel::StoreLabel() {
  m_doc->GetGame()->GetPlayer(m_player)->SetLabel(ToStdString(m_playerLabel->GetValue()));
  m_doc->UpdateViews(ZLW_DOC_MODIFIED_LABELS);
}

void zlwTablePlayerPanel::PostPendingChanges() {
  if (m_playerLabel->IsEditing()) {
    m_playerLabel->EndEdit(true);
    StoreLabel();
  }
}

void zlwTablePlayerPanel::OnEditPlayerLabel(wxCommandEvent &) {
  m_doc->PostPendingChanges();
  m_playerLabel->BeginEdit();
}

void zlwTablePlayerPanel::OnAcceptPlayerLabel(wxCommandEvent &) { StoreLabel(); }

void zlwTablePlayerPanel::OnChar(wxKeyEvent &p_event) {
  if (p_event.GetKeyCode() == WXK_ESCAPE && m_playerLabel->IsEditing()) {
    m_playerLabel->EndEdit(false);
    return;
  }
  p_event.Skip();
}

void zlwTablePlayerPanel::OnNewStrategy(wxCommandEvent &) {
  m_doc->PostPendingChanges();
  try {
    const GameStrategy strategy = m_doc->GetGame()->GetPlayer(m_player)->NewStrategy();
    strategy->SetLabel(ToText(strategy->GetNumber()));
  } catch (const Exception &) {
    // A table that would grow past the library's limit stays as it is.
    return;
  }
  m_doc->UpdateViews(ZLW_DOC_MODIFIED_GAME);
}

void zlwTablePlayerPanel::OnSetColor(wxCommandEvent &) {
  wxColourData data;
  data.SetColour(m_doc->GetStyle().GetPlayerColor(m_player));
  wxColourDialog dialog(this, &data);
  dialog.SetTitle(wxString::Format(_("Choose color for player %d"), m_player));
  if (dialog.ShowModal() == wxID_OK) {
    m_doc->GetStyle().SetPlayerColor(m_player, dialog.GetColourData().GetColour());
    m_doc->UpdateViews(ZLW_DOC_MODIFIED_VIEWS);
  }
}

//========================================================================
//                        zlwTablePlayerToolbar
//========================================================================

zlwTablePlayerToolbar::zlwTablePlayerToolbar(zlwNfgPanel *p_parent, zlwGameDocument *p_doc)
    : wxPanel(p_parent, wxID_ANY), zlwGameView(p_doc), m_nfgPanel(p_parent) {
  // As wide as the player panels need: a fixed width would cut the names.
  SetSizer(new wxBoxSizer(wxVERTICAL));
  for (int player = 1; player <= p_doc->NumPlayers(); player++) {
    AddPanel();
  }
  Layout();
}

void zlwTablePlayerToolbar::AddPanel() {
  auto *panel = new zlwTablePlayerPanel(this, m_nfgPanel, m_doc, m_playerPanels.Length() + 1);
  m_playerPanels.Append(panel);
  GetSizer()->Add(panel, 0, wxALL | wxEXPAND, 5);
}

void zlwTablePlayerToolbar::OnUpdate() {
  while (m_playerPanels.Length() < m_doc->NumPlayers()) {
    AddPanel();
  }
  while (m_playerPanels.Length() > m_doc->NumPlayers()) {
    zlwTablePlayerPanel *panel = m_playerPanels.Remove(m_playerPanels.Last());
    GetSizer()->Detach(panel);
    panel->Destroy();
  }
  for (int player = 1; player <= m_playerPanels.Length(); player++) {
    m_playerPanels[player]->OnUpdate();
  }
  GetSizer()->Layout();
}

void zlwTablePlayerToolbar::PostPendingChanges() {
  for (int player = 1; player <= m_playerPanels.Length(); player++) {
    m_playerPanels[player]->PostPendingChanges();
  }
}
