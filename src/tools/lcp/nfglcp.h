// Lemke-Howson on a two-player table: from the artificial solution along
// every label, then from every new solution along every label but the one
// that led there, depth first, collecting the distinct complementary bases.
// When the search has ended, each basis becomes a mixed profile written as a
// "NE" line, with the detail tables under -D.
//
// Cost: one copy of the tableau pair and one Lemke path per label tried
// from each solution recorded; the recursion holds one pair per level. An
// exception of the tableaus ends the search before anything is written.

#ifndef ZELVON_TOOLS_LCP_NFGLCP_H
#define ZELVON_TOOLS_LCP_NFGLCP_H

#include <ostream>

#include "libzelvon/game.h"
#include "libzelvon/list.h"
#include "libzelvon/mixed.h"
#include "libzelvon/stratspt.h"
#include "tools/lcp/lcp.h"
#include "tools/lcp/lhtab.h"
#include "tools/tableau/bfs.h"

template <class T> class nfgLcp {
public:
  explicit nfgLcp(const LcpSettings &p_settings = LcpSettings()) : m_settings(p_settings) {}
  virtual ~nfgLcp() = default;

  // Stop once this many equilibria are recorded; 0: no limit.
  int StopAfter() const { return m_stopAfter; }
  void SetStopAfter(int p_stopAfter) { m_stopAfter = p_stopAfter; }
  // Record no solution that needs more chained paths than this; 0: no limit.
  int MaxDepth() const { return m_maxDepth; }
  void SetMaxDepth(int p_maxDepth) { m_maxDepth = p_maxDepth; }

  // Finds the equilibria and writes them to standard output; nothing for a
  // game without exactly two players.
  void Solve(const Zelvon::StrategySupport &p_support);
  // The equilibria that Solve writes, in the same order, without writing.
  Zelvon::List<Zelvon::MixedStrategyProfile<T>>
  Equilibria(const Zelvon::StrategySupport &p_support);

private:
  LcpSettings m_settings;
  int m_stopAfter = 0, m_maxDepth = 0;

  int AddBfs(LHTableau<T> &p_tableau, Zelvon::List<BFS<T>> &p_list);
  void AllLemke(const Zelvon::StrategySupport &p_support, int j, LHTableau<T> &B,
                Zelvon::List<BFS<T>> &p_list, int depth);
  // The mixed profiles of the solutions; those without weight for a player
  // (the artificial solution) are skipped.
  Zelvon::List<Zelvon::MixedStrategyProfile<T>>
  AddSolutions(const Zelvon::StrategySupport &p_support, const Zelvon::List<BFS<T>> &p_list);
};

// The search over the full strategy support of the game.
template <class T> void SolveStrategic(const Zelvon::Game &p_game, const LcpSettings &p_settings);

// Per player: each strategy's label (or number), probability and value.
template <class T>
void PrintProfileDetail(std::ostream &p_stream, const Zelvon::MixedStrategyProfile<T> &p_profile,
                        int p_decimals);

#endif // ZELVON_TOOLS_LCP_NFGLCP_H
