// Iterators over the pure behaviour profiles that a behaviour support
// allows: every combination of one supported action at each information set
// that takes part.
//
// BehavIterator lets every set take part that the support may reach;
// optionally one action is held fixed at its set while all others vary.
// BehavConditionalIterator lets exactly the sets take part that its caller
// flags with a nonzero entry. A set that does not take part keeps action 1
// of the game in the profile.
//
// The enumeration is an odometer over the sets that take part, by player and
// then by set number: the last set of the last player varies fastest, and
// each set runs through the support's actions in the support's order. The
// first profile is yielded right after construction, so every enumeration
// yields at least one; after the last, AtEnd() holds and the profile is the
// first again. An increment costs one step most of the time and at most one
// visit of every set. Each iterator keeps its own copy of the support.

#ifndef ZELVON_LIBZELVON_BEHAVITR_H
#define ZELVON_LIBZELVON_BEHAVITR_H

#include "libzelvon/behavspt.h"

namespace Zelvon {

class BehavIterator {
  bool m_atEnd;
  BehavSupport m_support;
  // Per set, the position of the current action among the supported ones.
  PVector<int> m_currentBehav;
  PureBehavProfile m_profile;
  // The held action's player and set number; 0 when nothing is held.
  int m_frozenPlayer, m_frozenInfoset;
  // Per player and set: whether the support may reach the set.
  Array<Array<bool>> m_isActive;
  // Per player, the number of its sets; a player without sets is passed over.
  Array<int> m_numActiveInfosets;

  void MarkSets();
  void First();
  bool TakesPart(int pl, int iset) const;

public:
  // IndexException when a reachable set has no supported action.
  explicit BehavIterator(const BehavSupport &p_support);
  // p_action held at its set; MismatchException for an action of another
  // game, IndexException for a chance action.
  BehavIterator(const BehavSupport &p_support, const GameAction &p_action);

  void operator++();
  bool AtEnd() const { return m_atEnd; }
  const PureBehavProfile &operator*() const { return m_profile; }
  const PureBehavProfile *operator->() const { return &m_profile; }
};

class BehavConditionalIterator {
  bool m_atEnd;
  BehavSupport m_support;
  PVector<int> m_currentBehav;
  PureBehavProfile m_profile;
  // A nonzero entry makes the set take part.
  PVector<int> m_isActive;
  // Per player, the number of its flagged sets.
  Array<int> m_numActiveInfosets;

  void First();

public:
  // p_active is shaped like the game's sets per player (IndexException when
  // it lacks an entry); IndexException when a flagged set has no supported
  // action.
  BehavConditionalIterator(const BehavSupport &p_support, const PVector<int> &p_active);

  void operator++();
  bool AtEnd() const { return m_atEnd; }
  const PureBehavProfile &operator*() const { return m_profile; }
  const PureBehavProfile *operator->() const { return &m_profile; }
};

} // namespace Zelvon

#endif // ZELVON_LIBZELVON_BEHAVITR_H
