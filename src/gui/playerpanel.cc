/*
 * Shows a game's players as a strip of panels and turns clicks and typing in them into changes of
 * the document. User input takes one path: a handler of a panel opens a zlwDocumentEdit, changes
 * the game or the style and commits, without redrawing anything itself. The other path runs back
 * through the toolbar's OnUpdate, which first matches the number of panels to the players and then
 * has each panel read colour, name and figures afresh. A panel needs its name row before a refresh
 * or an Escape key arrives, since m_playerLabel is null until AddNameRow.
 */
#include "gui/playerpanel.h"

#include <wx/bmpbuttn.h>
#include <wx/colordlg.h>
#include <wx/dnd.h>
#include <wx/intl.h>

#include "gui/analysis.h"
#include "gui/dragtext.h"
#include "gui/edittext.h"
#include "gui/textconv.h"

#include "gui/bitmaps/color.xpm"
#include "gui/bitmaps/dice.xpm"
#include "gui/bitmaps/person.xpm"

using namespace Zelvon;

namespace {

// Built on the first call rather than at program start, because a wxFont needs an initialised
// wxWidgets.
const wxFont &FigureFont() {
  static const wxFont font(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
  return font;
}

wxBitmap PlayerPicture(int p_player) {
  return (p_player == 0) ? wxBitmap(dice_xpm) : wxBitmap(person_xpm);
}

} // namespace

const zlwAnalysisOutput *zlwCurrentProfile(const zlwGameDocument *p_doc) {
  // The list count is tested first, so GetProfiles is asked only when there is a list; a current
  // number below 1 means that no profile is selected.
  if (p_doc->NumProfileLists() == 0 || p_doc->GetProfiles().GetCurrent() < 1) {
    return nullptr;
  }
  return &p_doc->GetProfiles();
}

const wxFont &zlwPlayerNameFont() {
  static const wxFont font(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).Bold());
  return font;
}

wxBitmapButton *zlwNewColourButton(wxWindow *p_parent) {
  auto *button = new wxBitmapButton(p_parent, wxID_ANY, wxBitmap(color_xpm), wxDefaultPosition,
                                    wxDefaultSize, wxBORDER_NONE);
  button->SetToolTip(_("Change the color for this player"));
  return button;
}

// p_colour is both the preselected colour and the result; after Cancel it keeps its old value.
bool zlwAskColour(wxWindow *p_parent, const wxString &p_title, wxColour &p_colour) {
  wxColourData data;
  data.SetColour(p_colour);
  wxColourDialog dialog(p_parent, &data);
  dialog.SetTitle(p_title);
  if (dialog.ShowModal() != wxID_OK) {
    return false;
  }
  // The dialog works on its own copy of the data, so the choice has to be read from the dialog,
  // not from the local data.
  p_colour = dialog.GetColourData().GetColour();
  return true;
}

//------------------------------------------------------------------------
//                               Drag icons
//------------------------------------------------------------------------

zlwPlayerIcon::zlwPlayerIcon(wxWindow *p_parent, zlwGameDocument *p_doc, int p_player)
    : wxStaticBitmap(p_parent, wxID_ANY, PlayerPicture(p_player)), m_doc(p_doc),
      m_player(p_player) {
  Bind(wxEVT_LEFT_DOWN, &zlwPlayerIcon::OnLeftClick, this);
}

void zlwPlayerIcon::OnLeftClick(wxMouseEvent &) {
  // The drop target makes the change; the drag's result is not wanted.
  zlwRunDrag(this, m_doc->GetGame(), zlwDragText('P', m_player), PlayerPicture(m_player),
             wxDrag_DefaultMove);
}

//------------------------------------------------------------------------
//                              Player panels
//------------------------------------------------------------------------

zlwPlayerPanel::zlwPlayerPanel(wxWindow *p_parent, zlwGameDocument *p_doc, int p_player)
    : wxPanel(p_parent, wxID_ANY), m_doc(p_doc), m_player(p_player),
      m_sizer(new wxBoxSizer(wxVERTICAL)), m_icon(new zlwPlayerIcon(this, p_doc, p_player)) {
  Bind(wxEVT_CHAR, &zlwPlayerPanel::OnChar, this);
  // Escape typed into the name field reaches the panel this way.
  Bind(wxEVT_CHAR_HOOK, &zlwPlayerPanel::OnChar, this);
}

void zlwPlayerPanel::AddNameRow(std::initializer_list<wxWindow *> p_buttons, int p_nameBorder) {
  auto *nameRow = new wxBoxSizer(wxHORIZONTAL);
  nameRow->Add(m_icon, 0, wxALL | wxALIGN_CENTER, 0);
  for (wxWindow *button : p_buttons) {
    nameRow->Add(button, 0, wxALL | wxALIGN_CENTER, 0);
  }
  wxBitmapButton *colour = zlwNewColourButton(this);
  nameRow->Add(colour, 0, wxALL | wxALIGN_CENTER, 0);
  // The colour button and the name send the same event type up to the panel; the ids keep their
  // handlers apart.
  Bind(wxEVT_COMMAND_BUTTON_CLICKED, &zlwPlayerPanel::OnSetColor, this, colour->GetId());

  m_playerLabel =
      new zlwEditableText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(125, -1));
  m_playerLabel->SetFont(zlwPlayerNameFont());
  nameRow->Add(m_playerLabel, 1, wxLEFT | wxEXPAND, p_nameBorder);
  Bind(wxEVT_COMMAND_BUTTON_CLICKED, &zlwPlayerPanel::OnEditPlayerLabel, this,
       m_playerLabel->GetId());
  Bind(wxEVT_COMMAND_TEXT_ENTER, &zlwPlayerPanel::OnAcceptPlayerLabel, this,
       m_playerLabel->GetId());
  m_sizer->Add(nameRow, 0, wxALL, 0);
}

wxStaticText *zlwPlayerPanel::AddFigureLine(const wxString &p_text) {
  auto *line = new wxStaticText(this, wxID_STATIC, p_text, wxDefaultPosition, wxDefaultSize,
                                wxALIGN_CENTRE | wxST_NO_AUTORESIZE);
  line->SetFont(FigureFont());
  m_sizer->Add(line, 0, wxALL | wxEXPAND, 0);
  // Hiding goes through the sizer, which must already hold the line; a hidden line then takes no
  // room in the panel.
  m_sizer->Show(line, false);
  return line;
}

void zlwPlayerPanel::FinishLayout() {
  SetSizer(m_sizer);
  m_sizer->SetSizeHints(this);
  Fit();
  Layout();
}

void zlwPlayerPanel::OnUpdate() {
  const wxColour colour = m_doc->GetStyle().GetPlayerColor(m_player);
  m_playerLabel->SetForegroundColour(colour);
  const wxString name = ToWxString(m_doc->GetGame()->GetPlayer(m_player)->GetLabel());
  if (m_playerLabel->IsEditing()) {
    m_playerLabel->SetLabelValue(name);
  } else {
    m_playerLabel->SetValue(name);
  }
  // May show or hide figure lines, so the sizes are worked out only afterwards.
  ShowFigures(colour);
  m_sizer->Layout();
  m_sizer->SetSizeHints(this);
  Fit();
}

void zlwPlayerPanel::StoreLabel() {
  zlwDocumentEdit edit(m_doc, ZLW_DOC_MODIFIED_LABELS);
  m_doc->GetGame()->GetPlayer(m_player)->SetLabel(ToStdString(m_playerLabel->GetValue()));
  edit.Commit();
}

void zlwPlayerPanel::PostPendingChanges() {
  if (m_playerLabel->IsEditing()) {
    m_playerLabel->EndEdit(true);
    StoreLabel();
  }
}

void zlwPlayerPanel::OnChar(wxKeyEvent &p_event) {
  if (p_event.GetKeyCode() == WXK_ESCAPE && m_playerLabel->IsEditing()) {
    m_playerLabel->EndEdit(false);
    return;
  }
  // Other keys must be passed on: an unskipped char hook event would keep them from the name
  // field.
  p_event.Skip();
}

void zlwPlayerPanel::OnSetColor(wxCommandEvent &) {
  wxColour colour = m_doc->GetStyle().GetPlayerColor(m_player);
  if (zlwAskColour(this, wxString::Format(_("Choose color for player %d"), m_player), colour)) {
    // Opened only after OK, so a cancelled dialog leaves the document without an edit.
    zlwDocumentEdit edit(m_doc, ZLW_DOC_MODIFIED_VIEWS);
    m_doc->GetStyle().SetPlayerColor(m_player, colour);
    edit.Commit();
  }
}

void zlwPlayerPanel::OnEditPlayerLabel(wxCommandEvent &) {
  // Has to come before BeginEdit: the commit also reaches this panel's PostPendingChanges and
  // would close a field opened earlier.
  m_doc->PostPendingChanges();
  m_playerLabel->BeginEdit();
}

void zlwPlayerPanel::OnAcceptPlayerLabel(wxCommandEvent &) { StoreLabel(); }

//------------------------------------------------------------------------
//                                The strip
//------------------------------------------------------------------------

zlwPlayerToolbar::zlwPlayerToolbar(wxWindow *p_parent, zlwGameDocument *p_doc, const wxSize &p_size)
    : wxPanel(p_parent, wxID_ANY, wxDefaultPosition, p_size), zlwGameView(p_doc) {
  SetSizer(new wxBoxSizer(wxVERTICAL));
}

void zlwPlayerToolbar::FollowPlayers() {
  const int players = m_doc->GetGame()->NumPlayers();
  // Panels are numbered from 1, so the next one belongs to player Length() + 1: with 2 panels and
  // 4 players the loop adds players 3 and 4.
  while (m_playerPanels.Length() < players) {
    zlwPlayerPanel *panel = NewPlayerPanel(m_playerPanels.Length() + 1);
    m_playerPanels.Append(panel);
    GetSizer()->Add(panel, 0, wxALL | wxEXPAND, 5);
  }
  while (m_playerPanels.Length() > players) {
    // The last panel goes first, 4 and then 3 when 4 players become 2. Detach only takes it out of
    // the sizer; Destroy deletes the window.
    zlwPlayerPanel *panel = m_playerPanels.Remove(m_playerPanels.Length());
    GetSizer()->Detach(panel);
    panel->Destroy();
  }
}

void zlwPlayerToolbar::RefreshPanels() {
  for (int pl = 1; pl <= m_playerPanels.Length(); pl++) {
    m_playerPanels[pl]->OnUpdate();
  }
  // Each panel may have changed its size in its own OnUpdate, so the strip places them again.
  GetSizer()->Layout();
}

void zlwPlayerToolbar::OnUpdate() {
  FollowPlayers();
  RefreshPanels();
}

void zlwPlayerToolbar::PostPendingChanges() {
  for (int pl = 1; pl <= m_playerPanels.Length(); pl++) {
    m_playerPanels[pl]->PostPendingChanges();
  }
}
