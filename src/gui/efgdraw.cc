// Drawing of the tree: the painters, tokens, branches with their
// probability bars and labels, payoffs, the no-outcome hint, information
// set connectors, and Render.

#include "gui/efgdraw.h"

#include <algorithm>
#include <cmath>

#include <wx/brush.h>
#include <wx/settings.h>

#include "gui/efglayout.h"
#include "gui/style.h"
#include "gui/textconv.h"
#include "libzelvon/rational.h"

using namespace Zelvon;

//========================================================================
//                                Painters
//========================================================================

wxSize zlwTreePainter::TextExtent(const std::string &p_text, const wxFont &p_font) {
  // Converts on each call. zlwBoundsPainter has its own version instead, which measures plain
  // ASCII labels without building a wxString.
  return TextExtent(ToWxString(p_text), p_font);
}

void zlwTreePainter::Text(const std::string &p_text, int p_x, int p_y, const wxSize &p_extent,
                          const wxFont &p_font, const wxColour &p_colour) {
  Text(ToWxString(p_text), p_x, p_y, p_extent, p_font, p_colour);
}

namespace {

// The smaller of the two axis scales, so that with unequal axes the tests for "smaller than a
// pixel" go by the axis that shrinks more.
double UserScale(const wxDC &p_dc) {
  double scaleX = 1, scaleY = 1;
  p_dc.GetUserScale(&scaleX, &scaleY);
  return std::min(scaleX, scaleY);
}

// The dots of a dotted pen of width 1 or less: one pixel on, three off.
const double DotPeriod = 4;

// What a stretch of dots looks like once its dots blur into one line.
wxColour DotsBlended(const wxColour &p_colour, const wxColour &p_background) {
  // One part ink to three parts paper, as in a dot period of 4; the 2 rounds to the nearest value.
  // Black (0) on white (255) gives (0 + 765 + 2) / 4 = 191.
  auto blend = [](unsigned char p_ink, unsigned char p_paper) {
    return static_cast<unsigned char>((p_ink + 3 * p_paper + 2) / 4);
  };
  return wxColour(blend(p_colour.Red(), p_background.Red()),
                  blend(p_colour.Green(), p_background.Green()),
                  blend(p_colour.Blue(), p_background.Blue()));
}

} // namespace

// Without a font list the painter leaves nothing out: Shows and ShowsText are true at any scale,
// and dotted pens stay dotted.
zlwDCPainter::zlwDCPainter(wxDC &p_dc) : m_dc(p_dc), m_scale(UserScale(p_dc)) {}

// The scale is read once, here, so the DC's user scale must be set before the painter is made and
// stay the same while it draws. The font list is kept by address and must outlive the painter.
zlwDCPainter::zlwDCPainter(wxDC &p_dc, const wxRect &p_clip, zlwTextBoundsList &p_fonts)
    : m_dc(p_dc), m_clip(p_clip), m_scale(UserScale(p_dc)), m_fonts(&p_fonts) {}

// At scale 0.04 a length of 30 covers 1.2 pixels and shows, while one of 20 covers 0.8 and does
// not.
bool zlwDCPainter::Shows(int p_length) const {
  return m_fonts == nullptr || m_scale >= 1 || p_length * m_scale >= 1;
}

// Judges by the height of a line, not by the width of a text, so the texts of one font appear and
// vanish together. The null test has to stay first, since the last term uses the font list.
bool zlwDCPainter::ShowsText(const wxFont &p_font) {
  return m_fonts == nullptr || m_scale >= 1 ||
         zlwFindTextBounds(*m_fonts, p_font).LineHeight() * m_scale >= 1;
}

wxSize zlwDCPainter::TextExtent(const wxString &p_text, const wxFont &p_font) {
  if (p_text.empty()) {
    return wxSize(0, 0);
  }
  // Text too small to draw still needs a size, because the payoffs that follow it are placed by it
  // and boxes are made from it; the estimate spares the DC the measuring. ShowsText is false only
  // when there is a font list, so m_fonts is set here.
  if (!ShowsText(p_font)) {
    return zlwFindTextBounds(*m_fonts, p_font).Extent(p_text);
  }
  m_dc.SetFont(p_font);
  wxCoord width = 0, height = 0;
  m_dc.GetTextExtent(p_text, &width, &height);
  return wxSize(width, height);
}

void zlwDCPainter::SetPen(const wxColour &p_colour, int p_width, wxPenStyle p_style) {
  // Compares with the pen last asked for, not with the width and colour derived from it below. The
  // shortcut holds only while nobody else sets a pen on the DC during the painter's life.
  if (p_colour == m_penColour && p_width == m_penWidth && p_style == m_penStyle) {
    return;
  }
  m_penColour = p_colour;
  m_penWidth = p_width;
  m_penStyle = p_style;
  // A pen scaled below a device pixel would vanish; width 0 draws one
  // device pixel at any scale.
  const int width = (p_width * m_scale < 1) ? 0 : p_width;
  wxColour colour = p_colour;
  m_dotted = p_style != wxPENSTYLE_SOLID;
  // At scale 0.25 a period still fills one pixel and the dots are kept; at 0.2 it fills 0.8 and
  // the line is drawn solid in the blended colour.
  if (m_dotted && m_fonts != nullptr && DotPeriod * m_scale < 1) {
    // Blended into what lies behind: the background, or the white of
    // paper where it shows through.
    const wxBrush &background = m_dc.GetBackground();
    const bool solid = background.IsOk() && background.GetStyle() == wxBRUSHSTYLE_SOLID;
    colour = DotsBlended(p_colour, solid ? background.GetColour() : *wxWHITE);
    p_style = wxPENSTYLE_SOLID;
    // The pen is solid now, so Line has no dots to keep in place and need not trim.
    m_dotted = false;
  }
  m_dc.SetPen(*wxThePenList->FindOrCreatePen(colour, width, p_style));
}

namespace {

// Moves the end points of the stretch p_from to p_to (in the direction of
// drawing) into [p_low, p_high], the start by whole multiples of a length
// that every dash pattern of the tree's pens divides, so that the dots keep
// their places.
void ClipDashed(int &p_from, int &p_to, int p_low, int p_high) {
  // Moving the start by less than a full period would make the dots crawl while scrolling. With
  // p_from 100 and p_low 5000 the start moves by 4900 / 840 = 5 periods to 4300, so it stays at
  // most 839 short of p_low. The difference is taken in long long because that of two ints may
  // overflow.
  const long long period = 840;
  if (p_from <= p_to) {
    if (p_from < p_low) {
      p_from += static_cast<int>((static_cast<long long>(p_low) - p_from) / period * period);
    }
    // The end is simply cut, as the pattern counts from the start. A stretch wholly before p_low
    // may get its start past its end, but both still lie before p_low and so out of view.
    p_to = std::min(p_to, p_high);
  } else {
    // The line is drawn toward smaller coordinates, so its start is at the high end and the two
    // limits change roles.
    if (p_from > p_high) {
      p_from -= static_cast<int>((static_cast<long long>(p_from) - p_high) / period * period);
    }
    p_to = std::max(p_to, p_low);
  }
}

} // namespace

void zlwDCPainter::Line(int p_x1, int p_y1, int p_x2, int p_y2) {
  // An empty clip means that the whole tree is drawn, and nothing is trimmed. Otherwise a
  // connector running far beyond the window keeps less than 1840 units (margin plus one period)
  // before the clip and 1000 after it.
  if (m_dotted && !m_clip.IsEmpty()) {
    // Only the connectors' lines are dotted, and they are vertical or level.
    const int margin = 1000;
    if (p_x1 == p_x2) {
      ClipDashed(p_y1, p_y2, m_clip.GetTop() - margin, m_clip.GetBottom() + margin);
    } else if (p_y1 == p_y2) {
      ClipDashed(p_x1, p_x2, m_clip.GetLeft() - margin, m_clip.GetRight() + margin);
    }
  }
  m_dc.DrawLine(p_x1, p_y1, p_x2, p_y2);
}

void zlwDCPainter::SetBrush(const wxColour &p_colour) {
  // An invalid colour leaves the DC's brush as it was.
  if (p_colour.IsOk()) {
    m_dc.SetBrush(*wxTheBrushList->FindOrCreateBrush(p_colour, wxBRUSHSTYLE_SOLID));
  }
}

// The extent goes unused here, as the DC lays out the text itself; zlwBoundsPainter is the one
// that builds its box from it.
void zlwDCPainter::Text(const wxString &p_text, int p_x, int p_y, const wxSize &,
                        const wxFont &p_font, const wxColour &p_colour) {
  if (p_text.empty() || !ShowsText(p_font)) {
    return;
  }
  m_dc.SetFont(p_font);
  m_dc.SetTextForeground(p_colour);
  m_dc.DrawText(p_text, p_x, p_y);
}

void zlwDCPainter::RotatedText(const wxString &p_text, int p_x, int p_y, double p_degrees,
                               const wxSize &, const wxFont &p_font, const wxColour &p_colour) {
  if (p_text.empty() || !ShowsText(p_font)) {
    return;
  }
  m_dc.SetFont(p_font);
  m_dc.SetTextForeground(p_colour);
  m_dc.DrawRotatedText(p_text, p_x, p_y, p_degrees);
}

zlwTextBounds::zlwTextBounds(const wxFont &p_font) : m_font(p_font), m_bitmap(1, 1) {
  // A memory DC measures only with a bitmap selected into it; one pixel is enough, as nothing is
  // drawn. The user scale is left alone, so the sizes are in tree units.
  m_dc.SelectObject(m_bitmap);
  m_dc.SetFont(m_font);
  wxCoord width = 0;
  m_dc.GetTextExtent("X", &width, &m_lineHeight);
  // Measures the ASCII range up front, so that Extent can add up plain labels by table lookup
  // alone. The newline is left out because the loops that add up widths take it as a line break.
  for (int c = 1; c < 128; c++) {
    if (c != '\n') {
      m_dc.GetTextExtent(wxString(wxUniChar(c)), &width, nullptr);
      m_ascii[c] = width;
    }
  }
}

// Characters beyond ASCII are measured at their first use and then kept, so a label in another
// script costs DC calls only once per distinct character.
int zlwTextBounds::Advance(wxUniChar p_char) {
  const wxUniChar::value_type code = p_char.GetValue();
  if (code < 128) {
    return m_ascii[code];
  }
  auto found = m_others.find(code);
  if (found != m_others.end()) {
    return found->second;
  }
  wxCoord width = 0;
  m_dc.GetTextExtent(wxString(p_char), &width, nullptr);
  m_others.emplace(code, width);
  return width;
}

// Adds up the single advances line by line and keeps the widest line. With advances 7, 8 and 6 and
// a line height of 14, "ab\nc" gives 15 by 28.
wxSize zlwTextBounds::Estimate(const wxString &p_text) {
  if (p_text.empty()) {
    return wxSize(0, 0);
  }
  int lines = 1, width = 0, line = 0;
  for (wxUniChar c : p_text) {
    if (c == '\n') {
      lines++;
      width = std::max(width, line);
      line = 0;
    } else {
      line += Advance(c);
    }
  }
  // The last line has no newline to close it, so it is compared here.
  return wxSize(std::max(width, line), lines * m_lineHeight);
}

wxSize zlwTextBounds::Extent(const wxString &p_text) {
  if (p_text.empty()) {
    return wxSize(0, 0);
  }
  // Room for positive kerning and for advances rounded apart.
  const wxSize estimate = Estimate(p_text);
  // The result should be too large rather than too small: a text of 10 characters estimated at 70
  // by 14 becomes 77 by 16. The length counts all lines together, so a text of several lines gets
  // more room than it needs.
  return wxSize(estimate.x + static_cast<int>(p_text.length()) / 2 + 2, estimate.y + 2);
}

// The fast path for UTF-8: while the bytes are ASCII, one byte is one character and the table
// gives its width. The first byte of 128 or more drops the partial sums and starts over on the
// converted text. Both ways must yield the same size for the same text, so a change to the
// allowance in one belongs in the other.
wxSize zlwTextBounds::Extent(const std::string &p_utf8) {
  int lines = 1, width = 0, line = 0;
  for (const char c : p_utf8) {
    const unsigned char code = static_cast<unsigned char>(c);
    if (code >= 128) {
      return Extent(ToWxString(p_utf8));
    }
    if (c == '\n') {
      lines++;
      width = std::max(width, line);
      line = 0;
    } else {
      line += m_ascii[code];
    }
  }
  if (p_utf8.empty()) {
    return wxSize(0, 0);
  }
  // As Extent of a wxString.
  return wxSize(std::max(width, line) + static_cast<int>(p_utf8.size()) / 2 + 2,
                lines * m_lineHeight + 2);
}

// Looks first for a font that shares its data with p_font, a mere pointer comparison, and only
// then for one equal in value, which compares the attributes. The list holds pointers, so a
// reference handed out stays valid when the list grows.
zlwTextBounds &zlwFindTextBounds(zlwTextBoundsList &p_list, const wxFont &p_font) {
  for (auto &bounds : p_list) {
    if (bounds->GetFont().IsSameAs(p_font)) {
      return *bounds;
    }
  }
  for (auto &bounds : p_list) {
    if (bounds->GetFont() == p_font) {
      return *bounds;
    }
  }
  p_list.push_back(std::make_unique<zlwTextBounds>(p_font));
  return *p_list.back();
}

// Remembers the last four fonts looked up, enough for the label, hint, payoff and fraction fonts
// that painting an entry uses; a fifth replaces the oldest slot in turn. The key is the address of
// the font's data, so the fonts must live as long as the painter uses them.
zlwTextBounds &zlwBoundsPainter::Bounds(const wxFont &p_font) {
  const wxObjectRefData *font = p_font.GetRefData();
  for (const Recent &recent : m_recent) {
    if (recent.bounds != nullptr && recent.font == font) {
      return *recent.bounds;
    }
  }
  Recent &recent = m_recent[m_nextRecent];
  m_nextRecent = (m_nextRecent + 1) % 4;
  recent.font = font;
  recent.bounds = &zlwFindTextBounds(m_fonts, p_font);
  return *recent.bounds;
}

wxSize zlwBoundsPainter::TextExtent(const std::string &p_text, const wxFont &p_font) {
  return Bounds(p_font).Extent(p_text);
}

void zlwBoundsPainter::Text(const std::string &p_text, int p_x, int p_y, const wxSize &p_extent,
                            const wxFont &, const wxColour &) {
  // A blank text must not stretch the bounds to its anchor, so boxes without area are dropped.
  if (!p_text.empty() && p_extent.x > 0 && p_extent.y > 0) {
    Add(wxRect(wxPoint(p_x, p_y), p_extent));
  }
}

wxSize zlwBoundsPainter::TextExtent(const wxString &p_text, const wxFont &p_font) {
  if (p_text.empty()) {
    return wxSize(0, 0);
  }
  return Bounds(p_font).Extent(p_text);
}

void zlwBoundsPainter::Add(const wxRect &p_rect) {
  zlwGrowBox(m_bounds, p_rect);
}

namespace {

// How far a stroke may reach beyond its geometry: half the widest pen the
// tree uses (the selected node's), and a pixel of rounding.
const int StrokeMargin = 4;

} // namespace

void zlwBoundsPainter::Line(int p_x1, int p_y1, int p_x2, int p_y2) {
  // A pen of 6 needs 3 + 1 = 4, which the fixed margin covers; a pen of 10 gets 6. A level line
  // from (10, 20) to (50, 20) with a pen of 3 thus counts as the box with corners (6, 16) and (54,
  // 24), both included.
  const int margin = std::max(StrokeMargin, m_penWidth / 2 + 1);
  Add(wxRect(wxPoint(std::min(p_x1, p_x2) - margin, std::min(p_y1, p_y2) - margin),
             wxPoint(std::max(p_x1, p_x2) + margin, std::max(p_y1, p_y2) + margin)));
}

void zlwBoundsPainter::Rectangle(int p_x, int p_y, int p_width, int p_height) {
  const int margin = std::max(StrokeMargin, m_penWidth / 2 + 1);
  Add(wxRect(p_x - margin, p_y - margin, p_width + 2 * margin, p_height + 2 * margin));
}

void zlwBoundsPainter::Polygon(int p_count, const wxPoint p_points[]) {
  // The closing side needs no step of its own: its two ends are already in the bounds, and a box
  // that holds both ends holds the line between them.
  for (int i = 0; i + 1 < p_count; i++) {
    Line(p_points[i].x, p_points[i].y, p_points[i + 1].x, p_points[i + 1].y);
  }
}

void zlwBoundsPainter::Text(const wxString &p_text, int p_x, int p_y, const wxSize &p_extent,
                            const wxFont &, const wxColour &) {
  if (!p_text.empty() && p_extent.x > 0 && p_extent.y > 0) {
    Add(wxRect(wxPoint(p_x, p_y), p_extent));
  }
}

void zlwBoundsPainter::RotatedText(const wxString &p_text, int p_x, int p_y, double,
                                   const wxSize &p_extent, const wxFont &, const wxColour &) {
  if (!p_text.empty() && p_extent.x > 0 && p_extent.y > 0) {
    // The text turns about its anchor.
    const int reach = p_extent.x + p_extent.y;
    Add(wxRect(p_x - reach, p_y - reach, 2 * reach, 2 * reach));
  }
}

//========================================================================
//                            Nodes and branches
//========================================================================

namespace {

// p_point is the left end of the fraction bar, and the result is the place for the next payoff.
// The bar takes the pen already set, so the caller chooses it. With a numerator 8 wide and a
// denominator 16 wide the bar runs to x + 20, the numerator starts at x + 6, the denominator at x
// + 2, and the next payoff at x + 30.
wxPoint PaintFraction(zlwTreePainter &p_painter, const wxPoint &p_point, const Rational &p_value,
                      const wxFont &p_font, const wxColour &p_colour) {
  const std::string numerator = ToText(p_value.numerator());
  const std::string denominator = ToText(p_value.denominator());
  const wxSize num = p_painter.TextExtent(numerator, p_font);
  const wxSize den = p_painter.TextExtent(denominator, p_font);
  const int width = std::max(num.x, den.x);
  const int x = p_point.x, y = p_point.y;
  // Pens never get thinner than a pixel, so without this test the bar would remain after its
  // digits are gone.
  if (p_painter.ShowsText(p_font)) {
    p_painter.Line(x, y, x + width + 4, y);
  }
  p_painter.Text(numerator, x + (width - num.x) / 2 + 2, y - num.y - 2, num, p_font, p_colour);
  p_painter.Text(denominator, x + (width - den.x) / 2 + 2, y + 2, den, p_font, p_colour);
  return wxPoint(x + width + 14, y);
}

} // namespace

// The bar is drawn with the pen the DC has at the call, the digits in its text colour.
wxPoint DrawFraction(wxDC &p_dc, wxPoint p_point, const Rational &p_value) {
  zlwDCPainter painter(p_dc);
  return PaintFraction(painter, p_point, p_value, zlwTreeLayout::FractionFont(),
                       p_dc.GetTextForeground());
}

void zlwNodeEntry::Draw(wxDC &p_dc, const GameNode &p_selection, bool p_noHints) const {
  zlwDCPainter painter(p_dc);
  Paint(painter, p_selection, p_noHints);
}

// Only for an entry with a parent, as the branch starts at the parent's token.
void zlwNodeEntry::DrawIncomingBranch(wxDC &p_dc) const {
  zlwDCPainter painter(p_dc);
  PaintIncomingBranch(painter);
}

void zlwNodeEntry::DrawOutcome(wxDC &p_dc, bool p_noHints) const {
  zlwDCPainter painter(p_dc);
  PaintOutcome(painter, p_noHints);
}

wxRect zlwNodeEntry::Paint(zlwTreePainter &p_painter, const GameNode &p_selection,
                           bool p_noHints) const {
  // The root has child number 0 and no incoming branch; the test keeps PaintIncomingBranch from
  // using a parent that is not there.
  if (m_childNumber > 0 && m_inSupport) {
    PaintIncomingBranch(p_painter);
  } else if (p_painter.StoresBoxes()) {
    // Label boxes from an earlier painting would otherwise outlive the branch.
    m_branchAboveRect = m_branchBelowRect = wxRect();
  }

  const int x = m_x, y = m_y, s = m_size;
  const bool selected = m_node == p_selection;
  // The selection shows at any size.
  const int token = (selected || p_painter.Shows(s)) ? m_token : -1;
  if (token >= 0) {
    p_painter.SetPen(m_color, selected ? 6 : 3, wxPENSTYLE_SOLID);
  }
  // With -1 only the token is skipped; labels and outcome still go to the painter, which decides
  // by their font.
  switch (token) {
  case -1:
    break;
  case ZLW_NODE_LINE:
    p_painter.Line(x, y, x + s, y);
    if (m_branchStyle == ZLW_BRANCH_STYLE_FORKTINE) {
      p_painter.SetBrush(wxColour());
      p_painter.Ellipse(x - 1, y - 1, 3, 3);
    }
    break;
  // The node's point is the middle of the token's left edge: the token spans x to x + s and
  // reaches s / 2 above and below y.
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
  // A token value without a case of its own is drawn as a hollow circle.
  default:
    p_painter.SetBrush(*wxWHITE);
    p_painter.Ellipse(x, y - s / 2, s, s);
    break;
  }

  // Centred on the token, so a label wider than the token sticks out on both sides: 50 wide over a
  // token of 20, it starts at x - 15.
  const wxSize above = p_painter.TextExtent(m_nodeAboveLabel, LabelFont());
  p_painter.Text(m_nodeAboveLabel, x + (s - above.x) / 2, y - above.y - 9, above,
                 LabelFont(), m_color);
  const wxSize below = p_painter.TextExtent(m_nodeBelowLabel, LabelFont());
  p_painter.Text(m_nodeBelowLabel, x + (s - below.x) / 2, y + 9, below, LabelFont(),
                 m_color);

  return PaintOutcome(p_painter, p_noHints);
}

// Draws from the right edge of the parent's token to this node's point, in the parent's colour
// since the move is the parent's. The entry must have a parent.
void zlwNodeEntry::PaintIncomingBranch(zlwTreePainter &p_painter) const {
  const zlwNodeEntry &parent = *m_parent;
  const int xStart = parent.m_x + parent.m_size, yStart = parent.m_y;
  const int xEnd = m_x, yEnd = m_y;
  const wxColour &colour = parent.m_color;
  const double prob = m_actionProb;
  const bool store = p_painter.StoresBoxes();
  p_painter.SetPen(colour, 4, wxPENSTYLE_SOLID);

  // A forked branch has a slanted tine of the branch length and then a level stretch to the node;
  // the labels sit above and below the level stretch and need no rotation.
  if (m_branchStyle != ZLW_BRANCH_STYLE_LINE) {
    const int length = m_branchLength;
    p_painter.Line(xStart, yStart, xStart + length, yEnd);
    p_painter.Line(xStart + length, yEnd, xEnd, yEnd);
    // A negative probability stands for none and draws no bar. Otherwise the bar covers that share
    // of the tine only: length 60, a rise of 40 and probability 0.25 give a bar 15 across and 10
    // up.
    if (prob >= 0.0) {
      p_painter.SetPen(*wxBLACK, 2, wxPENSTYLE_SOLID);
      p_painter.Line(xStart, yStart, xStart + static_cast<int>(length * prob),
                     yStart + static_cast<int>(prob * (yEnd - yStart)));
    }
    const wxSize above = p_painter.TextExtent(m_branchAboveLabel, LabelFont());
    const wxRect aboveRect(xStart + length + 3, yEnd - above.y - 3, above.x, above.y);
    p_painter.Text(m_branchAboveLabel, aboveRect.x, aboveRect.y, above, LabelFont(),
                   colour);
    const wxSize below = p_painter.TextExtent(m_branchBelowLabel, LabelFont());
    const wxRect belowRect(xStart + length + 3, yEnd + 3, below.x, below.y);
    p_painter.Text(m_branchBelowLabel, belowRect.x, belowRect.y, below, LabelFont(),
                   colour);
    if (store) {
      m_branchAboveRect = aboveRect;
      m_branchBelowRect = belowRect;
    }
    return;
  }

  const int dx = xEnd - xStart, dy = yEnd - yStart;
  p_painter.Line(xStart, yStart, xEnd, yEnd);
  if (prob >= 0.0) {
    p_painter.SetPen(*wxBLACK, 4, wxPENSTYLE_SOLID);
    p_painter.Line(xStart, yStart, xStart + static_cast<int>(dx * prob),
                   yStart + static_cast<int>(prob * dy));
  }
  // A branch without horizontal run (branch length 0) stands vertical: its
  // labels take no slope.
  const double theta = (dx != 0) ? -std::atan(static_cast<double>(dy) / dx)
                                 : (dy > 0 ? -M_PI / 2 : (dy < 0 ? M_PI / 2 : 0.0));
  // Rotated text takes its angle counterclockwise while y grows downward, hence the minus in
  // theta: a child 30 right of and 30 below the parent's token gives about -45 degrees.
  const double degrees = theta * 180 / 3.14159;
  const int xbar = (xStart + xEnd) / 2, ybar = (yStart + yEnd) / 2;
  // How far the branch climbs or falls over half a label's width, truncated toward zero. The
  // product comes before the division, or integer division would lose most slopes: 20 * 50 / 100
  // is 10.
  auto slope = [&](int p_width) { return (dx != 0) ? (p_width / 2) * dy / dx : 0; };
  const bool rotated = m_branchLabel != ZLW_BRANCH_LABEL_HORIZONTAL;
  const bool down = yStart < yEnd;

  const wxSize above = p_painter.TextExtent(m_branchAboveLabel, LabelFont());
  wxRect aboveRect;
  // The anchor is the text's upper left corner, so it goes back half the width along the branch
  // and one height away from it. With theta 0 this is (xbar - width / 2, ybar - height).
  if (rotated) {
    p_painter.RotatedText(
        m_branchAboveLabel,
        static_cast<int>(xbar - above.y * std::sin(theta) - 0.5 * above.x * std::cos(theta)),
        static_cast<int>(ybar - above.y * std::cos(theta) + 0.5 * above.x * std::sin(theta)),
        degrees, above, LabelFont(), colour);
  } else {
    // On a rising branch k is negative, so both cases lift the label by its size. A label 40 wide
    // on a branch with dx 100 and dy 50 has k = 10, and its lower left corner just meets the line.
    const int k = slope(above.x);
    aboveRect = wxRect(xbar - above.x / 2, down ? ybar - above.y - k : ybar - above.y + k, above.x,
                       above.y);
    p_painter.Text(m_branchAboveLabel, aboveRect.x, aboveRect.y, above, LabelFont(),
                   colour);
  }

  const wxSize below = p_painter.TextExtent(m_branchBelowLabel, LabelFont());
  wxRect belowRect;
  if (rotated) {
    p_painter.RotatedText(m_branchBelowLabel,
                          static_cast<int>(xbar - 0.5 * below.x * std::cos(theta)),
                          static_cast<int>(ybar + 0.5 * below.x * std::sin(theta)), degrees,
                          below, LabelFont(), colour);
  } else {
    // The mirror image of the label above: both cases push it down, until its upper corner meets
    // the line.
    const int k = slope(below.x);
    belowRect = wxRect(xbar - below.x / 2, down ? ybar + k : ybar - k, below.x, below.y);
    p_painter.Text(m_branchBelowLabel, belowRect.x, belowRect.y, below, LabelFont(),
                   colour);
  }
  // Rotated labels have no upright box, so for them the stored rectangles are empty.
  if (store) {
    m_branchAboveRect = aboveRect;
    m_branchBelowRect = belowRect;
  }
}

wxRect zlwNodeEntry::PaintOutcome(zlwTreePainter &p_painter, bool p_noHints) const {
  const bool store = p_painter.StoresBoxes();
  const int left = m_x + m_size + 20;
  int px = left, py = m_y;
  const GameOutcome outcome = m_node->GetOutcome();
  if (!outcome) {
    // With hints off a node without an outcome paints nothing and leaves its stored boxes as they
    // are.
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
      m_payoffRect = Array<wxRect>();
    }
    return rect;
  }

  Array<wxRect> payoffs;
  // Holds until a plain payoff sets a height, as when the outcome consists of fractions only.
  int height = 25;
  const int players = m_node->GetGame()->NumPlayers();
  for (int pl = 1; pl <= players; pl++) {
    const wxColour &colour = m_style->GetPlayerColor(pl);
    const Number &payoff = outcome->GetPayoff(pl);
    const std::string &text = static_cast<const std::string &>(payoff);
    // The text decides the form: "1/2" is drawn as a fraction, while "0.5" stays a decimal.
    if (text.find('/') == std::string::npos) {
      const wxFont &font = m_layout->m_payoffFont;
      // An empty text (a file may hold one) still gets a box to click.
      static const std::string zero("0");
      const wxSize extent = p_painter.TextExtent(text.empty() ? zero : text, font);
      p_painter.Text(text, px, py - extent.y / 2, extent, font, colour);
      if (store) {
        // Five units more on either side, half the gap of 10, so that the boxes of neighbouring
        // plain payoffs meet without a gap.
        payoffs.Append(wxRect(px - 5, py - extent.y / 2, extent.x + 10, extent.y));
      }
      // The last plain payoff sets the height of the outcome's box; a fraction leaves it alone and
      // takes it over for its own box.
      height = extent.y;
      px += extent.x + 10;
    } else {
      p_painter.SetPen(colour, 1, wxPENSTYLE_SOLID);
      const wxPoint next =
          PaintFraction(p_painter, wxPoint(px, py), static_cast<const Rational &>(payoff),
                        m_layout->m_fractionFont, colour);
      if (store) {
        payoffs.Append(wxRect(px - 5, next.y - height / 2, next.x - px + 10, height));
      }
      px = next.x;
      py = next.y;
    }
  }
  if (height == 0) {
    height = 25;
  }
  // The width includes the gap after the last payoff: two payoffs 8 and 16 wide make 18 + 26 = 44.
  const wxRect rect(left, m_y - height / 2, px - left, height);
  if (store) {
    m_payoffRect = payoffs;
    m_outcomeRect = rect;
  }
  return rect;
}

//========================================================================
//                          Connectors and Render
//========================================================================

void zlwTreeLayout::PaintConnector(zlwTreePainter &p_painter, const zlwNodeEntry &p_entry) const {
  // Links an entry to the next member of its set only, so a whole set is joined by the calls for
  // its single members. A dotted line runs from the entry to the height of the next member; if
  // that one is in another column, a short arrow there points toward it.
  const int connect = m_doc->GetStyle().InfosetConnect();
  const zlwNodeEntry *next = p_entry.m_nextMember;
  if (connect == ZLW_INFOSET_CONNECT_NONE || next == nullptr) {
    return;
  }
  const int px = p_entry.m_x, py = p_entry.m_y, nx = next->m_x, ny = next->m_y;
  if (connect == ZLW_INFOSET_CONNECT_SAME && nx != px) {
    return;
  }
  const int spacing = m_infosetSpacing, half = spacing / 2, size = p_entry.m_size;
  const bool bubbles = m_doc->GetStyle().InfosetJoin() != ZLW_INFOSET_JOIN_LINES;
  p_painter.SetPen(p_entry.m_color, 1, wxPENSTYLE_DOT);
  p_painter.Line(px, py, px, ny);
  // Bubbles draw a line along each side of the token instead of a single one.
  if (bubbles) {
    p_painter.Line(px + size, py, px + size, ny);
  }
  if (nx == px) {
    return;
  }
  int start, end;
  if (!bubbles) {
    start = px;
    end = (nx > px) ? px + spacing : px - spacing;
  } else if (nx > px) {
    start = px;
    end = px + size + spacing;
  } else {
    // The arrow starts at the vertical line farther from its tip, so that it crosses both sides of
    // the bubble.
    start = px + size;
    end = px - spacing;
  }
  p_painter.Line(start, ny, end, ny);
  // The arrowhead's strokes run back from the tip, against its direction: with spacing 20 and the
  // tip at 120 on an arrow to the right, they end at 110, 10 above and 10 below.
  const int back = (end >= start) ? -half : half;
  p_painter.Line(end, ny, end + back, ny + half);
  p_painter.Line(end, ny, end + back, ny - half);
}

void zlwTreeLayout::DrawEntry(zlwDCPainter &p_painter, const zlwNodeEntry &p_entry,
                              const GameNode &p_selection, bool p_noHints,
                              bool p_withConnector) const {
  // Painting comes first, because the lines below read the boxes it stores and widen the layout's
  // extents by them.
  p_entry.Paint(p_painter, p_selection, p_noHints);
  if (p_withConnector) {
    PaintConnector(p_painter, p_entry);
  }
  const wxRect &outcome = p_entry.m_outcomeRect;
  m_maxX = std::max(m_maxX, outcome.x + outcome.width - 1);
  Extend(p_entry, outcome);
  Extend(p_entry, p_entry.m_branchAboveRect);
  Extend(p_entry, p_entry.m_branchBelowRect);
  for (int pl = 1; pl <= p_entry.m_payoffRect.Length(); pl++) {
    Extend(p_entry, p_entry.m_payoffRect[pl]);
  }
}

void zlwTreeLayout::Render(wxDC &p_dc, bool p_noHints) const {
  const GameNode selection = m_doc->GetSelectNode();
  // The empty clip turns trimming off, but the font list still makes the painter leave out what is
  // smaller than a pixel.
  zlwDCPainter painter(p_dc, wxRect(), m_fontBounds);
  for (const zlwNodeEntry &entry : m_entries) {
    RenderEntry(painter, entry, selection, p_noHints);
  }
}

void zlwTreeLayout::Render(wxDC &p_dc, bool p_noHints, const wxRect &p_clip) const {
  const GameNode selection = m_doc->GetSelectNode();
  zlwDCPainter painter(p_dc, p_clip, m_fontBounds);
  // The clip is in tree coordinates, like the entries, and serves twice: to choose the entries and
  // to trim their dotted lines.
  for (const zlwNodeEntry *entry : EntriesIn(p_clip)) {
    RenderEntry(painter, *entry, selection, p_noHints);
  }
}

// Both forms of Render pass through here, so a repaint and a full picture follow the same rule on
// which entries appear.
void zlwTreeLayout::RenderEntry(zlwDCPainter &p_painter, const zlwNodeEntry &p_entry,
                                const GameNode &p_selection, bool p_noHints) const {
  // A node with listed children is drawn with its connector; one without
  // is drawn only when it has no children in the game.
  if (p_entry.m_lastChildIndex > 0) {
    DrawEntry(p_painter, p_entry, p_selection, p_noHints, true);
  } else if (p_entry.GetNode()->IsTerminal()) {
    DrawEntry(p_painter, p_entry, p_selection, p_noHints, false);
  }
}
