// The node properties dialog.

#include "gui/dleditnode.h"

#include <algorithm>

#include <wx/sizer.h>

#include "gui/dlcommon.h"
#include "gui/textconv.h"

using namespace Zelvon;

namespace {

// 2: Win (3, 1); the payoffs of players 1 to 3 as entered, ",...)" after
// them when there are more players.
wxString OutcomeEntry(const GameOutcome &p_outcome, int p_players) {
  // Only the number goes through Format; a percent sign in the label is therefore harmless.
  wxString entry =
      wxString::Format("%d: ", p_outcome->GetNumber()) + ToWxString(p_outcome->GetLabel()) + " (";
  for (int pl = 1; pl <= std::min(p_players, 3); pl++) {
    if (pl > 1) {
      entry += ", ";
    }
    entry += ToWxString(static_cast<const std::string &>(p_outcome->GetPayoff(pl)));
  }
  // Three players close with a plain bracket. With five, payoffs 1, 2 and 3 give "(1, 2, 3,...)",
  // which keeps entries short however many players there are.
  entry += (p_players >= 4) ? ",...)" : ")";
  return entry;
}

} // namespace

dialogEditNode::dialogEditNode(wxWindow *p_parent, const GameNode &p_node)
    : wxDialog(p_parent, wxID_ANY, _("Node properties"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      m_node(p_node) {
  auto *topSizer = new wxBoxSizer(wxVERTICAL);

  m_nodeName = new wxTextCtrl(this, wxID_ANY, ToWxString(m_node->GetLabel()));
  topSizer->Add(zlwCreateLabelledRow(this, _("Node label"), m_nodeName), 0, wxALL | wxEXPAND, 5);

  // InfosetEntries sets this by reference, so it has to run before the control is made.
  int selection = 0;
  const wxArrayString infosets = InfosetEntries(selection);
  m_infoset = new zlwListChoice(this, infosets, selection);
  // A node without an information set has just the "(none)" entry, so there is nothing to choose.
  m_infoset->Enable(m_node->GetInfoset() != nullptr);
  topSizer->Add(zlwCreateLabelledRow(this, _("Information set"), m_infoset), 0, wxALL | wxEXPAND,
                5);

  auto *noteSizer = new wxBoxSizer(wxVERTICAL);
  // Tested first, so the root gets its own note and never the one about a proper subgame.
  if (!m_node->GetParent()) {
    noteSizer->Add(zlwCreateStaticText(this, _("This is the root node of the tree")), 0, wxALL, 5);
  } else if (m_node->IsSubgameRoot()) {
    noteSizer->Add(zlwCreateStaticText(this, _("This is the root of a proper subgame")), 0, wxALL,
                   5);
  }
  topSizer->Add(noteSizer, 0, wxALL, 5);

  const GameOutcome outcome = m_node->GetOutcome();
  // An outcome's number is also its position, because "(null)" takes position 0 and the outcomes
  // follow in order from 1.
  m_outcome = new zlwListChoice(this, OutcomeEntries(), outcome ? outcome->GetNumber() : 0);
  topSizer->Add(zlwCreateLabelledRow(this, _("Outcome"), m_outcome), 0, wxALL | wxEXPAND, 5);

  zlwAddButtonRow(this, topSizer);
  zlwFinishDialog(this, topSizer);
}

// Builds the entries and m_infosetList together: the entry at position k, from 1, stands for
// m_infosetList[k]. Position 0 has no set behind it. Any change to the order of entries must keep
// this pairing, as GetInfoset relies on it.
wxArrayString dialogEditNode::InfosetEntries(int &p_selection) {
  wxArrayString entries;
  const GameInfoset own = m_node->GetInfoset();
  p_selection = 0;
  if (!own) {
    entries.Add(_("(none)"));
    return entries;
  }
  entries.Add(_("New information set"));
  const Game game = m_node->GetGame();
  const int actions = m_node->NumChildren();
  std::vector<GameInfoset> offered;
  auto offer = [&](const GameInfoset &p_infoset, const wxString &p_entry) {
    // A set fits the node only if it has one action per child. For a node with 2 children, sets
    // with 2, 3 and 2 actions give two entries, at positions 1 and 2.
    if (p_infoset->NumActions() != actions) {
      return;
    }
    entries.Add(p_entry);
    offered.push_back(p_infoset);
    if (p_infoset == own) {
      // The size after push_back is the position from 1, which matches the entry because "New
      // information set" comes before all the sets.
      p_selection = static_cast<int>(offered.size());
    }
  };
  // A chance node is offered chance sets only; a personal node is offered the sets of every
  // player, so it can change owner.
  if (own->IsChanceInfoset()) {
    const GamePlayer chance = game->GetChance();
    for (int iset = 1; iset <= chance->NumInfosets(); iset++) {
      offer(chance->GetInfoset(iset), wxString::Format(_("Chance infoset %d"), iset));
    }
  } else {
    for (int pl = 1; pl <= game->NumPlayers(); pl++) {
      const GamePlayer player = game->GetPlayer(pl);
      for (int iset = 1; iset <= player->NumInfosets(); iset++) {
        offer(player->GetInfoset(iset), wxString::Format(_("Player %d, Infoset %d"), pl, iset));
      }
    }
  }
  // The Array counts from 1, so a list position can index it directly.
  m_infosetList = zlwToArray(offered);
  return entries;
}

wxArrayString dialogEditNode::OutcomeEntries() const {
  const Game game = m_node->GetGame();
  wxArrayString entries;
  entries.Add(_("(null)"));
  for (int outc = 1; outc <= game->NumOutcomes(); outc++) {
    entries.Add(OutcomeEntry(game->GetOutcome(outc), game->NumPlayers()));
  }
  return entries;
}

std::string dialogEditNode::GetNodeName() const { return ToStdString(m_nodeName->GetValue()); }

// The toolkit answers -1 when nothing is selected; that is turned into 0, the null outcome.
int dialogEditNode::GetOutcome() const { return std::max(m_outcome->GetSelection(), 0); }

GameInfoset dialogEditNode::GetInfoset() const {
  const int position = m_infoset->GetSelection();
  // Null stands for "New information set" and for "(none)" alike, and for no selection, so a
  // caller must tell them apart by the node itself.
  return (position >= 1) ? m_infosetList[position] : GameInfoset();
}
