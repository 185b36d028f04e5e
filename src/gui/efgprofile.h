// zlwBehavProfileList: the behaviour profiles of the document's current
// profile list as a read-only sheet: a row per profile, a column per
// action of the personal players in behaviour-profile order, the
// probability of the action in each cell (fractions stacked). The current
// profile is bold; columns take their player's colour, and consecutive
// information sets of a player alternate between two shades. A click on a
// row makes its profile current; a click on an action's label selects the
// first node of its information set.
//
// A view of the document: each change brings the rows and columns in line
// with the current list (both go when the document has no list). Sizes
// come from what is painted: rows of one height from the list font,
// columns from their labels, grown to the widest text drawn so far, and
// started again only when the list, the game or the number of decimals
// changes; so neither a long list nor a new profile is measured cell by
// cell. A hidden list waits until it is painted (profilelist.h, with what
// both profile lists share).
//
// Cost: the actions are listed once per list or game; a cell's text asks
// the profile list for it (the list finds the action by its index in the
// game, linear in the information sets); a paint measures the cells it
// draws.

#ifndef ZELVON_GUI_EFGPROFILE_H
#define ZELVON_GUI_EFGPROFILE_H

#include <vector>

#include "gui/profilelist.h"
#include "libzelvon/game.h"

class zlwBehavProfileList : public zlwProfileListSheet {
public:
  zlwBehavProfileList(wxWindow *p_parent, zlwGameDocument *p_doc);
  ~zlwBehavProfileList() override;

  void OnUpdate() override;

  wxString GetCellValue(const zlwSheetCoords &p_coords) override;
  zlwSheetCellAttr GetAttr(const zlwSheetCoords &p_coords,
                           zlwSheetAttr_Type p_type = zlwSHEET_AttrAny) const override;

private:
  // The action of a column (from 0), null beyond the last.
  Zelvon::GameAction ActionAt(int p_col) const;
  void OnLabelClick(zlwSheetEvent &p_event) override;
  void OnCellClick(zlwSheetEvent &p_event) override;

  // The game's actions in behaviour-profile order, as of the last update.
  std::vector<Zelvon::GameAction> m_actions;
  // What the rows, columns and sizes of the last update were made for.
  Shape m_sized;
};

#endif // ZELVON_GUI_EFGPROFILE_H
