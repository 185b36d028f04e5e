/*
 * Turns a strategy support into printed equilibrium lines, either exactly or in floating point.
 * Both solvers tabulate the payoffs first and write each line from a callback, while the
 * enumeration is still running. The floating-point one rescales the tables, and its pairing step
 * also collects the node and key lists from which the convex sets are later built as cliques.
 * Removing dominated strategies is a separate step, done on the support before either solver gets
 * it.
 */
#include "tools/enummixed/enumsolve.h"

#include <cmath>
#include <vector>

#include "libzelvon/matrix.h"
#include "libzelvon/rational.h"
#include "tools/common/frame.h"
#include "tools/enummixed/clique.h"
#include "tools/enummixed/lrsnash.h"
#include "tools/enummixed/suptable.h"

using namespace Zelvon;

void PrintProfile(std::ostream &out, const std::string &label, const StrategySupport &support,
                  const Vector<double> &x, const Vector<double> &y, int decimals) {
  auto texts = [decimals](const Vector<double> &v) {
    std::vector<std::string> result;
    for (int i = v.First(); i <= v.Last(); i++) {
      result.push_back(Cli::FormatFixed(v[i], decimals));
    }
    return result;
  };
  // The zero is formatted with the same decimals as the probabilities, so strategies outside the
  // support line up with the rest.
  WriteFullProfile(out, label, support, texts(x), texts(y), Cli::FormatFixed(0.0, decimals));
}

void ScaledTables(const SupportTable &table, Matrix<double> &A1, Matrix<double> &A2) {
  // Seeding from the first cell requires at least one strategy per player. One range covers both
  // tables, so both players get the same shift and scale.
  Rational min = table.u1[0][0], max = table.u1[0][0];
  for (const auto *u : {&table.u1, &table.u2}) {
    for (const auto &row : *u) {
      for (const Rational &value : row) {
        if (value < min) {
          min = value;
        }
        if (value > max) {
          max = value;
        }
      }
    }
  }
  if (min > Rational(0)) {
    min = Rational(0);
  }
  // With min at most -1 and max at least 0, the difference is at least 1, so its integer part
  // below cannot be a zero divisor, and each shifted payoff is at least 1.
  min -= Rational(1);
  if (max < Rational(0)) {
    max = Rational(0);
  }
  // Payoffs from 2 to 5 give min -1, max 5 and fac 1/6, so 2 becomes 0.5 and 5 becomes 1. A
  // difference of 1.5 truncates to 1, which is how entries can exceed 1.
  const Rational fac = Rational(1) / Rational(std::trunc(static_cast<double>(max - min)));
  for (int i = 1; i <= table.n1; i++) {
    for (int j = 1; j <= table.n2; j++) {
      A1(i, j) = static_cast<double>(fac * (table.u1[i - 1][j - 1] - min));
      A2(j, i) = static_cast<double>(fac * (table.u2[i - 1][j - 1] - min));
    }
  }
}

StrategySupport WithoutDominated(StrategySupport support) {
  // Repeats because removing one player's strategy can leave another strategy newly dominated.
  for (;;) {
    StrategySupport next = support.Undominated(true, false);
    if (next == support) {
      return support;
    }
    support = next;
  }
}

void LrsSolve(const StrategySupport &support, std::ostream &out) {
  const SupportTable table = TablePayoffs(support);
  TextBimatrix game;
  game.payoff1.assign(table.n1, std::vector<std::string>(table.n2));
  game.payoff2.assign(table.n1, std::vector<std::string>(table.n2));
  for (int s = 0; s < table.n1; s++) {
    for (int t = 0; t < table.n2; t++) {
      // Payoffs travel as text made from the rationals, without passing through double.
      game.payoff1[s][t] = ToText(table.u1[s][t]);
      game.payoff2[s][t] = ToText(table.u2[s][t]);
    }
  }
  EnumerateExtremeEquilibria(
      game, [&](const std::vector<std::string> &x, const std::vector<std::string> &y) {
        WriteFullProfile(out, "NE", support, x, y, "0");
      });
}

namespace {

// The entries of a list in order. Const list access walks from the list's
// cursor, which only non-const access moves, so a copy is walked instead.
template <class T> std::vector<T> Entries(const List<T> &list) {
  List<T> copy(list);
  std::vector<T> entries;
  entries.reserve(copy.Length());
  for (int k = 1; k <= copy.Length(); k++) {
    entries.push_back(copy[k]);
  }
  return entries;
}

} // namespace

template <>
void GetCliques<double>(std::ostream &out, const StrategySupport &support, const List<int> &p_node1,
                        const List<Vector<double>> &p_key1, int p_v1, const List<int> &p_node2,
                        const List<Vector<double>> &p_key2, int p_v2, int decimals) {
  // Edges are built by position, so a shorter second list would be read past its end.
  if (p_node1.Length() != p_node2.Length()) {
    throw DimensionException();
  }
  const std::vector<int> node1 = Entries(p_node1), node2 = Entries(p_node2);
  const std::vector<Vector<double>> key1 = Entries(p_key1), key2 = Entries(p_key2);
  Array<edge> edges(static_cast<unsigned int>(node1.size()));
  for (size_t k = 0; k < node1.size(); k++) {
    edges[static_cast<int>(k) + 1] = edge{node1[k], node2[k], 0};
  }
  // Left nodes are numbers of player 1's vectors, below p_v2; right ones
  // below p_v1.
  EnumCliques cliques(edges, p_v2 + 1, p_v1 + 1);
  const List<Array<int>> &left = cliques.GetCliques1();
  const List<Array<int>> &right = cliques.GetCliques2();
  for (int cl = 1; cl <= left.Length(); cl++) {
    const std::string label = "convex-" + std::to_string(cl);
    for (int i = 1; i <= left[cl].Length(); i++) {
      for (int j = 1; j <= right[cl].Length(); j++) {
        // Node numbers count from 1 in the order the keys were appended, the vectors from 0. Each
        // left-right pair of a clique is an edge, so 2 left and 3 right nodes give 6 lines, each
        // an equilibrium already found.
        PrintProfile(out, label, support, key1.at(left[cl][i] - 1), key2.at(right[cl][j] - 1),
                     decimals);
      }
    }
  }
}

template <>
void Solve<double>(const StrategySupport &support, std::ostream &out,
                   const EnumMixedSettings &settings) {
  const SupportTable table = TablePayoffs(support);
  Matrix<double> A1(table.n1, table.n2), A2(table.n2, table.n1);
  ScaledTables(table, A1, A2);
  FloatEnumeration pairing(A1, A2);
  pairing.Pair([&](const Vector<double> &x, const Vector<double> &y) {
    PrintProfile(out, "NE", support, x, y, settings.numDecimals);
  });
  // Must follow Pair, which fills the lists read here.
  if (settings.showConnect) {
    GetCliques<double>(out, support, pairing.Node1(), pairing.Key1(), pairing.NumVertices1(),
                       pairing.Node2(), pairing.Key2(), pairing.NumVertices2(),
                       settings.numDecimals);
  }
}
