/*
 * Builds the system of equations whose zeros are the logit equilibria of a tree's agent form, and
 * hands it to the shared path tracer. A point holds the log-probabilities of all personal actions
 * in player, set and action order, with lambda in its last place; equations, gradients and tracer
 * rely on that one layout. TraceAgentPath packs the start into such a point, builds the equations
 * and runs the tracer on an AgentSystem. That system evaluates and factors through the region-wise
 * solver, and turns to the equation objects only when the dense Jacobian is needed.
 */
#include "tools/logit/efglogit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>

#include "tools/common/frame.h"
#include "tools/logit/agentlhs.h"
#include "tools/logit/agentlinear.h"
#include "tools/logit/pathtrace.h"

using Zelvon::BehavSupport;
using Zelvon::Game;
using Zelvon::GameAction;
using Zelvon::GameInfoset;
using Zelvon::Matrix;
using Zelvon::Vector;

namespace {

class SumToOneEquation : public Equation {
public:
  SumToOneEquation(const Game &p_game, int p_pl, int p_iset)
      : m_game(p_game), m_pl(p_pl), m_iset(p_iset),
        m_infoset(p_game->GetPlayer(p_pl)->GetInfoset(p_iset)) {}

  double Value(const LogBehavProfile<double> &p_profile, double) const override {
    // Starting from -1 makes the result zero exactly when the set's probabilities add up to 1:
    // 0.25 and 0.75 give 0, while 0.3 and 0.8 give 0.1.
    double value = -1.0;
    for (int act = 1; act <= m_infoset->NumActions(); act++) {
      value += p_profile.GetProb(m_pl, m_iset, act);
    }
    return value;
  }

  void Gradient(const LogBehavProfile<double> &p_profile, double,
                Vector<double> &p_gradient) const override {
    // Clears every entry first, so the last one, the derivative with respect to lambda, stays 0;
    // the loop below stops before it.
    p_gradient = 0.0;
    int i = 1;
    for (int pl = 1; pl <= m_game->NumPlayers(); pl++) {
      const Zelvon::GamePlayer player = m_game->GetPlayer(pl);
      for (int iset = 1; iset <= player->NumInfosets(); iset++) {
        const int actions = player->GetInfoset(iset)->NumActions();
        for (int act = 1; act <= actions; act++, i++) {
          if (pl == m_pl && iset == m_iset) {
            // The unknown is the logarithm of the probability, and the derivative of exp(v) with
            // respect to v is exp(v), so the entry is the probability itself and not 1.
            p_gradient[i] = p_profile.GetProb(pl, iset, act);
          }
        }
      }
    }
  }

private:
  Game m_game;
  int m_pl, m_iset;
  GameInfoset m_infoset;
};

// Zero when the log odds of action m_act against action 1 equal lambda times their difference in
// value. With lambda 0.5 and values 3 and 1 the log difference must be 1, so the action is about
// 2.718 times as likely as action 1. The equation says something only for m_act of 2 or more,
// since for action 1 both differences vanish.
class RatioEquation : public Equation {
public:
  RatioEquation(const Game &p_game, int p_pl, int p_iset, int p_act)
      : m_game(p_game), m_pl(p_pl), m_iset(p_iset), m_act(p_act),
        m_infoset(p_game->GetPlayer(p_pl)->GetInfoset(p_iset)) {}

  double Value(const LogBehavProfile<double> &p_profile, double p_lambda) const override {
    return (p_profile.GetLogProb(m_pl, m_iset, m_act) - p_profile.GetLogProb(m_pl, m_iset, 1)) -
           p_lambda * (p_profile.GetActionValue(m_infoset->GetAction(m_act)) -
                       p_profile.GetActionValue(m_infoset->GetAction(1)));
  }

  void Gradient(const LogBehavProfile<double> &p_profile, double p_lambda,
                Vector<double> &p_gradient) const override {
    const GameAction first = m_infoset->GetAction(1), own = m_infoset->GetAction(m_act);
    // The index i runs on across players and sets instead of restarting, so these loops must visit
    // actions in the order of the point's coordinates.
    int i = 1;
    for (int pl = 1; pl <= m_game->NumPlayers(); pl++) {
      const Zelvon::GamePlayer player = m_game->GetPlayer(pl);
      for (int iset = 1; iset <= player->NumInfosets(); iset++) {
        const GameInfoset infoset = player->GetInfoset(iset);
        for (int act = 1; act <= infoset->NumActions(); act++, i++) {
          if (pl == m_pl && iset == m_iset) {
            // At the equation's own set the entries come from the log difference alone: with three
            // actions and m_act = 3 they are -1, 0 and 1.
            p_gradient[i] = (act == 1) ? -1.0 : (act == m_act ? 1.0 : 0.0);
          } else {
            const GameAction other = infoset->GetAction(act);
            p_gradient[i] = -p_lambda * (p_profile.DiffActionValue(own, other) -
                                         p_profile.DiffActionValue(first, other));
          }
        }
      }
    }
    // After the loops i is one past the last action, which is lambda's place. Value holds -lambda
    // * (own - first), so its derivative there is first - own.
    p_gradient[i] = p_profile.GetActionValue(first) - p_profile.GetActionValue(own);
  }

private:
  Game m_game;
  int m_pl, m_iset, m_act;
  GameInfoset m_infoset;
};

// Reads only the first Length() entries of the point and ignores the lambda behind them. The full
// support makes the profile's flat index agree with the point's coordinates.
LogBehavProfile<double> ProfileAt(const Game &p_game, const Vector<double> &p_point) {
  LogBehavProfile<double> profile{BehavSupport(p_game)};
  for (int i = 1; i <= profile.Length(); i++) {
    profile.SetLogProb(i, p_point[i]);
  }
  return profile;
}

// The agent equations with the whole Jacobian, for a point where a block of
// the tree's solver is singular.
class DenseAgentSystem : public Logit::DensePathSystem {
public:
  DenseAgentSystem(const Game &p_game, const Equations &p_equations)
      : DensePathSystem(static_cast<int>(p_equations.size())), m_game(p_game),
        m_equations(p_equations) {}

  void Lhs(const Vector<double> &point, Vector<double> &lhs) const override {
    QreLHS(m_game, m_equations, point, lhs);
  }
  void Jacobian(const Vector<double> &point, Matrix<double> &matrix) const override {
    QreJacobian(m_game, m_equations, point, matrix);
  }
  // AgentSystem uses this object only for Factor, Tangent and Correct, so printing and the
  // equilibrium test have nothing to do here.
  void Print(const Vector<double> &, bool) const override {}
  void NoticeBifurcation(double) const override {}
  bool IsEquilibrium(const Vector<double> &) const override { return false; }

private:
  Game m_game;
  const Equations &m_equations;
};

// Adapts the agent equations to the tracer. Factor must run before Tangent and Correct, because
// the two flags it sets decide which solver answers them. The equations are held by reference and
// must outlive the object.
class AgentSystem : public Logit::PathSystem {
public:
  AgentSystem(const BehavSupport &p_support, const Equations &p_equations, int p_decimals,
              std::ostream &p_out)
      : m_game(p_support.GetGame()), m_equations(p_equations), m_decimals(p_decimals), m_out(p_out),
        m_lhs(m_game), m_linear(m_game) {}

  void Lhs(const Vector<double> &point, Vector<double> &lhs) const override {
    m_lhs.Evaluate(point, lhs);
  }
  // Where a region's block is singular the whole Jacobian is decomposed,
  // unless it is too large to be kept: then the point has no tangent and
  // no correction, and the step to it is rejected.
  void Factor(const Vector<double> &point) override {
    m_structured = m_linear.Factor(point);
    m_denseFactored =
        !m_structured && m_equations.size() <= static_cast<size_t>(Logit::MaxDenseEquations);
    if (m_denseFactored) {
      // The dense system is built the first time it is needed and then kept, so a trace that never
      // meets a singular block doesn't pay for it.
      if (!m_dense) {
        m_dense = std::make_unique<DenseAgentSystem>(m_game, m_equations);
      }
      m_dense->Factor(point);
    }
  }
  void Tangent(Vector<double> &t) const override {
    if (m_structured) {
      m_linear.Tangent(t);
    } else if (m_denseFactored) {
      m_dense->Tangent(t);
    } else {
      t = std::nan("");
    }
  }
  void Correct(Vector<double> &u, Vector<double> &y, double &d) const override {
    if (m_structured) {
      m_linear.Correct(u, y, d);
    } else if (m_denseFactored) {
      m_dense->Correct(u, y, d);
    } else {
      // Only the distance is set; u and y stay as they were. Comparisons such as d < limit are
      // false for NaN, so it cannot pass for a small correction.
      d = std::nan("");
    }
  }
  void Print(const Vector<double> &point, bool terminal) const override {
    PrintProfile(m_out, point, terminal, m_decimals);
  }
  void NoticeBifurcation(double) const override {
    m_out << "bifurcation detected!\n";
    m_out.flush();
  }
  bool IsEquilibrium(const Vector<double> &point) const override {
    return AgentRegret(m_game, point) <= Logit::EquilibriumTolerance(m_game, m_decimals);
  }

private:
  // Declared ahead of m_lhs and m_linear because members are initialised in declaration order and
  // both are constructed from it.
  Game m_game;
  const Equations &m_equations;
  int m_decimals;
  std::ostream &m_out;
  mutable Logit::AgentLhs m_lhs;
  Logit::AgentLinearization m_linear;
  bool m_structured = true;
  bool m_denseFactored = false;
  std::unique_ptr<DenseAgentSystem> m_dense;
};

} // namespace

double AgentRegret(const Game &p_game, const Vector<double> &p_point) {
  Zelvon::MixedBehavProfile<double> profile{BehavSupport(p_game)};
  for (int i = 1; i <= profile.Length(); i++) {
    profile[i] = std::exp(p_point[i]);
  }
  // The probabilities were written straight into the profile, so anything it computed earlier has
  // to be dropped before the regrets are read.
  profile.Invalidate();
  // Starting at 0 keeps the result from going negative.
  double regret = 0.0;
  for (int pl = 1; pl <= p_game->NumPlayers(); pl++) {
    const Zelvon::GamePlayer player = p_game->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      const GameInfoset infoset = player->GetInfoset(iset);
      for (int act = 1; act <= infoset->NumActions(); act++) {
        regret = std::max(regret, profile.GetRegret(infoset->GetAction(act)));
      }
    }
  }
  return regret;
}

// Each set yields as many equations as it has actions, one sum and a ratio for each action from
// the second on. Sets of 2 and 3 actions give 5 equations in 6 unknowns, lambda included, which
// leaves one degree of freedom: the curve to trace.
Equations BuildEquations(const Game &p_game) {
  Equations equations;
  for (int pl = 1; pl <= p_game->NumPlayers(); pl++) {
    const Zelvon::GamePlayer player = p_game->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      equations.push_back(std::make_unique<SumToOneEquation>(p_game, pl, iset));
      for (int act = 2; act <= player->GetInfoset(iset)->NumActions(); act++) {
        equations.push_back(std::make_unique<RatioEquation>(p_game, pl, iset, act));
      }
    }
  }
  return equations;
}

void QreLHS(const Game &p_game, const Equations &p_equations, const Vector<double> &p_point,
            Vector<double> &p_lhs) {
  // One profile serves all equations, so its values are computed once and then read from its
  // cache.
  const LogBehavProfile<double> profile = ProfileAt(p_game, p_point);
  const double lambda = p_point[p_point.Length()];
  for (int j = 1; j <= p_lhs.Length(); j++) {
    p_lhs[j] = p_equations[j - 1]->Value(profile, lambda);
  }
}

void QreJacobian(const Game &p_game, const Equations &p_equations, const Vector<double> &p_point,
                 Matrix<double> &p_matrix) {
  const LogBehavProfile<double> profile = ProfileAt(p_game, p_point);
  const double lambda = p_point[p_point.Length()];
  Vector<double> gradient(p_point.Length());
  for (int j = 1; j <= static_cast<int>(p_equations.size()); j++) {
    p_equations[j - 1]->Gradient(profile, lambda, gradient);
    // Each equation fills a column, so the matrix has a row per coordinate, lambda's last, and a
    // column per equation. The vector of equations counts from 0, the matrix from 1.
    p_matrix.SetColumn(j, gradient);
  }
}

void PrintProfile(std::ostream &p_stream, const Vector<double> &x, bool p_terminal,
                  int p_decimals) {
  Logit::WriteBranchPoint(p_stream, x, p_terminal, p_decimals);
  Cli::EndResultLine(p_stream);
}

Logit::TraceEnd TraceAgentPath(const LogBehavProfile<double> &p_start, double p_startLambda,
                               double p_maxLambda, double p_omega,
                               const Logit::Settings &p_settings, std::ostream &p_out) {
  const int n = p_start.Length();
  Vector<double> x(n + 1);
  for (int i = 1; i <= n; i++) {
    x[i] = p_start.GetLogProb(i);
  }
  x[n + 1] = p_startLambda;
  // Must stay declared before the system, which keeps a reference to it: locals are destroyed in
  // reverse order.
  const Equations equations = BuildEquations(p_start.GetGame());
  AgentSystem system(p_start.GetSupport(), equations, p_settings.g_numDecimals, p_out);
  Logit::TraceSettings settings = p_settings.Trace();
  settings.maxLike = false;
  return Logit::TracePath(system, x, p_maxLambda, p_omega, settings);
}
