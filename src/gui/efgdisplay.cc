// The tree canvas: following the document, drawing, zoom and scrolling,
// selection, the popup menu, the keys and the mouse.

#include "gui/efgdisplay.h"

#include <algorithm>
#include <cmath>

#include <wx/dcclient.h>

#include "gui/editmenu.h"
#include "gui/efgdrop.h"
#include "gui/efgpayoff.h"
#include "gui/menuconst.h"

using namespace Zelvon;

// clang-format off
wxBEGIN_EVENT_TABLE(zlwEfgDisplay, wxScrolledWindow)
  EVT_MOTION(zlwEfgDisplay::OnMouseMotion)
  EVT_LEFT_DOWN(zlwEfgDisplay::OnLeftClick)
  EVT_LEFT_DCLICK(zlwEfgDisplay::OnLeftDoubleClick)
  EVT_RIGHT_DOWN(zlwEfgDisplay::OnRightClick)
  EVT_CHAR(zlwEfgDisplay::OnKeyEvent)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

// Device pixels per scroll step. View starts and scroll ranges count in these steps: a start of 3
// lies 150 pixels in.
const int c_scrollUnit = 50;

} // namespace

zlwEfgDisplay::zlwEfgDisplay(wxWindow *p_parent, zlwGameDocument *p_doc)
    : wxScrolledWindow(p_parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxHSCROLL | wxVSCROLL | wxWANTS_CHARS, wxPanelNameStr),
      zlwGameView(p_doc), m_layout(this, p_doc) {
  SetBackgroundColour(wxColour(250, 250, 250));
  m_payoffEditor = new zlwPayoffEditor(this);
  // A panel with a child that can take the focus gives up its own; the
  // canvas needs it for its keys.
  SetCanFocus(true);
  // The window takes ownership of its drop target.
  SetDropTarget(new zlwPlayerDropTarget(this));
  MakeMenus();
}

// The popup menu is attached to no menu bar, so the canvas has to delete it itself.
zlwEfgDisplay::~zlwEfgDisplay() { delete m_nodeMenu; }

//------------------------------------------------------------------------
//                        Following the document
//------------------------------------------------------------------------

void zlwEfgDisplay::OnUpdate() {
  // A selected node that the last layout did not show (hidden by a new
  // elimination level) is dropped, and so is one that left the game. After
  // undo, redo or a load the game is another: the selection (kept by its
  // node number) is judged by the new layout, so that undo keeps redo open.
  const bool sameGame = m_layoutGame == m_doc->GetGame();
  // Null until the first RefreshTree. This and sameGame must be read before that call, which
  // records the new game.
  const bool firstLayout = m_layoutGame == nullptr;
  if (!SelectionShown(sameGame)) {
    m_doc->SetSelectNode(nullptr);
  }
  RefreshTree();
  // For the same game the test above has already judged the selection; only for another game does
  // the fresh layout decide.
  if (!sameGame && !SelectionShown(true)) {
    m_doc->SetSelectNode(nullptr);
  }
  // Done once only, so that later updates leave the user's scroll position alone.
  if (firstLayout) {
    ShowRoot();
  }
  // An edit stays open across changes, but not once its node is gone.
  const GameNodeRep *edited = m_payoffEditor->GetNode();
  if (m_payoffEditor->IsEditing() && (edited == nullptr || !edited->IsValid() ||
                                      m_layout.GetEntry(m_payoffEditor->GetNode()) == nullptr)) {
    m_payoffEditor->EndEdit();
  }
  EnableMenus();
}

// Tells whether the selection may stay. No selection counts as shown, as there is nothing to drop.
// With p_byLayout false the test ends once the node is known to be valid and in the document's
// game; with true the node must also be in the layout.
bool zlwEfgDisplay::SelectionShown(bool p_byLayout) const {
  const GameNodeRep *selected = m_doc->GetSelectNode();
  if (selected == nullptr) {
    return true;
  }
  if (!selected->IsValid() || selected->GetGame() != m_doc->GetGame()) {
    return false;
  }
  if (!p_byLayout || m_layout.GetEntry(m_doc->GetSelectNode()) != nullptr) {
    return true;
  }
  // The layout finds a node by the number it had when the layout was made;
  // an edit of the tree since (a move inserted above it, a parent deleted)
  // renumbers the nodes that the layout still shows.
  for (int i = 1; i <= m_layout.NumEntries(); i++) {
    if (m_layout.GetEntryAt(i)->GetNode() == m_doc->GetSelectNode()) {
      return true;
    }
  }
  return false;
}

// Repaints just the two nodes concerned: the one last drawn as selected, then the new one. The old
// node must be refreshed before m_drawnSelection is overwritten, or its highlight would stay on
// the screen.
void zlwEfgDisplay::OnSelectionChanged() {
  RefreshNode(m_drawnSelection);
  m_drawnSelection = m_doc->GetSelectNode();
  RefreshNode(m_drawnSelection);
  EnableMenus();
}

void zlwEfgDisplay::RefreshNode(const GameNode &p_node) {
  const zlwNodeEntry *entry = m_layout.GetEntry(p_node);
  if (entry == nullptr) {
    return;
  }
  // The extent is in tree pixels. Its top left corner is rounded down and its bottom right corner
  // up, so that the area never falls short: at scale 0.75 a left edge of 33 gives 24 and a right
  // edge of 101 gives 76, before scrolling.
  const wxRect drawn = entry->GetExtent();
  const double scale = Scale();
  const wxPoint topLeft = TreeToWindow(drawn.GetTopLeft());
  const int right = static_cast<int>(std::ceil(drawn.GetRight() * scale));
  const int bottom = static_cast<int>(std::ceil(drawn.GetBottom() * scale));
  const wxPoint bottomRight = CalcScrolledPosition(wxPoint(right, bottom));
  // A pixel more on every side for the rounding of the strokes.
  RefreshRect(wxRect(topLeft, bottomRight).Inflate(2));
}

void zlwEfgDisplay::ShowRoot() {
  const zlwNodeEntry *root = (m_layout.NumEntries() > 0) ? m_layout.GetEntryAt(1) : nullptr;
  if (root == nullptr) {
    return;
  }
  // Puts the root at half the window's height. A root at 600, scale 0.75 and a window 400 high
  // give 450 - 200 = 250 pixels, or 5 steps. A root near the top gives a negative number, which is
  // raised to 0.
  const int y = static_cast<int>(root->Y() * Scale()) - GetClientSize().y / 2;
  const int yStart = std::max(0, std::min(y / c_scrollUnit, GetScrollRange(wxVERTICAL)));
  Scroll(0, yStart);
}

void zlwEfgDisplay::PostPendingChanges() {
  if (m_payoffEditor->IsEditing()) {
    m_payoffEditor->Store();
  }
}

// Builds the layout anew and repaints the whole canvas. The node list must be built before it is
// laid out, and both calls need the same support; null stands for the whole tree.
void zlwEfgDisplay::RefreshTree() {
  m_layoutGame = m_doc->GetGame();
  // At the first level nothing is eliminated: the full support, which the
  // document builds only when it is asked for, need not be.
  const BehavSupport *support =
      (m_doc->GetBehavElimLevel() > 1) ? &m_doc->GetEfgSupport() : nullptr;
  m_layout.BuildNodeList(support);
  m_layout.Layout(support);
  // The layout's extent holds the payoffs already: the scroll bars follow it
  // here, not only when a drawing widens it.
  if (wxSize(m_layout.MaxX(), m_layout.MaxY()) != m_scrolledExtent) {
    AdjustScrollbarSteps();
  }
  // The full repaint draws the present selection, so this is the node OnSelectionChanged must
  // refresh next time.
  m_drawnSelection = m_doc->GetSelectNode();
  Refresh();
}

//------------------------------------------------------------------------
//                               Drawing
//------------------------------------------------------------------------

wxRect zlwEfgDisplay::VisibleTreeRect() const {
  // There is an update region only while a paint event is handled; otherwise the whole client area
  // is taken.
  wxRect area = GetUpdateRegion().GetBox();
  if (area.IsEmpty()) {
    area = wxRect(GetClientSize());
  }
  const double scale = Scale();
  const wxPoint origin = CalcUnscrolledPosition(area.GetTopLeft());
  // Glyphs keep a device pixel or so however small the zoom, so texts may
  // reach further in tree pixels than at full size.
  const int margin = static_cast<int>(std::ceil(20 / scale));
  // The sides are rounded outward and then widened by the margin. At scale 0.75 the margin is 27:
  // an area from 100 to 400 in unscrolled pixels becomes 133 - 27 = 106 to 534 + 27 = 561 in tree
  // pixels.
  const int left = static_cast<int>(std::floor(origin.x / scale)) - margin;
  const int top = static_cast<int>(std::floor(origin.y / scale)) - margin;
  const int right = static_cast<int>(std::ceil((origin.x + area.width) / scale)) + margin;
  const int bottom = static_cast<int>(std::ceil((origin.y + area.height) / scale)) + margin;
  return wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

void zlwEfgDisplay::OnDraw(wxDC &p_dc) {
  // With the scale set on the device context, the layout draws in plain tree coordinates.
  p_dc.SetUserScale(Scale(), Scale());
  p_dc.Clear();
  const int maxX = m_layout.MaxX();
  m_layout.Render(p_dc, false, VisibleTreeRect());
  // Drawing can widen the layout, so the width is compared with the one before.
  if (m_layout.MaxX() != maxX) {
    AdjustScrollbarSteps();
  }
}

// Draws the whole tree at a zoom of the caller's, where 1.0 is full size, with no limit to a
// visible part. Scale() works from m_zoom, so the canvas's zoom is replaced for the time of the
// drawing and put back at the end. The factor is cut to whole per cent: 0.756 gives 75, and
// anything below 0.01 gives 1.
void zlwEfgDisplay::OnDraw(wxDC &p_dc, double p_zoom) {
  const int saved = m_zoom;
  m_zoom = std::max(1, static_cast<int>(p_zoom * 100));
  p_dc.SetUserScale(Scale(), Scale());
  p_dc.Clear();
  const int maxX = m_layout.MaxX();
  m_layout.Render(p_dc, true);
  if (m_layout.MaxX() != maxX) {
    AdjustScrollbarSteps();
  }
  m_zoom = saved;
}

//------------------------------------------------------------------------
//                          Zoom and scrolling
//------------------------------------------------------------------------

wxPoint zlwEfgDisplay::WindowToTree(const wxPoint &p_position) const {
  // Scrolling is undone first, since it counts in device pixels, and the scale after it. At scale
  // 0.5, scrolled by 2 steps, a click at 30 is 130 unscrolled and 260 in the tree. TreeToWindow
  // takes the same steps in reverse.
  const wxPoint unscrolled = CalcUnscrolledPosition(p_position);
  return wxPoint(static_cast<int>(unscrolled.x / Scale()),
                 static_cast<int>(unscrolled.y / Scale()));
}

wxPoint zlwEfgDisplay::TreeToWindow(const wxPoint &p_point) const {
  return CalcScrolledPosition(
      wxPoint(static_cast<int>(p_point.x * Scale()), static_cast<int>(p_point.y * Scale())));
}

void zlwEfgDisplay::AdjustScrollbarSteps() {
  int xStart = 0, yStart = 0;
  // SetScrollbars sets the position as well as the range, so the present view start is read here
  // and handed back to it.
  GetViewStart(&xStart, &yStart);
  // RefreshTree compares against this to leave the scroll bars alone while the extent stays the
  // same.
  m_scrolledExtent = wxSize(m_layout.MaxX(), m_layout.MaxY());
  // The extra step covers the part that the division cuts off: 1030 tree pixels at scale 0.5 are
  // 515 device pixels, which need 11 steps of 50.
  const int columns = static_cast<int>(m_layout.MaxX() * Scale() / c_scrollUnit + 1);
  const int rows = static_cast<int>(m_layout.MaxY() * Scale() / c_scrollUnit + 1);
  SetScrollbars(c_scrollUnit, c_scrollUnit, columns, rows, xStart, yStart);
}

void zlwEfgDisplay::SetZoom(int p_zoom) {
  // At least 1 per cent, because positions are divided by the scale.
  m_zoom = std::max(1, p_zoom);
  // The scroll ranges must fit the new zoom before EnsureNodeVisible limits its target to them.
  AdjustScrollbarSteps();
  EnsureNodeVisible(m_doc->GetSelectNode());
  Refresh();
}

void zlwEfgDisplay::FitZoom() {
  int width = 0, height = 0;
  GetClientSize(&width, &height);
  // Capped at 1.0, so fitting never enlarges. The smaller ratio counts, and a tenth is left free:
  // a tree of 3200 by 1200 in a window of 800 by 600 gives 0.25 and 0.5, hence 22 per cent. A tree
  // that fits already gets 90.
  const double zx = std::min(1.0, static_cast<double>(width) / m_layout.MaxX());
  const double zy = std::min(1.0, static_cast<double>(height) / m_layout.MaxY());
  // Whole per cent, truncated; a tree ninety times the window or more
  // still gets 1.
  m_zoom = std::max(1, static_cast<int>(std::min(zx, zy) * 0.9 * 100));
  AdjustScrollbarSteps();
  Refresh();
}

// Scrolls by as few whole steps as bring the node into the window, and not at all if it is there
// already. A node the layout does not hold is ignored.
void zlwEfgDisplay::EnsureNodeVisible(const GameNode &p_node) {
  const zlwNodeEntry *entry = m_layout.GetEntry(p_node);
  if (entry == nullptr) {
    return;
  }
  const double scale = Scale();
  const double x = entry->X() * scale, y = entry->Y() * scale;
  int xStart = 0, yStart = 0, width = 0, height = 0;
  GetViewStart(&xStart, &yStart);
  GetClientSize(&width, &height);

  // A node counts as too far left when the point 20 pixels before it is outside. If that point is
  // at -70, the view moves 70 / 50 + 1 = 2 steps left.
  int xx = CalcScrolledPosition(wxPoint(static_cast<int>(x - 20), static_cast<int>(y))).x;
  if (xx < 0) {
    xStart -= (-xx) / c_scrollUnit + 1;
  }
  xx = CalcScrolledPosition(wxPoint(static_cast<int>(x), static_cast<int>(y))).x;
  if (xx > width) {
    xStart += (xx - width) / c_scrollUnit + 1;
  }
  xStart = std::max(0, std::min(xStart, GetScrollRange(wxHORIZONTAL)));

  // The same vertically, with 20 pixels allowed above and below. A point at 430 in a window 400
  // high moves the view down one step.
  int yy = CalcScrolledPosition(wxPoint(static_cast<int>(x), static_cast<int>(y - 20))).y;
  if (yy < 0) {
    yStart -= (-yy) / c_scrollUnit + 1;
  }
  yy = CalcScrolledPosition(wxPoint(static_cast<int>(x), static_cast<int>(y + 20))).y;
  if (yy > height) {
    yStart += (yy - height) / c_scrollUnit + 1;
  }
  yStart = std::max(0, std::min(yStart, GetScrollRange(wxVERTICAL)));
  Scroll(xStart, yStart);
}

//------------------------------------------------------------------------
//                      Selection, menu and commands
//------------------------------------------------------------------------

void zlwEfgDisplay::MakeMenus() {
  m_nodeMenu = new wxMenu;
  zlwAppendUndoCommands(m_nodeMenu);
  m_nodeMenu->AppendSeparator();
  zlwAppendNodeCommands(m_nodeMenu);
  m_nodeMenu->AppendSeparator();
  zlwAppendGameCommand(m_nodeMenu);
}

// Runs after document updates and selection changes, not when the menu pops up, so whatever else
// alters a command's state has to lead here too.
void zlwEfgDisplay::EnableMenus() {
  m_nodeMenu->Enable(wxID_UNDO, m_doc->CanUndo());
  m_nodeMenu->Enable(wxID_REDO, m_doc->CanRedo());
  zlwEnableNodeCommands(m_doc->GetSelectNode(),
                        [this](int p_id, bool p_enable) { m_nodeMenu->Enable(p_id, p_enable); });
}

void zlwEfgDisplay::PostCommand(int p_id) {
  // Queued, so the command runs after the key or mouse handler has returned. As a command event it
  // travels up through the parent windows until one handles it.
  wxCommandEvent event(wxEVT_COMMAND_MENU_SELECTED, p_id);
  event.SetEventObject(this);
  GetEventHandler()->AddPendingEvent(event);
}

void zlwEfgDisplay::SelectNode(const GameNode &p_node) { m_doc->SetSelectNode(p_node); }

void zlwEfgDisplay::SelectAndShow(const GameNode &p_node) {
  SelectNode(p_node);
  EnsureNodeVisible(m_doc->GetSelectNode());
}

void zlwEfgDisplay::OnLeftClick(wxMouseEvent &p_event) {
  // Keys reach the canvas only while it has the focus.
  SetFocus();
  const wxPoint point = WindowToTree(p_event.GetPosition());
  const GameNode node = m_layout.NodeHitTest(point.x, point.y);
  // A click on empty canvas finds no node and so clears the selection. A click on the selected
  // node changes nothing.
  if (node != m_doc->GetSelectNode()) {
    SelectNode(node);
  }
}

void zlwEfgDisplay::OnRightClick(wxMouseEvent &p_event) {
  // Selects the node under the pointer first, because the menu's commands act on the selection.
  OnLeftClick(p_event);
  PopupMenu(m_nodeMenu, p_event.GetPosition());
}

void zlwEfgDisplay::OnLeftDoubleClick(wxMouseEvent &p_event) {
  const wxPoint point = WindowToTree(p_event.GetPosition());
  // Targets are tried in a fixed order, and the first hit wins: the node itself, its outcome, then
  // the branch labels.
  if (const GameNode node = m_layout.NodeHitTest(point.x, point.y)) {
    // The posted command names no node, so the node must be selected first.
    SelectNode(node);
    PostCommand(ZLW_MENU_EDIT_NODE);
    return;
  }
  if (const GameNode node = m_layout.OutcomeHitTest(point.x, point.y)) {
    // A node without an outcome first gets a new one as a committed document change; then the
    // editor opens on player 1's payoff.
    if (!node->GetOutcome()) {
      zlwDocumentEdit edit(m_doc, ZLW_DOC_MODIFIED_PAYOFFS);
      node->SetOutcome(m_doc->GetGame()->NewOutcome());
      edit.Commit();
      m_payoffEditor->Edit(node, 1);
      return;
    }
    // Opens the payoff whose drawn extent holds the point. A hit between two payoffs opens none,
    // and the branch labels are not tried either.
    const zlwNodeEntry *entry = m_layout.GetEntry(node);
    for (int pl = 1; entry != nullptr && pl <= entry->NumPayoffExtents(); pl++) {
      if (entry->GetPayoffExtent(pl).Contains(point)) {
        m_payoffEditor->Edit(node, pl);
        return;
      }
    }
    return;
  }
  const zlwStyle &style = m_doc->GetStyle();
  GameNode move;
  // A branch side is tested only while the style shows ZLW_BRANCH_LABEL_LABEL there; the lower
  // side counts only when the upper one gave no move.
  if (style.BranchAboveLabel() == ZLW_BRANCH_LABEL_LABEL) {
    move = m_layout.BranchAboveHitTest(point.x, point.y);
  }
  if (!move && style.BranchBelowLabel() == ZLW_BRANCH_LABEL_LABEL) {
    move = m_layout.BranchBelowHitTest(point.x, point.y);
  }
  if (move) {
    SelectNode(move);
    PostCommand(ZLW_MENU_EDIT_MOVE);
  }
}

void zlwEfgDisplay::OnMouseMotion(wxMouseEvent &p_event) {
  if (p_event.LeftIsDown() && p_event.Dragging()) {
    zlwDragFromTree(this, WindowToTree(p_event.GetPosition()), p_event.ControlDown(),
                    p_event.ShiftDown());
  }
}

void zlwEfgDisplay::OnKeyEvent(wxKeyEvent &p_event) {
  const int key = p_event.GetKeyCode();
  // Handled before the other keys, so it also works with no node selected.
  if (key == 'R' || key == 'r') {
    SelectAndShow(m_doc->GetGame()->GetRoot());
    return;
  }
  if (m_payoffEditor->IsEditing()) {
    if (key == WXK_ESCAPE) {
      m_payoffEditor->EndEdit();
      return;
    }
    if (key == WXK_TAB) {
      // Node and player are read before Store, so the next edit does not depend on what Store
      // leaves in the editor. With 3 players, Tab on player 2 moves to player 3, and on player 3
      // it only stores. If Store refuses, no other payoff is opened.
      const GameNode node = m_payoffEditor->GetNode();
      const int player = m_payoffEditor->GetPlayer();
      if (m_payoffEditor->Store() && player < m_doc->GetGame()->NumPlayers()) {
        m_payoffEditor->Edit(node, player + 1);
      }
      return;
    }
  }
  const GameNode node = m_doc->GetSelectNode();
  // The keys below act on the selected node; without one they are passed on.
  if (!node) {
    p_event.Skip();
    return;
  }
  switch (key) {
  case WXK_BACK:
    PostCommand(ZLW_MENU_EDIT_DELETE_PARENT);
    break;
  case WXK_SPACE:
    EnsureNodeVisible(node);
    break;
  case 'M':
  case 'm':
    PostCommand(ZLW_MENU_EDIT_MOVE);
    break;
  case 'N':
  case 'n':
    PostCommand(ZLW_MENU_EDIT_NODE);
    break;
  case WXK_DELETE:
    PostCommand(ZLW_MENU_EDIT_DELETE_TREE);
    break;
  case WXK_LEFT:
    // The root has no parent and is left out here, since the entry found is dereferenced at once.
    if (node->GetParent()) {
      SelectAndShow(m_layout.GetValidParent(node)->GetNode());
    }
    break;
  case WXK_RIGHT:
    if (const zlwNodeEntry *child = m_layout.GetValidChild(node)) {
      SelectAndShow(child->GetNode());
    }
    break;
  case WXK_UP:
  case WXK_DOWN: {
    const bool up = key == WXK_UP;
    // With Alt the arrows walk through the members of the node's information set, without it
    // through the nodes of the same level in the layout. At either end there is no next node, and
    // the selection stays.
    const GameNode next = p_event.AltDown()
                              ? (up ? PriorSameIset(node) : NextSameIset(node))
                              : (up ? m_layout.PriorSameLevel(node) : m_layout.NextSameLevel(node));
    if (next) {
      SelectAndShow(next);
    }
    break;
  }
  default:
    // Keys without a meaning here go on to the toolkit's own handling.
    p_event.Skip();
  }
}

// The member before p_node in its information set, or null for the first member and for a node
// without a set. The search starts at 2, as member 1 has none before it: for the third of three
// members it returns member 2. p_node must not be null.
GameNode PriorSameIset(const GameNode &p_node) {
  const GameInfoset infoset = p_node->GetInfoset();
  if (!infoset) {
    return nullptr;
  }
  for (int i = 2; i <= infoset->NumMembers(); i++) {
    if (infoset->GetMember(i) == p_node) {
      return infoset->GetMember(i - 1);
    }
  }
  return nullptr;
}

GameNode NextSameIset(const GameNode &p_node) {
  const GameInfoset infoset = p_node->GetInfoset();
  if (!infoset) {
    return nullptr;
  }
  // Stops one short of the last member, so that i + 1 stays in range; the last member therefore
  // gives null and there is no wrapping round.
  for (int i = 1; i < infoset->NumMembers(); i++) {
    if (infoset->GetMember(i) == p_node) {
      return infoset->GetMember(i + 1);
    }
  }
  return nullptr;
}
