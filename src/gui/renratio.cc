/*
 * Draws, measures and edits cells whose text is a number, possibly a fraction. Drawing and
 * measuring branch on the same test, a "/" in the text, and use the same small font for fractions,
 * so that the size reported by DoGetBestSize fits what DoDraw paints. On the editing side
 * IsAcceptedKey decides whether a key may open the editor and StartingKey hands that key to the
 * new control, both by way of IsNumberStart.
 */
#include "gui/renratio.h"

#include <algorithm>

#include <wx/intl.h>

#include "gui/valnumber.h"

wxIMPLEMENT_DYNAMIC_CLASS(zlwRationalRendererRefData, zlwSheetCellRendererRefData);
wxIMPLEMENT_DYNAMIC_CLASS(zlwRationalEditorRefData, zlwSheetCellTextEditorRefData);

//----------------------------------------------------------------------------
//                                Renderer
//----------------------------------------------------------------------------

wxFont zlwRationalRendererRefData::FractionFont() {
  return wxFont(wxFontInfo(7).Family(wxFONTFAMILY_SWISS).Bold());
}

void zlwRationalRendererRefData::Draw(zlwSheet &p_sheet, const zlwSheetCellAttr &p_attr, wxDC &p_dc,
                                      const wxRect &p_rect, const zlwSheetCoords &p_coords,
                                      bool p_isSelected) {
  zlwSheetCellRendererRefData::Draw(p_sheet, p_attr, p_dc, p_rect, p_coords, p_isSelected);
  DoDraw(p_sheet, p_attr, p_dc, p_rect, p_coords, p_isSelected);
}

void zlwRationalRendererRefData::SetTextColoursAndFont(zlwSheet &p_sheet,
                                                       const zlwSheetCellAttr &p_attr, wxDC &p_dc,
                                                       bool p_isSelected) {
  zlwSheetCellStringRendererRefData::SetTextColoursAndFont(p_sheet, p_attr, p_dc, p_isSelected);
}

void zlwRationalRendererRefData::DoDraw(zlwSheet &p_sheet, const zlwSheetCellAttr &p_attr,
                                        wxDC &p_dc, const wxRect &p_rect,
                                        const zlwSheetCoords &p_coords, bool p_isSelected) {
  const wxRect rect = wxRect(p_rect).Deflate(1);
  const wxString text = p_sheet.GetCellValue(p_coords);
  // Comes before the fraction branch because it also sets the attribute's font, which that branch
  // then replaces with its own.
  SetTextColoursAndFont(p_sheet, p_attr, p_dc, p_isSelected);
  if (!text.Contains("/")) {
    DrawTextRectangle(p_dc, text, rect, p_attr.GetAlignment(), wxHORIZONTAL);
    return;
  }
  p_dc.SetFont(FractionFont());
  // The text splits at the first slash: "1/2/3" would show 1 over 2/3.
  const wxString numerator = text.BeforeFirst('/'), denominator = text.AfterFirst('/');
  wxCoord numW = 0, numH = 0, denW = 0, denH = 0;
  p_dc.GetTextExtent(numerator, &numW, &numH);
  p_dc.GetTextExtent(denominator, &denW, &denH);
  const int maxW = std::max(numW, denW);
  // Both parts meet at this row. With rect.y 1 and height 20, mid is 11; a numerator 9 pixels high
  // starts at 2 and the denominator starts at 11.
  const int mid = rect.y + rect.height / 2;
  p_dc.DrawText(numerator, rect.x + (rect.width - numW) / 2, mid - numH);
  p_dc.DrawText(denominator, rect.x + (rect.width - denW) / 2, mid);
  // The bar covers the pixels x0 - 2 .. x0 + maxW + 1 of the middle row. A
  // one-pixel rectangle covers exactly these, where toolkits differ on
  // whether a line's last point is drawn.
  const int x0 = rect.x + (rect.width - maxW) / 2;
  // Filled in the text colour, the bar follows the selected and disabled looks. With x0 at 10 and
  // maxW at 12 it starts at 8 and is 16 wide, covering 8 to 23.
  p_dc.SetPen(*wxTRANSPARENT_PEN);
  p_dc.SetBrush(wxBrush(p_dc.GetTextForeground(), wxBRUSHSTYLE_SOLID));
  p_dc.DrawRectangle(x0 - 2, mid, maxW + 4, 1);
}

wxSize zlwRationalRendererRefData::GetBestSize(zlwSheet &p_sheet, const zlwSheetCellAttr &p_attr,
                                               wxDC &p_dc, const zlwSheetCoords &p_coords) {
  return DoGetBestSize(p_sheet, p_attr, p_dc, p_sheet.GetCellValue(p_coords));
}

wxSize zlwRationalRendererRefData::DoGetBestSize(zlwSheet &, const zlwSheetCellAttr &p_attr,
                                                 wxDC &p_dc, const wxString &p_text) {
  if (!p_text.Contains("/")) {
    wxArrayString lines;
    StringToLines(p_text, lines);
    if (lines.empty()) {
      return {0, 0};
    }
    // The caller's DC may carry another font, as the sheet's measuring DC does, so the font is set
    // before measuring.
    p_dc.SetFont(p_attr.GetFont());
    return GetTextBoxSize(p_dc, lines);
  }
  p_dc.SetFont(FractionFont());
  wxCoord numW = 0, numH = 0, denW = 0, denH = 0;
  p_dc.GetTextExtent(p_text.BeforeFirst('/'), &numW, &numH);
  p_dc.GetTextExtent(p_text.AfterFirst('/'), &denW, &denH);
  // The 4 extra pixels are the bar's overhang of 2 on either side. Parts 7 and 14 wide, both 9
  // high, give (18, 18).
  return {std::max(numW, denW) + 4, numH + denH};
}

//----------------------------------------------------------------------------
//                                 Editor
//----------------------------------------------------------------------------

void zlwRationalEditorRefData::CreateEditor(wxWindow *p_parent, wxWindowID p_id,
                                            wxEvtHandler *p_evtHandler, zlwSheet *p_sheet) {
  zlwSheetCellTextEditorRefData::CreateEditor(p_parent, p_id, p_evtHandler, p_sheet);
  // The base call has to come first, as it makes the control. SetValidator keeps a clone, so the
  // temporary may go.
  if (wxWindow *control = GetControl()) {
    control->SetValidator(zlwNumberValidator(nullptr));
  }
}

bool zlwRationalEditorRefData::IsNumberStart(int p_key, const wxString &p_decimalPoint) {
  // Drops WXK_NONE, which is 0, and characters outside ASCII; a decimal separator beyond ASCII
  // therefore does not start a number.
  if (p_key <= 0 || p_key > 127) {
    return false;
  }
  return (p_key >= '0' && p_key <= '9') || p_key == '-' ||
         wxString(wxUniChar(p_key)) == p_decimalPoint;
}

namespace {

// Asked anew at each key, so a change of the locale takes effect at once.
wxString DecimalPoint() { return wxLocale::GetInfo(wxLOCALE_DECIMAL_POINT, wxLOCALE_CAT_NUMBER); }

} // namespace

bool zlwRationalEditorRefData::IsAcceptedKey(wxKeyEvent &p_event) {
  const int key = p_event.GetUnicodeKey();
  return zlwSheetCellEditorRefData::IsAcceptedKey(p_event) && key != WXK_NONE &&
         IsNumberStart(key, DecimalPoint());
}

void zlwRationalEditorRefData::StartingKey(wxKeyEvent &p_event) {
  const int key = p_event.GetUnicodeKey();
  // A skipped event tells zlwSheet::OnChar that the key was not used, and it then closes the
  // editor without saving.
  if (key != WXK_NONE && IsNumberStart(key, DecimalPoint())) {
    zlwSheetCellTextEditorRefData::StartingKey(p_event);
  } else {
    p_event.Skip();
  }
}
