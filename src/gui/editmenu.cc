/*
 * Fills menus with the shared commands and works out which node commands apply. Each append
 * function adds its items at the end of the menu it is given, so the caller's order of calls fixes
 * the layout, and the caller puts the separators between the blocks. Enabling knows no menu: it
 * hands an identifier and a flag to the caller's function, which passes them on. A new item in the
 * node block therefore needs its own line in zlwEnableNodeCommands, or it stays enabled whatever
 * is selected.
 */
#include "gui/editmenu.h"

#include <wx/intl.h>

#include "gui/menuconst.h"

using namespace Zelvon;

void zlwAppendUndoCommands(wxMenu *p_menu) {
  p_menu->Append(wxID_UNDO, _("&Undo\tCtrl-Z"), _("Undo the last change"));
  p_menu->Append(wxID_REDO, _("&Redo\tCtrl-Y"), _("Redo the last undone change"));
}

void zlwAppendNodeCommands(wxMenu *p_menu) {
  p_menu->Append(ZLW_MENU_EDIT_INSERT_MOVE, _("&Insert move"), _("Insert a move"));
  p_menu->Append(ZLW_MENU_EDIT_INSERT_ACTION, _("Insert &action"),
                 _("Insert an action at the current move"));
  p_menu->Append(ZLW_MENU_EDIT_REVEAL, _("&Reveal"), _("Reveal choice at node"));
  p_menu->AppendSeparator();
  p_menu->Append(ZLW_MENU_EDIT_DELETE_TREE, _("&Delete subtree"),
                 _("Delete the subtree starting at the selected node"));
  p_menu->Append(ZLW_MENU_EDIT_DELETE_PARENT, _("Delete &parent"),
                 _("Delete the node directly before the selected node"));
  p_menu->Append(ZLW_MENU_EDIT_REMOVE_OUTCOME, _("Remove &outcome"),
                 _("Remove the outcome from the selected node"));
  p_menu->AppendSeparator();
  p_menu->Append(ZLW_MENU_EDIT_NODE, _("&Node"), _("Edit properties of the node"));
  p_menu->Append(ZLW_MENU_EDIT_MOVE, _("&Move"), _("Edit properties of the move"));
}

void zlwAppendGameCommand(wxMenu *p_menu) {
  p_menu->Append(ZLW_MENU_EDIT_GAME, _("&Game"), _("Edit properties of the game"));
}

void zlwEnableNodeCommands(const GameNode &p_node,
                           const std::function<void(int p_id, bool p_enable)> &p_enable) {
  // The null test has to come first in each condition, since p_node is dereferenced after it.
  const bool selected = p_node != nullptr;
  const bool infoset = selected && p_node->GetInfoset() != nullptr;
  p_enable(ZLW_MENU_EDIT_INSERT_MOVE, selected);
  p_enable(ZLW_MENU_EDIT_INSERT_ACTION, infoset);
  p_enable(ZLW_MENU_EDIT_REVEAL, infoset);
  p_enable(ZLW_MENU_EDIT_DELETE_TREE, selected && p_node->NumChildren() > 0);
  p_enable(ZLW_MENU_EDIT_DELETE_PARENT, selected && p_node->GetParent() != nullptr);
  p_enable(ZLW_MENU_EDIT_REMOVE_OUTCOME, selected && p_node->GetOutcome() != nullptr);
  p_enable(ZLW_MENU_EDIT_NODE, selected);
  p_enable(ZLW_MENU_EDIT_MOVE, infoset);
}
