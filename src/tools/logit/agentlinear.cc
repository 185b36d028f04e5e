#include "tools/logit/agentlinear.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace Logit {

using Zelvon::Vector;

AgentLinearization::AgentLinearization(const Zelvon::Game &p_game)
    : m_tree(p_game), m_players(m_tree.players), m_n(m_tree.coordinates), m_step(m_n + 1) {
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
    const int region = m_region[m_tree.members[m_tree.sets[s].memberStart]];
    setsOf[region].push_back(static_cast<int>(s));
    for (int a = 0; a < m_tree.sets[s].actions; a++) {
      coordinatesOf[region].push_back(m_tree.sets[s].first + a);
    }
  }
  auto append = [](std::vector<int> &p_to, const std::vector<int> &p_from) {
    p_to.insert(p_to.end(), p_from.begin(), p_from.end());
    return static_cast<int>(p_from.size());
  };
  size_t luSize = 0;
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
    region.luStart = luSize;
    luSize += static_cast<size_t>(region.k) * region.k;
    largest = std::max(largest, region.nodes);
    largestK = std::max(largestK, region.k);
    m_regions.push_back(region);
  }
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
  m_lu.assign(luSize, 0.0);
  m_lambdaColumn.assign(m_regionCoordinates.size(), 0.0);
  m_output.assign(m_regionCoordinates.size() * m_players, 0.0);
  m_pivots.assign(m_regionCoordinates.size(), 0);
  m_logReach.assign(count, 0.0);
  m_diff.assign(static_cast<size_t>(largest) * m_players, 0.0);
  m_follows.assign(largest, 0);
  m_rootStep.assign(m_regions.size() * m_players, 0.0);
  m_fromBelow.assign(static_cast<size_t>(largest) * m_players, 0.0);
  m_z.assign(largestK, 0.0);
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

// The block of one region, column by column: for the column's action b, the
// derivative of every node value in the region in the probability of b
// (stopping at b's own set, whose members' values move by the value below b),
// and whether b is the choice at the nearest member of b's set above each
// node; from them the derivatives of the region's action values.
bool AgentLinearization::FactorRegion(const Region &p_region) {
  const int k = p_region.k;
  const int size = p_region.nodes;
  const int *nodes = m_regionNodes.data() + p_region.nodeStart;
  const int *coordinates = m_regionCoordinates.data() + p_region.coordinateStart;
  const int *sets = m_regionSets.data() + p_region.setStart;
  const std::vector<int> &local = m_local, &row = m_localCoordinate;
  double *block = m_lu.data() + p_region.luStart;
  double *lambdaColumn = m_lambdaColumn.data() + p_region.coordinateStart;
  double *output = m_output.data() + static_cast<size_t>(p_region.coordinateStart) * m_players;
  int *pivots = m_pivots.data() + p_region.coordinateStart;
  std::fill(block, block + static_cast<size_t>(k) * k, 0.0);
  std::fill(lambdaColumn, lambdaColumn + k, 0.0);
  std::fill(output, output + static_cast<size_t>(k) * m_players, 0.0);
  std::vector<double> &diff = m_diff;
  std::vector<char> &follows = m_follows;
  auto inRegion = [&](int y) { return m_region[y] == m_region[p_region.root]; };
  auto diffAt = [&](int y, int pl) {
    return inRegion(y) ? diff[local[y] * m_players + pl - 1] : 0.0;
  };

  for (int c = 0; c < k; c++) {
    const int b = coordinates[c];
    const int bset = m_setOfCoordinate[b], bact = b - m_tree.sets[bset].first + 1;
    for (int i = size - 1; i >= 0; i--) {
      const int y = nodes[i];
      for (int pl = 1; pl <= m_players; pl++) {
        double d = 0.0;
        if (m_tree.setAt[y] == bset) {
          d = Value(Child(y, bact), pl);
        } else {
          for (int a = 1; a <= m_tree.childCount[y]; a++) {
            d += diffAt(Child(y, a), pl) * Prob(y, a);
          }
        }
        diff[i * m_players + pl - 1] = d;
      }
    }
    follows[0] = 0;
    for (int i = 0; i < size; i++) {
      const int y = nodes[i];
      for (int a = 1; a <= m_tree.childCount[y]; a++) {
        const int child = Child(y, a);
        if (inRegion(child)) {
          follows[local[child]] = (m_tree.setAt[y] == bset) ? (a == bact ? 1 : 2) : follows[i];
        }
      }
    }
    for (int pl = 1; pl <= m_players; pl++) {
      output[c * m_players + pl - 1] = m_prob[b] * diff[pl - 1];
    }
    for (int t = 0; t < p_region.sets; t++) {
      const int s = sets[t];
      const Set &set = m_tree.sets[s];
      const int first = row[set.first];
      if (s == bset) {
        block[first * k + c] = m_prob[b];
        for (int j = 2; j <= set.actions; j++) {
          block[(first + j - 1) * k + c] = (bact == 1) ? -1.0 : (bact == j ? 1.0 : 0.0);
        }
        continue;
      }
      const int *members = m_tree.members.data() + set.memberStart;
      auto derivative = [&](int a) {
        double d = 0.0;
        for (int i = 0; i < set.members; i++) {
          const int m = members[i];
          const double weight = (follows[local[m]] == 1) ? m_belief[m] : 0.0;
          const int child = Child(m, a);
          d += Value(child, set.player) * weight;
          d -= m_actionValue[set.first + a - 1] * weight;
          d += m_belief[m] * m_prob[b] * diffAt(child, set.player);
        }
        return d;
      };
      const double base = derivative(1);
      for (int j = 2; j <= set.actions; j++) {
        block[(first + j - 1) * k + c] = -m_lambda * (derivative(j) - base);
      }
    }
  }
  for (int t = 0; t < p_region.sets; t++) {
    const Set &set = m_tree.sets[sets[t]];
    for (int j = 2; j <= set.actions; j++) {
      lambdaColumn[row[set.first + j - 1]] =
          m_actionValue[set.first] - m_actionValue[set.first + j - 1];
    }
  }

  // Gaussian elimination with partial pivoting; the determinant's sign.
  std::fill(pivots, pivots + k, 0);
  for (int col = 0; col < k; col++) {
    int pivot = col;
    for (int r = col + 1; r < k; r++) {
      if (std::fabs(block[r * k + col]) > std::fabs(block[pivot * k + col])) {
        pivot = r;
      }
    }
    pivots[col] = pivot;
    if (!(std::fabs(block[pivot * k + col]) > 0.0) || !std::isfinite(block[pivot * k + col])) {
      return false;
    }
    if (pivot != col) {
      for (int j = 0; j < k; j++) {
        std::swap(block[col * k + j], block[pivot * k + j]);
      }
      m_determinantSign = -m_determinantSign;
    }
    if (block[col * k + col] < 0.0) {
      m_determinantSign = -m_determinantSign;
    }
    for (int r = col + 1; r < k; r++) {
      const double factor = block[r * k + col] / block[col * k + col];
      block[r * k + col] = factor;
      for (int j = col + 1; j < k; j++) {
        block[r * k + j] -= factor * block[col * k + j];
      }
    }
  }
  return true;
}

bool AgentLinearization::Factor(const Vector<double> &p_point) {
  Evaluate(p_point);
  m_determinantSign = 1;
  for (const Region &region : m_regions) {
    if (!FactorRegion(region)) {
      return false;
    }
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
    const int *pivots = m_pivots.data() + region.coordinateStart;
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
    const double *lu = m_lu.data() + region.luStart;
    for (int col = 0; col < k; col++) {
      std::swap(z[col], z[pivots[col]]);
    }
    for (int col = 0; col < k; col++) {
      for (int rr = col + 1; rr < k; rr++) {
        z[rr] -= lu[rr * k + col] * z[col];
      }
    }
    for (int col = k - 1; col >= 0; col--) {
      for (int j = col + 1; j < k; j++) {
        z[col] -= lu[col * k + j] * z[j];
      }
      z[col] /= lu[col * k + col];
    }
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
