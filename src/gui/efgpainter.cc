// The painters of the tree: on a device context, and bounds without one.

#include "gui/efgpainter.h"

#include <algorithm>
#include <cmath>

#include <wx/brush.h>
#include <wx/settings.h>

#include "gui/style.h"
#include "gui/textconv.h"

using namespace Zelvon;

//========================================================================
//                                Painters
//========================================================================

wxSize zlwTreePainter::TextExtent(const std::string &p_text, const wxFont &p_font) {
  // The conversion runs on each call; the call then goes to the virtual wxString overload of the
  // painter at hand.
  return TextExtent(ToWxString(p_text), p_font);
}

void zlwTreePainter::Text(const std::string &p_text, int p_x, int p_y, const wxSize &p_extent,
                          const wxFont &p_font, const wxColour &p_colour) {
  Text(ToWxString(p_text), p_x, p_y, p_extent, p_font, p_colour);
}

namespace {

// The smaller axis decides, so under uneven scales a thing counts as too small as soon as one
// direction shrinks it below a pixel.
double UserScale(const wxDC &p_dc) {
  double scaleX = 1, scaleY = 1;
  p_dc.GetUserScale(&scaleX, &scaleY);
  return std::min(scaleX, scaleY);
}

// The dots of a dotted pen of width 1 or less: one pixel on, three off.
const double DotPeriod = 4;

// What a stretch of dots looks like once its dots blur into one line.
wxColour DotsBlended(const wxColour &p_colour, const wxColour &p_background) {
  // One part ink to three parts paper, as the dots lie; the operands are promoted to int, so the
  // sum cannot overflow, and the added 2 rounds to nearest. Ink 0 on paper 255 gives (0 + 765 + 2)
  // / 4 = 191.
  auto blend = [](unsigned char p_ink, unsigned char p_paper) {
    return static_cast<unsigned char>((p_ink + 3 * p_paper + 2) / 4);
  };
  return wxColour(blend(p_colour.Red(), p_background.Red()),
                  blend(p_colour.Green(), p_background.Green()),
                  blend(p_colour.Blue(), p_background.Blue()));
}

} // namespace

// Without a font list Shows and ShowsText are true at any scale, and the empty clip keeps Line
// from shortening anything. The scale still matters to SetPen.
zlwDCPainter::zlwDCPainter(wxDC &p_dc) : m_dc(p_dc), m_scale(UserScale(p_dc)) {}

// The scale is read once, here, so the DC must have its user scale before the painter is made. The
// font list is kept by pointer and must outlive the painter.
zlwDCPainter::zlwDCPainter(wxDC &p_dc, const wxRect &p_clip, zlwTextBoundsList &p_fonts)
    : m_dc(p_dc), m_clip(p_clip), m_scale(UserScale(p_dc)), m_fonts(&p_fonts) {}

bool zlwDCPainter::Shows(int p_length) const {
  // At scale 0.25 a length of 3 comes to 0.75 pixels and is left out, while 4 comes to exactly 1
  // and shows.
  return m_fonts == nullptr || m_scale >= 1 || p_length * m_scale >= 1;
}

bool zlwDCPainter::ShowsText(const wxFont &p_font) {
  // The scale is tested first, so at full size no font is looked up or measured. A line's height
  // decides, not the text's length, so all texts in a font appear and vanish together.
  return m_fonts == nullptr || m_scale >= 1 ||
         zlwFindTextBounds(*m_fonts, p_font).LineHeight() * m_scale >= 1;
}

wxSize zlwDCPainter::TextExtent(const wxString &p_text, const wxFont &p_font) {
  if (p_text.empty()) {
    return wxSize(0, 0);
  }
  if (!ShowsText(p_font)) {
    // ShowsText is false only when m_fonts is set, so the pointer can be followed here.
    return zlwFindTextBounds(*m_fonts, p_font).Extent(p_text);
  }
  m_dc.SetFont(p_font);
  wxCoord width = 0, height = 0;
  m_dc.GetTextExtent(p_text, &width, &height);
  return wxSize(width, height);
}

void zlwDCPainter::SetPen(const wxColour &p_colour, int p_width, wxPenStyle p_style) {
  // The comparison is with the pen asked for, not the one made, which may differ in width, colour
  // and style. A pen set directly on the DC goes unnoticed here, and the same request would then
  // leave it in place. The initial width of -1 lets the first ordinary request through.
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
  // This holds below a scale of 0.25, where four units cover less than a pixel. With m_dotted
  // cleared, Line also skips its clipping, which only dashes need.
  if (m_dotted && m_fonts != nullptr && DotPeriod * m_scale < 1) {
    // Blended into what lies behind: the background, or the white of
    // paper where it shows through.
    const wxBrush &background = m_dc.GetBackground();
    const bool solid = background.IsOk() && background.GetStyle() == wxBRUSHSTYLE_SOLID;
    colour = DotsBlended(p_colour, solid ? background.GetColour() : *wxWHITE);
    p_style = wxPENSTYLE_SOLID;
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
  // With p_from 0 and p_low 2000 the start moves by 2000 / 840 * 840 = 1680, which leaves it less
  // than one period before the range. The differences are taken in long long because two int
  // coordinates can lie further apart than an int holds.
  const long long period = 840;
  if (p_from <= p_to) {
    if (p_from < p_low) {
      p_from += static_cast<int>((static_cast<long long>(p_low) - p_from) / period * period);
    }
    // The end is cut exactly, since the dots are counted from the start. A stretch wholly outside
    // the range may come out reversed, but it still lies outside or just touches the edge.
    p_to = std::min(p_to, p_high);
  } else {
    if (p_from > p_high) {
      p_from -= static_cast<int>((static_cast<long long>(p_from) - p_high) / period * period);
    }
    p_to = std::max(p_to, p_low);
  }
}

} // namespace

void zlwDCPainter::Line(int p_x1, int p_y1, int p_x2, int p_y2) {
  if (m_dotted && !m_clip.IsEmpty()) {
    // Only the connectors' lines are dotted, and they are vertical or level.
    const int margin = 1000;
    // The coordinates are changed in place and keep their direction, because swapping the ends
    // would count the dots from the other one. The margin keeps the cut ends well away from the
    // visible part.
    if (p_x1 == p_x2) {
      ClipDashed(p_y1, p_y2, m_clip.GetTop() - margin, m_clip.GetBottom() + margin);
    } else if (p_y1 == p_y2) {
      ClipDashed(p_x1, p_x2, m_clip.GetLeft() - margin, m_clip.GetRight() + margin);
    }
  }
  m_dc.DrawLine(p_x1, p_y1, p_x2, p_y2);
}

void zlwDCPainter::SetBrush(const wxColour &p_colour) {
  if (p_colour.IsOk()) {
    m_dc.SetBrush(*wxTheBrushList->FindOrCreateBrush(p_colour, wxBRUSHSTYLE_SOLID));
  }
}

void zlwDCPainter::Text(const wxString &p_text, int p_x, int p_y, const wxSize &,
                        const wxFont &p_font, const wxColour &p_colour) {
  // This is the same test as in TextExtent, so a text that was only bounded there is not drawn
  // here; its bound merely keeps its room.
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
  // A memory DC needs a bitmap selected before it can measure, and one pixel is enough. The bitmap
  // is declared before the DC, so the DC is destroyed first and lets go of it.
  m_dc.SelectObject(m_bitmap);
  m_dc.SetFont(m_font);
  wxCoord width = 0;
  m_dc.GetTextExtent("X", &width, &m_lineHeight);
  // Character 0 and the newline keep an advance of 0; the newline is counted as a line break by
  // the callers.
  for (int c = 1; c < 128; c++) {
    if (c != '\n') {
      m_dc.GetTextExtent(wxString(wxUniChar(c)), &width, nullptr);
      m_ascii[c] = width;
    }
  }
}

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

wxSize zlwTextBounds::Estimate(const wxString &p_text) {
  if (p_text.empty()) {
    return wxSize(0, 0);
  }
  int lines = 1, width = 0, line = 0;
  for (wxUniChar c : p_text) {
    // The widest line counts. With advances of 7, "abc\nde" gives widths 21 and 14, hence 21 by
    // two line heights. The last line has no newline after it, so it enters the maximum at the
    // return.
    if (c == '\n') {
      lines++;
      width = std::max(width, line);
      line = 0;
    } else {
      line += Advance(c);
    }
  }
  return wxSize(std::max(width, line), lines * m_lineHeight);
}

wxSize zlwTextBounds::Extent(const wxString &p_text) {
  if (p_text.empty()) {
    return wxSize(0, 0);
  }
  // Room for positive kerning and for advances rounded apart.
  const wxSize estimate = Estimate(p_text);
  // Ten characters estimated at 70 by 15 become 70 + 5 + 2 = 77 by 17.
  return wxSize(estimate.x + static_cast<int>(p_text.length()) / 2 + 2, estimate.y + 2);
}

// Sums the table's advances in one pass while the bytes are ASCII. The slack must stay equal to
// that of the wxString overload, or the same text would get two extents.
wxSize zlwTextBounds::Extent(const std::string &p_utf8) {
  int lines = 1, width = 0, line = 0;
  for (const char c : p_utf8) {
    const unsigned char code = static_cast<unsigned char>(c);
    if (code >= 128) {
      // From 128 on a byte is only part of a character, so the partial sum is dropped and the
      // whole text is converted and measured anew.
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

// The first pass compares only the shared data pointers, which is cheap; the second compares fonts
// by value, so an equal font made separately does not get its own table. References returned stay
// valid as the list grows, since it holds pointers to the bounds.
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

zlwTextBounds &zlwBoundsPainter::Bounds(const wxFont &p_font) {
  const wxObjectRefData *font = p_font.GetRefData();
  for (const Recent &recent : m_recent) {
    // The test of bounds tells an unused slot from one whose font has no data, as both hold a null
    // font pointer.
    if (recent.bounds != nullptr && recent.font == font) {
      return *recent.bounds;
    }
  }
  // The four slots are overwritten in turn, 0, 1, 2, 3 and 0 again, whichever was used last. The
  // bounds belong to the list; a slot only points to them.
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
  // The extent is taken as given, without a margin, because TextExtent has already added its
  // slack.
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

void zlwBoundsPainter::Add(const wxRect &p_rect) { zlwGrowBox(m_bounds, p_rect); }

namespace {

// How far a stroke may reach beyond its geometry: half the widest pen the
// tree uses (the selected node's), and a pixel of rounding.
const int StrokeMargin = 4;

} // namespace

void zlwBoundsPainter::Line(int p_x1, int p_y1, int p_x2, int p_y2) {
  // Widths up to 7 get the margin of 4; a width of 8 gets 8 / 2 + 1 = 5.
  const int margin = std::max(StrokeMargin, m_penWidth / 2 + 1);
  // A level line from (10, 20) to (50, 20) with margin 4 gives a box over 6 to 54 and 16 to 24,
  // both ends included.
  Add(wxRect(wxPoint(std::min(p_x1, p_x2) - margin, std::min(p_y1, p_y2) - margin),
             wxPoint(std::max(p_x1, p_x2) + margin, std::max(p_y1, p_y2) + margin)));
}

void zlwBoundsPainter::Rectangle(int p_x, int p_y, int p_width, int p_height) {
  const int margin = std::max(StrokeMargin, m_penWidth / 2 + 1);
  Add(wxRect(p_x - margin, p_y - margin, p_width + 2 * margin, p_height + 2 * margin));
}

void zlwBoundsPainter::Polygon(int p_count, const wxPoint p_points[]) {
  // The closing edge is left out, since both its ends are already in the box. Fewer than two
  // points add nothing.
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
    // At any angle the farthest corner is a diagonal away, which is never more than width plus
    // height. For 30 by 12 the diagonal is about 32.3 and the reach 42, giving a square of side
    // 84.
    Add(wxRect(p_x - reach, p_y - reach, 2 * reach, 2 * reach));
  }
}
