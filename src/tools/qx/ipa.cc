#include "tools/qx/ipa.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

// The polymatrix tableau of DG and g: strategy rows and columns, one row and
// one payoff column per player, the covering column and the right-hand side.
void BuildTableau(const gnmgame &A, const cmatrix &DG, const cvector &g, cmatrix &T) {
  const int M = A.getNumActions(), N = A.getNumPlayers(), C = M + N + 2;
  double *t = T.values();
  const double *dg = DG.values();
  for (int i = 0; i < (M + N) * C; i++)
    t[i] = 0.0;
  for (int i = 0; i < M; i++) {
    for (int j = 0; j < M; j++)
      t[i * C + j] = dg[i * M + j];
    t[i * C + M + N] = g[i];
  }
  for (int n = 0; n < N; n++) {
    for (int i = A.firstAction(n); i < A.lastAction(n); i++) {
      t[i * C + M + n] = -1.0;
      t[(M + n) * C + i] = 1.0;
    }
    t[(M + n) * C + M + N + 1] = 1.0;
  }
}

// Each player's strategy with the largest entry of g, the first on ties:
// where every Lemke-Howson run starts.
std::vector<int> StartStrategies(const gnmgame &A, const cvector &g) {
  std::vector<int> Im(A.getNumPlayers());
  for (int n = 0; n < A.getNumPlayers(); n++) {
    Im[n] = A.firstAction(n);
    for (int i = A.firstAction(n) + 1; i < A.lastAction(n); i++) {
      if (g[i] > g[Im[n]])
        Im[n] = i;
    }
  }
  return Im;
}

// s := the polymatrix game's solution on the support of so: the linear
// system of T's first M+N columns with the columns of strategies outside
// the support replaced by their slacks (T2 and ymn2 are scratch). Returns
// false when an entry of s is negative, i.e. the support does not fit.
bool SolveOnSupport(const gnmgame &A, const cmatrix &T, const cvector &so, const cvector &ymn1,
                    cmatrix &T2, cvector &ymn2, cvector &s) {
  const int M = A.getNumActions(), K = M + A.getNumPlayers();
  const double *t = T.values();
  double *t2 = T2.values();
  for (int i = 0; i < K; i++) {
    for (int j = 0; j < K; j++)
      t2[i * K + j] = t[i * (K + 2) + j];
  }
  for (int i = 0; i < M; i++) {
    if (so[i] > 0.0)
      continue;
    for (int r = 0; r < K; r++)
      t2[r * K + i] = (r == i) ? 1.0 : 0.0;
  }
  if (!T2.solve(ymn1, ymn2)) {
    for (int i = 0; i < K; i++)
      ymn2[i] = 0.0;
  }
  bool negative = false;
  for (int i = 0; i < M; i++) {
    s[i] = ymn2[i];
    if (s[i] < 0.0)
      negative = true;
  }
  return !negative;
}

// Where z projects onto the line from sh through zh: l with sh + l (zh - sh)
// nearest to z (0 when zh is sh). u and ym1 are work space.
double LineParameter(const cvector &zh, const cvector &sh, const cvector &z, cvector &u,
                     cvector &ym1) {
  u = zh;
  u -= sh;
  ym1 = z;
  ym1 -= sh;
  const double unorm2 = u.norm2();
  return (unorm2 > 0.0) ? (u * ym1) / unorm2 : 0.0;
}

// Whether the two profiles use the same strategies.
bool SameSupport(const cvector &p_a, const cvector &p_b) {
  bool same = true;
  for (int i = 0; i < p_a.getm(); i++) {
    if ((p_a[i] > 0.0) != (p_b[i] > 0.0))
      same = false;
  }
  return same;
}

// The next pass's point zt: the fixed point of the line through the last
// two passes (z against zh now, y against yh before) while the support
// holds, else the polymatrix solution's point z, moved from zh by the step
// alpha. d is work space.
void NextTarget(const cvector &z, const cvector &zh, const cvector &y, const cvector &yh,
                bool p_firstPass, bool p_sameSupport, double alpha, double fuzz, cvector &d,
                cvector &zt) {
  const int M = z.getm();
  if (p_firstPass) {
    zt = z;
  } else {
    for (int i = 0; i < M; i++)
      d[i] = z[i] - zh[i] - y[i] + yh[i];
    if (p_sameSupport && d.absmax() > fuzz) {
      for (int i = 0; i < M; i++) {
        zt[i] = (d[i] != 0.0) ? (z[i] * yh[i] - y[i] * zh[i]) / d[i] : z[i];
      }
    } else {
      zt = z;
    }
  }
  zt *= alpha / (1.0 - alpha);
  zt += zh;
  zt *= (1.0 - alpha);
}

} // namespace

int IPA(gnmgame &A, const cvector &g, cvector &zh, double alpha, double fuzz, cvector &ans,
        long p_maxPasses, long p_maxPivots) {
  const int N = A.getNumPlayers(), M = A.getNumActions();
  if (N < 2)
    throw qxGameException();
  if (g.getm() != M || zh.getm() != M || ans.getm() != M)
    qxRaise("invalid cvector in IPA");

  const std::vector<int> Im = StartStrategies(A, g);

  cmatrix DG(M, M), T(M + N, M + N + 2), T2(M + N, M + N);
  cvector sh(M), s(M, 0.0), so(M), sho(M, 0.0), z(M), zt(M), y(M, 0.0), yh(M, 0.0);
  cvector d(M), u(M), ym1(M), ym2(M), ymn1(M + N, 0.0), ymn2(M + N);
  for (int n = 0; n < N; n++)
    ymn1[M + n] = 1.0;
  bool firstIteration = true;

  A.retract(sh, zh);
  so = sh;

  for (long pass = 0;; pass++) {
    if (pass >= p_maxPasses) {
      ans = s;
      return ipaPassLimit;
    }
    A.payoffMatrix(DG, sh, 0.0);
    DG /= (N - 1);
    BuildTableau(A, DG, g, T);

    // The polymatrix game's solution on the previous support, else by
    // Lemke-Howson.
    if (!SolveOnSupport(A, T, so, ymn1, T2, ymn2, s)) {
      const lhResult result = A.LemkeHowson(s, T, Im.data(), p_maxPivots);
      if (result != lhSolved) {
        ans = s;
        return (result == lhRay) ? ipaRay : ipaPivotLimit;
      }
    } else {
      for (int i = 0; i < M; i++) {
        if (so[i] <= 0.0)
          s[i] = 0.0;
      }
    }

    DG.multiply(s, z);
    z += s;

    const bool B = SameSupport(s, so);

    const double l = LineParameter(zh, sh, z, u, ym1);

    if (l <= 0.0 || B) {
      for (int i = 0; i < M; i++) {
        zh[i] = (zh[i] - sh[i]) * l + sh[i];
        yh[i] = (yh[i] - sho[i]) * l + sho[i];
      }
    }

    ym1 = z;
    ym1 -= zh;
    ym2 = s;
    ym2 -= sh;
    if (N <= 2 || ym1.norm() < fuzz || ym2.norm() < fuzz) {
      ans = s;
      return ipaSolved;
    }

    NextTarget(z, zh, y, yh, firstIteration, B, alpha, fuzz, d, zt);
    firstIteration = false;

    so = s;
    y = z;
    sho = sh;
    yh = zh;
    zh = zt;
    A.retract(sh, zh);
  }
}

void CoveringVector(const gnmgame &A, cvector &g) {
  if (g.getm() != A.getNumActions())
    qxRaise("invalid cvector in CoveringVector");
  const double golden = 0.6180339887498949;
  for (int p = 0; p < A.getNumPlayers(); p++) {
    g[A.firstAction(p)] = 1.0;
    for (int i = A.firstAction(p) + 1; i < A.lastAction(p); i++) {
      const double position = (i + 1) * golden;
      g[i] = 0.5 * (position - std::floor(position));
    }
  }
  g /= g.norm();
}

double MaxRegret(const gnmgame &A, const cvector &s, double p_tolerance) {
  const int N = A.getNumPlayers(), M = A.getNumActions();
  const double infinite = std::numeric_limits<double>::infinity();
  if (N < 2 || s.getm() != M)
    return infinite;
  for (int n = 0; n < N; n++) {
    double sum = 0.0;
    for (int i = A.firstAction(n); i < A.lastAction(n); i++) {
      if (!(s[i] >= -p_tolerance))
        return infinite;
      sum += s[i];
    }
    if (!(std::fabs(sum - 1.0) <= p_tolerance))
      return infinite;
  }
  cmatrix DG(M, M);
  cvector V(M);
  A.payoffMatrix(DG, s, 0.0);
  DG.multiply(s, V);
  V /= (N - 1);
  double regret = 0.0;
  for (int n = 0; n < N; n++) {
    double expected = 0.0, best = -infinite;
    for (int i = A.firstAction(n); i < A.lastAction(n); i++) {
      expected += s[i] * V[i];
      if (V[i] > best)
        best = V[i];
    }
    if (!(best - expected <= regret))
      regret = best - expected;
  }
  return regret;
}
