// The predictor-corrector tracer shared by the table and the tree logit
// tracers: it follows the curve H(x) = 0 of n equations in n + 1 unknowns
// (log-probabilities, then lambda last) from a start point, by Euler steps
// along the unit tangent and a chord Newton corrector through the
// Moore-Penrose pseudo-inverse of the Jacobian. One Givens QR decomposition
// of the transposed Jacobian at the predicted point per step serves every
// corrector iteration and gives the next tangent.
//
// The linear algebra of a step is the system's: DensePathSystem forms the
// Jacobian and decomposes it as above, at a cost per step of an O(n^3)
// decomposition and O(n^2) memory; the tree system solves along its tree.
// Every step also costs one equation evaluation per corrector iteration.
// Limits: the corrector gives up (rejects the step) after
// MaxCorrectorIterations or on a distance that is not finite, so every trace
// ends; a step across which the tangent turns too far for a bifurcation is
// rejected too (see TracePath).

#ifndef ZELVON_TOOLS_LOGIT_PATHTRACE_H
#define ZELVON_TOOLS_LOGIT_PATHTRACE_H

#include <ostream>

#include "libzelvon/array.h"
#include "libzelvon/game.h"
#include "libzelvon/matrix.h"
#include "libzelvon/vector.h"

namespace Logit {

// The curve to trace, the linear algebra at its points, and how its points
// are reported.
class PathSystem {
public:
  virtual ~PathSystem() = default;
  // H at the point (n + 1 entries) into lhs (n entries).
  virtual void Lhs(const Zelvon::Vector<double> &point, Zelvon::Vector<double> &lhs) const = 0;
  // Takes the Jacobian of H at the point for Tangent and Correct.
  virtual void Factor(const Zelvon::Vector<double> &point) = 0;
  // The unit vector spanning the Jacobian's kernel, signed so that the
  // Jacobian with it appended as a last row has a positive determinant.
  virtual void Tangent(Zelvon::Vector<double> &t) const = 0;
  // With H(u) in y (overwritten): moves u by the least correction solving
  // the linearised system; d is the length of the move.
  virtual void Correct(Zelvon::Vector<double> &u, Zelvon::Vector<double> &y, double &d) const = 0;
  // One result line for the point; terminal lines are labelled "NE".
  virtual void Print(const Zelvon::Vector<double> &point, bool terminal) const = 0;
  // The notice written when consecutive tangents point apart.
  virtual void NoticeBifurcation(double lambda) const = 0;
  // The end test of a point where the step size collapsed: its profile is an
  // equilibrium to the printed precision.
  virtual bool IsEquilibrium(const Zelvon::Vector<double> &point) const = 0;
};

// A system whose transposed Jacobian is formed whole and decomposed by
// QRDecomp; the tangent is the last row of q and the correction NewtonStep.
// It keeps 2 (n + 1)^2 doubles and takes O(n^3) time a step, so it is made
// for at most MaxDenseEquations equations (268 MB of matrices); callers
// refuse larger systems before making one.
constexpr int MaxDenseEquations = 4096;

class DensePathSystem : public PathSystem {
public:
  // n equations.
  explicit DensePathSystem(int n);
  // The transposed Jacobian at the point: n + 1 rows, n columns.
  virtual void Jacobian(const Zelvon::Vector<double> &point,
                        Zelvon::Matrix<double> &matrix) const = 0;

  void Factor(const Zelvon::Vector<double> &point) override;
  void Tangent(Zelvon::Vector<double> &t) const override;
  void Correct(Zelvon::Vector<double> &u, Zelvon::Vector<double> &y, double &d) const override;

private:
  Zelvon::Matrix<double> m_b, m_q;
};

struct TraceSettings {
  double hStart = 0.03;       // initial step size
  double maxDecel = 1.1;      // largest factor of step-size change, above 1
  double targetLambda = -1.0; // a lambda to land on; not above 0 switches it off
  bool fullGraph = true;      // every point, or only the terminal one
  // Maximum likelihood: observed frequencies, one per coordinate 1..Length();
  // critical points of the log-likelihood along the branch are located.
  bool maxLike = false;
  Zelvon::Array<double> obsProbs;
};

constexpr int MaxCorrectorIterations = 100;

// Decomposes b (n + 1 rows, n columns) in place into R (first n rows, upper
// triangular, non-negative diagonal; last row 0) and writes the accumulated
// rotations into q, so that q times the old b is the new b.
void QRDecomp(Zelvon::Matrix<double> &b, Zelvon::Matrix<double> &q);

// One chord corrector step: with R in b and H(u) in y, moves u by the least
// correction solving the linearised system; d is the length of the move.
void NewtonStep(const Zelvon::Matrix<double> &q, const Zelvon::Matrix<double> &b,
                Zelvon::Vector<double> &u, Zelvon::Vector<double> &y, double &d);

// The log-likelihood of the observed frequencies at a point in log
// coordinates, and its derivative along a tangent.
double LogLike(const Zelvon::Array<double> &obsProbs, const Zelvon::Vector<double> &point);
double DiffLogLike(const Zelvon::Array<double> &obsProbs, const Zelvon::Vector<double> &tangent);

// The largest gain from a deviation that an equilibrium may show at the
// printed precision: 10^-decimals of the game's payoff range.
double EquilibriumTolerance(const Zelvon::Game &p_game, int p_decimals);

// Writes the start of a result line for the point: "NE" when terminal,
// else lambda in fixed notation with `decimals` decimals; then "," and each
// probability exp(x_k) with `decimals` significant digits (general notation).
// The caller ends the line.
void WriteBranchPoint(std::ostream &out, const Zelvon::Vector<double> &x, bool terminal,
                      int decimals);

// How a trace ended.
enum class TraceEnd {
  Terminal,  // at maxLambda, or where the step size collapsed at an equilibrium;
             // without fullGraph, that point was written as the "NE" line
  Target,    // closed in on the target lambda (no terminal line)
  BelowZero, // lambda fell below 0 (or is not a number): no terminal line
  Collapsed  // the step size collapsed short of maxLambda at no equilibrium
};

// Traces from start (lambda its last entry) with orientation omega (+1 or -1)
// until lambda leaves [0, maxLambda) or the step size collapses. A step
// across which the tangents point apart is a bifurcation only where the
// path is nearly straight over it; otherwise it is retried shorter.
TraceEnd TracePath(PathSystem &system, const Zelvon::Vector<double> &start, double maxLambda,
                   double omega, const TraceSettings &settings);

} // namespace Logit

#endif // ZELVON_TOOLS_LOGIT_PATHTRACE_H
