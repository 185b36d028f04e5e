// The bridge from the library's game model to the toolkit's game: the
// strategic form of a game as an nfgame, shared by zelvon-gnm and zelvon-ipa.
//
// Walks every pure-strategy profile once (cost: players x profiles payoff
// look-ups in exact arithmetic).

#ifndef ZELVON_TOOLS_QX_NFGTOOLKIT_H
#define ZELVON_TOOLS_QX_NFGTOOLKIT_H

#include <memory>

#include "libzelvon/game.h"
#include "libzelvon/rational.h"
#include "tools/qx/nfgame.h"

// The text, after the program name, that refuses a game with fewer than two
// players.
extern const char *const qxTooFewPlayers;

// The toolkit game of p_game's strategic form (its computed values must be
// built), every payoff stored as (payoff - p_offset) * p_scale, the difference
// taken exactly. p_low and p_high receive the smallest and largest stored value.
std::unique_ptr<nfgame> MakeToolkitGame(const Zelvon::Game &p_game,
                                        const Zelvon::Rational &p_offset, double p_scale,
                                        double &p_low, double &p_high);

#endif // ZELVON_TOOLS_QX_NFGTOOLKIT_H
