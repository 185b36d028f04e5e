// The logit branch of a table: the equations of the principal branch in the
// log-probabilities of the strategies and lambda, their transposed Jacobian,
// the result lines, and the trace itself (on the shared tracer).
//
// Cost: the Jacobian takes one payoff evaluation with two strategies fixed
// for each ratio equation and each strategy of another player.

#ifndef ZELVON_TOOLS_LOGIT_NFGLOGIT_H
#define ZELVON_TOOLS_LOGIT_NFGLOGIT_H

#include <ostream>

#include "libzelvon/matrix.h"
#include "libzelvon/mixed.h"
#include "libzelvon/stratspt.h"
#include "libzelvon/vector.h"
#include "tools/logit/settings.h"

// H at the point (n log-probabilities, then lambda) into p_lhs (n entries):
// per player one normalisation, then one logit ratio per further strategy.
void QreLHS(const Zelvon::StrategySupport &p_support, const Zelvon::Vector<double> &p_point,
            Zelvon::Vector<double> &p_lhs);
// The transposed Jacobian (n + 1 rows, n columns).
void QreJacobian(const Zelvon::StrategySupport &p_support, const Zelvon::Vector<double> &p_point,
                 Zelvon::Matrix<double> &p_matrix);
// One result line: lambda (or "NE") and the probabilities; with maximum
// likelihood also the log-likelihood.
void PrintProfile(std::ostream &p_stream, const Zelvon::Vector<double> &x, bool p_terminal,
                  const Logit::Settings &p_settings);

// The largest gain of a player from a pure deviation at the point's
// probabilities.
double TableRegret(const Zelvon::StrategySupport &p_support, const Zelvon::Vector<double> &p_point);

// Traces from p_start (all probabilities positive) at p_startLambda with the
// orientation p_omega, writing its result lines to p_out.
Logit::TraceEnd TraceStrategicPath(const Zelvon::MixedStrategyProfile<double> &p_start,
                                   double p_startLambda, double p_maxLambda, double p_omega,
                                   const Logit::Settings &p_settings, std::ostream &p_out);

#endif // ZELVON_TOOLS_LOGIT_NFGLOGIT_H
