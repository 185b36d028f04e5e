/*
 * Turns a library game into the toolkit's dense payoff table in two steps. ToolkitRefusal checks
 * the player count and size, then MakeToolkitGame evaluates every pure profile and stores the
 * shifted, scaled payoffs, tracking their range on the same pass. The second step does not test
 * the toolkit's limits, so callers run the first one before it and stop on a non-null text.
 */
#include "tools/qx/nfgtoolkit.h"

#include <cmath>
#include <vector>

#include "libzelvon/stratitr.h"
#include "libzelvon/stratspt.h"

const char *const qxTooFewPlayers = ": The game must have at least two players.\n";
const char *const qxTooLarge = ": The game is too large for the toolkit (at most 4096 strategies "
                               "and 268435456 payoffs).\n";
const char *const qxPayoffRange =
    ": The game's payoffs are beyond the range of floating-point numbers.\n";

const char *ToolkitRefusal(const Zelvon::Game &p_game) {
  const int numPlayers = p_game->NumPlayers();
  if (numPlayers < 2)
    return qxTooFewPlayers;
  long strategies = 0, payoffs = numPlayers;
  for (int pl = 1; pl <= numPlayers; pl++) {
    const long count = p_game->GetPlayer(pl)->NumStrategies();
    strategies += count;
    // Dividing the limit keeps the product from overflowing before it is tested. Two players with
    // 3 and 4 strategies take payoffs from 2 to 6 to 24.
    if (strategies > qxMaxStrategies || payoffs > qxMaxPayoffs / count)
      return qxTooLarge;
    payoffs *= count;
  }
  return nullptr;
}

std::unique_ptr<nfgame> MakeToolkitGame(const Zelvon::Game &p_game,
                                        const Zelvon::Rational &p_offset, double p_scale,
                                        double &p_low, double &p_high) {
  const int numPlayers = p_game->NumPlayers();
  std::vector<int> actions(numPlayers);
  long veclength = numPlayers;
  for (int pl = 1; pl <= numPlayers; pl++) {
    actions[pl - 1] = p_game->GetPlayer(pl)->NumStrategies();
    veclength *= actions[pl - 1];
  }
  // An oversized table is refused by the game's constructor below.
  const cvector empty(0);
  auto game = std::make_unique<nfgame>(
      numPlayers, actions.data(),
      veclength <= 0x7fffffffL ? cvector(static_cast<int>(veclength), 0.0) : empty);

  std::vector<int> profile(numPlayers);
  p_low = p_high = 0.0;
  bool first = true;
  const Zelvon::StrategySupport support(p_game);
  for (Zelvon::StrategyIterator iter(support); !iter.AtEnd(); iter++) {
    for (int pl = 1; pl <= numPlayers; pl++) {
      profile[pl - 1] = (*iter).GetStrategy(pl)->GetNumber() - 1;
    }
    for (int pl = 1; pl <= numPlayers; pl++) {
      // Subtracting before the conversion keeps small differences between huge payoffs: 10^20 + 1
      // less 10^20 gives 1 here, but 0 in doubles.
      const Zelvon::Rational difference = (*iter).GetPayoff<Zelvon::Rational>(pl) - p_offset;
      const double value = static_cast<double>(difference) * p_scale;
      if (!std::isfinite(value))
        return nullptr;
      game->setPurePayoff(pl - 1, profile.data(), value);
      // The first value replaces the initial zeros; otherwise payoffs of 3 to 7 would report a low
      // of 0.
      if (first || value < p_low)
        p_low = value;
      if (first || value > p_high)
        p_high = value;
      first = false;
    }
  }
  return game;
}
