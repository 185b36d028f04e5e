// Maximal complete bipartite subgraphs (cliques) of a bipartite graph given
// as a list of edges, found connected component by connected component with
// a branch-and-bound search (Bron-Kerbosch with a fixpoint).
//
// Left node numbers must lie in 0..maxinp1 - 1 and right ones in
// 0..maxinp2 - 1; an edge outside that range is skipped with a notice on
// standard output. A component is searched over a fixed incidence matrix of
// 700 x 700 nodes: nodes beyond 700 on either side are skipped with a notice
// and the search runs on the edges kept.
//
// Cost: the work buffers (about 2.5 MB) are allocated once per search, never
// per level; the search itself is exponential in the worst case, as the
// number of maximal cliques can be.

#ifndef ZELVON_TOOLS_ENUMMIXED_CLIQUE_H
#define ZELVON_TOOLS_ENUMMIXED_CLIQUE_H

#include <vector>

#include "libzelvon/array.h"
#include "libzelvon/list.h"

struct edge {
  int node1;    // left node
  int node2;    // right node
  int nextedge; // next edge of the same component, 0 at the end of the chain
};

class EnumCliques {
public:
  // Runs the whole search; fills in the edges' nextedge.
  EnumCliques(Zelvon::Array<edge> &edgelist, int maxinp1, int maxinp2);

  // One entry per maximal clique, in the order found: its left and right
  // nodes (their numbers in the edge list), indexed from 1.
  const Zelvon::List<Zelvon::Array<int>> &GetCliques1() const { return m_cliques1; }
  const Zelvon::List<Zelvon::Array<int>> &GetCliques2() const { return m_cliques2; }

  static constexpr int MAXNODES = 700;

private:
  struct Work;

  Zelvon::Array<int> firstedge;
  int maxinp1, maxinp2;
  Zelvon::List<Zelvon::Array<int>> m_cliques1, m_cliques2;

  int getconnco(Zelvon::Array<int> &firstedge, Zelvon::Array<edge> &edgelist);
  void workonco(int numco, const Zelvon::Array<int> &firstedge,
                const Zelvon::Array<edge> &edgelist);
  void genincidence(Work &w, int e, const Zelvon::Array<edge> &edgelist);
  void extend(Work &w, int cliqsize1, int cliqsize2, int sn1, int sc1, int ec1, int sn2, int sc2,
              int ec2, int tos);
  void findfixpoint(Work &w, int &savelist, int &tmplist, int &minnod, int sninspect, int ecinspect,
                    int scother, int ecother, bool binspect1, bool &bfound, int &fixp, int &posfix);
  void candtry1(Work &w, int cand, int cliqsize1, int cliqsize2, int sn1, int &sc1, int ec1,
                int sn2, int sc2, int ec2, int tos);
  void candtry2(Work &w, int cand, int cliqsize1, int cliqsize2, int sn1, int sc1, int ec1, int sn2,
                int &sc2, int ec2, int tos);
  void outCLIQUE(const Work &w, int cliqsize1, int cliqsize2);
};

#endif // ZELVON_TOOLS_ENUMMIXED_CLIQUE_H
