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

#include "gui/dominancebar.h"

class zlwBehavDominanceToolbar : public zlwDominanceToolbar {
public:
  zlwBehavDominanceToolbar(wxWindow *p_parent, zlwGameDocument *p_doc);

private:
  int GetLevel() const override { return m_doc->GetBehavElimLevel(); }
  bool CanEliminate() const override { return m_doc->CanBehavElim(); }
  void SetStrict(bool p_strict) override { m_doc->SetBehavElimStrength(p_strict); }
  void TopLevel() override { m_doc->TopBehavElimLevel(); }
  void PreviousLevel() override { m_doc->PreviousBehavElimLevel(); }
  bool NextLevel() override { return m_doc->NextBehavElimLevel(); }

  void OnShowReachable(wxCommandEvent &);
};

#endif // ZELVON_GUI_EFGDOMINANCE_H
