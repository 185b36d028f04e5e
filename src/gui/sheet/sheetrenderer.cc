/*
 * Paints sheet cells and measures the room their content needs. The base Draw fills the cell's
 * background; the text and check-box renderers call it first and put their content on top, so it
 * would cover that content if called later. Text from GetString is split by StringToLines, and
 * both GetBestSize and DrawTextRectangle work on those lines. The device context is shared state:
 * pens, brushes, fonts and text colours set here stay set after the call.
 */
#include "gui/sheet/sheetrenderer.h"

#include <algorithm>
#include <vector>

#include <wx/brush.h>
#include <wx/pen.h>
#include <wx/settings.h>

#include "gui/sheet/sheet.h"

wxIMPLEMENT_DYNAMIC_CLASS(zlwSheetCellRendererRefData, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(zlwSheetCellStringRendererRefData, zlwSheetCellRendererRefData);
wxIMPLEMENT_DYNAMIC_CLASS(zlwSheetCellBoolRendererRefData, zlwSheetCellRendererRefData);

//----------------------------------------------------------------------------
//                         The renderer base
//----------------------------------------------------------------------------

void zlwSheetCellRendererRefData::Draw(zlwSheet &p_sheet, const zlwSheetCellAttr &p_attr,
                                       wxDC &p_dc, const wxRect &p_rect, const zlwSheetCoords &,
                                       bool p_isSelected) {
  wxColour colour = p_attr.GetBackgroundColour();
  // The sheet's own state: a window disabled only because a modal window
  // (print preview, printing) is open draws as usual, also into printouts.
  if (!p_sheet.IsThisEnabled()) {
    // Disabled wins over selected. SetTextColoursAndFont tests in the same order, so that text and
    // background match; change both together.
    colour = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  } else if (p_isSelected) {
    colour = p_sheet.GetSelectionBackground();
  }
  p_dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
  p_dc.SetPen(*wxTRANSPARENT_PEN);
  p_dc.DrawRectangle(p_rect);
}

wxSize zlwSheetCellRendererRefData::GetBestSize(zlwSheet &p_sheet, const zlwSheetCellAttr &p_attr,
                                                wxDC &p_dc, const zlwSheetCoords &p_coords) {
  wxArrayString lines;
  StringToLines(GetString(p_sheet, p_coords), lines);
  if (lines.empty()) {
    return {0, 0};
  }
  // The font has to be set before measuring, as GetTextExtent goes by the context's current font.
  p_dc.SetFont(p_attr.GetFont());
  const wxSize box = GetTextBoxSize(p_dc, lines);
  // Vertical text is measured as if it were horizontal and then turned: 80 by 15 becomes 15 by 80.
  return p_attr.GetOrientation() == wxVERTICAL ? wxSize(box.y, box.x) : box;
}

wxString zlwSheetCellRendererRefData::GetString(zlwSheet &p_sheet, const zlwSheetCoords &p_coords) {
  return p_sheet.GetCellValue(p_coords);
}

void zlwSheetCellRendererRefData::SetParameters(const wxString &) {}

// A derived class has to override this, or its clone is a plain base renderer that fills the
// background and draws no content.
zlwSheetCellRendererRefData *zlwSheetCellRendererRefData::Clone() const {
  return new zlwSheetCellRendererRefData;
}

void zlwSheetCellRendererRefData::StringToLines(const wxString &p_text, wxArrayString &p_lines) {
  p_lines.clear();
  size_t start = 0;
  // A line break ends a line rather than separating two: "a\r\nb\n" gives "a" and "b". An empty
  // line in the middle is kept, so "a\n\nb" gives three lines, and an empty text gives none.
  while (start < p_text.length()) {
    size_t end = p_text.find('\n', start);
    if (end == wxString::npos) {
      end = p_text.length();
    }
    wxString line = p_text.Mid(start, end - start);
    if (line.EndsWith("\r")) {
      line.RemoveLast();
    }
    p_lines.push_back(line);
    start = end + 1;
  }
}

wxSize zlwSheetCellRendererRefData::GetTextBoxSize(wxDC &p_dc, const wxArrayString &p_lines) {
  wxSize box(0, 0);
  for (const wxString &line : p_lines) {
    wxCoord width = 0, height = 0;
    p_dc.GetTextExtent(line, &width, &height);
    // An empty line can measure 0 high; the font's character height keeps its row.
    // DrawTextRectangle does the same, so the measured and the drawn height agree.
    if (height == 0) {
      height = p_dc.GetCharHeight();
    }
    box.x = std::max(box.x, static_cast<int>(width));
    box.y += height;
  }
  return box;
}

void zlwSheetCellRendererRefData::DrawTextRectangle(wxDC &p_dc, const wxString &p_text,
                                                    const wxRect &p_rect, int p_align,
                                                    int p_orient) {
  wxArrayString lines;
  StringToLines(p_text, lines);
  DrawTextRectangle(p_dc, lines, p_rect, p_align, p_orient);
}

namespace {

// Where a run of p_length pixels starts within p_room pixels from p_start.
int Place(int p_start, int p_room, int p_length, bool p_centre, bool p_end) {
  // Centring wins when both flags are set. A run longer than the room starts before p_start: 70
  // pixels centred in 50 from 10 start at 10 + (50 - 70) / 2 = 0, and the clipper in
  // DrawTextRectangle cuts off both ends.
  if (p_centre) {
    return p_start + (p_room - p_length) / 2;
  }
  return p_end ? p_start + p_room - p_length : p_start;
}

} // namespace

void zlwSheetCellRendererRefData::DrawTextRectangle(wxDC &p_dc, const wxArrayString &p_lines,
                                                    const wxRect &p_rect, int p_align,
                                                    int p_orient) {
  if (p_lines.empty() || p_rect.width <= 0 || p_rect.height <= 0) {
    return;
  }
  // Left and top are 0 in wxWidgets and cannot be tested as flags; they are what remains when no
  // other flag is set.
  const bool centreH = (p_align & wxALIGN_CENTER_HORIZONTAL) != 0;
  const bool right = (p_align & wxALIGN_RIGHT) != 0;
  const bool centreV = (p_align & wxALIGN_CENTER_VERTICAL) != 0;
  const bool bottom = (p_align & wxALIGN_BOTTOM) != 0;
  // Each line is measured once: measuring costs about half as much as drawing.
  std::vector<wxSize> sizes;
  sizes.reserve(p_lines.size());
  int total = 0;
  for (const wxString &line : p_lines) {
    wxCoord width = 0, height = 0;
    p_dc.GetTextExtent(line, &width, &height);
    sizes.emplace_back(width, height > 0 ? height : p_dc.GetCharHeight());
    total += sizes.back().y;
  }
  // Limits drawing to the rectangle until the function returns on either path, so long text does
  // not run into neighbouring cells.
  wxDCClipper clipper(p_dc, p_rect);
  if (p_orient == wxVERTICAL) {
    // Lines read upwards and follow one another to the right.
    int x = Place(p_rect.x, p_rect.width, total, centreH, right);
    for (size_t i = 0; i < p_lines.size(); i++) {
      const int top = Place(p_rect.y, p_rect.height, sizes[i].x, centreV, bottom);
      // Text turned by 90 degrees runs upwards from the given point, so it is placed by its lower
      // end: a length of 60 centred in a height of 100 from 0 has top 20 and is drawn from y = 80.
      // Here sizes[i].x is the extent along y, and sizes[i].y is the step to the next line.
      p_dc.DrawRotatedText(p_lines[i], x, top + sizes[i].x, 90.0);
      x += sizes[i].y;
    }
    return;
  }
  int y = Place(p_rect.y, p_rect.height, total, centreV, bottom);
  for (size_t i = 0; i < p_lines.size(); i++) {
    p_dc.DrawText(p_lines[i], Place(p_rect.x, p_rect.width, sizes[i].x, centreH, right), y);
    y += sizes[i].y;
  }
}

//----------------------------------------------------------------------------
//                         Text and check boxes
//----------------------------------------------------------------------------

void zlwSheetCellStringRendererRefData::SetTextColoursAndFont(zlwSheet &p_sheet,
                                                              const zlwSheetCellAttr &p_attr,
                                                              wxDC &p_dc, bool p_isSelected) {
  // The base Draw has already filled the cell, so the text is drawn without a background of its
  // own.
  p_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  if (!p_sheet.IsThisEnabled()) {
    p_dc.SetTextBackground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    p_dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  } else if (p_isSelected) {
    p_dc.SetTextBackground(p_sheet.GetSelectionBackground());
    p_dc.SetTextForeground(p_sheet.GetSelectionForeground());
  } else {
    p_dc.SetTextBackground(p_attr.GetBackgroundColour());
    p_dc.SetTextForeground(p_attr.GetForegroundColour());
  }
  p_dc.SetFont(p_attr.GetFont());
}

void zlwSheetCellStringRendererRefData::Draw(zlwSheet &p_sheet, const zlwSheetCellAttr &p_attr,
                                             wxDC &p_dc, const wxRect &p_rect,
                                             const zlwSheetCoords &p_coords, bool p_isSelected) {
  zlwSheetCellRendererRefData::Draw(p_sheet, p_attr, p_dc, p_rect, p_coords, p_isSelected);
  SetTextColoursAndFont(p_sheet, p_attr, p_dc, p_isSelected);
  // The rectangle is copied because Deflate changes it in place; one pixel on each side stays free
  // of text.
  DrawTextRectangle(p_dc, GetString(p_sheet, p_coords), wxRect(p_rect).Deflate(1),
                    p_attr.GetAlignment(), p_attr.GetOrientation());
}

zlwSheetCellRendererRefData *zlwSheetCellStringRendererRefData::Clone() const {
  return new zlwSheetCellStringRendererRefData;
}

void zlwSheetCellBoolRendererRefData::Draw(zlwSheet &p_sheet, const zlwSheetCellAttr &p_attr,
                                           wxDC &p_dc, const wxRect &p_rect,
                                           const zlwSheetCoords &p_coords, bool p_isSelected) {
  zlwSheetCellRendererRefData::Draw(p_sheet, p_attr, p_dc, p_rect, p_coords, p_isSelected);
  // Selection changes only the background around the box; the frame and the tick keep the
  // attribute's foreground colour.
  const wxColour colour = p_sheet.IsThisEnabled()
                              ? p_attr.GetForegroundColour()
                              : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
  const int x = p_rect.x + (p_rect.width - BoxSize) / 2;
  const int y = p_rect.y + (p_rect.height - BoxSize) / 2;
  p_dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
  p_dc.SetBrush(*wxWHITE_BRUSH);
  p_dc.DrawRectangle(x, y, BoxSize, BoxSize);
  if (IsTicked(GetString(p_sheet, p_coords))) {
    p_dc.SetPen(wxPen(colour, 2, wxPENSTYLE_SOLID));
    // The tick's corners are fixed offsets from the box's top-left corner and do not scale, so a
    // different BoxSize needs new ones.
    const wxPoint tick[] = {{x + 3, y + 6}, {x + 5, y + 9}, {x + 10, y + 3}};
    p_dc.DrawLines(3, tick);
  }
}

wxSize zlwSheetCellBoolRendererRefData::GetBestSize(zlwSheet &, const zlwSheetCellAttr &, wxDC &,
                                                    const zlwSheetCoords &) {
  // The size is fixed: neither the cell's value nor its font counts.
  return {BoxSize, BoxSize};
}

zlwSheetCellRendererRefData *zlwSheetCellBoolRendererRefData::Clone() const {
  return new zlwSheetCellBoolRendererRefData;
}
