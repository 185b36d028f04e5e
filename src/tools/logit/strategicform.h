// The strategic form of a tree as a table game, for the logit tools that
// read its payoffs many times: each contingency's payoffs are computed once
// (exactly, by the library's writer of the strategic form) instead of by a
// walk of the tree for every payoff of a mixed profile. The table has the
// tree's players and reduced strategies in the same order, so its mixed
// profiles and result lines are the tree's.
//
// Cost: one walk of the tree per contingency and player; memory one
// outcome per contingency. A form of more than MaxTablePayoffs payoffs
// (contingencies times players) is left to the tree, whose walks need no
// more memory than the tree.

#ifndef ZELVON_TOOLS_LOGIT_STRATEGICFORM_H
#define ZELVON_TOOLS_LOGIT_STRATEGICFORM_H

#include "libzelvon/game.h"

namespace Logit {

constexpr long MaxTablePayoffs = 1L << 22;

// A table game unchanged; a tree (its computed values built) as the table of
// its reduced strategic form, or itself when that table is too large.
Zelvon::Game StrategicForm(const Zelvon::Game &p_game);

} // namespace Logit

#endif // ZELVON_TOOLS_LOGIT_STRATEGICFORM_H
