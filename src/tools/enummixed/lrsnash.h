// Exact extreme equilibria of a bimatrix game by vertex enumeration.
//
// Player 1's best-response polyhedron, over (x_1..x_N1, v), has the rows
//   x_s >= 0 (s = 1..N1),  v - sum_s u2(s,t) x_s >= 0 (t = 1..N2),  sum_s x_s = 1;
// player 2's, over (y_1..y_N2, w), the rows
//   w - sum_t u1(s,t) y_t >= 0 (s = 1..N1),  y_t >= 0 (t = 1..N2),  sum_t y_t = 1.
// Row k means the same in both, so for each vertex of player 1's polyhedron
// the rows it leaves slack are exactly the equations of the face of player
// 2's polyhedron that completes an equilibrium; every vertex of that face
// gives one extreme equilibrium. Each extreme equilibrium is found once: by
// player 1's vertex in lrslib's order, then player 2's.
//
// Cost: one reverse search over player 1's polyhedron, then one over a face
// of player 2's for each of its vertices; all arithmetic exact, in 64-bit
// integers until a number outgrows them (lrspoly.h).

#ifndef ZELVON_TOOLS_ENUMMIXED_LRSNASH_H
#define ZELVON_TOOLS_ENUMMIXED_LRSNASH_H

#include <functional>
#include <string>
#include <vector>

#include "tools/enummixed/lrspoly.h"

// A two-player table in exact fraction text ("-3/4", "2"): payoff1[s][t] and
// payoff2[s][t] are the payoffs of players 1 and 2 when player 1 plays its
// strategy s + 1 and player 2 its strategy t + 1.
struct TextBimatrix {
  std::vector<std::vector<std::string>> payoff1, payoff2;
};

// One extreme equilibrium: the players' probabilities as reduced fraction text.
using EquilibriumVisitor =
    std::function<void(const std::vector<std::string> &x, const std::vector<std::string> &y)>;

// Calls visit for every extreme equilibrium of the game, the searches
// starting in the arithmetic `start`. DimensionException when the game has
// no strategy for a player or the tables are not both N1 x N2;
// ValueException for a payoff that is not fraction text.
void EnumerateExtremeEquilibria(const TextBimatrix &game, const EquilibriumVisitor &visit,
                                LrsArithmetic start = LrsArithmetic::Int64);

#endif // ZELVON_TOOLS_ENUMMIXED_LRSNASH_H
