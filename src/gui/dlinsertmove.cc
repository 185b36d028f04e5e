// The insert-move dialog.

#include "gui/dlinsertmove.h"

#include <string>

#include <wx/sizer.h>

#include "gui/dlcommon.h"
#include "gui/gamedoc.h"

using namespace Zelvon;

namespace {

// at information set 2 (3 actions, 1 member node)
wxString InfosetEntry(const GameInfoset &p_infoset, int p_position) {
  const int actions = p_infoset->NumActions(), members = p_infoset->NumMembers();
  wxString entry =
      _("at information set ") + zlwLabelOrNumber(p_infoset->GetLabel(), "%d", p_position);
  entry += wxString::Format(_(" (%d action"), actions);
  // Each count gets its own plural, so a set with one action and two members reads "(1 action, 2
  // member nodes)".
  if (actions > 1) {
    entry += "s";
  }
  entry += wxString::Format(_(", %d member node"), members);
  entry += (members > 1) ? "s)" : ")";
  return entry;
}

} // namespace

zlwInsertMoveDialog::zlwInsertMoveDialog(wxWindow *p_parent, zlwGameDocument *p_doc)
    : wxDialog(p_parent, wxID_ANY, _("Insert Move"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      m_doc(p_doc) {
  const Game game = m_doc->GetGame();
  wxArrayString players;
  players.Add(_("Insert move for the chance player"));
  // With the chance player at position 0, position k is player k. A game with 2 players gives four
  // entries: chance, players 1 and 2, and the new player at 3.
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    players.Add(_("Insert move for ") +
                zlwLabelOrNumber(game->GetPlayer(pl)->GetLabel(), _("player %d"), pl));
  }
  players.Add(_("Insert move for a new player"));
  // Position 1 is the first player, or the new-player entry when the game has no players, so it
  // exists in either case.
  m_playerItem = new zlwListChoice(this, players, 1);
  // Both choices send the same kind of event, so each handler is bound to the id of its own
  // control.
  Bind(wxEVT_COMBOBOX, &zlwInsertMoveDialog::OnPlayer, this, m_playerItem->GetId());

  m_infosetItem = new zlwListChoice(this, wxArrayString(), 0);
  Bind(wxEVT_COMBOBOX, &zlwInsertMoveDialog::OnInfoset, this, m_infosetItem->GetId());

  m_actions = new wxSpinCtrl(this, wxID_ANY, "2", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                             1, 10000, 2);
  // FillInfosets reads the player choice, fills the set choice and enables the spin control, so
  // all three must have been created before this call.
  FillInfosets();

  auto *actionsRow = new wxBoxSizer(wxHORIZONTAL);
  actionsRow->Add(zlwCreateStaticText(this, _("with")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  actionsRow->Add(m_actions, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  actionsRow->Add(zlwCreateStaticText(this, _("actions")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);

  auto *topSizer = new wxBoxSizer(wxVERTICAL);
  topSizer->Add(m_playerItem, 0, wxALL | wxEXPAND, 5);
  topSizer->Add(m_infosetItem, 0, wxALL | wxEXPAND, 5);
  topSizer->Add(actionsRow, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
  zlwAddButtonRow(this, topSizer);
  zlwFinishDialog(this, topSizer);
}

GamePlayer zlwInsertMoveDialog::ChosenPlayer() const {
  const Game game = m_doc->GetGame();
  const int position = m_playerItem->GetSelection();
  if (position == 0) {
    return game->GetChance();
  }
  // The last entry stays the new player's after GetPlayer added one.
  if (position == static_cast<int>(m_playerItem->GetCount()) - 1) {
    return nullptr;
  }
  return game->GetPlayer(position);
}

void zlwInsertMoveDialog::FillInfosets() {
  wxArrayString entries;
  entries.Add(_("at a new information set"));
  // A player still to be added has no sets, so the list then holds the "new" entry alone. For the
  // others, that entry at position 0 makes position k stand for set k.
  if (const GamePlayer player = ChosenPlayer()) {
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      entries.Add(InfosetEntry(player->GetInfoset(iset), iset));
    }
  }
  m_infosetItem->SetEntries(entries);
  // A set chosen for the previous player may have locked the number of actions, so a change of
  // player releases it.
  m_actions->Enable();
}

void zlwInsertMoveDialog::OnPlayer(wxCommandEvent &) { FillInfosets(); }

void zlwInsertMoveDialog::OnInfoset(wxCommandEvent &) {
  // An existing set dictates the number of actions, so the control shows it and is locked. Going
  // back to a new set unlocks it but keeps the number: after a set with 5 actions it still says 5.
  if (const GameInfoset infoset = GetInfoset()) {
    m_actions->Disable();
    m_actions->SetValue(infoset->NumActions());
  } else {
    m_actions->Enable();
  }
}

GamePlayer zlwInsertMoveDialog::GetPlayer() const {
  if (const GamePlayer player = ChosenPlayer()) {
    return player;
  }
  const Game game = m_doc->GetGame();
  const GamePlayer player = game->NewPlayer();
  // The players are counted after the new one was added, so in a game that had 2 players the label
  // is "Player 3".
  player->SetLabel("Player " + std::to_string(game->NumPlayers()));
  return player;
}

GameInfoset zlwInsertMoveDialog::GetInfoset() const {
  const GamePlayer player = ChosenPlayer();
  const int position = m_infosetItem->GetSelection();
  // Position 0 is the new set, and a negative position, meaning no selection, is treated the same
  // way.
  if (!player || position < 1) {
    return nullptr;
  }
  return player->GetInfoset(position);
}

int zlwInsertMoveDialog::GetActions() const {
  if (const GameInfoset infoset = GetInfoset()) {
    // The number comes from the set and not from the spin control, whose range ends at 10000.
    return infoset->NumActions();
  }
  return m_actions->GetValue();
}
