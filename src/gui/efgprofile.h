// Stand-in for the behaviour-profile list until the game-tree view is
// merged: a sheet with no rows that is a view of the document.

#ifndef ZELVON_GUI_EFGPROFILE_H
#define ZELVON_GUI_EFGPROFILE_H

#include "gui/gamedoc.h"
#include "gui/sheet/sheet.h"

class zlwBehavProfileList : public zlwSheet, public zlwGameView {
public:
  zlwBehavProfileList(wxWindow *p_parent, zlwGameDocument *p_doc);

  void OnUpdate() override {}
};

#endif // ZELVON_GUI_EFGPROFILE_H
