#include "tools/enummixed/lrsnash.h"

#include <algorithm>

#include "libzelvon/libzelvon.h"
#include "tools/enummixed/lrspoly.h"

using namespace Zelvon;

namespace {

// The negative of a fraction text; the text itself is checked by the
// polyhedron, so a doubled sign must not be cancelled here.
std::string Negated(const std::string &text) {
  if (text.size() > 1 && text[0] == '-') {
    if (text[1] == '-') {
      throw ValueException();
    }
    return text.substr(1);
  }
  return text == "0" ? text : "-" + text;
}

// The rows shared by both polyhedra: `opponentRows` payoff rows of the form
// value - sum_j u(i, j) z_j >= 0 come at rows firstPayoffRow.., the rows
// z_j >= 0 at rows firstNonnegRow.., and sum_j z_j = 1 last.
void FillPolyhedron(LrsPolyhedron &poly, int numOwn, int firstNonnegRow, int firstPayoffRow,
                    const std::function<const std::string &(int, int)> &payoff, int numPayoffRows) {
  const int valueColumn = numOwn + 1;
  std::vector<std::string> row(numOwn + 2, "0");
  for (int j = 1; j <= numOwn; ++j) {
    std::fill(row.begin(), row.end(), "0");
    row[j] = "1";
    poly.SetRow(firstNonnegRow + j - 1, row);
  }
  for (int i = 1; i <= numPayoffRows; ++i) {
    std::fill(row.begin(), row.end(), "0");
    for (int j = 1; j <= numOwn; ++j) {
      row[j] = Negated(payoff(i, j));
    }
    row[valueColumn] = "1";
    poly.SetRow(firstPayoffRow + i - 1, row);
  }
  std::fill(row.begin(), row.end(), "1");
  row[0] = "-1";
  row[valueColumn] = "0";
  poly.SetRow(poly.NumRows(), row);
}

} // namespace

void EnumerateExtremeEquilibria(const TextBimatrix &game, const EquilibriumVisitor &visit,
                                LrsArithmetic start) {
  const int n1 = static_cast<int>(game.payoff1.size());
  const int n2 = n1 > 0 ? static_cast<int>(game.payoff1[0].size()) : 0;
  if (n1 == 0 || n2 == 0 || static_cast<int>(game.payoff2.size()) != n1) {
    throw DimensionException();
  }
  for (int s = 0; s < n1; ++s) {
    if (static_cast<int>(game.payoff1[s].size()) != n2 ||
        static_cast<int>(game.payoff2[s].size()) != n2) {
      throw DimensionException();
    }
  }
  const int m = n1 + n2 + 1;

  // Player 1 chooses x; the payoff rows are player 2's, one per strategy t.
  LrsPolyhedron poly1(m, n1 + 1, start);
  FillPolyhedron(
      poly1, n1, 1, n1 + 1,
      [&](int t, int s) -> const std::string & { return game.payoff2[s - 1][t - 1]; }, n2);
  // Player 2 chooses y; the payoff rows are player 1's, one per strategy s.
  LrsPolyhedron poly2(m, n2 + 1, start);
  FillPolyhedron(
      poly2, n2, n1 + 1, 1,
      [&](int s, int t) -> const std::string & { return game.payoff1[s - 1][t - 1]; }, n1);

  // Most vertices of player 1 have no matching vertex: their probabilities
  // are written as text only for the first one found.
  std::vector<std::string> x;
  poly1.EnumerateFace({m}, [&](const LrsPolyhedron::Vertex &v1) {
    x.clear();
    std::vector<int> equations = v1.slackRows;
    equations.push_back(m);
    poly2.EnumerateFace(equations, [&](const LrsPolyhedron::Vertex &v2) {
      if (x.empty()) {
        x = v1.Coordinates();
        x.resize(n1);
      }
      std::vector<std::string> y = v2.Coordinates();
      y.resize(n2);
      visit(x, y);
    });
  });
}
