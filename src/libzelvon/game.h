// The game model: one finite game, as a tree (extensive form) or as a table
// (strategic form), with its players, information sets, actions, nodes,
// outcomes and strategies.
//
// A GameRep owns its elements; the elements refer to one another by plain
// pointers. Programs reach a game and its elements only through counted
// handles (Game, GameNode, ...). An element that an edit removes while a
// handle still refers to it becomes invalid: it stays allocated until its
// last handle goes, and every access through a handle then throws
// NullException.
//
// Lifetime of a game: a new game must be put under a Game handle right after
// construction (`Game g = new GameRep();`). The game is destroyed when its
// last Game handle goes; element handles still held then refer to invalid
// objects, freed with their own last handle.
//
// Limits:
// - A table (the product of the strategy counts, for a tree the counts of its
//   reduced strategies) may hold at most GameRep::MaxTableCells contingencies,
//   and all players together at most GameRep::MaxStrategies strategies; a
//   tree's reduced strategies of one player may hold at most
//   GameRep::MaxStrategyEntries entries (strategies times the player's
//   sets); larger ones throw TableSizeException.
// - Tree walks are iterative: depth is limited only by memory.
// - Single-threaded: reference counts are plain integers.

#ifndef ZELVON_LIBZELVON_GAME_H
#define ZELVON_LIBZELVON_GAME_H

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "libzelvon/libzelvon.h"
#include "libzelvon/array.h"
#include "libzelvon/number.h"
#include "libzelvon/pvector.h"
#include "libzelvon/rational.h"

namespace Zelvon {

//========================================================================
//                          Game exceptions
//========================================================================

class NullException : public Exception {
public:
  std::string GetDescription() const override { return "Dereferencing null pointer"; }
};

class MismatchException : public Exception {
public:
  std::string GetDescription() const override {
    return "Operation between objects in different games";
  }
};

class UndefinedException : public Exception {
public:
  std::string GetDescription() const override { return "Undefined operation on game"; }
};

class InvalidFileException : public Exception {
public:
  std::string GetDescription() const override { return "File not in a recognized format"; }
};

// A table (or a tree's reduced strategic form) beyond GameRep::MaxTableCells.
class TableSizeException : public Exception {
public:
  std::string GetDescription() const override { return "Game table exceeds the size limit"; }
};

//========================================================================
//                     Reference counting and handles
//========================================================================

// Base of the game and of every element: the handle count and validity flag.
// The destructor is virtual so that releasing any element through this base
// destroys it whole.
class GameObject {
protected:
  int m_refCount = 0;
  bool m_valid = true;

  GameObject() = default;
  GameObject(const GameObject &) = delete;
  GameObject &operator=(const GameObject &) = delete;
  virtual ~GameObject() = default;

public:
  bool IsValid() const { return m_valid; }
  int RefCount() const { return m_refCount; }
  void IncRef() { m_refCount++; }
  void DecRef() {
    if (--m_refCount == 0 && !m_valid) {
      delete this;
    }
  }
  // Called by the owner when it removes the object.
  void Invalidate() {
    if (m_refCount == 0) {
      delete this;
    } else {
      m_valid = false;
    }
  }
};

template <class T> class GameObjectPtr {
  T *rep;

public:
  GameObjectPtr(T *r = nullptr) : rep(r) {
    if (rep) {
      rep->IncRef();
    }
  }
  GameObjectPtr(const GameObjectPtr<T> &p) : rep(p.rep) {
    if (rep) {
      rep->IncRef();
    }
  }
  ~GameObjectPtr() {
    if (rep) {
      rep->DecRef();
    }
  }

  GameObjectPtr<T> &operator=(const GameObjectPtr<T> &p) {
    if (this != &p) {
      // Take the new reference first, so that assigning a handle of the same
      // object never drops its count to zero in between.
      T *old = rep;
      rep = p.rep;
      if (rep) {
        rep->IncRef();
      }
      if (old) {
        old->DecRef();
      }
    }
    return *this;
  }

  T *operator->() const {
    if (!rep || !rep->IsValid()) {
      throw NullException();
    }
    return rep;
  }

  bool operator==(const GameObjectPtr<T> &p) const { return rep == p.rep; }
  bool operator!=(const GameObjectPtr<T> &p) const { return rep != p.rep; }
  bool operator==(T *p) const { return rep == p; }
  bool operator!=(T *p) const { return rep != p; }

  operator T *() const { return rep; }
  bool operator!() const { return !rep; }
};

// The object behind a handle, for code that works on the objects themselves;
// NullException on a null or removed one.
template <class T> T *Deref(const GameObjectPtr<T> &p_handle) { return p_handle.operator->(); }

class GameRep;
class GameNodeRep;
class GameInfosetRep;
class GameActionRep;
class GamePlayerRep;
class GameOutcomeRep;
class GameStrategyRep;
class GamePlayerPeer;

typedef GameObjectPtr<GameRep> Game;
typedef GameObjectPtr<GameNodeRep> GameNode;
typedef GameObjectPtr<GameInfosetRep> GameInfoset;
typedef GameObjectPtr<GameActionRep> GameAction;
typedef GameObjectPtr<GamePlayerRep> GamePlayer;
typedef GameObjectPtr<GameOutcomeRep> GameOutcome;
typedef GameObjectPtr<GameStrategyRep> GameStrategy;

// An owner's list of element pointers, indexed from 1 with tested bounds.
// Unlike Array it keeps spare capacity: information sets and member lists
// grow one element at a time while a tree is built.
template <class T> class ElementArray {
  std::vector<T *> m_items;

public:
  int Length() const { return static_cast<int>(m_items.size()); }
  int First() const { return 1; }
  int Last() const { return Length(); }
  T *operator[](int i) const {
    if (i < 1 || i > Length()) {
      throw IndexException();
    }
    return m_items[i - 1];
  }
  T *&operator[](int i) {
    if (i < 1 || i > Length()) {
      throw IndexException();
    }
    return m_items[i - 1];
  }
  int Append(T *t) {
    m_items.push_back(t);
    return Length();
  }
  // Inserts at position n (1..Length()+1) and returns n.
  int Insert(T *t, int n) {
    if (n < 1 || n > Length() + 1) {
      throw IndexException();
    }
    m_items.insert(m_items.begin() + (n - 1), t);
    return n;
  }
  T *Remove(int n) {
    T *t = (*this)[n];
    m_items.erase(m_items.begin() + (n - 1));
    return t;
  }
  // Position of t, or 0.
  int Find(const T *t) const {
    for (size_t i = 0; i < m_items.size(); i++) {
      if (m_items[i] == t) {
        return static_cast<int>(i) + 1;
      }
    }
    return 0;
  }
  void Clear() { m_items.clear(); }
  void Reserve(size_t n) { m_items.reserve(n); }
  std::vector<T *> &Items() { return m_items; }
  const std::vector<T *> &Items() const { return m_items; }
};

// Forward iterator over an owner's elements, yielding handles.
template <class T, class H> class GameObjectIterator {
  const ElementArray<T> &m_array;
  int m_index;

public:
  explicit GameObjectIterator(const ElementArray<T> &p_array)
      : m_array(p_array), m_index(p_array.First()) {}

  GameObjectIterator &operator++() {
    m_index++;
    return *this;
  }
  GameObjectIterator operator++(int) {
    GameObjectIterator old(*this);
    m_index++;
    return old;
  }
  bool AtEnd() const { return m_index > m_array.Last(); }
  int GetIndex() const { return m_index; }
  H operator->() const { return m_array[m_index]; }
  operator H() const { return m_array[m_index]; }
};

typedef GameObjectIterator<GamePlayerRep, GamePlayer> GamePlayerIterator;
typedef GameObjectIterator<GameInfosetRep, GameInfoset> GameInfosetIterator;
typedef GameObjectIterator<GameActionRep, GameAction> GameActionIterator;
typedef GameObjectIterator<GameStrategyRep, GameStrategy> GameStrategyIterator;

//========================================================================
//                            Game elements
//========================================================================

// An outcome and its payoffs share one piece of storage, taken from blocks
// of many outcomes (a table has one per cell): making one allocates nothing
// of its own, and a table's outcomes lie side by side. The payoffs move to
// storage of their own when a player is added.
class GameOutcomeRep : public GameObject {
  friend class GameRep;
  friend class PureBehavProfile;
  friend class GameNodeRep;
  friend class PureStrategyProfile;

  GameRep *m_game;
  int m_number;
  int m_numPayoffs;
  std::unique_ptr<std::string> m_label; // none while it is empty
  Number *m_payoffs;                    // m_numPayoffs of them

  GameOutcomeRep(GameRep *p_game, int p_number);
  ~GameOutcomeRep() override;
  // The bytes of an outcome of p_size with p_players payoffs behind it.
  static size_t StorageSize(size_t p_size, int p_players);
  static void *operator new(size_t p_size, int p_players);
  static void *operator new(size_t, void *p_place) { return p_place; }
  static void operator delete(void *p_outcome, int p_players);
  Number *InlinePayoffs();
  void ReleasePayoffs();
  void AppendPayoff();

public:
  static void operator delete(void *p_outcome);

  Game GetGame() const;
  int GetNumber() const { return m_number; }
  const std::string &GetLabel() const {
    static const std::string empty;
    return m_label ? *m_label : empty;
  }
  void SetLabel(const std::string &p_label) {
    if (p_label.empty()) {
      m_label.reset();
    } else if (m_label) {
      *m_label = p_label;
    } else {
      m_label = std::make_unique<std::string>(p_label);
    }
  }

  // The payoff of player pl (1..number of players); IndexException outside.
  const Number &GetPayoff(int pl) const {
    if (pl < 1 || pl > m_numPayoffs) {
      throw IndexException();
    }
    return m_payoffs[pl - 1];
  }
  // Its value as T: the exact value (Rational), the double, or the text.
  template <class T> T GetPayoff(int pl) const;
  // IndexException for pl outside, ValueException for a text that is no
  // number; the payoff is unchanged then. Keeps the computed values.
  void SetPayoff(int pl, const std::string &p_value);
  void SetPayoff(int pl, Number &&p_value) {
    if (pl < 1 || pl > m_numPayoffs) {
      throw IndexException();
    }
    m_payoffs[pl - 1] = std::move(p_value);
  }
};

class GameActionRep : public GameObject {
  friend class GameRep;
  friend class PureBehavProfile;
  friend class GameInfosetRep;
  friend class GameNodeRep;

  int m_number;
  std::string m_label;
  GameInfosetRep *m_infoset;

  GameActionRep(int p_number, const std::string &p_label, GameInfosetRep *p_infoset)
      : m_number(p_number), m_label(p_label), m_infoset(p_infoset) {}
  ~GameActionRep() override = default;

public:
  int GetNumber() const { return m_number; }
  GameInfoset GetInfoset() const;
  const std::string &GetLabel() const { return m_label; }
  void SetLabel(const std::string &p_label) { m_label = p_label; }

  // True when this action is chosen on the path from the root to n.
  bool Precedes(const GameNode &n) const;
  // Removes the action and the subtree after it at every member;
  // UndefinedException for the only action of its set.
  void DeleteAction();
};

class GameInfosetRep : public GameObject {
  friend class GameRep;
  friend class PureBehavProfile;
  friend class GameNodeRep;
  friend class GameActionRep;
  friend class GamePlayerRep;

  GameRep *m_efg;
  int m_number;
  std::string m_label;
  GamePlayerRep *m_player;
  ElementArray<GameActionRep> m_actions;
  ElementArray<GameNodeRep> m_members;
  int flag = 0, whichbranch = 0;
  Array<Number> m_probs;

  GameInfosetRep(GameRep *p_efg, int p_number, GamePlayerRep *p_player, int p_actions);
  ~GameInfosetRep() override = default;

  void AddMember(GameNodeRep *p_node);
  // Tells every member its position (after a reordering or a removal).
  void IndexMembers() const;
  // Releases the set with its actions (see GameObject::Invalidate).
  void Release();
  void RemoveMember(GameNodeRep *p_node);
  void RemoveAction(int which);

public:
  Game GetGame() const;
  int GetNumber() const { return m_number; }
  GamePlayer GetPlayer() const;
  const std::string &GetLabel() const { return m_label; }
  void SetLabel(const std::string &p_label) { m_label = p_label; }
  bool IsChanceInfoset() const;

  int NumActions() const { return m_actions.Length(); }
  GameAction GetAction(int i) const { return m_actions[i]; }
  GameActionIterator Actions() const { return GameActionIterator(m_actions); }
  int NumMembers() const { return m_members.Length(); }
  GameNode GetMember(int i) const;

  // Chance sets: the probability of action i; IndexException outside (and
  // for every position of a personal set).
  const Number &GetActionProb(int i) const { return m_probs[i]; }
  template <class T> T GetActionProb(int i) const;
  void SetActionProb(int i, const std::string &p_value);

  void SetPlayer(GamePlayer p_player);
  GameAction InsertAction(GameAction p_where);
  void Reveal(GamePlayer p_player);
  bool Precedes(GameNode p_node) const;
};

class GameStrategyRep : public GameObject {
  friend class GameRep;
  friend class GamePlayerRep;
  friend class PureStrategyProfile;

  int m_number = 0;
  int m_id = 0;
  GamePlayerRep *m_player;
  long m_offset = 0;
  std::string m_label;
  Array<int> m_behav;

  explicit GameStrategyRep(GamePlayerRep *p_player) : m_player(p_player) {}

public:
  ~GameStrategyRep() override = default;

  const std::string &GetLabel() const { return m_label; }
  void SetLabel(const std::string &p_label) { m_label = p_label; }
  GamePlayer GetPlayer() const;
  int GetNumber() const { return m_number; }
  int GetId() const { return m_id; }
  // The strategy's term of a contingency index (0 in a tree game).
  long GetOffset() const { return m_offset; }
  // Tree games: per information set of the player, the action chosen, 0
  // where the strategy chooses none. Empty for a table game.
  const Array<int> &GetBehavior() const { return m_behav; }
  // Table games only (UndefinedException on a tree); a player keeps at least
  // one strategy.
  void DeleteStrategy();
};

class GamePlayerRep : public GameObject {
  friend class GamePlayerPeer; // lets the tests count reduced strategies
  friend class GameRep;
  friend class PureBehavProfile;
  friend class GameNodeRep;
  friend class GameInfosetRep;
  friend class GameStrategyRep;

  GameRep *m_game;
  int m_number;
  std::string m_label;
  ElementArray<GameInfosetRep> m_infosets;
  ElementArray<GameStrategyRep> m_strategies;

  GamePlayerRep(GameRep *p_game, int p_number) : m_game(p_game), m_number(p_number) {}
  GamePlayerRep(GameRep *p_game, int p_number, int p_strategies);
  ~GamePlayerRep() override = default;

  void MakeStrategy();
  // At most p_limit strategies, else TableSizeException; p_positions gives
  // each node's position among its siblings, by canonical node number.
  void MakeReducedStrats(GameNodeRep *n, GameNodeRep *nn, long p_limit,
                         const std::vector<int> &p_positions);
  // The number of strategies MakeReducedStrats makes, capped at p_cap, from
  // one pass over the canonically numbered tree (p_nodes in preorder); -1
  // when the members of one of the player's sets differ in the player's
  // last own choice above them, where the sets alone do not tell it.
  long CountReducedStrats(const std::vector<GameNodeRep *> &p_nodes, long p_cap) const;
  void RenumberInfosets();
  // Takes the sets out of the list and renumbers the sets after the first
  // of them; the cost is the length of the list from that set on.
  void RemoveInfosets(const std::vector<GameInfosetRep *> &p_sets);
  // The set's position in the list (its number when the numbering is
  // current), 0 when it is not there.
  int PositionOf(const GameInfosetRep *p_set) const;
  // Releases the player with its information sets and strategies.
  void Release();

public:
  int GetNumber() const { return m_number; }
  Game GetGame() const;
  const std::string &GetLabel() const { return m_label; }
  void SetLabel(const std::string &p_label) { m_label = p_label; }
  bool IsChance() const { return m_number == 0; }

  int NumInfosets() const { return m_infosets.Length(); }
  GameInfoset GetInfoset(int i) const { return m_infosets[i]; }
  GameInfosetIterator Infosets() const { return GameInfosetIterator(m_infosets); }

  int NumStrategies() const { return m_strategies.Length(); }
  GameStrategy GetStrategy(int i) const { return m_strategies[i]; }
  GameStrategyIterator Strategies() const { return GameStrategyIterator(m_strategies); }
  // Table games only (UndefinedException on a tree): appends a strategy with
  // an empty label; every contingency with it starts without outcome.
  GameStrategy NewStrategy();
};

class GameNodeRep : public GameObject {
  friend class GameRep;
  friend class GameInfosetRep;
  friend class GameActionRep;
  friend class GamePlayerRep;
  friend class PureBehavProfile;

  int number = 0;
  GameRep *m_efg;
  std::string m_label;
  GameInfosetRep *infoset = nullptr;
  GameNodeRep *m_parent;
  GameOutcomeRep *outcome = nullptr;
  ElementArray<GameNodeRep> children;
  GameNodeRep *whichbranch = nullptr, *ptr = nullptr;
  // The node's position among its set's members when last known; checked
  // before use.
  mutable int m_memberHint = 0;

  GameNodeRep(GameRep *p_efg, GameNodeRep *p_parent) : m_efg(p_efg), m_parent(p_parent) {}
  ~GameNodeRep() override = default;

  void DeleteOutcome(GameOutcomeRep *outc);
  void CopySubtree(GameNodeRep *src, GameNodeRep *stop);
  int PositionInParent() const;

public:
  // Appends the nodes of the subtree at p_root in preorder, children in
  // action order, iteratively.
  static void Preorder(GameNodeRep *p_root, std::vector<GameNodeRep *> &p_nodes);

  Game GetGame() const;
  const std::string &GetLabel() const { return m_label; }
  void SetLabel(const std::string &p_label) { m_label = p_label; }
  int GetNumber() const { return number; }

  int NumChildren() const { return children.Length(); }
  GameNode GetChild(int i) const { return children[i]; }
  GameNode GetParent() const { return m_parent; }
  bool IsTerminal() const { return children.Length() == 0; }
  GameNode GetNextSibling() const;
  GameNode GetPriorSibling() const;

  GameInfoset GetInfoset() const { return infoset; }
  GamePlayer GetPlayer() const;
  // The node's position among its set's members (0 for a terminal node);
  // constant time.
  int NumberInInfoset() const;

  GameOutcome GetOutcome() const { return outcome; }
  // Attaches the outcome (a null handle detaches); MismatchException for an
  // outcome of another game.
  void SetOutcome(const GameOutcome &p_outcome);

  GameAction GetPriorAction() const;
  bool IsSuccessorOf(GameNode p_node) const;
  // Walks the subtree once.
  bool IsSubgameRoot() const;

  void SetInfoset(GameInfoset p_infoset);
  GameInfoset LeaveInfoset();

  GameInfoset AppendMove(GamePlayer p_player, int p_actions);
  GameInfoset AppendMove(GameInfoset p_infoset);
  GameInfoset InsertMove(GamePlayer p_player, int p_actions);
  GameInfoset InsertMove(GameInfoset p_infoset);
  void DeleteTree();
  void DeleteParent();
  void CopyTree(GameNode p_src);
  void MoveTree(GameNode p_src);
};

//========================================================================
//                              The game
//========================================================================

class GameRep : public GameObject {
  friend class GameNodeRep;
  friend class GameInfosetRep;
  friend class GameActionRep;
  friend class GamePlayerRep;
  friend class GameStrategyRep;
  friend class GameOutcomeRep;
  friend class PureStrategyProfile;
  friend class PureBehavProfile;

protected:
  mutable bool m_computedValues;
  std::string m_title, m_comment;
  ElementArray<GamePlayerRep> m_players;
  GamePlayerRep *m_chance;
  ElementArray<GameOutcomeRep> m_outcomes;
  GameNodeRep *m_root;
  ElementArray<GameOutcomeRep> m_results;

  // Appends p_count new outcomes, numbered on from the last, made at once
  // side by side in one piece of storage.
  void AppendOutcomes(int p_count);
  void NumberNodes(GameNodeRep *n, int &index);
  void IndexStrategies();
  void RebuildTable();
  // p_count of every information set, by player.
  template <class Count> PVector<int> CountPerInfoset(Count p_count) const;

public:
  // The largest number of contingencies of a table: 2^28 cells (2 GiB of
  // cell pointers); and the largest number of strategies of all players
  // together: 2^20.
  static constexpr long MaxTableCells = 1L << 28;
  static constexpr long MaxStrategies = 1L << 20;
  // The largest number of entries (strategies times information sets) of
  // one player's reduced strategies: 2^26 (256 MiB of choices).
  static constexpr long MaxStrategyEntries = 1L << 26;

  // An empty tree: the chance player and a terminal root, no players.
  GameRep();
  // A table with dim[pl] strategies for player pl; IndexException when dim
  // does not start at index 1, ValueException for a count below 1,
  // TableSizeException beyond MaxTableCells or MaxStrategies.
  explicit GameRep(const Array<int> &dim);
  ~GameRep() override;

  // The game goes with its last handle.
  void DecRef() {
    if (--m_refCount == 0) {
      delete this;
    }
  }

  bool IsTree() const { return m_root != nullptr; }
  GameNode GetRoot() const {
    if (!m_root) {
      throw UndefinedException();
    }
    return m_root;
  }
  // The number of nodes; UndefinedException for a table.
  int NumNodes() const;

  const std::string &GetTitle() const { return m_title; }
  void SetTitle(const std::string &p_title) { m_title = p_title; }
  const std::string &GetComment() const { return m_comment; }
  void SetComment(const std::string &p_comment) { m_comment = p_comment; }

  int NumPlayers() const { return m_players.Length(); }
  GamePlayer GetPlayer(int pl) const { return m_players[pl]; }
  GamePlayerIterator Players() const { return GamePlayerIterator(m_players); }
  GamePlayer GetChance() const { return m_chance; }
  GamePlayer NewPlayer();

  int NumOutcomes() const { return m_outcomes.Length(); }
  GameOutcome GetOutcome(int i) const { return m_outcomes[i]; }
  // A table's outcome at a contingency index (PureStrategyProfile::GetIndex),
  // null where the cell has none; UndefinedException on a tree,
  // IndexException outside 1..the number of contingencies.
  GameOutcome GetCellOutcome(long p_index) const {
    if (m_root) {
      throw UndefinedException();
    }
    if (p_index < 1 || p_index > m_results.Length()) {
      throw IndexException();
    }
    return m_results.Items()[static_cast<size_t>(p_index - 1)];
  }
  // The outcomes of all cells in contingency index order (null where a cell
  // has none), as GetCellOutcome gives them one by one: for walks over a
  // whole table. UndefinedException on a tree.
  const std::vector<GameOutcomeRep *> &CellOutcomes() const {
    if (m_root) {
      throw UndefinedException();
    }
    return m_results.Items();
  }
  GameOutcome NewOutcome();
  void DeleteOutcome(const GameOutcome &p_outcome);

  void Canonicalize();
  Array<int> NumInfosets() const;
  GameInfoset GetInfoset(int p_index) const;
  PVector<int> NumActions() const;
  GameAction GetAction(int p_index) const;
  PVector<int> NumMembers() const;
  Array<int> NumStrategies() const;
  GameStrategy GetStrategy(int p_index) const;
  int BehavProfileLength() const;
  int MixedProfileLength() const;

  void ClearComputedValues() const;
  // Builds the reduced strategic form of a tree (canonicalizing it first);
  // TableSizeException when it would exceed MaxTableCells contingencies,
  // MaxStrategies strategies or MaxStrategyEntries entries of one player;
  // the game is then left without them. The limits are checked first on
  // each player's number of strategies, counted in one pass over the tree
  // where the player's sets tell it (always with perfect recall), so that
  // a form beyond them costs no more than that pass.
  void BuildComputedValues();
  bool HasComputedValues() const { return m_computedValues; }

  // The game file writers and the copies (gamewrite.cc). Copy gives the
  // game that writing the whole game and reading it back would give.
  void WriteEfgFile(std::ostream &p_file) const;
  void WriteEfgFile(std::ostream &p_file, const GameNode &p_root) const;
  void WriteNfgFile(std::ostream &p_file) const;
  Game Copy() const;
  // The game that reading back WriteEfgFile(file, p_root) would give, built
  // directly from the tree: the same title, comment and players, the subtree
  // with its labels, and the numbers as the writer would write them.
  // UndefinedException for a table, MismatchException for a node of
  // another game.
  Game CopySubtree(const GameNode &p_root) const;

  bool IsConstSum() const;
  Rational GetMinPayoff(int pl) const;
  Rational GetMaxPayoff(int pl) const;
  // On false, s1 and s2 name the first failing pair of sets of one player
  // (by player, then the first set's position, then the second's). Time
  // and memory O(N log N) for N nodes.
  bool IsPerfectRecall() const;
  bool IsPerfectRecall(GameInfoset &s1, GameInfoset &s2) const;
  // Every node for which IsSubgameRoot() holds, in preorder, from one pass
  // over the tree; UndefinedException for a table.
  std::vector<GameNode> SubgameRoots() const;
};

} // namespace Zelvon

#include "libzelvon/pureprof.h"

#endif // ZELVON_LIBZELVON_GAME_H
