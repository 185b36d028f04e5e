// Payoffs typed on the tree, and the double click that starts them (or
// asks the main window for a node's or a move's properties).

#include <algorithm>

#include <wx/dcmemory.h>

#include "gui/efgdisplay.h"
#include "gui/menuconst.h"
#include "gui/payoffentry.h"
#include "gui/textconv.h"

using namespace Zelvon;

//------------------------------------------------------------------------
//                            The payoff field
//------------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(zlwPayoffEditor, wxTextCtrl)
  EVT_CHAR(zlwPayoffEditor::OnChar)
  EVT_TEXT(wxID_ANY, zlwPayoffEditor::OnText)
wxEND_EVENT_TABLE()

zlwPayoffEditor::zlwPayoffEditor(zlwEfgDisplay *p_canvas)
    // Tab must reach the field as a character to move on to the next payoff.
    : wxTextCtrl(p_canvas, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                 wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB),
      m_canvas(p_canvas) {
  // The height that shows a line of text, and the padding around it.
  const wxSize best = GetBestSize();
  m_lineHeight = best.y;
  m_padding = std::max(0, best.y - GetCharHeight());
  Hide();
}

void zlwPayoffEditor::Place(const wxRect &p_rect) {
  m_place = p_rect;
  FitText();
}

void zlwPayoffEditor::FitText() {
  // The text with room for the caret and the field's own padding, in the
  // field's own font; never less than the payoff's place on the tree.
  wxBitmap bitmap(1, 1);
  wxMemoryDC dc(bitmap);
  dc.SetFont(GetFont());
  const int width = std::max(m_place.width, dc.GetTextExtent(GetValue() + "00").x + m_padding);
  const int height = std::max(m_place.height, m_lineHeight);
  SetSize(m_place.x, m_place.y + (m_place.height - height) / 2, width, height);
}

void zlwPayoffEditor::BeginEdit(const zlwNodeEntry *p_entry, int p_player) {
  m_node = p_entry->GetNode();
  m_outcome = m_node->GetOutcome();
  m_player = p_player;
  zlwClearPayoffRefusal(this);
  ChangeValue(ToWxString(static_cast<const std::string &>(m_outcome->GetPayoff(p_player))));
  FitText();
  SetSelection(-1, -1);
  Show();
  SetFocus();
}

void zlwPayoffEditor::EndEdit() {
  zlwClearPayoffRefusal(this);
  Hide();
}

void zlwPayoffEditor::OnText(wxCommandEvent &p_event) {
  if (IsShown()) {
    FitText();
  }
  p_event.Skip();
}

void zlwPayoffEditor::OnChar(wxKeyEvent &p_event) {
  // The canvas stores and moves on (Tab) or closes the field (Escape).
  if (p_event.GetKeyCode() == WXK_TAB || p_event.GetKeyCode() == WXK_ESCAPE) {
    m_canvas->GetEventHandler()->AddPendingEvent(p_event);
    return;
  }
  p_event.Skip();
}

//------------------------------------------------------------------------
//                       Placing, storing, moving on
//------------------------------------------------------------------------

void zlwEfgDisplay::MeasureOutcome(const zlwNodeEntry &p_entry) const {
  wxBitmap bitmap(1, 1);
  wxMemoryDC dc(bitmap);
  dc.SetUserScale(Scale(), Scale());
  p_entry.DrawOutcome(dc, false);
}

bool zlwEfgDisplay::EditPayoff(const GameNode &p_node, int p_player) {
  const zlwNodeEntry *entry = m_layout.GetEntry(p_node);
  if (entry == nullptr || !p_node->GetOutcome()) {
    return false;
  }
  MeasureOutcome(*entry);
  if (p_player < 1 || p_player > entry->NumPayoffExtents()) {
    return false;
  }
  const wxRect box = entry->GetPayoffExtent(p_player);
  const double scale = Scale();
  const wxPoint at = CalcScrolledPosition(
      wxPoint(static_cast<int>((box.x - 3) * scale), static_cast<int>((box.y - 3) * scale)));
  m_payoffEditor->Place(wxRect(at.x, at.y, static_cast<int>((box.width + 10) * scale),
                               static_cast<int>((box.height + 6) * scale)));
  m_payoffEditor->BeginEdit(entry, p_player);
  return true;
}

bool zlwEfgDisplay::StorePayoff() {
  const GameOutcome &outcome = m_payoffEditor->GetOutcome();
  const GameOutcomeRep *rep = outcome;
  const int player = m_payoffEditor->GetPlayer();
  if (rep == nullptr || !rep->IsValid() || outcome->GetGame() != m_doc->GetGame() ||
      player < 1 || player > m_doc->GetGame()->NumPlayers()) {
    // The outcome or the player is gone: nothing to store into.
    m_payoffEditor->EndEdit();
    return false;
  }
  const wxString text = m_payoffEditor->GetValue();
  const wxString old = ToWxString(static_cast<const std::string &>(outcome->GetPayoff(player)));
  const wxString refusal = zlwPayoffRefusal(text, old);
  if (!refusal.empty()) {
    // The field stays open with what was typed.
    zlwShowPayoffRefusal(m_payoffEditor, refusal);
    m_payoffEditor->SetFocus();
    return false;
  }
  m_payoffEditor->EndEdit();
  if (text != old) {
    outcome->SetPayoff(player, ToStdString(text));
    m_doc->UpdateViews(ZLW_DOC_MODIFIED_PAYOFFS);
  }
  return true;
}

void zlwEfgDisplay::OnAcceptPayoffEdit(wxCommandEvent &) { StorePayoff(); }

//------------------------------------------------------------------------
//                              Double click
//------------------------------------------------------------------------

void zlwEfgDisplay::OnLeftDoubleClick(wxMouseEvent &p_event) {
  const wxPoint point = WindowToTree(p_event.GetPosition());
  if (const GameNode node = m_layout.NodeHitTest(point.x, point.y)) {
    SelectNode(node);
    PostCommand(ZLW_MENU_EDIT_NODE);
    return;
  }
  if (const GameNode node = m_layout.OutcomeHitTest(point.x, point.y)) {
    if (!node->GetOutcome()) {
      node->SetOutcome(m_doc->GetGame()->NewOutcome());
      m_doc->UpdateViews(ZLW_DOC_MODIFIED_PAYOFFS);
      EditPayoff(node, 1);
      return;
    }
    const zlwNodeEntry *entry = m_layout.GetEntry(node);
    for (int pl = 1; entry != nullptr && pl <= entry->NumPayoffExtents(); pl++) {
      if (entry->GetPayoffExtent(pl).Contains(point)) {
        EditPayoff(node, pl);
        return;
      }
    }
    return;
  }
  const zlwStyle &style = m_doc->GetStyle();
  GameNode move;
  if (style.BranchAboveLabel() == ZLW_BRANCH_LABEL_LABEL) {
    move = m_layout.BranchAboveHitTest(point.x, point.y);
  }
  if (!move && style.BranchBelowLabel() == ZLW_BRANCH_LABEL_LABEL) {
    move = m_layout.BranchBelowHitTest(point.x, point.y);
  }
  if (move) {
    SelectNode(move);
    PostCommand(ZLW_MENU_EDIT_MOVE);
  }
}
