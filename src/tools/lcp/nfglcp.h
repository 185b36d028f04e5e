// Lemke-Howson on a two-player table: from the artificial solution along
// every label, then from every new solution along every label but the one
// that led there, depth first, collecting the distinct complementary bases.
// Each new basis becomes a mixed profile the moment its path ends, handed
// to the caller (or written as a "NE" line, with the detail tables under
// -D), in the order of the search.
//
// A path is reversible: the one that drops label i from basis S and ends at
// S' is the one from S' along i, backwards, and it ends at S. So once a
// path has ended at a basis, the search does not follow that basis's path
// along the same label, whose end it knows to be recorded already.
//
// Over double, a path that meets one of its bases again (rounding in the
// exit rule can make it cycle) or whose exit rule finds no row or cannot
// tell rows apart is left, and the search goes on with the next label; the
// single path of a search stopped after one equilibrium ends it with the
// error instead. A basis whose strategy values have the wrong sign beyond
// rounding (a probability below -1e-10, left by a pivot that the
// tolerances let through), or whose slacks have it beyond what six printed
// digits show (1e-6 of the larger sum of a player's strategy values),
// gives no profile, though the search goes on from it; and a profile whose
// line equals one given before at the printed precision is a near-copy and
// is not given again (DistinctProfiles, lcp.h).
//
// Cost: one Lemke path per label followed from each solution recorded.
// Over double each path is first followed in the pair's dense scout
// (LHScout, lhtab.h), which only learns where it ends; the pair itself (one
// copy per path) follows just the paths whose end is not recorded yet or
// where the scout declines, so the values of every profile given come from
// the pair's own arithmetic. The recursion holds one pair a level near the
// root and two scouts in all: the start at the basis explored from is set
// again, by one elimination per basic label, when a deeper level returns.
// Bases are recognised by a hash of their labels. An exception of the
// tableaus ends the search; the profiles given before stay given.

#ifndef ZELVON_TOOLS_LCP_NFGLCP_H
#define ZELVON_TOOLS_LCP_NFGLCP_H

#include <functional>
#include <ostream>

#include "libzelvon/game.h"
#include "libzelvon/list.h"
#include "libzelvon/mixed.h"
#include "libzelvon/stratspt.h"
#include "tools/lcp/lcp.h"
#include "tools/lcp/lhtab.h"

template <class T> class nfgLcp {
public:
  using Visitor = std::function<void(const Zelvon::MixedStrategyProfile<T> &)>;

  explicit nfgLcp(const LcpSettings &p_settings = LcpSettings()) : m_settings(p_settings) {}
  virtual ~nfgLcp() = default;

  // Stop once this many equilibria are recorded; 0: no limit.
  int StopAfter() const { return m_stopAfter; }
  void SetStopAfter(int p_stopAfter) { m_stopAfter = p_stopAfter; }
  // Record no solution that needs more chained paths than this; 0: no limit.
  int MaxDepth() const { return m_maxDepth; }
  void SetMaxDepth(int p_maxDepth) { m_maxDepth = p_maxDepth; }

  // Finds the equilibria, handing each to visit as it is found; nothing
  // for a game without exactly two players.
  void Solve(const Zelvon::StrategySupport &p_support, const Visitor &p_visit);
  // The same, writing each as a result line (and its detail tables) to out.
  void Solve(const Zelvon::StrategySupport &p_support, std::ostream &p_out);
  // The equilibria in the order found.
  Zelvon::List<Zelvon::MixedStrategyProfile<T>>
  Equilibria(const Zelvon::StrategySupport &p_support);

private:
  class Search;

  LcpSettings m_settings;
  int m_stopAfter = 0, m_maxDepth = 0;
};

// The search over the full strategy support of the game, written to out.
template <class T>
void SolveStrategic(const Zelvon::Game &p_game, const LcpSettings &p_settings, std::ostream &p_out);

// Per player: each strategy's label (or number), probability and value.
template <class T>
void PrintProfileDetail(std::ostream &p_stream, const Zelvon::MixedStrategyProfile<T> &p_profile,
                        int p_decimals);

#endif // ZELVON_TOOLS_LCP_NFGLCP_H
