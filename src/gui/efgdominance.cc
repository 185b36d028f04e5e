/*
 * Adds to the dominance strip a check box that starts from the style's reachable-only setting; a
 * click flips that setting within a document edit and commits it, which refreshes the views.
 */
#include "gui/efgdominance.h"

#include <wx/checkbox.h>

zlwBehavDominanceToolbar::zlwBehavDominanceToolbar(wxWindow *p_parent, zlwGameDocument *p_doc)
    : zlwDominanceToolbar(p_parent, p_doc, "actions") {
  auto *reachable = new wxCheckBox(this, wxID_ANY, "Show only reachable nodes");
  reachable->SetValue(p_doc->GetStyle().RootReachable());
  Bind(wxEVT_COMMAND_CHECKBOX_CLICKED, &zlwBehavDominanceToolbar::OnShowReachable, this,
       reachable->GetId());
  AddControl(reachable);
  Layout();
}

void zlwBehavDominanceToolbar::OnShowReachable(wxCommandEvent &) {
  // No part of the history: the views follow it.
  zlwDocumentEdit edit(m_doc, ZLW_DOC_MODIFIED_NONE);
  zlwStyle &style = m_doc->GetStyle();
  // Flips the stored setting; the box's state is not read.
  style.SetRootReachable(!style.RootReachable());
  edit.Commit();
}
