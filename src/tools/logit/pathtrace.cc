#include "tools/logit/pathtrace.h"

#include <cmath>

#include "libzelvon/sqmatrix.h"

namespace Logit {

using Zelvon::Matrix;
using Zelvon::Vector;

namespace {

constexpr double MaxDistance = 0.4;    // largest corrector move of an accepted step
constexpr double MaxContraction = 0.6; // largest ratio of consecutive moves
constexpr double Tolerance = 1.0e-4;   // corrector converged
constexpr double ContractionGuard = 1.0e-5;
constexpr double MinStep = 1.0e-8;
// Cycles (accepted or rejected steps) of one trace: a guard against step
// sizes that shrink too slowly to collapse in any reasonable time.
constexpr long MaxCycles = 100000;
// A bifurcation reverses the tangent along a nearly straight path: the
// reversed new tangent within about 25 degrees of the old one, and a
// predictor that misses the curve by at most a quarter of the step.
constexpr double BifurcationAlignment = 0.9;
constexpr double BifurcationStraightness = 0.25;

bool Collapsed(double h) { return !std::isfinite(h) || std::fabs(h) <= MinStep; }

void LastRow(const Matrix<double> &q, Vector<double> &t) {
  const int last = q.MaxRow();
  for (int k = 1; k <= t.Length(); k++) {
    t[k] = q(last, k);
  }
}

double Dot(const Vector<double> &a, const Vector<double> &b) {
  double sum = 0.0;
  for (int k = 1; k <= a.Length(); k++) {
    sum += a[k] * b[k];
  }
  return sum;
}

// Takes the Jacobian at the point and writes the tangent there.
void Factorise(PathSystem &system, const Vector<double> &point, Vector<double> &tangent) {
  system.Factor(point);
  system.Tangent(tangent);
}

// Chord corrector iterations on u. Returns whether the step is accepted;
// decel collects the step-size factor the convergence suggests, first the
// length of the first correction (how far the predictor missed the curve).
bool Correct(const PathSystem &system, Vector<double> &u, Vector<double> &y, double maxDecel,
             double &decel, double &first) {
  double disto = 0.0;
  first = INFINITY;
  for (int iter = 1; iter <= MaxCorrectorIterations; iter++) {
    system.Lhs(u, y);
    double dist;
    system.Correct(u, y, dist);
    if (iter == 1) {
      first = dist;
    }
    if (!std::isfinite(dist) || dist >= MaxDistance) {
      return false;
    }
    decel = std::max(decel, std::sqrt(dist / MaxDistance) * maxDecel);
    if (iter > 1) {
      const double contr = dist / (disto + ContractionGuard);
      if (contr > MaxContraction) {
        return false;
      }
      decel = std::max(decel, std::sqrt(contr / MaxContraction) * maxDecel);
    }
    if (dist <= Tolerance) {
      return true;
    }
    disto = dist;
  }
  return false;
}

// Consecutive tangents that point apart mark a bifurcation only where the
// path is nearly straight over the step: the new tangent reversed close to
// the old one, and the predictor close to the curve (over an arc that turns
// by an angle a, it misses by about a / 2 of the step). Otherwise the step
// cut across a sharp turn of the path, and is too long.
bool SupportsBifurcation(double p_dot, double p_first, double p_step) {
  return p_dot <= -BifurcationAlignment && p_first <= BifurcationStraightness * std::fabs(p_step);
}

// A trace that ends short of the largest lambda: the point reached is its
// answer only if it is an equilibrium.
TraceEnd EndShort(const PathSystem &system, const Vector<double> &x,
                  const TraceSettings &settings) {
  if (!system.IsEquilibrium(x)) {
    return TraceEnd::Collapsed;
  }
  if (!settings.fullGraph) {
    system.Print(x, true);
  }
  return TraceEnd::Terminal;
}

} // namespace

double EquilibriumTolerance(const Zelvon::Game &p_game, int p_decimals) {
  const double range = static_cast<double>(p_game->GetMaxPayoff(0) - p_game->GetMinPayoff(0));
  return range * std::pow(10.0, -std::max(p_decimals, 0));
}

DensePathSystem::DensePathSystem(int n) : m_b(n + 1, n), m_q(n + 1, n + 1) {}

void DensePathSystem::Factor(const Vector<double> &point) {
  Jacobian(point, m_b);
  QRDecomp(m_b, m_q);
}

void DensePathSystem::Tangent(Vector<double> &t) const { LastRow(m_q, t); }

void DensePathSystem::Correct(Vector<double> &u, Vector<double> &y, double &d) const {
  NewtonStep(m_q, m_b, u, y, d);
}

void QRDecomp(Matrix<double> &b, Matrix<double> &q) {
  q.MakeIdent();
  const int rows = b.NumRows(), cols = b.NumColumns();
  for (int i = 1; i <= cols; i++) {
    for (int j = i + 1; j <= rows; j++) {
      const double c1 = b(i, i), c2 = b(j, i);
      if (std::fabs(c1) + std::fabs(c2) == 0.0) {
        continue;
      }
      const double sn = (std::fabs(c2) >= std::fabs(c1))
                            ? std::fabs(c2) * std::sqrt((c1 / c2) * (c1 / c2) + 1.0)
                            : std::fabs(c1) * std::sqrt((c2 / c1) * (c2 / c1) + 1.0);
      const double s1 = c1 / sn, s2 = c2 / sn;
      for (int k = 1; k <= rows; k++) {
        const double qi = q(i, k), qj = q(j, k);
        q(i, k) = s1 * qi + s2 * qj;
        q(j, k) = s1 * qj - s2 * qi;
      }
      for (int k = i + 1; k <= cols; k++) {
        const double bi = b(i, k), bj = b(j, k);
        b(i, k) = s1 * bi + s2 * bj;
        b(j, k) = s1 * bj - s2 * bi;
      }
      b(i, i) = sn;
      b(j, i) = 0.0;
    }
  }
}

void NewtonStep(const Matrix<double> &q, const Matrix<double> &b, Vector<double> &u,
                Vector<double> &y, double &d) {
  const int n = b.NumColumns();
  for (int k = 1; k <= n; k++) {
    for (int l = 1; l < k; l++) {
      y[k] -= b(l, k) * y[l];
    }
    y[k] /= b(k, k);
  }
  d = 0.0;
  for (int k = 1; k <= b.NumRows(); k++) {
    double s = 0.0;
    for (int l = 1; l <= n; l++) {
      s += q(l, k) * y[l];
    }
    u[k] -= s;
    d += s * s;
  }
  d = std::sqrt(d);
}

double LogLike(const Zelvon::Array<double> &obsProbs, const Vector<double> &point) {
  double sum = 0.0;
  for (int i = 1; i <= obsProbs.Length(); i++) {
    sum += obsProbs[i] * point[i];
  }
  return sum;
}

double DiffLogLike(const Zelvon::Array<double> &obsProbs, const Vector<double> &tangent) {
  return LogLike(obsProbs, tangent);
}

void WriteBranchPoint(std::ostream &out, const Vector<double> &x, bool terminal, int decimals) {
  out.setf(std::ios::fixed, std::ios::floatfield);
  if (terminal) {
    out << "NE";
  } else {
    out.precision(decimals);
    out << x[x.Length()];
  }
  out.unsetf(std::ios::floatfield);
  for (int k = 1; k < x.Length(); k++) {
    out.precision(decimals);
    out << "," << std::exp(x[k]);
  }
}

namespace {

// One predictor step of size h along omega t from x, corrected into u (y
// the corrector's work space): accepted when the corrector converges and
// the tangent newT at u does not turn back, except at a bifurcation. decel
// is the slowdown the corrector asks for.
bool TryStep(PathSystem &system, const Vector<double> &x, const Vector<double> &t, double h,
             double omega, const TraceSettings &settings, Vector<double> &u, Vector<double> &y,
             Vector<double> &newT, double &decel) {
  decel = 1.0 / settings.maxDecel;
  if (Collapsed(h)) {
    return false;
  }
  for (int k = 1; k <= x.Length(); k++) {
    u[k] = x[k] + h * omega * t[k];
  }
  system.Factor(u);
  double first;
  if (!Correct(system, u, y, settings.maxDecel, decel, first)) {
    return false;
  }
  system.Tangent(newT);
  const double dot = Dot(t, newT);
  return dot >= 0.0 || SupportsBifurcation(dot, first, h);
}

// Whether the step from x (tangent t) to u (tangent newT) passes the point
// a Newton search homes in on: a change of sign of the likelihood's
// derivative along the branch, or else the target lambda.
bool PassesSearchPoint(const Vector<double> &x, const Vector<double> &u, const Vector<double> &t,
                       const Vector<double> &newT, const TraceSettings &settings) {
  const int lam = x.Length();
  if (settings.maxLike) {
    return DiffLogLike(settings.obsProbs, t) * DiffLogLike(settings.obsProbs, newT) < 0.0;
  }
  return settings.targetLambda > 0.0 &&
         (x[lam] - settings.targetLambda) * (u[lam] - settings.targetLambda) < 0.0;
}

// The size of the next step after an accepted one from x to u: a secant
// step towards the search point during a Newton search, otherwise h sped
// up by 1 / decel.
double NextStepSize(double h, double decel, bool newton, const Vector<double> &x,
                    const Vector<double> &u, const Vector<double> &t, const Vector<double> &newT,
                    const TraceSettings &settings) {
  const int lam = x.Length();
  if (newton && settings.maxLike) {
    const double dNew = DiffLogLike(settings.obsProbs, newT);
    return h * (-dNew / (dNew - DiffLogLike(settings.obsProbs, t)));
  }
  if (newton && settings.targetLambda > 0.0) {
    return h * (-(u[lam] - settings.targetLambda) / (u[lam] - x[lam]));
  }
  return std::fabs(h / decel);
}

} // namespace

TraceEnd TracePath(PathSystem &system, const Vector<double> &start, double maxLambda, double omega,
                   const TraceSettings &settings) {
  const int n = start.Length() - 1;
  const int lam = n + 1;
  const bool target = settings.targetLambda > 0.0;
  Vector<double> x(start), u(n + 1), t(n + 1), newT(n + 1), pushX(start), y(n);

  double h = settings.hStart, pushH = h;
  bool newton = false, restarting = false;

  if (settings.fullGraph) {
    system.Print(x, false);
  }
  Factorise(system, x, t);

  for (long cycle = 0; cycle < MaxCycles; cycle++) {
    if (!(x[lam] >= 0.0 && x[lam] < maxLambda)) {
      if (!(x[lam] >= maxLambda)) {
        // Below 0 (or not a number): the branch turned back, and its end
        // there is no equilibrium.
        return TraceEnd::BelowZero;
      }
      if (!settings.fullGraph) {
        system.Print(x, true);
      }
      return TraceEnd::Terminal;
    }

    double decel;
    if (!TryStep(system, x, t, h, omega, settings, u, y, newT, decel)) {
      if (!Collapsed(h)) {
        h /= settings.maxDecel;
      }
      if (!Collapsed(h)) {
        continue;
      }
      if (newton && settings.maxLike) {
        // Located a critical point of the likelihood: go on from before it.
        x = pushX;
        h = pushH;
        Factorise(system, x, t);
        newton = false;
        restarting = true;
        continue;
      }
      if (newton && target) {
        return TraceEnd::Target;
      }
      return EndShort(system, x, settings);
    }

    decel = std::min(decel, settings.maxDecel);
    if (!newton && !restarting && PassesSearchPoint(x, u, t, newT, settings)) {
      pushX = x;
      pushH = h;
      newton = true;
    }
    h = NextStepSize(h, decel, newton, x, u, t, newT, settings);

    restarting = false;
    x = u;
    if (settings.fullGraph) {
      system.Print(x, false);
    }
    if (Dot(t, newT) < 0.0) {
      system.NoticeBifurcation(x[lam]);
      omega = -omega;
    }
    t = newT;
  }
  return EndShort(system, x, settings);
}

} // namespace Logit
