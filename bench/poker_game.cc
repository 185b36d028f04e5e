// Writes a poker tree to standard output: "poker-game kuhn" or
// "poker-game leduc [RANKS]" (3 ranks by default).
#include <cstdlib>
#include <iostream>
#include <string>

#include "poker_games.h"

int main(int argc, char **argv) {
  const std::string game = (argc > 1) ? argv[1] : "";
  if (game == "kuhn" && argc == 2) {
    std::cout << PokerBench::KuhnText();
    return 0;
  }
  const int ranks = (argc == 3) ? std::atoi(argv[2]) : 3;
  if (game == "leduc" && argc <= 3 && ranks >= 2 && ranks <= 13) {
    std::cout << PokerBench::LeducText(ranks);
    return 0;
  }
  std::cerr << "usage: poker-game kuhn | poker-game leduc [RANKS 2..13]\n";
  return 1;
}
