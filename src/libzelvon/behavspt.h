// BehavSupport: a tree game restricted to a subset of its personal players'
// actions, with the nodes and information sets that remain reachable when
// every personal player uses supported actions only. Chance actions are never
// restricted.
//
// A support is a value: a copy shares the action and flag lists of its
// original only until either of them changes (so the behaviour profiles of
// one support hold its lists once), and shares the game. Its shape (players, information sets,
// members) is taken from the game when it is built; the game must not change while the support, or
// an iterator or dominance test over it, is in use.
//
// Cost: the flag reads (IsActive, NumActiveMembers, the checks) take
// constant time, ReachableMembers one step per member. AddAction and
// RemoveAction walk only the subtrees below the action at the reachable
// members of its set. MayReach walks from a node up to the root; the
// ReachableInfosets forms, and so NumSequences, walk the supported part of
// the tree once.
// All walks use explicit stacks, so tree depth is limited only by memory.
//
// The dominance members and the one-pass elimination compare exact Rational
// payoffs over every pure behaviour profile they enumerate; their cost is the
// product of the numbers of supported actions at the sets involved.

#ifndef ZELVON_LIBZELVON_BEHAVSPT_H
#define ZELVON_LIBZELVON_BEHAVSPT_H

#include <iosfwd>
#include <memory>

#include "libzelvon/game.h"
#include "libzelvon/list.h"

namespace Zelvon {

class BehavSupport {
protected:
  Game m_efg;
  // The lists of a support, shared by its copies until one of them changes.
  struct Data {
    // Per personal player, per information set: the supported actions in
    // increasing action number.
    Array<Array<Array<GameAction>>> m_actions;
    // Indexed 0 (chance) .. NumPlayers: one flag per information set.
    Array<Array<bool>> m_infosetActive;
    // Indexed 0 (chance) .. NumPlayers: per information set, one flag per
    // member.
    Array<Array<Array<bool>>> m_nonterminalActive;
    // Indexed as m_infosetActive: the number of active members.
    Array<Array<int>> m_activeMembers;
  };
  std::shared_ptr<Data> m_data;

  // The lists, made this support's own first.
  Data &Mutable();
  void activate(const GameNode &n) { SetNodeFlag(n, true); }
  void deactivate(const GameNode &n) { SetNodeFlag(n, false); }
  void activate(const GameInfoset &i) { InfosetFlag(i) = true; }
  void deactivate(const GameInfoset &i) { InfosetFlag(i) = false; }

  bool HasActiveMembers(int pl, int iset) const;
  void ActivateSubtree(const GameNode &n);
  void DeactivateSubtree(const GameNode &n);
  // Appends to p_list each information set that the walk leaves without an
  // active member, in the order the walk leaves them.
  void DeactivateSubtree(const GameNode &n, List<GameInfoset> &p_list);

private:
  void SetNodeFlag(const GameNode &n, bool p_active);
  bool &InfosetFlag(const GameInfoset &i);
  void DeactivateSubtree(const GameNode &n, List<GameInfoset> *p_list);
  // The supported actions at a personal node's set; the chance node's
  // children are reached by every action.
  const Array<GameAction> &SupportedAt(const GameInfoset &i) const;
  // MismatchException unless the action is of this support's game;
  // IndexException for a chance action.
  void CheckPersonal(const GameAction &a) const;

public:
  // The full support; UndefinedException for a game without a tree,
  // NullException for a null game.
  explicit BehavSupport(const Game &p_efg);

  Game GetGame() const { return m_efg; }

  // Equal action structures; games and flags are not compared.
  bool operator==(const BehavSupport &p_support) const;
  bool operator!=(const BehavSupport &p_support) const { return !(*this == p_support); }

  // Shaped by the game's information sets per personal player.
  PVector<int> NumActions() const;
  int NumActions(int pl, int iset) const { return m_data->m_actions[pl][iset].Length(); }
  // IndexException for a chance information set.
  int NumActions(const GameInfoset &p_infoset) const {
    return m_data->m_actions[p_infoset->GetPlayer()->GetNumber()][p_infoset->GetNumber()].Length();
  }
  GameAction GetAction(const GameInfoset &p_infoset, int i) const {
    return m_data->m_actions[p_infoset->GetPlayer()->GetNumber()][p_infoset->GetNumber()][i];
  }
  GameAction GetAction(int pl, int iset, int act) const { return m_data->m_actions[pl][iset][act]; }
  // The action's position among the supported actions of its set, from 1, or
  // 0 when it is not supported; a chance action's own number.
  // MismatchException for an action of another game.
  int GetIndex(const GameAction &a) const;
  bool Contains(const GameAction &a) const { return GetIndex(a) > 0; }

  bool HasActiveActionAt(const GameInfoset &p_infoset) const { return NumActions(p_infoset) > 0; }
  bool HasActiveActionsAtAllInfosets() const;
  bool HasActiveActionsAtActiveInfosets() const;
  bool HasActiveActionsAtActiveInfosetsAndNoOthers() const;

  // Sequences of player j: 1 (the empty sequence) plus the supported actions
  // at the player's reachable sets; 1 for j outside 1..NumPlayers.
  int NumSequences(int j) const;
  int NumSequences() const;
  // The number of personal-player information sets reachable from the root.
  int NumDegreesOfFreedom() const;

  bool IsActive(const GameInfoset &i) const;
  // A nonterminal node's flag; false for a terminal node.
  bool IsActive(const GameNode &n) const;
  int NumActiveMembers(const GameInfoset &p_infoset) const;

  // The active members of the set, in member order.
  List<GameNode> ReachableMembers(const GameInfoset &i) const;
  // The active members of every personal-player set: player by player, set
  // by set, in member order.
  List<GameNode> ReachableNonterminalNodes() const;
  // The nonterminal nodes below n that supported actions lead to, depth
  // first, each before the nodes below it; n itself is not listed.
  List<GameNode> ReachableNonterminalNodes(const GameNode &n) const;
  // Sets to 1 the entry of every personal-player set met by the walk from
  // p_node through supported actions; other entries are left as they are.
  void ReachableInfosets(const GameNode &p_node, PVector<int> &p_reached) const;
  // The player's sets for which MayReach holds, in set order.
  List<GameInfoset> ReachableInfosets(const GamePlayer &p) const;
  // Shaped by the game's sets per personal player: 1 where MayReach holds,
  // else 0; one walk from the root.
  PVector<int> ReachableInfosets() const;
  // Every personal action on the path from the root to n is supported.
  // MismatchException for a node of another game.
  bool MayReach(const GameNode &n) const;
  bool MayReach(const GameInfoset &i) const;

  // Puts a personal action back at its place in action-number order and
  // activates what it makes reachable; nothing changes when it is supported.
  void AddAction(const GameAction &s);
  // Removes a supported action and deactivates what only it led to. True
  // when the action was supported and another remains at its set; the last
  // action of a set is removed although the answer is false.
  bool RemoveAction(const GameAction &s);
  // The same; appends to p_list every set that the removal made unreachable,
  // each once, in the order the walk left them.
  bool RemoveAction(const GameAction &s, List<GameInfoset> &p_list);

  // Whether a dominates b at their common set (UndefinedException for
  // actions of different sets), strictly or weakly, over every pure profile
  // of the support (unconditional) or below each reachable member
  // (conditional).
  bool Dominates(const GameAction &a, const GameAction &b, bool p_strict, bool p_conditional) const;
  // Whether another supported action at a's set dominates a.
  bool IsDominated(const GameAction &a, bool strong, bool conditional) const;
  // This support less the actions of the listed players found dominated in
  // one pass; every test is made on this support.
  BehavSupport Undominated(bool strong, bool conditional, const Array<int> &players,
                           std::ostream &stream) const;
};

// Whether some element of p_array other than a dominates a in S.
bool SomeElementDominates(const BehavSupport &S, const Array<GameAction> &p_array,
                          const GameAction &a, bool strong, bool conditional);
// Whether some supported action at the set is dominated by another there.
bool InfosetHasDominatedElement(const BehavSupport &S, const GameInfoset &p_infoset, bool strong,
                                bool conditional);
// Removes from T the actions of set iset of player pl that S finds dominated;
// true when it found any. Every test uses S; only T changes.
bool ElimDominatedInInfoset(const BehavSupport &S, BehavSupport &T, int pl, int iset, bool strong,
                            bool conditional);
// ElimDominatedInInfoset at every set of player pl, counting them in cumiset.
bool ElimDominatedForPlayer(const BehavSupport &S, BehavSupport &T, int pl, int &cumiset,
                            bool strong, bool conditional);

} // namespace Zelvon

#endif // ZELVON_LIBZELVON_BEHAVSPT_H
