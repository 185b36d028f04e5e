// The behaviour iterators: one odometer over the sets that take part.

#include "libzelvon/behavitr.h"

namespace Zelvon {

namespace {

// Puts every set that takes part at the support's first action.
template <class TakesPart>
void FirstProfile(const BehavSupport &p_support, PVector<int> &p_digits,
                  PureBehavProfile &p_profile, TakesPart p_takesPart) {
  // Sets that do not take part are passed over untouched, so an action the constructor put into
  // the profile for a held set survives this reset.
  const Array<int> &sets = p_digits.Lengths();
  for (int pl = sets.First(); pl <= sets.Last(); pl++) {
    for (int iset = 1; iset <= sets[pl]; iset++) {
      if (p_takesPart(pl, iset)) {
        p_digits(pl, iset) = 1;
        // Position 1 must exist here: a participating set without supported actions raises
        // IndexException out of the iterator's constructor.
        p_profile.SetAction(p_support.GetAction(pl, iset, 1));
      }
    }
  }
}

// Advances the odometer by one profile; true when it has wrapped around past
// the last one, every digit then back at 1.
template <class TakesPart>
bool NextProfile(const BehavSupport &p_support, PVector<int> &p_digits, PureBehavProfile &p_profile,
                 const Array<int> &p_counts, TakesPart p_takesPart) {
  const Array<int> &sets = p_digits.Lengths();
  // Works from the last set backwards like a counter with carries. With two sets of 2 and 3
  // supported actions the digits run 11, 12, 13, 21, 22, 23, which makes 6 profiles.
  for (int pl = sets.Last(); pl >= sets.First(); pl--) {
    if (p_counts[pl] == 0) {
      continue;
    }
    for (int iset = sets[pl]; iset >= 1; iset--) {
      if (!p_takesPart(pl, iset)) {
        continue;
      }
      int &digit = p_digits(pl, iset);
      if (digit < p_support.NumActions(pl, iset)) {
        // There is room at this set, so the sets before it keep their actions and the step ends
        // here.
        digit++;
        p_profile.SetAction(p_support.GetAction(pl, iset, digit));
        return false;
      }
      // This set has used up its actions: it goes back to the first one and the loop carries into
      // the set before it.
      digit = 1;
      p_profile.SetAction(p_support.GetAction(pl, iset, 1));
    }
  }
  // Reached when every participating set was at its last action, and also when no set takes part,
  // so such an enumeration ends after its single profile.
  return true;
}

} // namespace

//========================================================================
//                            BehavIterator
//========================================================================

BehavIterator::BehavIterator(const BehavSupport &p_support)
    : m_atEnd(false), m_support(p_support), m_currentBehav(p_support.GetGame()->NumInfosets()),
      m_profile(p_support.GetGame()), m_frozenPlayer(0), m_frozenInfoset(0) {
  // MarkSets must run first because First asks TakesPart, which reads the flags set there. The
  // frozen numbers stay 0, which matches no player or set, as both count from 1.
  MarkSets();
  First();
}

BehavIterator::BehavIterator(const BehavSupport &p_support, const GameAction &p_action)
    : m_atEnd(false), m_support(p_support), m_currentBehav(p_support.GetGame()->NumInfosets()),
      m_profile(p_support.GetGame()), m_frozenPlayer(0), m_frozenInfoset(0) {
  // An action of another game raises MismatchException here. An action the support lacks yields 0,
  // which does no harm as a digit: a held set is neither reset nor advanced.
  const int index = m_support.GetIndex(p_action);
  const GameInfoset infoset = p_action->GetInfoset();
  if (infoset->GetPlayer()->IsChance()) {
    throw IndexException();
  }
  // MarkSets puts all digits at 1, so the held set's index can be stored only after it; First then
  // fills in the remaining sets around the held one.
  MarkSets();
  m_frozenPlayer = infoset->GetPlayer()->GetNumber();
  m_frozenInfoset = infoset->GetNumber();
  m_currentBehav(m_frozenPlayer, m_frozenInfoset) = index;
  m_profile.SetAction(p_action);
  First();
}

void BehavIterator::MarkSets() {
  m_currentBehav = 1;
  const Game game = m_support.GetGame();
  m_isActive = Array<Array<bool>>(static_cast<unsigned int>(game->NumPlayers()));
  m_numActiveInfosets = Array<int>(static_cast<unsigned int>(game->NumPlayers()));
  const PVector<int> reachable = m_support.ReachableInfosets();
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const GamePlayer player = game->GetPlayer(pl);
    Array<bool> active(static_cast<unsigned int>(player->NumInfosets()));
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      active[iset] = reachable(pl, iset) != 0;
    }
    m_isActive[pl] = active;
    // Counts all sets of the player, reachable or not, so it is 0 just for a player without sets;
    // the choice among the sets is left to TakesPart.
    m_numActiveInfosets[pl] = player->NumInfosets();
  }
}

bool BehavIterator::TakesPart(int pl, int iset) const {
  return m_isActive[pl][iset] && !(pl == m_frozenPlayer && iset == m_frozenInfoset);
}

void BehavIterator::First() {
  FirstProfile(m_support, m_currentBehav, m_profile,
               [this](int pl, int iset) { return TakesPart(pl, iset); });
}

void BehavIterator::operator++() {
  if (NextProfile(m_support, m_currentBehav, m_profile, m_numActiveInfosets,
                  [this](int pl, int iset) { return TakesPart(pl, iset); })) {
    // The flag is not cleared by further increments, although the profile would start running
    // through the combinations again.
    m_atEnd = true;
  }
}

//========================================================================
//                      BehavConditionalIterator
//========================================================================

BehavConditionalIterator::BehavConditionalIterator(const BehavSupport &p_support,
                                                   const PVector<int> &p_active)
    : m_atEnd(false), m_support(p_support), m_currentBehav(p_support.GetGame()->NumInfosets()),
      m_profile(p_support.GetGame()), m_isActive(p_active) {
  m_currentBehav = 1;
  const Game game = m_support.GetGame();
  m_numActiveInfosets = Array<int>(static_cast<unsigned int>(game->NumPlayers()));
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    for (int iset = 1; iset <= game->GetPlayer(pl)->NumInfosets(); iset++) {
      // Unlike in BehavIterator, a player whose sets are all unflagged counts 0 and is skipped
      // whole. An unflagged set is not looked up in the support, so it may have no supported
      // action.
      if (m_isActive(pl, iset) != 0) {
        m_numActiveInfosets[pl]++;
      }
    }
  }
  First();
}

void BehavConditionalIterator::First() {
  FirstProfile(m_support, m_currentBehav, m_profile,
               [this](int pl, int iset) { return m_isActive(pl, iset) != 0; });
}

void BehavConditionalIterator::operator++() {
  if (NextProfile(m_support, m_currentBehav, m_profile, m_numActiveInfosets,
                  [this](int pl, int iset) { return m_isActive(pl, iset) != 0; })) {
    m_atEnd = true;
  }
}

} // namespace Zelvon
