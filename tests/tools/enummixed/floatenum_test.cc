// Floating-point vertex enumeration and pairing against the exact results.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "bimatrix_oracle.h"
#include "libzelvon/libzelvon.h"
#include "tools/enummixed/floatenum.h"
#include "tools/enummixed/lrspoly.h"
#include "tools/enummixed/vertenum.h"

using namespace EnumTest;
using Zelvon::Matrix;
using Zelvon::Vector;

namespace {

// Player 1's payoffs (N1 x N2) and player 2's transposed (N2 x N1), shifted
// to at least 1 and scaled below 2.
void PositiveTables(const TextBimatrix &game, Matrix<double> &A1, Matrix<double> &A2) {
  const int n1 = static_cast<int>(game.payoff1.size()),
            n2 = static_cast<int>(game.payoff1[0].size());
  // One minimum and one maximum cover both tables, so both players' payoffs get the same shift and
  // scale. Such a positive rescaling leaves the equilibria unchanged, which lets the results be
  // compared with those of the original game.
  mpq_class min = mpq_class(game.payoff1[0][0]), max = min;
  for (auto *table : {&game.payoff1, &game.payoff2}) {
    for (auto &row : *table) {
      for (auto &entry : row) {
        min = std::min(min, mpq_class(entry));
        max = std::max(max, mpq_class(entry));
      }
    }
  }
  // The added 1 keeps the divisor positive even when all payoffs are equal. For matching pennies,
  // min is -1 and range is 3, so -1 becomes 1/3 and 1 becomes 1; every entry ends up above 0 and
  // at most 1.
  const mpq_class range = max - min + 1;
  for (int i = 1; i <= n1; ++i) {
    for (int j = 1; j <= n2; ++j) {
      // The arithmetic stays rational until the final get_d, so each entry is rounded just once.
      // The outer mpq_class turns GMP's expression into a value that has get_d.
      A1(i, j) = mpq_class((mpq_class(game.payoff1[i - 1][j - 1]) - min + 1) / range).get_d();
      A2(j, i) = mpq_class((mpq_class(game.payoff2[i - 1][j - 1]) - min + 1) / range).get_d();
    }
  }
}

// Each equilibrium is player 1's probabilities followed by player 2's, the same layout as an exact
// Profile. The key counts tell how many vectors each player's key list holds.
struct FloatResult {
  std::vector<std::vector<double>> equilibria;
  int keys1, keys2;
};

FloatResult FloatEquilibria(const TextBimatrix &game) {
  const int n1 = static_cast<int>(game.payoff1.size()),
            n2 = static_cast<int>(game.payoff1[0].size());
  Matrix<double> A1(n1, n2), A2(n2, n1);
  PositiveTables(game, A1, A2);
  FloatEnumeration pairing(A1, A2);
  FloatResult result;
  pairing.Pair([&](const Vector<double> &x, const Vector<double> &y) {
    std::vector<double> p;
    for (int i = 1; i <= x.Length(); ++i)
      p.push_back(x[i]);
    for (int i = 1; i <= y.Length(); ++i)
      p.push_back(y[i]);
    result.equilibria.push_back(p);
  });
  // Node1 and Node2 are parallel lists with one entry per equilibrium reported to the callback, in
  // the same order.
  EXPECT_EQ(pairing.Node1().Length(), static_cast<int>(result.equilibria.size()));
  EXPECT_EQ(pairing.Node2().Length(), static_cast<int>(result.equilibria.size()));
  for (int k = 1; k <= pairing.Node1().Length(); ++k) {
    // Each equilibrium's vectors are the keys its node numbers name.
    const Vector<double> &x = pairing.Key1()[pairing.Node1()[k]];
    const Vector<double> &y = pairing.Key2()[pairing.Node2()[k]];
    // Exact equality is intended here: the keys and the callback's vectors should hold the same
    // doubles, not merely close ones.
    for (int i = 1; i <= n1; ++i)
      EXPECT_EQ(x[i], result.equilibria[k - 1][i - 1]);
    for (int j = 1; j <= n2; ++j)
      EXPECT_EQ(y[j], result.equilibria[k - 1][n1 + j - 1]);
  }
  result.keys1 = pairing.Key1().Length();
  result.keys2 = pairing.Key2().Length();
  return result;
}

// Matches found and exact equilibria one to one. The tolerance of 1e-6 absorbs rounding in the
// floating-point search.
void ExpectClose(const FloatResult &found, const ProfileSet &exact, const std::string &what) {
  ASSERT_EQ(found.equilibria.size(), exact.size()) << what;
  std::set<Profile> matched;
  for (const auto &p : found.equilibria) {
    bool any = false;
    for (const auto &e : exact) {
      bool close = true;
      for (size_t i = 0; close && i < p.size(); ++i) {
        close = std::fabs(p[i] - mpq_class(e[i]).get_d()) <= 1e-6;
      }
      // The insert fails for an exact profile that is already taken, and the search then moves on.
      // Two copies of one equilibrium therefore cannot both find a match.
      if (close && matched.insert(e).second) {
        any = true;
        break;
      }
    }
    EXPECT_TRUE(any) << what << ": an equilibrium matches no exact one";
  }
}

} // namespace

TEST(FloatEnumeration, VerticesMatchExactEnumeration) {
  // {y >= 0 : A y <= 1} for random positive A: the same vertices as lrslib's.
  std::mt19937 gen(99);
  for (int trial = 0; trial < 40; ++trial) {
    const int rows = 1 + static_cast<int>(gen() % 7), cols = 1 + static_cast<int>(gen() % 7);
    Matrix<double> A(rows, cols);
    // The first cols rows state y_j >= 0 and the remaining ones 1 - A y >= 0. Each row holds the
    // constant term first, then the coefficients.
    LrsPolyhedron poly(rows + cols, cols);
    for (int j = 1; j <= cols; ++j) {
      std::vector<std::string> row(cols + 1, "0");
      row[j] = "1";
      poly.SetRow(j, row);
    }
    for (int i = 1; i <= rows; ++i) {
      std::vector<std::string> row(cols + 1);
      row[0] = "1";
      for (int j = 1; j <= cols; ++j) {
        int v = 1 + static_cast<int>(gen() % 4); // small range: degenerate
        // Quarters are exact in binary, so both enumerations work on precisely the same polytope.
        A(i, j) = v / 4.0;
        row[j] = std::to_string(-v) + "/4";
      }
      poly.SetRow(cols + i, row);
    }
    std::vector<std::vector<double>> exact;
    poly.EnumerateFace({}, [&](const LrsPolyhedron::Vertex &v) {
      std::vector<double> p;
      for (auto &c : v.Coordinates())
        p.push_back(mpq_class(c).get_d());
      exact.push_back(p);
    });
    Vector<double> b(rows);
    // With a right side of -1 the enumeration stores coordinates and slacks negated, hence the
    // sign changes below. For the single row A = 0.5, the vertex y = 2 is stored as -2 with slack
    // 0, and the origin as 0 with slack -1.
    b = -1.0;
    VertEnum<double> enumeration(A, b);
    ASSERT_EQ(enumeration.NumCoordinates(), cols);
    ASSERT_EQ(enumeration.NumSlacks(), rows);
    // Equal counts matter because the loop below only checks that each floating vertex has an
    // exact partner.
    ASSERT_EQ(enumeration.NumVertices(), static_cast<int>(exact.size())) << "trial " << trial;
    for (int k = 0; k < enumeration.NumVertices(); ++k) {
      const double *vertex = enumeration.Vertex(k);
      bool found = false;
      for (auto &e : exact) {
        bool close = true;
        for (int j = 0; close && j < cols; ++j)
          close = std::fabs(e[j] + vertex[j]) <= 1e-9;
        found = found || close;
      }
      EXPECT_TRUE(found) << "trial " << trial << " vertex " << k;
      // The slacks: 1 - A y over the rows.
      for (int i = 1; i <= rows; ++i) {
        // Slacks follow the cols coordinates within a vertex, so row i sits at index cols + i - 1.
        double slack = 1.0;
        for (int j = 1; j <= cols; ++j)
          slack -= A(i, j) * -vertex[j - 1];
        EXPECT_NEAR(-vertex[cols + i - 1], slack, 1e-9) << "trial " << trial << " vertex " << k;
      }
    }
    // The origin comes first: every row slack.
    for (int j = 0; j < cols; ++j)
      EXPECT_EQ(enumeration.Vertex(0)[j], 0.0);
    for (int i = 0; i < rows; ++i)
      EXPECT_EQ(enumeration.Vertex(0)[cols + i], -1.0);
  }
}

TEST(FloatEnumeration, SharedSearchesMatchOneSearchToTheBit) {
  // Polytopes of random positive tables, small ranges among them for
  // degenerate vertices, enumerated together on several threads.
  std::mt19937 gen(4242);
  std::vector<Matrix<double>> tables;
  for (int trial = 0; trial < 12; ++trial) {
    const int rows = 1 + static_cast<int>(gen() % 9), cols = 1 + static_cast<int>(gen() % 9);
    // Every third table takes its entries from 1/3, 2/3 and 1, which makes ties likely; the others
    // use hundredths.
    const int range = trial % 3 == 0 ? 3 : 100;
    tables.emplace_back(rows, cols);
    for (int i = 1; i <= rows; ++i)
      for (int j = 1; j <= cols; ++j)
        tables.back()(i, j) = (1 + static_cast<int>(gen() % range)) / double(range);
  }
  std::vector<Vector<double>> sides;
  std::vector<std::pair<const Matrix<double> *, const Vector<double> *>> polytopes;
  for (const auto &A : tables) {
    sides.emplace_back(A.NumRows());
    sides.back() = -1.0;
  }
  // The pointers are taken only once both vectors have stopped growing, since a reallocation would
  // leave them dangling.
  for (size_t k = 0; k < tables.size(); ++k)
    polytopes.emplace_back(&tables[k], &sides[k]);
  for (int threads : {1, 3}) {
    const auto shared = VertEnum<double>::Enumerate(polytopes, threads);
    ASSERT_EQ(shared.size(), tables.size());
    for (size_t k = 0; k < tables.size(); ++k) {
      const VertEnum<double> alone(tables[k], sides[k]);
      // This must hold before the memcmp, whose length is computed from the lone search's vertex
      // count.
      ASSERT_EQ(shared[k]->NumVertices(), alone.NumVertices()) << "polytope " << k;
      const size_t values = static_cast<size_t>(alone.NumVertices()) *
                            static_cast<size_t>(tables[k].NumRows() + tables[k].NumColumns());
      // Comparing bytes is stricter than ==, which would accept 0.0 for -0.0. It covers all
      // vertices at once, as they lie one after another from Vertex(0).
      EXPECT_EQ(std::memcmp(shared[k]->Vertex(0), alone.Vertex(0), values * sizeof(double)), 0)
          << "polytope " << k << ", " << threads << " threads";
    }
  }
}

TEST(FloatEnumeration, TextbookGames) {
  const TextBimatrix pennies{{{"1", "-1"}, {"-1", "1"}}, {{"-1", "1"}, {"1", "-1"}}};
  FloatResult r = FloatEquilibria(pennies);
  ASSERT_EQ(r.equilibria.size(), 1u);
  for (double p : r.equilibria[0])
    EXPECT_NEAR(p, 0.5, 1e-12);

  // The zero game: four pure equilibria over two vectors of each player.
  const TextBimatrix zero{{{"0", "0"}, {"0", "0"}}, {{"0", "0"}, {"0", "0"}}};
  r = FloatEquilibria(zero);
  EXPECT_EQ(r.equilibria.size(), 4u);
  // Each player's two pure strategies are the only vectors, and each appears in two of the four
  // equilibria, so vectors are stored once and shared by number.
  EXPECT_EQ(r.keys1, 2);
  EXPECT_EQ(r.keys2, 2);
}

TEST(FloatEnumeration, RandomGamesMatchLrsnash) {
  const std::vector<PayoffFamily> families = PayoffFamilies();
  std::uint32_t seed = 7000;
  for (const auto &family : families) {
    for (int n1 = 1; n1 <= 8; ++n1) {
      for (int n2 = 1; n2 <= 8; ++n2) {
        // This keeps sizes where n1 and n2 differ by a multiple of 3, such as 1x1, 1x4 and 5x2: 22
        // of the 64 per family.
        if ((n1 + 2 * n2) % 3 != 0)
          continue;
        // The seed advances only for sizes that are played, so changing the filter changes the
        // later games too.
        ++seed;
        const TextBimatrix game = RandomGame(seed, n1, n2, family.values);
        ExpectClose(FloatEquilibria(game), LrsnashEquilibria(game),
                    std::string(family.name) + " " + std::to_string(n1) + "x" + std::to_string(n2) +
                        " seed " + std::to_string(seed));
      }
    }
  }
}

TEST(FloatEnumeration, GamesOfMoreThan64StrategiesMatchLrsnash) {
  // Masks of more than one word, and sets of vertices of more than one.
  std::uint32_t seed = 9100;
  for (const auto &family : PayoffFamilies()) {
    // The two shapes have 65 and 66 strategies in total, just past one 64-bit word, with the long
    // side on a different player each time.
    for (const auto &[n1, n2] : {std::pair(63, 2), std::pair(2, 64)}) {
      const TextBimatrix game = RandomGame(++seed, n1, n2, family.values);
      ExpectClose(FloatEquilibria(game), LrsnashEquilibria(game),
                  std::string(family.name) + " " + std::to_string(n1) + "x" + std::to_string(n2));
    }
  }
}

TEST(FloatEnumeration, RejectsMismatchedTables) {
  // A 2x3 table for player 1 calls for a 3x2 table for player 2. Both are filled with ones so that
  // the shape is the only thing to object to.
  Matrix<double> A1(2, 3), A2(2, 2);
  A1 = 1.0;
  A2 = 1.0;
  EXPECT_THROW(FloatEnumeration(A1, A2), Zelvon::DimensionException);
}
