// Stand-in for the mixed-profile list.

#include "gui/nfgprofile.h"

zlwMixedProfileList::zlwMixedProfileList(wxWindow *p_parent, zlwGameDocument *p_doc)
    : zlwSheet(p_parent), zlwGameView(p_doc) {
  CreateGrid(0, 0);
}
