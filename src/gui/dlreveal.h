// zlwRevealMoveDialog: asks to which players the move at the selected node
// is revealed. One check box per player of the document's game, ticked at
// first and drawn in the player's colour; the answer is the ticked players.
// The dialog changes nothing; the command reveals after OK.

#ifndef ZELVON_GUI_DLREVEAL_H
#define ZELVON_GUI_DLREVEAL_H

#include <wx/checkbox.h>
#include <wx/dialog.h>

#include "libzelvon/array.h"
#include "libzelvon/game.h"

class zlwGameDocument;

class zlwRevealMoveDialog : public wxDialog {
public:
  zlwRevealMoveDialog(wxWindow *p_parent, zlwGameDocument *p_doc);

  // The ticked players in increasing number, indexed from 1; empty when
  // none is ticked.
  Zelvon::Array<Zelvon::GamePlayer> GetPlayers() const;

private:
  zlwGameDocument *m_doc;
  // Entry i is player i's box; the boxes belong to the dialog.
  Zelvon::Array<wxCheckBox *> m_players;
};

#endif // ZELVON_GUI_DLREVEAL_H
