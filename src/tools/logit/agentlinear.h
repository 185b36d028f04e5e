// The linear algebra of the tree tracer without forming its Jacobian: the
// tangent of the agent-form logit branch and the least correction of the
// linearised equations, computed subgame by subgame.
//
// The equations of a subgame's sets do not depend on the probabilities
// outside it, and the sets outside depend on the subgame only through the
// values of its root; so the Jacobian in the log-probabilities
// is block triangular, one block per region (a subgame less the subgames
// below it). Each block is formed from the same derivatives the equations'
// gradients use and decomposed by Gaussian elimination; a solve then runs
// from the deepest regions up, handing each region's root values to the
// region above. The tangent and the correction are those of the whole
// Jacobian, as its QR decomposition gives them.
//
// Cost per factorisation: for a region of k actions and m nodes,
// O(k (m + its set members) + k^3) time and O(k^2) memory; per solve
// O(k^2 + m). On a tree whose moves all root subgames (perfect information)
// both are linear in the tree. A game without proper subgames is one region,
// as dense as the whole Jacobian.

#ifndef ZELVON_TOOLS_LOGIT_AGENTLINEAR_H
#define ZELVON_TOOLS_LOGIT_AGENTLINEAR_H

#include <vector>

#include "libzelvon/game.h"
#include "libzelvon/vector.h"
#include "tools/common/flattree.h"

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
    size_t luStart;         // m_lu: the block's k x k entries
  };

  Cli::FlatTree m_tree;
  int m_players, m_n;
  // Per node its region; a node's position in its region's list; a
  // coordinate's in its region's.
  std::vector<int> m_region, m_local, m_localCoordinate;
  std::vector<double> m_chanceLogProb; // by edge, as m_tree.chanceProb
  std::vector<int> m_setOfCoordinate;
  std::vector<Region> m_regions; // in preorder of their roots
  std::vector<int> m_regionNodes, m_regionSets, m_regionCoordinates;
  // Per factorisation: the blocks in LU form; by a region's coordinate range
  // (m_output: times the players), its pivots, the lambda column, and
  // p_b d(root value)/d(p_b) per local coordinate b and player.
  std::vector<double> m_lu, m_lambdaColumn, m_output;
  std::vector<int> m_pivots;
  std::vector<double> m_tangent; // entries 1..n + 1
  int m_determinantSign = 1;     // of the Jacobian in the log-probabilities

  // At the factorised point.
  double m_lambda = 0.0;
  std::vector<double> m_prob, m_value, m_belief, m_actionValue; // m_value: node x player
  std::vector<double> m_edgeProb;                               // by edge, as m_tree.children

  // Scratch of the passes, sized once for the largest region.
  std::vector<double> m_logReach, m_diff;
  std::vector<char> m_follows;
  mutable std::vector<double> m_rootStep, m_fromBelow, m_z;
  mutable Zelvon::Vector<double> m_step; // a solve's w, n + 1 entries

  int Child(int p_node, int p_k) const {
    return m_tree.children[m_tree.childStart[p_node] + p_k - 1];
  }
  double Prob(int p_node, int p_k) const { return m_edgeProb[m_tree.childStart[p_node] + p_k - 1]; }
  double &Value(int p_node, int p_player) { return m_value[p_node * m_players + p_player - 1]; }
  double Value(int p_node, int p_player) const {
    return m_value[p_node * m_players + p_player - 1];
  }
  void Evaluate(const Zelvon::Vector<double> &p_point);
  bool FactorRegion(const Region &p_region);
  void SolveRegions(const Zelvon::Vector<double> &y, double p_lambdaStep,
                    Zelvon::Vector<double> &w) const;
};

} // namespace Logit

#endif // ZELVON_TOOLS_LOGIT_AGENTLINEAR_H
