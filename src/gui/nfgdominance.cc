/*
 * Builds the shared dominance toolbar for "strategies" and lays it out.
 */
#include "gui/nfgdominance.h"

zlwStrategyDominanceToolbar::zlwStrategyDominanceToolbar(wxWindow *p_parent, zlwGameDocument *p_doc)
    : zlwDominanceToolbar(p_parent, p_doc, "strategies") {
  Layout();
}
