// zlwDominanceToolbar: the strip that steps one of the document's dominance
// stacks through its levels: the strength ("strictly", "strictly or
// weakly"), back to the first level, one level back, the level reached, one
// forward, forward as far as elimination goes. The tree's bar (actions) and
// the table's bar (strategies) derive from it and name the stack it steps.
//
// Each button is one document operation, recorded as a VIEWS change. As a
// view the bar refreshes its buttons and level text at every change; the
// strength choice changes only by the user.

#ifndef ZELVON_GUI_DOMINANCEBAR_H
#define ZELVON_GUI_DOMINANCEBAR_H

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "gui/gamedoc.h"

class zlwDominanceToolbar : public wxPanel, public zlwGameView {
public:
  // Buttons enabled where they would change the level, and the level text.
  void OnUpdate() override;

  wxButton *GetTopButton() const { return m_topButton; }
  wxButton *GetPrevButton() const { return m_prevButton; }
  wxButton *GetNextButton() const { return m_nextButton; }
  wxButton *GetAllButton() const { return m_allButton; }
  wxStaticText *GetLevelText() const { return m_level; }

protected:
  // p_items names what the stack hides ("actions", "strategies").
  zlwDominanceToolbar(wxWindow *p_parent, zlwGameDocument *p_doc, const wxString &p_items);

  // The stack the bar steps.
  virtual int GetLevel() const = 0;
  virtual bool CanEliminate() const = 0;
  virtual void SetStrict(bool p_strict) = 0;
  virtual void TopLevel() = 0;
  virtual void PreviousLevel() = 0;
  virtual bool NextLevel() = 0;

  // Controls of a derived bar go after the common ones.
  void AddControl(wxWindow *p_control);

private:
  wxBoxSizer *m_sizer;
  wxString m_allShown;
  wxButton *m_topButton, *m_prevButton, *m_nextButton, *m_allButton;
  wxStaticText *m_level;
};

#endif // ZELVON_GUI_DOMINANCEBAR_H
