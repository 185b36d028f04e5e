// Drag texts: what every drag of the workbench carries, one kind letter and
// a decimal number ("P2" for player 2, "P0" for chance, "M17" for the
// subtree at node 17), as plain text that other programs can drop and take.
//
// zlwDragText writes one. zlwReadDragText reads one the way strtol reads a
// number: after the kind letter, white space and a sign are accepted, the
// leading digits count and the rest is ignored; no digits read as 0.
//
// zlwRunDrag runs the modal drag of a text from a window, with a picture
// as the cursor. While it runs, zlwCurrentDrag() tells which window started
// it and for which game, so that a drop target can tell a drag of its own
// or of its own game from one of another document (the text alone names
// nodes and players by number only); a text that another program drops
// comes with no record. zlwSetDragRunner puts a function in place of the
// toolkit's modal loop (for tests: a drag cannot be driven there).

#ifndef ZELVON_GUI_DRAGTEXT_H
#define ZELVON_GUI_DRAGTEXT_H

#include <functional>

#include <wx/bitmap.h>
#include <wx/string.h>
#include <wx/window.h>

#include "libzelvon/game.h"

wxString zlwDragText(char p_kind, int p_number);
// False for the empty text.
bool zlwReadDragText(const wxString &p_text, wxUniChar &p_kind, long &p_number);

struct zlwDragSource {
  const wxWindow *window;
  Zelvon::Game game;
  wxString text;
};

// The drag this program runs, or null.
const zlwDragSource *zlwCurrentDrag();

// p_flags: wxDrag_DefaultMove or wxDrag_AllowMove (copy by default).
void zlwRunDrag(wxWindow *p_source, const Zelvon::Game &p_game, const wxString &p_text,
                const wxBitmap &p_picture, int p_flags);

// Receives the text and the flags in place of the toolkit's drag; an empty
// function restores the toolkit's.
using zlwDragRunner = std::function<void(const wxString &p_text, int p_flags)>;
void zlwSetDragRunner(zlwDragRunner p_runner);

#endif // ZELVON_GUI_DRAGTEXT_H
