// The game model: construction, release, numbering, editing, tree queries and
// the strategic form.

#include "libzelvon/game.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <new>
#include <unordered_map>
#include <unordered_set>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace Zelvon {

namespace {

// Thrown by the constant-sum walk of a tree; never leaves this file.
class NotZeroSumException : public Exception {
public:
  std::string GetDescription() const override { return "Game is not constant sum"; }
};

template <class T> T NumberAs(const Number &n);
template <> Rational NumberAs<Rational>(const Number &n) {
  const Rational &r = n;
  return r;
}
template <> double NumberAs<double>(const Number &n) {
  const double &d = n;
  return d;
}
template <> std::string NumberAs<std::string>(const Number &n) { return n.Text(); }

// The text of the rational 1/n.
std::string UniformProbText(int n) { return (n == 1) ? "1" : "1/" + std::to_string(n); }

// The number of contingencies for the given strategy counts; ValueException
// for a count below 1, TableSizeException beyond the limit.
long TableSize(const std::vector<long> &p_counts) {
  long cells = 1, strategies = 0;
  for (long count : p_counts) {
    if (count < 1) {
      throw ValueException();
    }
    strategies += count;
    if (cells > GameRep::MaxTableCells / count || strategies > GameRep::MaxStrategies) {
      throw TableSizeException();
    }
    cells *= count;
  }
  return cells;
}

} // namespace

//========================================================================
//                              Outcomes
//========================================================================

namespace {

// Storage for objects made by the million, carved in turn from blocks of
// growing size (each thread fills blocks of its own, one per object size).
// Every object is preceded by a word naming its block; a block is released
// when the objects in it are all gone and no thread fills it any more (and
// filled again when they are gone before it is full), so the storage of one
// object is not reused before that of its whole block.
// Under AddressSanitizer every object is allocated alone, so that use after
// release and leaks stay visible.
constexpr size_t kWord = sizeof(void *);
constexpr size_t kMaxSlot = 1024;
constexpr size_t kFirstBlock = 16 << 10;
constexpr size_t kLastBlock = 32 << 20;

struct StorageBlock {
  std::atomic<long> m_holds; // the objects in it, plus one while being filled
  size_t m_bytes;            // the whole block, header included
};

// The block being filled with objects of one size; all zero at first (the
// next block then has kFirstBlock bytes).
struct BlockCursor {
  StorageBlock *m_block;
  char *m_next, *m_end;
  size_t m_nextBytes;
};

// Trivial, so that it is reached without a guard and at a fixed place; its
// blocks are retired when the thread ends.
struct ThreadCursors {
  BlockCursor m_bySize[kMaxSlot / kWord + 1];
  bool m_registered;
};

__attribute__((tls_model("initial-exec"))) thread_local ThreadCursors t_cursors;

// Blocks of a huge page or more start on a huge page and ask for huge pages:
// filling one then costs a page fault per 2 MiB instead of one per 4 KiB.
// Only a hint; the bytes are the same.
constexpr size_t kHugePage = 2 << 20;

void AdviseHugePages([[maybe_unused]] void *p_start, [[maybe_unused]] size_t p_bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t page = 4096;
  const auto start = reinterpret_cast<std::uintptr_t>(p_start);
  const std::uintptr_t last = (start + p_bytes + page - 1) & ~(page - 1);
  madvise(p_start, last - start, MADV_HUGEPAGE);
#endif
}

[[maybe_unused]] StorageBlock *NewBlock(size_t p_bytes) {
  StorageBlock *block;
  if (p_bytes >= kHugePage) {
    block = static_cast<StorageBlock *>(::operator new(p_bytes, std::align_val_t(kHugePage)));
    AdviseHugePages(block, p_bytes);
  } else {
    block = static_cast<StorageBlock *>(::operator new(p_bytes));
  }
  block->m_holds.store(1, std::memory_order_relaxed);
  block->m_bytes = p_bytes;
  return block;
}

void DropBlock(StorageBlock *p_block) {
  if (p_block->m_holds.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    if (p_block->m_bytes >= kHugePage) {
      ::operator delete(p_block, std::align_val_t(kHugePage));
    } else {
      ::operator delete(p_block);
    }
  }
}

void RetireCursor(BlockCursor &p_cursor) {
  if (p_cursor.m_block != nullptr) {
    DropBlock(p_cursor.m_block);
  }
  p_cursor.m_block = nullptr;
  p_cursor.m_next = p_cursor.m_end = nullptr;
}

struct CursorsRelease {
  ~CursorsRelease() {
    for (BlockCursor &cursor : t_cursors.m_bySize) {
      RetireCursor(cursor);
    }
  }
};

void *AllocateInBlock(size_t p_bytes) {
  const size_t slot = (p_bytes + 2 * kWord - 1) / kWord * kWord;
#if !defined(__SANITIZE_ADDRESS__)
  if (slot <= kMaxSlot) {
    if (!t_cursors.m_registered) {
      static thread_local CursorsRelease release;
      (void)&release;
      t_cursors.m_registered = true;
    }
    BlockCursor &cursor = t_cursors.m_bySize[slot / kWord];
    if (cursor.m_next != nullptr && static_cast<size_t>(cursor.m_end - cursor.m_next) < slot &&
        cursor.m_block->m_holds.load(std::memory_order_acquire) == 1) {
      // Every object of the block is gone: it is filled again.
      cursor.m_next = reinterpret_cast<char *>(cursor.m_block) + sizeof(StorageBlock);
    }
    if (cursor.m_next == nullptr || static_cast<size_t>(cursor.m_end - cursor.m_next) < slot) {
      const size_t bytes = cursor.m_nextBytes == 0 ? kFirstBlock : cursor.m_nextBytes;
      StorageBlock *block = NewBlock(bytes);
      const size_t nextBytes = std::min(2 * bytes, kLastBlock);
      RetireCursor(cursor);
      cursor.m_block = block;
      cursor.m_next = reinterpret_cast<char *>(block) + sizeof(StorageBlock);
      cursor.m_end = reinterpret_cast<char *>(block) + block->m_bytes;
      cursor.m_nextBytes = nextBytes;
    }
    char *place = cursor.m_next;
    cursor.m_next += slot;
    cursor.m_block->m_holds.fetch_add(1, std::memory_order_relaxed);
    *reinterpret_cast<StorageBlock **>(place) = cursor.m_block;
    return place + kWord;
  }
#endif
  char *place = static_cast<char *>(::operator new(slot));
  *reinterpret_cast<StorageBlock **>(place) = nullptr;
  return place + kWord;
}

// Storage for p_count objects of p_bytes each, side by side in one block of
// their own made at once (each object alone under AddressSanitizer); p_make
// is called with the place of each in turn and must not throw.
template <class Make> void AllocateRun(size_t p_bytes, size_t p_count, Make p_make) {
  [[maybe_unused]] const size_t slot = (p_bytes + 2 * kWord - 1) / kWord * kWord;
#if !defined(__SANITIZE_ADDRESS__)
  if (p_count > 1) {
    StorageBlock *block = NewBlock(sizeof(StorageBlock) + p_count * slot);
    block->m_holds.store(static_cast<long>(p_count), std::memory_order_relaxed);
    char *place = reinterpret_cast<char *>(block) + sizeof(StorageBlock);
    for (size_t k = 0; k < p_count; k++, place += slot) {
      *reinterpret_cast<StorageBlock **>(place) = block;
      p_make(place + kWord);
    }
    return;
  }
#endif
  for (size_t k = 0; k < p_count; k++) {
    p_make(AllocateInBlock(p_bytes));
  }
}

void ReleaseFromBlock(void *p_object) {
  char *place = static_cast<char *>(p_object) - kWord;
  StorageBlock *block = *reinterpret_cast<StorageBlock **>(place);
  if (block == nullptr) {
    ::operator delete(place);
  } else {
    DropBlock(block);
  }
}

// Where an outcome's own payoffs start, behind the outcome.
constexpr size_t kPayoffsOffset =
    (sizeof(GameOutcomeRep) + alignof(Number) - 1) / alignof(Number) * alignof(Number);

} // namespace

size_t GameOutcomeRep::StorageSize(size_t p_size, int p_players) {
  return std::max(p_size, kPayoffsOffset) +
         sizeof(Number) * static_cast<size_t>(std::max(p_players, 0));
}

void *GameOutcomeRep::operator new(size_t p_size, int p_players) {
  return AllocateInBlock(StorageSize(p_size, p_players));
}

void GameOutcomeRep::operator delete(void *p_outcome) { ReleaseFromBlock(p_outcome); }

void GameOutcomeRep::operator delete(void *p_outcome, int) { ReleaseFromBlock(p_outcome); }

Number *GameOutcomeRep::InlinePayoffs() {
  return reinterpret_cast<Number *>(reinterpret_cast<char *>(this) + kPayoffsOffset);
}

GameOutcomeRep::GameOutcomeRep(GameRep *p_game, int p_number)
    : m_game(p_game), m_number(p_number), m_numPayoffs(p_game->NumPlayers()),
      m_payoffs(InlinePayoffs()) {
  for (int pl = 0; pl < m_numPayoffs; pl++) {
    new (m_payoffs + pl) Number();
  }
}

GameOutcomeRep::~GameOutcomeRep() { ReleasePayoffs(); }

void GameOutcomeRep::ReleasePayoffs() {
  if (m_payoffs == InlinePayoffs()) {
    for (int pl = 0; pl < m_numPayoffs; pl++) {
      m_payoffs[pl].~Number();
    }
  } else {
    delete[] m_payoffs;
  }
}

// A new player's payoff, 0: the payoffs move to storage of their own.
void GameOutcomeRep::AppendPayoff() {
  Number *payoffs = new Number[static_cast<size_t>(m_numPayoffs) + 1];
  std::move(m_payoffs, m_payoffs + m_numPayoffs, payoffs);
  ReleasePayoffs();
  m_payoffs = payoffs;
  m_numPayoffs++;
}

Game GameOutcomeRep::GetGame() const { return m_game; }

template <class T> T GameOutcomeRep::GetPayoff(int pl) const { return NumberAs<T>(GetPayoff(pl)); }
template Rational GameOutcomeRep::GetPayoff<Rational>(int) const;
template double GameOutcomeRep::GetPayoff<double>(int) const;
template std::string GameOutcomeRep::GetPayoff<std::string>(int) const;

void GameOutcomeRep::SetPayoff(int pl, const std::string &p_value) {
  if (pl < 1 || pl > m_numPayoffs) {
    throw IndexException();
  }
  m_payoffs[pl - 1] = p_value;
}

//========================================================================
//                     Actions, strategies, players
//========================================================================

GameInfoset GameActionRep::GetInfoset() const { return m_infoset; }

GamePlayer GameStrategyRep::GetPlayer() const { return m_player; }

GamePlayerRep::GamePlayerRep(GameRep *p_game, int p_number, int p_strategies)
    : m_game(p_game), m_number(p_number) {
  for (int j = 1; j <= p_strategies; j++) {
    GameStrategyRep *strategy = new GameStrategyRep(this);
    strategy->m_number = j;
    m_strategies.Append(strategy);
  }
}

Game GamePlayerRep::GetGame() const { return m_game; }

void GamePlayerRep::RenumberInfosets() {
  for (int i = 1; i <= m_infosets.Length(); i++) {
    m_infosets[i]->m_number = i;
  }
}

int GamePlayerRep::PositionOf(const GameInfosetRep *p_set) const {
  const int number = p_set->m_number;
  if (number >= 1 && number <= m_infosets.Length() && m_infosets[number] == p_set) {
    return number;
  }
  return m_infosets.Find(p_set);
}

void GamePlayerRep::RemoveInfosets(const std::vector<GameInfosetRep *> &p_sets) {
  int first = m_infosets.Length() + 1;
  for (const GameInfosetRep *set : p_sets) {
    const int position = PositionOf(set);
    if (position == 0) {
      throw IndexException();
    }
    first = std::min(first, position);
  }
  const std::unordered_set<const GameInfosetRep *> doomed(p_sets.begin(), p_sets.end());
  auto &sets = m_infosets.Items();
  sets.erase(std::remove_if(sets.begin() + (first - 1), sets.end(),
                            [&doomed](const GameInfosetRep *s) { return doomed.count(s) > 0; }),
             sets.end());
  for (int i = first; i <= m_infosets.Length(); i++) {
    m_infosets[i]->m_number = i;
  }
}

//========================================================================
//                          Information sets
//========================================================================

GameInfosetRep::GameInfosetRep(GameRep *p_efg, int p_number, GamePlayerRep *p_player, int p_actions)
    : m_efg(p_efg), m_number(p_number), m_player(p_player) {
  for (int a = 1; a <= p_actions; a++) {
    m_actions.Append(new GameActionRep(a, "", this));
  }
  p_player->m_infosets.Append(this);
  if (p_player->IsChance()) {
    const std::string prob = UniformProbText(p_actions);
    for (int a = 1; a <= p_actions; a++) {
      m_probs.Append(Number(prob));
    }
  }
}

Game GameInfosetRep::GetGame() const { return m_efg; }
GamePlayer GameInfosetRep::GetPlayer() const { return m_player; }
bool GameInfosetRep::IsChanceInfoset() const { return m_player->IsChance(); }
GameNode GameInfosetRep::GetMember(int i) const { return m_members[i]; }

template <class T> T GameInfosetRep::GetActionProb(int i) const { return NumberAs<T>(m_probs[i]); }
template Rational GameInfosetRep::GetActionProb<Rational>(int) const;
template double GameInfosetRep::GetActionProb<double>(int) const;
template std::string GameInfosetRep::GetActionProb<std::string>(int) const;

void GameInfosetRep::AddMember(GameNodeRep *p_node) {
  p_node->m_memberHint = m_members.Append(p_node);
}

void GameInfosetRep::IndexMembers() const {
  for (int m = 1; m <= m_members.Length(); m++) {
    m_members[m]->m_memberHint = m;
  }
}

void GameInfosetRep::RemoveMember(GameNodeRep *p_node) {
  const int where = (p_node->infoset == this) ? p_node->NumberInInfoset() : m_members.Find(p_node);
  if (where == 0) {
    throw IndexException();
  }
  m_members.Remove(where);
  for (int m = where; m <= m_members.Length(); m++) {
    m_members[m]->m_memberHint = m;
  }
  if (m_members.Length() == 0) {
    m_player->RemoveInfosets({this});
    Release();
  }
}

void GameInfosetRep::RemoveAction(int which) {
  if (which < 1 || which > m_actions.Length()) {
    throw IndexException();
  }
  GameActionRep *action = m_actions.Remove(which);
  action->Invalidate();
  for (int a = which; a <= m_actions.Length(); a++) {
    m_actions[a]->m_number = a;
  }
  if (m_player->IsChance()) {
    m_probs.Remove(which);
  }
}

void GameInfosetRep::SetActionProb(int i, const std::string &p_value) {
  if (i < 1 || i > m_probs.Length()) {
    throw IndexException();
  }
  m_probs[i] = p_value;
  m_efg->ClearComputedValues();
}

void GameInfosetRep::SetPlayer(GamePlayer p_player) {
  GamePlayerRep *player = Deref(p_player);
  if (player->m_game != m_efg) {
    throw MismatchException();
  }
  if (m_player->IsChance() || player->IsChance()) {
    throw UndefinedException();
  }
  if (player == m_player) {
    return;
  }
  GamePlayerRep *old = m_player;
  old->m_infosets.Remove(old->m_infosets.Find(this));
  m_player = player;
  player->m_infosets.Append(this);
  old->RenumberInfosets();
  player->RenumberInfosets();
  m_efg->ClearComputedValues();
}

GameAction GameInfosetRep::InsertAction(GameAction p_where) {
  if (p_where && Deref(p_where)->m_infoset != this) {
    throw MismatchException();
  }
  const int where = p_where ? p_where->m_number : m_actions.Length() + 1;
  GameActionRep *action = new GameActionRep(where, "", this);
  m_actions.Insert(action, where);
  if (m_player->IsChance()) {
    m_probs.Insert(Number(), where);
  }
  for (int a = 1; a <= m_actions.Length(); a++) {
    m_actions[a]->m_number = a;
  }
  for (GameNodeRep *member : m_members.Items()) {
    member->children.Insert(new GameNodeRep(m_efg, member), where);
  }
  m_efg->ClearComputedValues();
  return action;
}

void GameInfosetRep::Reveal(GamePlayer p_player) {
  GamePlayerRep *player = Deref(p_player);
  for (GameActionRep *action : std::vector<GameActionRep *>(m_actions.Items())) {
    // The player's sets as this action's pass begins; sets that the pass
    // empties become invalid and are skipped.
    const std::vector<GameInfoset> sets(player->m_infosets.Items().begin(),
                                        player->m_infosets.Items().end());
    for (const GameInfoset &set : sets) {
      GameInfosetRep *infoset = set;
      if (!infoset->IsValid()) {
        continue;
      }
      const std::vector<GameNodeRep *> members(infoset->m_members.Items());
      GameInfoset newset;
      for (GameNodeRep *member : members) {
        if (action->Precedes(member)) {
          if (!newset) {
            newset = member->LeaveInfoset();
          } else {
            member->SetInfoset(newset);
          }
        }
      }
    }
  }
  m_efg->ClearComputedValues();
}

bool GameInfosetRep::Precedes(GameNode p_node) const {
  for (const GameNodeRep *node = Deref(p_node); node; node = node->m_parent) {
    if (node->infoset == this) {
      return true;
    }
  }
  return false;
}

//========================================================================
//                              Actions
//========================================================================

bool GameActionRep::Precedes(const GameNode &n) const {
  const GameNodeRep *node = Deref(n);
  while (node->m_parent) {
    const GameNodeRep *parent = node->m_parent;
    if (parent->infoset == m_infoset && m_number <= parent->children.Length() &&
        parent->children[m_number] == node) {
      return true;
    }
    node = parent;
  }
  return false;
}

void GameActionRep::DeleteAction() {
  GameInfosetRep *infoset = m_infoset;
  if (infoset->NumActions() == 1) {
    throw UndefinedException();
  }
  GameRep *efg = infoset->m_efg;
  const int where = m_number;
  const std::vector<GameNode> members(infoset->m_members.Items().begin(),
                                      infoset->m_members.Items().end());
  infoset->RemoveAction(where); // this action is released here
  for (const GameNode &handle : members) {
    GameNodeRep *member = handle;
    if (!member->IsValid()) {
      continue; // cut away below an earlier member
    }
    GameNodeRep *child = member->children[where];
    child->DeleteTree();
    member->children.Remove(where);
    child->Invalidate();
  }
  efg->ClearComputedValues();
}

//========================================================================
//                               Nodes
//========================================================================

void GameNodeRep::Preorder(GameNodeRep *p_root, std::vector<GameNodeRep *> &p_nodes) {
  std::vector<GameNodeRep *> stack{p_root};
  while (!stack.empty()) {
    GameNodeRep *node = stack.back();
    stack.pop_back();
    p_nodes.push_back(node);
    const auto &kids = node->children.Items();
    stack.insert(stack.end(), kids.rbegin(), kids.rend());
  }
}

Game GameNodeRep::GetGame() const { return m_efg; }

GamePlayer GameNodeRep::GetPlayer() const {
  return infoset ? GamePlayer(infoset->m_player) : GamePlayer();
}

int GameNodeRep::NumberInInfoset() const {
  if (!infoset) {
    return 0;
  }
  const ElementArray<GameNodeRep> &members = infoset->m_members;
  if (m_memberHint < 1 || m_memberHint > members.Length() || members[m_memberHint] != this) {
    m_memberHint = members.Find(this);
  }
  return m_memberHint;
}

int GameNodeRep::PositionInParent() const { return m_parent->children.Find(this); }

GameNode GameNodeRep::GetNextSibling() const {
  if (!m_parent) {
    return nullptr;
  }
  const int p = PositionInParent();
  return (p == m_parent->children.Length()) ? nullptr : m_parent->children[p + 1];
}

GameNode GameNodeRep::GetPriorSibling() const {
  if (!m_parent) {
    return nullptr;
  }
  const int p = PositionInParent();
  return (p == 1) ? nullptr : m_parent->children[p - 1];
}

void GameNodeRep::SetOutcome(const GameOutcome &p_outcome) {
  if (p_outcome && Deref(p_outcome)->m_game != m_efg) {
    throw MismatchException();
  }
  if (outcome != p_outcome) {
    outcome = p_outcome;
    m_efg->ClearComputedValues();
  }
}

GameAction GameNodeRep::GetPriorAction() const {
  if (!m_parent) {
    return nullptr;
  }
  const GameInfosetRep *set = m_parent->infoset;
  for (int i = 1; i <= set->m_actions.Length() && i <= m_parent->children.Length(); i++) {
    if (m_parent->children[i] == this) {
      return set->m_actions[i];
    }
  }
  return nullptr;
}

bool GameNodeRep::IsSuccessorOf(GameNode p_node) const {
  const GameNodeRep *target = p_node;
  for (const GameNodeRep *node = this; node; node = node->m_parent) {
    if (node == target) {
      return true;
    }
  }
  return false;
}

// Every personal set met below a subgame root has all its members there: so
// the walk counts the members it meets of each set.
bool GameNodeRep::IsSubgameRoot() const {
  if (children.Length() == 0 || infoset->m_members.Length() > 1) {
    return false;
  }
  std::unordered_map<const GameInfosetRep *, int> met;
  std::vector<const GameNodeRep *> stack{this};
  while (!stack.empty()) {
    const GameNodeRep *node = stack.back();
    stack.pop_back();
    if (node->infoset && !node->infoset->m_player->IsChance()) {
      met[node->infoset]++;
    }
    stack.insert(stack.end(), node->children.Items().begin(), node->children.Items().end());
  }
  for (const auto &entry : met) {
    if (entry.second != entry.first->m_members.Length()) {
      return false;
    }
  }
  return true;
}

void GameNodeRep::SetInfoset(GameInfoset p_infoset) {
  GameInfosetRep *set = Deref(p_infoset);
  if (set->m_efg != m_efg) {
    throw MismatchException();
  }
  if (!infoset || infoset == set) {
    return;
  }
  if (set->m_actions.Length() != children.Length()) {
    throw MismatchException();
  }
  infoset->RemoveMember(this);
  set->AddMember(this);
  infoset = set;
  m_efg->ClearComputedValues();
}

GameInfoset GameNodeRep::LeaveInfoset() {
  if (!infoset) {
    return nullptr;
  }
  if (infoset->m_members.Length() == 1) {
    return infoset;
  }
  GameInfosetRep *old = infoset;
  GamePlayerRep *player = old->m_player;
  old->RemoveMember(this);
  infoset = new GameInfosetRep(m_efg, player->m_infosets.Length() + 1, player, children.Length());
  infoset->AddMember(this);
  for (int a = 1; a <= old->m_actions.Length(); a++) {
    infoset->m_actions[a]->m_label = old->m_actions[a]->m_label;
  }
  m_efg->ClearComputedValues();
  return infoset;
}

GameInfoset GameNodeRep::AppendMove(GameInfoset p_infoset) {
  if (children.Length() > 0) {
    throw UndefinedException();
  }
  GameInfosetRep *set = Deref(p_infoset);
  if (set->m_efg != m_efg) {
    throw MismatchException();
  }
  infoset = set;
  set->AddMember(this);
  for (int a = 1; a <= set->m_actions.Length(); a++) {
    children.Append(new GameNodeRep(m_efg, this));
  }
  m_efg->ClearComputedValues();
  return infoset;
}

GameInfoset GameNodeRep::AppendMove(GamePlayer p_player, int p_actions) {
  if (p_actions < 1 || children.Length() > 0) {
    throw UndefinedException();
  }
  GamePlayerRep *player = Deref(p_player);
  if (player->m_game != m_efg) {
    throw MismatchException();
  }
  return AppendMove(new GameInfosetRep(m_efg, player->m_infosets.Length() + 1, player, p_actions));
}

GameInfoset GameNodeRep::InsertMove(GameInfoset p_infoset) {
  GameInfosetRep *set = Deref(p_infoset);
  if (set->m_efg != m_efg) {
    throw MismatchException();
  }
  GameNodeRep *move = new GameNodeRep(m_efg, m_parent);
  move->infoset = set;
  set->AddMember(move);
  if (m_parent) {
    m_parent->children[PositionInParent()] = move;
  } else {
    m_efg->m_root = move;
  }
  move->children.Append(this);
  for (int a = 2; a <= set->m_actions.Length(); a++) {
    move->children.Append(new GameNodeRep(m_efg, move));
  }
  m_parent = move;
  m_efg->ClearComputedValues();
  return p_infoset;
}

GameInfoset GameNodeRep::InsertMove(GamePlayer p_player, int p_actions) {
  if (p_actions < 1) {
    throw UndefinedException();
  }
  GamePlayerRep *player = Deref(p_player);
  if (player->m_game != m_efg) {
    throw MismatchException();
  }
  return InsertMove(new GameInfosetRep(m_efg, player->m_infosets.Length() + 1, player, p_actions));
}

void GameNodeRep::CopyTree(GameNode p_src) {
  GameNodeRep *src = Deref(p_src);
  if (src->m_efg != m_efg) {
    throw MismatchException();
  }
  if (src == this || children.Length() > 0 || src->children.Length() == 0) {
    return;
  }
  AppendMove(src->infoset);
  for (int i = 1; i <= src->children.Length(); i++) {
    children[i]->CopySubtree(src->children[i], this);
  }
  m_efg->ClearComputedValues();
}

void GameNodeRep::CopySubtree(GameNodeRep *p_src, GameNodeRep *p_stop) {
  // Preorder over (target, source) pairs, so that copies join their sets in
  // the order a recursive copy would give.
  std::vector<std::pair<GameNodeRep *, GameNodeRep *>> stack{{this, p_src}};
  while (!stack.empty()) {
    GameNodeRep *target = stack.back().first;
    GameNodeRep *src = stack.back().second;
    stack.pop_back();
    if (src == p_stop) {
      target->outcome = p_stop->outcome;
      continue;
    }
    if (src->children.Length() > 0) {
      target->AppendMove(src->infoset);
      for (int i = src->children.Length(); i >= 1; i--) {
        stack.emplace_back(target->children[i], src->children[i]);
      }
    }
    target->m_label = src->m_label;
    target->outcome = src->outcome;
  }
}

void GameNodeRep::MoveTree(GameNode p_src) {
  GameNodeRep *src = Deref(p_src);
  if (src->m_efg != m_efg) {
    throw MismatchException();
  }
  if (src == this || children.Length() > 0 || IsSuccessorOf(src)) {
    return;
  }
  if (src->m_parent == m_parent) {
    const int srcPos = src->PositionInParent(), pos = PositionInParent();
    m_parent->children[srcPos] = this;
    m_parent->children[pos] = src;
  } else {
    GameNodeRep *srcParent = src->m_parent, *parent = m_parent;
    const int srcPos = src->PositionInParent(), pos = PositionInParent();
    srcParent->children[srcPos] = this;
    parent->children[pos] = src;
    src->m_parent = parent;
    m_parent = srcParent;
  }
  m_label = "";
  outcome = nullptr;
  m_efg->ClearComputedValues();
}

void GameNodeRep::DeleteTree() {
  std::vector<GameNodeRep *> nodes;
  for (GameNodeRep *child : children.Items()) {
    Preorder(child, nodes);
  }
  // Take every node below out of its set in one pass per set; sets left
  // empty are removed from their players, which are renumbered once.
  const std::unordered_set<GameNodeRep *> doomed(nodes.begin(), nodes.end());
  std::vector<GameInfosetRep *> sets;
  std::unordered_set<GameInfosetRep *> seen;
  for (GameNodeRep *node : nodes) {
    if (node->infoset && seen.insert(node->infoset).second) {
      sets.push_back(node->infoset);
    }
    node->infoset = nullptr;
  }
  std::vector<GamePlayerRep *> players;
  std::unordered_map<GamePlayerRep *, std::vector<GameInfosetRep *>> emptied;
  for (GameInfosetRep *set : sets) {
    auto &members = set->m_members.Items();
    members.erase(std::remove_if(members.begin(), members.end(),
                                 [&doomed](GameNodeRep *m) { return doomed.count(m) > 0; }),
                  members.end());
    if (members.empty()) {
      std::vector<GameInfosetRep *> &list = emptied[set->m_player];
      if (list.empty()) {
        players.push_back(set->m_player);
      }
      list.push_back(set);
    } else {
      set->IndexMembers();
    }
  }
  for (GamePlayerRep *player : players) {
    player->RemoveInfosets(emptied[player]);
    for (GameInfosetRep *set : emptied[player]) {
      set->Release();
    }
  }
  for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
    (*node)->children.Clear();
    (*node)->Invalidate();
  }
  children.Clear();
  if (infoset) {
    GameInfosetRep *set = infoset;
    set->RemoveMember(this);
    infoset = nullptr;
  }
  outcome = nullptr;
  m_label = "";
  m_efg->ClearComputedValues();
}

void GameNodeRep::DeleteParent() {
  if (!m_parent) {
    return;
  }
  GameNodeRep *parent = m_parent;
  GameRep *efg = m_efg;
  parent->children.Remove(PositionInParent());
  parent->DeleteTree();
  m_parent = parent->m_parent;
  if (m_parent) {
    m_parent->children[parent->PositionInParent()] = this;
  } else {
    efg->m_root = this;
  }
  parent->Invalidate();
  efg->ClearComputedValues();
}

void GameNodeRep::DeleteOutcome(GameOutcomeRep *p_outcome) {
  std::vector<GameNodeRep *> nodes;
  Preorder(this, nodes);
  for (GameNodeRep *node : nodes) {
    if (node->outcome == p_outcome) {
      node->outcome = nullptr;
    }
  }
}

//========================================================================
//                              Release
//========================================================================

void GameInfosetRep::Release() {
  for (GameActionRep *action : m_actions.Items()) {
    action->Invalidate();
  }
  m_actions.Clear();
  m_members.Clear();
  Invalidate();
}

void GamePlayerRep::Release() {
  for (GameInfosetRep *infoset : m_infosets.Items()) {
    infoset->Release();
  }
  m_infosets.Clear();
  for (GameStrategyRep *strategy : m_strategies.Items()) {
    strategy->Invalidate();
  }
  m_strategies.Clear();
  Invalidate();
}

//========================================================================
//                       Construction and destruction
//========================================================================

GameRep::GameRep()
    : m_computedValues(false), m_chance(new GamePlayerRep(this, 0)), m_root(nullptr) {
  m_root = new GameNodeRep(this, nullptr);
}

GameRep::GameRep(const Array<int> &dim)
    : m_computedValues(true), m_chance(nullptr), m_root(nullptr) {
  if (dim.Length() > 0 && dim.First() != 1) {
    throw IndexException();
  }
  std::vector<long> counts;
  for (int pl = 1; pl <= dim.Length(); pl++) {
    counts.push_back(dim[pl]);
  }
  const long cells = TableSize(counts);
  for (int pl = 1; pl <= dim.Length(); pl++) {
    GamePlayerRep *player = new GamePlayerRep(this, pl, dim[pl]);
    player->m_label = std::to_string(pl);
    for (int st = 1; st <= dim[pl]; st++) {
      player->m_strategies[st]->m_label = std::to_string(st);
    }
    m_players.Append(player);
  }
  IndexStrategies();
  m_results.Items().assign(static_cast<size_t>(cells), nullptr);
}

GameRep::~GameRep() {
  // Release order: the tree, the chance player, the players, the outcomes.
  // Elements still held by handles stay behind as invalid objects.
  if (m_root) {
    std::vector<GameNodeRep *> nodes;
    GameNodeRep::Preorder(m_root, nodes);
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
      (*node)->children.Clear();
      (*node)->Invalidate();
    }
    m_root = nullptr;
  }
  if (m_chance) {
    m_chance->Release();
  }
  for (GamePlayerRep *player : m_players.Items()) {
    player->Release();
  }
  for (GameOutcomeRep *outcome : m_outcomes.Items()) {
    outcome->Invalidate();
  }
}

//========================================================================
//                    Players and outcomes of the game
//========================================================================

GamePlayer GameRep::NewPlayer() {
  GamePlayerRep *player;
  if (m_root) {
    player = new GamePlayerRep(this, m_players.Length() + 1);
  } else {
    player = new GamePlayerRep(this, m_players.Length() + 1, 1);
  }
  m_players.Append(player);
  for (GameOutcomeRep *outcome : m_outcomes.Items()) {
    outcome->AppendPayoff();
  }
  if (m_root) {
    ClearComputedValues();
  } else {
    IndexStrategies();
  }
  return player;
}

GameOutcome GameRep::NewOutcome() {
  GameOutcomeRep *outcome = new (NumPlayers()) GameOutcomeRep(this, m_outcomes.Length() + 1);
  m_outcomes.Append(outcome);
  return outcome;
}

void GameRep::AppendOutcomes(int p_count) {
  if (p_count <= 0) {
    return;
  }
  m_outcomes.Reserve(m_outcomes.Items().size() + static_cast<size_t>(p_count));
  AllocateRun(GameOutcomeRep::StorageSize(sizeof(GameOutcomeRep), NumPlayers()),
              static_cast<size_t>(p_count), [this](void *p_place) {
                m_outcomes.Append(new (p_place) GameOutcomeRep(this, m_outcomes.Length() + 1));
              });
}

void GameRep::DeleteOutcome(const GameOutcome &p_outcome) {
  GameOutcomeRep *outcome = Deref(p_outcome);
  const int where = m_outcomes.Find(outcome);
  if (where == 0) {
    throw IndexException();
  }
  if (m_root) {
    m_root->DeleteOutcome(outcome);
  } else {
    for (GameOutcomeRep *&cell : m_results.Items()) {
      if (cell == outcome) {
        cell = nullptr;
      }
    }
  }
  m_outcomes.Remove(where);
  outcome->Invalidate();
  for (int i = 1; i <= m_outcomes.Length(); i++) {
    m_outcomes[i]->m_number = i;
  }
  ClearComputedValues();
}

//========================================================================
//                 Canonical numbering, counts and indexing
//========================================================================

void GameRep::NumberNodes(GameNodeRep *n, int &index) {
  std::vector<GameNodeRep *> nodes;
  GameNodeRep::Preorder(n, nodes);
  for (GameNodeRep *node : nodes) {
    node->number = index++;
  }
}

void GameRep::Canonicalize() {
  if (!m_root) {
    return;
  }
  int index = 1;
  NumberNodes(m_root, index);
  std::vector<GamePlayerRep *> players{m_chance};
  players.insert(players.end(), m_players.Items().begin(), m_players.Items().end());
  for (GamePlayerRep *player : players) {
    // Node numbers are unique, so these orders are fully determined.
    for (GameInfosetRep *infoset : player->m_infosets.Items()) {
      auto &members = infoset->m_members.Items();
      std::sort(members.begin(), members.end(),
                [](const GameNodeRep *a, const GameNodeRep *b) { return a->number < b->number; });
      infoset->IndexMembers();
    }
    auto &sets = player->m_infosets.Items();
    std::sort(sets.begin(), sets.end(), [](const GameInfosetRep *a, const GameInfosetRep *b) {
      return a->m_members[1]->number < b->m_members[1]->number;
    });
    player->RenumberInfosets();
  }
}

int GameRep::NumNodes() const {
  if (!m_root) {
    throw UndefinedException();
  }
  std::vector<GameNodeRep *> nodes;
  GameNodeRep::Preorder(m_root, nodes);
  return static_cast<int>(nodes.size());
}

Array<int> GameRep::NumInfosets() const {
  if (!m_root) {
    throw UndefinedException();
  }
  Array<int> counts(static_cast<unsigned int>(m_players.Length()));
  for (int pl = 1; pl <= m_players.Length(); pl++) {
    counts[pl] = m_players[pl]->m_infosets.Length();
  }
  return counts;
}

template <class Count> PVector<int> GameRep::CountPerInfoset(Count p_count) const {
  PVector<int> counts(NumInfosets());
  for (int pl = 1; pl <= m_players.Length(); pl++) {
    const GamePlayerRep *player = m_players[pl];
    for (int iset = 1; iset <= player->m_infosets.Length(); iset++) {
      counts(pl, iset) = p_count(*player->m_infosets[iset]);
    }
  }
  return counts;
}

PVector<int> GameRep::NumActions() const {
  return CountPerInfoset([](const GameInfosetRep &p_set) { return p_set.m_actions.Length(); });
}

PVector<int> GameRep::NumMembers() const {
  return CountPerInfoset([](const GameInfosetRep &p_set) { return p_set.m_members.Length(); });
}

Array<int> GameRep::NumStrategies() const {
  Array<int> counts(static_cast<unsigned int>(m_players.Length()));
  for (int pl = 1; pl <= m_players.Length(); pl++) {
    counts[pl] = m_players[pl]->m_strategies.Length();
  }
  return counts;
}

int GameRep::BehavProfileLength() const {
  if (!m_root) {
    throw UndefinedException();
  }
  int length = 0;
  for (const GamePlayerRep *player : m_players.Items()) {
    for (const GameInfosetRep *infoset : player->m_infosets.Items()) {
      length += infoset->m_actions.Length();
    }
  }
  return length;
}

int GameRep::MixedProfileLength() const {
  int length = 0;
  for (const GamePlayerRep *player : m_players.Items()) {
    length += player->m_strategies.Length();
  }
  return length;
}

GameInfoset GameRep::GetInfoset(int p_index) const {
  if (!m_root) {
    throw UndefinedException();
  }
  int index = 1;
  for (GamePlayerRep *player : m_players.Items()) {
    for (GameInfosetRep *infoset : player->m_infosets.Items()) {
      if (index++ == p_index) {
        return infoset;
      }
    }
  }
  throw IndexException();
}

GameAction GameRep::GetAction(int p_index) const {
  int index = 1;
  for (GamePlayerRep *player : m_players.Items()) {
    for (GameInfosetRep *infoset : player->m_infosets.Items()) {
      for (GameActionRep *action : infoset->m_actions.Items()) {
        if (index++ == p_index) {
          return action;
        }
      }
    }
  }
  throw IndexException();
}

GameStrategy GameRep::GetStrategy(int p_index) const {
  int index = 1;
  for (GamePlayerRep *player : m_players.Items()) {
    for (GameStrategyRep *strategy : player->m_strategies.Items()) {
      if (index++ == p_index) {
        return strategy;
      }
    }
  }
  throw IndexException();
}

//========================================================================
//                          Tree structure queries
//========================================================================

bool GameRep::IsPerfectRecall() const {
  GameInfoset s1, s2;
  return IsPerfectRecall(s1, s2);
}

namespace {

// Each node's position in a preorder list of the tree: its number less one
// when the numbering is canonical, otherwise looked up.
class PreorderPositions {
public:
  explicit PreorderPositions(const std::vector<GameNodeRep *> &p_nodes) {
    for (size_t i = 0; i < p_nodes.size() && m_canonical; i++) {
      m_canonical = p_nodes[i]->GetNumber() == static_cast<int>(i) + 1;
    }
    if (!m_canonical) {
      m_lookup.reserve(p_nodes.size());
      for (size_t i = 0; i < p_nodes.size(); i++) {
        m_lookup[p_nodes[i]] = static_cast<int>(i);
      }
    }
  }
  int operator()(const GameNodeRep *p_node) const {
    return m_canonical ? p_node->GetNumber() - 1 : m_lookup.at(p_node);
  }

private:
  bool m_canonical = true;
  std::unordered_map<const GameNodeRep *, int> m_lookup;
};

// One player's histories: for every node, the player's sets met on the path
// above it, each with the action taken there, as a persistent segment tree
// over the set positions. Versions share structure, so the histories of all
// nodes take O(N log K) space. A leaf holds the action taken at the member
// that comes first in the set's member order, as the recall test reads it;
// an inner node holds the sum of its leaves' hashes, so that two histories
// are compared, and their first difference found, in O(log K).
class HistoryForest {
public:
  explicit HistoryForest(int p_sets) : m_sets(p_sets) { m_nodes.push_back(Node()); }

  static constexpr int Empty = 0;

  // The history extended by the choice of action at the member in position
  // member of the set at position set.
  int Extend(int p_version, int p_set, int p_action, int p_member) {
    return Insert(p_version, 1, m_sets, p_set, p_action, p_member);
  }

  bool Contains(int p_version, int p_set) const {
    int node = p_version, lo = 1, hi = m_sets;
    while (node != Empty && lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      if (p_set <= mid) {
        node = m_nodes[node].left;
        hi = mid;
      } else {
        node = m_nodes[node].right;
        lo = mid + 1;
      }
    }
    return node != Empty;
  }

  // The smallest set position at which the two histories differ (in the
  // presence of the set or in the action), or 0 when they are equal.
  int FirstDifference(int a, int b) const {
    if (m_nodes[a].hash == m_nodes[b].hash) {
      return 0;
    }
    int lo = 1, hi = m_sets;
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      if (m_nodes[m_nodes[a].left].hash != m_nodes[m_nodes[b].left].hash) {
        a = m_nodes[a].left;
        b = m_nodes[b].left;
        hi = mid;
      } else {
        a = m_nodes[a].right;
        b = m_nodes[b].right;
        lo = mid + 1;
      }
    }
    return lo;
  }

private:
  struct Node {
    int left = Empty, right = Empty;
    int member = 0; // leaves: the member's position in its set
    std::uint64_t hash = 0;
  };
  int m_sets;
  std::vector<Node> m_nodes;

  static std::uint64_t LeafHash(int p_set, int p_action) {
    std::uint64_t z =
        (static_cast<std::uint64_t>(p_set) << 32) ^ static_cast<std::uint64_t>(p_action);
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return (z ^ (z >> 31)) | 1;
  }

  int Insert(int p_node, int p_lo, int p_hi, int p_set, int p_action, int p_member) {
    if (p_lo == p_hi) {
      if (p_node != Empty && m_nodes[p_node].member < p_member) {
        return p_node;
      }
      Node leaf;
      leaf.member = p_member;
      leaf.hash = LeafHash(p_set, p_action);
      m_nodes.push_back(leaf);
      return static_cast<int>(m_nodes.size()) - 1;
    }
    const int mid = p_lo + (p_hi - p_lo) / 2;
    Node copy = m_nodes[p_node];
    if (p_set <= mid) {
      copy.left = Insert(copy.left, p_lo, mid, p_set, p_action, p_member);
    } else {
      copy.right = Insert(copy.right, mid + 1, p_hi, p_set, p_action, p_member);
    }
    if (copy.left == m_nodes[p_node].left && copy.right == m_nodes[p_node].right &&
        p_node != Empty) {
      return p_node;
    }
    copy.hash = m_nodes[copy.left].hash + m_nodes[copy.right].hash;
    m_nodes.push_back(copy);
    return static_cast<int>(m_nodes.size()) - 1;
  }
};

} // namespace

// The pair (iset1, iset2) fails when the members of iset2 do not all follow
// the same action of iset1 (or some follow it and others not), and when
// iset1 = iset2 follows itself. With each member's history of its player's
// choices above it, the sets iset1 that fail with iset2 are those where the
// members' histories differ, and iset2 itself when it is in one of them; so
// each set needs only the first difference of its members' histories.
bool GameRep::IsPerfectRecall(GameInfoset &s1, GameInfoset &s2) const {
  if (!m_root) {
    return true;
  }
  const int players = m_players.Length();
  std::vector<GameNodeRep *> nodes;
  GameNodeRep::Preorder(m_root, nodes);
  const PreorderPositions position(nodes);
  std::vector<HistoryForest> forests;
  for (const GamePlayerRep *player : m_players.Items()) {
    forests.emplace_back(std::max(1, player->m_infosets.Length()));
  }
  // The history of the mover at every personal decision node.
  std::vector<int> history(nodes.size(), HistoryForest::Empty);
  std::vector<int> current(players + 1, HistoryForest::Empty);
  struct Frame {
    const GameNodeRep *node;
    int next;   // the child to enter next
    int mover;  // personal player, 0 for chance
    int saved;  // the mover's history at the node
    int set;    // the node's set's position
    int member; // the node's position in its set
  };
  std::vector<Frame> stack;
  auto enter = [&](const GameNodeRep *node) {
    if (node->children.Length() == 0) {
      return;
    }
    const GameInfosetRep *set = node->infoset;
    const int mover = set->m_player->m_number;
    Frame frame{node, 1, mover, 0, 0, 0};
    if (mover != 0) {
      frame.saved = current[mover];
      frame.set = set->m_player->PositionOf(set);
      frame.member = node->NumberInInfoset();
      history[position(node)] = frame.saved;
    }
    stack.push_back(frame);
  };
  enter(m_root);
  while (!stack.empty()) {
    Frame &top = stack.back();
    if (top.next > top.node->children.Length()) {
      if (top.mover != 0) {
        current[top.mover] = top.saved;
      }
      stack.pop_back();
      continue;
    }
    const int action = top.next++;
    if (top.mover != 0) {
      current[top.mover] = forests[top.mover - 1].Extend(top.saved, top.set, action, top.member);
    }
    enter(top.node->children[action]);
  }

  for (int pl = 1; pl <= players; pl++) {
    const HistoryForest &forest = forests[pl - 1];
    const auto &sets = m_players[pl]->m_infosets.Items();
    const int none = std::numeric_limits<int>::max();
    int firstI = none, firstJ = none;
    for (int j = 1; j <= static_cast<int>(sets.size()); j++) {
      const auto &members = sets[j - 1]->m_members.Items();
      const int base = history[position(members.front())];
      int failing = none;
      for (const GameNodeRep *member : members) {
        const int version = history[position(member)];
        if (forest.Contains(version, j)) {
          failing = std::min(failing, j);
        }
        const int difference = forest.FirstDifference(base, version);
        if (difference != 0) {
          failing = std::min(failing, difference);
        }
      }
      if (failing < firstI) {
        firstI = failing;
        firstJ = j;
      }
    }
    if (firstI != none) {
      s1 = sets[firstI - 1];
      s2 = sets[firstJ - 1];
      return false;
    }
  }
  return true;
}

std::vector<GameNode> GameRep::SubgameRoots() const {
  if (!m_root) {
    throw UndefinedException();
  }
  // Preorder positions with the end of each subtree; a node roots a subgame
  // when every personal set met in its subtree has its first and last member
  // (in preorder) inside the subtree.
  std::vector<GameNodeRep *> nodes;
  GameNodeRep::Preorder(m_root, nodes);
  const int count = static_cast<int>(nodes.size());
  const PreorderPositions position(nodes);
  // Per player and set position: the first and last member in preorder.
  std::vector<std::vector<std::pair<int, int>>> span(m_players.Length() + 1);
  for (int pl = 1; pl <= m_players.Length(); pl++) {
    span[pl].assign(m_players[pl]->m_infosets.Length(), {count, -1});
  }
  std::vector<int> lo(count, count), hi(count, -1), last(count);
  for (int i = 0; i < count; i++) {
    last[i] = i;
    const GameInfosetRep *set = nodes[i]->infoset;
    if (set && !set->m_player->IsChance()) {
      auto &range = span[set->m_player->m_number][set->m_player->PositionOf(set) - 1];
      range.first = std::min(range.first, i);
      range.second = std::max(range.second, i);
    }
  }
  for (int i = 0; i < count; i++) {
    const GameInfosetRep *set = nodes[i]->infoset;
    if (set && !set->m_player->IsChance()) {
      const auto &range = span[set->m_player->m_number][set->m_player->PositionOf(set) - 1];
      lo[i] = range.first;
      hi[i] = range.second;
    }
  }
  for (int i = count - 1; i > 0; i--) {
    const int parent = position(nodes[i]->m_parent);
    lo[parent] = std::min(lo[parent], lo[i]);
    hi[parent] = std::max(hi[parent], hi[i]);
    last[parent] = std::max(last[parent], last[i]);
  }
  std::vector<GameNode> roots;
  for (int i = 0; i < count; i++) {
    const GameNodeRep *node = nodes[i];
    if (node->children.Length() > 0 && node->infoset->m_members.Length() == 1 && lo[i] >= i &&
        hi[i] <= last[i]) {
      roots.emplace_back(nodes[i]);
    }
  }
  return roots;
}

namespace {

// The payoff of the outcomes to player pl (0: to every player) that
// p_better prefers to all others; 0 without outcomes or players.
template <class Better>
Rational ExtremePayoff(const ElementArray<GameOutcomeRep> &p_outcomes, int p_players, int pl,
                       Better p_better) {
  if (p_outcomes.Length() == 0) {
    return Rational(0);
  }
  const int first = (pl == 0) ? 1 : pl, last = (pl == 0) ? p_players : pl;
  if (first > last) {
    return Rational(0);
  }
  Rational best = p_outcomes[1]->GetPayoff<Rational>(first);
  for (const GameOutcomeRep *outcome : p_outcomes.Items()) {
    for (int p = first; p <= last; p++) {
      const Rational payoff = outcome->GetPayoff<Rational>(p);
      if (p_better(payoff, best)) {
        best = payoff;
      }
    }
  }
  return best;
}

} // namespace

Rational GameRep::GetMaxPayoff(int pl) const {
  return ExtremePayoff(m_outcomes, m_players.Length(), pl, std::greater<Rational>());
}

Rational GameRep::GetMinPayoff(int pl) const {
  return ExtremePayoff(m_outcomes, m_players.Length(), pl, std::less<Rational>());
}

namespace {

// The exact sum of payoffs: in a long while every payoff added is a whole
// number that fits one (as_long's range, so that no sum of fewer than 2^31
// of them overflows), otherwise as a Rational.
class PayoffSum {
public:
  void Add(const Rational &p_payoff) {
    if (m_whole && p_payoff.denominator() == 1L && p_payoff.numerator().fits_in_long()) {
      m_wholeSum += p_payoff.numerator().as_long();
      return;
    }
    if (m_whole) {
      m_exact = Rational(m_wholeSum);
      m_whole = false;
    }
    m_exact += p_payoff;
  }
  bool Equals(const PayoffSum &p_other) const {
    if (m_whole && p_other.m_whole) {
      return m_wholeSum == p_other.m_wholeSum;
    }
    return Value() == p_other.Value();
  }

private:
  bool m_whole = true;
  long m_wholeSum = 0;
  Rational m_exact;

  Rational Value() const { return m_whole ? Rational(m_wholeSum) : m_exact; }
};

} // namespace

// The payoff sum of the subtree at p_root when every path below it adds up
// to the same total; NotZeroSumException otherwise. Post-order, iterative.
static Rational SubtreeSum(GameNodeRep *p_root, int p_players) {
  struct Frame {
    GameNodeRep *node;
    int next;
    Rational sum;
  };
  std::vector<Frame> stack;
  stack.push_back({p_root, 1, Rational(0)});
  Rational result(0);
  while (true) {
    Frame &top = stack.back();
    const GameNode node(top.node);
    if (top.next <= node->NumChildren()) {
      GameNodeRep *child = node->GetChild(top.next++);
      stack.push_back({child, 1, Rational(0)});
      continue;
    }
    Rational sum = top.sum;
    if (node->GetOutcome()) {
      const GameOutcome outcome = node->GetOutcome();
      for (int pl = 1; pl <= p_players; pl++) {
        sum += outcome->GetPayoff<Rational>(pl);
      }
    }
    stack.pop_back();
    if (stack.empty()) {
      result = sum;
      break;
    }
    Frame &parent = stack.back();
    if (parent.next == 2) {
      parent.sum = sum; // first child
    } else if (sum != parent.sum) {
      throw NotZeroSumException();
    }
  }
  return result;
}

bool GameRep::IsConstSum() const {
  if (m_root) {
    try {
      SubtreeSum(m_root, m_players.Length());
      return true;
    } catch (NotZeroSumException &) {
      return false;
    }
  }
  // A table: every cell sums to the total of the first one (0 when empty).
  bool first = true;
  PayoffSum total;
  for (const GameOutcomeRep *cell : m_results.Items()) {
    PayoffSum sum;
    if (cell) {
      for (int pl = 1; pl <= m_players.Length(); pl++) {
        sum.Add(cell->GetPayoff(pl));
      }
    }
    if (first) {
      total = sum;
      first = false;
    } else if (!sum.Equals(total)) {
      return false;
    }
  }
  return true;
}

//========================================================================
//                 Strategic form: computed values and tables
//========================================================================

void GameRep::IndexStrategies() {
  long stride = 1;
  int id = 1;
  for (GamePlayerRep *player : m_players.Items()) {
    for (int st = 1; st <= player->m_strategies.Length(); st++) {
      GameStrategyRep *strategy = player->m_strategies[st];
      strategy->m_number = st;
      strategy->m_offset = (st - 1) * stride;
    }
    stride *= player->m_strategies.Length();
  }
  for (GamePlayerRep *player : m_players.Items()) {
    for (GameStrategyRep *strategy : player->m_strategies.Items()) {
      strategy->m_id = id++;
    }
  }
}

void GameRep::RebuildTable() {
  const int n = m_players.Length();
  std::vector<long> counts, stride(n + 1, 1);
  for (int pl = 1; pl <= n; pl++) {
    counts.push_back(m_players[pl]->m_strategies.Length());
  }
  const long cells = TableSize(counts);
  for (int pl = 1; pl < n; pl++) {
    stride[pl + 1] = stride[pl] * counts[pl - 1];
  }
  std::vector<GameOutcomeRep *> table(static_cast<size_t>(cells), nullptr);
  // Odometer over all contingencies; a contingency's old cell is found
  // through the current offsets, its new cell through the current numbers.
  std::vector<int> position(n + 1, 1);
  while (true) {
    bool fresh = false;
    long oldIndex = 1, newIndex = 1;
    for (int pl = 1; pl <= n; pl++) {
      const GameStrategyRep *strategy = m_players[pl]->m_strategies[position[pl]];
      fresh = fresh || strategy->m_offset < 0;
      oldIndex += strategy->m_offset;
      newIndex += (strategy->m_number - 1) * stride[pl];
    }
    if (!fresh) {
      table[newIndex - 1] = m_results[static_cast<int>(oldIndex)];
    }
    int pl = 1;
    while (pl <= n && position[pl] == counts[pl - 1]) {
      position[pl++] = 1;
    }
    if (pl > n) {
      break;
    }
    position[pl]++;
  }
  m_results.Items().swap(table);
  IndexStrategies();
}

GameStrategy GamePlayerRep::NewStrategy() {
  GameRep *game = m_game;
  if (game->m_root) {
    throw UndefinedException();
  }
  std::vector<long> counts;
  for (GamePlayerRep *player : game->m_players.Items()) {
    counts.push_back(player->m_strategies.Length() + (player == this ? 1 : 0));
  }
  TableSize(counts);
  GameStrategyRep *strategy = new GameStrategyRep(this);
  m_strategies.Append(strategy);
  strategy->m_number = m_strategies.Length();
  strategy->m_offset = -1;
  game->RebuildTable();
  return strategy;
}

void GameStrategyRep::DeleteStrategy() {
  GamePlayerRep *player = m_player;
  GameRep *game = player->m_game;
  if (game->m_root) {
    throw UndefinedException();
  }
  if (player->m_strategies.Length() == 1) {
    return;
  }
  const int where = player->m_strategies.Find(this);
  if (where == 0) {
    throw IndexException();
  }
  player->m_strategies.Remove(where);
  for (int st = 1; st <= player->m_strategies.Length(); st++) {
    player->m_strategies[st]->m_number = st;
  }
  game->RebuildTable();
  Invalidate();
}

void GameRep::ClearComputedValues() const {
  if (!m_root) {
    return;
  }
  for (GamePlayerRep *player : m_players.Items()) {
    for (GameStrategyRep *strategy : player->m_strategies.Items()) {
      strategy->Invalidate();
    }
    player->m_strategies.Clear();
  }
  m_computedValues = false;
}

void GamePlayerRep::MakeStrategy() {
  Array<int> behav(static_cast<unsigned int>(m_infosets.Length()));
  std::string label;
  for (int i = 1; i <= m_infosets.Length(); i++) {
    const GameInfosetRep *infoset = m_infosets[i];
    behav[i] = (infoset->flag == 1) ? infoset->whichbranch : 0;
    label += (behav[i] <= 0) ? "*" : std::to_string(behav[i]);
  }
  if (m_infosets.Length() == 0) {
    label = "*";
  }
  GameStrategyRep *strategy = new GameStrategyRep(this);
  m_strategies.Append(strategy);
  strategy->m_number = m_strategies.Length();
  strategy->m_behav = behav;
  strategy->m_label = label;
}

// The reduced-strategy walk, with an explicit stack in place of recursion.
// A call walk(n, marker) of the recursive formulation either continues with
// one child (a tail call), opens a loop over the actions of one of this
// player's sets (a Loop frame), or passes to a pending branch of an
// enclosing node and restores that node's branch afterwards (a Restore frame).
void GamePlayerRep::MakeReducedStrats(GameNodeRep *p_node, GameNodeRep *p_marker, long p_limit,
                                      const std::vector<int> &p_positions) {
  struct Frame {
    bool loop;
    GameNodeRep *node;   // Loop: the node whose actions are tried
    GameNodeRep *marker; // Loop: the marker of its walk
    int next;            // Loop: the action tried now
    GameNodeRep *saved;  // Restore: the branch to put back at node
  };
  std::vector<Frame> stack;
  GameNodeRep *n = p_node, *marker = p_marker;
  bool walking = true;

  auto emit = [&]() {
    if (m_strategies.Length() >= p_limit) {
      throw TableSizeException();
    }
    MakeStrategy();
  };

  while (true) {
    if (walking) {
      if (!n->m_parent) {
        n->ptr = nullptr;
      }
      if (n->children.Length() > 0 && n->infoset->m_player != this) {
        n->ptr = marker ? marker->m_parent : nullptr;
        n->whichbranch = n->children[1];
        n->infoset->whichbranch = 0;
        marker = n = n->children[1];
        continue;
      }
      if (n->children.Length() > 0) {
        GameInfosetRep *infoset = n->infoset;
        if (infoset->flag) {
          n = n->children[infoset->whichbranch];
          continue;
        }
        infoset->flag = 1;
        stack.push_back({true, n, marker, 1, nullptr});
        n->whichbranch = n->children[1];
        infoset->whichbranch = 1;
        n = n->children[1];
        continue;
      }
      // A terminal node: go on with the next pending branch, if any.
      walking = false;
      if (!marker) {
        emit();
        continue;
      }
      GameNodeRep *m = marker;
      while (true) {
        const ElementArray<GameNodeRep> &siblings = m->m_parent->children;
        const int position = p_positions[m->number];
        GameNodeRep *sibling = (position < siblings.Length()) ? siblings[position + 1] : nullptr;
        if (sibling) {
          GameNodeRep *q = sibling->m_parent;
          stack.push_back({false, q, nullptr, 0, q->whichbranch});
          q->whichbranch = sibling;
          marker = n = sibling;
          walking = true;
          break;
        }
        GameNodeRep *q = m->m_parent;
        if (!q->ptr) {
          emit();
          break;
        }
        m = q->ptr->whichbranch;
      }
      continue;
    }
    // Returning from a walk.
    if (stack.empty()) {
      return;
    }
    Frame &top = stack.back();
    if (!top.loop) {
      top.node->whichbranch = top.saved;
      stack.pop_back();
      continue;
    }
    GameInfosetRep *infoset = top.node->infoset;
    if (++top.next <= top.node->children.Length()) {
      top.node->whichbranch = top.node->children[top.next];
      infoset->whichbranch = top.next;
      n = top.node->children[top.next];
      marker = top.marker;
      walking = true;
    } else {
      infoset->flag = 0;
      stack.pop_back();
    }
  }
}

// Without absent-mindedness (which the condition below excludes), a set of
// the player is met by the walk exactly when its members' common last own
// choice is held; so the strategies below a choice (or at the root) are the
// product, over the sets whose last own choice it is, of the sum over their
// actions of the strategies below each.
long GamePlayerRep::CountReducedStrats(const std::vector<GameNodeRep *> &p_nodes,
                                       long p_cap) const {
  // Choices are numbered from 1, set by set; 0 stands for none.
  const int sets = m_infosets.Length();
  std::vector<long> firstChoice(sets + 1, 0);
  long choices = 0;
  for (int s = 1; s <= sets; s++) {
    firstChoice[s] = choices;
    choices += m_infosets[s]->m_actions.Length();
  }
  // By node number, the last own choice above the node; by set, that of
  // its members.
  std::vector<long> above(p_nodes.size() + 1, 0);
  std::vector<long> setAbove(sets + 1, -1);
  for (const GameNodeRep *node : p_nodes) {
    if (node->children.Length() == 0) {
      continue;
    }
    const long choice = above[node->number];
    const GameInfosetRep *infoset = node->infoset;
    const bool own = (infoset->m_player == this);
    if (own) {
      long &shared = setAbove[infoset->m_number];
      if (shared >= 0 && shared != choice) {
        return -1;
      }
      shared = choice;
    }
    for (int i = 1; i <= node->children.Length(); i++) {
      above[node->children[i]->number] = own ? firstChoice[infoset->m_number] + i : choice;
    }
  }
  // Sets are numbered by their first members in preorder, so the sets
  // below a choice at set s come after s.
  std::vector<long> below(choices + 1, 1);
  for (int s = sets; s >= 1; s--) {
    long sum = 0;
    for (int a = 1; a <= m_infosets[s]->m_actions.Length(); a++) {
      sum = std::min(p_cap, sum + below[firstChoice[s] + a]);
    }
    long &product = below[setAbove[s]];
    product = (product > p_cap / sum) ? p_cap : std::min(p_cap, product * sum);
  }
  return below[0];
}

void GameRep::BuildComputedValues() {
  if (m_computedValues) {
    return;
  }
  Canonicalize();
  if (!m_root) {
    return;
  }
  std::vector<GameNodeRep *> nodes;
  GameNodeRep::Preorder(m_root, nodes);
  // The most strategies player p may have after players with `cells`
  // contingencies and `strategies` strategies in all.
  auto limit = [](const GamePlayerRep *p, long cells, long strategies) {
    // Each strategy stores one choice per set of its player: its storage
    // is bounded too, not only the table size.
    const long entryLimit = MaxStrategyEntries / std::max(1, p->m_infosets.Length());
    return std::min({MaxTableCells / cells, MaxStrategies - strategies, entryLimit});
  };
  // The limits checked on the players' counts before any strategy is made;
  // a player whose count the sets do not tell has at least one, and the
  // walk checks the limits again as it makes the strategies.
  {
    const long cap = std::max({MaxTableCells, MaxStrategies, MaxStrategyEntries}) + 1;
    long cells = 1, strategies = 0;
    for (const GamePlayerRep *player : m_players.Items()) {
      const long count = std::max(1L, player->CountReducedStrats(nodes, cap));
      if (count > limit(player, cells, strategies)) {
        throw TableSizeException();
      }
      cells *= count;
      strategies += count;
    }
  }
  // Each node's position among its parent's children, by node number, so
  // that the walk finds next siblings in constant time.
  std::vector<int> positions(nodes.size() + 1, 1);
  for (GameNodeRep *node : nodes) {
    for (int i = 1; i <= node->children.Length(); i++) {
      positions[node->children[i]->number] = i;
    }
  }
  std::vector<GamePlayerRep *> everyone{m_chance};
  everyone.insert(everyone.end(), m_players.Items().begin(), m_players.Items().end());
  long cells = 1, strategies = 0;
  try {
    for (GamePlayerRep *player : m_players.Items()) {
      for (GamePlayerRep *p : everyone) {
        for (GameInfosetRep *infoset : p->m_infosets.Items()) {
          infoset->flag = 0;
        }
      }
      player->MakeReducedStrats(m_root, nullptr, limit(player, cells, strategies), positions);
      cells *= player->m_strategies.Length();
      strategies += player->m_strategies.Length();
    }
  } catch (...) {
    ClearComputedValues();
    throw;
  }
  int id = 1;
  for (GamePlayerRep *player : m_players.Items()) {
    for (GameStrategyRep *strategy : player->m_strategies.Items()) {
      strategy->m_id = id++;
    }
  }
  m_computedValues = true;
}

} // namespace Zelvon
