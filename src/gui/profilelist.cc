/*
 * Sets up a read-only sheet that lists computed profiles and supplies the fonts, cell attributes
 * and shape record its derived lists build on. A derived OnUpdate calls WaitsUntilShown first; if
 * the list is hidden, m_stale remembers the change, and the paint handler bound in the constructor
 * runs OnUpdate once the list is drawn again.
 */
#include "gui/profilelist.h"

#include "gui/analysis.h"

zlwProfileListSheet::zlwProfileListSheet(wxWindow *p_parent, zlwGameDocument *p_doc,
                                         bool p_sizeByDrawnCells)
    : zlwSheet(p_parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS),
      zlwGameView(p_doc) {
  CreateGrid(0, 0, 0);
  SetRowLabelWidth(40);
  SetColLabelHeight(25);
  SetSizeByDrawnCells(p_sizeByDrawnCells);
  Bind(
      zlwEVT_SHEET_LABEL_LEFT_DOWN, [this](zlwSheetEvent &p_event) { OnLabelClick(p_event); },
      GetId());
  Bind(
      zlwEVT_SHEET_CELL_LEFT_DOWN, [this](zlwSheetEvent &p_event) { OnCellClick(p_event); },
      GetId());
  // A list brought into view catches up with the changes it missed.
  Bind(wxEVT_PAINT, [this](wxPaintEvent &p_event) {
    if (m_stale) {
      OnUpdate();
    }
    // Bound handlers run before the static event table, so the update above comes first and
    // skipping then lets zlwSheet::OnPaint draw the result.
    p_event.Skip();
  });
}

const wxFont &zlwProfileListSheet::ListFont(bool p_bold) {
  static const wxFont normal(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
  static const wxFont bold(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).Bold());
  return p_bold ? bold : normal;
}

zlwSheetCellAttr zlwProfileListSheet::ListAttr(zlwSheetCellAttr p_attr, bool p_bold) {
  p_attr.SetFont(ListFont(p_bold));
  p_attr.SetAlignment(zlwSHEET_AttrAlignCenter, zlwSHEET_AttrAlignCenter);
  p_attr.SetOrientation(wxHORIZONTAL);
  p_attr.SetReadOnly(true);
  return p_attr;
}

bool zlwProfileListSheet::WaitsUntilShown() {
  // An update that runs while the list is shown clears the flag here, which stops the paint
  // handler from updating again on later paints.
  m_stale = IsHiddenInWindow();
  return m_stale;
}

zlwProfileListSheet::Shape zlwProfileListSheet::CurrentShape(int p_columns,
                                                             int p_rowsPerProfile) const {
  const zlwAnalysisOutput &profiles = m_doc->GetProfiles();
  return Shape{static_cast<const Zelvon::GameRep *>(m_doc->GetGame()),
               &profiles,
               profiles.NumProfiles(),
               m_doc->GetStyle().NumDecimals(),
               p_columns,
               p_rowsPerProfile};
}
