// A user's program against an installed libzelvon: reads one game on
// standard input and prints its number of players.

#include <iostream>

#include "libzelvon/file.h"

int main() {
  try {
    const Zelvon::Game game = Zelvon::ReadGame(std::cin);
    std::cout << game->NumPlayers() << "\n";
    return 0;
  } catch (const Zelvon::Exception &e) {
    std::cerr << e.GetDescription() << "\n";
    return 1;
  }
}
