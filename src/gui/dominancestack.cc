/*
 * Keeps the successive results of eliminating dominated strategies or actions as a list of
 * supports, with a current level that moves along it. Going forward reuses a stored level if there
 * is one and otherwise computes one more pass from the last; going back only moves the position.
 * The levels belong to one game and one strength, so Reset() must discard them when either
 * changes. Level 0 means that the game does not qualify and the list is empty.
 */
#include "gui/dominancestack.h"

#include <sstream>

#include "gui/gamedoc.h"

using namespace Zelvon;

namespace {

// The unnamed pointer only selects the overload for the support type; it is passed as null and
// never read.
bool Qualifies(const Game &p_game, const StrategySupport *) { return p_game->HasComputedValues(); }
bool Qualifies(const Game &p_game, const BehavSupport *) { return p_game->IsTree(); }

Array<int> AllPlayers(const Game &p_game) {
  Array<int> players(static_cast<unsigned int>(p_game->NumPlayers()));
  for (int pl = 1; pl <= players.Length(); pl++) {
    players[pl] = pl;
  }
  return players;
}

StrategySupport OnePass(const StrategySupport &p_support, bool p_strict,
                        const Array<int> &p_players) {
  return p_support.Undominated(p_strict, p_players);
}

BehavSupport OnePass(const BehavSupport &p_support, bool p_strict, const Array<int> &p_players) {
  // Conditional dominance; the pass's notes are not wanted.
  std::ostringstream discard;
  return p_support.Undominated(p_strict, true, p_players, discard);
}

} // namespace

template <class Support>
zlwDominanceStack<Support>::zlwDominanceStack(zlwGameDocument *p_doc, bool p_strict)
    : m_doc(p_doc), m_strict(p_strict), m_current(0), m_noFurther(true) {
  Reset();
}

template <class Support> zlwDominanceStack<Support>::~zlwDominanceStack() { DeleteSupports(); }

template <class Support> void zlwDominanceStack<Support>::DeleteSupports() {
  for (int level = 1; level <= m_supports.Length(); level++) {
    delete m_supports[level];
  }
  m_supports = Array<Support *>();
}

// The first level is stored as null and built on first use, so a reset costs little. The level
// must lie between 1 and the length of the list.
template <class Support> const Support &zlwDominanceStack<Support>::GetSupport(int p_level) const {
  Support *&support = m_supports[p_level];
  if (support == nullptr) {
    support = new Support(m_doc->GetGame());
  }
  return *support;
}

template <class Support> void zlwDominanceStack<Support>::Reset() {
  DeleteSupports();
  const Game game = m_doc->GetGame();
  if (Qualifies(game, static_cast<const Support *>(nullptr))) {
    m_supports.Append(nullptr);
    m_current = 1;
    m_noFurther = false;
  } else {
    m_current = 0;
    m_noFurther = true;
  }
}

template <class Support> void zlwDominanceStack<Support>::SetStrict(bool p_strict) {
  if (p_strict != m_strict) {
    m_strict = p_strict;
    Reset();
  }
}

template <class Support> bool zlwDominanceStack<Support>::NextLevel() {
  // With three levels stored and the second current, this moves to the third without computing
  // anything.
  if (m_current < m_supports.Length()) {
    m_current++;
    return true;
  }
  if (m_noFurther) {
    return false;
  }
  const Support &current = GetCurrent();
  Support next = OnePass(current, m_strict, AllPlayers(m_doc->GetGame()));
  // A pass that removes nothing is not stored. The flag remembers it, so later calls at the last
  // level return at once.
  if (next == current) {
    m_noFurther = true;
    return false;
  }
  m_supports.Append(new Support(next));
  m_current++;
  return true;
}

template <class Support> bool zlwDominanceStack<Support>::PreviousLevel() {
  if (m_current > 1) {
    m_current--;
    return true;
  }
  return false;
}

template <class Support> void zlwDominanceStack<Support>::TopLevel() {
  m_current = (m_supports.Length() > 0) ? 1 : 0;
}

// True may also mean that the next pass has not been tried yet; NextLevel() can then still return
// false and settle it.
template <class Support> bool zlwDominanceStack<Support>::CanEliminate() const {
  return m_current < m_supports.Length() || !m_noFurther;
}

// The member templates are defined in this source file, so other files can link only against the
// two instantiations made here.
template class zlwDominanceStack<StrategySupport>;
template class zlwDominanceStack<BehavSupport>;
