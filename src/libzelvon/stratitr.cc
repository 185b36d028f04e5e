// The odometer over the contingencies of a strategy support.

#include "libzelvon/stratitr.h"

namespace Zelvon {

// Players are numbered from 1, so a frozen number of 0 matches nobody and every player varies.
StrategyIterator::StrategyIterator(const StrategySupport &p_support)
    : m_atEnd(false), m_support(p_support),
      m_currentStrat(static_cast<unsigned int>(p_support.GetGame()->NumPlayers())),
      m_profile(p_support.GetGame()), m_frozen1(0), m_frozen2(0) {
  First();
}

StrategyIterator::StrategyIterator(const StrategySupport &p_support, int pl, int st)
    : m_atEnd(false), m_support(p_support),
      m_currentStrat(static_cast<unsigned int>(p_support.GetGame()->NumPlayers())),
      m_profile(p_support.GetGame()), m_frozen1(pl), m_frozen2(0) {
  // The held player is set before First, which skips frozen players and would leave the profile
  // without this choice.
  m_currentStrat[pl] = st;
  m_profile.SetStrategy(m_support.GetStrategy(pl, st));
  First();
}

StrategyIterator::StrategyIterator(const StrategySupport &p_support, const GameStrategy &p_strategy)
    : m_atEnd(false), m_support(p_support),
      m_currentStrat(static_cast<unsigned int>(p_support.GetGame()->NumPlayers())),
      m_profile(p_support.GetGame()), m_frozen1(p_strategy->GetPlayer()->GetNumber()),
      m_frozen2(0) {
  // The strategy need not belong to the support. Its list position is not recorded, which is fine
  // because First and the increment skip the frozen player before reading positions.
  m_profile.SetStrategy(p_strategy);
  First();
}

StrategyIterator::StrategyIterator(const StrategySupport &p_support, int pl1, int st1, int pl2,
                                   int st2)
    : m_atEnd(false), m_support(p_support),
      m_currentStrat(static_cast<unsigned int>(p_support.GetGame()->NumPlayers())),
      m_profile(p_support.GetGame()), m_frozen1(pl1), m_frozen2(pl2) {
  m_currentStrat[pl1] = st1;
  m_profile.SetStrategy(m_support.GetStrategy(pl1, st1));
  m_currentStrat[pl2] = st2;
  m_profile.SetStrategy(m_support.GetStrategy(pl2, st2));
  First();
}

// Puts each varying player at the first strategy of its list, so those lists must not be empty. It
// does not touch m_atEnd.
void StrategyIterator::First() {
  for (int pl = 1; pl <= m_currentStrat.Length(); pl++) {
    if (pl == m_frozen1 || pl == m_frozen2) {
      continue;
    }
    m_profile.SetStrategy(m_support.GetStrategy(pl, 1));
    m_currentStrat[pl] = 1;
  }
}

// Advances the first varying player that has a strategy left and resets those before it. With 2
// and 3 strategies the positions run (1,1), (2,1), (1,2), (2,2), (1,3), (2,3); the next step
// resets both to 1 and sets m_atEnd, so the profile must not be used as a new contingency then.
void StrategyIterator::operator++() {
  const int players = m_currentStrat.Length();
  for (int pl = 1; pl <= players; pl++) {
    if (pl == m_frozen1 || pl == m_frozen2) {
      continue;
    }
    if (m_currentStrat[pl] < m_support.NumStrategies(pl)) {
      m_profile.SetStrategy(m_support.GetStrategy(pl, ++m_currentStrat[pl]));
      return;
    }
    m_profile.SetStrategy(m_support.GetStrategy(pl, 1));
    m_currentStrat[pl] = 1;
  }
  // Every varying player wrapped around (or none varies): past the last.
  m_atEnd = true;
}

} // namespace Zelvon
