/*
 * Turns a tree game into a table by writing its strategic form to memory and reading it back.
 */
#include "tools/logit/strategicform.h"

#include <sstream>

#include "libzelvon/file.h"

namespace Logit {

Zelvon::Game StrategicForm(const Zelvon::Game &p_game) {
  if (!p_game->IsTree()) {
    return p_game;
  }
  p_game->BuildComputedValues();
  long payoffs = p_game->NumPlayers();
  if (payoffs == 0) {
    return p_game;
  }
  for (int pl = 1; pl <= p_game->NumPlayers(); pl++) {
    const long count = p_game->GetPlayer(pl)->NumStrategies();
    // Dividing first keeps the product from overflowing: at 4000 payoffs and 2000 strategies, 4000
    // exceeds 4194304 / 2000 = 2097.
    if (count < 1 || payoffs > MaxTablePayoffs / count) {
      return p_game;
    }
    payoffs *= count;
  }
  std::stringstream text;
  p_game->WriteNfgFile(text);
  return Zelvon::ReadGame(text);
}

} // namespace Logit
