#include "tools/liap/funcmin.h"

#include <cmath>

using Zelvon::Vector;

namespace {

double Norm(const Vector<double> &v) { return std::sqrt(v.NormSquared()); }

} // namespace

void AlphaXPlusY(double alpha, const Vector<double> &x, Vector<double> &y) {
  for (int i = 1; i <= y.Length(); i++) {
    y[i] += alpha * x[i];
  }
}

void TakeStep(const Vector<double> &x, const Vector<double> &p, double step, double lambda,
              Vector<double> &x1, Vector<double> &dx) {
  dx = 0.0;
  AlphaXPlusY(-step * lambda, p, dx);
  x1 = x;
  AlphaXPlusY(1.0, dx, x1);
}

gConjugatePR::gConjugatePR(int n)
    : iter(0), step(0.0), max_step(0.0), tol(0.0), x1(n), dx1(n), x2(n), pnorm(0.0), p(n),
      g0norm(0.0), g0(n) {}

void gConjugatePR::Set(const gC1Function<double> &fdf, const Vector<double> &x, double &f,
                       Vector<double> &gradient, double step_size, double p_tol) {
  iter = 0;
  step = step_size;
  max_step = step_size;
  tol = p_tol;
  f = fdf.Value(x);
  fdf.Gradient(x, gradient);
  p = gradient;
  g0 = gradient;
  pnorm = g0norm = Norm(gradient);
}

void gConjugatePR::Restart() { iter = 0; }

bool gConjugatePR::Iterate(const gC1Function<double> &fdf, Vector<double> &x, double &f,
                           Vector<double> &gradient, Vector<double> &dx) {
  if (pnorm == 0.0 || g0norm == 0.0) {
    dx = 0.0;
    return false;
  }
  const double pg = p * gradient;
  const double dir = (pg >= 0.0) ? 1.0 : -1.0;
  const double lambda = dir / pnorm;
  const double fa = f;
  const double stepc = step;

  // The first trial, with the stored step; success doubles it.
  TakeStep(x, p, stepc, lambda, x1, dx);
  const double fc = fdf.Value(x1);
  if (fc < fa) {
    step = 2.0 * stepc;
    f = fc;
    x = x1;
    fdf.Gradient(x1, gradient);
    g0norm = Norm(gradient);
    return true;
  }

  double stepb, fb;
  ShrinkToLowerPoint(fdf, x, fa, pg, lambda, stepc, fc, stepb, fb);
  fdf.Gradient(x1, gradient);
  if (stepb == 0.0) {
    return false;
  }
  const double g1norm =
      MinimiseAlongLine(fdf, x, f, gradient, dx, pg, lambda, fa, stepb, fb, stepc, fc);
  x = x2;
  NextDirection(gradient, g1norm);
  return true;
}

// An intermediate point below fa, shrinking from the failed trial by the
// step that the descent's slope and the trial's rise predict.
void gConjugatePR::ShrinkToLowerPoint(const gC1Function<double> &fdf, const Vector<double> &x,
                                      double fa, double pg, double lambda, double stepc, double fc,
                                      double &stepb, double &fb) {
  double trialStep = stepc, trialValue = fc;
  for (;;) {
    const double u = std::fabs(pg * lambda * trialStep);
    const double d = (trialValue - fa) + u;
    if (d == 0.0) {
      throw gFuncMinException();
    }
    stepb = 0.5 * trialStep * u / d;
    TakeStep(x, p, stepb, lambda, x1, dx1);
    fb = fdf.Value(x1);
    if (fb >= fa && stepb > 0.0) {
      trialValue = fb;
      trialStep = stepb;
      continue;
    }
    return;
  }
}

namespace {

// The next trial step in [stepa, stepc]: the minimum of the parabola through
// the best three steps u, v, w (values fu, fv, fw) when it lies inside and
// moves less than half the step before last (old2), else a golden section
// of the larger side of stepb.
double TrialStep(double u, double v, double w, double fu, double fv, double fw, double stepa,
                 double stepb, double stepc, double old2) {
  const double dw = w - u, dv = v - u;
  const double e1 = (fv - fu) * dw * dw + (fu - fw) * dv * dv;
  const double e2 = 2.0 * ((fv - fu) * dw + (fu - fw) * dv);
  const double du = (e2 != 0.0) ? e1 / e2 : 0.0;
  if (du > 0.0 && du < stepc - stepb && std::fabs(du) < 0.5 * old2) {
    return u + du;
  }
  if (du < 0.0 && du > stepa - stepb && std::fabs(du) < 0.5 * old2) {
    return u + du;
  }
  if (stepc - stepb > stepb - stepa) {
    return stepb + 0.38 * (stepc - stepb);
  }
  return stepb - 0.38 * (stepb - stepa);
}

} // namespace

// Line minimisation in [stepa, stepc] around stepb, by parabolic steps or
// golden sections: u is the best step, v the second best, w the previous v.
// Leaves the best point in x2, its displacement in dx, value in f and step
// in step, the gradient there in gradient; returns the gradient's norm.
double gConjugatePR::MinimiseAlongLine(const gC1Function<double> &fdf, const Vector<double> &x,
                                       double &f, Vector<double> &gradient, Vector<double> &dx,
                                       double pg, double lambda, double fa, double stepb, double fb,
                                       double stepc, double fc) {
  double stepa = 0.0;
  double u = stepb, v = stepa, w = stepc;
  double fu = fb, fv = fa, fw = fc;
  double old2 = std::fabs(w - v), old1 = std::fabs(v - u);
  x2 = x1;
  dx = dx1;
  f = fb;
  step = stepb;
  double g1norm = Norm(gradient);

  for (int trials = 1; trials <= 10; trials++) {
    const double stepm = TrialStep(u, v, w, fu, fv, fw, stepa, stepb, stepc, old2);
    TakeStep(x, p, stepm, lambda, x1, dx1);
    const double fm = fdf.Value(x1);

    if (fm > fb) {
      if (fm < fv) {
        w = v;
        v = stepm;
        fw = fv;
        fv = fm;
      } else if (fm < fw) {
        w = stepm;
        fw = fm;
      }
      if (stepm < stepb) {
        stepa = stepm;
      } else {
        stepc = stepm;
      }
    } else if (fm <= fb) {
      old2 = old1;
      old1 = std::fabs(u - stepm);
      w = v;
      v = u;
      u = stepm;
      fw = fv;
      fv = fu;
      fu = fm;
      x2 = x1;
      dx = dx1;
      fdf.Gradient(x1, gradient);
      pg = p * gradient;
      g1norm = Norm(gradient);
      f = fm;
      step = stepm;
      if (g1norm == 0.0 || std::fabs(pg * lambda / g1norm) < tol) {
        break;
      }
      if (stepm < stepb) {
        stepc = stepb;
      } else {
        stepa = stepb;
      }
      stepb = stepm;
      fb = fm;
    } else {
      break; // fm is not a number
    }
  }
  return g1norm;
}

// The next direction: the gradient every n-th search, else Polak-Ribiere.
void gConjugatePR::NextDirection(const Vector<double> &gradient, double g1norm) {
  iter = (iter + 1) % gradient.Length();
  if (iter == 0) {
    p = gradient;
    pnorm = g1norm;
  } else {
    AlphaXPlusY(-1.0, gradient, g0);
    const double g0g1 = g0 * gradient;
    const double beta = g0g1 / (g0norm * g0norm);
    p *= -beta;
    AlphaXPlusY(1.0, gradient, p);
    pnorm = Norm(p);
  }
  g0norm = g1norm;
  g0 = gradient;
}
