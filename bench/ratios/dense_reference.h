// Simple dense references for the ratio benchmarks: the same work as the
// programs, written the plain way over dense row-major tableaus in the
// benchmark itself, without the library.
//
// - LemkeHowsonAll: Lemke-Howson over all labels from the artificial
//   equilibrium and then from every new equilibrium (each label but the one
//   that led there), with one dense tableau per player; the number of
//   distinct equilibria (the artificial one not counted) and of paths.
// - SolveZeroSum: the value of a zero-sum table by the dense tableau simplex
//   (Dantzig's rule) on max 1.y s.t. A y <= 1, y >= 0 over shifted payoffs.
// - VertexEquilibria<Number>: the extreme equilibria of a bimatrix game by
//   enumerating the vertices of both best-response polytopes (depth first
//   over the graph of feasible bases, with a set of visited bases) and
//   pairing those whose tight labels cover all strategies; over double, or
//   exactly over GMP integers by fraction-free pivoting.
// - PureEquilibria: every cell of a table of any number of players checked
//   against every single deviation.

#ifndef ZELVON_BENCH_RATIOS_DENSE_REFERENCE_H
#define ZELVON_BENCH_RATIOS_DENSE_REFERENCE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include <gmpxx.h>

#include "bench_games.h"

namespace Bench {

//--------------------------------------------------------------------------
// Lemke-Howson
//--------------------------------------------------------------------------

// One polytope {z >= 0 : M z <= 1} as a dense tableau: rows are the basic
// variables, columns the nonbasic and basic variables of both kinds and the
// constant. Variable v has a label: label[v].
class DenseTableau {
public:
  DenseTableau(const std::vector<std::vector<double>> &M, const std::vector<int> &zLabels,
               const std::vector<int> &slackLabels)
      : m_rows(static_cast<int>(M.size())), m_vars(static_cast<int>(M[0].size() + M.size())),
        m_cols(m_vars + 1), m_t(static_cast<size_t>(m_rows) * m_cols, 0.0) {
    const int n = static_cast<int>(M[0].size());
    for (int i = 0; i < m_rows; i++) {
      for (int j = 0; j < n; j++) {
        At(i, j) = M[i][j];
      }
      At(i, n + i) = 1.0;
      At(i, m_vars) = 1.0;
      m_basic.push_back(n + i);
    }
    m_label = zLabels;
    m_label.insert(m_label.end(), slackLabels.begin(), slackLabels.end());
  }

  // The variable of a label in this tableau, -1 when it has none here.
  int VariableOf(int label) const {
    for (int v = 0; v < m_vars; v++) {
      if (m_label[v] == label) {
        return v;
      }
    }
    return -1;
  }

  // Brings variable v in by the minimum-ratio test; returns the label of
  // the variable that left.
  int Enter(int v) {
    int best = -1;
    double ratio = 0;
    for (int i = 0; i < m_rows; i++) {
      const double a = At(i, v);
      if (a > 1e-12) {
        const double r = At(i, m_vars) / a;
        if (best < 0 || r < ratio - 1e-12) {
          best = i;
          ratio = r;
        }
      }
    }
    const int left = m_basic[best];
    Pivot(best, v);
    return m_label[left];
  }

  bool IsBasic(int label) const {
    for (int v : m_basic) {
      if (m_label[v] == label) {
        return true;
      }
    }
    return false;
  }

  // The basic labels, sorted: equal bases give equal lists.
  std::vector<int> BasicLabels() const {
    std::vector<int> labels;
    for (int v : m_basic) {
      labels.push_back(m_label[v]);
    }
    std::sort(labels.begin(), labels.end());
    return labels;
  }

private:
  int m_rows, m_vars, m_cols;
  std::vector<double> m_t;
  std::vector<int> m_basic, m_label;

  double &At(int i, int j) { return m_t[static_cast<size_t>(i) * m_cols + j]; }
  double At(int i, int j) const { return m_t[static_cast<size_t>(i) * m_cols + j]; }

  void Pivot(int r, int v) {
    const double p = At(r, v);
    for (int j = 0; j < m_cols; j++) {
      At(r, j) /= p;
    }
    for (int i = 0; i < m_rows; i++) {
      const double f = At(i, v);
      if (i == r || f == 0.0) {
        continue;
      }
      for (int j = 0; j < m_cols; j++) {
        At(i, j) -= f * At(r, j);
      }
    }
    m_basic[r] = v;
  }
};

struct LemkeHowsonCount {
  int equilibria = 0, paths = 0;
};

class LemkeHowsonSearch {
public:
  explicit LemkeHowsonSearch(const Bimatrix &game)
      : m_labels(game.m + game.n), m_start(Start(game)) {}

  LemkeHowsonCount Run() {
    m_seen.clear();
    m_paths = 0;
    Search(m_start, 0);
    return {static_cast<int>(m_seen.size()) - 1, m_paths};
  }

private:
  struct Pair {
    DenseTableau p, q;
  };
  int m_labels;
  Pair m_start;
  std::set<std::vector<int>> m_seen;
  int m_paths = 0;

  // P = {x : B^T x <= 1}: x has player 1's labels 1..m, its slacks player
  // 2's m+1..m+n; Q = {y : A y <= 1} the other way round. Payoffs shifted
  // to be positive.
  static Pair Start(const Bimatrix &game) {
    int low = 0;
    for (int i = 0; i < game.m; i++) {
      for (int j = 0; j < game.n; j++) {
        low = std::min({low, game.u1[i][j], game.u2[i][j]});
      }
    }
    std::vector<std::vector<double>> A(game.m, std::vector<double>(game.n));
    std::vector<std::vector<double>> Bt(game.n, std::vector<double>(game.m));
    for (int i = 0; i < game.m; i++) {
      for (int j = 0; j < game.n; j++) {
        A[i][j] = game.u1[i][j] - low + 1;
        Bt[j][i] = game.u2[i][j] - low + 1;
      }
    }
    std::vector<int> labels1, labels2;
    for (int i = 1; i <= game.m; i++) {
      labels1.push_back(i);
    }
    for (int j = 1; j <= game.n; j++) {
      labels2.push_back(game.m + j);
    }
    return {DenseTableau(Bt, labels1, labels2), DenseTableau(A, labels2, labels1)};
  }

  // Drops label k: enters it where it is nonbasic, then the label that
  // left in the other tableau, until k leaves.
  void Path(Pair &pair, int k) {
    m_paths++;
    DenseTableau *own = pair.p.IsBasic(k) ? &pair.q : &pair.p;
    DenseTableau *other = own == &pair.p ? &pair.q : &pair.p;
    int enter = k;
    for (;;) {
      const int left = own->Enter(own->VariableOf(enter));
      if (left == k) {
        return;
      }
      std::swap(own, other);
      enter = left;
    }
  }

  void Search(const Pair &pair, int from) {
    std::vector<int> key = pair.p.BasicLabels();
    const std::vector<int> q = pair.q.BasicLabels();
    key.push_back(0);
    key.insert(key.end(), q.begin(), q.end());
    if (!m_seen.insert(key).second) {
      return;
    }
    for (int k = 1; k <= m_labels; k++) {
      if (k != from) {
        Pair next = pair;
        Path(next, k);
        Search(next, k);
      }
    }
  }
};

//--------------------------------------------------------------------------
// Zero-sum linear program
//--------------------------------------------------------------------------

// The value of the zero-sum game with row player's payoffs u1.
inline double SolveZeroSum(const Bimatrix &game) {
  const int m = game.m, n = game.n;
  int low = 0;
  for (const auto &row : game.u1) {
    low = std::min(low, *std::min_element(row.begin(), row.end()));
  }
  const int cols = n + m + 1;
  std::vector<double> t(static_cast<size_t>(m + 1) * cols, 0.0);
  auto at = [&](int i, int j) -> double & { return t[static_cast<size_t>(i) * cols + j]; };
  std::vector<int> basic(m);
  for (int i = 0; i < m; i++) {
    for (int j = 0; j < n; j++) {
      at(i, j) = game.u1[i][j] - low + 1;
    }
    at(i, n + i) = 1;
    at(i, cols - 1) = 1;
    basic[i] = n + i;
  }
  for (int j = 0; j < n; j++) {
    at(m, j) = -1; // the objective row: maximise the sum of y
  }
  for (;;) {
    int enter = -1;
    double most = -1e-12;
    for (int j = 0; j < cols - 1; j++) {
      if (at(m, j) < most) {
        most = at(m, j);
        enter = j;
      }
    }
    if (enter < 0) {
      break;
    }
    int leave = -1;
    double ratio = 0;
    for (int i = 0; i < m; i++) {
      if (at(i, enter) > 1e-12) {
        const double r = at(i, cols - 1) / at(i, enter);
        if (leave < 0 || r < ratio) {
          leave = i;
          ratio = r;
        }
      }
    }
    const double p = at(leave, enter);
    for (int j = 0; j < cols; j++) {
      at(leave, j) /= p;
    }
    for (int i = 0; i <= m; i++) {
      const double f = at(i, enter);
      if (i != leave && f != 0.0) {
        for (int j = 0; j < cols; j++) {
          at(i, j) -= f * at(leave, j);
        }
      }
    }
    basic[leave] = enter;
  }
  return 1.0 / at(m, cols - 1) + low - 1;
}

//--------------------------------------------------------------------------
// Vertex enumeration and pairing
//--------------------------------------------------------------------------

// Pivoting arithmetic of the enumeration: floating point with tolerances,
// or fraction-free over integers (entries are the tableau times the
// determinant `det`, every division exact).
struct DoublePivoting {
  using Number = double;
  static bool Positive(const Number &x) { return x > 1e-9; }
  static bool Zero(const Number &x) { return std::fabs(x) <= 1e-9; }
  // a/b < c/d for positive b and d.
  static bool Less(const Number &a, const Number &b, const Number &c, const Number &d) {
    return a / b < c / d - 1e-12;
  }
  static void Pivot(std::vector<Number> &t, int rows, int cols, int r, int c, Number &) {
    const Number p = t[static_cast<size_t>(r) * cols + c];
    for (int j = 0; j < cols; j++) {
      t[static_cast<size_t>(r) * cols + j] /= p;
    }
    for (int i = 0; i < rows; i++) {
      const Number f = t[static_cast<size_t>(i) * cols + c];
      if (i != r && f != 0.0) {
        for (int j = 0; j < cols; j++) {
          t[static_cast<size_t>(i) * cols + j] -= f * t[static_cast<size_t>(r) * cols + j];
        }
      }
    }
  }
};

struct IntegerPivoting {
  using Number = mpz_class;
  static bool Positive(const Number &x) { return sgn(x) > 0; }
  static bool Zero(const Number &x) { return sgn(x) == 0; }
  static bool Less(const Number &a, const Number &b, const Number &c, const Number &d) {
    return a * d < c * b;
  }
  static void Pivot(std::vector<Number> &t, int rows, int cols, int r, int c, Number &det) {
    const Number p = t[static_cast<size_t>(r) * cols + c];
    for (int i = 0; i < rows; i++) {
      if (i == r) {
        continue;
      }
      const Number f = t[static_cast<size_t>(i) * cols + c];
      for (int j = 0; j < cols; j++) {
        Number &x = t[static_cast<size_t>(i) * cols + j];
        x = (p * x - f * t[static_cast<size_t>(r) * cols + j]) / det;
      }
    }
    det = p;
    if (sgn(det) < 0) {
      // Keep the determinant positive so the signs of the values stay.
      for (auto &x : t) {
        x = -x;
      }
      det = -det;
    }
  }
};

// The tight labels of every vertex of {z >= 0 : M z <= 1} (M positive),
// as bit masks: bit zLabels[j] when z_j = 0, bit slackLabels[i] when row i
// is tight.
template <class Pivoting>
std::vector<std::uint64_t> VertexLabels(const std::vector<std::vector<int>> &M,
                                        const std::vector<int> &zLabels,
                                        const std::vector<int> &slackLabels) {
  using Number = typename Pivoting::Number;
  const int rows = static_cast<int>(M.size()), n = static_cast<int>(M[0].size());
  const int vars = n + rows, cols = vars + 1;
  struct State {
    std::vector<Number> t;
    std::vector<int> basic;
    Number det;
  };
  State start{std::vector<Number>(static_cast<size_t>(rows) * cols, Number(0)),
              std::vector<int>(rows), Number(1)};
  for (int i = 0; i < rows; i++) {
    for (int j = 0; j < n; j++) {
      start.t[static_cast<size_t>(i) * cols + j] = Number(M[i][j]);
    }
    start.t[static_cast<size_t>(i) * cols + n + i] = Number(1);
    start.t[static_cast<size_t>(i) * cols + vars] = Number(1);
    start.basic[i] = n + i;
  }
  auto key = [](std::vector<int> basic) {
    std::sort(basic.begin(), basic.end());
    return basic;
  };
  std::set<std::vector<int>> seenBases;
  std::set<std::uint64_t> vertices;
  std::vector<State> stack{start};
  seenBases.insert(key(start.basic));
  while (!stack.empty()) {
    State s = std::move(stack.back());
    stack.pop_back();
    std::uint64_t tight = 0;
    std::vector<bool> isBasic(vars, false);
    for (int i = 0; i < rows; i++) {
      isBasic[s.basic[i]] = true;
      if (Pivoting::Zero(s.t[static_cast<size_t>(i) * cols + vars])) {
        const int v = s.basic[i];
        tight |= std::uint64_t(1) << (v < n ? zLabels[v] : slackLabels[v - n]);
      }
    }
    for (int v = 0; v < vars; v++) {
      if (!isBasic[v]) {
        tight |= std::uint64_t(1) << (v < n ? zLabels[v] : slackLabels[v - n]);
      }
    }
    vertices.insert(tight);
    for (int c = 0; c < vars; c++) {
      if (isBasic[c]) {
        continue;
      }
      // Every row of the minimum ratio leads to a neighbouring basis.
      std::vector<int> best;
      for (int i = 0; i < rows; i++) {
        const Number &a = s.t[static_cast<size_t>(i) * cols + c];
        if (!Pivoting::Positive(a)) {
          continue;
        }
        const Number &b = s.t[static_cast<size_t>(i) * cols + vars];
        if (best.empty()) {
          best.push_back(i);
          continue;
        }
        const int k = best.front();
        const Number &a0 = s.t[static_cast<size_t>(k) * cols + c];
        const Number &b0 = s.t[static_cast<size_t>(k) * cols + vars];
        if (Pivoting::Less(b, a, b0, a0)) {
          best.assign(1, i);
        } else if (!Pivoting::Less(b0, a0, b, a)) {
          best.push_back(i);
        }
      }
      for (int r : best) {
        std::vector<int> basic = s.basic;
        basic[r] = c;
        if (!seenBases.insert(key(basic)).second) {
          continue;
        }
        State next = s;
        Pivoting::Pivot(next.t, rows, cols, r, c, next.det);
        next.basic = basic;
        stack.push_back(std::move(next));
      }
    }
  }
  return std::vector<std::uint64_t>(vertices.begin(), vertices.end());
}

// The number of extreme equilibria (pairs of vertices other than the
// origin whose tight labels cover every strategy).
template <class Pivoting> int VertexEquilibria(const Bimatrix &game) {
  int low = 0;
  for (int i = 0; i < game.m; i++) {
    for (int j = 0; j < game.n; j++) {
      low = std::min({low, game.u1[i][j], game.u2[i][j]});
    }
  }
  std::vector<std::vector<int>> A(game.m, std::vector<int>(game.n));
  std::vector<std::vector<int>> Bt(game.n, std::vector<int>(game.m));
  for (int i = 0; i < game.m; i++) {
    for (int j = 0; j < game.n; j++) {
      A[i][j] = game.u1[i][j] - low + 1;
      Bt[j][i] = game.u2[i][j] - low + 1;
    }
  }
  std::vector<int> labels1, labels2; // bits 0..m-1 and m..m+n-1
  for (int i = 0; i < game.m; i++) {
    labels1.push_back(i);
  }
  for (int j = 0; j < game.n; j++) {
    labels2.push_back(game.m + j);
  }
  const std::vector<std::uint64_t> P = VertexLabels<Pivoting>(Bt, labels1, labels2);
  const std::vector<std::uint64_t> Q = VertexLabels<Pivoting>(A, labels2, labels1);
  const std::uint64_t all = (std::uint64_t(1) << (game.m + game.n)) - 1;
  // The origins: every coordinate zero, no row tight.
  const std::uint64_t origin1 = (std::uint64_t(1) << game.m) - 1, origin2 = all & ~origin1;
  int count = 0;
  for (std::uint64_t x : P) {
    for (std::uint64_t y : Q) {
      count += (x | y) == all && x != origin1 && y != origin2;
    }
  }
  return count;
}

//--------------------------------------------------------------------------
// Pure equilibria
//--------------------------------------------------------------------------

inline int PureEquilibria(const ManyPlayerTable &table) {
  const int players = table.players, n = table.n;
  const long cells = static_cast<long>(table.payoffs.size()) / players;
  std::vector<long> stride(players, 1);
  for (int pl = 1; pl < players; pl++) {
    stride[pl] = stride[pl - 1] * n;
  }
  int count = 0;
  for (long cell = 0; cell < cells; cell++) {
    bool nash = true;
    for (int pl = 0; pl < players && nash; pl++) {
      const long own = (cell / stride[pl]) % n;
      const long base = cell - own * stride[pl];
      const int current = table.payoffs[static_cast<size_t>(cell * players + pl)];
      for (long s = 0; s < n && nash; s++) {
        nash =
            table.payoffs[static_cast<size_t>((base + s * stride[pl]) * players + pl)] <= current;
      }
    }
    count += nash;
  }
  return count;
}

} // namespace Bench

#endif // ZELVON_BENCH_RATIOS_DENSE_REFERENCE_H
