// Behaviour profiles: construction, the cached solution data, payoffs, the
// Lyapunov value, derivatives, and the conversion from a mixed profile.

#include "libzelvon/behav.h"

#include "libzelvon/mixed.h"

namespace Zelvon {

namespace {

// Chance's sets yield 0 here. The code relies on that: InfosetProbsByPlayer keeps chance at index
// 0, and the walks test the number against 0 to tell chance moves from players' moves.
int PlayerNumber(const GameInfosetRep *p_infoset) { return p_infoset->GetPlayer()->GetNumber(); }

unsigned int NodeCount(const Game &p_game) { return static_cast<unsigned int>(p_game->NumNodes()); }

} // namespace

//========================================================================
//                     Construction and destruction
//========================================================================

template <class T> std::vector<GameNodeRep *> MixedBehavProfile<T>::NodesInPreorder() const {
  // Collects the tree in preorder and demands that each node's number be its place in that order:
  // the third node visited must be number 3. The solution data are indexed by node number, and the
  // conversion from a mixed profile counts on the root being number 1, so a tree numbered
  // otherwise ends in UndefinedException.
  std::vector<GameNodeRep *> nodes;
  GameNodeRep::Preorder(Deref(GetGame()->GetRoot()), nodes);
  for (size_t i = 0; i < nodes.size(); i++) {
    if (nodes[i]->GetNumber() != static_cast<int>(i) + 1) {
      throw UndefinedException();
    }
  }
  return nodes;
}

// Node tables have one row per node; action tables cover all the game's actions, whatever the
// support, and are indexed by an action's own number in its set. Members are initialised in the
// order the class declares them, so m_realizProbs must be declared before the tables sized from
// it, and m_actionValues before m_gripe, which copies its shape.
template <class T>
MixedBehavProfile<T>::Cache::Cache(const Game &p_game)
    : m_realizProbs(NodeCount(p_game)), m_beliefs(m_realizProbs.Length()),
      m_nodeValues(m_realizProbs.Length(), p_game->NumPlayers()),
      m_infosetValues(p_game->NumInfosets()), m_actionValues(p_game->NumActions()),
      m_gripe(m_actionValues) {
  m_realizProbs = T(0);
  m_beliefs = T(0);
  m_nodeValues = T(0);
  m_infosetValues = T(0);
  m_actionValues = T(0);
  m_gripe = T(0);
}

// The vector has room for the support's actions only. NodesInPreorder is called just for its check
// of the numbering, and its list is dropped; the profile then starts at the centroid.
template <class T>
MixedBehavProfile<T>::MixedBehavProfile(const BehavSupport &p_support)
    : DVector<T>(p_support.NumActions()), m_support(p_support), m_cacheValid(false) {
  NodesInPreorder();
  Centroid();
}

// Copies the probabilities and the support but not the solution data, which the copy computes for
// itself at its first read.
template <class T>
MixedBehavProfile<T>::MixedBehavProfile(const MixedBehavProfile<T> &p_profile)
    : DVector<T>(p_profile), m_support(p_profile.m_support), m_cacheValid(false) {}

template <class T> MixedBehavProfile<T>::~MixedBehavProfile() = default;

// Gives the k supported actions of each set the probability 1/k, so three actions get 1/3 each. A
// set without supported actions is passed over, which also keeps k = 0 out of the division.
template <class T> void MixedBehavProfile<T>::Centroid() {
  for (int pl = 1; pl <= this->dvlen.Length(); pl++) {
    for (int iset = 1; iset <= this->dvlen[pl]; iset++) {
      const int k = m_support.NumActions(pl, iset);
      if (k < 1) {
        continue;
      }
      const T center = T(1) / T(k);
      for (int act = 1; act <= k; act++) {
        DVector<T>::operator()(pl, iset, act) = center;
      }
    }
  }
}

//========================================================================
//                          Writing operations
//========================================================================

template <class T>
MixedBehavProfile<T> &MixedBehavProfile<T>::operator=(const MixedBehavProfile<T> &p_profile) {
  // With equal supports both vectors have the same layout, so the entries correspond one to one.
  // With different supports nothing is copied and the target keeps its own probabilities.
  if (this != &p_profile && m_support == p_profile.m_support) {
    // As in the other writing operations, the flag falls before the numbers change, so an
    // exception halfway through cannot leave old solution data marked as valid.
    m_cacheValid = false;
    DVector<T>::operator=(p_profile);
    m_support = p_profile.m_support;
  }
  return *this;
}

template <class T> MixedBehavProfile<T> &MixedBehavProfile<T>::operator=(const Vector<T> &v) {
  m_cacheValid = false;
  Vector<T>::operator=(v);
  return *this;
}

template <class T> MixedBehavProfile<T> &MixedBehavProfile<T>::operator=(const T &x) {
  m_cacheValid = false;
  DVector<T>::operator=(x);
  return *this;
}

// The flag falls when the reference is handed out, not when it is written through. A caller that
// reads solution data in between must fetch a new reference before writing again, or the cache
// will not notice the change.
template <class T> T &MixedBehavProfile<T>::operator()(const GameAction &p_action) {
  const GameInfosetRep *infoset = Deref(Deref(p_action)->GetInfoset());
  // The vector is laid out by position within the support, which can differ from the action's
  // number: if a set's support holds actions 1 and 3, action 3 sits at position 2.
  const int position = m_support.GetIndex(p_action);
  m_cacheValid = false;
  return DVector<T>::operator()(PlayerNumber(infoset), infoset->GetNumber(), position);
}

template <class T> T &MixedBehavProfile<T>::operator()(int pl, int iset, int act) {
  m_cacheValid = false;
  return DVector<T>::operator()(pl, iset, act);
}

// Indexes the flat vector, across players and sets, with the bounds test of Array.
template <class T> T &MixedBehavProfile<T>::operator[](int i) {
  m_cacheValid = false;
  return Array<T>::operator[](i);
}

template <class T>
MixedBehavProfile<T> &MixedBehavProfile<T>::operator+=(const MixedBehavProfile<T> &p_profile) {
  m_cacheValid = false;
  DVector<T>::operator+=(p_profile);
  return *this;
}

template <class T> MixedBehavProfile<T> &MixedBehavProfile<T>::operator+=(const DVector<T> &v) {
  m_cacheValid = false;
  DVector<T>::operator+=(v);
  return *this;
}

template <class T>
MixedBehavProfile<T> &MixedBehavProfile<T>::operator-=(const MixedBehavProfile<T> &p_profile) {
  m_cacheValid = false;
  DVector<T>::operator-=(p_profile);
  return *this;
}

template <class T> MixedBehavProfile<T> &MixedBehavProfile<T>::operator*=(const T &x) {
  m_cacheValid = false;
  DVector<T>::operator*=(x);
  return *this;
}

//========================================================================
//                               Readers
//========================================================================

template <class T> const T &MixedBehavProfile<T>::operator()(const GameAction &p_action) const {
  // The const readers leave the cache valid. This one is a plain lookup; GetActionProb is the
  // reader that also handles chance actions and actions outside the support.
  const GameInfosetRep *infoset = Deref(Deref(p_action)->GetInfoset());
  return DVector<T>::operator()(PlayerNumber(infoset), infoset->GetNumber(),
                                m_support.GetIndex(p_action));
}

template <class T> const T &MixedBehavProfile<T>::operator()(int pl, int iset, int act) const {
  return DVector<T>::operator()(pl, iset, act);
}

template <class T> const T &MixedBehavProfile<T>::operator[](int i) const {
  return Array<T>::operator[](i);
}

// Equality needs the same support as well as the same numbers, since equal vectors over different
// supports can describe different play. The cached data take no part.
template <class T>
bool MixedBehavProfile<T>::operator==(const MixedBehavProfile<T> &p_profile) const {
  return m_support == p_profile.m_support && DVector<T>::operator==(p_profile);
}

template <class T>
bool MixedBehavProfile<T>::operator!=(const MixedBehavProfile<T> &p_profile) const {
  return !(*this == p_profile);
}

template <class T> bool MixedBehavProfile<T>::operator==(const DVector<T> &v) const {
  return DVector<T>::operator==(v);
}

template <class T> bool MixedBehavProfile<T>::operator!=(const DVector<T> &v) const {
  return DVector<T>::operator!=(v);
}

// Defined for every action of the game: a chance action gets the probability stored in its set, an
// action outside the support gets 0, and the rest come from the vector. The tree walks can
// therefore ask about any branch without testing the support first.
template <class T> T MixedBehavProfile<T>::GetActionProb(const GameAction &p_action) const {
  const GameActionRep *action = Deref(p_action);
  const GameInfosetRep *infoset = Deref(action->GetInfoset());
  if (infoset->IsChanceInfoset()) {
    return infoset->template GetActionProb<T>(action->GetNumber());
  }
  const int position = m_support.GetIndex(p_action);
  if (position == 0) {
    return T(0);
  }
  return DVector<T>::operator()(PlayerNumber(infoset), infoset->GetNumber(), position);
}

// One action with positive probability is enough; the sum is not tested. The conversion from a
// mixed profile can leave a whole set at zero, and such a set is not defined.
template <class T> bool MixedBehavProfile<T>::IsDefinedAt(GameInfoset p_infoset) const {
  const GameInfosetRep *infoset = Deref(p_infoset);
  for (int act = 1; act <= infoset->NumActions(); act++) {
    if (GetActionProb(infoset->GetAction(act)) > T(0)) {
      return true;
    }
  }
  return false;
}

// Both versions read the cache without filling it, so ComputeSolutionData must have run before;
// until then there may be no cache to read. The last index is the action's own number, not its
// position in the support.
template <class T> T &MixedBehavProfile<T>::ActionValue(const GameAction &p_action) {
  const GameActionRep *action = Deref(p_action);
  const GameInfosetRep *infoset = Deref(action->GetInfoset());
  return m_cache->m_actionValues(PlayerNumber(infoset), infoset->GetNumber(), action->GetNumber());
}

template <class T> const T &MixedBehavProfile<T>::ActionValue(const GameAction &p_action) const {
  const GameActionRep *action = Deref(p_action);
  const GameInfosetRep *infoset = Deref(action->GetInfoset());
  return m_cache->m_actionValues(PlayerNumber(infoset), infoset->GetNumber(), action->GetNumber());
}

//========================================================================
//                         Cached solution data
//========================================================================

template <class T> T MixedBehavProfile<T>::InfosetProb(const GameInfosetRep *p_infoset) const {
  // Sums the members' realization probabilities as pass 1 left them. It must not call
  // ComputeSolutionData itself, because pass 2 calls it while the cache is still marked invalid
  // and the two would recurse without end.
  T prob(0);
  for (int m = 1; m <= p_infoset->NumMembers(); m++) {
    prob += m_cache->m_realizProbs[p_infoset->GetMember(m)->GetNumber()];
  }
  return prob;
}

template <class T>
void MixedBehavProfile<T>::ComputeSolutionDataPass1(const GameNode &p_root) const {
  // Preorder puts a parent before its children, so the parent's probability is ready when a child
  // multiplies it. A branch of probability 0.5 followed by one of 0.4 gives the lower node 0.2.
  std::vector<GameNodeRep *> nodes;
  GameNodeRep::Preorder(Deref(p_root), nodes);
  for (GameNodeRep *node : nodes) {
    const GameNode parent = node->GetParent();
    if (parent) {
      m_cache->m_realizProbs[node->GetNumber()] =
          GetActionProb(node->GetPriorAction()) * m_cache->m_realizProbs[parent->GetNumber()];
    } else {
      m_cache->m_realizProbs[node->GetNumber()] = T(1);
    }
  }
}

// The outer index is the player, with 0 for chance. The inner vectors count from 0, so set number
// iset is found at iset - 1. Needs the results of pass 1.
template <class T> std::vector<std::vector<T>> MixedBehavProfile<T>::InfosetProbsByPlayer() const {
  const Game game = GetGame();
  std::vector<std::vector<T>> setProbs(game->NumPlayers() + 1);
  for (int pl = 0; pl <= game->NumPlayers(); pl++) {
    const GamePlayer player = (pl == 0) ? game->GetChance() : game->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      setProbs[pl].push_back(InfosetProb(Deref(player->GetInfoset(iset))));
    }
  }
  return setProbs;
}

// The walk emulates the recursion over the children in order: a node's row
// is handed down to its children on entry and rebuilt from their values as
// each child's subtree completes.
template <class T>
void MixedBehavProfile<T>::ComputeSolutionDataPass2(const GameNode &p_root) const {
  struct Frame {
    GameNodeRep *node;
    GameInfosetRep *infoset;
    int player; // of the node's set; 0 for chance
    int child;  // the child being visited, 0 before the first
    bool reached;
  };
  const Game game = GetGame();
  const int players = game->NumPlayers();
  // Summed once rather than at each member.
  const std::vector<std::vector<T>> setProbs = InfosetProbsByPlayer();
  std::vector<Frame> stack;

  // On entry a node's row holds the payoffs gathered on the path above it. The node adds its own
  // outcome, copies the sum to all its children and clears its row to collect their weighted
  // values. With 2 at the root and 3 at a leaf, the leaf's row ends at 5.
  auto enter = [&](GameNodeRep *node) {
    const int row = node->GetNumber();
    if (const GameOutcome outcome = node->GetOutcome()) {
      for (int pl = 1; pl <= players; pl++) {
        m_cache->m_nodeValues(row, pl) += outcome->template GetPayoff<T>(pl);
      }
    }
    // A terminal node keeps its row as it is: the full payoff of the path from the root. It gets
    // no frame, so the loop goes straight on to its next sibling.
    if (node->IsTerminal()) {
      return;
    }
    GameInfosetRep *infoset = Deref(node->GetInfoset());
    const std::vector<T> &probs = setProbs[PlayerNumber(infoset)];
    // The vectors in setProbs have no bounds test of their own, so a set number outside the
    // player's range is caught here.
    if (infoset->GetNumber() < 1 || infoset->GetNumber() > static_cast<int>(probs.size())) {
      throw IndexException();
    }
    const T &prob = probs[infoset->GetNumber() - 1];
    const bool reached = (prob != T(0));
    // A set the profile does not reach has belief 0 at every member.
    m_cache->m_beliefs[row] = reached ? m_cache->m_realizProbs[row] / prob : T(0);
    for (int i = 1; i <= node->NumChildren(); i++) {
      const int childRow = node->GetChild(i)->GetNumber();
      for (int pl = 1; pl <= players; pl++) {
        m_cache->m_nodeValues(childRow, pl) = m_cache->m_nodeValues(row, pl);
      }
    }
    // Cleared only after the children have their copies; otherwise the path's payoffs would be
    // lost, or counted a second time when the children's values come back.
    for (int pl = 1; pl <= players; pl++) {
      m_cache->m_nodeValues(row, pl) = T(0);
    }
    stack.push_back(Frame{node, infoset, PlayerNumber(infoset), 0, reached});
  };

  enter(Deref(p_root));
  while (!stack.empty()) {
    // A copy, not a reference: enter may push onto the stack, and the vector may then move its
    // frames. The count of visited children is therefore raised in the stack itself further down.
    const Frame frame = stack.back();
    const int row = frame.node->GetNumber();
    // The child visited last has its final value by now, so it is folded in here. Children worth 5
    // and 2, each with probability 0.5, give the node 3.5.
    if (frame.child > 0) {
      const int childRow = frame.node->GetChild(frame.child)->GetNumber();
      const GameAction action = frame.infoset->GetAction(frame.child);
      const T prob = GetActionProb(action);
      for (int pl = 1; pl <= players; pl++) {
        m_cache->m_nodeValues(row, pl) += prob * m_cache->m_nodeValues(childRow, pl);
      }
      if (frame.player != 0) {
        T &value = m_cache->m_actionValues(frame.player, frame.infoset->GetNumber(), frame.child);
        if (frame.reached) {
          // Each member of the set adds its share, so the sum over members is the action's
          // expected value given that the set is reached. Beliefs 0.25 and 0.75 with child values
          // 4 and 8 make 1 + 6 = 7.
          value += m_cache->m_beliefs[row] * m_cache->m_nodeValues(childRow, frame.player);
        } else {
          value = T(0);
        }
      }
    }
    if (frame.child == frame.node->NumChildren()) {
      stack.pop_back();
      continue;
    }
    // Raised before enter, because afterwards the top of the stack may be the child's frame.
    stack.back().child++;
    enter(frame.node->GetChild(frame.child + 1));
  }
}

// Fills the cache when a read finds it invalid; a valid cache returns at once. Pass 1 must precede
// pass 2, which divides by set probabilities built from its results, and the set values and
// regrets need the action values of pass 2.
template <class T> void MixedBehavProfile<T>::ComputeSolutionData() const {
  if (m_cacheValid) {
    return;
  }
  if (!m_cache) {
    m_cache = std::make_unique<Cache>(GetGame());
  }
  // These tables are reset because they are built up by addition, and an earlier computation would
  // otherwise be counted again. Realization probabilities and beliefs are assigned outright and
  // need no reset.
  m_cache->m_actionValues = T(0);
  m_cache->m_nodeValues = T(0);
  m_cache->m_infosetValues = T(0);
  m_cache->m_gripe = T(0);
  const GameNode root = GetGame()->GetRoot();
  ComputeSolutionDataPass1(root);
  ComputeSolutionDataPass2(root);
  m_cacheValid = true;

  const Game game = GetGame();
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const GamePlayer player = game->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      const GameInfosetRep *infoset = Deref(player->GetInfoset(iset));
      T &value = m_cache->m_infosetValues(pl, iset);
      value = T(0);
      for (int act = 1; act <= infoset->NumActions(); act++) {
        value += GetActionProb(infoset->GetAction(act)) * m_cache->m_actionValues(pl, iset, act);
      }
      const T prob = InfosetProb(infoset);
      for (int act = 1; act <= infoset->NumActions(); act++) {
        // The gain of an action over the set's average, scaled by the probability of reaching the
        // set. Action values 3 and 5 played at 0.5 each average 4; with a set probability of 0.5
        // the entries are -0.5 and 0.5. A set that is not reached has 0 throughout.
        m_cache->m_gripe(pl, iset, act) = (m_cache->m_actionValues(pl, iset, act) - value) * prob;
      }
    }
  }
}

// The reference points into the cache, so the next recomputation overwrites the value behind it.
// Copy it to keep it across a change of the profile. The other getters that return references work
// the same way.
template <class T> const T &MixedBehavProfile<T>::GetRealizProb(const GameNode &p_node) const {
  ComputeSolutionData();
  return m_cache->m_realizProbs[Deref(p_node)->GetNumber()];
}

template <class T> const T &MixedBehavProfile<T>::GetBeliefProb(const GameNode &p_node) const {
  ComputeSolutionData();
  return m_cache->m_beliefs[Deref(p_node)->GetNumber()];
}

// Returns the node's whole row, one entry per player, as a vector of the caller's own.
template <class T> Vector<T> MixedBehavProfile<T>::GetNodeValue(const GameNode &p_node) const {
  ComputeSolutionData();
  return m_cache->m_nodeValues.Row(Deref(p_node)->GetNumber());
}

template <class T> T MixedBehavProfile<T>::GetInfosetProb(const GameInfoset &p_infoset) const {
  ComputeSolutionData();
  return InfosetProb(Deref(p_infoset));
}

template <class T>
const T &MixedBehavProfile<T>::GetInfosetValue(const GameInfoset &p_infoset) const {
  ComputeSolutionData();
  const GameInfosetRep *infoset = Deref(p_infoset);
  return m_cache->m_infosetValues(PlayerNumber(infoset), infoset->GetNumber());
}

template <class T> const T &MixedBehavProfile<T>::GetActionValue(const GameAction &p_action) const {
  ComputeSolutionData();
  return ActionValue(p_action);
}

// Returns the regret already weighted by the set's probability, so it is 0 at a set the profile
// does not reach, however good the action would be there.
template <class T> const T &MixedBehavProfile<T>::GetRegret(const GameAction &p_action) const {
  ComputeSolutionData();
  const GameActionRep *action = Deref(p_action);
  const GameInfosetRep *infoset = Deref(action->GetInfoset());
  return m_cache->m_gripe(PlayerNumber(infoset), infoset->GetNumber(), action->GetNumber());
}

//========================================================================
//                  Payoff, Lyapunov value, derivatives
//========================================================================

template <class T>
void MixedBehavProfile<T>::GetPayoff(GameNodeRep *node, const T &prob, int player, T &value) const {
  // Walks the tree with a stack of its own and leaves the cache alone. Each node carries the
  // probability of its path, and outcomes at inner nodes count too: 2 at the root and 3 at a leaf
  // reached with probability 0.5 add up to 3.5.
  std::vector<std::pair<GameNodeRep *, T>> stack{{node, prob}};
  while (!stack.empty()) {
    GameNodeRep *current = stack.back().first;
    const T weight = stack.back().second;
    stack.pop_back();
    if (const GameOutcome outcome = current->GetOutcome()) {
      value += weight * outcome->template GetPayoff<T>(player);
    }
    if (current->IsTerminal()) {
      continue;
    }
    const GameInfosetRep *infoset = Deref(current->GetInfoset());
    const int pl = PlayerNumber(infoset);
    // Children are pushed last to first, so that they are visited in order.
    if (pl != 0) {
      const int iset = infoset->GetNumber();
      // Only supported actions are followed, as the others have probability 0. The child is picked
      // by the action's own number, since its position in the support may differ.
      for (int i = m_support.NumActions(pl, iset); i >= 1; i--) {
        const GameAction action = m_support.GetAction(pl, iset, i);
        stack.emplace_back(current->GetChild(action->GetNumber()), weight * GetActionProb(action));
      }
    } else {
      for (int i = current->NumChildren(); i >= 1; i--) {
        stack.emplace_back(current->GetChild(i), weight * infoset->template GetActionProb<T>(i));
      }
    }
  }
}

template <class T> T MixedBehavProfile<T>::GetPayoff(int player) const {
  T value(0);
  GetPayoff(Deref(GetGame()->GetRoot()), T(1), player, value);
  return value;
}

// Adds three penalties for each set: negative probabilities, actions that do better than the set's
// average, and probabilities that do not sum to 1. The result is a sum of squares, so it is 0 only
// where all three vanish.
template <class T> T MixedBehavProfile<T>::GetLiapValue(bool p_definedOnly) const {
  static const T BIG1(10000);
  static const T BIG2(100);
  const T tolerance(0.0001);

  // Forces a fresh computation, so the value also reflects probabilities written through a
  // reference after the cache was last filled.
  m_cacheValid = false;
  ComputeSolutionData();

  const Game game = GetGame();
  T result(0);
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const GamePlayer player = game->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      T sum(0), avg(0);
      const int count = m_support.NumActions(pl, iset);
      for (int act = 1; act <= count; act++) {
        const GameAction action = m_support.GetAction(pl, iset, act);
        T x = GetActionProb(action);
        avg += x * ActionValue(action);
        sum += x;
        // Only a negative probability is penalised: -0.01 adds 10000 * 0.0001 = 1. The clamp comes
        // after x has gone into avg and sum, which need the real value.
        if (x > T(0)) {
          x = T(0);
        }
        result += BIG1 * x * x;
      }
      for (int act = 1; act <= count; act++) {
        // Needs the finished average, hence the second loop. With values 3 and 5 at 0.5 each, avg
        // is 4: the first action adds nothing and the second adds 1.
        T x = ActionValue(m_support.GetAction(pl, iset, act)) - avg;
        if (x < T(0)) {
          x = T(0);
        }
        result += x * x;
      }
      const T x = sum - T(1);
      // With p_definedOnly, a set whose probabilities sum to less than the tolerance counts as
      // left undefined and escapes this penalty. Otherwise a sum of 1.1 adds 100 * 0.01 = 1.
      if (!p_definedOnly || sum >= tolerance) {
        result += BIG2 * x * x;
      }
    }
  }
  return result;
}

template <class T>
T MixedBehavProfile<T>::DiffRealizProb(const GameNode &p_node,
                                       const GameAction &p_oppAction) const {
  ComputeSolutionData();
  bool isPrec = false;
  // The realization probability is a product along the path, so its derivative by one factor is
  // the product of the others. On a path of 0.5 and 0.4, where 0.4 belongs to p_oppAction, the
  // result is 0.5. If the action is not on the path, the derivative is 0.
  T prob(1);
  GameNode node = p_node;
  while (GameNode parent = node->GetParent()) {
    const GameAction prevAction = node->GetPriorAction();
    if (prevAction == p_oppAction) {
      isPrec = true;
    } else {
      prob *= GetActionProb(prevAction);
    }
    node = parent;
  }
  return isPrec ? prob : T(0);
}

// The walk emulates the recursion: a node's derivative is the sum, in action
// order, of each child's derivative weighted by the action's probability,
// except at a node of p_oppAction's set, where it is the value of the child
// that p_oppAction leads to.
template <class T>
T MixedBehavProfile<T>::DiffNodeValue(const GameNode &p_node, const GamePlayer &p_player,
                                      const GameAction &p_oppAction) const {
  ComputeSolutionData();
  const int player = Deref(p_player)->GetNumber();
  GameInfosetRep *oppInfoset = Deref(Deref(p_oppAction)->GetInfoset());
  const int oppNumber = p_oppAction->GetNumber();

  struct Frame {
    GameNodeRep *node;
    int child;
    T sum;
  };
  std::vector<Frame> stack;
  T result(0);
  // Either yields the node's derivative at once or opens a frame for it.
  auto enter = [&](GameNodeRep *node, T &out) {
    if (node->IsTerminal()) {
      out = T(0);
    } else if (node->GetInfoset() == oppInfoset) {
      // The node's value is linear in the action's probability, so the derivative is the value of
      // the child it leads to, taken from the cache. The walk does not go below this node.
      out = m_cache->m_nodeValues(node->GetChild(oppNumber)->GetNumber(), player);
    } else {
      stack.push_back(Frame{node, 0, T(0)});
      return false;
    }
    return true;
  };

  T value(0);
  if (enter(Deref(p_node), value)) {
    return value;
  }
  while (!stack.empty()) {
    Frame &frame = stack.back();
    if (frame.child == frame.node->NumChildren()) {
      result = frame.sum;
      stack.pop_back();
      if (stack.empty()) {
        break;
      }
      // The parent's child still names the subtree just finished, so its action supplies the
      // weight: a derivative of 4 below an action of probability 0.3 adds 1.2.
      Frame &parent = stack.back();
      parent.sum += GetActionProb(parent.node->GetInfoset()->GetAction(parent.child)) * result;
      continue;
    }
    frame.child++;
    // Fetched before enter, which may push a frame and so invalidate the reference held in frame.
    // When enter returns true nothing was pushed, and the top is still this node.
    GameNodeRep *child = frame.node->GetChild(frame.child);
    if (enter(child, value)) {
      Frame &top = stack.back();
      top.sum += GetActionProb(top.node->GetInfoset()->GetAction(top.child)) * value;
    }
  }
  return result;
}

namespace {

// Division by the set's probability: for Rational a zero probability has no
// quotient; for double it gives the floating-point one.
template <class T> T DivideByInfosetProb(const T &p_value, const T &p_prob) {
  return p_value / p_prob;
}

template <> Rational DivideByInfosetProb(const Rational &p_value, const Rational &p_prob) {
  if (p_prob == Rational(0)) {
    throw ZeroDivideException();
  }
  return p_value / p_prob;
}

} // namespace

// The action's value is a quotient: the sum over members of realization probability times child
// value, divided by the set's probability. By the quotient rule each member adds two terms, one
// for the change in reaching it and one for the change in the child's value, and the total is
// divided by the set's probability.
template <class T>
T MixedBehavProfile<T>::DiffActionValue(const GameAction &p_action,
                                        const GameAction &p_oppAction) const {
  ComputeSolutionData();
  T deriv(0);
  const GameInfoset infoset = Deref(p_action)->GetInfoset();
  const GamePlayer player = infoset->GetPlayer();
  const int number = player->GetNumber();
  for (int m = 1; m <= infoset->NumMembers(); m++) {
    const GameNode member = infoset->GetMember(m);
    const GameNode child = member->GetChild(p_action->GetNumber());
    deriv += (m_cache->m_nodeValues(child->GetNumber(), number) - ActionValue(p_action)) *
             DiffRealizProb(member, p_oppAction);
    deriv +=
        DiffNodeValue(child, player, p_oppAction) * m_cache->m_realizProbs[member->GetNumber()];
  }
  return DivideByInfosetProb(deriv, GetInfosetProb(infoset));
}

//========================================================================
//                   Conversion from a mixed profile
//========================================================================

template <class T>
MixedBehavProfile<T>::MixedBehavProfile(const MixedStrategyProfile<T> &p_profile)
    : DVector<T>(p_profile.GetGame()->NumActions()), m_support(p_profile.GetGame()),
      m_cacheValid(false) {
  const std::vector<GameNodeRep *> nodes = NodesInPreorder();
  // BehaviorStrat writes only positive probabilities, so whatever it does not touch must already
  // be 0.
  DVector<T>::operator=(T(0));

  const Game game = GetGame();
  GameNodeRep *root = nodes.front();
  const StrategySupport &support = p_profile.GetSupport();
  // By node number: the weights of the strategy being walked, and their sum
  // over the player's strategies.
  Vector<T> weights(NodeCount(game)), totals(weights.Length());
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    totals = T(0);
    weights = T(0);
    for (SupportStrategyIterator it = support.Strategies(game->GetPlayer(pl)); !it.AtEnd(); ++it) {
      const GameStrategy strategy = *it;
      const T &prob = p_profile[strategy];
      // A strategy of weight 0 would add nothing to the totals, so its walk is saved. Weights left
      // by the strategy before do no harm, as each walk overwrites a node's weight before reading
      // it.
      if (prob > T(0)) {
        weights[root->GetNumber()] = prob;
        RealizationProbs(pl, strategy->GetBehavior(), root, weights, totals);
      }
    }
    // RealizationProbs adds to children only, so the root's total is still 0 here and would make
    // BehaviorStrat skip a move of this player at the root.
    totals[1] = T(1);
    BehaviorStrat(pl, root, totals);
  }
}

// The weight of every node under one strategy: its probability times the
// chance probabilities and the other players' uniform weights on the path,
// 0 below the strategy's own unchosen actions; added into p_totals.
template <class T>
void MixedBehavProfile<T>::RealizationProbs(int pl, const Array<int> &actions, GameNodeRep *node,
                                            Vector<T> &p_weights, Vector<T> &p_totals) const {
  std::vector<GameNodeRep *> nodes;
  GameNodeRep::Preorder(node, nodes);
  for (GameNodeRep *current : nodes) {
    if (current->IsTerminal()) {
      continue;
    }
    const GameInfosetRep *infoset = Deref(current->GetInfoset());
    const int owner = PlayerNumber(infoset);
    const T &weight = p_weights[current->GetNumber()];
    for (int i = 1; i <= current->NumChildren(); i++) {
      T w;
      if (owner == pl) {
        // The strategy names one action per set of the player, indexed by set number; that branch
        // passes the full weight on and its siblings get 0.
        w = (actions[infoset->GetNumber()] == i) ? T(1) : T(0);
      } else if (owner != 0) {
        const int k = m_support.NumActions(owner, infoset->GetNumber());
        w = (m_support.GetIndex(infoset->GetAction(i)) != 0) ? T(1) / T(k) : T(0);
      } else {
        w = infoset->template GetActionProb<T>(i);
      }
      const int child = current->GetChild(i)->GetNumber();
      p_weights[child] = w * weight;
      p_totals[child] += p_weights[child];
    }
  }
}

template <class T>
void MixedBehavProfile<T>::BehaviorStrat(int pl, GameNodeRep *node, const Vector<T> &p_totals) {
  // An action's probability is the total that flows into its child divided by the total at the
  // node: 0.125 out of 0.5 gives 0.25. The chance and opponents' factors on the path are in both
  // numbers and cancel. If several members of a set qualify, the last one in preorder supplies the
  // value.
  std::vector<GameNodeRep *> nodes;
  GameNodeRep::Preorder(node, nodes);
  for (GameNodeRep *current : nodes) {
    if (current->IsTerminal()) {
      continue;
    }
    const GameInfosetRep *infoset = Deref(current->GetInfoset());
    if (PlayerNumber(infoset) != pl) {
      continue;
    }
    const T &total = p_totals[current->GetNumber()];
    for (int i = 1; i <= current->NumChildren(); i++) {
      const T &part = p_totals[current->GetChild(i)->GetNumber()];
      if (total > T(0) && part > T(0)) {
        m_cacheValid = false;
        DVector<T>::operator()(pl, infoset->GetNumber(),
                               m_support.GetIndex(infoset->GetAction(i))) = part / total;
      }
    }
  }
}

// The member definitions live in this source file, so the class can be linked only for the types
// instantiated here. Another number type needs its own line.
template class MixedBehavProfile<double>;
template class MixedBehavProfile<Rational>;

} // namespace Zelvon
