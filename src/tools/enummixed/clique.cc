/*
 * Lists the maximal cliques of a bipartite graph given by its edges: sets of left and right nodes,
 * every left one joined to every right one, that no further node can join. The constructor runs
 * the whole search: getconnco chains the edges of each connected component, then workonco turns
 * each chain into an incidence matrix and starts extend on it. extend recurses through candtry1
 * and candtry2, which add one node and afterwards mark it excluded, so that no clique is found
 * twice. Edges (0,0), (0,1) and (1,1) give {0,1} with {1}, and {0} with {0,1}.
 */
#include "tools/enummixed/clique.h"

#include <algorithm>
#include <cstdio>

using namespace Zelvon;

// The buffers of one component's search. stk holds, level by level, the
// excluded and candidate node lists of each side; every level sees its lists
// through six bounds: left nodes stk[sn1..sc1-1] are excluded and
// stk[sc1..ec1-1] candidates, likewise stk[sn2..sc2-1] and stk[sc2..ec2-1]
// on the right.
struct EnumCliques::Work {
  static constexpr int STKSIZE = MAXNODES * (MAXNODES + 2) + 1;

  std::vector<char> connected; // MAXNODES x MAXNODES, row = left node
  std::vector<int> orignode1, orignode2;
  std::vector<int> clique1, clique2;
  std::vector<int> stk;
  std::vector<int> newnode1, newnode2; // edge-list number -> renumbered node
  int m = 0, n = 0;

  Work(int maxinp1, int maxinp2)
      : connected(MAXNODES * MAXNODES, 0), orignode1(MAXNODES), orignode2(MAXNODES),
        clique1(MAXNODES), clique2(MAXNODES), stk(STKSIZE), newnode1(std::max(maxinp1, 0)),
        newnode2(std::max(maxinp2, 0)) {}

  bool Connected(int left, int right) const { return connected[left * MAXNODES + right] != 0; }

  int &Stack(int i) {
    if (i < 0 || i >= STKSIZE) {
      throw IndexException();
    }
    return stk[i];
  }
};

// The caller's edge list is changed: its nextedge fields become the chains. Each new component
// number uses up an unseen node on both sides, so there are at most min(p_maxinp1, p_maxinp2) of
// them and firstedge is long enough.
EnumCliques::EnumCliques(Array<edge> &edgelist, int p_maxinp1, int p_maxinp2)
    : firstedge(1, std::min(p_maxinp1, p_maxinp2) + 1), maxinp1(p_maxinp1), maxinp2(p_maxinp2) {
  int numco = getconnco(firstedge, edgelist);
  workonco(numco, firstedge, edgelist);
}

// Connected components by relabelling: each component keeps its edges in a
// chain from firstedge[component]; merging two components joins their chains
// under the smaller number.
int EnumCliques::getconnco(Array<int> &p_firstedge, Array<edge> &edgelist) {
  std::vector<int> co1(std::max(maxinp1, 0), 0), co2(std::max(maxinp2, 0), 0);
  int numco = 0;
  for (int e = edgelist.First(); e <= edgelist.Last(); e++) {
    const int i = edgelist[e].node1, j = edgelist[e].node2;
    if (i < 0 || i >= maxinp1 || j < 0 || j >= maxinp2) {
      std::printf("Edge (%d, %d) not in admitted range (0..%d, 0..%d), rejected\n", i, j,
                  maxinp1 - 1, maxinp2 - 1);
      continue;
    }
    // Component 0 means a node not seen yet, so numbering starts at 1. In nextedge and firstedge 0
    // means no edge, so an edge must not itself have number 0.
    const int ico = co1[i], jco = co2[j];
    if (ico == 0 && jco == 0) {
      numco++;
      co1[i] = co2[j] = numco;
      p_firstedge[numco] = e;
      edgelist[e].nextedge = 0;
    } else if (ico == 0 || jco == 0 || ico == jco) {
      const int co = (ico == 0) ? jco : ico;
      co1[i] = co2[j] = co;
      edgelist[e].nextedge = p_firstedge[co];
      p_firstedge[co] = e;
    } else {
      // With edges 1 = (0,0), 2 = (1,1) and 3 = (0,1), edge 3 joins components 1 and 2. It is put
      // before the chain of 2, both edges are relabelled to 1, and the end of that chain is linked
      // to edge 1, giving 3, 2, 1.
      const int newco = std::min(ico, jco), oldco = std::max(ico, jco);
      edgelist[e].nextedge = p_firstedge[oldco];
      for (int f = e;; f = edgelist[f].nextedge) {
        co1[edgelist[f].node1] = newco;
        co2[edgelist[f].node2] = newco;
        if (edgelist[f].nextedge == 0) {
          edgelist[f].nextedge = p_firstedge[newco];
          break;
        }
      }
      p_firstedge[newco] = e;
      p_firstedge[oldco] = 0;
      // Only the highest number can be given back. A lower one stays in the count with firstedge
      // 0, which workonco skips.
      if (oldco == numco) {
        numco--;
      }
    }
  }
  return numco;
}

void EnumCliques::workonco(int numco, const Array<int> &p_firstedge, const Array<edge> &edgelist) {
  if (numco == 0) {
    return;
  }
  Work w(maxinp1, maxinp2);
  for (int co = 1; co <= numco; co++) {
    if (p_firstedge[co] == 0) {
      continue;
    }
    genincidence(w, p_firstedge[co], edgelist);
    // At the start every node is a candidate and none is excluded. With 2 left and 3 right nodes
    // stk holds 0 1 0 1 2, the left bounds are 0, 0, 2, the right ones 2, 2, 5, and free space
    // starts at 5.
    for (int i = 0; i < w.m; i++) {
      w.stk[i] = i;
    }
    for (int j = 0; j < w.n; j++) {
      w.stk[w.m + j] = j;
    }
    extend(w, 0, 0, 0, 0, w.m, w.m, w.m, w.m + w.n, w.m + w.n);
  }
}

// Renumbers the nodes of the component whose chain starts at edge e from 0
// and fills the incidence matrix.
void EnumCliques::genincidence(Work &w, int e, const Array<edge> &edgelist) {
  std::fill(w.newnode1.begin(), w.newnode1.end(), -1);
  std::fill(w.newnode2.begin(), w.newnode2.end(), -1);
  w.m = w.n = 0;
  for (; e != 0; e = edgelist[e].nextedge) {
    const int i = edgelist[e].node1, j = edgelist[e].node2;
    if (w.newnode1[i] < 0) {
      if (w.m == MAXNODES) {
        std::printf("Left bound %d for incidence matrix ", MAXNODES);
        std::printf("reached, edge (%d, %d) rejected\n", i, j);
        continue;
      }
      w.newnode1[i] = w.m;
      // The matrix is reused between components, so a row is cleared when its node gets a number;
      // rows from m on may hold old entries and are not read.
      std::fill_n(w.connected.begin() + w.m * MAXNODES, MAXNODES, 0);
      w.orignode1[w.m] = i;
      w.m++;
    }
    if (w.newnode2[j] < 0) {
      if (w.n == MAXNODES) {
        std::printf("Right bound %d for incidence matrix ", MAXNODES);
        std::printf("reached, edge (%d, %d) rejected\n", i, j);
        continue;
      }
      w.newnode2[j] = w.n;
      w.orignode2[w.n] = j;
      w.n++;
    }
    w.connected[w.newnode1[i] * MAXNODES + w.newnode2[j]] = 1;
  }
}

// One level of the search. A clique is maximal when no candidate is left on
// either side and no excluded node could extend it.
void EnumCliques::extend(Work &w, int cliqsize1, int cliqsize2, int sn1, int sc1, int ec1, int sn2,
                         int sc2, int ec2, int tos) {
  if (sc1 == ec1 && sc2 == ec2) {
    // An excluded node still listed here is joined to the whole clique, so the clique is not
    // maximal and is dropped.
    if (sn1 == sc1 && sn2 == sc2) {
      outCLIQUE(w, cliqsize1, cliqsize2);
    }
    return;
  }
  const int cmax = std::max(ec2 - sc2, ec1 - sc1);
  const int firstlist = tos;
  int tmplist = tos, savelist = tos + cmax;
  // One more than any possible count, so the first node inspected is always taken as the fixpoint
  // so far.
  int minnod = cmax + 1;
  // Two lists of up to cmax nodes are needed: the best found so far and the one being built.
  if (tos + 2 * cmax > Work::STKSIZE) {
    throw IndexException();
  }

  // The fixpoint: the node with the fewest non-adjacent candidates on the
  // other side; a right node replaces a left one only with strictly fewer.
  bool found1 = false, found2 = false;
  int fixp1 = 0, posfix1 = 0, fixp2 = 0, posfix2 = 0;
  findfixpoint(w, savelist, tmplist, minnod, sn1, ec1, sc2, ec2, true, found1, fixp1, posfix1);
  findfixpoint(w, savelist, tmplist, minnod, sn2, ec2, sc1, ec1, false, found2, fixp2, posfix2);
  const bool fixLeft = !found2;

  // The best list may have ended in the upper half. Moving it down lets the next levels start
  // right behind it, at newtos, without overwriting it while the loops below still read it.
  if (savelist != firstlist) {
    for (int k = 0; k < minnod; k++) {
      w.stk[firstlist + k] = w.stk[savelist + k];
    }
    savelist = firstlist;
  }
  const int newtos = savelist + minnod;

  if (fixLeft) {
    // An excluded fixpoint is not tried again. If it also has no non-adjacent candidates, nothing
    // is tried at all: it could join every clique found from here.
    if (posfix1 >= sc1) {
      candtry1(w, fixp1, cliqsize1, cliqsize2, sn1, sc1, ec1, sn2, sc2, ec2, newtos);
    }
    // A clique with neither the fixpoint nor one of these nodes could take in the fixpoint, so
    // trying these is enough to reach every maximal clique. Each call moves sc2 up by reference,
    // so later calls see the earlier nodes as excluded.
    for (int k = 0; k < minnod; k++) {
      candtry2(w, w.stk[savelist + k], cliqsize1, cliqsize2, sn1, sc1, ec1, sn2, sc2, ec2, newtos);
    }
  } else {
    if (posfix2 >= sc2) {
      candtry2(w, fixp2, cliqsize1, cliqsize2, sn1, sc1, ec1, sn2, sc2, ec2, newtos);
    }
    for (int k = 0; k < minnod; k++) {
      candtry1(w, w.stk[savelist + k], cliqsize1, cliqsize2, sn1, sc1, ec1, sn2, sc2, ec2, newtos);
    }
  }
}

void EnumCliques::findfixpoint(Work &w, int &savelist, int &tmplist, int &minnod, int sninspect,
                               int ecinspect, int scother, int ecother, bool binspect1,
                               bool &bfound, int &fixp, int &posfix) {
  bfound = false;
  // Excluded nodes are inspected as well as candidates, since one of them with few non-adjacent
  // nodes cuts the search just as well.
  for (int i = sninspect; i < ecinspect; i++) {
    const int p = w.stk[i];
    int count = 0;
    // Counting stops at minnod, where the node can no longer win.
    for (int j = scother; j < ecother && count < minnod; j++) {
      const int k = w.stk[j];
      if (!(binspect1 ? w.Connected(p, k) : w.Connected(k, p))) {
        w.Stack(tmplist + count) = k;
        count++;
      }
    }
    if (count < minnod) {
      fixp = p;
      posfix = i;
      minnod = count;
      // Swapping the two buffers keeps the winning list and leaves the other to be overwritten.
      // savelist and minnod carry over to the call for the other side.
      std::swap(savelist, tmplist);
      bfound = true;
    }
  }
}

// Adds a left node to the clique, searches below it, then moves it to the excluded nodes. Left
// nodes never conflict with each other, so the left lists are passed on in place; only the right
// lists are filtered, into new space at tos. sc1 is a reference and moves for the caller, while
// ec1 is a copy.
void EnumCliques::candtry1(Work &w, int cand, int cliqsize1, int cliqsize2, int sn1, int &sc1,
                           int ec1, int sn2, int sc2, int ec2, int tos) {
  w.clique1[cliqsize1] = cand;
  for (int i = sc1; i < ec1; i++) {
    if (w.stk[i] == cand) {
      w.stk[i] = w.stk[ec1 - 1];
      break;
    }
  }
  ec1--;

  const int newsn2 = tos;
  for (int j = sn2; j < sc2; j++) {
    if (w.Connected(cand, w.stk[j])) {
      w.Stack(tos++) = w.stk[j];
    }
  }
  const int newsc2 = tos;
  for (int j = sc2; j < ec2; j++) {
    if (w.Connected(cand, w.stk[j])) {
      w.Stack(tos++) = w.stk[j];
    }
  }
  const int newec2 = tos;
  extend(w, cliqsize1 + 1, cliqsize2, sn1, sc1, ec1, newsn2, newsc2, newec2, tos);

  // Closes the gap and puts cand at the end of the excluded part. For candidates 4 5 6 and cand 4,
  // the search below sees 6 5; afterwards the list is 4 5 6 again with sc1 one further. The lower
  // levels may reorder their part but keep its members.
  w.stk[ec1] = w.stk[sc1];
  w.stk[sc1] = cand;
  sc1++;
}

// The mirror image of candtry1: the right lists stay in place, the left ones are filtered, and sc2
// moves for the caller.
void EnumCliques::candtry2(Work &w, int cand, int cliqsize1, int cliqsize2, int sn1, int sc1,
                           int ec1, int sn2, int &sc2, int ec2, int tos) {
  w.clique2[cliqsize2] = cand;
  for (int j = sc2; j < ec2; j++) {
    if (w.stk[j] == cand) {
      w.stk[j] = w.stk[ec2 - 1];
      break;
    }
  }
  ec2--;

  const int newsn1 = tos;
  for (int i = sn1; i < sc1; i++) {
    if (w.Connected(w.stk[i], cand)) {
      w.Stack(tos++) = w.stk[i];
    }
  }
  const int newsc1 = tos;
  for (int i = sc1; i < ec1; i++) {
    if (w.Connected(w.stk[i], cand)) {
      w.Stack(tos++) = w.stk[i];
    }
  }
  const int newec1 = tos;
  extend(w, cliqsize1, cliqsize2 + 1, newsn1, newsc1, newec1, sn2, sc2, ec2, tos);

  w.stk[ec2] = w.stk[sc2];
  w.stk[sc2] = cand;
  sc2++;
}

void EnumCliques::outCLIQUE(const Work &w, int cliqsize1, int cliqsize2) {
  // A set with nodes on one side only contains no edge and is not recorded.
  if (cliqsize1 <= 0 || cliqsize2 <= 0) {
    return;
  }
  Array<int> left(cliqsize1), right(cliqsize2);
  // Translates back to the caller's node numbers; the buffers count from 0, the arrays from 1.
  for (int k = 0; k < cliqsize1; k++) {
    left[k + 1] = w.orignode1[w.clique1[k]];
  }
  for (int k = 0; k < cliqsize2; k++) {
    right[k + 1] = w.orignode2[w.clique2[k]];
  }
  // Both lists grow together, so entries with the same index form one clique.
  m_cliques1.Append(left);
  m_cliques2.Append(right);
}
