/*
 * Fits a game tree to the shared minimisation scheme: EFLiapFunc supplies value, reduced gradient
 * and regret at a point, and SolveExtensive passes it on with a centroid profile, a random draw
 * and a regret limit.
 */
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

// m_regret is built from m_gradient's tree, so m_gradient must stay declared before it in the
// class.
EFLiapFunc::EFLiapFunc(Game game, const MixedBehavProfile<double> &profile)
    : _nevals(0), _efg(game), _p(profile), m_blocks(InfosetBlocks(profile.GetSupport())),
      m_gradient(game), m_regret(m_gradient.Tree()) {}

double EFLiapFunc::Value(const Vector<double> &v) const {
  _nevals++;
  _p = v;
  return _p.GetLiapValue(false);
}

bool EFLiapFunc::Gradient(const Vector<double> &x, Vector<double> &grad) const {
  m_gradient.Compute(x, grad);
  // Derivatives 3 and 1 in a set become 1 and -1, so steps along such gradients keep the sum of
  // the set's probabilities.
  Liap::SubtractBlockMeans(grad, m_blocks);
  return true;
}

void PickRandomProfile(MixedBehavProfile<double> &p) {
  Liap::DrawRandomBlocks(p, InfosetBlocks(p.GetSupport()));
}

void SolveExtensive(const Game &p_game, const Liap::Settings &p_settings, std::ostream &p_out) {
  const MixedBehavProfile<double> centroid{BehavSupport(p_game)};
  Liap::SolveFromStarts<EFLiapFunc>(
      centroid, [](MixedBehavProfile<double> &p) { PickRandomProfile(p); },
      Liap::RegretTolerance(PayoffRange(Cli::FlatTree(p_game)), p_settings), p_settings, p_out);
}
