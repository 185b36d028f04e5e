// MixedBehavProfile<T>: a behaviour-strategy profile of a tree game, one
// probability for each action that a behaviour support keeps at each
// information set of each personal player; with the quantities of the play
// it induces: realization probabilities, beliefs, node, information-set and
// action values, regrets, the payoff, the Lyapunov value and derivatives.
//
// The probabilities are a DVector<T> shaped by the support: block = player,
// row = information set, entry = position of the action among the supported
// ones. An unsupported action has no entry (its probability reads as 0).
//
// The derived quantities are a cache, computed all at once by the first
// getter after a write: two walks of the tree plus one walk over the actions.
// Every writing operation only marks the cache stale; the const getters fill
// it, so one profile must never be used from two threads at once. Writes
// through the base class's own operations do not mark the cache stale: call
// Invalidate() after them. GetPayoff walks the tree without the cache.
//
// Memory: the probabilities and the support; the cache (a few entries per
// node and per action of the whole game) is allocated by the first getter
// that needs it, so profiles that are only built, copied and read entry by
// entry (lists of equilibria) hold none. A copy starts without a cache.
//
// The tree's nodes must be numbered 1..NumNodes() in preorder (as a read
// game, or Canonicalize() and BuildComputedValues(), leave them); a profile
// does not follow later edits of its game. Every walk is iterative: tree
// depth is limited only by memory.
//
// The library instantiates the template for double and Rational.

#ifndef ZELVON_LIBZELVON_BEHAV_H
#define ZELVON_LIBZELVON_BEHAV_H

#include <memory>
#include <vector>

#include "libzelvon/behavspt.h"
#include "libzelvon/dvector.h"
#include "libzelvon/game.h"
#include "libzelvon/matrix.h"

namespace Zelvon {

template <class T> class MixedStrategyProfile;

template <class T> class MixedBehavProfile : public DVector<T> {
protected:
  // The quantities derived from the probabilities, sized by the whole game.
  struct Cache {
    // By node number.
    Vector<T> m_realizProbs, m_beliefs;
    // Rows by node number, columns by player.
    Matrix<T> m_nodeValues;
    // By player and information set of the whole game.
    PVector<T> m_infosetValues;
    // By player, information set and action number of the whole game.
    DVector<T> m_actionValues, m_gripe;

    explicit Cache(const Game &p_game);
  };

  BehavSupport m_support;
  mutable bool m_cacheValid;
  // Null until the first computation.
  mutable std::unique_ptr<Cache> m_cache;

  // The entry of m_actionValues by the action's own number; the cache flag
  // is left alone.
  T &ActionValue(const GameAction &p_action);
  const T &ActionValue(const GameAction &p_action) const;

  // Fills the cache unless it is valid.
  void ComputeSolutionData() const;
  // Realization probabilities, from the root down.
  void ComputeSolutionDataPass1(const GameNode &p_root) const;
  // Beliefs, node values and action values, from the leaves up.
  void ComputeSolutionDataPass2(const GameNode &p_root) const;
  // The probability of every set, by player from 0 (chance), set by set.
  std::vector<std::vector<T>> InfosetProbsByPlayer() const;

  // Adds to value prob x the payoff to player of every outcome met below
  // node through supported actions and chance moves.
  void GetPayoff(GameNodeRep *node, const T &prob, int player, T &value) const;

  // The conversion from a mixed profile: the weights of one strategy of
  // player pl along the tree (p_weights, by node number) added into
  // p_totals, then pl's probabilities from the summed ones.
  void RealizationProbs(int pl, const Array<int> &actions, GameNodeRep *node, Vector<T> &p_weights,
                        Vector<T> &p_totals) const;
  void BehaviorStrat(int pl, GameNodeRep *node, const Vector<T> &p_totals);

private:
  // The nodes of the tree in preorder; UndefinedException when they are not
  // numbered 1..NumNodes() in that order.
  std::vector<GameNodeRep *> NodesInPreorder() const;
  T InfosetProb(const GameInfosetRep *p_infoset) const;

public:
  // At the centroid of the support; no cache.
  explicit MixedBehavProfile(const BehavSupport &p_support);
  MixedBehavProfile(const MixedBehavProfile<T> &p_profile);
  // The behaviour profile that a mixed profile of a tree game induces, over
  // the full support: at each information set, the probability of each
  // action given that the player's own choices lead there; 0 at sets that
  // none of the player's strategies with positive probability reaches.
  // UndefinedException for a table game.
  explicit MixedBehavProfile(const MixedStrategyProfile<T> &p_profile);
  ~MixedBehavProfile() override;

  // Writing operations; each marks the cache stale.
  // Copies the probabilities only from another profile over an equal
  // support; otherwise nothing changes.
  MixedBehavProfile<T> &operator=(const MixedBehavProfile<T> &p_profile);
  // DimensionException unless v has the bounds 1..Length().
  MixedBehavProfile<T> &operator=(const Vector<T> &v);
  MixedBehavProfile<T> &operator=(const T &x);
  // MismatchException for an action of another game, IndexException for an
  // unsupported or chance action.
  T &operator()(const GameAction &p_action);
  // By player, information set and position in the support.
  T &operator()(int pl, int iset, int act);
  T &operator[](int i);
  MixedBehavProfile<T> &operator+=(const MixedBehavProfile<T> &p_profile);
  MixedBehavProfile<T> &operator+=(const DVector<T> &v);
  MixedBehavProfile<T> &operator-=(const MixedBehavProfile<T> &p_profile);
  MixedBehavProfile<T> &operator*=(const T &x);
  // Every supported action gets 1/k, k the number kept at its set; the
  // cache flag is left alone.
  void Centroid();

  // Readers.
  const T &operator()(const GameAction &p_action) const;
  const T &operator()(int pl, int iset, int act) const;
  const T &operator[](int i) const;
  Game GetGame() const { return m_support.GetGame(); }
  const BehavSupport &GetSupport() const { return m_support; }
  void Invalidate() const { m_cacheValid = false; }

  bool operator==(const MixedBehavProfile<T> &p_profile) const;
  bool operator!=(const MixedBehavProfile<T> &p_profile) const;
  // DimensionException for a vector of another shape.
  bool operator==(const DVector<T> &v) const;
  bool operator!=(const DVector<T> &v) const;

  // A chance action's probability, a supported action's entry, otherwise 0.
  T GetActionProb(const GameAction &p_action) const;
  // Some action of the set has a positive probability.
  bool IsDefinedAt(GameInfoset p_infoset) const;

  // The cached quantities; each refreshes the cache first. Chance sets and
  // actions have no values (IndexException).
  const T &GetRealizProb(const GameNode &p_node) const;
  // 0 at the members of a set reached with probability 0.
  const T &GetBeliefProb(const GameNode &p_node) const;
  // One value per player: the expected total payoff of a play through the
  // node, outcomes above it included.
  Vector<T> GetNodeValue(const GameNode &p_node) const;
  // The sum of the members' realization probabilities.
  T GetInfosetProb(const GameInfoset &p_infoset) const;
  const T &GetInfosetValue(const GameInfoset &p_infoset) const;
  // Conditional on reaching the set; 0 at a set reached with probability 0.
  const T &GetActionValue(const GameAction &p_action) const;
  // (action value - set value) x probability of the set.
  const T &GetRegret(const GameAction &p_action) const;

  // The expected payoff of a player, by a walk of the tree (no cache);
  // IndexException for a player outside the game at the first outcome met.
  T GetPayoff(int player) const;
  // Per personal information set: 10000 x the squared negative parts of the
  // supported probabilities, the squared positive parts of each supported
  // action's value less their weighted average, and 100 x the squared
  // deviation of their sum from 1 (with p_definedOnly, only for sets whose
  // sum is at least 0.0001). Always recomputes the cache.
  T GetLiapValue(bool p_definedOnly) const;

  // Derivatives with respect to the probability of p_oppAction. The action
  // value's derivative divides by its set's probability: for Rational a set
  // reached with probability 0 raises ZeroDivideException.
  T DiffActionValue(const GameAction &p_action, const GameAction &p_oppAction) const;
  T DiffRealizProb(const GameNode &p_node, const GameAction &p_oppAction) const;
  T DiffNodeValue(const GameNode &p_node, const GamePlayer &p_player,
                  const GameAction &p_oppAction) const;
};

} // namespace Zelvon

#endif // ZELVON_LIBZELVON_BEHAV_H
