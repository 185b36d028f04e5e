// Minimising a smooth function of a real vector: the function interfaces
// and the Polak-Ribiere conjugate-gradient minimiser of zelvon-liap.
//
// gConjugatePR takes one step per Iterate call: either a cheap trial step of
// the stored length along the normalised descending direction (doubling the
// length when it succeeds), or a line search that brackets a lower point and
// refines it with at most 10 parabolic or golden-section trials, after which
// the direction is updated by Polak-Ribiere and reset to the gradient every
// n-th search (n the dimension). The caller decides when to stop.
//
// Cost per step: one value and one gradient on the cheap path; on a line
// search, as many values as the bracketing halvings plus at most 10 trials,
// and a gradient at the intermediate point and at each improving trial.
// The vectors are allocated once, by the constructor.
//
// Limits: every vector passed must have the dimension given to the
// constructor (otherwise the vector operations raise IndexException or
// DimensionException). Deterministic: equal inputs give equal results.

#ifndef ZELVON_TOOLS_LIAP_FUNCMIN_H
#define ZELVON_TOOLS_LIAP_FUNCMIN_H

#include <string>

#include "libzelvon/libzelvon.h"
#include "libzelvon/vector.h"

template <class T> class gFunction {
public:
  virtual ~gFunction() = default;
  virtual T Value(const Zelvon::Vector<T> &x) const = 0;
};

template <class T> class gC1Function : public gFunction<T> {
public:
  ~gC1Function() override = default;
  // Fills gradient, which has the length of x; the minimiser ignores the result.
  virtual bool Gradient(const Zelvon::Vector<T> &x, Zelvon::Vector<T> &gradient) const = 0;
};

// A line search that cannot go on: its intermediate step has a zero
// denominator (the function is flat along a direction orthogonal to the
// gradient). The solvers catch it per starting point, before any handler of
// library failures.
class gFuncMinException : public Zelvon::Exception {
public:
  std::string GetDescription() const override { return "Line search cannot proceed"; }
};

class gFunctionMinimizer {
public:
  virtual ~gFunctionMinimizer() = default;
  virtual void Set(const gC1Function<double> &fdf, const Zelvon::Vector<double> &x, double &f,
                   Zelvon::Vector<double> &gradient, double step_size, double p_tol) = 0;
  virtual void Restart() = 0;
  virtual bool Iterate(const gC1Function<double> &fdf, Zelvon::Vector<double> &x, double &f,
                       Zelvon::Vector<double> &gradient, Zelvon::Vector<double> &dx) = 0;
};

class gConjugatePR : public gFunctionMinimizer {
public:
  explicit gConjugatePR(int n);
  ~gConjugatePR() override = default;

  // Starts at x: f and gradient receive the value and gradient there; the
  // first trial step has length step_size; a line search ends when the new
  // gradient is within p_tol of orthogonal to the direction.
  void Set(const gC1Function<double> &fdf, const Zelvon::Vector<double> &x, double &f,
           Zelvon::Vector<double> &gradient, double step_size, double p_tol) override;
  // The next completed line search restarts the direction at the gradient.
  void Restart() override;
  // One step from x. True: x moved to a point no worse, f and gradient are
  // the value and gradient there, dx the displacement. False (no progress):
  // x and f unchanged. Throws gFuncMinException as described above, leaving
  // x, f and gradient as on entry. Pass the objects given to Set, unchanged.
  bool Iterate(const gC1Function<double> &fdf, Zelvon::Vector<double> &x, double &f,
               Zelvon::Vector<double> &gradient, Zelvon::Vector<double> &dx) override;

private:
  // The steps of a line search after the first trial failed; they leave
  // their points in x1 (the last tried) and x2 (the best).
  void ShrinkToLowerPoint(const gC1Function<double> &fdf, const Zelvon::Vector<double> &x,
                          double fa, double pg, double lambda, double stepc, double fc,
                          double &stepb, double &fb);
  double MinimiseAlongLine(const gC1Function<double> &fdf, const Zelvon::Vector<double> &x,
                           double &f, Zelvon::Vector<double> &gradient, Zelvon::Vector<double> &dx,
                           double pg, double lambda, double fa, double stepb, double fb,
                           double stepc, double fc);
  void NextDirection(const Zelvon::Vector<double> &gradient, double g1norm);

  int iter;                   // completed line searches since the direction's restart, mod n
  double step;                // trial step length of the next Iterate
  double max_step;            // the step length given to Set
  double tol;                 // orthogonality tolerance of the line search
  Zelvon::Vector<double> x1;  // trial point
  Zelvon::Vector<double> dx1; // x1 - x
  Zelvon::Vector<double> x2;  // best point of the line search
  double pnorm;               // norm of p
  Zelvon::Vector<double> p;   // search direction, oriented like a gradient
  double g0norm;              // gradient norm at the end of the previous step
  Zelvon::Vector<double> g0;  // gradient at the end of the previous line search
};

// y += alpha * x over the indices of y.
void AlphaXPlusY(double alpha, const Zelvon::Vector<double> &x, Zelvon::Vector<double> &y);

// dx = -step * lambda * p and x1 = x + dx.
void TakeStep(const Zelvon::Vector<double> &x, const Zelvon::Vector<double> &p, double step,
              double lambda, Zelvon::Vector<double> &x1, Zelvon::Vector<double> &dx);

#endif // ZELVON_TOOLS_LIAP_FUNCMIN_H
