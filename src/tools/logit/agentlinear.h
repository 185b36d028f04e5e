// The linear algebra of the tree tracer without forming its Jacobian: the
// tangent of the agent-form logit branch and the least correction of the
// linearised equations, computed subgame by subgame.
//
// The equations of a subgame's sets do not depend on the probabilities
// outside it, and the sets outside depend on the subgame only through the
// values of its root; so the Jacobian in the log-probabilities is block
// triangular, one block per region (a subgame less the subgames below it).
// A block is sparse: the value of an action at a set I moves with the log-
// probability of an action b only when b's set lies on the paths below I's
// members (through the values there), or when b lies on the paths to some of
// I's members but not all (through the beliefs). The plan of which
// derivatives each block entry sums is made once from the tree; each
// factorisation fills the entries from the values and beliefs at the point
// and factors the blocks with sparse LU, along the previous pivot order when
// it stays stable. A solve runs from the deepest regions up, handing each
// region's root values to the region above. The tangent and the correction
// are those of the whole Jacobian, as its QR decomposition gives them.
//
// Cost per factorisation: for each set, a pass over the nodes on the paths
// from its members up to its region's root (value derivatives) and one over
// the actions on them (beliefs), and the sparse LU of the blocks; per solve
// the entries of the factors and a pass over the region's nodes. Memory:
// the plan holds those paths and the blocks' entries. On Leduc poker (9,457
// nodes, one region of 672 actions) the block has about 10,600 entries and
// its factors 20,000 to 40,000. A game whose sets' members lie deep below
// each other without subgames (imperfect information over a long play) has
// dense blocks, and paths and factors that grow with the square of the tree.

#ifndef ZELVON_TOOLS_LOGIT_AGENTLINEAR_H
#define ZELVON_TOOLS_LOGIT_AGENTLINEAR_H

#include <utility>
#include <vector>

#include "libzelvon/game.h"
#include "libzelvon/vector.h"
#include "tools/common/flattree.h"
#include "tools/logit/sparselu.h"

namespace Logit {

class AgentLinearization {
public:
  // The equations of every personal set of the full support, in the order
  // of the tree tracer's coordinates.
  explicit AgentLinearization(const Zelvon::Game &p_game);

  // Takes the Jacobian at the point (log-probabilities, then lambda); false
  // when a region's block is singular, and nothing else may be asked then.
  bool Factor(const Zelvon::Vector<double> &p_point);
  void Tangent(Zelvon::Vector<double> &t) const;
  void Correct(Zelvon::Vector<double> &u, Zelvon::Vector<double> &y, double &d) const;
  // A solution w of J w = y with w's lambda entry 0 (n + 1 entries).
  void Solve(const Zelvon::Vector<double> &y, Zelvon::Vector<double> &w) const;
  // The entries of the blocks, and of their factors at the last Factor.
  long BlockEntries() const { return static_cast<long>(m_blockRows.size()); }
  long FactorEntries() const;

private:
  using Set = Cli::FlatTree::Set;
  // A region's lists are ranges of the shared arrays below, so that a pass
  // over the regions reads contiguous storage.
  struct Region {
    int root;               // node index
    int nodeStart, nodes;   // m_regionNodes: preorder, without the regions below
    int below;              // the regions whose roots hang below it
    int setStart, sets;     // m_regionSets: set indices, in coordinate order
    int coordinateStart, k; // m_regionCoordinates: the sets' coordinates, ascending
    int blockStart;         // m_blockStart: k + 1 offsets from entryStart
    int entryStart;         // m_blockRows, m_entrySource, m_blockValues
  };
  // The plan of one set B's value derivatives: the nodes on the paths from
  // its members up to the region's root, deepest first, each with the place
  // of its parent on the list (-1 at the root) and its edge from the parent;
  // then the members y of other sets on those paths whose action a leads
  // towards B.
  struct ValuePlan {
    int pathStart, pathCount;
    int termStart, termCount;
  };
  struct ValueTerm {
    int node, childPlace, player; // player from 0
    int derivativeStart;          // B's actions' entries of D(a, .) in m_valueTermTargets
  };
  // A set I's belief derivatives: the members that an action b precedes
  // (some, not all), and the entries D(a, b) of I's actions.
  struct BeliefTerm {
    int memberStart, memberCount; // m_beliefMembers
    int derivativeStart;          // I's actions' entries in m_beliefTargets
  };
  // How a block entry is made: p_b, -1, 1, or -lambda (D(first) - D(second))
  // with D's entries (-1 for one that is 0).
  enum EntryKind : char { SumEntry, MinusOne, PlusOne, Derived };
  struct EntrySource {
    EntryKind kind;
    int first, second;
  };

  Cli::FlatTree m_tree;
  int m_players, m_n;
  // Per node its region, the edge from its parent (-1 at the root) and its
  // position in its region's list; a coordinate's in its region's.
  std::vector<int> m_region, m_edgeOf, m_local, m_localCoordinate;
  std::vector<double> m_chanceLogProb; // by edge, as m_tree.chanceProb
  std::vector<int> m_setOfCoordinate;
  std::vector<Region> m_regions; // in preorder of their roots
  std::vector<int> m_regionNodes, m_regionSets, m_regionCoordinates;

  // The plan. D, the action-value derivatives d(value of a)/d(log p_b),
  // has one entry per pair that some term adds to; the blocks' entries are
  // made from D in their columns' order.
  std::vector<ValuePlan> m_valuePlans; // by set
  std::vector<int> m_pathNodes, m_pathParents, m_pathEdges;
  std::vector<ValueTerm> m_valueTerms;
  std::vector<int> m_valueTermTargets;
  struct BeliefPlan {
    int termStart, termCount;
  };
  std::vector<BeliefPlan> m_beliefPlans; // by set
  std::vector<BeliefTerm> m_beliefTerms;
  std::vector<int> m_beliefMembers, m_beliefTargets;
  std::vector<int> m_blockStart, m_blockRows;
  std::vector<EntrySource> m_entrySources;
  int m_derivativeCount = 0; // D's entries
  int m_widestPath = 0;      // nodes x actions x players of the largest value plan

  // Per factorisation: D, the blocks' values and factors (m_factorOf by
  // region, refactored along their pivots while they stay stable); by a
  // region's coordinate range (m_output: times the players), the lambda
  // column and p_b d(root value)/d(p_b) per local coordinate b and player.
  std::vector<double> m_derivatives, m_blockValues, m_pathDiff;
  SparseLU m_lu;
  std::vector<int> m_factorOf;
  bool m_factored = false;
  std::vector<double> m_lambdaColumn, m_output;
  std::vector<double> m_tangent; // entries 1..n + 1
  int m_determinantSign = 1;     // of the Jacobian in the log-probabilities

  // At the factorised point.
  double m_lambda = 0.0;
  std::vector<double> m_prob, m_value, m_belief, m_actionValue; // m_value: node x player
  std::vector<double> m_edgeProb;                               // by edge, as m_tree.children

  // Scratch, sized once for the largest region.
  std::vector<double> m_logReach;
  mutable std::vector<double> m_rootStep, m_fromBelow, m_z, m_residual;
  mutable Zelvon::Vector<double> m_step; // a solve's w, n + 1 entries

  int Child(int p_node, int p_k) const {
    return m_tree.children[m_tree.childStart[p_node] + p_k - 1];
  }
  double Prob(int p_node, int p_k) const { return m_edgeProb[m_tree.childStart[p_node] + p_k - 1]; }
  double &Value(int p_node, int p_player) { return m_value[p_node * m_players + p_player - 1]; }
  double Value(int p_node, int p_player) const {
    return m_value[p_node * m_players + p_player - 1];
  }
  // The regions (root first, then each subgame root in preorder) with their
  // nodes, sets and coordinates, and the local numbers within them; returns
  // the most nodes and the most coordinates of a region.
  std::pair<int, int> BuildRegions(const Zelvon::Game &p_game);
  // Each node's and coordinate's number within its region, each node's edge.
  void NumberWithinRegions();
  void AllocateWorkSpace(int p_largestNodes, int p_largestK);
  void BuildPlans(int p_largestK);
  // The key of D's entry in the region's block at column and row given as
  // coordinates: column * k + row in the region's numbers.
  long EntryKey(const Region &p_region, int p_column, int p_row) const {
    return static_cast<long>(m_localCoordinate[p_column]) * p_region.k + m_localCoordinate[p_row];
  }
  void PlanValues(const Region &p_region, std::vector<int> &p_mark, std::vector<int> &p_place,
                  std::vector<int> &p_closure, std::vector<long> &p_valueKeys);
  void PlanBeliefs(const Region &p_region, std::vector<int> &p_seen, int &p_walk,
                   std::vector<std::pair<int, int>> &p_preceding, std::vector<long> &p_beliefKeys);
  // Appends the block pattern of the region's columns and how each entry
  // is made from D, whose entries of the region are p_keys (column * k +
  // row, sorted) from index p_first. p_rowEntry: k entries of -1, so left.
  void AppendBlockPattern(Region &p_region, const std::vector<long> &p_keys, int p_first,
                          std::vector<int> &p_rowEntry);
  void Evaluate(const Zelvon::Vector<double> &p_point);
  void AddValueDerivatives(const Region &p_region);
  void AddBeliefDerivatives(const Region &p_region);
  void FillBlock(const Region &p_region);
  bool FactorBlocks();
  void SolveBlock(const Region &p_region, int p_factor, double *z) const;
  void SolveRegions(const Zelvon::Vector<double> &y, double p_lambdaStep,
                    Zelvon::Vector<double> &w) const;
};

} // namespace Logit

#endif // ZELVON_TOOLS_LOGIT_AGENTLINEAR_H
