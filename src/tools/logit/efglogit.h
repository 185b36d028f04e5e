// The logit branch of the agent form of a tree: one sum-to-one equation per
// information set of a personal player and one logit ratio per further
// action, in the log-probabilities of all actions and lambda, traced on the
// shared tracer.
//
// Cost: QreLHS and QreJacobian build a fresh profile per call; the tracer
// evaluates the equations over a flat copy of the tree instead (agentlhs.h),
// linear in the tree and with the same values. The tracer's linear algebra
// runs region by region on sparse blocks (agentlinear.h); only where a
// region's block is singular is the whole Jacobian formed (QreJacobian, two
// action-value derivatives per ratio equation and per other action), and
// only for at most MaxDenseEquations actions: a larger tree rejects that
// step instead.

#ifndef ZELVON_TOOLS_LOGIT_EFGLOGIT_H
#define ZELVON_TOOLS_LOGIT_EFGLOGIT_H

#include <memory>
#include <ostream>
#include <vector>

#include "libzelvon/array.h"
#include "libzelvon/behavspt.h"
#include "libzelvon/game.h"
#include "libzelvon/matrix.h"
#include "libzelvon/vector.h"
#include "tools/logit/logbehav.h"
#include "tools/logit/pathtrace.h"
#include "tools/logit/settings.h"

class Equation {
public:
  virtual ~Equation() = default;
  virtual double Value(const LogBehavProfile<double> &p_profile, double p_lambda) const = 0;
  // Fills p_gradient (n + 1 entries, the point's order).
  virtual void Gradient(const LogBehavProfile<double> &p_profile, double p_lambda,
                        Zelvon::Vector<double> &p_gradient) const = 0;
};

// The equations of the game, in the order of the point's coordinates.
using Equations = std::vector<std::unique_ptr<Equation>>;
Equations BuildEquations(const Zelvon::Game &p_game);

void QreLHS(const Zelvon::Game &p_game, const Equations &p_equations,
            const Zelvon::Vector<double> &p_point, Zelvon::Vector<double> &p_lhs);
void QreJacobian(const Zelvon::Game &p_game, const Equations &p_equations,
                 const Zelvon::Vector<double> &p_point, Zelvon::Matrix<double> &p_matrix);
void PrintProfile(std::ostream &p_stream, const Zelvon::Vector<double> &x, bool p_terminal,
                  int p_decimals);

// The largest gain from a change of action at one information set, weighted
// by the set's probability, at the point's probabilities.
double AgentRegret(const Zelvon::Game &p_game, const Zelvon::Vector<double> &p_point);

// Traces from p_start at p_startLambda with orientation p_omega, writing its
// result lines to p_out (the maximum-likelihood settings are the table's
// only).
Logit::TraceEnd TraceAgentPath(const LogBehavProfile<double> &p_start, double p_startLambda,
                               double p_maxLambda, double p_omega,
                               const Logit::Settings &p_settings, std::ostream &p_out);

#endif // ZELVON_TOOLS_LOGIT_EFGLOGIT_H
