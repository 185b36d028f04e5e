// zlwInsertMoveDialog: asks who moves at a move to be inserted (the chance
// player, one of the players or a new player), whether the new node joins
// one of that player's information sets or starts a new one, and for a new
// set its number of actions.
//
// The player choice lists "Insert move for the chance player", one entry
// per player and "Insert move for a new player"; the information-set choice
// lists "at a new information set" and the sets of the chosen player. An
// entry stands for its position, resolved against the game when asked; the
// game must not change while the dialog exists, but for the players that
// GetPlayer adds: the last entry stays the new-player entry.
//
// The one answer with an effect: GetPlayer() while the new-player entry is
// chosen adds a player to the game (labelled "Player n"), on every call.
// Read GetInfoset() first; only when it is null, GetActions() and then
// GetPlayer() once.
//
// Cost: building it and every change of player lists the chosen player's
// sets once, each set in constant time.

#ifndef ZELVON_GUI_DLINSERTMOVE_H
#define ZELVON_GUI_DLINSERTMOVE_H

#include <wx/dialog.h>
#include <wx/spinctrl.h>

#include "gui/dlcommon.h"
#include "libzelvon/game.h"

class zlwGameDocument;

class zlwInsertMoveDialog : public wxDialog {
public:
  zlwInsertMoveDialog(wxWindow *p_parent, zlwGameDocument *p_doc);

  // The player who moves: the chance player, player k, or a player added
  // now for the new-player entry.
  Zelvon::GamePlayer GetPlayer() const;
  // The existing set the new node joins, or null for a new set.
  Zelvon::GameInfoset GetInfoset() const;
  // The chosen set's number of actions, or the spin control's value for a
  // new set.
  int GetActions() const;

  void OnPlayer(wxCommandEvent &);
  void OnInfoset(wxCommandEvent &);

private:
  zlwGameDocument *m_doc;
  zlwListChoice *m_playerItem;
  zlwListChoice *m_infosetItem;
  wxSpinCtrl *m_actions;

  // The player of the chosen entry; null for the new-player entry.
  Zelvon::GamePlayer ChosenPlayer() const;
  // "at a new information set" and the chosen player's sets.
  void FillInfosets();
};

#endif // ZELVON_GUI_DLINSERTMOVE_H
