// Lemke's method on the sequence form of a two-player tree.
//
// The sequence form of a behaviour support becomes one LCP matrix A (rows
// 1..N, columns 0..N, column 0 the covering vector) and right-hand side b,
// with blocks for player 1's sequences, player 2's sequences, and each
// player's constraints (the root constraint, then one per reachable
// information set). The payoff blocks hold, per play (terminal node), the
// chance probability of the play times the players' summed outcome payoffs
// along it, shifted by one constant so that no entry is positive.
//
// From the tableau over A, each level of the search perturbs one covering
// entry at a time (to -1/1000), follows a Lemke path, and goes one level
// deeper from the first complementary basis that is new; every new basis is
// turned into a behaviour profile. So the search follows a single chain of
// new equilibria.
//
// Cost: every row tried at a level copies and refactors the tableau and
// follows a full path. An exception of the pivoting ends the search and
// reaches the caller; the lines already written stay written.

#ifndef ZELVON_TOOLS_LCP_EFGLCP_H
#define ZELVON_TOOLS_LCP_EFGLCP_H

#include <ostream>

#include "libzelvon/behav.h"
#include "libzelvon/behavspt.h"
#include "libzelvon/game.h"
#include "libzelvon/list.h"
#include "libzelvon/matrix.h"
#include "libzelvon/vector.h"
#include "tools/lcp/lemketab.h"
#include "tools/tableau/bfs.h"

template <class T> class SolveEfgLcp {
public:
  SolveEfgLcp() = default;

  int StopAfter() const { return m_stopAfter; }
  void SetStopAfter(int p_stopAfter) { m_stopAfter = p_stopAfter; }
  int MaxDepth() const { return m_maxDepth; }
  void SetMaxDepth(int p_maxDepth) { m_maxDepth = p_maxDepth; }

  // The equilibria found, in the order found; with print, each is written
  // to standard output as it is found ("NE" line, detail tables under -D).
  Zelvon::List<Zelvon::MixedBehavProfile<T>> Solve(const Zelvon::BehavSupport &support, bool print);

  struct System {
    Zelvon::Matrix<T> A;
    Zelvon::Vector<T> b;
  };
  // The sequence-form matrix and right-hand side of a support (the
  // reachable information sets and sizes are set up too).
  System BuildSystem(const Zelvon::BehavSupport &support);

private:
  int m_stopAfter = 0, m_maxDepth = 0;
  int ns1 = 0, ns2 = 0, ni1 = 0, ni2 = 0;
  T maxpay = T(0);
  Zelvon::Rational m_maxpay; // maxpay, exact
  T eps = T(0);
  Zelvon::List<BFS<T>> m_list;
  Zelvon::List<Zelvon::GameInfoset> isets1, isets2;
  // first(k) of each reachable information set, by position in its list.
  Zelvon::Array<int> first1, first2;

  Zelvon::Rational MaxPathPayoff(const Zelvon::GameNode &node, Zelvon::Rational pay1,
                                 Zelvon::Rational pay2) const;
  void FillTableau(const Zelvon::BehavSupport &support, Zelvon::Matrix<Zelvon::Rational> &A,
                   const Zelvon::GameNode &node, const Zelvon::Rational &prob, int s1, int s2,
                   Zelvon::Rational pay1, Zelvon::Rational pay2);
  void AllLemke(const Zelvon::BehavSupport &support, int j, LTableau<T> &B, int depth,
                Zelvon::Matrix<T> &A, bool print,
                Zelvon::List<Zelvon::MixedBehavProfile<T>> &result);
  bool AddBFS(const LTableau<T> &tableau);
  void GetProfile(const LTableau<T> &tab, Zelvon::MixedBehavProfile<T> &profile,
                  const Zelvon::Vector<T> &values, const Zelvon::GameNode &node, int s1,
                  int s2) const;
  // The value of a basic label, 0 for a label that is not basic.
  T LabelValue(const LTableau<T> &tab, const Zelvon::Vector<T> &values, int label) const;
};

template <class T>
Zelvon::List<Zelvon::MixedBehavProfile<T>> SolveExtensive(const Zelvon::BehavSupport &support);
// The silent variant, the per-subgame solver of -P.
template <class T>
Zelvon::List<Zelvon::MixedBehavProfile<T>>
SolveExtensiveSilent(const Zelvon::BehavSupport &support);

// Per player: an action table (probability and value of each action) and a
// node table (belief and realization probability of each member node).
template <class T>
void PrintProfileDetail(std::ostream &out, const Zelvon::MixedBehavProfile<T> &profile);

// Information sets that the profile reaches with probability 0 and whose
// actions all have probability 0 get the uniform distribution.
template <class T> void UndefinedToCentroid(Zelvon::MixedBehavProfile<T> &profile);

#endif // ZELVON_TOOLS_LCP_EFGLCP_H
