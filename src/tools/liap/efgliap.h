// The Lyapunov function of a tree over behaviour profiles, with its
// gradient, as the objective of zelvon-liap's tree solver.
//
// The point is a vector of one entry per action of the full behaviour
// support, ordered by player, information set and action; it need not lie
// on the product of simplices, the function penalises leaving it. The
// gradient is the function's derivative (BehavLiapGradient), reduced so
// that the entries of every information set sum to zero (as the table
// objective does per player): the minimiser then searches within the sets'
// simplices, and a small reduced gradient marks a point where no action of
// any set could gain by moving probability to it.
//
// Regret, the objective's measure of a point on the simplices, is the
// largest gain of any player from a best reply (behavregret.h).
//
// Cost: Value is one Lyapunov value (a full pass over the tree); Gradient
// one forward and one backward pass; Regret one pass down per player.

#ifndef ZELVON_TOOLS_LIAP_EFGLIAP_H
#define ZELVON_TOOLS_LIAP_EFGLIAP_H

#include <vector>

#include "libzelvon/behav.h"
#include "libzelvon/game.h"
#include "tools/liap/behavregret.h"
#include "tools/liap/funcmin.h"
#include "tools/liap/liapgrad.h"

class EFLiapFunc : public gC1Function<double> {
public:
  EFLiapFunc(Zelvon::Game game, const Zelvon::MixedBehavProfile<double> &profile);
  ~EFLiapFunc() override = default;

  double Value(const Zelvon::Vector<double> &v) const override;
  bool Gradient(const Zelvon::Vector<double> &x, Zelvon::Vector<double> &grad) const override;
  // The largest regret of any player at a point on the sets' simplices.
  double Regret(const Zelvon::Vector<double> &x) const { return m_regret.MaxRegret(x); }
  // The number of actions of every information set, in profile order.
  const std::vector<int> &Blocks() const { return m_blocks; }

private:
  mutable long _nevals;
  Zelvon::Game _efg;
  mutable Zelvon::MixedBehavProfile<double> _p;
  std::vector<int> m_blocks; // actions per information set, in profile order
  BehavLiapGradient m_gradient;
  BehavRegret m_regret; // over m_gradient's tree
};

// The number of supported actions of every information set, in the order of
// the profile's entries.
std::vector<int> InfosetBlocks(const Zelvon::BehavSupport &p_support);

// Overwrites p with random probabilities, information set by information set.
void PickRandomProfile(Zelvon::MixedBehavProfile<double> &p);

#endif // ZELVON_TOOLS_LIAP_EFGLIAP_H
