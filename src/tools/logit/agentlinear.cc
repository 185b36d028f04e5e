#include "tools/logit/agentlinear.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>
#include <utility>

namespace Logit {

using Zelvon::Vector;

AgentLinearization::AgentLinearization(const Zelvon::Game &p_game)
    : m_tree(p_game), m_players(m_tree.players), m_n(m_tree.coordinates), m_step(m_n + 1) {
  const std::pair<int, int> largest = BuildRegions(p_game);
  BuildPlans(largest.second);
  AllocateWorkSpace(largest.first, largest.second);
}

std::pair<int, int> AgentLinearization::BuildRegions(const Zelvon::Game &p_game) {
  const int count = m_tree.NumNodes();
  m_setOfCoordinate.push_back(-1);
  for (size_t s = 0; s < m_tree.sets.size(); s++) {
    for (int a = 1; a <= m_tree.sets[s].actions; a++) {
      m_setOfCoordinate.push_back(static_cast<int>(s));
    }
  }

  // Regions: the root's, then one per subgame root, in preorder.
  std::unordered_set<int> roots;
  for (const Zelvon::GameNode &root : p_game->SubgameRoots()) {
    roots.insert(m_tree.IndexOf(root));
  }
  m_region.assign(count, 0);
  std::vector<int> regionRoots{0};
  std::vector<std::vector<int>> nodesOf(1), setsOf(1), coordinatesOf(1);
  std::vector<int> belowCount(1, 0);
  for (int y = 0; y < count; y++) {
    if (y > 0) {
      m_region[y] = m_region[m_tree.parent[y]];
      if (roots.count(y) > 0) {
        const int region = static_cast<int>(regionRoots.size());
        belowCount[m_region[y]]++;
        regionRoots.push_back(y);
        nodesOf.emplace_back();
        belowCount.push_back(0);
        setsOf.emplace_back();
        coordinatesOf.emplace_back();
        m_region[y] = region;
      }
    }
    nodesOf[m_region[y]].push_back(y);
  }
  for (size_t s = 0; s < m_tree.sets.size(); s++) {
    const Set &set = m_tree.sets[s];
    const int region = (set.members > 0) ? m_region[m_tree.members[set.memberStart]] : 0;
    setsOf[region].push_back(static_cast<int>(s));
    for (int a = 0; a < m_tree.sets[s].actions; a++) {
      coordinatesOf[region].push_back(m_tree.sets[s].first + a);
    }
  }
  auto append = [](std::vector<int> &p_to, const std::vector<int> &p_from) {
    p_to.insert(p_to.end(), p_from.begin(), p_from.end());
    return static_cast<int>(p_from.size());
  };
  int largest = 0, largestK = 0;
  for (size_t r = 0; r < regionRoots.size(); r++) {
    Region region;
    region.root = regionRoots[r];
    region.nodeStart = static_cast<int>(m_regionNodes.size());
    region.nodes = append(m_regionNodes, nodesOf[r]);
    region.below = belowCount[r];
    region.setStart = static_cast<int>(m_regionSets.size());
    region.sets = append(m_regionSets, setsOf[r]);
    region.coordinateStart = static_cast<int>(m_regionCoordinates.size());
    region.k = append(m_regionCoordinates, coordinatesOf[r]);
    region.blockStart = region.entryStart = 0;
    largest = std::max(largest, region.nodes);
    largestK = std::max(largestK, region.k);
    m_regions.push_back(region);
  }
  NumberWithinRegions();
  return {largest, largestK};
}

void AgentLinearization::NumberWithinRegions() {
  const int count = m_tree.NumNodes();
  m_local.assign(count, 0);
  m_localCoordinate.assign(m_n + 1, 0);
  for (const Region &region : m_regions) {
    for (int i = 0; i < region.nodes; i++) {
      m_local[m_regionNodes[region.nodeStart + i]] = i;
    }
    for (int c = 0; c < region.k; c++) {
      m_localCoordinate[m_regionCoordinates[region.coordinateStart + c]] = c;
    }
  }
  m_edgeOf.assign(count, -1);
  for (int y = 0; y < count; y++) {
    for (int k = 1; k <= m_tree.childCount[y]; k++) {
      m_edgeOf[Child(y, k)] = m_tree.childStart[y] + k - 1;
    }
  }
}

void AgentLinearization::AllocateWorkSpace(int p_largestNodes, int p_largestK) {
  const int count = m_tree.NumNodes();
  const int largest = p_largestNodes, largestK = p_largestK;
  m_factorOf.assign(m_regions.size(), -1);
  m_derivatives.assign(m_derivativeCount, 0.0);
  m_blockValues.assign(m_blockRows.size(), 0.0);
  m_pathDiff.assign(static_cast<size_t>(m_widestPath), 0.0);
  m_lambdaColumn.assign(m_regionCoordinates.size(), 0.0);
  m_output.assign(m_regionCoordinates.size() * m_players, 0.0);
  m_logReach.assign(count, 0.0);
  m_rootStep.assign(m_regions.size() * m_players, 0.0);
  m_fromBelow.assign(static_cast<size_t>(largest) * m_players, 0.0);
  m_z.assign(largestK, 0.0);
  m_residual.assign(largestK, 0.0);
  m_edgeProb.assign(m_tree.children.size(), 0.0);
  m_chanceLogProb.assign(m_tree.children.size(), 0.0);
  for (size_t edge = 0; edge < m_tree.children.size(); edge++) {
    m_chanceLogProb[edge] = std::log(m_tree.chanceProb[edge]);
  }
  m_tangent.assign(m_n + 2, 0.0);
  m_prob.assign(m_n + 1, 0.0);
  m_actionValue.assign(m_n + 1, 0.0);
  m_value.assign(static_cast<size_t>(count) * m_players, 0.0);
  m_belief.assign(count, 0.0);
}

// Region by region: the value plans of its sets, their belief terms, the
// entries of D the terms add to (by column, then row), and the block's
// pattern with how each entry is made from D.
void AgentLinearization::BuildPlans(int p_largestK) {
  const int count = m_tree.NumNodes();
  const int setCount = static_cast<int>(m_tree.sets.size());
  std::vector<int> mark(count, -1), place(count, 0), seen(setCount, -1), rowEntry(p_largestK, -1);
  std::vector<int> closure;
  std::vector<std::pair<int, int>> preceding; // (coordinate b, member it precedes)
  std::vector<long> keys, valueKeys, beliefKeys;
  m_valuePlans.assign(setCount, ValuePlan{0, 0, 0, 0});
  m_beliefPlans.assign(setCount, BeliefPlan{0, 0});
  int walk = 0;
  for (Region &region : m_regions) {
    const size_t valueBegin = m_valueTermTargets.size(), beliefBegin = m_beliefTargets.size();
    valueKeys.clear();
    beliefKeys.clear();

    PlanValues(region, mark, place, closure, valueKeys);
    PlanBeliefs(region, seen, walk, preceding, beliefKeys);

    // D's entries of the region, by column and row.
    keys = valueKeys;
    keys.insert(keys.end(), beliefKeys.begin(), beliefKeys.end());
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    const int first = m_derivativeCount;
    auto indexOf = [&](long p_key) {
      return first +
             static_cast<int>(std::lower_bound(keys.begin(), keys.end(), p_key) - keys.begin());
    };
    for (size_t i = 0; i < valueKeys.size(); i++) {
      m_valueTermTargets[valueBegin + i] = indexOf(valueKeys[i]);
    }
    for (size_t i = 0; i < beliefKeys.size(); i++) {
      m_beliefTargets[beliefBegin + i] = indexOf(beliefKeys[i]);
    }
    m_derivativeCount += static_cast<int>(keys.size());
    AppendBlockPattern(region, keys, first, rowEntry);
  }
}

// The value plans of the region's sets: for each set the nodes on the paths
// from its members up to the region's root (the root last), and a
// term for each choice on them of another set, with the keys of the entries
// of D its terms add to. mark and place: a number per node, work space.
void AgentLinearization::PlanValues(const Region &region, std::vector<int> &mark,
                                    std::vector<int> &place, std::vector<int> &closure,
                                    std::vector<long> &valueKeys) {
  for (int t = 0; t < region.sets; t++) {
    const int s = m_regionSets[region.setStart + t];
    const Set &bset = m_tree.sets[s];
    closure.clear();
    for (int i = 0; i < bset.members; i++) {
      for (int y = m_tree.members[bset.memberStart + i]; mark[y] != s; y = m_tree.parent[y]) {
        mark[y] = s;
        closure.push_back(y);
        if (y == region.root) {
          break;
        }
      }
    }
    // Preorder numbers: every node after its parent, the root last.
    std::sort(closure.begin(), closure.end(), std::greater<int>());
    ValuePlan &plan = m_valuePlans[s];
    plan.pathStart = static_cast<int>(m_pathNodes.size());
    plan.pathCount = static_cast<int>(closure.size());
    for (size_t i = 0; i < closure.size(); i++) {
      place[closure[i]] = static_cast<int>(i);
    }
    for (const int y : closure) {
      m_pathNodes.push_back(y);
      m_pathParents.push_back(y == region.root ? -1 : place[m_tree.parent[y]]);
      m_pathEdges.push_back(m_edgeOf[y]);
    }
    m_widestPath = std::max(m_widestPath, plan.pathCount * bset.actions * m_players);
    plan.termStart = static_cast<int>(m_valueTerms.size());
    for (const int y : closure) {
      const int iset = m_tree.setAt[y];
      if (iset < 0 || iset == s) {
        continue;
      }
      const Set &set = m_tree.sets[iset];
      for (int a = 1; a <= set.actions; a++) {
        const int child = Child(y, a);
        if (mark[child] != s) {
          continue;
        }
        m_valueTerms.push_back(
            {y, place[child], set.player - 1, static_cast<int>(m_valueTermTargets.size())});
        for (int b = 0; b < bset.actions; b++) {
          valueKeys.push_back(EntryKey(region, bset.first + b, set.first + a - 1));
          m_valueTermTargets.push_back(0);
        }
      }
    }
    plan.termCount = static_cast<int>(m_valueTerms.size()) - plan.termStart;
  }
}

// The belief plans of the region's sets: for each coordinate b above a
// set's members that precedes some but not all of them, the members it
// precedes, with the keys of the entries of D their terms add to.
void AgentLinearization::PlanBeliefs(const Region &region, std::vector<int> &seen, int &walk,
                                     std::vector<std::pair<int, int>> &preceding,
                                     std::vector<long> &beliefKeys) {
  for (int t = 0; t < region.sets; t++) {
    const int iset = m_regionSets[region.setStart + t];
    const Set &set = m_tree.sets[iset];
    preceding.clear();
    for (int i = 0; i < set.members; i++) {
      const int h = m_tree.members[set.memberStart + i];
      walk++;
      for (int x = h; x != region.root;) {
        const int y = m_tree.parent[x];
        const int b = m_tree.edgeCoordinate[m_edgeOf[x]];
        const int bset = m_tree.setAt[y];
        x = y;
        // The nearest node of each set above h decides.
        if (b == 0 || bset == iset || seen[bset] == walk) {
          continue;
        }
        seen[bset] = walk;
        preceding.emplace_back(b, h);
      }
    }
    std::stable_sort(preceding.begin(), preceding.end(),
                     [](const std::pair<int, int> &p_a, const std::pair<int, int> &p_b) {
                       return p_a.first < p_b.first;
                     });
    BeliefPlan &plan = m_beliefPlans[iset];
    plan.termStart = static_cast<int>(m_beliefTerms.size());
    for (size_t i = 0, j; i < preceding.size(); i = j) {
      for (j = i; j < preceding.size() && preceding[j].first == preceding[i].first; j++) {
      }
      if (static_cast<int>(j - i) == set.members) {
        continue;
      }
      m_beliefTerms.push_back({static_cast<int>(m_beliefMembers.size()), static_cast<int>(j - i),
                               static_cast<int>(m_beliefTargets.size())});
      for (size_t m = i; m < j; m++) {
        m_beliefMembers.push_back(preceding[m].second);
      }
      for (int a = 1; a <= set.actions; a++) {
        beliefKeys.push_back(EntryKey(region, preceding[i].first, set.first + a - 1));
        m_beliefTargets.push_back(0);
      }
    }
    plan.termCount = static_cast<int>(m_beliefTerms.size()) - plan.termStart;
  }
}

void AgentLinearization::AppendBlockPattern(Region &region, const std::vector<long> &keys,
                                            int first, std::vector<int> &rowEntry) {
  const int k = region.k;
  const int *coordinates = m_regionCoordinates.data() + region.coordinateStart;
  const std::vector<int> &local = m_localCoordinate;
  region.blockStart = static_cast<int>(m_blockStart.size());
  region.entryStart = static_cast<int>(m_blockRows.size());
  size_t next = 0;
  std::vector<int> touched;
  for (int c = 0; c < k; c++) {
    m_blockStart.push_back(static_cast<int>(m_blockRows.size()) - region.entryStart);
    const Set &bset = m_tree.sets[m_setOfCoordinate[coordinates[c]]];
    const int bact = coordinates[c] - bset.first + 1;
    const int own = local[bset.first];
    m_blockRows.push_back(own);
    m_entrySources.push_back({SumEntry, -1, -1});
    for (int j = 2; j <= bset.actions; j++) {
      if (bact == 1 || bact == j) {
        m_blockRows.push_back(own + j - 1);
        m_entrySources.push_back({bact == 1 ? MinusOne : PlusOne, -1, -1});
      }
    }
    touched.clear();
    for (; next < keys.size() && keys[next] / k == c; next++) {
      const int row = static_cast<int>(keys[next] % k);
      rowEntry[row] = first + static_cast<int>(next);
      const int iset = m_setOfCoordinate[coordinates[row]];
      if (touched.empty() || touched.back() != iset) {
        touched.push_back(iset);
      }
    }
    for (const int iset : touched) {
      const Set &set = m_tree.sets[iset];
      const int base = local[set.first];
      for (int j = 2; j <= set.actions; j++) {
        m_blockRows.push_back(base + j - 1);
        m_entrySources.push_back({Derived, rowEntry[base + j - 1], rowEntry[base]});
      }
      for (int j = 0; j < set.actions; j++) {
        rowEntry[base + j] = -1;
      }
    }
  }
  m_blockStart.push_back(static_cast<int>(m_blockRows.size()) - region.entryStart);
}

// Probabilities, realization probabilities (and their logarithms), node
// values with the outcomes above each node, beliefs and action values, as
// the profile in log-probabilities computes them.
void AgentLinearization::Evaluate(const Vector<double> &p_point) {
  m_lambda = p_point[m_n + 1];
  for (int i = 1; i <= m_n; i++) {
    m_prob[i] = std::exp(p_point[i]);
  }
  const int count = static_cast<int>(m_tree.parent.size());
  for (size_t edge = 0; edge < m_tree.children.size(); edge++) {
    const int coordinate = m_tree.edgeCoordinate[edge];
    m_edgeProb[edge] = coordinate > 0 ? m_prob[coordinate] : m_tree.chanceProb[edge];
  }
  std::vector<double> &logReach = m_logReach;
  logReach.assign(count, 0.0);
  for (int y = 0; y < count; y++) {
    for (int k = 1; k <= m_tree.childCount[y]; k++) {
      const int child = Child(y, k), edge = m_tree.childStart[y] + k - 1;
      const int coordinate = m_tree.edgeCoordinate[edge];
      logReach[child] =
          logReach[y] + (coordinate > 0 ? p_point[coordinate] : m_chanceLogProb[edge]);
    }
  }
  for (int y = count - 1; y >= 0; y--) {
    for (int pl = 1; pl <= m_players; pl++) {
      if (m_tree.childCount[y] == 0) {
        Value(y, pl) = m_tree.pathPayoff[y * m_players + pl - 1];
        continue;
      }
      double value = 0.0;
      for (int k = 1; k <= m_tree.childCount[y]; k++) {
        value += Prob(y, k) * Value(Child(y, k), pl);
      }
      Value(y, pl) = value;
    }
  }
  for (const Set &set : m_tree.sets) {
    const int *begin = m_tree.members.data() + set.memberStart, *end = begin + set.members;
    double maxLog = logReach[*begin];
    for (const int *m = begin; m != end; ++m) {
      maxLog = std::max(maxLog, logReach[*m]);
    }
    // Each member's weight is kept in its belief entry until the total is
    // known.
    double total = 0.0;
    if (std::isfinite(maxLog)) {
      for (const int *m = begin; m != end; ++m) {
        m_belief[*m] = std::exp(logReach[*m] - maxLog);
        total += m_belief[*m];
      }
    }
    const bool reached = total > 0.0 && std::isfinite(total);
    for (const int *m = begin; m != end; ++m) {
      m_belief[*m] =
          reached ? m_belief[*m] * (1.0 / total) : 1.0 / static_cast<double>(set.members);
    }
    for (int a = 1; a <= set.actions; a++) {
      double value = 0.0;
      for (const int *m = begin; m != end; ++m) {
        value += Value(Child(*m, a), set.player) * m_belief[*m];
      }
      m_actionValue[set.first + a - 1] = value;
    }
  }
}

// The derivatives through the node values: for each set B of the region,
// the derivative in each action b's probability of every node value on the
// paths from B's members up to the region's root (at a member of B itself
// the value below b, as the derivative stops at b's own set), summed from
// the members up; at a member y of another set on those paths, the action
// leading towards B moves by belief(y) p_b times the derivative at its child.
// The root's derivatives are the region's output to the region above.
void AgentLinearization::AddValueDerivatives(const Region &p_region) {
  const std::vector<int> &row = m_localCoordinate;
  double *output = m_output.data() + static_cast<size_t>(p_region.coordinateStart) * m_players;
  for (int t = 0; t < p_region.sets; t++) {
    const int s = m_regionSets[p_region.setStart + t];
    const Set &bset = m_tree.sets[s];
    const ValuePlan &plan = m_valuePlans[s];
    const int width = bset.actions * m_players;
    if (plan.pathCount == 0) {
      continue; // a set without members
    }
    const int *nodes = m_pathNodes.data() + plan.pathStart;
    const int *parents = m_pathParents.data() + plan.pathStart;
    const int *edges = m_pathEdges.data() + plan.pathStart;
    double *diff = m_pathDiff.data();
    std::fill(diff, diff + static_cast<size_t>(plan.pathCount) * width, 0.0);
    for (int i = 0; i < plan.pathCount; i++) {
      double *here = diff + static_cast<size_t>(i) * width;
      if (m_tree.setAt[nodes[i]] == s) {
        for (int b = 0; b < bset.actions; b++) {
          const double *below = &m_value[static_cast<size_t>(Child(nodes[i], b + 1)) * m_players];
          std::copy(below, below + m_players, here + b * m_players);
        }
      }
      if (parents[i] >= 0) {
        const double p = m_edgeProb[edges[i]];
        double *above = diff + static_cast<size_t>(parents[i]) * width;
        for (int e = 0; e < width; e++) {
          above[e] += p * here[e];
        }
      }
    }
    for (int i = 0; i < plan.termCount; i++) {
      const ValueTerm &term = m_valueTerms[plan.termStart + i];
      const double *here = diff + static_cast<size_t>(term.childPlace) * width;
      const int *targets = m_valueTermTargets.data() + term.derivativeStart;
      const double belief = m_belief[term.node];
      for (int b = 0; b < bset.actions; b++) {
        m_derivatives[targets[b]] +=
            belief * m_prob[bset.first + b] * here[b * m_players + term.player];
      }
    }
    const double *root = diff + static_cast<size_t>(plan.pathCount - 1) * width;
    for (int b = 0; b < bset.actions; b++) {
      for (int pl = 0; pl < m_players; pl++) {
        output[row[bset.first + b] * m_players + pl] =
            m_prob[bset.first + b] * root[b * m_players + pl];
      }
    }
  }
}

// The derivatives through the beliefs: at a set I, an action b on the path
// to some of its members (the choice at the nearest node of b's set above
// them) moves those members' beliefs, and each action a of I by the sum over
// them of belief(h) (value of a at h - value of a). An action on the path to
// every member moves no belief, and has no term.
void AgentLinearization::AddBeliefDerivatives(const Region &p_region) {
  for (int t = 0; t < p_region.sets; t++) {
    const int iset = m_regionSets[p_region.setStart + t];
    const Set &set = m_tree.sets[iset];
    const BeliefPlan &plan = m_beliefPlans[iset];
    for (int i = 0; i < plan.termCount; i++) {
      const BeliefTerm &term = m_beliefTerms[plan.termStart + i];
      const int *members = m_beliefMembers.data() + term.memberStart;
      const int *targets = m_beliefTargets.data() + term.derivativeStart;
      for (int a = 1; a <= set.actions; a++) {
        const double value = m_actionValue[set.first + a - 1];
        double sum = 0.0;
        for (int m = 0; m < term.memberCount; m++) {
          const int h = members[m];
          sum += Value(Child(h, a), set.player) * m_belief[h] - value * m_belief[h];
        }
        m_derivatives[targets[a - 1]] += sum;
      }
    }
  }
}

// The block's entries from D at the point, column by column, and the lambda
// column.
void AgentLinearization::FillBlock(const Region &p_region) {
  const int *coordinates = m_regionCoordinates.data() + p_region.coordinateStart;
  const int *start = m_blockStart.data() + p_region.blockStart;
  const EntrySource *sources = m_entrySources.data() + p_region.entryStart;
  double *values = m_blockValues.data() + p_region.entryStart;
  auto entry = [&](int p_index) { return p_index >= 0 ? m_derivatives[p_index] : 0.0; };
  for (int c = 0; c < p_region.k; c++) {
    for (int e = start[c]; e < start[c + 1]; e++) {
      const EntrySource &source = sources[e];
      switch (source.kind) {
      case SumEntry:
        values[e] = m_prob[coordinates[c]];
        break;
      case MinusOne:
        values[e] = -1.0;
        break;
      case PlusOne:
        values[e] = 1.0;
        break;
      default:
        values[e] = -m_lambda * (entry(source.first) - entry(source.second));
      }
    }
  }
  const std::vector<int> &row = m_localCoordinate;
  double *lambdaColumn = m_lambdaColumn.data() + p_region.coordinateStart;
  for (int t = 0; t < p_region.sets; t++) {
    const Set &set = m_tree.sets[m_regionSets[p_region.setStart + t]];
    lambdaColumn[row[set.first]] = 0.0;
    for (int j = 2; j <= set.actions; j++) {
      lambdaColumn[row[set.first + j - 1]] =
          m_actionValue[set.first] - m_actionValue[set.first + j - 1];
    }
  }
}

// Along the pivots of the last factorisation while every region's stay
// stable; otherwise every region is factored afresh.
bool AgentLinearization::FactorBlocks() {
  if (m_factored) {
    int total = 1;
    bool stable = true;
    for (size_t r = 0; r < m_regions.size() && stable; r++) {
      int sign = 1;
      stable = m_lu.Refactor(m_factorOf[r], m_blockValues.data() + m_regions[r].entryStart, sign);
      total *= sign;
    }
    if (stable) {
      m_determinantSign = total;
      return true;
    }
  }
  m_factored = false;
  m_lu.Clear();
  m_determinantSign = 1;
  for (size_t r = 0; r < m_regions.size(); r++) {
    const Region &region = m_regions[r];
    int sign = 1;
    m_factorOf[r] = m_lu.Factor(region.k, m_blockStart.data() + region.blockStart,
                                m_blockRows.data() + region.entryStart,
                                m_blockValues.data() + region.entryStart, sign);
    if (m_factorOf[r] < 0) {
      return false;
    }
    m_determinantSign *= sign;
  }
  m_factored = true;
  return true;
}

bool AgentLinearization::Factor(const Vector<double> &p_point) {
  Evaluate(p_point);
  std::fill(m_derivatives.begin(), m_derivatives.end(), 0.0);
  for (const Region &region : m_regions) {
    AddValueDerivatives(region);
    AddBeliefDerivatives(region);
    FillBlock(region);
  }
  if (!FactorBlocks()) {
    return false;
  }
  Vector<double> zero(m_n), tangent(m_n + 1);
  zero = 0.0;
  SolveRegions(zero, 1.0, tangent);
  double norm = 0.0;
  for (int i = 1; i <= m_n + 1; i++) {
    norm += tangent[i] * tangent[i];
  }
  norm = std::sqrt(norm) * m_determinantSign;
  for (int i = 1; i <= m_n + 1; i++) {
    m_tangent[i] = tangent[i] / norm;
  }
  return true;
}

long AgentLinearization::FactorEntries() const {
  long entries = 0;
  for (const int f : m_factorOf) {
    entries += (f >= 0) ? m_lu.FactorEntries(f) : 0;
  }
  return entries;
}

// From the deepest region up: each region's rows less what the regions
// below (through their roots' values) and the lambda step contribute, solved
// with its block; then the derivative of its root's values along w.
void AgentLinearization::SolveRegions(const Vector<double> &y, double p_lambdaStep,
                                      Vector<double> &w) const {
  std::vector<double> &rootStep = m_rootStep;
  std::fill(rootStep.begin(), rootStep.end(), 0.0);
  for (int r = static_cast<int>(m_regions.size()) - 1; r >= 0; r--) {
    const Region &region = m_regions[r];
    const int k = region.k;
    const int size = region.nodes;
    const int *nodes = m_regionNodes.data() + region.nodeStart;
    const int *coordinates = m_regionCoordinates.data() + region.coordinateStart;
    const double *lambdaColumn = m_lambdaColumn.data() + region.coordinateStart;
    const double *output =
        m_output.data() + static_cast<size_t>(region.coordinateStart) * m_players;
    // Per region node and player: the values' step from the regions below.
    const std::vector<int> &local = m_local;
    std::vector<double> &fromBelow = m_fromBelow;
    std::fill(fromBelow.begin(), fromBelow.begin() + static_cast<size_t>(size) * m_players, 0.0);
    auto stepAt = [&](int node, int pl) {
      return (m_region[node] == r) ? fromBelow[local[node] * m_players + pl - 1]
                                   : rootStep[m_region[node] * m_players + pl - 1];
    };
    if (region.below > 0) {
      for (int i = size - 1; i >= 0; i--) {
        const int node = nodes[i];
        for (int pl = 1; pl <= m_players; pl++) {
          double step = 0.0;
          for (int a = 1; a <= m_tree.childCount[node]; a++) {
            step += Prob(node, a) * stepAt(Child(node, a), pl);
          }
          fromBelow[i * m_players + pl - 1] = step;
        }
      }
    }
    std::vector<double> &z = m_z;
    for (int c = 0; c < k; c++) {
      z[c] = y[coordinates[c]] - lambdaColumn[c] * p_lambdaStep;
    }
    if (region.below > 0) {
      int c = 0;
      for (int t = 0; t < region.sets; t++) {
        const Set &set = m_tree.sets[m_regionSets[region.setStart + t]];
        const int *members = m_tree.members.data() + set.memberStart;
        auto valueStep = [&](int a) {
          double step = 0.0;
          for (int i = 0; i < set.members; i++) {
            step += m_belief[members[i]] * stepAt(Child(members[i], a), set.player);
          }
          return step;
        };
        const double base = valueStep(1);
        for (int j = 2; j <= set.actions; j++) {
          z[c + j - 1] += m_lambda * (valueStep(j) - base);
        }
        c += set.actions;
      }
    }
    SolveBlock(region, m_factorOf[r], z.data());
    for (int c = 0; c < k; c++) {
      w[coordinates[c]] = z[c];
    }
    for (int pl = 1; pl <= m_players; pl++) {
      double step = stepAt(region.root, pl);
      for (int c = 0; c < k; c++) {
        step += output[c * m_players + pl - 1] * z[c];
      }
      rootStep[r * m_players + pl - 1] = step;
    }
  }
  w[m_n + 1] = p_lambdaStep;
}

// The block's solve with one step of iterative refinement: the residual of
// the first solution, taken with the block's own entries, solved again. A
// block of one action is its one entry; one of two is solved stably without.
void AgentLinearization::SolveBlock(const Region &p_region, int p_factor, double *z) const {
  const int k = p_region.k;
  if (k == 1) {
    z[0] /= m_blockValues[p_region.entryStart];
    return;
  }
  if (k == 2) {
    m_lu.Solve(p_factor, z);
    return;
  }
  std::vector<double> &residual = m_residual;
  std::copy(z, z + k, residual.begin());
  m_lu.Solve(p_factor, z);
  const int *start = m_blockStart.data() + p_region.blockStart;
  const int *rows = m_blockRows.data() + p_region.entryStart;
  const double *values = m_blockValues.data() + p_region.entryStart;
  for (int c = 0; c < k; c++) {
    for (int e = start[c]; e < start[c + 1]; e++) {
      residual[rows[e]] -= values[e] * z[c];
    }
  }
  m_lu.Solve(p_factor, residual.data());
  for (int c = 0; c < k; c++) {
    z[c] += residual[c];
  }
}

void AgentLinearization::Solve(const Vector<double> &y, Vector<double> &w) const {
  SolveRegions(y, 0.0, w);
}

void AgentLinearization::Tangent(Vector<double> &t) const {
  for (int i = 1; i <= m_n + 1; i++) {
    t[i] = m_tangent[i];
  }
}

void AgentLinearization::Correct(Vector<double> &u, Vector<double> &y, double &d) const {
  Vector<double> &w = m_step;
  SolveRegions(y, 0.0, w);
  double along = 0.0;
  for (int i = 1; i <= m_n + 1; i++) {
    along += w[i] * m_tangent[i];
  }
  d = 0.0;
  for (int i = 1; i <= m_n + 1; i++) {
    const double s = w[i] - along * m_tangent[i];
    u[i] -= s;
    d += s * s;
  }
  d = std::sqrt(d);
}

} // namespace Logit
