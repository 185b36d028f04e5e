// Floating-point extreme equilibria of a bimatrix game with positive payoffs,
// by enumerating the vertices of both best-response polytopes and pairing
// the complementary ones.
//
// A1 (N1 x N2) holds player 1's payoffs, A2 (N2 x N1) player 2's,
// transposed; every entry must be positive. The vertices of {y >= 0 :
// A1 y <= 1} are player 2's candidate strategies, those of {x >= 0 : A2 x <=
// 1} player 1's; a pair is an equilibrium when every strategy played is a
// best response (complementarity within EqZero's tolerance on the product).
// Pairs are reported by player 1's vertex, then player 2's, each once.
//
// Cost: both vertex enumerations run in the constructor, on up to four
// threads sharing their subtrees (vertenum.h). Pairing rejects most of the
// L1 * L2 pairs of L1 and L2 vertices by bit masks of their clearly nonzero
// entries. When N1 + N2 <= 64 the partners of one of player 1's vertices
// are looked up among player 2's masks sorted (one lookup per subset of N1
// bits of the mask's complement: one for a nondegenerate vertex), degenerate
// vertices of player 2 tested one by one; otherwise, or when the subsets are
// too many, they are the complement of the union of the sets of player 2's
// vertices that share a bit of the mask, L1 / 64 words per bit. The pairs
// kept cost N1 + N2 products each.

#ifndef ZELVON_TOOLS_ENUMMIXED_FLOATENUM_H
#define ZELVON_TOOLS_ENUMMIXED_FLOATENUM_H

#include <functional>
#include <memory>

#include "libzelvon/array.h"
#include "libzelvon/list.h"
#include "libzelvon/matrix.h"
#include "libzelvon/vector.h"
#include "tools/enummixed/vertenum.h"

// True when x lies within 10^-12 of zero.
template <class T> bool EqZero(T x);

class FloatEnumeration {
public:
  using Visitor =
      std::function<void(const Zelvon::Vector<double> &x, const Zelvon::Vector<double> &y)>;

  // Enumerates both polytopes; A1 and A2 must outlive the object.
  // DimensionException when A2 is not A1's shape transposed.
  FloatEnumeration(const Zelvon::Matrix<double> &A1, const Zelvon::Matrix<double> &A2);

  // Pairs the vertices, calling visit with the players' probabilities over
  // their strategies for each equilibrium, and records its vertex numbers.
  void Pair(const Visitor &visit);

  // The distinct probability vectors of players 1 and 2 met in equilibria,
  // in order of first appearance, and for each equilibrium reported the
  // numbers of its two vectors in those lists.
  const Zelvon::List<Zelvon::Vector<double>> &Key1() const { return key1; }
  const Zelvon::List<Zelvon::Vector<double>> &Key2() const { return key2; }
  const Zelvon::List<int> &Node1() const { return node1; }
  const Zelvon::List<int> &Node2() const { return node2; }
  // The numbers of vertices (origin included) of the polytope whose vertices
  // are player 2's strategies (L1) and of player 1's (L2).
  int NumVertices1() const { return poly1->NumVertices(); }
  int NumVertices2() const { return poly2->NumVertices(); }

private:
  int n1, n2;
  Zelvon::Vector<double> b1, b2; // all -1; the polytopes keep references
  std::unique_ptr<const VertEnum<double>> poly1, poly2;
  Zelvon::List<Zelvon::Vector<double>> key1, key2;
  Zelvon::List<int> node1, node2;
};

#endif // ZELVON_TOOLS_ENUMMIXED_FLOATENUM_H
