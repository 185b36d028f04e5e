/*
 * Runs a multi-start minimisation of a table game's Lyapunov function, with NFLiapFunc supplying
 * the objective and its gradient. Value, Regret and Gradient each copy the point into one working
 * profile before reading payoffs from it. Gradient then fills the regret array that LiapDerivValue
 * reads, so the fill has to come first. These const methods write shared members, so one object
 * cannot serve two evaluations at once.
 */
#include "tools/liap/nfgliap.h"

#include <algorithm>

#include "libzelvon/stratitr.h"
#include "libzelvon/stratspt.h"
#include "tools/liap/behavregret.h"
#include "tools/liap/liapsolve.h"

using Zelvon::Game;
using Zelvon::GameStrategy;
using Zelvon::MixedStrategyProfile;
using Zelvon::StrategySupport;
using Zelvon::Vector;

NFLiapFunc::NFLiapFunc(const Game &game, const MixedStrategyProfile<double> &profile)
    : _nevals(0), _nfg(game), _p(profile) {
  const StrategySupport &support = _p.GetSupport();
  for (int pl = 1; pl <= _nfg->NumPlayers(); pl++)
    m_blocks.push_back(support.NumStrategies(pl));
  m_regret.resize(_p.Length() + 1);
  m_payoff.resize(_nfg->NumPlayers() + 1);
}

double NFLiapFunc::Value(const Vector<double> &v) const {
  _nevals++;
  static_cast<Vector<double> &>(_p) = v;
  return _p.GetLiapValue();
}

void NFLiapFunc::ComputeRegrets() const {
  const StrategySupport &support = _p.GetSupport();
  int index = 1;
  for (int pl = 1; pl <= _nfg->NumPlayers(); pl++) {
    m_payoff[pl] = _p.GetPayoff(pl);
    for (int st = 1; st <= support.NumStrategies(pl); st++, index++) {
      // With payoffs 3 and 1 at probability 0.5 each, the expected payoff is 2 and the regrets are
      // 1 and -1.
      m_regret[index] = _p.GetPayoffDeriv(pl, support.GetStrategy(pl, st)) - m_payoff[pl];
    }
  }
}

double NFLiapFunc::Regret(const Vector<double> &v) const {
  static_cast<Vector<double> &>(_p) = v;
  ComputeRegrets();
  // Slot 0 belongs to no strategy; its constant 0 would mask a negative maximum, which can occur
  // off the simplices.
  return *std::max_element(m_regret.begin() + 1, m_regret.end());
}

bool NFLiapFunc::Gradient(const Vector<double> &v, Vector<double> &d) const {
  static_cast<Vector<double> &>(_p) = v;
  const StrategySupport &support = _p.GetSupport();
  ComputeRegrets();
  int index = 1;
  for (int i1 = 1; i1 <= _nfg->NumPlayers(); i1++) {
    for (int j1 = 1; j1 <= support.NumStrategies(i1); j1++, index++) {
      d[index] = LiapDerivValue(i1, j1, _p);
    }
  }
  Liap::SubtractBlockMeans(d, m_blocks);
  return true;
}

double NFLiapFunc::LiapDerivValue(int i1, int j1, const MixedStrategyProfile<double> &p) const {
  const StrategySupport &support = p.GetSupport();
  const GameStrategy s = support.GetStrategy(i1, j1);
  double x = 0.0;
  int index = 1, own = 0;
  for (int i = 1; i <= _nfg->NumPlayers(); i++) {
    const double payoffAgainstS = p.GetPayoffDeriv(i, s);
    double sum = 0.0;
    for (int j = 1; j <= support.NumStrategies(i); j++, index++) {
      sum += p[index];
      if (i == i1 && j == j1)
        own = index;
      const double regret = m_regret[index];
      // The objective squares only positive regrets, so at or below zero a regret adds no slope.
      if (regret <= 0.0)
        continue;
      if (i == i1) {
        // A player's own pure-strategy payoffs do not depend on their own probabilities; only the
        // expected payoff moves.
        x -= regret * payoffAgainstS;
      } else {
        x += regret * (p.GetPayoffDeriv(i, support.GetStrategy(i, j), s) - payoffAgainstS);
      }
    }
    if (i == i1)
      x += 100.0 * (sum - 1.0);
  }
  // Squared penalty on a negative entry: -0.01 adds -1 here and -2 after the final doubling, so
  // descent raises the entry.
  if (p[own] < 0.0)
    x += 100.0 * p[own];
  return 2.0 * x;
}

double TablePayoffRange(const Game &p_game) {
  if (p_game->IsTree()) {
    return PayoffRange(Cli::FlatTree(p_game));
  }
  double low = 0.0, high = 0.0;
  bool first = true;
  for (Zelvon::StrategyIterator iter{StrategySupport(p_game)}; !iter.AtEnd(); iter++) {
    for (int pl = 1; pl <= p_game->NumPlayers(); pl++) {
      const double payoff = (*iter).GetPayoff<double>(pl);
      // The first payoff seeds both bounds. Starting from 0 instead, payoffs 5 and 8 would give a
      // range of 8, not 3.
      low = (first || payoff < low) ? payoff : low;
      high = (first || payoff > high) ? payoff : high;
      first = false;
    }
  }
  return high - low;
}

void SolveStrategic(const Game &p_game, const Liap::Settings &p_settings, std::ostream &p_out) {
  const MixedStrategyProfile<double> centroid{StrategySupport(p_game)};
  std::vector<int> blocks;
  for (int pl = 1; pl <= p_game->NumPlayers(); pl++) {
    blocks.push_back(centroid.GetSupport().NumStrategies(pl));
  }
  Liap::SolveFromStarts<NFLiapFunc>(
      centroid, [&](MixedStrategyProfile<double> &p) { Liap::DrawRandomBlocks(p, blocks); },
      Liap::RegretTolerance(TablePayoffRange(p_game), p_settings), p_settings, p_out);
}
