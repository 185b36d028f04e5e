// zlwDominanceMarks: which strategies of the shown strategy support are
// dominated, as the table's crosses show them: strictly, only weakly, or
// not at all, each strategy judged against the other strategies of its
// player over the contingencies of the support.
//
// The marks are those of StrategySupport::IsDominated(s, strict, false),
// found more cheaply: a player's marks are computed together on the first
// question about the player, from one walk of the other players'
// contingencies, and kept until Reset. The owner resets them whenever the
// document changes (its OnUpdate), since the support or the payoffs may
// have changed.
//
// Cost of one player with n strategies against m contingencies of the
// others: n x m payoff evaluations (a look-up in a table, a walk of a
// tree), a sort of the n x m payoffs, which turns each into its rank among
// the player's distinct payoffs (exact comparisons only between payoffs of
// equal nearest doubles), and n x m integers of memory. Then each strategy
// is compared, rank by rank, only with the strategies whose ranks sum to
// more (a strategy that dominates another has the larger sum), each
// comparison stopping at the first contingency where it fails; a table
// whose strategies all pay alike costs no comparison at all.

#ifndef ZELVON_GUI_NFGMARKS_H
#define ZELVON_GUI_NFGMARKS_H

#include <vector>

#include "libzelvon/stratspt.h"

class zlwDominanceMarks {
public:
  enum Mark { NotDominated, WeaklyDominated, StrictlyDominated };

  // Forgets every mark.
  void Reset() { m_marks.clear(); }
  // The mark of a strategy of the support; the support must be the one the
  // marks were asked about since the last Reset.
  Mark GetMark(const Zelvon::StrategySupport &p_support, const Zelvon::GameStrategy &p_strategy);

private:
  void ComputePlayer(const Zelvon::StrategySupport &p_support, int p_player);

  // By player, then by strategy number within the player; a player whose
  // marks have not been computed has an empty entry.
  std::vector<std::vector<Mark>> m_marks;
};

#endif // ZELVON_GUI_NFGMARKS_H
