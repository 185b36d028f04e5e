// LogBehavProfile<T>: a behaviour profile of a tree game that keeps every
// action probability with its natural logarithm, and computes on demand (and
// caches) what the agent-form logit equations read: realization
// probabilities (also as logarithms), beliefs, node values, action and
// information-set values, and derivatives of action values with respect to
// the log-probabilities of other actions.
//
// Cost: one tree walk per change of probabilities fills the cache; the
// derivatives are not cached and walk the subtrees below an information
// set's members. Limits: chance probabilities are read from the game; an
// information set that play reaches with probability 0 gets uniform beliefs.
// Instantiated for double.

#ifndef ZELVON_TOOLS_LOGIT_LOGBEHAV_H
#define ZELVON_TOOLS_LOGIT_LOGBEHAV_H

#include "libzelvon/behavspt.h"
#include "libzelvon/dvector.h"
#include "libzelvon/game.h"
#include "libzelvon/matrix.h"
#include "libzelvon/pvector.h"
#include "libzelvon/vector.h"

template <class T> class LogBehavProfile : private Zelvon::DVector<T> {
protected:
  Zelvon::BehavSupport m_support;
  Zelvon::DVector<T> m_logProbs;

  mutable bool m_cacheValid;
  mutable Zelvon::Vector<T> m_realizProbs, m_logRealizProbs, m_beliefs;
  mutable Zelvon::Matrix<T> m_nodeValues;
  mutable Zelvon::PVector<T> m_infosetValues;
  mutable Zelvon::DVector<T> m_actionValues, m_gripe;

  void ComputeSolutionData() const;
  void ComputeSolutionDataPass1(const Zelvon::GameNode &node) const;
  void ComputeSolutionDataPass2(const Zelvon::GameNode &node) const;

public:
  explicit LogBehavProfile(const Zelvon::BehavSupport &p_support);
  ~LogBehavProfile() override = default;

  void Centroid();
  void Invalidate() const { m_cacheValid = false; }

  int Length() const { return Zelvon::DVector<T>::Length(); }
  Zelvon::Game GetGame() const { return m_support.GetGame(); }
  const Zelvon::BehavSupport &GetSupport() const { return m_support; }

  const T &GetProb(int i) const { return (*this)[i]; }
  const T &GetLogProb(int i) const { return m_logProbs[i]; }
  const T &GetProb(int pl, int iset, int act) const {
    return Zelvon::DVector<T>::operator()(pl, iset, act);
  }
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
