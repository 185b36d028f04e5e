// Dense double-precision vectors and row-major matrices of the Quivex toolkit.
//
// Indices start at 0. Every element access is range-checked in every build
// type, and whole-object operators and the decompositions compare
// dimensions: an index outside the object or a mismatch raises qxException
// with its text. These are programming errors (the solvers always pass
// agreeing sizes), which the programs report as internal errors.
//
// Costs: element access O(1); products O(n^3) for matrices, O(mn) for a
// matrix-vector product; LUdecomp, solve and inv O(n^3); adjoint O(n^3) on a
// private copy; svd O(mn^2) with at most 30 QR sweeps per singular value.
// Hot loops inside the decompositions work on the raw element arrays.

#ifndef ZELVON_TOOLS_QX_CMATRIX_H
#define ZELVON_TOOLS_QX_CMATRIX_H

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "libzelvon/libzelvon.h"

// A bad index or a size mismatch of the toolkit's objects.
class qxException : public Zelvon::Exception {
public:
  explicit qxException(const char *p_text) : m_text(p_text) {}
  std::string GetDescription() const override { return m_text; }

private:
  std::string m_text;
};

// Raises qxException with the text (out of line, so that checks stay small).
[[noreturn]] void qxRaise(const char *p_text);

class cmatrix;

class cvector {
  friend class cmatrix;

public:
  explicit cvector(int p_length);
  cvector(int p_length, const double &p_value);
  cvector(const cvector &p_other);
  cvector &operator=(const cvector &p_other);

  double &operator[](int i) {
    if (i < 0 || i >= m)
      qxRaise("cvector index out of range");
    return x[i];
  }
  const double &operator[](int i) const {
    if (i < 0 || i >= m)
      qxRaise("cvector index out of range");
    return x[i];
  }

  cvector &operator+=(const cvector &p_other);
  cvector &operator-=(const cvector &p_other);
  double operator*(const cvector &p_other) const;
  cvector &operator*=(const double &p_factor);
  cvector &operator/=(const double &p_divisor);

  double norm2() const;
  double norm() const { return std::sqrt(norm2()); }
  double max() const;
  double min() const;
  double absmax() const;
  // Every element below the threshold (negative ones included) becomes 0.
  void unfuzz(double p_threshold);
  // Every element whose flag is 0 becomes 0; p_flags holds getm() entries.
  void support(const int *p_flags);
  void negate();

  double *values() { return x.get(); }
  const double *values() const { return x.get(); }
  int getm() const { return m; }

private:
  int m;
  std::unique_ptr<double[]> x;
};

class cmatrix {
public:
  // A checked view of one row, so that A[i][j] tests both indices.
  template <class T> class rowref {
  public:
    rowref(T *p_row, int p_length) : row(p_row), n(p_length) {}
    T &operator[](int j) const {
      if (j < 0 || j >= n)
        qxRaise("cmatrix column index out of range");
      return row[j];
    }

  private:
    T *row;
    int n;
  };

  cmatrix(int p_rows, int p_cols);
  // With p_diagonal false every element is p_value; with true the matrix is
  // zero except p_value on the main diagonal.
  cmatrix(int p_rows, int p_cols, const double &p_value, bool p_diagonal);
  cmatrix(const cmatrix &p_other);
  cmatrix &operator=(const cmatrix &p_other);

  rowref<double> operator[](int i) {
    if (i < 0 || i >= m)
      qxRaise("cmatrix row index out of range");
    return rowref<double>(x.get() + static_cast<long>(i) * n, n);
  }
  rowref<const double> operator[](int i) const {
    if (i < 0 || i >= m)
      qxRaise("cmatrix row index out of range");
    return rowref<const double>(x.get() + static_cast<long>(i) * n, n);
  }

  cmatrix &operator+=(const cmatrix &p_other);
  cmatrix &operator-=(const cmatrix &p_other);
  // this := this * B, B square of order n.
  cmatrix &operator*=(const cmatrix &p_other);
  cmatrix operator*(const cmatrix &p_other) const;
  cmatrix &operator*=(const double &p_factor);
  cmatrix &operator/=(const double &p_divisor);
  void negate();

  // dest := this * source.
  void multiply(const cvector &p_source, cvector &p_dest) const;
  double trace() const;

  int getm() const { return m; }
  int getn() const { return n; }
  double *values() { return x.get(); }
  const double *values() const { return x.get(); }

  // Crout LU decomposition with implicit partial pivoting into LU (square, of
  // this order; LU may be this matrix). ix receives the row swapped with row j
  // when column j was eliminated. Returns 0 when a row is entirely zero, else
  // the parity of the row permutation (+1 or -1).
  int LUdecomp(cmatrix &LU, int *ix) const;
  // Solves with a decomposition made by LUdecomp (this holds it); b is
  // overwritten with the solution.
  void LUbacksub(const int *ix, double *b) const;
  // ret := the solution of this * ret = b; false (ret = b) when a row is zero.
  bool solve(const cvector &b, cvector &ret) const;
  // The same on plain arrays of getm() entries.
  std::vector<double> solve(const double *b, bool &worked) const;
  // The inverse; worked false and the zero matrix when a row is zero.
  cmatrix inv(bool &worked) const;

  // sqrt(a^2 + b^2) without destructive overflow.
  static double pythag(double a, double b);
  // Singular value decomposition this = u * diag(w) * transpose(v); u and v
  // are resized as needed, w holds getn() entries (unsorted).
  void svd(cmatrix &u, cmatrix &v, double *w) const;

  // Replaces the matrix with its adjugate and returns the determinant. When
  // the rank is two or more below the order, returns the largest finite double
  // and leaves the matrix unchanged.
  double adjoint();
  // The adjugate by the Faddeev-LeVerrier recurrence; returns the determinant.
  double testAdjoint();

private:
  void resize(int p_rows, int p_cols);

  int m, n, s;
  std::unique_ptr<double[]> x;
};

#endif // ZELVON_TOOLS_QX_CMATRIX_H
