#include "gui/nfgdominance.h"

#include <algorithm>
#include <numeric>

#include "libzelvon/stratitr.h"

using namespace Zelvon;

zlwDominanceMarks::Mark zlwDominanceMarks::GetMark(const StrategySupport &p_support,
                                                   const GameStrategy &p_strategy) {
  const int player = p_strategy->GetPlayer()->GetNumber();
  if (static_cast<int>(m_marks.size()) <= player) {
    m_marks.resize(player + 1);
  }
  if (m_marks[player].empty()) {
    ComputePlayer(p_support, player);
  }
  const std::vector<Mark> &marks = m_marks[player];
  const int number = p_strategy->GetNumber();
  return number < static_cast<int>(marks.size()) ? marks[number] : NotDominated;
}

namespace {

// Whether row t dominates row s: strictly (every entry larger), weakly
// (none smaller), or not at all.
zlwDominanceMarks::Mark Compare(const std::vector<Rational> &p_t,
                                const std::vector<Rational> &p_s) {
  bool strict = true;
  for (size_t i = 0; i < p_t.size(); i++) {
    if (p_t[i] < p_s[i]) {
      return zlwDominanceMarks::NotDominated;
    }
    if (strict && !(p_s[i] < p_t[i])) {
      strict = false;
    }
  }
  return strict ? zlwDominanceMarks::StrictlyDominated : zlwDominanceMarks::WeaklyDominated;
}

} // namespace

void zlwDominanceMarks::ComputePlayer(const StrategySupport &p_support, int p_player) {
  const int count = p_support.NumStrategies(p_player);
  const GamePlayer player = p_support.GetGame()->GetPlayer(p_player);
  std::vector<Mark> &marks = m_marks[p_player];
  marks.assign(player->NumStrategies() + 1, NotDominated);
  if (count < 2) {
    return;
  }
  // payoffs[i][o]: the player's payoff from its i-th strategy in the
  // support against the o-th contingency of the others.
  std::vector<std::vector<Rational>> payoffs(count);
  for (StrategyIterator it(p_support, p_player, 1); !it.AtEnd(); ++it) {
    for (int i = 0; i < count; i++) {
      payoffs[i].push_back(it->GetStrategyValue<Rational>(p_support.GetStrategy(p_player, i + 1)));
    }
  }
  std::vector<Rational> sums(count);
  for (int i = 0; i < count; i++) {
    for (const Rational &payoff : payoffs[i]) {
      sums[i] += payoff;
    }
  }
  // Largest sums first: a strategy can be dominated only by one before it.
  std::vector<int> order(count);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return sums[b] < sums[a]; });
  for (int k = 0; k < count; k++) {
    const int s = order[k];
    Mark mark = NotDominated;
    for (int j = 0; j < k && mark != StrictlyDominated; j++) {
      const int t = order[j];
      if (sums[s] < sums[t]) {
        mark = std::max(mark, Compare(payoffs[t], payoffs[s]));
      }
    }
    marks[p_support.GetStrategy(p_player, s + 1)->GetNumber()] = mark;
  }
}
