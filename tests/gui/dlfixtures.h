// Games of the dialog tests and of the program that shows the dialogs.

#ifndef ZELVON_TESTS_GUI_DLFIXTURES_H
#define ZELVON_TESTS_GUI_DLFIXTURES_H

#include <sstream>
#include <string>

#include "libzelvon/file.h"
#include "libzelvon/game.h"
#include "../tools/common/test_games.h"

namespace dlfixtures {

using CliTest::ReadGameText;

// Chance chooses high (1/3) or low (2/3); Buyer (player 1) then decides in
// one set "Offer" across both, and player 2, unlabelled, answers in one set
// of three members. Buyer's second set, unlabelled, has three actions and
// one member. Outcomes: 1 "Deal" (3, 1), 2 unlabelled (0, 0), 3 "Win"
// (1/2, 2), 4 "Tie" (0.5, 0.5), 5 "Lose" (-1, 1).
inline Zelvon::Game MarketTree() {
  return ReadGameText("EFG 2 R \"Market\" { \"Buyer\" \"\" }\n\"A market\nof two\"\n\n"
                      "c \"root\" 1 \"nature\" { \"high\" 1/3 \"low\" 2/3 } 0\n"
                      "p \"\" 1 1 \"Offer\" { \"buy\" \"wait\" } 0\n"
                      "p \"\" 2 1 \"\" { \"yes\" \"no\" } 0\n"
                      "t \"\" 1 \"Deal\" { 3, 1 }\n"
                      "t \"\" 2 \"\" { 0, 0 }\n"
                      "p \"\" 2 1 \"\" { \"yes\" \"no\" } 0\n"
                      "t \"\" 3 \"Win\" { 1/2, 2 }\n"
                      "t \"\" 4 \"Tie\" { 0.5, 0.5 }\n"
                      "p \"answer\" 1 1 \"Offer\" { \"buy\" \"wait\" } 0\n"
                      "p \"\" 2 1 \"\" { \"yes\" \"no\" } 0\n"
                      "t \"\" 1 \"Deal\" { 3, 1 }\n"
                      "t \"\" 2 \"\" { 0, 0 }\n"
                      "p \"\" 1 2 \"\" { \"a\" \"b\" \"c\" } 0\n"
                      "t \"\" 5 \"Lose\" { -1, 1 }\n"
                      "t \"\" 0\n"
                      "t \"\" 0\n");
}

// Four players, one move each in a row; outcome 1 "Tie" pays 1 to all.
inline Zelvon::Game FourPlayerTree() {
  return ReadGameText("EFG 2 R \"Four\" { \"A\" \"B\" \"C\" \"D\" }\n\"\"\n\n"
                      "p \"\" 1 1 \"\" { \"x\" \"y\" } 0\n"
                      "t \"\" 1 \"Tie\" { 1, 1, 1, 1 }\n"
                      "p \"\" 2 1 \"\" { \"x\" \"y\" } 0\n"
                      "t \"\" 2 \"\" { 2, 0, 0, 0 }\n"
                      "p \"\" 3 1 \"\" { \"x\" \"y\" } 0\n"
                      "t \"\" 0\n"
                      "p \"\" 4 1 \"\" { \"x\" \"y\" } 0\n"
                      "t \"\" 0\n"
                      "t \"\" 0\n");
}

} // namespace dlfixtures

#endif // ZELVON_TESTS_GUI_DLFIXTURES_H
