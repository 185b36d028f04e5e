// The strategic view as the main window holds it, zlwNfgPanel, and the
// two toolbars around its table:
//
//   strategy dominance toolbar (hidden until the dominance tools are on)
//   player toolbar | table widget (nfgtable.h)
//
// zlwTablePlayerToolbar holds one zlwTablePlayerPanel per player, in player
// order: the player's drag icon (dragging it moves the player within the
// table), a new-strategy button (table games only), a colour button, the
// name as an editable label and, while a computed profile is current, the
// player's payoff under it. zlwStrategyDominanceToolbar steps through the
// document's levels of iterated elimination of dominated strategies; while
// it is shown the table crosses out the dominated strategies of the level
// shown.
//
// The panel and both toolbars are views of the document; the table widget
// and the player panels are refreshed by their owners. Every edit is one
// document change: a name LABELS, a new strategy GAME, a colour, a level
// or the elimination strength VIEWS. Before a name opens for editing or a
// strategy is added, every view commits its open edit.
//
// The panel also serves the main window's pictures and printouts of the
// table (margins in device units), passing them to the table widget.

#ifndef ZELVON_GUI_NFGPANEL_H
#define ZELVON_GUI_NFGPANEL_H

#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "gui/dominancebar.h"
#include "gui/gamedoc.h"
#include "libzelvon/array.h"

class wxButton;
class wxPrintout;
class zlwEditableText;
class zlwNfgPanel;
class zlwTableWidget;

// The drag icon of a player: a left press drags the player's drag text.
class zlwTablePlayerIcon : public wxStaticBitmap {
public:
  zlwTablePlayerIcon(wxWindow *p_parent, zlwGameDocument *p_doc, int p_player);
  ~zlwTablePlayerIcon() override = default;

  int GetPlayer() const { return m_player; }

private:
  void OnLeftClick(wxMouseEvent &);

  zlwGameDocument *m_doc;
  int m_player;

  wxDECLARE_EVENT_TABLE();
};

// One player's strip of the player toolbar.
class zlwTablePlayerPanel : public wxPanel {
public:
  zlwTablePlayerPanel(wxWindow *p_parent, zlwNfgPanel *p_nfgPanel, zlwGameDocument *p_doc,
                      int p_player);
  ~zlwTablePlayerPanel() override = default;

  // Colour, name and payoff line from the document. A name being typed
  // stays in its field; only the label behind it follows the game.
  void OnUpdate();
  // Stores a name being typed (one LABELS change); nothing when none is.
  void PostPendingChanges();

  int GetPlayer() const { return m_player; }
  zlwEditableText *GetPlayerLabel() const { return m_playerLabel; }
  wxStaticText *GetPayoffLine() const { return m_payoff; }

  void OnNewStrategy(wxCommandEvent &);
  void OnSetColor(wxCommandEvent &);
  void OnEditPlayerLabel(wxCommandEvent &);
  void OnAcceptPlayerLabel(wxCommandEvent &);
  // Escape ends a name edit without storing it.
  void OnChar(wxKeyEvent &p_event);

private:
  void StoreLabel();

  zlwNfgPanel *m_nfgPanel;
  zlwGameDocument *m_doc;
  int m_player;
  zlwEditableText *m_playerLabel;
  wxStaticText *m_payoff;

  wxDECLARE_EVENT_TABLE();
};

// The strip of player panels down the left of the table.
class zlwTablePlayerToolbar : public wxPanel, public zlwGameView {
public:
  zlwTablePlayerToolbar(zlwNfgPanel *p_parent, zlwGameDocument *p_doc);
  ~zlwTablePlayerToolbar() override = default;

  // Panels follow the number of players (matched by position), then each
  // is refreshed.
  void OnUpdate() override;
  void PostPendingChanges() override;

  int NumPanels() const { return m_playerPanels.Length(); }
  // From 1.
  zlwTablePlayerPanel *GetPanel(int p_player) const { return m_playerPanels[p_player]; }

private:
  void AddPanel();

  zlwNfgPanel *m_nfgPanel;
  Zelvon::Array<zlwTablePlayerPanel *> m_playerPanels;
};

// The strip that steps through the levels of elimination of dominated
// strategies: the strength ("strictly", "strictly or weakly"), to the
// first level, one back, the level reached, one forward, as far as it goes.
class zlwStrategyDominanceToolbar : public zlwDominanceToolbar {
public:
  zlwStrategyDominanceToolbar(wxWindow *p_parent, zlwGameDocument *p_doc)
      : zlwDominanceToolbar(p_parent, p_doc, "strategies") {
    Layout();
  }

private:
  int GetLevel() const override { return m_doc->GetStrategyElimLevel(); }
  bool CanEliminate() const override { return m_doc->CanStrategyElim(); }
  void SetStrict(bool p_strict) override { m_doc->SetStrategyElimStrength(p_strict); }
  void TopLevel() override { m_doc->TopStrategyElimLevel(); }
  void PreviousLevel() override { m_doc->PreviousStrategyElimLevel(); }
  bool NextLevel() override { return m_doc->NextStrategyElimLevel(); }
};

class zlwNfgPanel : public wxPanel, public zlwGameView {
public:
  zlwNfgPanel(wxWindow *p_parent, zlwGameDocument *p_doc);
  ~zlwNfgPanel() override = default;

  // The table follows the document, then the panel is laid out again.
  void OnUpdate() override;
  // Open cell edits of the table are stored.
  void PostPendingChanges() override;
  bool IsDominanceShown() const;

  // The table's pictures and printouts (nfgtable.h).
  wxPrintout *GetPrintout();
  bool GetBitmap(wxBitmap &p_bitmap, int p_marginX, int p_marginY);
  bool GetSVG(const wxString &p_filename, int p_marginX, int p_marginY);
  void RenderGame(wxDC &p_dc, int p_marginX, int p_marginY);

  zlwTableWidget *GetTableWidget() const { return m_tableWidget; }
  zlwTablePlayerToolbar *GetPlayerToolbar() const { return m_playerToolbar; }
  zlwStrategyDominanceToolbar *GetDominanceToolbar() const { return m_dominanceToolbar; }

private:
  // The main window's dominance command, checked or not: shows or hides
  // the dominance toolbar and redraws the table with or without crosses.
  void OnToolsDominance(wxCommandEvent &p_event);

  zlwStrategyDominanceToolbar *m_dominanceToolbar;
  zlwTablePlayerToolbar *m_playerToolbar;
  zlwTableWidget *m_tableWidget;

  wxDECLARE_EVENT_TABLE();
};

#endif // ZELVON_GUI_NFGPANEL_H
