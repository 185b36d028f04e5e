// The table's player toolbar, the strip of player panels down the left of
// the table, one zlwTablePlayerPanel per player in player order: the
// player's drag icon (dragging it moves the player within the table), a
// new-strategy button (table games only), a colour button, the name as an
// editable label and, while a computed profile is current, the player's
// payoff under it.
//
// The toolbar is a view of the document and refreshes its panels. Every
// edit is one document change: a name LABELS, a new strategy GAME, a
// colour VIEWS. Before a name opens for editing or a strategy is added,
// every view commits its open edit.

#ifndef ZELVON_GUI_NFGPLAYERS_H
#define ZELVON_GUI_NFGPLAYERS_H

#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "gui/gamedoc.h"
#include "libzelvon/array.h"

class zlwEditableText;
class zlwNfgPanel;

// The drag icon of a player: a left press drags the player's drag text.
class zlwTablePlayerIcon : public wxStaticBitmap {
public:
  zlwTablePlayerIcon(wxWindow *p_parent, zlwGameDocument *p_doc, int p_player);
  ~zlwTablePlayerIcon() override = default;

  int GetPlayer() const { return m_player; }

private:
  void OnLeftClick(wxMouseEvent &);

  zlwGameDocument *m_doc;
  int m_player;

  wxDECLARE_EVENT_TABLE();
};

// One player's strip of the player toolbar.
class zlwTablePlayerPanel : public wxPanel {
public:
  zlwTablePlayerPanel(wxWindow *p_parent, zlwNfgPanel *p_nfgPanel, zlwGameDocument *p_doc,
                      int p_player);
  ~zlwTablePlayerPanel() override = default;

  // Colour, name and payoff line from the document. A name being typed
  // stays in its field; only the label behind it follows the game.
  void OnUpdate();
  // Stores a name being typed (one LABELS change); nothing when none is.
  void PostPendingChanges();

  int GetPlayer() const { return m_player; }
  zlwEditableText *GetPlayerLabel() const { return m_playerLabel; }
  wxStaticText *GetPayoffLine() const { return m_payoff; }

  void OnNewStrategy(wxCommandEvent &);
  void OnSetColor(wxCommandEvent &);
  void OnEditPlayerLabel(wxCommandEvent &);
  void OnAcceptPlayerLabel(wxCommandEvent &);
  // Escape ends a name edit without storing it.
  void OnChar(wxKeyEvent &p_event);

private:
  void StoreLabel();

  zlwNfgPanel *m_nfgPanel;
  zlwGameDocument *m_doc;
  int m_player;
  zlwEditableText *m_playerLabel;
  wxStaticText *m_payoff;

  wxDECLARE_EVENT_TABLE();
};

// The strip of player panels down the left of the table.
class zlwTablePlayerToolbar : public wxPanel, public zlwGameView {
public:
  zlwTablePlayerToolbar(zlwNfgPanel *p_parent, zlwGameDocument *p_doc);
  ~zlwTablePlayerToolbar() override = default;

  // Panels follow the number of players (matched by position), then each
  // is refreshed.
  void OnUpdate() override;
  void PostPendingChanges() override;

  int NumPanels() const { return m_playerPanels.Length(); }
  // From 1.
  zlwTablePlayerPanel *GetPanel(int p_player) const { return m_playerPanels[p_player]; }

private:
  void AddPanel();

  zlwNfgPanel *m_nfgPanel;
  Zelvon::Array<zlwTablePlayerPanel *> m_playerPanels;
};

#endif // ZELVON_GUI_NFGPLAYERS_H
