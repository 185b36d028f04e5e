// zlwStrategyDominanceToolbar: the strip across the top of the strategic
// panel for eliminating dominated strategies step by step: the strength
// (strict, or strict or weak), back to the first level, one level back,
// the level reached, one forward, forward as far as elimination goes.
// While it is shown the table crosses out the dominated strategies of the
// level shown.
//
// The levels belong to the document (its strategy dominance stack); each
// button is one document operation, recorded as a VIEWS change. As a view
// the toolbar refreshes its buttons and level text at every change; the
// strength choice changes only by the user.

#ifndef ZELVON_GUI_NFGDOMINANCE_H
#define ZELVON_GUI_NFGDOMINANCE_H

#include "gui/dominancebar.h"

class zlwStrategyDominanceToolbar : public zlwDominanceToolbar {
public:
  zlwStrategyDominanceToolbar(wxWindow *p_parent, zlwGameDocument *p_doc);

private:
  int GetLevel() const override { return m_doc->GetStrategyElimLevel(); }
  bool CanEliminate() const override { return m_doc->CanStrategyElim(); }
  void SetStrict(bool p_strict) override { m_doc->SetStrategyElimStrength(p_strict); }
  void TopLevel() override { m_doc->TopStrategyElimLevel(); }
  void PreviousLevel() override { m_doc->PreviousStrategyElimLevel(); }
  bool NextLevel() override { return m_doc->NextStrategyElimLevel(); }
};

#endif // ZELVON_GUI_NFGDOMINANCE_H
