// Cell renderers of a zlwSheet: the objects that draw a cell and tell how
// much room its contents need.
//
// A renderer is a zlwSheetCellRendererRefData, held by the reference-counted
// handle zlwSheetCellRenderer: sheets that compute their cells make a new
// renderer for every attribute they return, and the last handle frees it.
// The base class paints the cell's background; zlwSheetCellStringRendererRefData
// adds the cell's text, zlwSheetCellBoolRendererRefData a check box. Every
// renderer class is registered by class name (wxCreateDynamicObject).
//
// A renderer draws into any device context, in the coordinates the sheet
// gives it: rect is the cell's block without its grid lines (CellToRect).

#ifndef ZELVON_GUI_SHEET_SHEETRENDERER_H
#define ZELVON_GUI_SHEET_SHEETRENDERER_H

#include <memory>

#include <wx/arrstr.h>
#include <wx/dc.h>
#include <wx/object.h>

#include "gui/sheet/sheetcoords.h"

class zlwSheet;
class zlwSheetCellAttr;

class zlwSheetCellRendererRefData : public wxObject {
public:
  zlwSheetCellRendererRefData() = default;
  ~zlwSheetCellRendererRefData() override = default;

  // Paints rect with the sheet's selection background when p_isSelected,
  // the attribute's background otherwise, and the system's button face when
  // the sheet is disabled.
  virtual void Draw(zlwSheet &p_sheet, const zlwSheetCellAttr &p_attr, wxDC &p_dc,
                    const wxRect &p_rect, const zlwSheetCoords &p_coords, bool p_isSelected);
  // The room the cell's text takes in the attribute's font, without the
  // padding and grid line that the sheet adds.
  virtual wxSize GetBestSize(zlwSheet &p_sheet, const zlwSheetCellAttr &p_attr, wxDC &p_dc,
                             const zlwSheetCoords &p_coords);
  // The text shown: the sheet's (virtual) GetCellValue.
  virtual wxString GetString(zlwSheet &p_sheet, const zlwSheetCoords &p_coords);
  // Options given as text; the kit's renderers take none.
  virtual void SetParameters(const wxString &p_params);
  virtual zlwSheetCellRendererRefData *Clone() const;

  // The lines of a text: none for the empty text, and no empty line after a
  // final line break.
  static void StringToLines(const wxString &p_text, wxArrayString &p_lines);
  // The width of the widest line and the sum of the line heights in the DC's font.
  static wxSize GetTextBoxSize(wxDC &p_dc, const wxArrayString &p_lines);
  // Draws the lines inside rect, clipped to it, placed by the alignment
  // flags (wxALIGN_*); wxVERTICAL draws them turned a quarter turn
  // counter-clockwise, reading upwards.
  static void DrawTextRectangle(wxDC &p_dc, const wxString &p_text, const wxRect &p_rect,
                                int p_align, int p_orient = wxHORIZONTAL);
  static void DrawTextRectangle(wxDC &p_dc, const wxArrayString &p_lines, const wxRect &p_rect,
                                int p_align, int p_orient = wxHORIZONTAL);

private:
  wxDECLARE_DYNAMIC_CLASS(zlwSheetCellRendererRefData);
};

// The cell's text in the attribute's font, colours and alignment, inside
// the cell less one pixel on every side.
class zlwSheetCellStringRendererRefData : public zlwSheetCellRendererRefData {
public:
  void Draw(zlwSheet &p_sheet, const zlwSheetCellAttr &p_attr, wxDC &p_dc, const wxRect &p_rect,
            const zlwSheetCoords &p_coords, bool p_isSelected) override;
  zlwSheetCellRendererRefData *Clone() const override;

  // Text colours and font for a cell: the selection's colours when
  // selected, the system's grey text on a disabled sheet, else the
  // attribute's; transparent text background.
  static void SetTextColoursAndFont(zlwSheet &p_sheet, const zlwSheetCellAttr &p_attr, wxDC &p_dc,
                                    bool p_isSelected);

private:
  wxDECLARE_DYNAMIC_CLASS(zlwSheetCellStringRendererRefData);
};

// A check box, ticked when the cell's text is neither empty nor "0",
// centred in the cell.
class zlwSheetCellBoolRendererRefData : public zlwSheetCellRendererRefData {
public:
  static constexpr int BoxSize = 13;

  void Draw(zlwSheet &p_sheet, const zlwSheetCellAttr &p_attr, wxDC &p_dc, const wxRect &p_rect,
            const zlwSheetCoords &p_coords, bool p_isSelected) override;
  wxSize GetBestSize(zlwSheet &p_sheet, const zlwSheetCellAttr &p_attr, wxDC &p_dc,
                     const zlwSheetCoords &p_coords) override;
  zlwSheetCellRendererRefData *Clone() const override;

  static bool IsTicked(const wxString &p_value) { return !p_value.empty() && p_value != "0"; }

private:
  wxDECLARE_DYNAMIC_CLASS(zlwSheetCellBoolRendererRefData);
};

// A shared handle of a renderer; a default handle holds none.
class zlwSheetCellRenderer {
public:
  zlwSheetCellRenderer() = default;
  // Takes ownership of p_data.
  explicit zlwSheetCellRenderer(zlwSheetCellRendererRefData *p_data) : m_data(p_data) {}

  bool IsOk() const { return static_cast<bool>(m_data); }
  zlwSheetCellRendererRefData *GetRefData() const { return m_data.get(); }

  void Draw(zlwSheet &p_sheet, const zlwSheetCellAttr &p_attr, wxDC &p_dc, const wxRect &p_rect,
            const zlwSheetCoords &p_coords, bool p_isSelected) const {
    m_data->Draw(p_sheet, p_attr, p_dc, p_rect, p_coords, p_isSelected);
  }
  wxSize GetBestSize(zlwSheet &p_sheet, const zlwSheetCellAttr &p_attr, wxDC &p_dc,
                     const zlwSheetCoords &p_coords) const {
    return m_data->GetBestSize(p_sheet, p_attr, p_dc, p_coords);
  }
  wxString GetString(zlwSheet &p_sheet, const zlwSheetCoords &p_coords) const {
    return m_data->GetString(p_sheet, p_coords);
  }

  bool operator==(const zlwSheetCellRenderer &p_other) const { return m_data == p_other.m_data; }
  bool operator!=(const zlwSheetCellRenderer &p_other) const { return m_data != p_other.m_data; }

private:
  std::shared_ptr<zlwSheetCellRendererRefData> m_data;
};

#endif // ZELVON_GUI_SHEET_SHEETRENDERER_H
