#include "tools/liap/efgliap.h"

#include "libzelvon/behavspt.h"
#include "tools/liap/liapsolve.h"

using Zelvon::BehavSupport;
using Zelvon::Game;
using Zelvon::MixedBehavProfile;
using Zelvon::Vector;

std::vector<int> InfosetBlocks(const BehavSupport &p_support) {
  const Game game = p_support.GetGame();
  std::vector<int> blocks;
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    for (int iset = 1; iset <= game->GetPlayer(pl)->NumInfosets(); iset++) {
      blocks.push_back(p_support.NumActions(pl, iset));
    }
  }
  return blocks;
}

EFLiapFunc::EFLiapFunc(Game game, const MixedBehavProfile<double> &profile)
    : _nevals(0), _efg(game), _p(profile), m_blocks(InfosetBlocks(profile.GetSupport())) {}

double EFLiapFunc::Value(const Vector<double> &v) const {
  _nevals++;
  _p = v;
  return _p.GetLiapValue(false);
}

// The penalty of negative probabilities and the regret terms have kinks
// where an entry or a regret is 0: a short step keeps a central difference
// from feeling them, and an entry within a step of 0 from above is
// differenced forward only, so that a pure profile gets the one-sided
// derivative of the simplex it lies on.
bool EFLiapFunc::Gradient(const Vector<double> &x, Vector<double> &grad) const {
  const double h = 1e-8;
  _p = x;
  for (int i = 1; i <= x.Length(); i++) {
    _p[i] = x[i] + h;
    const double above = _p.GetLiapValue(false);
    if (x[i] >= 0.0 && x[i] < h) {
      _p[i] = x[i];
      grad[i] = (above - _p.GetLiapValue(false)) / h;
    } else {
      _p[i] = x[i] - h;
      grad[i] = (above - _p.GetLiapValue(false)) / (2.0 * h);
    }
    _p[i] = x[i];
  }
  Liap::SubtractBlockMeans(grad, m_blocks);
  return true;
}

void PickRandomProfile(MixedBehavProfile<double> &p) {
  Liap::DrawRandomBlocks(p, InfosetBlocks(p.GetSupport()));
}

void SolveExtensive(const Game &p_game, const Liap::Settings &p_settings, std::ostream &p_out) {
  const MixedBehavProfile<double> centroid{BehavSupport(p_game)};
  Liap::SolveFromStarts<EFLiapFunc>(
      centroid, [](MixedBehavProfile<double> &p) { PickRandomProfile(p); }, p_settings, p_out);
}
