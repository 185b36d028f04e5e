// The global Newton method: equilibria of a toolkit game along one path of
// perturbed games.
//
// With a perturbation g (one entry per strategy) every pure strategy k pays
// V_k(sigma) + lambda g_k. For large lambda the perturbed game has a unique
// equilibrium; GNM starts there and follows the equilibria of the perturbed
// games in the coordinates z = sigma + V(sigma) + lambda g, from one support
// change to the next, writing every crossing of lambda = 0 as an "NE" line.
// Two-player paths are piecewise straight and followed exactly; for more
// players each piece is divided into `steps` predictor steps with the chord
// Newton corrector LNM. Each sub-step costs one adjugate of order M (O(M^3))
// and one payoff Jacobian. Vectors and matrices are allocated once per run.
//
// Limits: the game needs two or more players (qxGameException otherwise);
// a path leaves quietly when its predictor residual exceeds `threshold`, when
// lambda passes LambdaMin after an odd number of crossings, or when the
// Jacobian along it loses more than one rank.

#ifndef ZELVON_TOOLS_QX_GNM_H
#define ZELVON_TOOLS_QX_GNM_H

#include <iostream>
#include <string>
#include <vector>

#include "tools/qx/cmatrix.h"
#include "tools/qx/gnmgame.h"

// The parameters of one path and what it prints; the defaults are those of
// zelvon-gnm.
struct GnmSettings {
  int steps = 100;          // predictor sub-steps per piece (three or more players), at least 1
  double fuzz = 1e-12;      // Jacobian diagonal, corrector tolerance, support threshold
  int LNMFreq = 3;          // the corrector runs after every LNMFreq-th sub-step
  int LNMMax = 10;          // iterations of one corrector call
  double LambdaMin = -10.0; // the path ends below it after an odd number of crossings
  bool wobble = false;      // re-aim g instead of ending on a residual above threshold
  double threshold = 0.01;  // largest residual after a predictor step
  int numDecimals = 6;      // digits after the decimal point in result lines
  bool verbose = false;     // also the "start" line and one line per support change
};

// Follows the path of perturbation g (scaled in place); appends every
// equilibrium found to Eq and writes it to p_out labelled "NE". Returns the
// number found.
int GNM(gnmgame &A, cvector &g, std::vector<cvector> &Eq, const GnmSettings &p_settings,
        std::ostream &p_out = std::cout);

// Writes the label, then "," and each entry with p_decimals decimals in
// fixed notation, then an end of line, flushed (Cli::OutputFailure when the
// stream fails).
void PrintProfile(std::ostream &p_stream, const std::string &p_label, const cvector &p_profile,
                  int p_decimals);

#endif // ZELVON_TOOLS_QX_GNM_H
