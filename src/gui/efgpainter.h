// The drawing primitives of the tree view, behind one interface so that the
// same code that draws a node on a device context also bounds what it
// would draw without a device context.
//
// zlwDCPainter draws on a wxDC and measures text there. zlwBoundsPainter
// draws nothing: it grows a rectangle over every primitive (pen widths
// included) and bounds text with zlwTextBounds, which measures each
// character of a font once and never a whole text, so bounding a tree of
// 10^5 nodes costs no text layout. The bounds hold the drawing also where
// glyphs are kerned or shaped, and at any zoom down to what a clip margin
// covers (see zlwTreeLayout::Render).
//
// Below full size the DC painter draws what shows and no more: a dotted
// line whose dots come closer than a device pixel is drawn as a solid
// hairline of the colour the dots blend to, tokens and texts smaller than
// a device pixel are left out (texts are then bounded, not measured), and
// a pen that is set again unchanged is not made anew. At full size and
// above nothing is left out.

#ifndef ZELVON_GUI_EFGPAINTER_H
#define ZELVON_GUI_EFGPAINTER_H

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>
#include <wx/string.h>

class zlwTreePainter {
public:
  virtual ~zlwTreePainter() = default;

  // The extent of a text in a font: the drawn one, or a bound of it.
  virtual wxSize TextExtent(const wxString &p_text, const wxFont &p_font) = 0;
  virtual void SetPen(const wxColour &p_colour, int p_width, wxPenStyle p_style) = 0;
  // A solid brush; an invalid colour keeps the brush the DC holds.
  virtual void SetBrush(const wxColour &p_colour) = 0;
  virtual void Line(int p_x1, int p_y1, int p_x2, int p_y2) = 0;
  virtual void Rectangle(int p_x, int p_y, int p_width, int p_height) = 0;
  virtual void Ellipse(int p_x, int p_y, int p_width, int p_height) = 0;
  virtual void Polygon(int p_count, const wxPoint p_points[]) = 0;
  // p_extent: the text's extent, as TextExtent gave it.
  virtual void Text(const wxString &p_text, int p_x, int p_y, const wxSize &p_extent,
                    const wxFont &p_font, const wxColour &p_colour) = 0;
  // The same for a text of the library's (UTF-8, payoffs and their parts),
  // which a painter that only bounds it need not convert.
  virtual wxSize TextExtent(const std::string &p_text, const wxFont &p_font);
  virtual void Text(const std::string &p_text, int p_x, int p_y, const wxSize &p_extent,
                    const wxFont &p_font, const wxColour &p_colour);
  virtual void RotatedText(const wxString &p_text, int p_x, int p_y, double p_degrees,
                           const wxSize &p_extent, const wxFont &p_font,
                           const wxColour &p_colour) = 0;
  // Whether drawing stores the boxes that the hit tests read.
  virtual bool StoresBoxes() const = 0;
  // Whether a token p_length pixels across, or a text in the font, shows.
  virtual bool Shows(int /*p_length*/) const { return true; }
  virtual bool ShowsText(const wxFont & /*p_font*/) { return true; }
};

// p_box grown to hold p_rect, as wxRect::Union does (an empty one holds
// nothing); inline, for the boxes of every entry of a layout.
inline void zlwGrowBox(wxRect &p_box, const wxRect &p_rect) {
  if (p_rect.IsEmpty()) {
    return;
  }
  if (p_box.IsEmpty()) {
    p_box = p_rect;
    return;
  }
  const int left = std::min(p_box.x, p_rect.x), top = std::min(p_box.y, p_rect.y);
  const int right = std::max(p_box.x + p_box.width, p_rect.x + p_rect.width);
  const int bottom = std::max(p_box.y + p_box.height, p_rect.y + p_rect.height);
  p_box = wxRect(left, top, right - left, bottom - top);
}

class zlwTextBounds;
using zlwTextBoundsList = std::vector<std::unique_ptr<zlwTextBounds>>;
// The bounds of a font in the list, added when it is first asked for.
zlwTextBounds &zlwFindTextBounds(zlwTextBoundsList &p_list, const wxFont &p_font);

class zlwDCPainter : public zlwTreePainter {
public:
  using zlwTreePainter::Text;
  using zlwTreePainter::TextExtent;

  // Draws everything at any scale.
  explicit zlwDCPainter(wxDC &p_dc);
  // What the drawing is for (logical coordinates): dotted lines are drawn
  // only near it, their dots where drawing all of them puts them. Cairo
  // lays out every dash of a line, and a connector may be 10^6 pixels long.
  // Below full size, what is smaller than a pixel is left out; p_fonts
  // bounds the texts left out.
  zlwDCPainter(wxDC &p_dc, const wxRect &p_clip, zlwTextBoundsList &p_fonts);

  wxSize TextExtent(const wxString &p_text, const wxFont &p_font) override;
  void SetPen(const wxColour &p_colour, int p_width, wxPenStyle p_style) override;
  void SetBrush(const wxColour &p_colour) override;
  void Line(int p_x1, int p_y1, int p_x2, int p_y2) override;
  void Rectangle(int p_x, int p_y, int p_width, int p_height) override {
    m_dc.DrawRectangle(p_x, p_y, p_width, p_height);
  }
  void Ellipse(int p_x, int p_y, int p_width, int p_height) override {
    m_dc.DrawEllipse(p_x, p_y, p_width, p_height);
  }
  void Polygon(int p_count, const wxPoint p_points[]) override {
    m_dc.DrawPolygon(p_count, p_points, 0, 0, wxODDEVEN_RULE);
  }
  void Text(const wxString &p_text, int p_x, int p_y, const wxSize &p_extent, const wxFont &p_font,
            const wxColour &p_colour) override;
  void RotatedText(const wxString &p_text, int p_x, int p_y, double p_degrees,
                   const wxSize &p_extent, const wxFont &p_font, const wxColour &p_colour) override;
  bool StoresBoxes() const override { return true; }
  bool Shows(int p_length) const override;
  bool ShowsText(const wxFont &p_font) override;

  wxDC &GetDC() { return m_dc; }

private:
  wxDC &m_dc;
  wxRect m_clip;
  double m_scale = 1;
  zlwTextBoundsList *m_fonts = nullptr;
  bool m_dotted = false;
  // The pen last set, as asked for.
  wxColour m_penColour;
  int m_penWidth = -1;
  wxPenStyle m_penStyle = wxPENSTYLE_INVALID;
};

// A bound of the extent of texts in one font: the sum of the characters'
// advances per line (a little more, for what shaping adds) by the lines'
// height. Characters outside ASCII are measured when first met.
class zlwTextBounds {
public:
  explicit zlwTextBounds(const wxFont &p_font);
  const wxFont &GetFont() const { return m_font; }
  wxSize Extent(const wxString &p_text);
  wxSize Extent(const std::string &p_utf8);
  int LineHeight() const { return m_lineHeight; }

private:
  // The sum of the advances per line by the lines' height.
  wxSize Estimate(const wxString &p_text);
  int Advance(wxUniChar p_char);

  wxFont m_font;
  wxBitmap m_bitmap;
  wxMemoryDC m_dc;
  int m_lineHeight = 0;
  int m_ascii[128] = {};
  std::map<wxUniChar::value_type, int> m_others;
};

class zlwBoundsPainter : public zlwTreePainter {
public:
  // p_fonts: the text bounds of the fonts drawn in, added to on demand.
  explicit zlwBoundsPainter(zlwTextBoundsList &p_fonts) : m_fonts(p_fonts) {}

  wxSize TextExtent(const wxString &p_text, const wxFont &p_font) override;
  wxSize TextExtent(const std::string &p_text, const wxFont &p_font) override;
  void SetPen(const wxColour &, int p_width, wxPenStyle) override { m_penWidth = p_width; }
  void SetBrush(const wxColour &) override {}
  void Line(int p_x1, int p_y1, int p_x2, int p_y2) override;
  void Rectangle(int p_x, int p_y, int p_width, int p_height) override;
  void Ellipse(int p_x, int p_y, int p_width, int p_height) override {
    Rectangle(p_x, p_y, p_width, p_height);
  }
  void Polygon(int p_count, const wxPoint p_points[]) override;
  void Text(const wxString &p_text, int p_x, int p_y, const wxSize &p_extent, const wxFont &,
            const wxColour &) override;
  void Text(const std::string &p_text, int p_x, int p_y, const wxSize &p_extent, const wxFont &,
            const wxColour &) override;
  void RotatedText(const wxString &p_text, int p_x, int p_y, double, const wxSize &p_extent,
                   const wxFont &, const wxColour &) override;
  bool StoresBoxes() const override { return false; }

  // The bound of what was drawn since the last Reset; empty when nothing.
  const wxRect &GetBounds() const { return m_bounds; }
  void Reset() { m_bounds = wxRect(); }

  zlwTextBounds &Bounds(const wxFont &p_font);

private:
  void Add(const wxRect &p_rect);

  zlwTextBoundsList &m_fonts;
  // The fonts last asked for, by their shared data: the texts of a tree
  // come in a few.
  struct Recent {
    const wxObjectRefData *font = nullptr;
    zlwTextBounds *bounds = nullptr;
  };
  Recent m_recent[4];
  int m_nextRecent = 0;
  int m_penWidth = 1;
  wxRect m_bounds;
};

#endif // ZELVON_GUI_EFGPAINTER_H
