// StrategyIterator: every contingency of a strategy support, each once, with
// player 1's strategy varying fastest; one or two players may be held fixed.
//
// The iterator walks its own copy of the support. A step costs one
// SetStrategy per player whose strategy changes. A game without players has
// exactly one contingency.

#ifndef ZELVON_LIBZELVON_STRATITR_H
#define ZELVON_LIBZELVON_STRATITR_H

#include "libzelvon/stratspt.h"

namespace Zelvon {

class StrategyIterator {
  bool m_atEnd;
  StrategySupport m_support;
  Array<int> m_currentStrat;
  PureStrategyProfile m_profile;
  int m_frozen1, m_frozen2;

  void First();

public:
  explicit StrategyIterator(const StrategySupport &p_support);
  // Player pl held at the st-th strategy of its list in the support.
  StrategyIterator(const StrategySupport &p_support, int pl, int st);
  // The strategy's player held at that strategy.
  StrategyIterator(const StrategySupport &p_support, const GameStrategy &p_strategy);
  StrategyIterator(const StrategySupport &p_support, int pl1, int st1, int pl2, int st2);

  bool AtEnd() const { return m_atEnd; }
  void operator++();
  void operator++(int) { ++(*this); }

  PureStrategyProfile &operator*() { return m_profile; }
  const PureStrategyProfile &operator*() const { return m_profile; }
  PureStrategyProfile *operator->() { return &m_profile; }
  const PureStrategyProfile *operator->() const { return &m_profile; }
};

} // namespace Zelvon

#endif // ZELVON_LIBZELVON_STRATITR_H
