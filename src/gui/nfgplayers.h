// The table's player toolbar, the strip of player panels down the left of
// the table (the strip and the player panels: playerpanel.h), one
// zlwTablePlayerPanel per player in player order: the player's drag icon
// (dragging it moves the player within the table), a new-strategy button
// (table games only), a colour button, the name as an editable label and,
// while a computed profile is current, the player's payoff under it.
//
// A new strategy is one GAME change, named by its number; every view
// commits its open edit first. A table that would grow past the library's
// limit stays as it is.

#ifndef ZELVON_GUI_NFGPLAYERS_H
#define ZELVON_GUI_NFGPLAYERS_H

#include <wx/stattext.h>

#include "gui/playerpanel.h"

class zlwTablePlayerPanel : public zlwPlayerPanel {
public:
  zlwTablePlayerPanel(wxWindow *p_parent, zlwGameDocument *p_doc, int p_player);

  wxStaticText *GetPayoffLine() const { return m_payoff; }

private:
  void ShowFigures(const wxColour &p_colour) override;
  void OnNewStrategy(wxCommandEvent &);

  wxStaticText *m_payoff;
};

class zlwTablePlayerToolbar : public zlwPlayerToolbar {
public:
  zlwTablePlayerToolbar(wxWindow *p_parent, zlwGameDocument *p_doc);

  // From 1.
  zlwTablePlayerPanel *GetPlayerPanel(int p_player) const {
    return static_cast<zlwTablePlayerPanel *>(zlwPlayerToolbar::GetPlayerPanel(p_player));
  }

private:
  zlwPlayerPanel *NewPlayerPanel(int p_player) override;
};

#endif // ZELVON_GUI_NFGPLAYERS_H
