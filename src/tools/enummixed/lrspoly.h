// Exact vertex enumeration of a polyhedron through lrslib's reverse search.
//
// A polyhedron is given by m rows over d variables; row r reads
//   c_r + a_r1 x_1 + ... + a_rd x_d >= 0.
// Faces are asked for by naming rows that must hold with equality; each
// vertex of the face is reported once, with its coordinates (as integers
// over a common denominator, turned into fraction text on request) and the
// rows it leaves slack.
//
// Numbers cross this interface as exact fraction text: an optional "-", the
// numerator's decimal digits and, unless the denominator is 1, "/" and the
// denominator's digits (inputs may be unreduced). This is the text form of
// the library's Zelvon::Rational, so callers convert with ToText and ToRational.
//
// Cost: the decision variables are pivoted into the basis once, when the
// first face is asked for. The dictionary in which a face's equations are
// cobasic is kept for the next face, so a face costs the pivots of the
// equations it does not share with the previous one, plus the reverse search
// over the face. The search runs in 64-bit integers first and moves to 128
// bits, then to GMP, when a number outgrows them (lrsarith.h); what it
// reports, and in which order, is the same in every arithmetic. Nothing is
// clamped.
//
// Limits: the polyhedron must be pointed (its rows must determine every
// variable); otherwise enumeration throws LrsSetupException. lrslib never
// writes to standard output: its message stream is a null device. lrslib
// keeps process-wide state, so polyhedra are used from one thread only.
//
// Every lrslib call of the program lives in lrsarith.cc, the only translation
// unit that sees lrslib's headers and macros.

#ifndef ZELVON_TOOLS_ENUMMIXED_LRSPOLY_H
#define ZELVON_TOOLS_ENUMMIXED_LRSPOLY_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmpxx.h>

#include "libzelvon/libzelvon.h"

// lrslib could not be set up, or the polyhedron is not one it can enumerate.
class LrsSetupException : public Zelvon::Exception {
public:
  std::string GetDescription() const override { return "Vertex enumeration could not be set up"; }
};

// The lrslib release linked into the program, for example "v.7.1 2021.6.2".
std::string LrsVersion();
// lrslib's copyright notice, one line.
std::string LrsNotice();

// lrslib's arithmetics, narrowest first.
enum class LrsArithmetic { Int64, Int128, Gmp };

class LrsPolyhedron {
public:
  struct Vertex {
    std::vector<int> slackRows; // rows r with row value > 0, ascending
    // x_j = numerators[j - 1] / denominator, not reduced.
    std::vector<mpz_class> numerators;
    mpz_class denominator;

    // x_1..x_d as reduced fraction text.
    std::vector<std::string> Coordinates() const;
  };
  using Visitor = std::function<void(const Vertex &)>;

  // All rows start as the zero row; numRows and numVars must be positive
  // (else DimensionException). The search starts in `start` and moves to
  // wider arithmetics only.
  LrsPolyhedron(int numRows, int numVars, LrsArithmetic start = LrsArithmetic::Int64);
  ~LrsPolyhedron();
  LrsPolyhedron(const LrsPolyhedron &) = delete;
  LrsPolyhedron &operator=(const LrsPolyhedron &) = delete;

  int NumRows() const;
  int NumVars() const;
  // The arithmetic the search has reached.
  LrsArithmetic Arithmetic() const;

  // Row r (1..m): coefficients[0] is the constant, coefficients[j] the
  // coefficient of x_j. IndexException for a row outside 1..m,
  // DimensionException for a length other than d + 1, ValueException for
  // text that is not a fraction (or has a zero denominator). Rows are fixed
  // once the first face has been enumerated (then LrsSetupException).
  void SetRow(int row, const std::vector<std::string> &coefficients);

  // Reports every vertex of the face where the rows in `equations` (each in
  // 1..m, in any order, repeats allowed) hold with equality. An empty face
  // reports nothing. Equations implied by the others are dropped; a vertex
  // that violates a named equation is never reported. Exceptions thrown by
  // the visitor pass through after lrslib's state has been released.
  void EnumerateFace(const std::vector<int> &equations, const Visitor &visit);

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

#endif // ZELVON_TOOLS_ENUMMIXED_LRSPOLY_H
