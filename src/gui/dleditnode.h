// dialogEditNode: the properties of one node of a tree: its label, the
// information set of a decision node (one with as many actions as the node
// has children, or a new one) and its outcome; a note tells whether the
// node is the root of the tree or of a proper subgame.
//
// The information-set choice offers, for a personal player's node, every
// personal player's sets with the node's number of actions ("Player p,
// Infoset s"), for a chance node the chance sets with that number; position
// 0 is "New information set" ("(none)", disabled, for a terminal node). The
// outcome choice offers "(null)" and every outcome of the game with its
// label and the payoffs of the first three players. The dialog changes
// nothing; the command reads the answers after OK.
//
// Cost: building it lists every information set and every outcome once,
// each in constant time, plus one subgame test of the node.

#ifndef ZELVON_GUI_DLEDITNODE_H
#define ZELVON_GUI_DLEDITNODE_H

#include <string>

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "gui/dlcommon.h"
#include "libzelvon/array.h"
#include "libzelvon/game.h"

class dialogEditNode : public wxDialog {
public:
  dialogEditNode(wxWindow *p_parent, const Zelvon::GameNode &p_node);

  std::string GetNodeName() const;
  // 0 for no outcome, k for the game's outcome k.
  int GetOutcome() const;
  // The chosen set; null for a new set (and for a terminal node).
  Zelvon::GameInfoset GetInfoset() const;

private:
  Zelvon::GameNode m_node;
  wxTextCtrl *m_nodeName;
  zlwListChoice *m_outcome;
  zlwListChoice *m_infoset;
  // The set offered at each position of m_infoset from 1.
  Zelvon::Array<Zelvon::GameInfoset> m_infosetList;

  // Fills m_infosetList; returns the entries and the position of the
  // node's own set.
  wxArrayString InfosetEntries(int &p_selection);
  wxArrayString OutcomeEntries() const;
};

#endif // ZELVON_GUI_DLEDITNODE_H
