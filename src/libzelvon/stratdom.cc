// Strategy dominance and the one-pass elimination with the min/dis partition.

#include "libzelvon/stratspt.h"

#include <utility>

#include "libzelvon/stratitr.h"

namespace Zelvon {

// A strict test needs no memory, as any tie or loss ends it. A weak test must also remember
// whether s ever paid more: payoffs 3, 2 against 3, 1 dominate weakly, while identical payoffs
// leave equal set and dominate in neither sense.
bool StrategySupport::Dominates(const GameStrategy &s, const GameStrategy &t, bool p_strict) const {
  bool equal = true;
  for (StrategyIterator it(*this); !it.AtEnd(); ++it) {
    const Rational ap = it->GetStrategyValue<Rational>(s);
    const Rational bp = it->GetStrategyValue<Rational>(t);
    if (p_strict) {
      if (ap <= bp) {
        return false;
      }
    } else if (ap < bp) {
      return false;
    } else if (ap > bp) {
      equal = false;
    }
  }
  return p_strict || !equal;
}

// Keeps a running minimum for s and a running maximum for t. The minimum can only fall and the
// maximum only rise, so the first failed comparison is final. If s pays 3 then 5 and t pays 1 then
// 4, the second step compares 3 with 4 and fails, although s pays more each time.
bool StrategySupport::Overwhelms(const GameStrategy &s, const GameStrategy &t,
                                 bool p_strict) const {
  StrategyIterator it(*this);
  Rational sMin = it->GetStrategyValue<Rational>(s);
  Rational tMax = it->GetStrategyValue<Rational>(t);
  for (; !it.AtEnd(); ++it) {
    const Rational sPay = it->GetStrategyValue<Rational>(s);
    const Rational tPay = it->GetStrategyValue<Rational>(t);
    if (sPay < sMin) {
      sMin = sPay;
    }
    if (tPay > tMax) {
      tMax = tPay;
    }
    if (sMin < tMax || (sMin == tMax && p_strict)) {
      return false;
    }
  }
  return true;
}

namespace {

// The strategies of player pl compared in a pass: its list in the support,
// or with p_external all its strategies in the game.
Array<GameStrategy> Candidates(const StrategySupport &p_support, const GamePlayer &p_player,
                               bool p_external) {
  const int n =
      p_external ? p_player->NumStrategies() : p_support.NumStrategies(p_player->GetNumber());
  Array<GameStrategy> candidates(static_cast<unsigned int>(n));
  for (int st = 1; st <= n; st++) {
    candidates[st] =
        p_external ? p_player->GetStrategy(st) : p_support.GetStrategy(p_player->GetNumber(), st);
  }
  return candidates;
}

} // namespace

bool StrategySupport::IsDominated(const GameStrategy &s, bool p_strict, bool p_external) const {
  const Array<GameStrategy> candidates = Candidates(*this, s->GetPlayer(), p_external);
  for (int i = 1; i <= candidates.Last(); i++) {
    if (candidates[i] != s && Dominates(candidates[i], s, p_strict)) {
      return true;
    }
  }
  return false;
}

// Relies on dominance being transitive. A candidate set aside as incomparable cannot dominate a
// later, better best, since it would then dominate the old best too; so kept strategies are never
// re-examined, and only the candidate is tested against them.
bool StrategySupport::Undominated(StrategySupport &newS, int p_player, bool p_strict,
                                  bool p_external) const {
  Array<GameStrategy> set = Candidates(*this, m_nfg->GetPlayer(p_player), p_external);
  const int n = set.Length();
  auto dominates = [&](int i, int j) { return Dominates(set[i], set[j], p_strict); };

  // Positions 1..min hold the candidates kept, dis + 2..n those found
  // dominated; the candidate examined stands at dis + 1.
  int min = 0, dis = n - 1;
  while (min <= dis) {
    bool dominated = false;
    // Needed because the best may have been replaced after this candidate was set aside, so the
    // two were never compared.
    for (int i = 1; i <= min && !dominated; i++) {
      dominated = dominates(i, dis + 1);
    }
    if (dominated) {
      dis--;
      continue;
    }
    // The candidate becomes the current best, at min + 1; candidates
    // incomparable with it gather at min + 2..inc for the next rounds.
    std::swap(set[min + 1], set[dis + 1]);
    int inc = min + 1;
    while (inc <= dis) {
      if (dominates(min + 1, dis + 1)) {
        dis--;
      } else if (dominates(dis + 1, min + 1)) {
        // The old best lands at dis + 1, and lowering dis moves it into the dominated block.
        std::swap(set[min + 1], set[dis + 1]);
        dis--;
      } else {
        inc++;
        // Brings an unexamined candidate to dis + 1, or swaps an element with itself when none is
        // left.
        std::swap(set[inc], set[dis + 1]);
      }
    }
    min++;
  }

  if (min == n) {
    return false;
  }
  // With p_external the set may hold strategies that newS lacks; RemoveStrategy leaves newS
  // unchanged for those, so true does not imply that newS shrank.
  for (int i = min + 1; i <= n; i++) {
    newS.RemoveStrategy(set[i]);
  }
  return true;
}

StrategySupport StrategySupport::Undominated(bool p_strict, bool p_external) const {
  StrategySupport newS(*this);
  for (int pl = 1; pl <= m_nfg->NumPlayers(); pl++) {
    // Judged on this support, not on the shrinking newS, so the order of players does not affect
    // the result.
    Undominated(newS, pl, p_strict, p_external);
  }
  return newS;
}

StrategySupport StrategySupport::Undominated(bool p_strict, const Array<int> &players) const {
  StrategySupport newS(*this);
  for (int i = players.First(); i <= players.Last(); i++) {
    // A player listed twice is harmless: the second pass finds the same strategies, already gone
    // from newS.
    Undominated(newS, players[i], p_strict, false);
  }
  return newS;
}

} // namespace Zelvon
