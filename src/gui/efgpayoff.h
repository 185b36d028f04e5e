// zlwPayoffEditor: payoffs typed on the tree. A one-line field that the
// canvas (zlwEfgDisplay) places over one payoff of a node's outcome, sized
// by its text.
//
// Edit opens it over payoff p of a node that the layout shows, on the box
// that payoff had in the last drawing at the canvas's zoom (drawn again off
// screen first, so that the box is the present one). Enter, Tab (through
// the canvas, which then opens the next player's payoff) and every menu
// command (through the canvas's PostPendingChanges) store the text: one
// PAYOFFS change, none when the text is the payoff as it was. A text that
// is no number is refused (payoffentry.h) and stays in the field; Escape
// (through the canvas) closes the field and stores nothing.
//
// The field remembers the node, its outcome and the player, never a layout
// entry (the layout is rebuilt at every change). It is as large as its text
// needs, in its own font, and never smaller than its place over the payoff.

#ifndef ZELVON_GUI_EFGPAYOFF_H
#define ZELVON_GUI_EFGPAYOFF_H

#include <wx/textctrl.h>

#include "libzelvon/game.h"

class zlwEfgDisplay;

class zlwPayoffEditor : public wxTextCtrl {
public:
  explicit zlwPayoffEditor(zlwEfgDisplay *p_canvas);
  ~zlwPayoffEditor() override = default;

  // Opens the field over payoff p_player of the node; false when the node
  // is not shown, has no outcome or no box for that payoff.
  bool Edit(const Zelvon::GameNode &p_node, int p_player);
  // Stores the text and closes the field; false, the field kept open, when
  // the text is refused (or closed when its outcome or player is gone).
  bool Store();
  // Hides the field; nothing is stored.
  void EndEdit();
  bool IsEditing() const { return IsShown(); }

  const Zelvon::GameNode &GetNode() const { return m_node; }
  const Zelvon::GameOutcome &GetOutcome() const { return m_outcome; }
  int GetPlayer() const { return m_player; }

private:
  // The field's least extent, in window pixels.
  void Place(const wxRect &p_rect);
  void FitText();
  void OnChar(wxKeyEvent &p_event);
  void OnText(wxCommandEvent &p_event);
  void OnEnter(wxCommandEvent &);

  zlwEfgDisplay *m_canvas;
  Zelvon::GameNode m_node;
  Zelvon::GameOutcome m_outcome;
  int m_player = 0;
  wxRect m_place;
  int m_lineHeight = 0, m_padding = 0;

  wxDECLARE_EVENT_TABLE();
};

#endif // ZELVON_GUI_EFGPAYOFF_H
