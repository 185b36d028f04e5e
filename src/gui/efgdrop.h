// Drags and drops on the tree canvas (zlwEfgDisplay). Every drag carries a
// drag text (dragtext.h) that names what is dragged by number.
//
// Drags start with the left button held over a node's token or an outcome:
// a subtree to move ("M"), with Control to copy ("C"), with Shift the
// node's information set ("I"); an outcome to move ("o"), with Control to
// attach it elsewhere too ("O"), with Shift to copy its payoffs into a new
// outcome ("p"). The player icons of the toolbar drag "P" texts.
//
// Drops: the node whose token lies under the drag picture's centre is the
// target. Subtree, information-set and outcome texts are taken only from a
// drag that the canvas itself runs (their numbers mean something only in
// its game); player texts not from a drag of another game. A drop that is
// taken is one document change (GAME, or PAYOFFS for outcomes); one that
// cannot be made changes nothing.

#ifndef ZELVON_GUI_EFGDROP_H
#define ZELVON_GUI_EFGDROP_H

#include <wx/bitmap.h>
#include <wx/dnd.h>
#include <wx/gdicmn.h>

#include "libzelvon/game.h"

class zlwEfgDisplay;

// Runs the drag of what lies at the tree point, if anything (a node that is
// not terminal, an outcome), with the modifiers held.
void zlwDragFromTree(zlwEfgDisplay *p_canvas, const wxPoint &p_point, bool p_control, bool p_shift);

class zlwPlayerDropTarget : public wxTextDropTarget {
public:
  explicit zlwPlayerDropTarget(zlwEfgDisplay *p_owner) : m_owner(p_owner) {}
  ~zlwPlayerDropTarget() override = default;

  // p_x, p_y: the window point of the picture's top-left corner. True when
  // the drop made its edit (and one document update).
  bool OnDropText(wxCoord p_x, wxCoord p_y, const wxString &p_text) override;

private:
  zlwEfgDisplay *m_owner;
};

// The node numbered p_number in the subtree of p_node (p_node first, then
// its children in order, each depth-first); null when there is none.
Zelvon::GameNode GetNode(const Zelvon::GameNode &p_node, long p_number);

// The 24 x 24 picture of an outcome drag: a gold disc with a green "u".
wxBitmap MakeOutcomeBitmap();

#endif // ZELVON_GUI_EFGDROP_H
