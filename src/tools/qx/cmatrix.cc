/*
 * Dense double-precision vectors and row-major matrices: entry (i, j) of a matrix with n columns
 * lies at x[i * n + j], and s holds the entry count. Shape mismatches and negative sizes end in
 * qxRaise, which throws qxException, whereas a failed factorisation is reported through return
 * values or flags. Linear systems and inverses share one path: LUdecomp fills a factor matrix and
 * a list of row swaps, and LUbacksub needs exactly that pair to solve for a right-hand side. svd
 * works on copies of the matrix, while adjoint and testAdjoint replace the matrix by its adjugate
 * and return the determinant, computed in two independent ways.
 */
#include "tools/qx/cmatrix.h"

#include <cfloat>
#include <cstdio>

void qxRaise(const char *p_text) { throw qxException(p_text); }

namespace {

// A count of 0 still gets a block of one element, so an empty vector or matrix holds a non-null
// pointer. The entries are left unset; callers must write them before reading.
std::unique_ptr<double[]> allocate(long p_count) {
  if (p_count < 0)
    qxRaise("negative size of a cvector or cmatrix");
  return std::unique_ptr<double[]>(new double[p_count > 0 ? p_count : 1]);
}

} // namespace

//--------------------------------------------------------------------------
//                                 cvector
//--------------------------------------------------------------------------

cvector::cvector(int p_length) : m(p_length), x(allocate(p_length)) {}

cvector::cvector(int p_length, const double &p_value) : m(p_length), x(allocate(p_length)) {
  for (int i = 0; i < m; i++)
    x[i] = p_value;
}

cvector::cvector(const cvector &p_other) : m(p_other.m), x(allocate(p_other.m)) {
  for (int i = 0; i < m; i++)
    x[i] = p_other.x[i];
}

cvector &cvector::operator=(const cvector &p_other) {
  if (this == &p_other)
    return *this;
  if (m != p_other.m) {
    // The new block is obtained before m changes, so if the allocation throws, the vector keeps
    // its old length and entries.
    x = allocate(p_other.m);
    m = p_other.m;
  }
  for (int i = 0; i < m; i++)
    x[i] = p_other.x[i];
  return *this;
}

cvector &cvector::operator+=(const cvector &p_other) {
  if (m != p_other.m)
    qxRaise("invalid cvector addition");
  for (int i = 0; i < m; i++)
    x[i] += p_other.x[i];
  return *this;
}

cvector &cvector::operator-=(const cvector &p_other) {
  if (m != p_other.m)
    qxRaise("invalid cvector subtraction");
  for (int i = 0; i < m; i++)
    x[i] -= p_other.x[i];
  return *this;
}

double cvector::operator*(const cvector &p_other) const {
  if (m != p_other.m)
    qxRaise("invalid cvector dot product");
  double sum = 0.0;
  for (int i = 0; i < m; i++)
    sum += x[i] * p_other.x[i];
  return sum;
}

cvector &cvector::operator*=(const double &p_factor) {
  for (int i = 0; i < m; i++)
    x[i] *= p_factor;
  return *this;
}

cvector &cvector::operator/=(const double &p_divisor) {
  for (int i = 0; i < m; i++)
    x[i] /= p_divisor;
  return *this;
}

// The sum of squares itself; no square root is taken, so (3, 4) gives 25.
double cvector::norm2() const {
  double sum = 0.0;
  for (int i = 0; i < m; i++)
    sum += x[i] * x[i];
  return sum;
}

double cvector::max() const {
  if (m == 0)
    qxRaise("max of an empty cvector");
  double best = x[0];
  for (int i = 1; i < m; i++) {
    if (x[i] > best)
      best = x[i];
  }
  return best;
}

double cvector::min() const {
  if (m == 0)
    qxRaise("min of an empty cvector");
  double best = x[0];
  for (int i = 1; i < m; i++) {
    if (x[i] < best)
      best = x[i];
  }
  return best;
}

// Starts from 0 instead of the first entry, so an empty vector yields 0 here, whereas max and min
// raise.
double cvector::absmax() const {
  double best = 0.0;
  for (int i = 0; i < m; i++) {
    if (std::fabs(x[i]) > best)
      best = std::fabs(x[i]);
  }
  return best;
}

// The comparison is signed, not on magnitudes: with a threshold of 0.01 an entry of 0.02 stays,
// while 0.005 and -5 both become 0.
void cvector::unfuzz(double p_threshold) {
  for (int i = 0; i < m; i++) {
    if (x[i] < p_threshold)
      x[i] = 0.0;
  }
}

// p_flags must hold at least m entries; an entry of x survives where its flag is nonzero.
void cvector::support(const int *p_flags) {
  for (int i = 0; i < m; i++) {
    if (p_flags[i] == 0)
      x[i] = 0.0;
  }
}

void cvector::negate() {
  for (int i = 0; i < m; i++)
    x[i] = -x[i];
}

//--------------------------------------------------------------------------
//                                 cmatrix
//--------------------------------------------------------------------------

cmatrix::cmatrix(int p_rows, int p_cols) : m(p_rows), n(p_cols), s(p_rows * p_cols), x(nullptr) {
  // Both sizes are tested here because allocate sees only their product, and two negative sizes
  // such as -2 and -3 would reach it as 6.
  if (p_rows < 0 || p_cols < 0)
    qxRaise("negative size of a cvector or cmatrix");
  x = allocate(static_cast<long>(p_rows) * p_cols);
}

// With p_diagonal the value goes on the main diagonal over zeros, so (N, N, 1.0, true) is the
// identity; a non-square shape stops at its shorter side.
cmatrix::cmatrix(int p_rows, int p_cols, const double &p_value, bool p_diagonal)
    : cmatrix(p_rows, p_cols) {
  for (int i = 0; i < s; i++)
    x[i] = p_diagonal ? 0.0 : p_value;
  if (p_diagonal) {
    for (int i = 0; i < m && i < n; i++)
      x[i * n + i] = p_value;
  }
}

cmatrix::cmatrix(const cmatrix &p_other)
    : m(p_other.m), n(p_other.n), s(p_other.s), x(allocate(p_other.s)) {
  for (int i = 0; i < s; i++)
    x[i] = p_other.x[i];
}

// Old contents are not carried over: a change of shape leaves the entries unset, even when the
// count stays equal as from 2 x 3 to 3 x 2. An unchanged shape keeps block and entries, which lets
// operator= reuse the storage.
void cmatrix::resize(int p_rows, int p_cols) {
  if (m == p_rows && n == p_cols)
    return;
  x = allocate(static_cast<long>(p_rows) * p_cols);
  m = p_rows;
  n = p_cols;
  s = p_rows * p_cols;
}

cmatrix &cmatrix::operator=(const cmatrix &p_other) {
  if (this == &p_other)
    return *this;
  resize(p_other.m, p_other.n);
  for (int i = 0; i < s; i++)
    x[i] = p_other.x[i];
  return *this;
}

cmatrix &cmatrix::operator+=(const cmatrix &p_other) {
  if (m != p_other.m || n != p_other.n)
    qxRaise("invalid cmatrix addition");
  for (int i = 0; i < s; i++)
    x[i] += p_other.x[i];
  return *this;
}

cmatrix &cmatrix::operator-=(const cmatrix &p_other) {
  if (m != p_other.m || n != p_other.n)
    qxRaise("invalid cmatrix addition");
  for (int i = 0; i < s; i++)
    x[i] -= p_other.x[i];
  return *this;
}

// The right factor must be n x n, since the product has to fit into this matrix's own storage.
// Each product row is gathered in a buffer first, because all of its entries need the old row i.
cmatrix &cmatrix::operator*=(const cmatrix &p_other) {
  if (p_other.m != n || p_other.n != n)
    qxRaise("invalid cmatrix multiply");
  std::vector<double> row(n);
  const double *b = p_other.x.get();
  for (int i = 0; i < m; i++) {
    double *a = x.get() + static_cast<long>(i) * n;
    for (int j = 0; j < n; j++) {
      double sum = 0.0;
      for (int k = 0; k < n; k++)
        sum += a[k] * b[k * n + j];
      row[j] = sum;
    }
    for (int j = 0; j < n; j++)
      a[j] = row[j];
  }
  return *this;
}

cmatrix cmatrix::operator*(const cmatrix &p_other) const {
  if (n != p_other.m)
    qxRaise("invalid cmatrix multiply");
  const int cols = p_other.n;
  // The product must start at zero, since the loops add into it. Taking k outside j walks both
  // operands along their rows, which are contiguous in memory.
  cmatrix product(m, cols, 0.0, false);
  for (int i = 0; i < m; i++) {
    const double *a = x.get() + static_cast<long>(i) * n;
    double *dest = product.x.get() + static_cast<long>(i) * cols;
    for (int k = 0; k < n; k++) {
      const double aik = a[k];
      const double *b = p_other.x.get() + static_cast<long>(k) * cols;
      for (int j = 0; j < cols; j++)
        dest[j] += aik * b[j];
    }
  }
  return product;
}

cmatrix &cmatrix::operator*=(const double &p_factor) {
  for (int i = 0; i < s; i++)
    x[i] *= p_factor;
  return *this;
}

cmatrix &cmatrix::operator/=(const double &p_divisor) {
  for (int i = 0; i < s; i++)
    x[i] /= p_divisor;
  return *this;
}

void cmatrix::negate() {
  for (int i = 0; i < s; i++)
    x[i] = -x[i];
}

void cmatrix::multiply(const cvector &p_source, cvector &p_dest) const {
  if (n != p_source.m || m != p_dest.m)
    qxRaise("n == source.m && m == dest.m");
  // The source may be the destination: accumulate into a temporary.
  std::vector<double> result(m);
  for (int i = 0; i < m; i++) {
    const double *a = x.get() + static_cast<long>(i) * n;
    double sum = 0.0;
    for (int j = 0; j < n; j++)
      sum += a[j] * p_source.x[j];
    result[i] = sum;
  }
  for (int i = 0; i < m; i++)
    p_dest.x[i] = result[i];
}

double cmatrix::trace() const {
  if (n != m)
    qxRaise("n == m");
  double sum = 0.0;
  for (int i = 0; i < n; i++)
    sum += x[i * n + i];
  return sum;
}

//--------------------------------------------------------------------------
//                     LU decomposition, solve, inverse
//--------------------------------------------------------------------------

int cmatrix::LUdecomp(cmatrix &LU, int *ix) const {
  if (m != n || LU.m != m || LU.n != n)
    qxRaise("invalid cmatrix in LUdecomp");
  const int N = n;
  if (&LU != this) {
    for (int i = 0; i < s; i++)
      LU.x[i] = x[i];
  }
  double *a = LU.x.get();
  std::vector<double> scale(N);
  for (int i = 0; i < N; i++) {
    double big = 0.0;
    for (int j = 0; j < N; j++) {
      if (std::fabs(a[i * N + j]) > big)
        big = std::fabs(a[i * N + j]);
    }
    if (big == 0.0)
      return 0;
    // Pivots are compared relative to the largest entry of their row. For rows (1, 1000) and (1,
    // 1) the candidates in the first column are 0.001 and 1, so the second row is chosen although
    // the raw entries tie.
    scale[i] = 1.0 / big;
  }

  int parity = 1;
  for (int j = 0; j < N; j++) {
    for (int i = 0; i < j; i++) {
      double sum = a[i * N + j];
      for (int k = 0; k < i; k++)
        sum -= a[i * N + k] * a[k * N + j];
      a[i * N + j] = sum;
    }
    double big = 0.0;
    int pivotRow = j;
    for (int i = j; i < N; i++) {
      double sum = a[i * N + j];
      for (int k = 0; k < j; k++)
        sum -= a[i * N + k] * a[k * N + j];
      a[i * N + j] = sum;
      const double candidate = scale[i] * std::fabs(sum);
      // With >= the lowest of equally good rows wins, and a row is still chosen when all
      // candidates are 0.
      if (candidate >= big) {
        big = candidate;
        pivotRow = i;
      }
    }
    if (pivotRow != j) {
      for (int k = 0; k < N; k++) {
        const double t = a[pivotRow * N + k];
        a[pivotRow * N + k] = a[j * N + k];
        a[j * N + k] = t;
      }
      parity = -parity;
      // Only the scale of the row moved down is kept; the one of row j is not read again once its
      // column is done.
      scale[pivotRow] = scale[j];
    }
    // ix records the swap made at step j, not a finished permutation, so LUbacksub has to replay
    // the swaps in the same order.
    ix[j] = pivotRow;
    // A tiny pivot replaces an exact zero so that the divisions here and in LUbacksub remain
    // defined. A singular matrix without a zero row therefore still returns a nonzero parity.
    if (a[j * N + j] == 0.0)
      a[j * N + j] = 1.0e-20;
    if (j != N - 1) {
      const double inverse = 1.0 / a[j * N + j];
      for (int i = j + 1; i < N; i++)
        a[i * N + j] *= inverse;
    }
  }
  return parity;
}

// Solves in place: b enters as the right-hand side and leaves as the solution. Forward
// substitution interleaves the recorded row swaps, and back substitution then divides by U's
// diagonal.
void cmatrix::LUbacksub(const int *ix, double *b) const {
  if (m != n)
    qxRaise("invalid cmatrix in LUbacksub");
  const int N = n;
  const double *a = x.get();
  // Index of the first nonzero entry met, or -1 so far. Leading zeros contribute nothing to the
  // sums, which makes the unit columns passed by inv cheaper.
  int first = -1;
  for (int i = 0; i < N; i++) {
    const int p = ix[i];
    double sum = b[p];
    b[p] = b[i];
    if (first >= 0) {
      for (int j = first; j < i; j++)
        sum -= a[i * N + j] * b[j];
    } else if (sum != 0.0) {
      first = i;
    }
    b[i] = sum;
  }
  for (int i = N - 1; i >= 0; i--) {
    double sum = b[i];
    for (int j = i + 1; j < N; j++)
      sum -= a[i * N + j] * b[j];
    b[i] = sum / a[i * N + i];
  }
}

// b and ret may be longer than m; only their first m entries take part. On a false return ret
// holds the copy of b, not a solution.
bool cmatrix::solve(const cvector &b, cvector &ret) const {
  if (m != n)
    qxRaise("invalid cmatrix in solve");
  if (b.m < m || ret.m < m)
    qxRaise("invalid cvector in solve");
  for (int i = 0; i < m; i++)
    ret.x[i] = b.x[i];
  cmatrix LU(m, m);
  std::vector<int> ix(m);
  if (LUdecomp(LU, ix.data()) == 0)
    return false;
  LU.LUbacksub(ix.data(), ret.x.get());
  return true;
}

// b must point to at least m values. When worked comes back false the returned vector is just a
// copy of b.
std::vector<double> cmatrix::solve(const double *b, bool &worked) const {
  if (m != n)
    qxRaise("invalid cmatrix in solve");
  std::vector<double> ret(b, b + m);
  cmatrix LU(m, m);
  std::vector<int> ix(m);
  worked = (LUdecomp(LU, ix.data()) != 0);
  if (worked)
    LU.LUbacksub(ix.data(), ret.data());
  return ret;
}

// One factorisation serves all columns: column j of the inverse is the solution for the j-th unit
// vector. On failure the zero matrix is returned with worked set to false.
cmatrix cmatrix::inv(bool &worked) const {
  if (m != n)
    qxRaise("invalid cmatrix inverse");
  cmatrix result(m, m, 0.0, false);
  cmatrix LU(m, m);
  std::vector<int> ix(m);
  if (LUdecomp(LU, ix.data()) == 0) {
    worked = false;
    return result;
  }
  worked = true;
  std::vector<double> column(m);
  for (int j = 0; j < m; j++) {
    for (int i = 0; i < m; i++)
      column[i] = (i == j) ? 1.0 : 0.0;
    LU.LUbacksub(ix.data(), column.data());
    for (int i = 0; i < m; i++)
      result.x[i * m + j] = column[i];
  }
  return result;
}

//--------------------------------------------------------------------------
//                      Singular value decomposition
//--------------------------------------------------------------------------

double cmatrix::pythag(double a, double b) {
  const double absa = std::fabs(a), absb = std::fabs(b);
  if (absa > absb) {
    const double r = absb / absa;
    return absa * std::sqrt(1.0 + r * r);
  }
  if (absb == 0.0)
    return 0.0;
  const double r = absa / absb;
  return absb * std::sqrt(1.0 + r * r);
}

namespace {

inline double withSign(double a, double b) { return b >= 0.0 ? std::fabs(a) : -std::fabs(a); }

} // namespace

// Golub-Reinsch decomposition: this matrix equals u * diag(w) * transpose(v), with u of its own
// shape and v n x n. The caller provides n doubles in w; the values end up nonnegative but are not
// sorted. During the work w holds the diagonal and rv1 the superdiagonal of the bidiagonal form.
void cmatrix::svd(cmatrix &u, cmatrix &v, double *w) const {
  u = *this;
  v.resize(n, n);
  const int M = m, N = n;
  double *a = u.x.get();
  double *vv = v.x.get();
  std::vector<double> rv1(N > 0 ? N : 1);
  double g = 0.0, scale = 0.0, anorm = 0.0;
  int l = 0;

  // Householder reduction to bidiagonal form.
  for (int i = 0; i < N; i++) {
    l = i + 1;
    // g and scale still come from the row step of the previous pass, so this stores the
    // superdiagonal entry above w[i]. On the first pass both are 0, which makes rv1[0] exactly 0;
    // the search for a split below depends on that.
    rv1[i] = scale * g;
    g = scale = 0.0;
    double sum = 0.0;
    if (i < M) {
      for (int k = i; k < M; k++)
        scale += std::fabs(a[k * N + i]);
      if (scale != 0.0) {
        for (int k = i; k < M; k++) {
          a[k * N + i] /= scale;
          sum += a[k * N + i] * a[k * N + i];
        }
        double f = a[i * N + i];
        g = -withSign(std::sqrt(sum), f);
        // g has the sign opposite to f, so f - g cannot cancel. Leaving the scaling aside, a
        // column (3, 4) has sum 25, g = -5 and h = -40; the reflection vector is (8, 4), whose
        // squared length 80 is -2h, so dividing by h applies the reflection.
        const double h = f * g - sum;
        a[i * N + i] = f - g;
        for (int j = l; j < N; j++) {
          double t = 0.0;
          for (int k = i; k < M; k++)
            t += a[k * N + i] * a[k * N + j];
          f = t / h;
          for (int k = i; k < M; k++)
            a[k * N + j] += f * a[k * N + i];
        }
        for (int k = i; k < M; k++)
          a[k * N + i] *= scale;
      }
    }
    w[i] = scale * g;
    g = scale = sum = 0.0;
    if (i < M && i != N - 1) {
      for (int k = l; k < N; k++)
        scale += std::fabs(a[i * N + k]);
      if (scale != 0.0) {
        for (int k = l; k < N; k++) {
          a[i * N + k] /= scale;
          sum += a[i * N + k] * a[i * N + k];
        }
        const double f = a[i * N + l];
        g = -withSign(std::sqrt(sum), f);
        const double h = f * g - sum;
        a[i * N + l] = f - g;
        for (int k = l; k < N; k++)
          rv1[k] = a[i * N + k] / h;
        for (int j = l; j < M; j++) {
          double t = 0.0;
          for (int k = l; k < N; k++)
            t += a[j * N + k] * a[i * N + k];
          for (int k = l; k < N; k++)
            a[j * N + k] += t * rv1[k];
        }
        for (int k = l; k < N; k++)
          a[i * N + k] *= scale;
      }
    }
    // The largest such sum sets the yardstick for the later tests: a value counts as zero when
    // adding it to anorm leaves anorm unchanged.
    anorm = std::max(anorm, std::fabs(w[i]) + std::fabs(rv1[i]));
  }

  // Accumulation of the right-hand transformations.
  for (int i = N - 1; i >= 0; i--) {
    if (i < N - 1) {
      if (g != 0.0) {
        for (int j = l; j < N; j++)
          vv[j * N + i] = (a[i * N + j] / a[i * N + l]) / g;
        for (int j = l; j < N; j++) {
          double t = 0.0;
          for (int k = l; k < N; k++)
            t += a[i * N + k] * vv[k * N + j];
          for (int k = l; k < N; k++)
            vv[k * N + j] += t * vv[k * N + i];
        }
      }
      for (int j = l; j < N; j++)
        vv[i * N + j] = vv[j * N + i] = 0.0;
    }
    vv[i * N + i] = 1.0;
    g = rv1[i];
    l = i;
  }

  // Accumulation of the left-hand transformations.
  for (int i = std::min(M, N) - 1; i >= 0; i--) {
    l = i + 1;
    g = w[i];
    for (int j = l; j < N; j++)
      a[i * N + j] = 0.0;
    if (g != 0.0) {
      g = 1.0 / g;
      for (int j = l; j < N; j++) {
        double t = 0.0;
        for (int k = l; k < M; k++)
          t += a[k * N + i] * a[k * N + j];
        const double f = (t / a[i * N + i]) * g;
        for (int k = i; k < M; k++)
          a[k * N + j] += f * a[k * N + i];
      }
      for (int j = i; j < M; j++)
        a[j * N + i] *= g;
    } else {
      for (int j = i; j < M; j++)
        a[j * N + i] = 0.0;
    }
    // Adds the identity's share of the reflection; where w[i] is 0 the column was just cleared and
    // becomes a unit vector.
    ++a[i * N + i];
  }

  // Diagonalisation of the bidiagonal form by implicitly shifted QR sweeps.
  for (int k = N - 1; k >= 0; k--) {
    for (int its = 1; its <= 30; its++) {
      bool cancel = true;
      int nm = 0;
      // Looks upward for a negligible superdiagonal entry, which splits off the block l..k. The
      // search ends at l = 0 at the latest, because rv1[0] is 0, and so w[nm] is not read with nm
      // = -1.
      for (l = k; l >= 0; l--) {
        nm = l - 1;
        if (std::fabs(rv1[l]) + anorm == anorm) {
          cancel = false;
          break;
        }
        if (std::fabs(w[nm]) + anorm == anorm)
          break;
      }
      // Here w[l - 1] is negligible but rv1[l] is not. Plane rotations between column nm and
      // columns l..k of u remove rv1[l], stopping early once the carried value f is negligible.
      if (cancel) {
        double c = 0.0, sn = 1.0;
        for (int i = l; i <= k; i++) {
          const double f = sn * rv1[i];
          rv1[i] = c * rv1[i];
          if (std::fabs(f) + anorm == anorm)
            break;
          g = w[i];
          double h = pythag(f, g);
          w[i] = h;
          h = 1.0 / h;
          c = g * h;
          sn = -f * h;
          for (int j = 0; j < M; j++) {
            const double y = a[j * N + nm], z = a[j * N + i];
            a[j * N + nm] = y * c + z * sn;
            a[j * N + i] = z * c - y * sn;
          }
        }
      }
      double z = w[k];
      // The block has shrunk to one value, so w[k] has converged. A negative value is made
      // positive by flipping its column of v, which leaves the product unchanged.
      if (l == k) {
        if (z < 0.0) {
          w[k] = -z;
          for (int j = 0; j < N; j++)
            vv[j * N + k] = -vv[j * N + k];
        }
        break;
      }
      if (its == 30)
        qxRaise("no convergence after 30 svdcmp iterations");
      double x0 = w[l];
      nm = k - 1;
      double y = w[nm];
      g = rv1[nm];
      double h = rv1[k];
      // The shift comes from the bottom 2 x 2 minor of the block, which speeds the convergence of
      // w[k].
      double f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0 * h * y);
      g = pythag(f, 1.0);
      f = ((x0 - z) * (x0 + z) + h * ((y / (f + withSign(g, f))) - h)) / x0;
      double c = 1.0, sn = 1.0;
      // One QR sweep pushes the shift's bulge down the block by pairs of rotations: the first of
      // each pair acts on columns of v, the second on columns of u, keeping the overall product
      // intact.
      for (int j = l; j <= nm; j++) {
        const int i = j + 1;
        g = rv1[i];
        y = w[i];
        h = sn * g;
        g = c * g;
        z = pythag(f, h);
        rv1[j] = z;
        c = f / z;
        sn = h / z;
        f = x0 * c + g * sn;
        g = g * c - x0 * sn;
        h = y * sn;
        y *= c;
        for (int jj = 0; jj < N; jj++) {
          const double xv = vv[jj * N + j], zv = vv[jj * N + i];
          vv[jj * N + j] = xv * c + zv * sn;
          vv[jj * N + i] = zv * c - xv * sn;
        }
        z = pythag(f, h);
        w[j] = z;
        // For z = 0 the rotation is arbitrary, so the previous c and sn stay in use instead of
        // dividing by zero.
        if (z != 0.0) {
          z = 1.0 / z;
          c = f * z;
          sn = h * z;
        }
        f = c * g + sn * y;
        x0 = c * y - sn * g;
        for (int jj = 0; jj < M; jj++) {
          const double ya = a[jj * N + j], za = a[jj * N + i];
          a[jj * N + j] = ya * c + za * sn;
          a[jj * N + i] = za * c - ya * sn;
        }
      }
      rv1[l] = 0.0;
      rv1[k] = f;
      w[k] = x0;
    }
  }
}

//--------------------------------------------------------------------------
//                                Adjugate
//--------------------------------------------------------------------------

double cmatrix::adjoint() {
  if (m != n)
    qxRaise("n == m");
  const int N = n;
  const double failure = DBL_MAX;
  std::vector<double> W(x.get(), x.get() + s);
  std::vector<int> pivotColumnOfRow(N, -1), pivotRowOfColumn(N, -1);
  int deferred = -1;
  double divisor = 1.0;
  double result = 0.0;

  int j = 0;
  while (N > 0) {
    if (divisor == 0.0)
      return failure;
    int p = -1;
    double best = -1.0;
    for (int i = 0; i < N; i++) {
      if (pivotColumnOfRow[i] != -1)
        continue;
      if (std::fabs(W[i * N + j]) > best) {
        best = std::fabs(W[i * N + j]);
        p = i;
      }
    }
    // best starts at -1, so any comparable number in a free row is accepted; no row is found only
    // when all the candidates are NaN.
    if (p < 0) {
      std::fputs("oops", stdout);
      return failure;
    }
    // A column with only zeros in the free rows is put off until the others are done. A second one
    // means the rank is below N - 1, and the method gives up.
    if (j != deferred && best == 0.0) {
      if (deferred >= 0)
        return failure;
      deferred = j;
      if (j != N - 1) {
        j++;
        continue;
      }
    }

    const double P = W[p * N + j];
    for (int r = 0; r < N; r++) {
      if (r == p)
        continue;
      const double factor = W[r * N + j];
      for (int c = 0; c < N; c++) {
        if (c == j)
          continue;
        // Dividing by the previous pivot keeps entries the size of minors, and is exact for
        // integers while doubles hold them. For rows (2, 1) and (4, 3) the first pivot is 4 and
        // the other row's entry becomes (1 * 4 - 3 * 2) / 1 = -2, the next pivot.
        W[r * N + c] = (W[r * N + c] * P - W[p * N + c] * factor) / divisor;
      }
    }
    for (int r = 0; r < N; r++)
      W[r * N + j] = -W[r * N + j];
    W[p * N + j] = divisor;
    pivotColumnOfRow[p] = j;
    pivotRowOfColumn[j] = p;

    // The deferred column comes last, so its zero pivot becomes the result and is not used as a
    // divisor.
    if (j == deferred) {
      result = P;
      break;
    }
    if (j == N - 1 && deferred < 0) {
      result = P;
      break;
    }
    j = (j == N - 1) ? deferred : j + 1;
    divisor = P;
  }

  for (int r = 0; r < N; r++) {
    for (int c = 0; c < N; c++) {
      // Undoes the pivot order: W's rows follow pivot rows and its columns pivot columns. In the 2
      // x 2 example W ends as (-2, 4), (1, -3), which is read out as (-3, 1), (4, -2).
      x[r * N + c] = W[pivotRowOfColumn[r] * N + pivotColumnOfRow[c]];
    }
  }

  // Parity of the permutation row -> pivoted column, by sorting transpositions.
  std::vector<int> perm(pivotColumnOfRow);
  int transpositions = 0;
  for (int i = 0; i < N; i++) {
    while (perm[i] != i) {
      std::swap(perm[i], perm[perm[i]]);
      transpositions++;
    }
  }
  // An odd permutation flips the sign of both matrix and determinant: the example's single
  // transposition turns -2 into 2 and gives the adjugate (3, -1), (-4, 2).
  if (transpositions % 2 == 1) {
    for (int i = 0; i < s; i++)
      x[i] = -x[i];
    result = -result;
  }
  return result;
}

// The Faddeev-LeVerrier recurrence, which uses no pivoting and so can check adjoint. For rows (2,
// 1) and (4, 3), t is 5 and B becomes (-3, 1), (4, -2); A * B has trace -4, giving determinant 2,
// and negating B gives the adjugate.
double cmatrix::testAdjoint() {
  if (n != m)
    qxRaise("n == m");
  const int N = n;
  const cmatrix A(*this);
  cmatrix B(N, N, 1.0, true);
  for (int k = 1; k <= N - 1; k++) {
    cmatrix AB = A * B;
    const double t = AB.trace() / k;
    for (int i = 0; i < N; i++)
      AB.x[i * N + i] -= t;
    B = AB;
  }
  // The recurrence's constant term is (-1)^N times the determinant.
  double det = -(A * B).trace() / N;
  if (N % 2 == 1)
    det = -det;
  if ((N - 1) % 2 == 1)
    B.negate();
  *this = B;
  return det;
}
