// The Lyapunov function of a table over mixed profiles, with its gradient,
// as the objective of zelvon-liap's table solver.
//
// The point is a vector of one entry per strategy of the full support
// (player 1's first); it need not lie on the simplex, the function
// penalises leaving it. The gradient is the exact derivative projected so
// that each player's entries sum to zero.
//
// Regret, the objective's measure of a point on the simplices, is the
// largest gain of any player from a pure strategy.
//
// Cost: Value is one Lyapunov value of the profile. Gradient evaluates the
// regrets once and then, per strategy s, the payoff of every player's
// strategies with positive regret against s: quadratic in the number of
// strategies, each term a sum over the other players' contingencies.
// Regret evaluates the regrets once.

#ifndef ZELVON_TOOLS_LIAP_NFGLIAP_H
#define ZELVON_TOOLS_LIAP_NFGLIAP_H

#include <vector>

#include "libzelvon/game.h"
#include "libzelvon/mixed.h"
#include "tools/liap/funcmin.h"

class NFLiapFunc : public gC1Function<double> {
public:
  NFLiapFunc(const Zelvon::Game &game, const Zelvon::MixedStrategyProfile<double> &profile);
  ~NFLiapFunc() override = default;

  double Value(const Zelvon::Vector<double> &v) const override;
  bool Gradient(const Zelvon::Vector<double> &v, Zelvon::Vector<double> &d) const override;
  // The largest regret of any player at a point on the players' simplices.
  double Regret(const Zelvon::Vector<double> &v) const;
  // The number of strategies of every player.
  const std::vector<int> &Blocks() const { return m_blocks; }

private:
  mutable long _nevals;
  Zelvon::Game _nfg;
  mutable Zelvon::MixedStrategyProfile<double> _p;
  // Filled by Gradient for the point in _p: each player's expected payoff,
  // and each strategy's regret (by flat index).
  mutable std::vector<double> m_payoff, m_regret;
  std::vector<int> m_blocks; // strategies per player

  // dL / dp(i1, j1) at p, before the projection; uses the regrets above.
  double LiapDerivValue(int i1, int j1, const Zelvon::MixedStrategyProfile<double> &p) const;
  // Fills m_payoff and m_regret for the point in _p.
  void ComputeRegrets() const;
};

// The range of the payoffs of the game's table over every contingency and
// player; for a tree, that of its leaves' payoffs (which holds the table's).
double TablePayoffRange(const Zelvon::Game &p_game);

#endif // ZELVON_TOOLS_LIAP_NFGLIAP_H
