// The look and behaviour of one cell of a zlwSheet: font, alignment, text
// orientation, colours, renderer, editor and the read-only flag.
//
// An attribute is a plain value: copying it copies every setting (the font
// and the renderer and editor handles are shared, which is safe since none
// is changed in place), so a sheet can start from a copy of its default
// attribute and change the copy. Each setting is either set or unset; the
// sheet fills the unset ones of an attribute from the default attribute of
// the cell's kind (MergeWith), and a getter of an unset setting answers a
// neutral value (the normal font, black on white, left and centred, no
// renderer or editor, editable).

#ifndef ZELVON_GUI_SHEET_SHEETATTR_H
#define ZELVON_GUI_SHEET_SHEETATTR_H

#include <wx/colour.h>
#include <wx/defs.h>
#include <wx/font.h>

#include "gui/sheet/sheeteditor.h"
#include "gui/sheet/sheetrenderer.h"

// Alignment within a cell: one horizontal and one vertical value, or
// zlwSHEET_AttrAlignCenter for both; the values are the toolkit's wxALIGN_*.
enum {
  zlwSHEET_AttrAlignLeft = wxALIGN_LEFT,
  zlwSHEET_AttrAlignRight = wxALIGN_RIGHT,
  zlwSHEET_AttrAlignCenterHoriz = wxALIGN_CENTER_HORIZONTAL,
  zlwSHEET_AttrAlignTop = wxALIGN_TOP,
  zlwSHEET_AttrAlignBottom = wxALIGN_BOTTOM,
  zlwSHEET_AttrAlignCenterVert = wxALIGN_CENTER_VERTICAL,
  zlwSHEET_AttrAlignCenter = wxALIGN_CENTER,
  zlwSHEET_AttrAlignHorizMask = wxALIGN_RIGHT | wxALIGN_CENTER_HORIZONTAL,
  zlwSHEET_AttrAlignVertMask = wxALIGN_BOTTOM | wxALIGN_CENTER_VERTICAL
};

// Which attribute zlwSheet::GetAttr answers: the default of the cell's kind,
// the settings stored for the cell alone, or the two merged.
enum zlwSheetAttr_Type { zlwSHEET_AttrDefault, zlwSHEET_AttrCell, zlwSHEET_AttrAny };

class zlwSheetCellAttr {
public:
  zlwSheetCellAttr() = default;

  bool HasFont() const { return Has(FontSet); }
  const wxFont &GetFont() const;
  void SetFont(const wxFont &p_font) {
    m_font = p_font;
    m_set |= FontSet;
  }

  bool HasAlignment() const { return Has(AlignmentSet); }
  // The wxALIGN_* flags, horizontal and vertical together.
  int GetAlignment() const { return Has(AlignmentSet) ? m_alignment : DefaultAlignment; }
  int GetHorizontalAlignment() const { return GetAlignment() & zlwSHEET_AttrAlignHorizMask; }
  int GetVerticalAlignment() const { return GetAlignment() & zlwSHEET_AttrAlignVertMask; }
  void SetAlignment(int p_align) {
    m_alignment = p_align & (zlwSHEET_AttrAlignHorizMask | zlwSHEET_AttrAlignVertMask);
    m_set |= AlignmentSet;
  }
  void SetAlignment(int p_horizontal, int p_vertical) {
    SetAlignment((p_horizontal & zlwSHEET_AttrAlignHorizMask) |
                 (p_vertical & zlwSHEET_AttrAlignVertMask));
  }

  bool HasOrientation() const { return Has(OrientationSet); }
  // wxHORIZONTAL or wxVERTICAL.
  int GetOrientation() const { return Has(OrientationSet) ? m_orientation : wxHORIZONTAL; }
  void SetOrientation(int p_orient) {
    m_orientation = p_orient == wxVERTICAL ? wxVERTICAL : wxHORIZONTAL;
    m_set |= OrientationSet;
  }

  bool HasForegroundColour() const { return Has(ForegroundSet); }
  wxColour GetForegroundColour() const { return Has(ForegroundSet) ? m_foreground : *wxBLACK; }
  void SetForegroundColour(const wxColour &p_colour) {
    m_foreground = p_colour;
    m_set |= ForegroundSet;
  }

  bool HasBackgroundColour() const { return Has(BackgroundSet); }
  wxColour GetBackgroundColour() const { return Has(BackgroundSet) ? m_background : *wxWHITE; }
  void SetBackgroundColour(const wxColour &p_colour) {
    m_background = p_colour;
    m_set |= BackgroundSet;
  }

  bool HasRenderer() const { return Has(RendererSet); }
  const zlwSheetCellRenderer &GetRenderer() const { return m_renderer; }
  void SetRenderer(const zlwSheetCellRenderer &p_renderer) {
    m_renderer = p_renderer;
    m_set |= RendererSet;
  }

  bool HasEditor() const { return Has(EditorSet); }
  const zlwSheetCellEditor &GetEditor() const { return m_editor; }
  void SetEditor(const zlwSheetCellEditor &p_editor) {
    m_editor = p_editor;
    m_set |= EditorSet;
  }

  bool HasReadOnly() const { return Has(ReadOnlySet); }
  bool GetReadOnly() const { return Has(ReadOnlySet) && m_readOnly; }
  void SetReadOnly(bool p_readOnly = true) {
    m_readOnly = p_readOnly;
    m_set |= ReadOnlySet;
  }

  // Whether nothing is set.
  bool IsEmpty() const { return m_set == 0; }
  // Takes every setting of p_defaults that this attribute leaves unset.
  void MergeWith(const zlwSheetCellAttr &p_defaults);

private:
  enum : unsigned {
    FontSet = 1,
    AlignmentSet = 2,
    OrientationSet = 4,
    ForegroundSet = 8,
    BackgroundSet = 16,
    RendererSet = 32,
    EditorSet = 64,
    ReadOnlySet = 128
  };
  static constexpr int DefaultAlignment = wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL;

  bool Has(unsigned p_flag) const { return (m_set & p_flag) != 0; }

  unsigned m_set = 0;
  wxFont m_font;
  int m_alignment = DefaultAlignment;
  int m_orientation = wxHORIZONTAL;
  wxColour m_foreground, m_background;
  zlwSheetCellRenderer m_renderer;
  zlwSheetCellEditor m_editor;
  bool m_readOnly = false;
};

#endif // ZELVON_GUI_SHEET_SHEETATTR_H
