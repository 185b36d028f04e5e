#include "gui/nfgmarks.h"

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

// Whether row t dominates row s, both given by the ranks of their payoffs:
// strictly (every entry larger), weakly (none smaller), or not at all.
zlwDominanceMarks::Mark Compare(const int *p_t, const int *p_s, int p_length) {
  bool strict = true;
  for (int i = 0; i < p_length; i++) {
    if (p_t[i] < p_s[i]) {
      return zlwDominanceMarks::NotDominated;
    }
    strict = strict && p_s[i] < p_t[i];
  }
  return strict ? zlwDominanceMarks::StrictlyDominated : zlwDominanceMarks::WeaklyDominated;
}

// An exact payoff and its nearest double. Rounding to the nearest double
// keeps the order of distinct values or makes them equal, so the doubles
// order every pair of payoffs but those of equal doubles.
struct Payoff {
  const Rational *exact;
  double approx;
};

// The rank of every payoff among the distinct values, from 0: sorted by
// their doubles, then, within a run of equal doubles that holds distinct
// exact values (rare), by the exact values.
std::vector<int> Ranks(const std::vector<Payoff> &p_payoffs) {
  const int count = static_cast<int>(p_payoffs.size());
  std::vector<int> sorted(count);
  std::iota(sorted.begin(), sorted.end(), 0);
  std::sort(sorted.begin(), sorted.end(),
            [&](int a, int b) { return p_payoffs[a].approx < p_payoffs[b].approx; });
  std::vector<int> ranks(count);
  int rank = -1;
  for (int start = 0, end = 0; start < count; start = end) {
    const double approx = p_payoffs[sorted[start]].approx;
    const Rational &first = *p_payoffs[sorted[start]].exact;
    bool alike = true;
    for (end = start; end < count && p_payoffs[sorted[end]].approx == approx; end++) {
      alike = alike && *p_payoffs[sorted[end]].exact == first;
    }
    if (!alike) {
      std::sort(sorted.begin() + start, sorted.begin() + end,
                [&](int a, int b) { return *p_payoffs[a].exact < *p_payoffs[b].exact; });
    }
    for (int k = start; k < end; k++) {
      if (k == start ||
          (!alike && *p_payoffs[sorted[k]].exact != *p_payoffs[sorted[k - 1]].exact)) {
        rank++;
      }
      ranks[sorted[k]] = rank;
    }
  }
  return ranks;
}

} // namespace

void zlwDominanceMarks::ComputePlayer(const StrategySupport &p_support, int p_player) {
  const int count = p_support.NumStrategies(p_player);
  const Game game = p_support.GetGame();
  std::vector<Mark> &marks = m_marks[p_player];
  marks.assign(game->GetPlayer(p_player)->NumStrategies() + 1, NotDominated);
  if (count < 2) {
    return;
  }
  // The player's payoff from its i-th strategy in the support against the
  // o-th contingency of the others, at o * count + i: read from the table's
  // outcomes, or computed from the tree. Neither outlives this call.
  static const Rational zero(0);
  std::vector<Rational> computed;
  std::vector<Payoff> payoffs;
  for (StrategyIterator it(p_support, p_player, 1); !it.AtEnd(); ++it) {
    PureStrategyProfile profile = *it;
    for (int i = 1; i <= count; i++) {
      profile.SetStrategy(p_support.GetStrategy(p_player, i));
      if (game->IsTree()) {
        computed.push_back(profile.GetPayoff<Rational>(p_player));
        continue;
      }
      const GameOutcome outcome = profile.GetOutcome();
      if (outcome) {
        const Number &payoff = outcome->GetPayoff(p_player);
        payoffs.push_back({&static_cast<const Rational &>(payoff), payoff});
      } else {
        payoffs.push_back({&zero, 0.0});
      }
    }
  }
  for (const Rational &value : computed) {
    payoffs.push_back({&value, static_cast<double>(value)});
  }
  // Dominance depends only on the order of the payoffs: each becomes its
  // rank among the player's distinct payoffs, and rows are compared as
  // plain integers, strategy by strategy (ranks[i * others + o]).
  const int entries = static_cast<int>(payoffs.size()), others = entries / count;
  const std::vector<int> byContingency = Ranks(payoffs);
  std::vector<int> ranks(entries);
  for (int entry = 0; entry < entries; entry++) {
    ranks[(entry % count) * others + entry / count] = byContingency[entry];
  }
  // A strategy that dominates another has the larger sum of ranks: each
  // strategy is compared only with those of larger sums, largest first.
  std::vector<long> sums(count, 0);
  for (int i = 0; i < count; i++) {
    sums[i] = std::accumulate(ranks.begin() + i * others, ranks.begin() + (i + 1) * others, 0L);
  }
  std::vector<int> order(count);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return sums[b] < sums[a]; });
  for (int k = 0; k < count; k++) {
    const int s = order[k];
    Mark mark = NotDominated;
    for (int j = 0; j < k && mark != StrictlyDominated && sums[order[j]] > sums[s]; j++) {
      const int t = order[j];
      mark = std::max(mark, Compare(&ranks[t * others], &ranks[s * others], others));
    }
    marks[p_support.GetStrategy(p_player, s + 1)->GetNumber()] = mark;
  }
}
