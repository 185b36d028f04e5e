// The tree view's player toolbar: a vertical strip with a panel for the
// chance player and one for each player of the document's game, in player
// order. A player panel holds the player's drag icon, a colour button, the
// name as an editable label and, while a computed profile is current, up
// to six lines of that profile's figures for the player (the payoff, and
// at the selected node its value and reach, its information set's value
// and reach, and the belief). The chance panel holds chance's drag icon, a
// colour button and the fixed name "Chance".
//
// The toolbar and the chance panel are views of the document; the toolbar
// adds and removes player panels (only ever at the end) so that panel i
// always shows player i, refreshes them, and commits an open name edit
// when the document asks its views to (PostPendingChanges).

#ifndef ZELVON_GUI_EFGPLAYERS_H
#define ZELVON_GUI_EFGPLAYERS_H

#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "gui/edittext.h"
#include "gui/gamedoc.h"
#include "libzelvon/array.h"

// The drag icons: a press of the left button drags the player's text
// ("P" and the number; "P0" for chance).
class zlwTreePlayerIcon : public wxStaticBitmap {
public:
  zlwTreePlayerIcon(wxWindow *p_parent, zlwGameDocument *p_doc, int p_player);

private:
  void OnLeftClick(wxMouseEvent &p_event);

  zlwGameDocument *m_doc;
  int m_player;

  wxDECLARE_EVENT_TABLE();
};

class zlwTreeChanceIcon : public wxStaticBitmap {
public:
  zlwTreeChanceIcon(wxWindow *p_parent, zlwGameDocument *p_doc);

private:
  void OnLeftClick(wxMouseEvent &p_event);

  zlwGameDocument *m_doc;

  wxDECLARE_EVENT_TABLE();
};

class zlwTreePlayerPanel : public wxPanel {
public:
  zlwTreePlayerPanel(wxWindow *p_parent, zlwGameDocument *p_doc, int p_player);

  // Name, colour and figures from the document; a name being edited keeps
  // what was typed.
  void OnUpdate();
  // Stores a name being edited (one LABELS update).
  void PostPendingChanges();

  int GetPlayer() const { return m_player; }
  zlwEditableText *GetNameLabel() const { return m_playerLabel; }
  // The six figure lines, top to bottom: payoff, node value, node reached,
  // information set value, information set reached, belief.
  wxStaticText *GetFigure(int p_line) const;

private:
  void OnChar(wxKeyEvent &p_event);
  void OnSetColor(wxCommandEvent &);
  void OnEditPlayerLabel(wxCommandEvent &);
  void OnAcceptPlayerLabel(wxCommandEvent &);
  void StoreLabel();

  zlwGameDocument *m_doc;
  int m_player;
  zlwEditableText *m_playerLabel;
  wxStaticText *m_payoff, *m_nodeValue, *m_nodeProb, *m_infosetValue, *m_infosetProb, *m_belief;

  wxDECLARE_EVENT_TABLE();
};

class zlwTreeChancePanel : public wxPanel, public zlwGameView {
public:
  zlwTreeChancePanel(wxWindow *p_parent, zlwGameDocument *p_doc);

  void OnUpdate() override;
  wxStaticText *GetNameLabel() const { return m_playerLabel; }

private:
  void OnSetColor(wxCommandEvent &);

  wxStaticText *m_playerLabel;
};

class zlwTreePlayerToolbar : public wxPanel, public zlwGameView {
public:
  zlwTreePlayerToolbar(wxWindow *p_parent, zlwGameDocument *p_doc);

  void OnUpdate() override;
  // The figures at the selected node.
  void OnSelectionChanged() override;
  void PostPendingChanges() override;

  int NumPlayerPanels() const { return m_playerPanels.Length(); }
  // IndexException outside 1..NumPlayerPanels().
  zlwTreePlayerPanel *GetPlayerPanel(int p_player) const { return m_playerPanels[p_player]; }
  zlwTreeChancePanel *GetChancePanel() const { return m_chancePanel; }

private:
  void AppendPlayerPanel();

  zlwTreeChancePanel *m_chancePanel;
  Zelvon::Array<zlwTreePlayerPanel *> m_playerPanels;
};

#endif // ZELVON_GUI_EFGPLAYERS_H
