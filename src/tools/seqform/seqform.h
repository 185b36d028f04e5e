// The sequence form of a two-player tree under a behaviour support, as both
// sequence-form solvers (zelvon-lp, zelvon-lcp) build and read it.
//
// Sequences of a player: 1 is the empty sequence; the information sets of
// the player that some play reaches under the support are ranked 1, 2, ...
// in order of their numbers, and the j-th support action of the set of rank
// k is sequence Offset + j, where Offset is 1 plus the support actions of the
// sets ranked before it. Realization-plan constraints of a player: 0 is the
// root constraint (the empty sequence has weight 1), k the constraint of the
// set of rank k (its action sequences weigh as much as its parent sequence).
//
// Walk visits the tree once, depth first in child order: every play (at its
// terminal node, with the chance probability of reaching it and both
// players' payoff sums along it) and every entry of the constraints (once
// per member node of a set; the entries of one set are the same at every
// member under perfect recall). The solvers place plays and constraint
// entries in their own matrices, and read behaviour back with ToBehavior,
// each with its own test of positive weights.
//
// Cost: one walk of the tree per call; the numbering is built in one pass
// over the reachable sets. Recursive: a tree as deep as its file needs the
// programs' large stack.

#ifndef ZELVON_TOOLS_SEQFORM_SEQFORM_H
#define ZELVON_TOOLS_SEQFORM_SEQFORM_H

#include <vector>

#include "libzelvon/behav.h"
#include "libzelvon/behavspt.h"
#include "libzelvon/game.h"
#include "libzelvon/rational.h"

// An exact value as T.
template <class T> T ConvertTo(const Zelvon::Rational &r);
template <> inline Zelvon::Rational ConvertTo<Zelvon::Rational>(const Zelvon::Rational &r) {
  return r;
}
template <> inline double ConvertTo<double>(const Zelvon::Rational &r) {
  return static_cast<double>(r);
}

// The solvers' bound on the sequence form: their systems are sparse, but
// every pivot costs time linear in the rows and a path or a simplex run takes
// about as many pivots as there are rows, so a system of rows x columns past
// MaxSystemEntries (a tree of some 10^4 sets and more) would run for hours;
// it is refused with TableSizeException before anything is built.
constexpr long long MaxSystemEntries = 1LL << 27;
void RequireSystemSize(long long p_rows, long long p_columns); // TableSizeException

// The payoff of player pl at the node's outcome, 0 without one.
Zelvon::Rational OutcomePayoff(const Zelvon::GameNode &node, int pl);

class SequenceForm {
public:
  // The numbering of a support of a two-player tree.
  explicit SequenceForm(const Zelvon::BehavSupport &support);

  const Zelvon::BehavSupport &Support() const { return m_support; }
  // The player's sequences, the empty one included.
  int NumSequences(int pl) const { return m_numSequences[pl - 1]; }
  // The player's information sets in the game, plus 1 for the root
  // constraint: the constraint slots, reachable or not.
  int NumConstraints(int pl) const { return m_numConstraints[pl - 1]; }
  // 0 for a set no play reaches under the support, else its rank.
  int Rank(int pl, int infoset) const { return m_rank[pl - 1][infoset - 1]; }
  int Offset(int pl, int infoset) const { return m_offset[pl - 1][infoset - 1]; }

  // The smallest and the largest payoff sum that either player collects on
  // a play (summed along it from the root to its terminal node).
  struct PlaySums {
    Zelvon::Rational lowest, highest;
  };
  PlaySums PlaySumRange() const;

  // play(prob, s1, s2, pay1, pay2) at every terminal node, with W the type
  // of chance probabilities (each branch's probability as W, multiplied in
  // W); constraint(pl, k, sequence, coefficient) for every constraint entry
  // (coefficient -1 for the parent sequence, 1 for an action sequence), the
  // root constraints' entries first.
  template <class W, class Play, class Constraint>
  void Walk(Play &&play, Constraint &&constraint) const {
    constraint(1, 0, 1, 1);
    constraint(2, 0, 1, 1);
    WalkNode<W>(Support().GetGame()->GetRoot(), W(1), 1, 1, Zelvon::Rational(0),
                Zelvon::Rational(0), play, constraint);
  }

  // The behaviour profile of realization weights: weight(pl, sequence) is
  // the weight of a sequence, and at every personal node of a set of player
  // pl, rule(pl, parent weight, action weights, probabilities) fills the
  // set's probabilities (one per support action).
  template <class T, class Weight, class Rule>
  Zelvon::MixedBehavProfile<T> ToBehavior(Weight &&weight, Rule &&rule) const {
    Zelvon::MixedBehavProfile<T> profile(m_support);
    std::vector<T> weights, probs;
    ForEachSetNode(Support().GetGame()->GetRoot(), 1, 1, [&](int pl, int h, int parent) {
      const int nacts = m_support.NumActions(pl, h), off = Offset(pl, h);
      weights.assign(nacts, T(0));
      probs.assign(nacts, T(0));
      for (int j = 1; j <= nacts; j++) {
        weights[j - 1] = weight(pl, off + j);
      }
      rule(pl, weight(pl, parent), weights, probs);
      for (int j = 1; j <= nacts; j++) {
        profile(pl, h, j) = probs[j - 1];
      }
    });
    return profile;
  }

private:
  Zelvon::BehavSupport m_support;
  int m_numSequences[2], m_numConstraints[2];
  std::vector<int> m_rank[2], m_offset[2]; // by information set number - 1

  template <class W, class Play, class Constraint>
  void WalkNode(const Zelvon::GameNode &n, const W &prob, int s1, int s2,
                const Zelvon::Rational &pay1, const Zelvon::Rational &pay2, Play &play,
                Constraint &constraint) const {
    // A node without an outcome adds nothing (the sums are copied, not added).
    const bool paid = n->GetOutcome() != nullptr;
    const Zelvon::Rational here1 = paid ? pay1 + OutcomePayoff(n, 1) : pay1;
    const Zelvon::Rational here2 = paid ? pay2 + OutcomePayoff(n, 2) : pay2;
    if (n->NumChildren() == 0) {
      play(prob, s1, s2, here1, here2);
      return;
    }
    const Zelvon::GameInfoset infoset = n->GetInfoset();
    if (infoset->IsChanceInfoset()) {
      for (int i = 1; i <= n->NumChildren(); i++) {
        WalkNode<W>(n->GetChild(i), W(prob * infoset->template GetActionProb<W>(i)), s1, s2, here1,
                    here2, play, constraint);
      }
      return;
    }
    const int pl = PlayerOf(infoset), h = infoset->GetNumber();
    const int k = Rank(pl, h), off = Offset(pl, h);
    constraint(pl, k, pl == 1 ? s1 : s2, -1);
    for (int j = 1; j <= m_support.NumActions(pl, h); j++) {
      constraint(pl, k, off + j, 1);
      const Zelvon::GameNode child = n->GetChild(m_support.GetAction(pl, h, j)->GetNumber());
      WalkNode<W>(child, prob, pl == 1 ? off + j : s1, pl == 1 ? s2 : off + j, here1, here2, play,
                  constraint);
    }
  }

  // visit(pl, set number, parent sequence) at every personal node.
  template <class Visit>
  void ForEachSetNode(const Zelvon::GameNode &n, int s1, int s2, Visit &&visit) const {
    if (n->NumChildren() == 0) {
      return;
    }
    const Zelvon::GameInfoset infoset = n->GetInfoset();
    if (infoset->IsChanceInfoset()) {
      for (int i = 1; i <= n->NumChildren(); i++) {
        ForEachSetNode(n->GetChild(i), s1, s2, visit);
      }
      return;
    }
    const int pl = PlayerOf(infoset), h = infoset->GetNumber();
    visit(pl, h, pl == 1 ? s1 : s2);
    const int off = Offset(pl, h);
    for (int j = 1; j <= m_support.NumActions(pl, h); j++) {
      const Zelvon::GameNode child = n->GetChild(m_support.GetAction(pl, h, j)->GetNumber());
      ForEachSetNode(child, pl == 1 ? off + j : s1, pl == 1 ? s2 : off + j, visit);
    }
  }

  // Every personal player but player 1 counts as player 2.
  static int PlayerOf(const Zelvon::GameInfoset &infoset) {
    return infoset->GetPlayer()->GetNumber() == 1 ? 1 : 2;
  }
};

// Every information set that the profile reaches with probability at most
// tolerance and whose actions all have probability exactly 0 gets the
// uniform distribution over the actions the profile's support keeps there. Such writes change no
// other set's reach (it stays within the tolerance), so the sets are found first on one computation
// of the realization probabilities.
template <class T>
void UndefinedToCentroid(Zelvon::MixedBehavProfile<T> &profile, const T &tolerance);

#endif // ZELVON_TOOLS_SEQFORM_SEQFORM_H
