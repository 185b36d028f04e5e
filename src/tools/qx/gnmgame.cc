/*
 * Lays out all players' strategies in one flat vector and works on that layout, projecting vectors
 * onto the mixed profiles and pivoting a polymatrix tableau to a solution. The constructor fixes
 * the offsets that the other methods loop over. LemkeHowson drives Pivot, which changes the
 * tableau, both label arrays and the divisor D together, and RatioTest picks rows from that same
 * state. The tableau holds true values multiplied by D, so an entry must be divided by D when it
 * is read out, while a ratio of two entries needs no correction.
 */
#include "tools/qx/gnmgame.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// The "no bound" value of the ratio tests: 3e28 held in single precision.
const double lhBound = static_cast<double>(3.0e28f);

// The ratio test of column pc of the R x C tableau t over the rows of
// nonnegative variables (payoff variables, labels M + 1 to M + N, are free):
// with p_sign 1 the row of the smallest ratio among positive entries, with
// -1 that of the largest among negative ones; -1 when there is none. The
// ratio goes to p_ratio.
int RatioTest(const double *t, int R, int C, int pc, int rhs, const std::vector<int> &row, int M,
              int N, double p_sign, double &p_ratio) {
  int best = -1;
  p_ratio = p_sign * lhBound;
  for (int i = 0; i < R; i++) {
    if (row[i] >= M + 1 && row[i] <= M + N)
      continue;
    if (p_sign * t[i * C + pc] > 0.0) {
      const double ratio = t[i * C + rhs] / t[i * C + pc];
      // The strict comparison keeps the first row on a tie. With p_sign -1 both sides are negated:
      // entries -2 and -1 with right-hand sides -6 and -1 give ratios 3 and 1, and the row with 3
      // wins.
      if (p_sign * ratio < p_sign * p_ratio) {
        p_ratio = ratio;
        best = i;
      }
    }
  }
  return best;
}

} // namespace

gnmgame::gnmgame(int p_numPlayers, const int *p_actions)
    : numPlayers(p_numPlayers), numStrategies(1), numActions(0), maxActions(0) {
  if (p_numPlayers < 0)
    throw qxGameException();
  long profiles = 1, total = 0;
  for (int p = 0; p < p_numPlayers; p++) {
    if (p_actions[p] < 1)
      throw qxGameException();
    profiles *= p_actions[p];
    total += p_actions[p];
    // Every player's table must be addressable by an int.
    if (profiles * (p_numPlayers > 0 ? p_numPlayers : 1) > INT_MAX || total > INT_MAX) {
      throw qxGameException();
    }
  }
  strategyOffset.resize(numPlayers + 1);
  actions.resize(numPlayers);
  for (int p = 0; p < numPlayers; p++) {
    actions[p] = p_actions[p];
    strategyOffset[p] = numActions;
    numStrategies *= actions[p];
    numActions += actions[p];
    if (actions[p] > maxActions)
      maxActions = actions[p];
  }
  // The extra entry closes the last player's block, so loops up to strategyOffset[p + 1] need no
  // special case. Counts 2 and 3 give offsets 0, 2, 5.
  strategyOffset[numPlayers] = numActions;
  retractBuffer.resize(numActions);
}

int compareDouble(const void *d1, const void *d2) {
  const double a = *static_cast<const double *>(d1);
  const double b = *static_cast<const double *>(d2);
  if (a > b)
    return -1;
  if (b > a)
    return 1;
  return 0;
}

int indexOf(const int *list, int target, int length) {
  for (int i = 0; i < length; i++) {
    if (list[i] == target)
      return i;
  }
  return -1;
}

void gnmgame::retract(cvector &dest, const cvector &z) const {
  if (dest.getm() != numActions || z.getm() != numActions)
    qxRaise("invalid cvector in retract");
  // Sorting happens in the buffer because z must keep its order for the final subtraction. Each
  // call overwrites this buffer of the game object.
  double *u = retractBuffer.data();
  const double *zv = z.values();
  double *out = dest.values();
  for (int i = 0; i < numActions; i++)
    u[i] = zv[i];
  for (int p = 0; p < numPlayers; p++) {
    const int first = strategyOffset[p], count = actions[p];
    std::qsort(u + first, count, sizeof(double), compareDouble);
    double c = u[first];
    int taken = 1;
    // Finds how many of the largest entries stay positive once a common tau is subtracted. For
    // 0.9, 0.5, 0.1 the second entry is taken (0.9 - 0.5 <= 1), the third is not (1.4 - 0.2 > 1),
    // so tau = (1.4 - 1) / 2 = 0.2 and the result is 0.7, 0.3, 0.
    for (int j = 1; j < count; j++) {
      if (c - j * u[first + j] > 1.0)
        break;
      c += u[first + j];
      taken++;
    }
    const double tau = (c - 1.0) / taken;
    for (int r = first; r < first + count; r++) {
      const double value = zv[r] - tau;
      out[r] = (value >= 0.0) ? value : 0.0;
    }
  }
}

void gnmgame::retractJac(cmatrix &dest, const int *support) const {
  if (dest.getm() != numActions || dest.getn() != numActions) {
    qxRaise("invalid cmatrix in retractJac");
  }
  double *d = dest.values();
  const int M = numActions;
  for (int i = 0; i < M * M; i++)
    d[i] = 0.0;
  for (int p = 0; p < numPlayers; p++) {
    const int first = strategyOffset[p], last = strategyOffset[p + 1];
    int count = 0;
    for (int c = first; c < last; c++) {
      if (support[c] != 0)
        count++;
    }
    // A player without supported strategies keeps a zero block, which also avoids dividing by 0.
    if (count == 0)
      continue;
    const double share = 1.0 / count;
    for (int r = first; r < last; r++) {
      if (support[r] == 0)
        continue;
      for (int c = first; c < last; c++) {
        if (support[c] == 0)
          continue;
        // Identity minus the block average: two supported strategies give 0.5 on the diagonal and
        // -0.5 beside it, so each supported row sums to 0 and a move along it keeps the player's
        // total.
        d[r * M + c] = (r == c) ? 1.0 - share : -share;
      }
    }
  }
}

void gnmgame::normalizeStrategy(cvector &s) const {
  if (s.getm() != numActions)
    qxRaise("invalid cvector in normalizeStrategy");
  double *v = s.values();
  for (int p = 0; p < numPlayers; p++) {
    double sum = 0.0;
    for (int i = strategyOffset[p]; i < strategyOffset[p + 1]; i++)
      sum += v[i];
    if (sum == 0.0)
      continue;
    for (int i = strategyOffset[p]; i < strategyOffset[p + 1]; i++)
      v[i] /= sum;
  }
}

//--------------------------------------------------------------------------
//                    Lemke-Howson on a polymatrix tableau
//--------------------------------------------------------------------------

int gnmgame::Pivot(cmatrix &T, int pr, int pc, int *row, int *col, double &D) const {
  const int R = numActions + numPlayers, C = R + 2;
  if (T.getm() != R || T.getn() != C || pr < 0 || pr >= R || pc < 0 || pc >= C) {
    qxRaise("invalid pivot of the polymatrix tableau");
  }
  double *t = T.values();
  const double pivot = t[pr * C + pc];
  const double sign = (pivot < 0.0) ? -1.0 : 1.0;
  // Dividing by the old D keeps the entries scaled by a single factor, which becomes the size of
  // the pivot afterwards. The sign goes into the divisor so that D stays positive and the ratio
  // tests can read signs directly from the entries.
  const double divisor = D * sign;
  const double *prow = t + static_cast<long>(pr) * C;
  for (int i = 0; i < R; i++) {
    if (i == pr)
      continue;
    double *ri = t + static_cast<long>(i) * C;
    const double factor = ri[pc];
    for (int j = 0; j < C; j++) {
      if (j == pc)
        continue;
      // With D 1, pivot 2, entry 5, row entry 3 and factor 4 this stores (10 - 12) / 1 = -2, which
      // under the new D of 2 stands for 5 - 4 * 3 / 2 = -1.
      ri[j] = (ri[j] * pivot - prow[j] * factor) / divisor;
    }
  }
  // The pivot row and column only change sign, and which of them does depends on the sign of the
  // pivot. Both loops also touch the pivot element, so it has to be set after them.
  if (sign > 0.0) {
    for (int i = 0; i < R; i++)
      t[i * C + pc] = -t[i * C + pc];
  } else {
    for (int j = 0; j < C; j++)
      t[pr * C + j] = -t[pr * C + j];
  }
  t[pr * C + pc] = divisor;

  const int leaving = row[pr];
  row[pr] = col[pc];
  col[pc] = leaving;

  const double magnitude = std::fabs(pivot);
  // Dividing the whole tableau by the new divisor and resetting D to 1 leaves the true values
  // unchanged and limits the growth of the entries.
  if (magnitude > 1000000.0) {
    for (int i = 0; i < R * C; i++)
      t[i] /= magnitude;
    D = 1.0;
  } else {
    D = magnitude;
  }
  return leaving;
}

lhResult gnmgame::LemkeHowson(cvector &dest, cmatrix &T, const int *Im, long p_maxPivots) const {
  const int M = numActions, N = numPlayers, R = M + N, C = R + 2;
  // The two numbers agree but mean different things: rhs is a 0-based column position, cg the
  // 1-based label of the covering variable, which starts in column M + N. Positive labels are
  // variables, and -k is the slack of row k.
  const int rhs = M + N + 1, cg = M + N + 1;
  if (T.getm() != R || T.getn() != C || dest.getm() != M) {
    qxRaise("invalid tableau in LemkeHowson");
  }
  std::vector<int> row(R), col(C);
  double D = 1.0;
  for (int j = 0; j < C; j++)
    col[j] = j + 1;
  for (int i = 0; i < R; i++)
    row[i] = -(i + 1);

  // Start at the pure profile Im with every player's payoff variable basic.
  for (int n = 0; n < N; n++) {
    // Two pivots per player: strategy Im[n] enters in the player's sum row, then the payoff
    // variable enters in the row of that strategy's slack. With M = 4 and Im[0] = 0, label 1
    // replaces -5, then label 5 replaces -1.
    int pr = indexOf(row.data(), -(M + n + 1), R);
    int pc = indexOf(col.data(), Im[n] + 1, C);
    if (pr < 0 || pc < 0)
      return lhRay;
    Pivot(T, pr, pc, row.data(), col.data(), D);
    pr = indexOf(row.data(), -(Im[n] + 1), R);
    pc = indexOf(col.data(), M + n + 1, C);
    if (pr < 0 || pc < 0)
      return lhRay;
    Pivot(T, pr, pc, row.data(), col.data(), D);
  }

  const double *t = T.values();
  int pc = indexOf(col.data(), cg, C);
  if (pc < 0)
    return lhRay;
  double bestRatio;
  int best = RatioTest(t, R, C, pc, rhs, row, M, N, -1.0, bestRatio);
  // Without a positive ratio the covering variable is not needed, and the start profile is read
  // out below as the solution.
  if (best >= 0 && bestRatio > 0.0) {
    int leaving = Pivot(T, best, pc, row.data(), col.data(), D);
    long pivots = 1;
    while (leaving != cg) {
      if (pivots >= p_maxPivots)
        return lhPivotLimit;
      // The complement of the label that just left must enter next: after -3 leaves, strategy
      // label 3 comes in.
      pc = indexOf(col.data(), -leaving, C);
      if (pc < 0)
        return lhRay;
      best = RatioTest(t, R, C, pc, rhs, row, M, N, 1.0, bestRatio);
      if (best < 0)
        return lhRay;
      leaving = Pivot(T, best, pc, row.data(), col.data(), D);
      pivots++;
    }
  }

  for (int i = 0; i < M; i++) {
    const int r = indexOf(row.data(), i + 1, R);
    // Nonbasic strategies are 0. dest is written only here, so the ray and pivot limit exits leave
    // it unchanged.
    dest[i] = (r >= 0) ? t[r * C + rhs] / D : 0.0;
  }
  return lhSolved;
}
