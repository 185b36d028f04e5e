// zlwLegendDialog: which text the tree shows above and below each node and
// each action, over the four label settings of the document's display
// style. Each choice's position is the style value; the caller reads the
// four positions after OK and stores them.

#ifndef ZELVON_GUI_DLLEGEND_H
#define ZELVON_GUI_DLLEGEND_H

#include <wx/choice.h>
#include <wx/dialog.h>

#include "gui/style.h"

class zlwLegendDialog : public wxDialog {
public:
  zlwLegendDialog(wxWindow *p_parent, const zlwStyle &p_settings);
  ~zlwLegendDialog() override = default;

  int GetNodeAbove() const { return m_nodeAbove->GetSelection(); }
  int GetNodeBelow() const { return m_nodeBelow->GetSelection(); }
  int GetBranchAbove() const { return m_actionAbove->GetSelection(); }
  int GetBranchBelow() const { return m_actionBelow->GetSelection(); }

private:
  wxChoice *m_nodeAbove, *m_nodeBelow, *m_actionAbove, *m_actionBelow;
};

#endif // ZELVON_GUI_DLLEGEND_H
