// The tree view's player toolbar: a vertical strip with a panel for the
// chance player and one for each player of the document's game, in player
// order (the strip and the player panels: playerpanel.h). A player panel
// holds the player's drag icon, a colour button, the name as an editable
// label and, while a computed profile is current, up to six lines of that
// profile's figures for the player (the payoff, and at the selected node
// its value and reach, its information set's value and reach, and the
// belief). The chance panel holds chance's drag icon, a colour button and
// the fixed name "Chance".
//
// The toolbar and the chance panel are views of the document; a new
// selection refreshes the figures of the player panels.

#ifndef ZELVON_GUI_EFGPLAYERS_H
#define ZELVON_GUI_EFGPLAYERS_H

#include <wx/stattext.h>

#include "gui/playerpanel.h"

class zlwTreePlayerPanel : public zlwPlayerPanel {
public:
  zlwTreePlayerPanel(wxWindow *p_parent, zlwGameDocument *p_doc, int p_player);

  // Nothing once the document holds no tree.
  void OnUpdate() override;
  // The six figure lines, top to bottom: payoff, node value, node reached,
  // information set value, information set reached, belief.
  wxStaticText *GetFigure(int p_line) const;

private:
  void ShowFigures(const wxColour &p_colour) override;

  wxStaticText *m_payoff, *m_nodeValue, *m_nodeProb, *m_infosetValue, *m_infosetProb, *m_belief;
};

class zlwTreeChancePanel : public wxPanel, public zlwGameView {
public:
  zlwTreeChancePanel(wxWindow *p_parent, zlwGameDocument *p_doc);

  void OnUpdate() override;
  wxStaticText *GetNameLabel() const { return m_playerLabel; }

private:
  void OnSetColor(wxCommandEvent &);

  wxStaticText *m_playerLabel;
};

class zlwTreePlayerToolbar : public zlwPlayerToolbar {
public:
  zlwTreePlayerToolbar(wxWindow *p_parent, zlwGameDocument *p_doc);

  // The figures at the selected node.
  void OnSelectionChanged() override;

  // IndexException outside 1..NumPlayerPanels().
  zlwTreePlayerPanel *GetPlayerPanel(int p_player) const {
    return static_cast<zlwTreePlayerPanel *>(zlwPlayerToolbar::GetPlayerPanel(p_player));
  }
  zlwTreeChancePanel *GetChancePanel() const { return m_chancePanel; }

private:
  zlwPlayerPanel *NewPlayerPanel(int p_player) override;

  zlwTreeChancePanel *m_chancePanel;
};

#endif // ZELVON_GUI_EFGPLAYERS_H
