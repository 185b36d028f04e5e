/*
 * Casts the logit equilibrium conditions of a strategic game as a curve in log-probabilities, with
 * lambda as the last coordinate, and runs the shared tracer along it. The trace builds a start
 * vector and a system object; the tracer then calls back into that object, whose overrides forward
 * to the free functions here. Each equation, Jacobian or regret evaluation rebuilds its
 * probabilities from the point it is given, so only the base class's matrices carry over between
 * calls.
 */
#include "tools/logit/nfglogit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "tools/common/frame.h"
#include "tools/logit/pathtrace.h"

using Zelvon::GamePlayer;
using Zelvon::GameStrategy;
using Zelvon::Matrix;
using Zelvon::MixedStrategyProfile;
using Zelvon::StrategySupport;
using Zelvon::Vector;

namespace {

// The loop stops at the profile's length, one short of the point's, so lambda is never
// exponentiated. Nothing is rescaled: away from the curve a player's entries need not sum to 1.
MixedStrategyProfile<double> ProfileAt(const StrategySupport &p_support,
                                       const Vector<double> &p_point) {
  MixedStrategyProfile<double> profile(p_support);
  for (int k = 1; k <= profile.Length(); k++) {
    profile[k] = std::exp(p_point[k]);
  }
  return profile;
}

class StrategicSystem : public Logit::DensePathSystem {
public:
  StrategicSystem(const StrategySupport &p_support, const Logit::Settings &p_settings,
                  std::ostream &p_out)
      : DensePathSystem(p_support.MixedProfileLength()), m_support(p_support),
        m_settings(p_settings), m_out(p_out) {}

  void Lhs(const Vector<double> &point, Vector<double> &lhs) const override {
    QreLHS(m_support, point, lhs);
  }
  void Jacobian(const Vector<double> &point, Matrix<double> &matrix) const override {
    QreJacobian(m_support, point, matrix);
  }
  void Print(const Vector<double> &point, bool terminal) const override {
    PrintProfile(m_out, point, terminal, m_settings);
  }
  void NoticeBifurcation(double lambda) const override {
    char text[64];
    std::snprintf(text, sizeof text, "Bifurcation! at %f\n", lambda);
    m_out << text;
    m_out.flush();
  }
  // With a payoff range of 10 and 6 decimals, a deviation may gain at most 0.00001.
  bool IsEquilibrium(const Vector<double> &point) const override {
    return TableRegret(m_support, point) <=
           Logit::EquilibriumTolerance(m_support.GetGame(), m_settings.g_numDecimals);
  }

private:
  StrategySupport m_support;
  // Held by reference, like the stream, so both must outlive the system.
  const Logit::Settings &m_settings;
  std::ostream &m_out;
};

} // namespace

double TableRegret(const StrategySupport &p_support, const Vector<double> &p_point) {
  const MixedStrategyProfile<double> profile = ProfileAt(p_support, p_point);
  const Zelvon::Game game = p_support.GetGame();
  double regret = 0.0;
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const GamePlayer player = game->GetPlayer(pl);
    const double payoff = profile.GetPayoff(pl);
    for (int st = 1; st <= player->NumStrategies(); st++) {
      regret = std::max(regret, profile.GetStrategyValue(player->GetStrategy(st)) - payoff);
    }
  }
  return regret;
}

// Rows follow the coordinates: with 2 and 3 strategies, player 1 has rows 1-2 and player 2 rows
// 3-5. This needs a support that holds every strategy of the game. A ratio row is zero when the
// log ratio equals lambda times the payoff difference, so lambda 2 and a lead of 0.5 need a log
// ratio of 1.
void QreLHS(const StrategySupport &p_support, const Vector<double> &p_point,
            Vector<double> &p_lhs) {
  const MixedStrategyProfile<double> profile = ProfileAt(p_support, p_point);
  const double lambda = p_point[p_point.Length()];
  const Zelvon::Game game = p_support.GetGame();
  int row = 1;
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const GamePlayer player = game->GetPlayer(pl);
    const GameStrategy first = player->GetStrategy(1);
    const double firstValue = profile.GetStrategyValue(first);
    const int base = row;
    p_lhs[base] = -1.0;
    for (int st = 1; st <= player->NumStrategies(); st++) {
      const GameStrategy strategy = player->GetStrategy(st);
      p_lhs[base] += profile[strategy];
      if (st > 1) {
        p_lhs[base + st - 1] = (p_point[base + st - 1] - p_point[base]) -
                               lambda * (profile.GetStrategyValue(strategy) - firstValue);
      }
    }
    row += player->NumStrategies();
  }
}

// Rows are variables and columns are equations. Since the variables are logarithms, a derivative
// by a probability gains that probability as a factor.
void QreJacobian(const StrategySupport &p_support, const Vector<double> &p_point,
                 Matrix<double> &p_matrix) {
  const MixedStrategyProfile<double> profile = ProfileAt(p_support, p_point);
  const int lam = p_point.Length();
  const double lambda = p_point[lam];
  const Zelvon::Game game = p_support.GetGame();
  // Only nonzero entries are written below, and the tracer's matrix still holds the previous
  // decomposition.
  p_matrix = 0.0;

  // first[pl]: the coordinate of player pl's first strategy.
  Zelvon::Array<int> first(game->NumPlayers());
  for (int pl = 1, k = 1; pl <= game->NumPlayers(); pl++) {
    first[pl] = k;
    k += game->GetPlayer(pl)->NumStrategies();
  }

  for (int i = 1; i <= game->NumPlayers(); i++) {
    const GamePlayer player = game->GetPlayer(i);
    const int base = first[i];
    for (int m = 1; m <= player->NumStrategies(); m++) {
      p_matrix(base + m - 1, base) = profile[player->GetStrategy(m)];
    }
    const GameStrategy s1 = player->GetStrategy(1);
    const double v1 = profile.GetStrategyValue(s1);
    for (int j = 2; j <= player->NumStrategies(); j++) {
      const int col = base + j - 1;
      const GameStrategy sj = player->GetStrategy(j);
      p_matrix(base, col) = -1.0;
      p_matrix(col, col) = 1.0;
      for (int l = 1; l <= game->NumPlayers(); l++) {
        // A player's own probabilities do not enter the values of their pure strategies, so only
        // the log ratio's -1 and 1 appear in these rows.
        if (l == i) {
          continue;
        }
        const GamePlayer other = game->GetPlayer(l);
        for (int m = 1; m <= other->NumStrategies(); m++) {
          const GameStrategy sm = other->GetStrategy(m);
          // For lambda 2, probability 0.25 and a derivative difference of 3, the entry is -1.5.
          p_matrix(first[l] + m - 1, col) =
              -lambda * profile[sm] *
              (profile.GetPayoffDeriv(i, sj, sm) - profile.GetPayoffDeriv(i, s1, sm));
        }
      }
      // Normalisation columns keep 0 in this row, as lambda is absent from them.
      p_matrix(lam, col) = v1 - profile.GetStrategyValue(sj);
    }
  }
}

void PrintProfile(std::ostream &p_stream, const Vector<double> &x, bool p_terminal,
                  const Logit::Settings &p_settings) {
  Logit::WriteBranchPoint(p_stream, x, p_terminal, p_settings.g_numDecimals);
  if (p_settings.g_maxLike) {
    // Fixed notation makes the precision count decimals here, unlike the significant digits of the
    // probabilities before it.
    p_stream.setf(std::ios::fixed, std::ios::floatfield);
    p_stream.precision(p_settings.g_numDecimals);
    p_stream << "," << Logit::LogLike(p_settings.g_obsProbs, x);
    p_stream.unsetf(std::ios::floatfield);
  }
  Cli::EndResultLine(p_stream);
}

Logit::TraceEnd TraceStrategicPath(const MixedStrategyProfile<double> &p_start,
                                   double p_startLambda, double p_maxLambda, double p_omega,
                                   const Logit::Settings &p_settings, std::ostream &p_out) {
  const int n = p_start.Length();
  Vector<double> x(n + 1);
  for (int k = 1; k <= n; k++) {
    // A zero probability would give minus infinity, hence the need for a strictly positive start.
    x[k] = std::log(p_start[k]);
  }
  x[n + 1] = p_startLambda;
  StrategicSystem system(p_start.GetSupport(), p_settings, p_out);
  return Logit::TracePath(system, x, p_maxLambda, p_omega, p_settings.Trace());
}
