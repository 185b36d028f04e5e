// Stand-in for the behaviour-profile list.

#include "gui/efgprofile.h"

zlwBehavProfileList::zlwBehavProfileList(wxWindow *p_parent, zlwGameDocument *p_doc)
    : zlwSheet(p_parent), zlwGameView(p_doc) {
  CreateGrid(0, 0);
}
