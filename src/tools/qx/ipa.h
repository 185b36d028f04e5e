// Iterated polymatrix approximation: one equilibrium of a toolkit game.
//
// Each pass approximates the game at the current profile by a polymatrix game
// (payoffs linear in each opponent's strategy), solves it first by a linear
// system on the previous support and, when that fails, by Lemke-Howson from
// the pure profile that the perturbation g picks, and moves the current point
// the fraction alpha towards the solution (or towards an extrapolated fixed
// point). A pass costs one payoff Jacobian, one LU solve of order M+N and at
// most one Lemke-Howson run on the (M+N) x (M+N+2) tableau. Games of two
// players are solved exactly in the first pass.
//
// Limits: the game needs two or more players (qxGameException otherwise);
// the number of passes and of Lemke-Howson pivots per run are bounded, and a
// Lemke-Howson run that meets a ray ends the method. The result is not
// verified here: see MaxRegret.

#ifndef ZELVON_TOOLS_QX_IPA_H
#define ZELVON_TOOLS_QX_IPA_H

#include "tools/qx/cmatrix.h"
#include "tools/qx/gnmgame.h"

// How IPA ended.
enum ipaResult {
  ipaSolved = 1, // the point or the profile stopped moving (or two players)
  ipaPassLimit,  // p_maxPasses passes without convergence
  ipaRay,        // a Lemke-Howson run found no eligible row
  ipaPivotLimit  // a Lemke-Howson run reached p_maxPivots pivots
};

const long ipaDefaultMaxPasses = 100000;
const long ipaDefaultMaxPivots = 100000;

// Runs the method from the point zh (updated in place) with perturbation g;
// ans receives the last polymatrix solution. Returns an ipaResult.
int IPA(gnmgame &A, const cvector &g, cvector &zh, double alpha, double fuzz, cvector &ans,
        long p_maxPasses = ipaDefaultMaxPasses, long p_maxPivots = ipaDefaultMaxPivots);

// g := a covering vector of unit length for the Lemke-Howson runs: each
// player's first strategy has the unique largest entry, and the gaps to the
// other entries differ from strategy to strategy, so that symmetric games do
// not give tied ratio tests (on which the pivoting could cycle).
void CoveringVector(const gnmgame &A, cvector &g);

// The largest gain any player can make by deviating from the mixed profile s
// to a pure strategy; infinity when s is not a mixed profile within
// p_tolerance (a negative entry or a block not summing to 1).
double MaxRegret(const gnmgame &A, const cvector &s, double p_tolerance);

#endif // ZELVON_TOOLS_QX_IPA_H
