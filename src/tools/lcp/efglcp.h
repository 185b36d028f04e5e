// Lemke's method on the sequence form of a two-player tree.
//
// The sequence form of a behaviour support (tools/seqform) becomes one LCP
// matrix A (rows 1..N, columns 0..N, column 0 the covering vector) and
// right-hand side b, with blocks for player 1's sequences, player 2's
// sequences, and each player's constraints (the root constraint, then one
// per reachable information set). The payoff blocks hold, per play
// (terminal node), the chance probability of the play times the players'
// summed outcome payoffs along it, shifted by one constant so that no entry
// is positive. The matrix is built sparse (only its nonzero entries), exactly,
// and converted to T once.
//
// From the tableau over A, each level of the search perturbs one covering
// entry at a time (to -1/1000), follows a Lemke path, and goes one level deeper from the first
// complementary basis that is new; every new basis is turned into a behaviour profile. So the
// search follows a single chain of new equilibria. In exact arithmetic some trees have one answer
// that is known without the search (every node reachable under a full support, and either no choice
// at all or one information set in all with a strictly best action): it is given at once, as the
// search would find it.
//
// Cost: every row tried at a level copies the tableau (sharing its L factor)
// and follows a full path on the sparse tableau (sparsetab.h). On systems of
// 256 rows and more, the rows of a level are followed side by side by worker
// threads, one per usable processor beside the caller (in exact arithmetic
// once the level's first row is taken, so that its path runs alone), their
// outcomes taken in row order, so that the lines are those of the rows tried
// one after another. An exception of the pivoting ends the search and reaches
// the caller; the lines already written stay written. Over double, a search
// that meets a numerical failure (a singular basis, or a cycle that rounding
// led it round) on payoffs of 2^10 and more, whose size beside the unit
// entries defeats the absolute tolerances, is made again from its start on
// the payoff blocks divided by a power of two, writing only the equilibria
// not written before. Where a row's path still fails (on payoffs too small
// for that, or in the search on scaled ones), that row's path is followed in
// exact arithmetic, from the level's basis pivoted into an exact tableau; a
// new complementary basis at its end is written from its exact values, and
// the search goes on from a floating tableau factored on it. That path costs
// what the exact search's does, plus one pivot per label that enters on the
// way to the level's basis.

#ifndef ZELVON_TOOLS_LCP_EFGLCP_H
#define ZELVON_TOOLS_LCP_EFGLCP_H

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "libzelvon/behav.h"
#include "libzelvon/behavspt.h"
#include "libzelvon/game.h"
#include "libzelvon/list.h"
#include "libzelvon/matrix.h"
#include "libzelvon/vector.h"
#include "tools/lcp/lcp.h"
#include "tools/lcp/lemketab.h"
#include "tools/seqform/seqform.h"
#include "tools/tableau/bfs.h"

// Over double: a path that ended on a basis whose values break the
// constraints or the signs of the system beyond rounding, which no exact
// path ends on, and which is no equilibrium.
class InexactBasis : public SparseTableau<double>::NumericalFailure {
public:
  ~InexactBasis() override = default;
  std::string GetDescription() const override {
    return "A path ended on a basis whose values break the constraints beyond rounding";
  }
};

template <class T> class SolveEfgLcp {
public:
  // The Lemke tableau over the sparse sequence form.
  using Tab = LTableau<T, SparseTableau<T>>;

  explicit SolveEfgLcp(const LcpSettings &p_settings = LcpSettings()) : m_settings(p_settings) {}

  int StopAfter() const { return m_stopAfter; }
  void SetStopAfter(int p_stopAfter) { m_stopAfter = p_stopAfter; }
  int MaxDepth() const { return m_maxDepth; }
  void SetMaxDepth(int p_maxDepth) { m_maxDepth = p_maxDepth; }
  // Searches also where play is forced, instead of giving its profile.
  void SetAlwaysSearch(bool p_alwaysSearch) { m_alwaysSearch = p_alwaysSearch; }

  // The equilibria found, in the order found; each is written to `out`,
  // when given, as it is found ("NE" line, detail tables under -D).
  Zelvon::List<Zelvon::MixedBehavProfile<T>> Solve(const Zelvon::BehavSupport &support,
                                                   std::ostream *out = nullptr);

private:
  LcpSettings m_settings;
  int m_stopAfter = 0, m_maxDepth = 0;
  bool m_alwaysSearch = false;
  int ns1 = 0, ns2 = 0, ni1 = 0, ni2 = 0;
  T eps = T(0);
  Zelvon::List<BFS<T>> m_list;
  DistinctProfiles<T> m_distinct;
  std::unique_ptr<SequenceForm> m_form;

  struct System {
    SparseMatrix<T> A;
    Zelvon::Vector<T> b;
  };
  struct ExactSystem {
    SparseMatrix<Zelvon::Rational> A;
    Zelvon::Vector<Zelvon::Rational> b;
  };
  // Over double, the payoff shift of the search whose failing rows are
  // followed again in exact arithmetic, on m_exact (built at the first such
  // row); -1 while a failure is still recovered from by a search on scaled
  // payoffs.
  int m_exactShift = -1;
  std::unique_ptr<ExactSystem> m_exact;
  // The numbering of the support's sequences, refused with
  // TableSizeException when the system over it would be too large.
  void NumberSequences(const Zelvon::BehavSupport &support);
  // The sequence-form matrix and right-hand side over that numbering, the
  // payoff blocks divided by 2^p_shift.
  ExactSystem BuildExactSystem(int p_shift) const;
  System BuildSystem(int p_shift) const;
  // The search on that system (its matrix perturbed and restored by the
  // paths).
  void Search(System &system);
  // Over double, Cli::LargePayoffShift of the system's payoff entries; 0
  // over Rational.
  int PayoffShift(const System &system) const;
  std::ostream *m_out = nullptr;
  Zelvon::List<Zelvon::MixedBehavProfile<T>> m_found;

  void AllLemke(int j, Tab &B, int depth, SparseMatrix<T> &A);
  // Over double, after the floating path of `row` from the level's tableau
  // B (covered row j) failed: the same path followed on the exact system
  // from B's basis. Where it ends on a complementary basis, the floating
  // tableau on that basis, and the line of the exact values in `line`;
  // none for a ray. The floating failure is rethrown where the exact path
  // cannot be followed or its end has no floating tableau that solves the
  // system.
  std::unique_ptr<Tab> FollowExactly(const Tab &B, int j, int row, int depth,
                                     const std::exception_ptr &failure,
                                     std::optional<Zelvon::MixedBehavProfile<T>> &line);
  // Writes the profile to the output, when there is one, and appends it,
  // unless it is a near-copy of one reported before.
  void Report(const Zelvon::MixedBehavProfile<T> &profile);
  bool AddBFS(const Tab &tableau);
  // Over double, whether the basic values are those of an equilibrium to
  // rounding: no sequence value and no slack of a sequence's row negative
  // (or not a number), and the sequence values of each information set
  // summing to its parent's.
  bool SolvesSystem(const Tab &tableau) const;
  // The behaviour profile of a complementary basis: sequence values > eps
  // over parent values > eps, unreached undefined sets at the centroid.
  Zelvon::MixedBehavProfile<T> GetProfile(const Tab &tab) const;
};

// Writes each equilibrium to `out` as it is found.
template <class T>
Zelvon::List<Zelvon::MixedBehavProfile<T>>
SolveExtensive(const Zelvon::BehavSupport &support, const LcpSettings &settings, std::ostream &out);
// The silent variant, the per-subgame solver of -P.
template <class T>
Zelvon::List<Zelvon::MixedBehavProfile<T>>
SolveExtensiveSilent(const Zelvon::BehavSupport &support);

// Per player: an action table (probability and value of each action) and a
// node table (belief and realization probability of each member node).
template <class T>
void PrintProfileDetail(std::ostream &out, const Zelvon::MixedBehavProfile<T> &profile,
                        int decimals);

#endif // ZELVON_TOOLS_LCP_EFGLCP_H
