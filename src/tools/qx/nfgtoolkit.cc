#include "tools/qx/nfgtoolkit.h"

#include <vector>

#include "libzelvon/stratitr.h"
#include "libzelvon/stratspt.h"

const char *const qxTooFewPlayers = ": The game must have at least two players.\n";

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
      const Zelvon::Rational difference = (*iter).GetPayoff<Zelvon::Rational>(pl) - p_offset;
      const double value = static_cast<double>(difference) * p_scale;
      game->setPurePayoff(pl - 1, profile.data(), value);
      if (first || value < p_low)
        p_low = value;
      if (first || value > p_high)
        p_high = value;
      first = false;
    }
  }
  return game;
}
