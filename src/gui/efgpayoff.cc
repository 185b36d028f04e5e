// The payoff field of the tree canvas.

#include "gui/efgpayoff.h"

#include <algorithm>

#include <wx/dcmemory.h>

#include "gui/efgdisplay.h"
#include "gui/gamedoc.h"
#include "gui/payoffentry.h"
#include "gui/textconv.h"

using namespace Zelvon;

wxBEGIN_EVENT_TABLE(zlwPayoffEditor, wxTextCtrl)
  EVT_CHAR(zlwPayoffEditor::OnChar)
  EVT_TEXT(wxID_ANY, zlwPayoffEditor::OnText)
  EVT_TEXT_ENTER(wxID_ANY, zlwPayoffEditor::OnEnter)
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

bool zlwPayoffEditor::Edit(const GameNode &p_node, int p_player) {
  const zlwNodeEntry *entry = m_canvas->GetLayout().GetEntry(p_node);
  if (entry == nullptr || !p_node->GetOutcome()) {
    return false;
  }
  // The boxes of the present layout at the canvas's zoom.
  const double scale = m_canvas->GetZoom() * 0.01;
  {
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    dc.SetUserScale(scale, scale);
    entry->DrawOutcome(dc, false);
  }
  if (p_player < 1 || p_player > entry->NumPayoffExtents()) {
    return false;
  }
  const wxRect box = entry->GetPayoffExtent(p_player);
  const wxPoint at = m_canvas->CalcScrolledPosition(
      wxPoint(static_cast<int>((box.x - 3) * scale), static_cast<int>((box.y - 3) * scale)));
  Place(wxRect(at.x, at.y, static_cast<int>((box.width + 10) * scale),
               static_cast<int>((box.height + 6) * scale)));

  m_node = p_node;
  m_outcome = m_node->GetOutcome();
  m_player = p_player;
  zlwClearPayoffRefusal(this);
  ChangeValue(ToWxString(static_cast<const std::string &>(m_outcome->GetPayoff(p_player))));
  FitText();
  SetSelection(-1, -1);
  Show();
  SetFocus();
  return true;
}

bool zlwPayoffEditor::Store() {
  zlwGameDocument *doc = m_canvas->GetDocument();
  const GameOutcomeRep *rep = m_outcome;
  if (rep == nullptr || !rep->IsValid() || m_outcome->GetGame() != doc->GetGame() || m_player < 1 ||
      m_player > doc->GetGame()->NumPlayers()) {
    // The outcome or the player is gone: nothing to store into.
    EndEdit();
    return false;
  }
  const wxString text = GetValue();
  const wxString old = ToWxString(static_cast<const std::string &>(m_outcome->GetPayoff(m_player)));
  const wxString refusal = zlwPayoffRefusal(text, old);
  if (!refusal.empty()) {
    // The field stays open with what was typed.
    zlwShowPayoffRefusal(this, refusal);
    SetFocus();
    return false;
  }
  EndEdit();
  if (text != old) {
    zlwDocumentEdit edit(doc, ZLW_DOC_MODIFIED_PAYOFFS);
    m_outcome->SetPayoff(m_player, ToStdString(text));
    edit.Commit();
  }
  return true;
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

void zlwPayoffEditor::OnEnter(wxCommandEvent &) { Store(); }
