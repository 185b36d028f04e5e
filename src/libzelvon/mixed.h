// MixedStrategyProfile<T>: a mixed-strategy profile, one number per strategy
// of a strategy support, read as the probability with which the strategy's
// player plays it; with the expected payoffs, the payoff derivatives (values
// of pure strategies against the profile) and the Lyapunov value.
//
// The entries are a Vector<T> numbered 1..n, n the support's number of
// strategies: player 1's supported strategies in strategy order, then player
// 2's, and so on. Entries are not constrained (they may be negative and need
// not sum to 1); the Lyapunov value scores such points.
//
// Cost: a table payoff enumerates the contingencies of the support reached
// through non-zero entries; a derivative enumerates those of the other
// players. A tree game is evaluated through a behaviour profile built anew on
// every call (one tree walk per supported strategy with positive
// probability). Nothing is cached: every query reads the entries and the game
// as they stand. A profile does not follow later edits of its game.
//
// The library instantiates the template for double and Rational.

#ifndef ZELVON_LIBZELVON_MIXED_H
#define ZELVON_LIBZELVON_MIXED_H

#include "libzelvon/game.h"
#include "libzelvon/stratspt.h"
#include "libzelvon/vector.h"

namespace Zelvon {

template <class T> class MixedBehavProfile;

template <class T> class MixedStrategyProfile : public Vector<T> {
  StrategySupport support;

  // Table games: the sums over the contingencies that extend p_cell, whose
  // players below p_current (and, for the derivatives, the fixed players)
  // are already chosen.
  T GetPayoff(int pl, PureStrategyProfile &p_cell, int p_current) const;
  void GetPayoffDeriv(int pl, int const_pl1, int const_pl2, int cur_pl, PureStrategyProfile &p_cell,
                      const T &prob, T &value) const;
  // Tree games: the payoff of a copy in which the players of the given
  // strategies play them for sure.
  T GetPurifiedPayoff(int pl, const GameStrategy &p_strategy1,
                      const GameStrategy &p_strategy2) const;
  void Purify(const GameStrategy &p_strategy);

public:
  // At the centroid of the support; UndefinedException when a player has no
  // strategy in it (a tree game whose computed values are not built).
  explicit MixedStrategyProfile(const StrategySupport &p_support);
  // Over the full support of the profile's game: each strategy gets the
  // product of the behaviour probabilities of the actions it chooses. The
  // tree's strategies must be built (UndefinedException otherwise).
  explicit MixedStrategyProfile(const MixedBehavProfile<T> &p_profile);
  MixedStrategyProfile(const MixedStrategyProfile<T> &p_profile);
  ~MixedStrategyProfile() override;

  // DimensionException, and no change, for a profile of another length.
  MixedStrategyProfile<T> &operator=(const MixedStrategyProfile<T> &p_profile);

  using Vector<T>::operator[];
  // The entry of a supported strategy; IndexException for a strategy that
  // the support lacks.
  T &operator[](const GameStrategy &p_strategy);
  const T &operator[](const GameStrategy &p_strategy) const;

  // Equal supports and exactly equal entries.
  bool operator==(const MixedStrategyProfile<T> &p_profile) const;
  bool operator!=(const MixedStrategyProfile<T> &p_profile) const;

  // Every player's supported strategies get 1 / (their number).
  void SetCentroid();

  Game GetGame() const { return support.GetGame(); }
  const StrategySupport &GetSupport() const { return support; }
  int MixedProfileLength() const { return this->Length(); }
  // The same probabilities over the full support, 0 outside this support.
  MixedStrategyProfile<T> ToFullSupport() const;

  // The expected payoff of player pl; IndexException for pl outside the
  // game as soon as a reached outcome is read.
  T GetPayoff(int pl) const;
  T GetPayoff(const GamePlayer &p_player) const { return GetPayoff(p_player->GetNumber()); }
  // pl's payoff when the strategy's player plays it for sure. Entries that
  // are not positive count as 0. In a tree game the strategy must be in the
  // support (IndexException otherwise).
  T GetPayoffDeriv(int pl, const GameStrategy &p_strategy) const;
  // pl's payoff when both strategies' players play them for sure; 0 when
  // both belong to one player.
  T GetPayoffDeriv(int pl, const GameStrategy &p_strategy1, const GameStrategy &p_strategy2) const;
  // The strategy's value to its own player.
  T GetStrategyValue(const GameStrategy &p_strategy) const;
  // Over the players: 100 x the squared negative entries, the squared
  // positive regrets of the supported strategies, and 100 x the squared
  // deviation of the entries' sum from 1. 0 exactly at an equilibrium.
  T GetLiapValue() const;
};

} // namespace Zelvon

#endif // ZELVON_LIBZELVON_MIXED_H
