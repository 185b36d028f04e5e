// What the tree's and the table's player toolbars share (efgplayers.h,
// nfgplayers.h): the drag icon of a player, one player's panel and the
// strip that keeps a panel for every player.
//
// zlwPlayerIcon: a left press drags the player's drag text ("P" and the
// number, "P0" for chance: dragtext.h), with the player's picture (a dice
// for chance).
//
// zlwPlayerPanel: the name row (drag icon, the side's own buttons, the
// colour button, the name as an editable label in the player's colour)
// above figure lines that the side fills from the current profile. A press
// on the name opens it for editing, after every view has committed its own
// open edit; Enter or a commit of the document (PostPendingChanges) stores
// it, one LABELS change; Escape closes it and stores nothing. A refresh
// while the name is open keeps what was typed: only the label behind the
// field follows the game. The colour button asks the toolkit's colour
// dialog; OK stores the colour, one VIEWS change.
//
// zlwPlayerToolbar: a vertical strip and a view of the document. It adds
// and removes panels only at the end, so that panel i always shows player
// i, and refreshes them at every change; a commit of the document commits
// their open names.

#ifndef ZELVON_GUI_PLAYERPANEL_H
#define ZELVON_GUI_PLAYERPANEL_H

#include <initializer_list>

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "gui/edittext.h"
#include "gui/gamedoc.h"
#include "libzelvon/array.h"

class wxBitmapButton;
class zlwAnalysisOutput;

// The document's current list while one of its profiles is current; null
// otherwise.
const zlwAnalysisOutput *zlwCurrentProfile(const zlwGameDocument *p_doc);

// The font of the players' names, and the colour button of a player panel
// (both also the tree's chance panel's).
const wxFont &zlwPlayerNameFont();
wxBitmapButton *zlwNewColourButton(wxWindow *p_parent);
// The toolkit's colour dialog on p_colour, titled; true, with the colour
// chosen in p_colour, after OK.
bool zlwAskColour(wxWindow *p_parent, const wxString &p_title, wxColour &p_colour);

class zlwPlayerIcon : public wxStaticBitmap {
public:
  zlwPlayerIcon(wxWindow *p_parent, zlwGameDocument *p_doc, int p_player);
  ~zlwPlayerIcon() override = default;

  int GetPlayer() const { return m_player; }

private:
  void OnLeftClick(wxMouseEvent &);

  zlwGameDocument *m_doc;
  int m_player;
};

class zlwPlayerPanel : public wxPanel {
public:
  ~zlwPlayerPanel() override = default;

  // Colour, name and figures from the document.
  virtual void OnUpdate();
  // Stores a name being typed (one LABELS change); nothing when none is.
  void PostPendingChanges();

  int GetPlayer() const { return m_player; }
  zlwEditableText *GetNameLabel() const { return m_playerLabel; }

protected:
  zlwPlayerPanel(wxWindow *p_parent, zlwGameDocument *p_doc, int p_player);

  // The name row: the icon, p_buttons, the colour button and the name,
  // p_nameBorder pixels after the colour button. Call it once, first.
  void AddNameRow(std::initializer_list<wxWindow *> p_buttons, int p_nameBorder);
  // A figure line under the name row, hidden until the side shows it.
  wxStaticText *AddFigureLine(const wxString &p_text);
  // Sizes the panel to its rows; call it once, last.
  void FinishLayout();

  // The figure lines, refreshed in the player's colour.
  virtual void ShowFigures(const wxColour &p_colour) = 0;

  zlwGameDocument *m_doc;
  int m_player;

private:
  void StoreLabel();
  void OnChar(wxKeyEvent &p_event);
  void OnSetColor(wxCommandEvent &);
  void OnEditPlayerLabel(wxCommandEvent &);
  void OnAcceptPlayerLabel(wxCommandEvent &);

  wxBoxSizer *m_sizer;
  zlwPlayerIcon *m_icon;
  zlwEditableText *m_playerLabel = nullptr;
};

class zlwPlayerToolbar : public wxPanel, public zlwGameView {
public:
  ~zlwPlayerToolbar() override = default;

  // Panels follow the number of players, then each is refreshed.
  void OnUpdate() override;
  void PostPendingChanges() override;

  int NumPlayerPanels() const { return m_playerPanels.Length(); }
  // IndexException outside 1..NumPlayerPanels().
  zlwPlayerPanel *GetPlayerPanel(int p_player) const { return m_playerPanels[p_player]; }

protected:
  zlwPlayerToolbar(wxWindow *p_parent, zlwGameDocument *p_doc,
                   const wxSize &p_size = wxDefaultSize);

  // The side's panel of a player, a child of the toolbar.
  virtual zlwPlayerPanel *NewPlayerPanel(int p_player) = 0;
  // Adds and removes panels at the end to match the players; the side's
  // constructor calls it once its own windows stand in the sizer.
  void FollowPlayers();
  // Refreshes every player panel.
  void RefreshPanels();

private:
  Zelvon::Array<zlwPlayerPanel *> m_playerPanels;
};

#endif // ZELVON_GUI_PLAYERPANEL_H
