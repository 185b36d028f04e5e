// Drags and drops on the tree canvas: the drags of nodes and outcomes, and
// the edits that drops of drag texts make.

#include "gui/efgdrop.h"

#include <wx/dcmemory.h>

#include "gui/dragtext.h"
#include "gui/efgdisplay.h"
#include "libzelvon/libzelvon.h"

#include "gui/bitmaps/move.xpm"
#include "gui/bitmaps/tree.xpm"

using namespace Zelvon;

//------------------------------------------------------------------------
//                             Starting drags
//------------------------------------------------------------------------

wxBitmap MakeOutcomeBitmap() {
  wxBitmap bitmap(24, 24, -1);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
  dc.SetBrush(wxBrush(wxColour(255, 215, 0), wxBRUSHSTYLE_SOLID));
  // The disc leaves 2 pixels free on each side of the 24 x 24 picture, so its centre is at 12, 12,
  // the same offset that OnDropText adds to find the point under the picture.
  dc.DrawEllipse(2, 2, 20, 20);
  dc.SetFont(wxFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS).Bold()));
  dc.SetTextForeground(wxColour(0, 192, 0));
  wxCoord width = 0, height = 0;
  dc.GetTextExtent("u", &width, &height);
  // Half the text's size is taken off the centre: a "u" 8 wide and 14 high is drawn from 8, 5.
  dc.DrawText("u", 12 - width / 2, 12 - height / 2);
  // The bitmap has to be out of the device context before the caller can use it as a drag picture.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

void zlwDragFromTree(zlwEfgDisplay *p_canvas, const wxPoint &p_point, bool p_control,
                     bool p_shift) {
  const Game game = p_canvas->GetDocument()->GetGame();
  const zlwTreeLayout &layout = p_canvas->GetLayout();
  // Node tokens are tried before outcomes. A terminal node starts no node drag, but the press
  // still falls through to the outcome test below.
  const GameNode node = layout.NodeHitTest(p_point.x, p_point.y);
  if (node && !node->IsTerminal()) {
    const int number = node->GetNumber();
    // Control is tested first, so with both keys held the drag is a copy.
    if (p_control) {
      zlwRunDrag(p_canvas, game, zlwDragText('C', number), wxBitmap(tree_xpm), wxDrag_AllowMove);
    } else if (p_shift) {
      zlwRunDrag(p_canvas, game, zlwDragText('I', number), wxBitmap(move_xpm), wxDrag_DefaultMove);
    } else {
      zlwRunDrag(p_canvas, game, zlwDragText('M', number), wxBitmap(tree_xpm), wxDrag_DefaultMove);
    }
    return;
  }

  const GameNode holder = layout.OutcomeHitTest(p_point.x, p_point.y);
  if (holder && holder->GetOutcome()) {
    // The text carries the number of the node that holds the outcome, not the outcome's own;
    // DropNode reads the outcome from that node when the drop comes.
    const int number = holder->GetNumber();
    const wxBitmap picture = MakeOutcomeBitmap();
    if (p_control) {
      zlwRunDrag(p_canvas, game, zlwDragText('O', number), picture, wxDrag_AllowMove);
    } else if (p_shift) {
      zlwRunDrag(p_canvas, game, zlwDragText('p', number), picture, wxDrag_AllowMove);
    } else {
      zlwRunDrag(p_canvas, game, zlwDragText('o', number), picture, wxDrag_DefaultMove);
    }
  }
}

//------------------------------------------------------------------------
//                                 Drops
//------------------------------------------------------------------------

GameNode GetNode(const GameNode &p_node, long p_number) { return zlwFindNode(p_node, p_number); }

namespace {

// The edits of the subtree, information-set and outcome texts; the kind of
// update they need, or NONE when the drop is refused.
zlwGameModificationType DropNode(wxUniChar p_kind, const GameNode &p_source,
                                 const GameNode &p_target) {
  switch (static_cast<char>(p_kind)) {
  case 'C':
  case 'M':
    // A subtree can be put only at a terminal node, and the source must have one to give. This
    // also rules out dropping a node on itself, since one node cannot meet both conditions.
    if (!p_target->IsTerminal() || p_source->IsTerminal()) {
      return ZLW_DOC_MODIFIED_NONE;
    }
    if (p_kind == 'C') {
      p_target->CopyTree(p_source);
    } else {
      p_target->MoveTree(p_source);
    }
    return ZLW_DOC_MODIFIED_GAME;
  case 'I':
    // With equal numbers of children the target can join the source's information set. A target
    // with 3 children and a source with 2 fails here and at the next test too, so the drop is
    // refused.
    if (!p_target->IsTerminal() && p_target->NumChildren() == p_source->NumChildren()) {
      p_target->SetInfoset(p_source->GetInfoset());
      return ZLW_DOC_MODIFIED_GAME;
    }
    if (p_target->IsTerminal() && !p_source->IsTerminal()) {
      p_target->AppendMove(p_source->GetInfoset());
      return ZLW_DOC_MODIFIED_GAME;
    }
    return ZLW_DOC_MODIFIED_NONE;
  case 'O':
  case 'o':
    // Without this test an "o" text dropped on its own node would set the outcome and then clear
    // it, and the node would lose it.
    if (p_source == p_target) {
      return ZLW_DOC_MODIFIED_NONE;
    }
    p_target->SetOutcome(p_source->GetOutcome());
    if (p_kind == 'o') {
      p_source->SetOutcome(nullptr);
    }
    return ZLW_DOC_MODIFIED_PAYOFFS;
  case 'p': {
    const GameOutcome original = p_source->GetOutcome();
    // The refusal comes before NewOutcome, so that a refused drop leaves no unused outcome in the
    // game.
    if (p_source == p_target || !original) {
      return ZLW_DOC_MODIFIED_NONE;
    }
    const Game game = p_source->GetGame();
    const GameOutcome copy = game->NewOutcome();
    copy->SetLabel("Outcome" + ToText(copy->GetNumber()));
    for (int pl = 1; pl <= game->NumPlayers(); pl++) {
      copy->SetPayoff(pl, static_cast<const std::string &>(original->GetPayoff(pl)));
    }
    p_target->SetOutcome(copy);
    return ZLW_DOC_MODIFIED_PAYOFFS;
  }
  default:
    return ZLW_DOC_MODIFIED_NONE;
  }
}

zlwGameModificationType DropPlayer(const GamePlayer &p_player, const GameNode &p_target) {
  if (p_target->IsTerminal()) {
    const GameInfoset infoset = p_target->AppendMove(p_player, 2);
    infoset->GetAction(1)->SetLabel("1");
    infoset->GetAction(2)->SetLabel("2");
    return ZLW_DOC_MODIFIED_GAME;
  }
  const GameInfoset infoset = p_target->GetInfoset();
  if (p_target->GetPlayer() == p_player) {
    // The action goes to the information set, so each node of the set gains a branch, not just the
    // target. Its label is the number it gets, "3" when it is the third.
    const GameAction action = infoset->InsertAction(nullptr);
    action->SetLabel(ToText(action->GetNumber()));
    return ZLW_DOC_MODIFIED_GAME;
  }
  // A set can pass from one personal player to another; when either side is chance the drop is
  // refused.
  if (!p_player->IsChance() && !p_target->GetPlayer()->IsChance()) {
    infoset->SetPlayer(p_player);
    return ZLW_DOC_MODIFIED_GAME;
  }
  return ZLW_DOC_MODIFIED_NONE;
}

} // namespace

bool zlwPlayerDropTarget::OnDropText(wxCoord p_x, wxCoord p_y, const wxString &p_text) {
  zlwGameDocument *doc = m_owner->GetDocument();
  const Game game = doc->GetGame();
  // The drag picture's centre.
  const wxPoint point = m_owner->WindowToTree(wxPoint(p_x + 12, p_y + 12));
  const GameNode target = m_owner->GetLayout().NodeHitTest(point.x, point.y);
  wxUniChar kind;
  long number = 0;
  if (!target || !zlwReadDragText(p_text, kind, number)) {
    return false;
  }
  const zlwDragSource *drag = zlwCurrentDrag();
  zlwGameModificationType change = ZLW_DOC_MODIFIED_NONE;
  try {
    if (wxString("CIMOop").Find(kind) != wxNOT_FOUND) {
      // Node numbers mean something only in the game of the drag that
      // wrote them: this canvas's own.
      if (drag == nullptr || drag->window != m_owner || drag->game != game) {
        return false;
      }
      const GameNode source = GetNode(game->GetRoot(), number);
      if (!source) {
        return false;
      }
      change = DropNode(kind, source, target);
    } else if (kind == 'P') {
      // Player texts number chance as 0 and the players from 1: with 3 players, 0 to 3 pass while
      // -1 and 4 are refused. A null drag is accepted here, unlike for the node numbers above.
      if (number < 0 || number > game->NumPlayers() || (drag != nullptr && drag->game != game)) {
        return false;
      }
      change = DropPlayer(
          (number == 0) ? game->GetChance() : game->GetPlayer(static_cast<int>(number)), target);
    }
  } catch (const Exception &) {
    return false;
  }
  // NONE means that DropNode or DropPlayer refused before editing, so the drop ends here without a
  // commit.
  if (change == ZLW_DOC_MODIFIED_NONE) {
    return false;
  }
  // The drop made its change and named its kind, which only it knows.
  zlwDocumentEdit(doc, change).Commit();
  return true;
}
