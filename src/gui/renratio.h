// The cell renderer and editor of exact numbers, for every sheet that shows
// or takes them (the payoff table, the profile lists, the action sheet).
//
// zlwRationalRendererRefData draws a cell text that holds a "/" as a
// stacked fraction, numerator over denominator, centred in the cell in a
// 7-point bold font; any other text it draws plainly in the attribute's
// font and alignment. zlwRationalEditorRefData is the text editor with a
// zlwNumberValidator filtering what is typed; it starts only on a digit,
// "-" or the locale's decimal separator. Neither holds state: sheets make a
// new one for every attribute they return. Both are registered by class name.

#ifndef ZELVON_GUI_RENRATIO_H
#define ZELVON_GUI_RENRATIO_H

#include "gui/sheet/sheet.h"

class zlwRationalRendererRefData : public zlwSheetCellRendererRefData {
public:
  // The base background, then DoDraw.
  void Draw(zlwSheet &p_sheet, const zlwSheetCellAttr &p_attr, wxDC &p_dc, const wxRect &p_rect,
            const zlwSheetCoords &p_coords, bool p_isSelected) override;
  wxSize GetBestSize(zlwSheet &p_sheet, const zlwSheetCellAttr &p_attr, wxDC &p_dc,
                     const zlwSheetCoords &p_coords) override;
  zlwSheetCellRendererRefData *Clone() const override { return new zlwRationalRendererRefData; }

  // The text inside the cell less one pixel on every side: plain, or as a
  // fraction whose bar lies on the middle pixel row, 2 pixels longer on
  // each side than the wider of numerator and denominator.
  void DoDraw(zlwSheet &p_sheet, const zlwSheetCellAttr &p_attr, wxDC &p_dc, const wxRect &p_rect,
              const zlwSheetCoords &p_coords, bool p_isSelected);
  // Transparent text background; the selection's colours when selected,
  // the attribute's otherwise, the button face and grey text on a disabled
  // sheet; the attribute's font.
  void SetTextColoursAndFont(zlwSheet &p_sheet, const zlwSheetCellAttr &p_attr, wxDC &p_dc,
                             bool p_isSelected);
  // Plain text: its text box in the attribute's font, (0, 0) for no text.
  // A fraction: the wider part plus 4, by the two parts' heights, in the
  // fraction font, which it leaves set on the DC.
  wxSize DoGetBestSize(zlwSheet &p_sheet, const zlwSheetCellAttr &p_attr, wxDC &p_dc,
                       const wxString &p_text);

  static wxFont FractionFont();

private:
  wxDECLARE_DYNAMIC_CLASS(zlwRationalRendererRefData);
};

class zlwRationalEditorRefData : public zlwSheetCellTextEditorRefData {
public:
  // The text control, with a validator that filters keystrokes (no bound
  // string, no bounds).
  void CreateEditor(wxWindow *p_parent, wxWindowID p_id, wxEvtHandler *p_evtHandler,
                    zlwSheet *p_sheet) override;
  // The base editor's test (neither Control nor Alt), and a digit, "-" or
  // the decimal separator of the toolkit's current locale.
  bool IsAcceptedKey(wxKeyEvent &p_event) override;
  // Opens with the character for the keys IsAcceptedKey takes; skips others.
  void StartingKey(wxKeyEvent &p_event) override;
  zlwSheetCellEditorRefData *Clone() const override { return new zlwRationalEditorRefData; }

  // Whether a character can start a number, given the decimal separator.
  static bool IsNumberStart(int p_key, const wxString &p_decimalPoint);

private:
  wxDECLARE_DYNAMIC_CLASS(zlwRationalEditorRefData);
};

#endif // ZELVON_GUI_RENRATIO_H
