// What the tree's and the table's lists of computed profiles share
// (zlwBehavProfileList in efgprofile.h, zlwMixedProfileList in
// nfgprofile.h): a read-only sheet that is a view of the document, without
// a cursor frame, with row labels 40 pixels wide and column labels 25 high;
// its fonts and the looks of its cells; the shape of the list that the
// last update made the rows, columns and sizes for; and the catching up of
// a list that was hidden (in a hidden pane) when the document changed,
// which does nothing then and updates once when it is next painted.
//
// A list derives from it, binds nothing itself, and starts its OnUpdate
// with WaitsUntilShown(); clicks on labels and cells come to its
// OnLabelClick and OnCellClick.

#ifndef ZELVON_GUI_PROFILELIST_H
#define ZELVON_GUI_PROFILELIST_H

#include <wx/font.h>

#include "gui/gamedoc.h"
#include "gui/sheet/sheet.h"

class zlwProfileListSheet : public zlwSheet, public zlwGameView {
public:
  // No cursor frame; the sheet has no selection either.
  void DrawCursorCellHighlight(wxDC &, const zlwSheetCellAttr &) override {}

protected:
  // p_sizeByDrawnCells: whether the sheet sizes its rows and columns by the
  // cells it draws (zlwSheet::SetSizeByDrawnCells).
  zlwProfileListSheet(wxWindow *p_parent, zlwGameDocument *p_doc, bool p_sizeByDrawnCells);

  // The list's font, bold for the labels and the current profile.
  static const wxFont &ListFont(bool p_bold);
  // p_attr centred, horizontal and read-only, in the list's font.
  static zlwSheetCellAttr ListAttr(zlwSheetCellAttr p_attr, bool p_bold);

  // True while the list is hidden: the change is noted and waits for the
  // next paint. The first step of every OnUpdate.
  bool WaitsUntilShown();

  // What the rows, columns and sizes of an update were made for.
  struct Shape {
    const void *game = nullptr, *list = nullptr;
    int profiles = -1, decimals = -1, columns = -1, rowsPerProfile = -1;
    // The same list with the same texts, perhaps grown by profiles added
    // at its end.
    bool Holds(const Shape &p_before) const {
      return p_before.profiles >= 0 && profiles >= p_before.profiles && game == p_before.game &&
             list == p_before.list && decimals == p_before.decimals &&
             columns == p_before.columns && rowsPerProfile == p_before.rowsPerProfile;
    }
  };
  // The shape of the document's current list (there must be one) in
  // p_columns columns and p_rowsPerProfile rows per profile.
  Shape CurrentShape(int p_columns, int p_rowsPerProfile = 1) const;

  virtual void OnLabelClick(zlwSheetEvent &p_event) = 0;
  virtual void OnCellClick(zlwSheetEvent &p_event) = 0;

private:
  // Changes came while the list was hidden.
  bool m_stale = false;
};

#endif // ZELVON_GUI_PROFILELIST_H
