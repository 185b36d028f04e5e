// LogBehavProfile<T>: a behaviour profile of a tree game that keeps every
// action probability with its natural logarithm, and computes on demand (and
// caches) what the agent-form logit equations read: realization
// probabilities (also as logarithms), beliefs, node values, action and
// information-set values, and derivatives of action values with respect to
// the log-probabilities of other actions.
//
// The probabilities live in a library behaviour profile, whose walks give
// the realization probabilities, the node values and their derivatives;
// this class adds the logarithms, beliefs taken from them, and the action
// and set values under those beliefs.
//
// Cost: one computation of the library profile's solution data plus one walk
// of the tree per change of probabilities fills the cache; the derivatives
// are not cached and walk the subtrees below an information set's members.
// Limits: chance probabilities are read from the game; an information set
// that play reaches with probability 0 gets uniform beliefs. Instantiated
// for double.

#ifndef ZELVON_TOOLS_LOGIT_LOGBEHAV_H
#define ZELVON_TOOLS_LOGIT_LOGBEHAV_H

#include <memory>

#include "libzelvon/behav.h"
#include "libzelvon/behavspt.h"
#include "libzelvon/dvector.h"
#include "libzelvon/game.h"
#include "libzelvon/pvector.h"
#include "libzelvon/vector.h"

template <class T> class LogBehavProfile {
protected:
  // The probabilities, with the library's solution data.
  Zelvon::MixedBehavProfile<T> m_profile;
  Zelvon::DVector<T> m_logProbs;

  // What this class adds to the library profile's solution data.
  struct Cache {
    // By node number.
    Zelvon::Vector<T> m_logRealizProbs, m_beliefs;
    // By player and set; by player, set and action number of the game.
    Zelvon::PVector<T> m_infosetValues;
    Zelvon::DVector<T> m_actionValues;

    explicit Cache(const Zelvon::Game &p_game);
  };
  mutable bool m_cacheValid;
  mutable std::unique_ptr<Cache> m_cache;

  void ComputeSolutionData() const;
  // Log realization probabilities, from the root down.
  void ComputeLogRealizProbs() const;
  // Beliefs from the logarithms, set by set.
  void ComputeBeliefs() const;
  // Action and information-set values under the beliefs.
  void ComputeValues() const;
  // The value of player p_player at the node, from the library profile.
  T NodeValue(const Zelvon::GameNode &p_node, int p_player) const;

public:
  explicit LogBehavProfile(const Zelvon::BehavSupport &p_support);
  LogBehavProfile(const LogBehavProfile<T> &p_profile);
  virtual ~LogBehavProfile() = default;

  void Centroid();
  void Invalidate() const { m_cacheValid = false; }

  int Length() const { return m_profile.Length(); }
  Zelvon::Game GetGame() const { return m_profile.GetGame(); }
  const Zelvon::BehavSupport &GetSupport() const { return m_profile.GetSupport(); }

  const T &GetProb(int i) const { return m_profile[i]; }
  const T &GetLogProb(int i) const { return m_logProbs[i]; }
  const T &GetProb(int pl, int iset, int act) const { return m_profile(pl, iset, act); }
  const T &GetLogProb(int pl, int iset, int act) const { return m_logProbs(pl, iset, act); }
  // The only way to change a profile: log-probability v, probability exp(v).
  void SetLogProb(int i, const T &v);

  T GetActionProb(const Zelvon::GameAction &action) const;
  T GetLogActionProb(const Zelvon::GameAction &action) const;
  const T &GetActionValue(const Zelvon::GameAction &action) const;
  T GetInfosetProb(const Zelvon::GameInfoset &infoset) const;
  const T &GetInfosetValue(const Zelvon::GameInfoset &infoset) const;
  T GetRealizProb(const Zelvon::GameNode &node) const;
  T GetBelief(const Zelvon::GameNode &node) const;

  // d(value of p_player at p_node) / d(probability of p_oppAction).
  T DiffNodeValue(const Zelvon::GameNode &p_node, const Zelvon::GamePlayer &p_player,
                  const Zelvon::GameAction &p_oppAction) const;
  // d(value of p_action to its player) / d(log-probability of p_oppAction),
  // the beliefs at p_action's information set moving with it.
  T DiffActionValue(const Zelvon::GameAction &p_action,
                    const Zelvon::GameAction &p_oppAction) const;
};

// The action taken at p_infoset on the path from the root to p_node; a null
// handle when the path does not pass through p_infoset.
Zelvon::GameAction GetPrecedingAction(const Zelvon::GameNode &p_node,
                                      const Zelvon::GameInfoset &p_infoset);

#endif // ZELVON_TOOLS_LOGIT_LOGBEHAV_H
