// The tree canvas: following the document, drawing, zoom and scrolling.

#include "gui/efgdisplay.h"

#include <algorithm>
#include <cmath>

#include <wx/dcclient.h>

using namespace Zelvon;

namespace {

const int c_scrollUnit = 50;

} // namespace

zlwEfgDisplay::zlwEfgDisplay(wxWindow *p_parent, zlwGameDocument *p_doc)
    : wxScrolledWindow(p_parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxHSCROLL | wxVSCROLL | wxWANTS_CHARS, wxPanelNameStr),
      zlwGameView(p_doc), m_layout(this, p_doc) {
  SetBackgroundColour(wxColour(250, 250, 250));
}

zlwEfgDisplay::~zlwEfgDisplay() = default;

//------------------------------------------------------------------------
//                        Following the document
//------------------------------------------------------------------------

void zlwEfgDisplay::OnUpdate() {
  const GameNodeRep *selected = m_doc->GetSelectNode();
  if (selected != nullptr && (!selected->IsValid() || selected->GetGame() != m_doc->GetGame() ||
                              m_layout.GetEntry(m_doc->GetSelectNode()) == nullptr)) {
    // A node that the last layout did not show, or that left the game. The
    // change updates every view again, this one included, so nothing is
    // left to do here.
    m_doc->SetSelectNode(nullptr);
    return;
  }
  RefreshTree();
}

void zlwEfgDisplay::RefreshTree() {
  const BehavSupport &support = m_doc->GetEfgSupport();
  m_layout.BuildNodeList(support);
  m_layout.Layout(support);
  // The layout's extent holds the payoffs already: the scroll bars follow it
  // here, not only when a drawing widens it.
  if (wxSize(m_layout.MaxX(), m_layout.MaxY()) != m_scrolledExtent) {
    AdjustScrollbarSteps();
  }
  Refresh();
}

//------------------------------------------------------------------------
//                               Drawing
//------------------------------------------------------------------------

wxRect zlwEfgDisplay::VisibleTreeRect() const {
  wxRect area = GetUpdateRegion().GetBox();
  if (area.IsEmpty()) {
    area = wxRect(GetClientSize());
  }
  const double scale = Scale();
  const wxPoint origin = CalcUnscrolledPosition(area.GetTopLeft());
  // Glyphs keep a device pixel or so however small the zoom, so texts may
  // reach further in tree pixels than at full size.
  const int margin = static_cast<int>(std::ceil(20 / scale));
  const int left = static_cast<int>(std::floor(origin.x / scale)) - margin;
  const int top = static_cast<int>(std::floor(origin.y / scale)) - margin;
  const int right = static_cast<int>(std::ceil((origin.x + area.width) / scale)) + margin;
  const int bottom = static_cast<int>(std::ceil((origin.y + area.height) / scale)) + margin;
  return wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

void zlwEfgDisplay::OnDraw(wxDC &p_dc) {
  p_dc.SetUserScale(Scale(), Scale());
  p_dc.Clear();
  const int maxX = m_layout.MaxX();
  m_layout.Render(p_dc, false, VisibleTreeRect());
  if (m_layout.MaxX() != maxX) {
    AdjustScrollbarSteps();
  }
}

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
  GetViewStart(&xStart, &yStart);
  m_scrolledExtent = wxSize(m_layout.MaxX(), m_layout.MaxY());
  const int columns = static_cast<int>(m_layout.MaxX() * Scale() / c_scrollUnit + 1);
  const int rows = static_cast<int>(m_layout.MaxY() * Scale() / c_scrollUnit + 1);
  SetScrollbars(c_scrollUnit, c_scrollUnit, columns, rows, xStart, yStart);
}

void zlwEfgDisplay::SetZoom(int p_zoom) {
  m_zoom = std::max(1, p_zoom);
  AdjustScrollbarSteps();
  EnsureNodeVisible(m_doc->GetSelectNode());
  Refresh();
}

void zlwEfgDisplay::FitZoom() {
  int width = 0, height = 0;
  GetClientSize(&width, &height);
  const double zx = std::min(1.0, static_cast<double>(width) / m_layout.MaxX());
  const double zy = std::min(1.0, static_cast<double>(height) / m_layout.MaxY());
  // Whole per cent, truncated; a tree ninety times the window or more
  // still gets 1.
  m_zoom = std::max(1, static_cast<int>(std::min(zx, zy) * 0.9 * 100));
  AdjustScrollbarSteps();
  Refresh();
}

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

  int xx = CalcScrolledPosition(wxPoint(static_cast<int>(x - 20), static_cast<int>(y))).x;
  if (xx < 0) {
    xStart -= (-xx) / c_scrollUnit + 1;
  }
  xx = CalcScrolledPosition(wxPoint(static_cast<int>(x), static_cast<int>(y))).x;
  if (xx > width) {
    xStart += (xx - width) / c_scrollUnit + 1;
  }
  xStart = std::max(0, std::min(xStart, GetScrollRange(wxHORIZONTAL)));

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
