// The editing commands that both the main window's Edit menu and the tree
// canvas's popup menu hold, written once: their labels, help texts, order
// and separators, and when the commands on the selected node are enabled.
//
// The popup shows the Edit menu's labels ("&Node", "&Move", "&Game"); the
// commands themselves are the main window's (gameframe.h), which the
// canvas posts to it.

#ifndef ZELVON_GUI_EDITMENU_H
#define ZELVON_GUI_EDITMENU_H

#include <functional>

#include <wx/menu.h>

#include "libzelvon/game.h"

// Undo and redo.
void zlwAppendUndoCommands(wxMenu *p_menu);
// The commands on the selected node: insert move, insert action and reveal;
// delete subtree, delete parent and remove outcome; node and move
// properties (with the separators between the groups).
void zlwAppendNodeCommands(wxMenu *p_menu);
// The game's properties.
void zlwAppendGameCommand(wxMenu *p_menu);

// Tells p_enable, for every command on the selected node, whether it can
// act on p_node (null: no node selected).
void zlwEnableNodeCommands(const Zelvon::GameNode &p_node,
                           const std::function<void(int p_id, bool p_enable)> &p_enable);

#endif // ZELVON_GUI_EDITMENU_H
