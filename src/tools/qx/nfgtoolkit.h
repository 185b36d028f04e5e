// The bridge from the library's game model to the toolkit's game: the
// strategic form of a game as an nfgame, shared by zelvon-gnm and zelvon-ipa.
//
// Walks every pure-strategy profile once (cost: players x profiles payoff
// look-ups in exact arithmetic).
//
// Limits: the methods hold several square matrices over all strategies and
// one double per payoff, so a game is taken with at most qxMaxStrategies
// strategies in all and qxMaxPayoffs payoffs (players times profiles); the
// drivers refuse larger ones before building anything.

#ifndef ZELVON_TOOLS_QX_NFGTOOLKIT_H
#define ZELVON_TOOLS_QX_NFGTOOLKIT_H

#include <memory>

#include "libzelvon/game.h"
#include "libzelvon/rational.h"
#include "tools/qx/nfgame.h"

constexpr long qxMaxStrategies = 4096;
constexpr long qxMaxPayoffs = 1L << 28;

// The refusals, as texts after the program name.
extern const char *const qxTooFewPlayers;
extern const char *const qxTooLarge;
extern const char *const qxPayoffRange;

// Why the toolkit cannot take p_game's strategic form (its computed values
// must be built): one of the texts above, or null when it can.
const char *ToolkitRefusal(const Zelvon::Game &p_game);

// The toolkit game of p_game's strategic form (its computed values must be
// built), every payoff stored as (payoff - p_offset) * p_scale, the difference
// taken exactly. p_low and p_high receive the smallest and largest stored
// value. Null when a stored value is not a finite double (a payoff beyond
// the range of doubles).
std::unique_ptr<nfgame> MakeToolkitGame(const Zelvon::Game &p_game,
                                        const Zelvon::Rational &p_offset, double p_scale,
                                        double &p_low, double &p_high);

#endif // ZELVON_TOOLS_QX_NFGTOOLKIT_H
