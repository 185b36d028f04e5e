// A node entry of the tree layout: its hit test and its drawing (token,
// incoming branch with its probability bar and labels, labels, payoffs and
// the no-outcome hint).

#include "gui/efgnode.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gui/efglayout.h"
#include "gui/efgpainter.h"
#include "gui/style.h"
#include "gui/textconv.h"
#include "libzelvon/rational.h"

using namespace Zelvon;

// Only the node is set here. The layout, the style and the parent start null and must be filled in
// before drawing: labels take their font from the layout, payoffs their colours from the style,
// and a branch its start from the parent.
zlwNodeEntry::zlwNodeEntry(const GameNode &p_node) : m_node(p_node) {}

const wxFont &zlwNodeEntry::LabelFont() const { return m_layout->m_labelFont; }

// The horizontal range leaves out the right edge, while the vertical one includes both ends. With
// m_x 40, m_y 100 and size 20, a box token is hit for x from 40 to 59 and y from 90 to 110.
bool zlwNodeEntry::NodeHitTest(int p_x, int p_y) const {
  if (p_x < m_x || p_x >= m_x + m_size) {
    return false;
  }
  // A line token has almost no height of its own, so it gets a band of 8 pixels either side
  // whatever its size.
  const int half = (m_token == ZLW_NODE_LINE) ? 8 : m_size / 2;
  return m_y - half <= p_y && p_y <= m_y + half;
}

//========================================================================
//                                Drawing
//========================================================================

namespace {

// p_point is the left end of the bar, which is 4 pixels longer than the wider number. With numbers
// 6 and 12 wide at x 100, the bar runs to 116 and the returned x is 126. The caller sets the pen.
wxPoint PaintFraction(zlwTreePainter &p_painter, const wxPoint &p_point, const Rational &p_value,
                      const wxFont &p_font, const wxColour &p_colour) {
  const std::string numerator = ToText(p_value.numerator());
  const std::string denominator = ToText(p_value.denominator());
  const wxSize num = p_painter.TextExtent(numerator, p_font);
  const wxSize den = p_painter.TextExtent(denominator, p_font);
  const int width = std::max(num.x, den.x);
  const int x = p_point.x, y = p_point.y;
  // Leaving out the bar changes neither the measuring nor the returned point, so what follows
  // keeps its place.
  if (p_painter.ShowsText(p_font)) {
    p_painter.Line(x, y, x + width + 4, y);
  }
  // The extra 2 centres the number on the bar: 6 wide under a bar of 16 starts at x + 5.
  p_painter.Text(numerator, x + (width - num.x) / 2 + 2, y - num.y - 2, num, p_font, p_colour);
  p_painter.Text(denominator, x + (width - den.x) / 2 + 2, y + 2, den, p_font, p_colour);
  return wxPoint(x + width + 14, y);
}

} // namespace

wxPoint DrawFraction(wxDC &p_dc, wxPoint p_point, const Rational &p_value) {
  zlwDCPainter painter(p_dc);
  return PaintFraction(painter, p_point, p_value, zlwTreeLayout::FractionFont(),
                       p_dc.GetTextForeground());
}

void zlwNodeEntry::Draw(wxDC &p_dc, const GameNode &p_selection, bool p_noHints) const {
  zlwDCPainter painter(p_dc);
  Paint(painter, p_selection, p_noHints);
}

// Makes no check of the support or the child number, as Paint does, so the entry's parent must be
// set.
void zlwNodeEntry::DrawIncomingBranch(wxDC &p_dc) const {
  zlwDCPainter painter(p_dc);
  PaintIncomingBranch(painter);
}

void zlwNodeEntry::DrawOutcome(wxDC &p_dc, bool p_noHints) const {
  zlwDCPainter painter(p_dc);
  PaintOutcome(painter, p_noHints);
}

// The branch goes first, so the token is drawn after the line that ends at its left edge.
wxRect zlwNodeEntry::Paint(zlwTreePainter &p_painter, const GameNode &p_selection,
                           bool p_noHints) const {
  if (m_childNumber > 0 && m_inSupport) {
    PaintIncomingBranch(p_painter);
  } else if (p_painter.StoresBoxes()) {
    // Without a branch, boxes left from an earlier drawing would still answer the branch hit
    // tests.
    m_branchAboveRect = m_branchBelowRect = wxRect();
  }

  const int x = m_x, y = m_y, s = m_size;
  const bool selected = m_node == p_selection;
  // The selection shows at any size.
  const int token = (selected || p_painter.Shows(s)) ? m_token : -1;
  if (token >= 0) {
    p_painter.SetPen(m_color, selected ? 6 : 3, wxPENSTYLE_SOLID);
  }
  switch (token) {
  // The token is too small to show, but the labels and the outcome are still handed to the
  // painter.
  case -1:
    break;
  case ZLW_NODE_LINE:
    p_painter.Line(x, y, x + s, y);
    if (m_branchStyle == ZLW_BRANCH_STYLE_FORKTINE) {
      p_painter.SetBrush(wxColour());
      p_painter.Ellipse(x - 1, y - 1, 3, 3);
    }
    break;
  case ZLW_NODE_BOX:
    p_painter.SetBrush(*wxWHITE);
    p_painter.Rectangle(x, y - s / 2, s, s);
    break;
  case ZLW_NODE_DIAMOND: {
    p_painter.SetBrush(*wxWHITE);
    const wxPoint points[] = {wxPoint(x + s / 2, y - s / 2), wxPoint(x, y),
                              wxPoint(x + s / 2, y + s / 2), wxPoint(x + s, y)};
    p_painter.Polygon(4, points);
    break;
  }
  case ZLW_NODE_DOT:
    p_painter.SetBrush(m_color);
    p_painter.Ellipse(x, y - s / 2, s, s);
    break;
  default:
    p_painter.SetBrush(*wxWHITE);
    p_painter.Ellipse(x, y - s / 2, s, s);
    break;
  }

  const wxSize above = p_painter.TextExtent(m_nodeAboveLabel, LabelFont());
  // The offset goes negative for a label wider than the token, which keeps it centred: 60 wide
  // over a token of 20 starts 20 pixels to its left.
  p_painter.Text(m_nodeAboveLabel, x + (s - above.x) / 2, y - above.y - 9, above, LabelFont(),
                 m_color);
  const wxSize below = p_painter.TextExtent(m_nodeBelowLabel, LabelFont());
  p_painter.Text(m_nodeBelowLabel, x + (s - below.x) / 2, y + 9, below, LabelFont(), m_color);

  return PaintOutcome(p_painter, p_noHints);
}

// Runs from the right edge of the parent's token to the left edge of this one, in the parent's
// colour. Style, length and probability come from this entry.
void zlwNodeEntry::PaintIncomingBranch(zlwTreePainter &p_painter) const {
  const zlwNodeEntry &parent = *m_parent;
  const int xStart = parent.m_x + parent.m_size, yStart = parent.m_y;
  const int xEnd = m_x, yEnd = m_y;
  const wxColour &colour = parent.m_color;
  const double prob = m_actionProb;
  const bool store = p_painter.StoresBoxes();
  p_painter.SetPen(colour, 4, wxPENSTYLE_SOLID);

  // The forked form slants over the branch length, then runs level to the token; the labels sit on
  // the level part.
  if (m_branchStyle != ZLW_BRANCH_STYLE_LINE) {
    const int length = m_branchLength;
    p_painter.Line(xStart, yStart, xStart + length, yEnd);
    p_painter.Line(xStart + length, yEnd, xEnd, yEnd);
    // A negative probability draws no bar. Otherwise the bar covers that share of the slanted part
    // only: with length 60, a drop of 80 and probability 0.25 it ends 15 across and 20 down.
    if (prob >= 0.0) {
      p_painter.SetPen(*wxBLACK, 2, wxPENSTYLE_SOLID);
      p_painter.Line(xStart, yStart, xStart + static_cast<int>(length * prob),
                     yStart + static_cast<int>(prob * (yEnd - yStart)));
    }
    const wxSize above = p_painter.TextExtent(m_branchAboveLabel, LabelFont());
    const wxRect aboveRect(xStart + length + 3, yEnd - above.y - 3, above.x, above.y);
    p_painter.Text(m_branchAboveLabel, aboveRect.x, aboveRect.y, above, LabelFont(), colour);
    const wxSize below = p_painter.TextExtent(m_branchBelowLabel, LabelFont());
    const wxRect belowRect(xStart + length + 3, yEnd + 3, below.x, below.y);
    p_painter.Text(m_branchBelowLabel, belowRect.x, belowRect.y, below, LabelFont(), colour);
    if (store) {
      m_branchAboveRect = aboveRect;
      m_branchBelowRect = belowRect;
    }
    return;
  }

  const int dx = xEnd - xStart, dy = yEnd - yStart;
  p_painter.Line(xStart, yStart, xEnd, yEnd);
  if (prob >= 0.0) {
    // As wide as the branch itself, so the bar covers its colour, whereas the thinner bar of the
    // forked form leaves colour at both sides.
    p_painter.SetPen(*wxBLACK, 4, wxPENSTYLE_SOLID);
    p_painter.Line(xStart, yStart, xStart + static_cast<int>(dx * prob),
                   yStart + static_cast<int>(prob * dy));
  }
  // A branch without horizontal run (branch length 0) stands vertical: its
  // labels take no slope.
  const double theta = (dx != 0) ? -std::atan(static_cast<double>(dy) / dx)
                                 : (dy > 0 ? -M_PI / 2 : (dy < 0 ? M_PI / 2 : 0.0));
  // Tree y grows downwards, hence the minus sign in theta: a branch falling 100 over a run of 100
  // gives about -45 degrees.
  const double degrees = theta * 180 / 3.14159;
  const int xbar = (xStart + xEnd) / 2, ybar = (yStart + yEnd) / 2;
  // How far the branch rises or falls over half a label's width. A run of 100, a fall of 50 and a
  // label 40 wide give 10. The result is negative for a rising branch, so the sign is switched by
  // direction below to move labels away from the line.
  auto slope = [&](int p_width) { return (dx != 0) ? (p_width / 2) * dy / dx : 0; };
  const bool rotated = m_branchLabel != ZLW_BRANCH_LABEL_HORIZONTAL;
  const bool down = yStart < yEnd;

  const wxSize above = p_painter.TextExtent(m_branchAboveLabel, LabelFont());
  wxRect aboveRect;
  // A rotated label leaves its box empty, so the branch hit tests can match horizontal labels
  // only.
  if (rotated) {
    // The start point lies half a text width back along the branch from its midpoint and one text
    // height off it. At angle 0 that is plainly xbar - above.x / 2, ybar - above.y.
    p_painter.RotatedText(
        m_branchAboveLabel,
        static_cast<int>(xbar - above.y * std::sin(theta) - 0.5 * above.x * std::cos(theta)),
        static_cast<int>(ybar - above.y * std::cos(theta) + 0.5 * above.x * std::sin(theta)),
        degrees, above, LabelFont(), colour);
  } else {
    const int k = slope(above.x);
    aboveRect = wxRect(xbar - above.x / 2, down ? ybar - above.y - k : ybar - above.y + k, above.x,
                       above.y);
    p_painter.Text(m_branchAboveLabel, aboveRect.x, aboveRect.y, above, LabelFont(), colour);
  }

  const wxSize below = p_painter.TextExtent(m_branchBelowLabel, LabelFont());
  wxRect belowRect;
  if (rotated) {
    // No shift by the text height here, since the top edge of this label lies on the branch.
    p_painter.RotatedText(m_branchBelowLabel,
                          static_cast<int>(xbar - 0.5 * below.x * std::cos(theta)),
                          static_cast<int>(ybar + 0.5 * below.x * std::sin(theta)), degrees, below,
                          LabelFont(), colour);
  } else {
    const int k = slope(below.x);
    belowRect = wxRect(xbar - below.x / 2, down ? ybar + k : ybar - k, below.x, below.y);
    p_painter.Text(m_branchBelowLabel, belowRect.x, belowRect.y, below, LabelFont(), colour);
  }
  if (store) {
    m_branchAboveRect = aboveRect;
    m_branchBelowRect = belowRect;
  }
}

// Places the payoffs from left to right in player order, starting 20 pixels after the token, and
// returns the box around them, or around the hint.
wxRect zlwNodeEntry::PaintOutcome(zlwTreePainter &p_painter, bool p_noHints) const {
  const bool store = p_painter.StoresBoxes();
  const int left = m_x + m_size + 20;
  int px = left, py = m_y;
  const GameOutcome outcome = m_node->GetOutcome();
  if (!outcome) {
    if (p_noHints) {
      return wxRect();
    }
    static const wxString text("(u)");
    const wxFont &font = m_layout->m_hintFont;
    const wxSize hint = p_painter.TextExtent(text, font);
    p_painter.Text(text, px, py - hint.y / 2, hint, font, *wxLIGHT_GREY);
    const wxRect rect(px, py - hint.y / 2, hint.x, hint.y);
    if (store) {
      m_outcomeRect = rect;
      // Clears payoff boxes from a time when the node had an outcome.
      m_payoffRect = Array<wxRect>();
    }
    return rect;
  }

  Array<wxRect> payoffs;
  // Follows the latest payoff written without a slash, and is 25 until there is one. Fraction
  // boxes and the whole outcome's box use it too.
  int height = 25;
  const int players = m_node->GetGame()->NumPlayers();
  for (int pl = 1; pl <= players; pl++) {
    const wxColour &colour = m_style->GetPlayerColor(pl);
    const Number &payoff = outcome->GetPayoff(pl);
    const std::string &text = static_cast<const std::string &>(payoff);
    // The payoff's own text decides its form: "1/3" is stacked as a fraction, "0.5" is written as
    // it stands.
    if (text.find('/') == std::string::npos) {
      const wxFont &font = m_layout->m_payoffFont;
      // An empty text (a file may hold one) still gets a box to click.
      static const std::string zero("0");
      const wxSize extent = p_painter.TextExtent(text.empty() ? zero : text, font);
      p_painter.Text(text, px, py - extent.y / 2, extent, font, colour);
      if (store) {
        // Five pixels on each side fill the gap of 10 between payoffs, so neighbouring boxes meet:
        // a text 18 wide at 100 has a box from 95 to 123, and the next one starts there.
        payoffs.Append(wxRect(px - 5, py - extent.y / 2, extent.x + 10, extent.y));
      }
      height = extent.y;
      px += extent.x + 10;
    } else {
      // PaintFraction draws its bar in the current pen, so the player's colour must be set first.
      p_painter.SetPen(colour, 1, wxPENSTYLE_SOLID);
      const wxPoint next =
          PaintFraction(p_painter, wxPoint(px, py), static_cast<const Rational &>(payoff),
                        m_layout->m_fractionFont, colour);
      if (store) {
        payoffs.Append(wxRect(px - 5, next.y - height / 2, next.x - px + 10, height));
      }
      // The returned point already includes the gap after the bar, so none is added.
      px = next.x;
      py = next.y;
    }
  }
  if (height == 0) {
    height = 25;
  }
  // The width includes the gap after the last payoff: plain texts 18 and 12 wide give 50.
  const wxRect rect(left, m_y - height / 2, px - left, height);
  if (store) {
    m_payoffRect = payoffs;
    m_outcomeRect = rect;
  }
  return rect;
}
