// zlwMixedProfileList: the mixed-strategy profiles of the document's
// current list of computed profiles as a read-only sheet: a row per
// profile, a column per strategy (player 1's first, labelled "1: " and the
// strategy's label, in the player's colour), the probabilities drawn with
// exact fractions stacked. The current profile is bold; a click on a
// profile's row (cell or label) makes it the document's current profile (a
// VIEWS change), a click on the corner asks for none. Without any list of
// profiles a click does nothing.
//
// A view of the document. An update rebuilds the rows and columns when the
// list, the game or the number of decimals has changed; profiles added to
// the same list only add rows. Sizes come from what is painted: rows of one
// height from the list font, all columns one width, from the labels and
// grown to the widest text drawn so far, so neither a long list nor a new
// profile is measured cell by cell. A hidden list waits until it is
// painted (profilelist.h, with what both profile lists share). Texts and
// looks are computed when the sheet asks.

#ifndef ZELVON_GUI_NFGPROFILE_H
#define ZELVON_GUI_NFGPROFILE_H

#include "gui/profilelist.h"

class zlwMixedProfileList : public zlwProfileListSheet {
public:
  zlwMixedProfileList(wxWindow *p_parent, zlwGameDocument *p_doc);
  ~zlwMixedProfileList() override = default;

  void OnUpdate() override;

  wxString GetCellValue(const zlwSheetCoords &p_coords) override;
  zlwSheetCellAttr GetAttr(const zlwSheetCoords &p_coords,
                           zlwSheetAttr_Type p_type = zlwSHEET_AttrAny) const override;

  // The profile (from 1) of a row (from 0).
  int RowToProfile(int p_row) const { return p_row / RowsPerProfile() + 1; }

private:
  int RowsPerProfile() const { return m_showProbs + m_showPayoff; }
  bool IsPayoffRow(int p_row) const { return m_showPayoff != 0 && p_row % 2 == 1; }

  void OnLabelClick(zlwSheetEvent &p_event) override;
  void OnCellClick(zlwSheetEvent &p_event) override;

  // Probability rows per profile, and whether a row of strategy values
  // follows them; one and none.
  int m_showProbs = 1, m_showPayoff = 0;

  // What the rows, columns and sizes of the last update were made for.
  Shape m_sized;
};

#endif // ZELVON_GUI_NFGPROFILE_H
