// One of lrslib's three arithmetics behind the polyhedron of lrspoly.h: the
// same reverse search in 64-bit integers, in 128-bit integers or in GMP
// numbers. lrsarith.cc is compiled once for each; the three share this
// interface and nothing else, since each sees its own lrslib headers (the
// GMP instance also defines LrsVersion and LrsNotice).
//
// The fixed-width searches end with LrsOverflow as soon as lrslib finds a
// number that its arithmetic cannot hold (lrslib's own exit on overflow is
// replaced by a jump back to the call that overflowed). Their work up to
// then is exact, so LrsPolyhedron moves the saved dictionary (the basis a
// face starts from, never the one being pivoted) to the next arithmetic and
// repeats the face there, passing over the vertices already reported: the
// results and their order are those of the widest arithmetic alone.
//
// Cost of a move: one copy of the saved dictionary; at most two moves happen
// per polyhedron.

#ifndef ZELVON_TOOLS_ENUMMIXED_LRSARITH_H
#define ZELVON_TOOLS_ENUMMIXED_LRSARITH_H

#include <memory>
#include <vector>

#include <gmpxx.h>

#include "tools/enummixed/lrspoly.h"

// A number outgrew a fixed-width arithmetic.
struct LrsOverflow {};

// A dictionary in numbers of any width: lrslib's fields of the same names.
struct LrsDictionaryCopy {
  long m = 0, m_A = 0, d = 0, d_orig = 0, lexflag = 0, depth = 0, i = 0, j = 0;
  std::vector<long> B, Row, C, Col;
  std::vector<mpz_class> A; // (m + 1) x (d + 1), by physical row and column
  mpz_class det, objnum, objden;
};

class LrsSearch {
public:
  virtual ~LrsSearch() = default;

  // Pivots every decision variable into the basis; LrsSetupException when
  // the rows leave one free. Called once, before any face, unless the saved
  // dictionary is taken from another arithmetic instead.
  virtual void Prepare() = 0;
  virtual void Export(LrsDictionaryCopy &saved) const = 0;
  virtual void Import(const LrsDictionaryCopy &saved) = 0;

  // Reports the vertices of the face of `equations` (ascending, distinct),
  // passing over the first `skip`; `reported` counts every vertex of the
  // face found so far, those passed over included.
  virtual void EnumerateFace(const std::vector<int> &equations, long skip, long &reported,
                             const LrsPolyhedron::Visitor &visit) = 0;
};

// A search over rows[r - 1] = c_r, a_r1..a_rd (integers, each row without a
// common factor). LrsOverflow when a row does not fit the arithmetic.
std::unique_ptr<LrsSearch> MakeLrsSearch64(const std::vector<std::vector<mpz_class>> &rows);
std::unique_ptr<LrsSearch> MakeLrsSearch128(const std::vector<std::vector<mpz_class>> &rows);
std::unique_ptr<LrsSearch> MakeLrsSearchGmp(const std::vector<std::vector<mpz_class>> &rows);

#endif // ZELVON_TOOLS_ENUMMIXED_LRSARITH_H
