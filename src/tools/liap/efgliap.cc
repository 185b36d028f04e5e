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

bool EFLiapFunc::Gradient(const Vector<double> &x, Vector<double> &grad) const {
  const double h = 1e-5;
  _p = x;
  for (int i = 1; i <= x.Length(); i++) {
    _p[i] += h;
    double value = _p.GetLiapValue(false);
    _p[i] -= 2e-5;
    value -= _p.GetLiapValue(false);
    _p[i] += 1e-5;
    grad[i] = value / 2e-5;
  }
  Liap::SubtractBlockMeans(grad, m_blocks);
  return true;
}

void PickRandomProfile(MixedBehavProfile<double> &p) {
  Liap::DrawRandomBlocks(p, InfosetBlocks(p.GetSupport()));
}

void SolveExtensive(const Game &p_game, std::ostream &p_out) {
  const MixedBehavProfile<double> centroid{BehavSupport(p_game)};
  Liap::SolveFromStarts<EFLiapFunc>(
      centroid, [](MixedBehavProfile<double> &p) { PickRandomProfile(p); }, p_out);
}
