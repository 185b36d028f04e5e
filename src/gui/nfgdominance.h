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
// others: n x m payoff evaluations and n x m exact numbers of memory; then
// for each strategy only the strategies whose payoffs sum to more are
// compared with it (a strategy that dominates another has the larger sum),
// each comparison stopping at the first contingency where it fails. A
// table whose strategies all pay alike costs no comparison at all.

#ifndef ZELVON_GUI_NFGDOMINANCE_H
#define ZELVON_GUI_NFGDOMINANCE_H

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

#endif // ZELVON_GUI_NFGDOMINANCE_H
