#include "tools/qx/gnm.h"

#include <cfloat>
#include <cmath>
#include <map>

#include "tools/common/frame.h"

namespace {

// The "no bound" value of the event search: 3e28 held in single precision.
const double noBound = static_cast<double>(3.0e28f);

// A path that changes support this often is abandoned.
const long maxSupportChanges = 1000000;

// A path cannot meet the same support change twice at the same lambda; when
// rounding makes it do so it would cycle for ever.
class SupportChangeLog {
public:
  // Records the change to flags at lambda; false when it was met before.
  bool Record(const std::vector<int> &p_flags, int p_changed, double p_lambda) {
    std::string key(p_flags.size() + sizeof(int), '\0');
    for (size_t i = 0; i < p_flags.size(); i++)
      key[i] = (p_flags[i] != 0) ? '1' : '0';
    for (size_t b = 0; b < sizeof(int); b++)
      key[p_flags.size() + b] = static_cast<char>(p_changed >> (8 * b));
    std::vector<double> &seen = m_seen[key];
    for (double lambda : seen) {
      if (std::fabs(lambda - p_lambda) <= 1e-9 * std::max(1.0, std::fabs(p_lambda)))
        return false;
    }
    seen.push_back(p_lambda);
    return true;
  }

private:
  std::map<std::string, std::vector<double>> m_seen;
};

// dest := DG * sigma / (N - 1), the payoff vector at sigma.
void PayoffVector(const cmatrix &DG, const cvector &sigma, int N, cvector &dest) {
  DG.multiply(sigma, dest);
  dest /= (N - 1);
}

// J := I - (I + DG) R; returns its determinant and replaces J by its adjugate.
// R is block-diagonal by player, so each entry sums over one player's block.
double JacobianAdjugate(const gnmgame &A, const cmatrix &DG, const cmatrix &R, cmatrix &J) {
  const int M = DG.getm();
  const double *dg = DG.values(), *r = R.values();
  double *j = J.values();
  for (int p = 0; p < A.getNumPlayers(); p++) {
    const int first = A.firstAction(p), last = A.lastAction(p);
    for (int i = 0; i < M; i++) {
      for (int k = first; k < last; k++) {
        double sum = r[i * M + k]; // the identity's share of (I + DG) R
        for (int l = first; l < last; l++)
          sum += dg[i * M + l] * r[l * M + k];
        j[i * M + k] = ((i == k) ? 1.0 : 0.0) - sum;
      }
    }
  }
  return J.adjoint();
}

} // namespace

void PrintProfile(std::ostream &p_stream, const std::string &p_label, const cvector &p_profile,
                  int p_decimals) {
  p_stream << p_label;
  for (int i = 0; i < p_profile.getm(); i++) {
    p_stream << "," << Cli::FormatFixed(p_profile[i], p_decimals);
  }
  Cli::EndResultLine(p_stream);
}

double gnmgame::LNM(cvector &z, const cvector &g, double det, const cmatrix &J, cmatrix &DG,
                    cvector &s, int MaxLNM, double fuzz, cvector &del, cvector &scratch,
                    cvector &backup) const {
  if (MaxLNM <= 0 || det == 0.0 || numPlayers < 2)
    return fuzz;
  const int M = numActions;
  double b = 1.0 / det;
  double previous = noBound;
  bool retried = false;
  double e = 0.0;
  for (int iteration = 0; iteration < MaxLNM; iteration++) {
    DG.multiply(s, del);
    for (int i = 0; i < M; i++)
      del[i] = z[i] - (del[i] / (numPlayers - 1) + g[i] + s[i]);
    e = std::max(del.max(), -del.min());
    if (e < fuzz)
      return e;
    if (e > previous) {
      z = backup;
      retract(s, z);
      payoffMatrix(DG, s, fuzz);
      if (retried)
        return previous;
      retried = true;
      b /= MaxLNM;
      previous = noBound;
    } else {
      previous = e;
      J.multiply(del, scratch);
      scratch *= b;
      backup = z;
      z -= scratch;
      retract(s, z);
      payoffMatrix(DG, s, fuzz);
    }
  }
  return e;
}

namespace {

// One run of the method: the state of the path and its steps. Each piece
// between two support changes is followed in sub-steps (FollowPiece), each
// sub-step either predicts along the tangent or crosses lambda = 0.
class GnmPath {
public:
  GnmPath(const gnmgame &A, cvector &g, std::vector<cvector> &Eq, const GnmSettings &p_settings,
          std::ostream &p_out)
      : A(A), g(g), Eq(Eq), out(p_out), N(A.getNumPlayers()), M(A.getNumActions()),
        steps(std::max(1, p_settings.steps)), fuzz(p_settings.fuzz), LNMFreq(p_settings.LNMFreq),
        LNMMax(p_settings.LNMMax), LambdaMin(p_settings.LambdaMin), wobble(p_settings.wobble),
        threshold(p_settings.threshold), numDecimals(p_settings.numDecimals),
        verbose(p_settings.verbose), sigma(M, 0.0), z(M), V(M), v(M), dv(M), dz(M), dsigma(M),
        residual(M), lambdaG(M), zeros(M, 0.0), u(M), del(M), scratch(M), backup(M), DG(M, M),
        R(M, M), J(M, M), B(M, 0), s(N) {}

  // Follows the path to its end; returns the number of equilibria found.
  int Follow() {
    Start();
    for (long piece = 0; piece < maxSupportChanges; piece++) {
      if (!FollowPiece() || !ChangeSupport())
        return numEq;
    }
    return numEq;
  }

private:
  enum class Next { SubStep, SupportChange, End };

  // The pure start profile, the scale of g and the first point.
  void Start() {
    for (int p = 0; p < N; p++) {
      int best = A.firstAction(p);
      for (int j = A.firstAction(p) + 1; j < A.lastAction(p); j++) {
        if (g[j] > g[best])
          best = j;
      }
      s[p] = best;
      B[best] = 1;
      sigma[best] = 1.0;
    }
    if (verbose)
      PrintProfile(out, "start", sigma, numDecimals);

    A.payoffMatrix(DG, sigma, fuzz);
    PayoffVector(DG, sigma, N, V);

    // The smallest lambda from which the start stays an equilibrium, plus 1.
    // A strategy tied with the reference in g sets no bound.
    double L = 0.0;
    for (int p = 0; p < N; p++) {
      const int ref = s[p];
      for (int j = A.firstAction(p); j < A.lastAction(p); j++) {
        if (j == ref || g[ref] == g[j])
          continue;
        L = std::max(L, (V[j] - V[ref]) / (g[ref] - g[j]));
      }
    }
    L += 1.0;
    g *= L;
    lambda = 1.0;

    if (N <= 2) {
      LNMFreq = 0;
      steps = 1;
    }

    for (int i = 0; i < M; i++)
      z[i] = g[i] + V[i] + sigma[i];
    A.retractJac(R, B.data());
  }

  // The sub-steps of one piece; false when the path ends within it.
  bool FollowPiece() {
    k = 0;
    stepsLeft = steps;
    while (stepsLeft > 0) {
      const double det = JacobianAdjugate(A, DG, R, J);
      if (det == DBL_MAX)
        return false;
      const double dlambda = Tangent(det);
      const double minBound = NearestSupportChange();
      double delta = 0.0;
      bool crossing = false;
      if (!ChooseStep(minBound, dlambda, delta, crossing))
        return false;
      if (crossing) {
        if (!CrossZero(dlambda))
          return false;
        continue;
      }
      const Next next = Predict(delta, dlambda, det);
      if (next == Next::End)
        return false;
      if (next == Next::SupportChange)
        break;
    }
    return true;
  }

  // dz, dsigma and dv along the tangent of the path, V and v at the current
  // point; returns dlambda.
  double Tangent(double det) {
    J.multiply(g, dz);
    dz.negate();
    const double dlambda = -det;
    R.multiply(dz, dsigma);
    DG.multiply(dsigma, dv);
    PayoffVector(DG, sigma, N, V);
    for (int i = 0; i < M; i++) {
      dv[i] += dlambda * g[i];
      v[i] = V[i] + lambda * g[i];
    }
    return dlambda;
  }

  // The distance along the tangent to the nearest support change ahead
  // (setting s_hat and n_hat), noBound when there is none.
  double NearestSupportChange() {
    double minBound = noBound;
    for (int p = 0; p < N; p++) {
      const double tau = v[s[p]], dtau = dv[s[p]];
      for (int j = A.firstAction(p); j < A.lastAction(p); j++) {
        if (dz[j] == dtau || j == s_hat_old)
          continue;
        const double t = (z[j] - tau) / (dtau - dz[j]);
        if (t > 0.0 && t < minBound) {
          minBound = t;
          s_hat = j;
          n_hat = p;
        }
      }
    }
    return minBound;
  }

  // The length of the next predictor step, or a crossing of lambda = 0;
  // false when the path leaves without reaching lambda = 0 again.
  bool ChooseStep(double minBound, double dlambda, double &delta, bool &crossing) const {
    if (minBound == noBound && Index * (lambda + dlambda * minBound) > 0.0)
      return false;
    delta = minBound / stepsLeft;
    crossing = false;
    if (Index * (lambda + dlambda * delta) > 0.0) {
      if (minBound == noBound)
        return false;
    } else if (N > 2 && minBound == noBound && stepsLeft > 1) {
      const double distance = -lambda / dlambda;
      if (distance == noBound)
        return false;
      delta = distance / stepsLeft;
    } else {
      crossing = true;
    }
    return true;
  }

  // Moves to lambda = 0 and writes the point as "NE" when it is an
  // equilibrium; the orientation turns. False when lambda = 0 is at no
  // finite distance.
  bool CrossZero(double dlambda) {
    const double t0 = -lambda / dlambda;
    if (!std::isfinite(t0))
      return false;
    for (int i = 0; i < M; i++)
      z[i] += t0 * dz[i];
    lambda = 0.0;
    A.retract(sigma, z);
    A.payoffMatrix(DG, sigma, fuzz);
    double e = 0.0;
    if (N > 2) {
      const double atZero = JacobianAdjugate(A, DG, R, J);
      e = (atZero == DBL_MAX)
              ? noBound
              : A.LNM(z, zeros, atZero, J, DG, sigma, LNMMax, fuzz, del, scratch, backup);
    }
    if (e < fuzz) {
      Eq.push_back(sigma);
      numEq++;
      PrintProfile(out, "NE", sigma, numDecimals);
    }
    Index = -Index;
    s_hat_old = -1;
    return true;
  }

  // One predictor step of length delta, and for more than two players the
  // corrector.
  Next Predict(double delta, double dlambda, double det) {
    for (int i = 0; i < M; i++)
      z[i] += delta * dz[i];
    lambda += delta * dlambda;
    if (Index == -1 && lambda < LambdaMin)
      return Next::End;
    A.retract(sigma, z);
    A.payoffMatrix(DG, sigma, fuzz);
    if (N <= 2)
      return Next::SupportChange;

    PayoffVector(DG, sigma, N, V);
    for (int i = 0; i < M; i++) {
      residual[i] = z[i] - sigma[i] - V[i] - lambda * g[i];
      lambdaG[i] = lambda * g[i];
    }
    const double e = residual.absmax();
    if (e < fuzz && stepsLeft > 2) {
      stepsLeft = 2;
      k = LNMFreq - 1;
    }
    if (e > threshold) {
      if (!wobble)
        return Next::End;
      for (int i = 0; i < M; i++)
        g[i] = (z[i] - sigma[i] - V[i]) / lambda;
    }
    if (stepsLeft > 1) {
      k++;
      if (k == LNMFreq) {
        A.LNM(z, lambdaG, det, J, DG, sigma, LNMMax, fuzz, del, scratch, backup);
        k = 0;
      }
    }
    stepsLeft--;
    return Next::SubStep;
  }

  // The support change at s_hat ending a piece; false when the path ends.
  bool ChangeSupport() {
    if (s_hat < 0)
      return false;
    if (s_hat == s[n_hat]) {
      for (int j = A.firstAction(n_hat); j < A.lastAction(n_hat); j++) {
        if (B[j] != 0 && j != s_hat) {
          s[n_hat] = j;
          break;
        }
      }
    }
    B[s_hat] = (B[s_hat] != 0) ? 0 : 1;
    if (!log.Record(B, s_hat, lambda))
      return false;
    A.retractJac(R, B.data());
    s_hat_old = s_hat;
    A.retract(u, z);
    sigma = u;
    sigma.support(B.data());
    sigma.unfuzz(fuzz);
    A.normalizeStrategy(sigma);
    if (verbose)
      PrintProfile(out, Zelvon::ToText(lambda), sigma, numDecimals);
    for (int i = 0; i < M; i++)
      z[i] = z[i] - u[i] + sigma[i];
    if (N > 2 && wobble) {
      A.payoffMatrix(DG, sigma, fuzz);
      PayoffVector(DG, sigma, N, V);
      for (int i = 0; i < M; i++)
        g[i] = (z[i] - sigma[i] - V[i]) / lambda;
    }
    return true;
  }

  const gnmgame &A;
  cvector &g;
  std::vector<cvector> &Eq;
  std::ostream &out;
  const int N, M;
  int steps;
  const double fuzz;
  int LNMFreq;
  const int LNMMax;
  const double LambdaMin;
  const bool wobble;
  const double threshold;
  const int numDecimals;
  const bool verbose;

  cvector sigma, z, V, v, dv, dz, dsigma, residual, lambdaG, zeros, u, del, scratch, backup;
  cmatrix DG, R, J;
  std::vector<int> B, s;
  double lambda = 1.0;
  int Index = 1;
  int s_hat_old = -1, s_hat = -1, n_hat = -1;
  int k = 0, stepsLeft = 0;
  int numEq = 0;
  SupportChangeLog log;
};

} // namespace

int GNM(gnmgame &A, cvector &g, std::vector<cvector> &Eq, const GnmSettings &p_settings,
        std::ostream &p_out) {
  if (A.getNumPlayers() < 2)
    throw qxGameException();
  if (g.getm() != A.getNumActions())
    qxRaise("invalid perturbation vector in GNM");
  return GnmPath(A, g, Eq, p_settings, p_out).Follow();
}
