// The reveal-move dialog.

#include "gui/dlreveal.h"

#include <wx/control.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "gui/dlcommon.h"
#include "gui/gamedoc.h"

using namespace Zelvon;

// One box is made per player, in increasing number from 1. That order is what lets GetPlayers()
// find a player's box by number.
zlwRevealMoveDialog::zlwRevealMoveDialog(wxWindow *p_parent, zlwGameDocument *p_doc)
    : wxDialog(p_parent, wxID_ANY, _("Reveal this move to players"), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_doc(p_doc) {
  auto *playerBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Reveal the move to players"));
  auto *boxes = new wxBoxSizer(wxVERTICAL);
  const Game game = m_doc->GetGame();
  std::vector<wxCheckBox *> players;
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const wxString label = zlwLabelOrNumber(game->GetPlayer(pl)->GetLabel(), _("Player %d"), pl);
    // A check box reads "&" in its label as a mnemonic mark. Escaping turns a player named "R&D"
    // into "R&&D", which is displayed as "R&D" again.
    auto *box =
        new wxCheckBox(playerBox->GetStaticBox(), wxID_ANY, wxControl::EscapeMnemonics(label));
    players.push_back(box);
    box->SetValue(true);
    box->SetForegroundColour(m_doc->GetStyle().GetPlayerColor(pl));
    boxes->Add(box, 1, wxEXPAND);
  }
  m_players = zlwToArray(players);
  playerBox->Add(boxes, 1, wxALL | wxEXPAND, 5);

  auto *topSizer = new wxBoxSizer(wxVERTICAL);
  topSizer->Add(playerBox, 1, wxALL | wxEXPAND, 5);
  zlwAddButtonRow(this, topSizer);
  zlwFinishDialog(this, topSizer);
}

// The players are taken afresh from the document's game and matched to the boxes by number, so the
// game must still have the players it had when the dialog was built.
Array<GamePlayer> zlwRevealMoveDialog::GetPlayers() const {
  const Game game = m_doc->GetGame();
  std::vector<GamePlayer> players;
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    if (m_players[pl]->GetValue()) {
      players.push_back(game->GetPlayer(pl));
    }
  }
  return zlwToArray(players);
}
