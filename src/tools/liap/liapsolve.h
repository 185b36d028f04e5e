// The scheme both solvers of zelvon-liap share, over a profile type whose
// entries form one flat vector 1..Length() made of consecutive blocks, each
// block a set of entries that sum to one (a player's strategies in a table,
// an information set's actions in a tree):
//   - random starting points, block by block, from the shared generator;
//   - starting points read from the start file, one profile a line;
//   - from each start: the "start" line, a push away from the boundary,
//     at most m_maxitsN conjugate-gradient steps, then "NE" or "end".
//
// A run ends on the lower of its start as given and the minimiser's last
// point (whose values never rise): a start at an equilibrium, whose push
// into the interior can lead the minimiser to worse points, is not lost.
// That point is printed as "NE" when it is an equilibrium to the printed
// precision (else the other point, when it is one): taken onto the blocks'
// simplices, its regret (the largest gain of any player from changing
// strategy) is below 10^-decimals times the payoff range. A run whose
// gradient has become small (the minimiser's own test) short of that goes
// on with up to PolishSteps further steps.
//
// A Profile offers a copy constructor, Length(), GetGame() and operator[]
// (const for reading, non-const for writing). An Objective is a
// gC1Function<double> built from (Game, const Profile &), with Blocks()
// and Regret(point on the simplices).
//
// Cost: that of the minimiser, and one regret at the end of each run and
// after each polishing step. Random starts are drawn one at a time; the
// start file is read whole before the first minimisation.

#ifndef ZELVON_TOOLS_LIAP_LIAPSOLVE_H
#define ZELVON_TOOLS_LIAP_LIAPSOLVE_H

#include <cmath>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "libzelvon/list.h"
#include "libzelvon/vector.h"
#include "tools/common/frame.h"
#include "tools/common/numberline.h"
#include "tools/liap/funcmin.h"
#include "tools/liap/liap.h"

namespace Liap {

// A number x = r / 32767 drawn again and again until x + p_sum <= 1.
double DrawFraction(double p_sum);

// Subtracts from every entry of d the mean of its block.
void SubtractBlockMeans(Zelvon::Vector<double> &d, const std::vector<int> &p_blocks);

// Takes x onto the product of its blocks' simplices: negative entries
// become 0 and each block is divided by its sum. False, with x partly
// changed, when an entry is not a finite number or a block has no positive
// entry.
bool ProjectOntoSimplices(Zelvon::Vector<double> &x, const std::vector<int> &p_blocks);

// The regret below which a profile is printed as "NE": 10^-decimals times
// the payoff range; any regret when the range is 0 (every profile is an
// equilibrium then).
double RegretTolerance(double p_range, const Settings &p_settings);

// Minimiser steps after a run's gradient has become small, while its
// point is not yet an equilibrium to the printed precision.
constexpr int PolishSteps = 200;

// Whether p_point, taken onto the simplices into p_profile, is an
// equilibrium: its regret is below p_tolerance.
template <class Objective>
bool IsEquilibrium(const Objective &p_objective, const Zelvon::Vector<double> &p_point,
                   double p_tolerance, Zelvon::Vector<double> &p_profile) {
  p_profile = p_point;
  return ProjectOntoSimplices(p_profile, p_objective.Blocks()) &&
         p_objective.Regret(p_profile) < p_tolerance;
}

// Each block gets random entries: every entry but the last a draw that
// still fits, the last the rest; a block of one entry gets 1.
template <class Profile> void DrawRandomBlocks(Profile &p, const std::vector<int> &p_blocks) {
  int index = 1;
  for (int length : p_blocks) {
    if (length < 1)
      continue;
    double sum = 0.0;
    for (int k = 1; k < length; k++, index++) {
      const double x = DrawFraction(sum);
      p[index] = x;
      sum += x;
    }
    p[index++] = 1.0 - sum;
  }
}

} // namespace Liap

// Reads one line of the start file into the profile (Cli::ReadNumberLine);
// entries not reached keep their values.
template <class Profile> bool ReadProfile(std::istream &p_stream, Profile &p_profile) {
  return Cli::ReadNumberLine(p_stream, p_profile.Length(), Cli::NumberLine::AcrossLines,
                             [&](int i, double value) { p_profile[i + 1] = value; });
}

namespace Liap {

// One result line: the label, then ", " and each value with g_numDecimals
// decimals.
template <class Values>
void PrintProfile(std::ostream &p_stream, const std::string &p_label, const Values &p_profile,
                  const Settings &p_settings) {
  Cli::WriteResultLine(p_stream, p_label, p_profile, p_settings.g_numDecimals, ", ");
}

// The profiles of the file, each read into a copy of p_centroid;
// StartFileException when the file cannot be opened or read.
template <class Profile>
Zelvon::List<Profile> ReadStarts(const Profile &p_centroid, const std::string &p_file) {
  Zelvon::List<Profile> starts;
  std::ifstream file(p_file.c_str());
  if (!file.is_open())
    throw StartFileException(p_file);
  while (file) {
    Profile p(p_centroid);
    if (!ReadProfile(file, p))
      break;
    starts.Append(p);
  }
  if (file.bad())
    throw StartFileException(p_file);
  return starts;
}

// From one start: the "start" line, the push away from the boundary, the
// minimisation, and its "NE" or "end" line.
template <class Objective, class Profile>
void MinimiseFrom(const Profile &p, const Profile &p_centroid, double p_tolerance,
                  const Settings &p_settings, std::ostream &p_out) {
  const double ALPHA = 1e-8;
  if (p_settings.verbose)
    PrintProfile(p_out, "start", p, p_settings);
  const Objective F(p.GetGame(), p);

  const int n = p.Length();
  Zelvon::Vector<double> x(n);
  bool nearBoundary = false;
  for (int k = 1; k <= n; k++) {
    x[k] = p[k];
    if (p[k] <= ALPHA)
      nearBoundary = true;
  }
  // The start as given is a point the run has seen: one at an equilibrium
  // is not lost to a minimisation that ends worse.
  const Zelvon::Vector<double> start(x);
  const double startValue = F.Value(start);
  Zelvon::Vector<double> startProfile(n), profile(n);
  const bool startIsEquilibrium = IsEquilibrium(F, start, p_tolerance, startProfile);
  if (nearBoundary) {
    for (int k = 1; k <= n; k++)
      x[k] = 0.99999999 * x[k] + 1e-8 * p_centroid[k];
  }

  gConjugatePR minimiser(n);
  Zelvon::Vector<double> gradient(n), dx(n);
  double fval;
  minimiser.Set(F, x, fval, gradient, 0.01, 0.0001);
  bool endIsEquilibrium = false, ended = true;
  try {
    // A step that makes no progress leaves the point and its gradient (at
    // the start, those of the start) to the same test.
    bool converged = false;
    for (int iter = 1; iter <= p_settings.m_maxitsN; iter++) {
      const bool moved = minimiser.Iterate(F, x, fval, gradient, dx);
      if (std::sqrt(gradient.NormSquared()) < 0.001) {
        converged = true;
        break;
      }
      if (!moved)
        break;
    }
    endIsEquilibrium = IsEquilibrium(F, x, p_tolerance, profile);
    for (int step = 1; converged && !endIsEquilibrium && step <= PolishSteps; step++) {
      if (!minimiser.Iterate(F, x, fval, gradient, dx))
        break;
      endIsEquilibrium = IsEquilibrium(F, x, p_tolerance, profile);
    }
  } catch (const gFuncMinException &) {
    // The minimisation ends here, on the point it had reached.
    ended = false;
    endIsEquilibrium = IsEquilibrium(F, x, p_tolerance, profile);
  }
  // The lower of the two points is the run's result; the other stands in
  // when it alone is an equilibrium (in a tree a start can score 0, with a
  // set it does not reach, and yet leave a player a better reply).
  const bool startIsLower = startValue < fval;
  if (endIsEquilibrium && !(startIsLower && startIsEquilibrium))
    PrintProfile(p_out, "NE", profile, p_settings);
  else if (startIsEquilibrium)
    PrintProfile(p_out, "NE", startProfile, p_settings);
  else if (p_settings.verbose && ended)
    PrintProfile(p_out, "end", startIsLower ? start : x, p_settings);
}

// The whole solver: m_numTries random starts made by p_draw from copies of
// p_centroid, or the starts of the start file, each minimised in order,
// "NE" printed below the regret p_tolerance (RegretTolerance). The
// minimisation draws no random numbers, so a random start is drawn just
// before its own minimisation: the lines are those of drawing all first,
// while memory stays bounded for any count.
template <class Objective, class Profile, class Draw>
void SolveFromStarts(const Profile &p_centroid, Draw p_draw, double p_tolerance,
                     const Settings &p_settings, std::ostream &p_out) {
  if (p_settings.startFile.empty()) {
    for (int k = 1; k <= p_settings.m_numTries; k++) {
      Profile p(p_centroid);
      p_draw(p);
      MinimiseFrom<Objective>(p, p_centroid, p_tolerance, p_settings, p_out);
    }
    return;
  }
  const Zelvon::List<Profile> starts = ReadStarts(p_centroid, p_settings.startFile);
  for (int k = 1; k <= starts.Length(); k++)
    MinimiseFrom<Objective>(starts[k], p_centroid, p_tolerance, p_settings, p_out);
}

} // namespace Liap

#endif // ZELVON_TOOLS_LIAP_LIAPSOLVE_H
