// zlwDominanceStack: the levels of iterated elimination of dominated
// strategies (of a game's strategic form) or actions (of a tree) that a
// game document keeps, one stack of each kind; the document steps them
// (gamedoc.h) and its dominance toolbars show them.
//
// Cost: a level costs one pass of the library's elimination over the
// level before it, once; stepping between levels already computed costs
// nothing. Each level is a support of the whole game, kept until the stack
// is reset.

#ifndef ZELVON_GUI_DOMINANCESTACK_H
#define ZELVON_GUI_DOMINANCESTACK_H

#include "libzelvon/array.h"
#include "libzelvon/behavspt.h"
#include "libzelvon/stratspt.h"

class zlwGameDocument;

// Levels of iterated elimination of dominated strategies or actions. Level 1
// is the full support; level i + 1 the result of one pass over level i, for
// all players at once. Levels once computed are kept: stepping back and
// forward again runs no pass, and a pass that removes nothing marks the stack
// as finished until it is reset. A stack whose game does not qualify (no
// tree for actions, no strategic form for strategies) holds no level: its
// level is 0 and it cannot eliminate. The full support of level 1 is made
// when it is first asked for.
template <class Support> class zlwDominanceStack {
public:
  zlwDominanceStack(zlwGameDocument *p_doc, bool p_strict);
  ~zlwDominanceStack();
  zlwDominanceStack(const zlwDominanceStack &) = delete;
  zlwDominanceStack &operator=(const zlwDominanceStack &) = delete;

  int NumSupports() const { return m_supports.Length(); }
  // IndexException outside 1..NumSupports().
  const Support &GetSupport(int p_level) const;
  const Support &GetCurrent() const { return GetSupport(m_current); }
  int GetLevel() const { return m_current; }

  bool GetStrict() const { return m_strict; }
  // Another strength discards every level first.
  void SetStrict(bool p_strict);

  // Only the full support of the document's game, when it qualifies.
  void Reset();
  // Up one level: a stored one, or a new pass; false when nothing is left
  // to eliminate. A failing pass leaves the stack unchanged.
  bool NextLevel();
  bool PreviousLevel();
  void TopLevel();
  bool CanEliminate() const;

private:
  zlwGameDocument *m_doc;
  bool m_strict;
  // Level 1 is null until it is asked for.
  mutable Zelvon::Array<Support *> m_supports;
  int m_current;
  bool m_noFurther;

  void DeleteSupports();
};

class zlwStrategyDominanceStack : public zlwDominanceStack<Zelvon::StrategySupport> {
public:
  using zlwDominanceStack<Zelvon::StrategySupport>::zlwDominanceStack;
};

class zlwBehavDominanceStack : public zlwDominanceStack<Zelvon::BehavSupport> {
public:
  using zlwDominanceStack<Zelvon::BehavSupport>::zlwDominanceStack;
};

#endif // ZELVON_GUI_DOMINANCESTACK_H
