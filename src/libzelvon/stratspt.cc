// Strategy supports: construction, comparison and index bookkeeping.

#include "libzelvon/stratspt.h"

namespace Zelvon {

// Numbers strategies player by player and stores each position under the same id, which relies on
// ids following that order. With 2 and 3 strategies, player 2's first has id 3 and position 3.
StrategySupport::StrategySupport(const Game &p_nfg)
    : m_nfg(p_nfg), m_support(static_cast<unsigned int>(p_nfg->NumPlayers())),
      m_profileIndex(static_cast<unsigned int>(p_nfg->MixedProfileLength())) {
  int index = 1;
  for (int pl = 1; pl <= m_nfg->NumPlayers(); pl++) {
    const GamePlayer player = m_nfg->GetPlayer(pl);
    Array<GameStrategy> strategies(static_cast<unsigned int>(player->NumStrategies()));
    for (int st = 1; st <= player->NumStrategies(); st++) {
      strategies[st] = player->GetStrategy(st);
      m_profileIndex[index] = index;
      index++;
    }
    m_support[pl] = strategies;
  }
}

// Compares only the strategy lists, not the position table.
bool StrategySupport::operator==(const StrategySupport &p_support) const {
  return m_support == p_support.m_support;
}

Array<int> StrategySupport::NumStrategies() const {
  Array<int> counts(static_cast<unsigned int>(m_support.Length()));
  for (int pl = 1; pl <= m_support.Length(); pl++) {
    counts[pl] = m_support[pl].Length();
  }
  return counts;
}

int StrategySupport::MixedProfileLength() const {
  int length = 0;
  for (int pl = 1; pl <= m_nfg->NumPlayers(); pl++) {
    length += m_support[pl].Length();
  }
  return length;
}

bool StrategySupport::IsSubsetOf(const StrategySupport &p_support) const {
  if (m_nfg != p_support.m_nfg) {
    return false;
  }
  for (int pl = 1; pl <= m_support.Length(); pl++) {
    const Array<GameStrategy> &mine = m_support[pl], &theirs = p_support.m_support[pl];
    // Lists hold no duplicates, so a longer one cannot be contained in a shorter one.
    if (mine.Length() > theirs.Length()) {
      return false;
    }
    for (int st = 1; st <= mine.Length(); st++) {
      if (!theirs.Contains(mine[st])) {
        return false;
      }
    }
  }
  return true;
}

// Keeps two structures in step: the player's list, sorted by strategy number, and the position
// table, whose supported entries run from 1 without gaps. Take ids 1, 2 for player 1 and 3, 4, 5
// for player 2, with 4 unsupported: the table reads 1, 2, 3, -1, 4. Adding 4 takes position 4 from
// id 5, giving 1, 2, 3, 4, 5.
void StrategySupport::AddStrategy(const GameStrategy &p_strategy) {
  const GamePlayer player = p_strategy->GetPlayer();
  if (player->GetGame() != m_nfg) {
    throw MismatchException();
  }
  Array<GameStrategy> &list = m_support[player->GetNumber()];
  const int number = p_strategy->GetNumber();
  int pos = 1;
  while (pos <= list.Length() && list[pos]->GetNumber() < number) {
    pos++;
  }
  // Already supported: inserting it again would duplicate the entry and shift positions wrongly.
  if (pos <= list.Length() && list[pos]->GetNumber() == number) {
    return;
  }
  // The new strategy takes the position of the first supported strategy
  // after it (or the one after its player's last); everything from there on
  // moves one up.
  const int id = p_strategy->GetId();
  int position;
  if (pos <= list.Length()) {
    position = m_profileIndex[list[pos]->GetId()];
  } else if (list.Length() > 0) {
    position = m_profileIndex[list[list.Length()]->GetId()] + 1;
  } else {
    // A player with no supported strategy: after every supported strategy
    // of a lower id.
    position = 1;
    for (int i = 1; i < id; i++) {
      if (m_profileIndex[i] >= 0) {
        position = m_profileIndex[i] + 1;
      }
    }
  }
  for (int i = 1; i <= m_profileIndex.Length(); i++) {
    if (i != id && m_profileIndex[i] >= position) {
      m_profileIndex[i]++;
    }
  }
  m_profileIndex[id] = position;
  list.Insert(p_strategy, pos);
}

bool StrategySupport::RemoveStrategy(const GameStrategy &p_strategy) {
  const GamePlayer player = p_strategy->GetPlayer();
  if (player->GetGame() != m_nfg) {
    throw MismatchException();
  }
  Array<GameStrategy> &list = m_support[player->GetNumber()];
  // Every player that has a strategy keeps at least one, which the contingency walk needs to
  // start.
  if (list.Length() <= 1) {
    return false;
  }
  const int pos = list.Find(p_strategy);
  if (pos < list.First()) {
    return false;
  }
  list.Remove(pos);
  const int id = p_strategy->GetId();
  // Read before the entry becomes -1; otherwise the loop would lower every supported position.
  // Removing id 2 from positions 1, 2, 3, 4, 5 leaves 1, -1, 2, 3, 4.
  const int position = m_profileIndex[id];
  m_profileIndex[id] = -1;
  for (int i = 1; i <= m_profileIndex.Length(); i++) {
    if (m_profileIndex[i] > position) {
      m_profileIndex[i]--;
    }
  }
  return true;
}

} // namespace Zelvon
