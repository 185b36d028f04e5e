// The basis matrix of a floating-point tableau in factored form: an LU
// factorisation with row interchanges (partial pivoting), stored as lists of
// eta matrices, plus an eta file recording every basis change since the last
// factorisation (product-form update).
//
// The basis matrix is never stored: its column for row r is the tableau column
// of the label basic in row r (TableauInterface::GetColumn). Solving B x = a
// or y B = c costs one sweep over the factors and the eta file. The
// decomposition refactors itself at the update where the estimated cost of
// the eta file exceeds that of a fresh factorisation (refactor rule 0), after
// every n-th update (rule n > 0), or never on its own (rule < 0), and always
// when a pivot returns the basis to the identity.
//
// A copy does not copy the factors: it solves through the decomposition it was
// copied from (its parent) and records only its own later updates. A parent
// counts its live copies and refuses to change (update, refactor, Copy raise
// BadCount) while any exists; it must outlive them. Every zero test here is
// exact, also over double. Single-threaded: even solve writes work vectors of
// the whole chain of parents.

#ifndef ZELVON_TABLEAU_LUDECOMP_H
#define ZELVON_TABLEAU_LUDECOMP_H

#include <string>

#include "libzelvon/libzelvon.h"
#include "libzelvon/list.h"
#include "libzelvon/matrix.h"
#include "libzelvon/vector.h"
#include "tools/tableau/basis.h"

template <class T> class Tableau;
template <class T> class LUdecompPeer;

// The identity but for column col, which holds etadata.
template <class T> class EtaMatrix {
public:
  int col;
  Zelvon::Vector<T> etadata;

  EtaMatrix(int c, Zelvon::Vector<T> &v) : col(c), etadata(v) {}

  bool operator==(const EtaMatrix<T> &other) const {
    return col == other.col && etadata == other.etadata;
  }
  bool operator!=(const EtaMatrix<T> &other) const { return !(*this == other); }
};

template <class T> class LUdecomp {
public:
  class BadPivot : public Zelvon::Exception {
  public:
    ~BadPivot() override = default;
    std::string GetDescription() const override { return "Bad Pivot in LUdecomp"; }
  };
  class BadCount : public Zelvon::Exception {
  public:
    ~BadCount() override = default;
    std::string GetDescription() const override { return "Bad Reference count in LUdecomp"; }
  };

  // Bound to t and its basis, which must be the identity: nothing is factored.
  LUdecomp(Tableau<T> &t, int rfac);
  // A copy of a bound to the copying tableau t, solving through a's factors.
  LUdecomp(const LUdecomp<T> &a, Tableau<T> &t);
  // Live copies here are a caller's error: asserted in debug builds.
  ~LUdecomp();

  LUdecomp(const LUdecomp<T> &) = delete;
  LUdecomp<T> &operator=(const LUdecomp<T> &) = delete;

  // Turns this decomposition into a fresh copy of orig; t must be the bound
  // tableau. BadCount, with nothing changed, while this one has live copies.
  void Copy(const LUdecomp<T> &orig, Tableau<T> &t);
  // Records that label matcol has become basic in row col; the basis has
  // already been pivoted. BadCount while copies are alive, BadPivot when the
  // new basis matrix would be singular.
  void update(int col, int matcol);
  // Factors the current basis afresh and detaches from the parent. BadCount
  // while copies are alive, BadPivot for a singular basis matrix.
  void refactor();
  // d = B^-1 a, y = c B^-1. DimensionException unless both vectors span the
  // basis rows.
  void solve(const Zelvon::Vector<T> &a, Zelvon::Vector<T> &d) const;
  void solveT(const Zelvon::Vector<T> &c, Zelvon::Vector<T> &y) const;
  void SetRefactor(int a) { refactor_number = a; }
  // The number of live copies of this decomposition.
  int CopyCount() const { return copycount; }

private:
  friend class LUdecompPeer<T>; // lets the tests read the factors

  Tableau<T> &tab;
  Basis &basis;
  Zelvon::List<EtaMatrix<T>> L, U, E;
  Zelvon::List<int> P;
  Zelvon::Vector<T> scratch1;
  mutable Zelvon::Vector<T> scratch2;
  int refactor_number;
  int iterations;
  long total_operations;
  const LUdecomp<T> *parent;
  mutable int copycount;

  int NumRows() const { return basis.Last() - basis.First() + 1; }
  long FactorCost() const;
  void CheckNoCopies() const;
  void Detach();
  void ClearFactors();
  void CheckRange(const Zelvon::Vector<T> &v) const;

  void FactorBasis();
  void GaussElem(Zelvon::Matrix<T> &M, int row, int col);
  bool RefactorCheck() const;

  void BTransE(Zelvon::Vector<T> &y) const;
  void FTransE(Zelvon::Vector<T> &y) const;
  void BTransU(Zelvon::Vector<T> &y) const;
  void FTransU(Zelvon::Vector<T> &y) const;
  void LPd_Trans(Zelvon::Vector<T> &d) const;
  void yLP_Trans(Zelvon::Vector<T> &y) const;

  void EtaVectorSolve(const Zelvon::Vector<T> &v, const EtaMatrix<T> &eta,
                      Zelvon::Vector<T> &d) const;
  void VectorEtaSolve(const Zelvon::Vector<T> &v, const EtaMatrix<T> &eta,
                      Zelvon::Vector<T> &y) const;
  void LPd_mult(Zelvon::Vector<T> &d, int j, Zelvon::Vector<T> &ans) const;
  void yLP_mult(const Zelvon::Vector<T> &y, int j, Zelvon::Vector<T> &ans) const;
};

#endif // ZELVON_TABLEAU_LUDECOMP_H
