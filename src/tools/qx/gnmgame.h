// The Quivex toolkit's abstract finite game with any number of players.
//
// Players and strategies are numbered from 0. Every vector over strategies has
// getNumActions() entries, player p's strategies at firstAction(p) up to but
// excluding lastAction(p); a mixed profile is such a vector whose every
// player block is a probability distribution. Matrices over strategies are
// square of that order, laid out the same way.
//
// Besides the payoffs (implemented by nfgame) the class holds the geometry of
// the set of mixed profiles: the Euclidean projection onto it (retract) and
// its Jacobian, and the two path-following kernels of the solvers, the local
// Newton corrector LNM and a Lemke-Howson method on a polymatrix tableau.
// The projection sorts each player's block: O(M log M) for M strategies,
// using one scratch buffer allocated with the game.

#ifndef ZELVON_TOOLS_QX_GNMGAME_H
#define ZELVON_TOOLS_QX_GNMGAME_H

#include <vector>

#include "libzelvon/libzelvon.h"
#include "tools/qx/cmatrix.h"

// Raised when a game's strategy counts are not positive or its payoff table
// would not fit in memory.
class qxGameException : public Zelvon::Exception {
public:
  std::string GetDescription() const override { return "Invalid game for the toolkit"; }
};

// How a Lemke-Howson run ended.
enum lhResult {
  lhSolved,    // the covering variable left the basis
  lhRay,       // a complementary pivot found no eligible row
  lhPivotLimit // the bound on the number of pivots was reached
};

class gnmgame {
public:
  // p_actions holds p_numPlayers counts, each at least 1.
  gnmgame(int p_numPlayers, const int *p_actions);
  virtual ~gnmgame() = default;
  gnmgame(const gnmgame &) = delete;
  gnmgame &operator=(const gnmgame &) = delete;

  // s holds one 0-based strategy index per player.
  virtual double getPurePayoff(int player, const int *s) const = 0;
  virtual void setPurePayoff(int player, const int *s, double value) = 0;
  // The player's expected payoff at the mixed profile s.
  virtual double getMixedPayoff(int player, const cvector &s) const = 0;
  // The payoff Jacobian at s: dest[k][l], k of player i and l of player j != i,
  // is i's expected payoff from k when j plays l and the others follow s. The
  // diagonal blocks hold fuzz, 2 fuzz, 3 fuzz, ... row by row.
  virtual void payoffMatrix(cmatrix &dest, const cvector &s, double fuzz) const = 0;

  // dest := the projection of z onto the mixed profiles, player by player;
  // dest may be z.
  void retract(cvector &dest, const cvector &z) const;
  // dest := the Jacobian of retract on the given support (getNumActions()
  // flags, non-zero for a supported strategy).
  void retractJac(cmatrix &dest, const int *support) const;
  // Divides each player's block by its sum; a block summing to 0 is left as is.
  void normalizeStrategy(cvector &s) const;

  // Chord Newton corrector of the global Newton path (see gnm.h); returns the
  // last residual norm.
  double LNM(cvector &z, const cvector &g, double det, const cmatrix &J, cmatrix &DG, cvector &s,
             int MaxLNM, double fuzz, cvector &del, cvector &scratch, cvector &backup) const;

  // Lemke-Howson on the fraction-free polymatrix tableau T ((M+N) rows,
  // M+N+2 columns, built as ipa.cc describes), started from the pure profile
  // Im (one strategy position per player). On lhSolved dest holds the
  // strategy part of the solution; T is left pivoted. At most p_maxPivots
  // complementary pivots are made.
  lhResult LemkeHowson(cvector &dest, cmatrix &T, const int *Im, long p_maxPivots) const;

  int firstAction(int p) const { return strategyOffset[checkedPlayer(p)]; }
  int lastAction(int p) const { return strategyOffset[checkedPlayer(p) + 1]; }
  int getNumPlayers() const { return numPlayers; }
  int getNumActions() const { return numActions; }
  int getNumActions(int p) const { return actions[checkedPlayer(p)]; }
  int getMaxActions() const { return maxActions; }
  // The number of pure-strategy profiles.
  int getNumStrategies() const { return numStrategies; }

protected:
  // Pivots T on (pr, pc), swaps their labels and updates the divisor D;
  // returns the label that left the basis.
  int Pivot(cmatrix &T, int pr, int pc, int *row, int *col, double &D) const;

  std::vector<int> strategyOffset;
  int numPlayers;
  int numStrategies;
  int numActions;
  std::vector<int> actions;
  int maxActions;

private:
  int checkedPlayer(int p) const {
    if (p < 0 || p >= numPlayers)
      qxRaise("player index out of range");
    return p;
  }

  mutable std::vector<double> retractBuffer;
};

// qsort order of doubles from largest to smallest.
int compareDouble(const void *d1, const void *d2);

// The first position below length holding target, -1 when there is none.
int indexOf(const int *list, int target, int length);

#endif // ZELVON_TOOLS_QX_GNMGAME_H
