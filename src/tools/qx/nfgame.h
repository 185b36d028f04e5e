// A game in strategic form for the Quivex toolkit: one dense payoff table per
// player.
//
// Player p's table holds one double per pure profile (s_0, ..., s_{n-1}) at
// sum s_i * blockSize[i], so player 0's strategy varies fastest. Expected
// payoffs contract the table one player at a time, in place on a scratch
// copy, skipping strategies of weight zero or less: a mixed payoff costs
// O(numStrategies), the payoff Jacobian O(N^2 numStrategies). The scratch
// buffers (numStrategies doubles, and the product of the two largest strategy
// counts) are allocated once with the game, so large tables never touch the
// stack and the scratch never exceeds the table.

#ifndef ZELVON_TOOLS_QX_NFGAME_H
#define ZELVON_TOOLS_QX_NFGAME_H

#include <vector>

#include "tools/qx/gnmgame.h"

class nfgame : public gnmgame {
public:
  // p_payoffs holds p_numPlayers * (product of p_actions) payoffs, player-major.
  nfgame(int p_numPlayers, const int *p_actions, const cvector &p_payoffs);

  double getPurePayoff(int player, const int *s) const override;
  void setPurePayoff(int player, const int *s, double value) override;
  double getMixedPayoff(int player, const cvector &s) const override;
  void payoffMatrix(cmatrix &dest, const cvector &s, double fuzz) const override;

  // dest[i] := the payoff of each pure strategy i of player against the others'
  // mixed strategies in s (getNumActions(player) entries).
  void payoffVector(double *dest, int player, const cvector &s) const;

private:
  int findIndex(int player, const int *s) const;
  const double *table(int player) const;
  // The contractions below overwrite m, a tensor over players 0..n.
  double *scaleMatrix(const double *s, double *m, int n) const;
  double localPayoff(const double *s, double *m, int n) const;
  void localPayoffVector(double *dest, int player, const double *s, double *m, int n) const;
  void localPayoffMatrix(double *dest, int player1, int player2, const double *s, double *m,
                         int n) const;

  cvector payoffs;
  std::vector<int> blockSize;
  mutable std::vector<double> tableScratch;
  mutable std::vector<double> matrixScratch;
};

#endif // ZELVON_TOOLS_QX_NFGAME_H
