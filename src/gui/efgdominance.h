// zlwBehavDominanceToolbar: the strip across the top of the tree panel for
// eliminating dominated actions step by step: the strength (strict, or
// strict or weak), back to the first level, one level back, one forward,
// forward as far as elimination goes, the level reached, and whether the
// tree shows only the nodes the current support reaches.
//
// The levels belong to the document (its behaviour dominance stack); each
// button is one document operation, recorded as a VIEWS change, while the
// reachable-only box only refreshes the views (it is no undo step). As a
// view the toolbar refreshes its buttons and level text at every change;
// the strength choice and the box change only by the user.

#ifndef ZELVON_GUI_EFGDOMINANCE_H
#define ZELVON_GUI_EFGDOMINANCE_H

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include "gui/gamedoc.h"

class wxChoice;
class wxCheckBox;

class zlwBehavDominanceToolbar : public wxPanel, public zlwGameView {
public:
  zlwBehavDominanceToolbar(wxWindow *p_parent, zlwGameDocument *p_doc);

  void OnUpdate() override;

  wxButton *GetTopButton() const { return m_topButton; }
  wxButton *GetPrevButton() const { return m_prevButton; }
  wxButton *GetNextButton() const { return m_nextButton; }
  wxButton *GetAllButton() const { return m_allButton; }
  wxStaticText *GetLevelText() const { return m_level; }

private:
  void OnStrength(wxCommandEvent &p_event);
  void OnTopLevel(wxCommandEvent &);
  void OnPreviousLevel(wxCommandEvent &);
  void OnNextLevel(wxCommandEvent &);
  void OnLastLevel(wxCommandEvent &);
  void OnShowReachable(wxCommandEvent &);

  wxButton *m_topButton, *m_prevButton, *m_nextButton, *m_allButton;
  wxStaticText *m_level;
};

#endif // ZELVON_GUI_EFGDOMINANCE_H
