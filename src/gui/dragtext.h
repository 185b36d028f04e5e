// Drag texts: the one short plain text that every drag of the workbench
// carries, a kind letter followed by a decimal number ("P2" is player 2,
// "P0" the chance player). Texts may come from any program, so readers
// take whatever text arrives and check the number against their own game.
//
// Only the player text is built here; readers of every kind share the
// parse. Cheap: a few characters.

#ifndef ZELVON_GUI_DRAGTEXT_H
#define ZELVON_GUI_DRAGTEXT_H

#include <wx/string.h>

// The drag text of a player: "P" and its number (0 for chance).
wxString zlwPlayerDragText(int p_player);

// A drag text read back: the first character is the kind, the rest read as
// strtol reads a base-10 number (leading blanks and a sign allowed, the
// leading digits count, anything after them ignored, no digits give 0).
// False for the empty text, which has no kind.
bool zlwParseDragText(const wxString &p_text, wxUniChar &p_kind, long &p_number);

#endif // ZELVON_GUI_DRAGTEXT_H
