// Stand-in for the mixed-profile list until the strategic-table view is
// merged: a sheet with no rows that is a view of the document.

#ifndef ZELVON_GUI_NFGPROFILE_H
#define ZELVON_GUI_NFGPROFILE_H

#include "gui/gamedoc.h"
#include "gui/sheet/sheet.h"

class zlwMixedProfileList : public zlwSheet, public zlwGameView {
public:
  zlwMixedProfileList(wxWindow *p_parent, zlwGameDocument *p_doc);

  void OnUpdate() override {}
};

#endif // ZELVON_GUI_NFGPROFILE_H
