// Vertex enumeration of small polyhedra through the lrslib layer.

#include <gtest/gtest.h>

#include <gmpxx.h>

#include <set>
#include <string>
#include <vector>

#include "libzelvon/libzelvon.h"
#include "tools/enummixed/lrspoly.h"

namespace {

using Point = std::vector<std::string>;

struct Found {
  std::vector<Point> points;
  std::vector<std::vector<int>> slack;
};

Found Enumerate(LrsPolyhedron &poly, const std::vector<int> &equations) {
  Found found;
  poly.EnumerateFace(equations, [&](const LrsPolyhedron::Vertex &v) {
    found.points.push_back(v.Coordinates());
    found.slack.push_back(v.slackRows);
  });
  return found;
}

std::set<Point> Points(const Found &found) {
  return std::set<Point>(found.points.begin(), found.points.end());
}

// The unit cube 0 <= x_j <= 1: rows 1..3 are x_j >= 0, rows 4..6 x_j <= 1.
void FillCube(LrsPolyhedron &cube) {
  for (int j = 1; j <= 3; ++j) {
    Point lower(4, "0"), upper(4, "0");
    lower[j] = "1";
    upper[0] = "1";
    upper[j] = "-1";
    cube.SetRow(j, lower);
    cube.SetRow(3 + j, upper);
  }
}

} // namespace

TEST(LrsPolyhedron, CubeVerticesAndFaces) {
  LrsPolyhedron cube(6, 3);
  FillCube(cube);
  Found all = Enumerate(cube, {});
  ASSERT_EQ(all.points.size(), 8u);
  EXPECT_EQ(Points(all).size(), 8u);
  for (size_t v = 0; v < all.points.size(); ++v) {
    // Each vertex leaves slack exactly the three bounds it is away from.
    std::vector<int> expected;
    for (int j = 1; j <= 3; ++j) {
      expected.push_back(all.points[v][j - 1] == "1" ? j : 3 + j);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all.slack[v], expected);
  }
  // Faces from the same prepared polyhedron, in any order and with repeats.
  EXPECT_EQ(Points(Enumerate(cube, {1})),
            (std::set<Point>{{"0", "0", "0"}, {"0", "1", "0"}, {"0", "0", "1"}, {"0", "1", "1"}}));
  EXPECT_EQ(Points(Enumerate(cube, {6, 1, 6})),
            (std::set<Point>{{"0", "0", "1"}, {"0", "1", "1"}}));
  EXPECT_EQ(Points(Enumerate(cube, {1, 2, 3})), (std::set<Point>{{"0", "0", "0"}}));
  EXPECT_EQ(Enumerate(cube, {}).points, all.points);
}

TEST(LrsPolyhedron, ContradictoryAndRedundantEquations) {
  // The cube with two more rows: row 7 repeats row 1 scaled (2 x_1 >= 0),
  // row 8 is x_1 + x_2 <= 1.
  LrsPolyhedron poly(8, 3);
  FillCube(poly);
  poly.SetRow(7, {"0", "2", "0", "0"});
  poly.SetRow(8, {"1", "-1", "-1", "0"});
  struct Case {
    std::vector<int> equations;
    std::set<Point> expected;
  };
  const std::vector<Case> cases = {
      {{1, 4}, {}},                                 // x_1 = 0 and x_1 = 1
      {{1, 2, 3, 6}, {}},                           // the origin and x_3 = 1
      {{1, 7}, Points(Enumerate(poly, {1}))},       // row 7 implied by row 1
      {{1, 2, 3, 7}, {{"0", "0", "0"}}},            // redundant after a full basis
      {{4, 5, 8}, {}},                              // x_1 = x_2 = 1 breaks row 8
      {{4, 8}, {{"1", "0", "0"}, {"1", "0", "1"}}}, // x_1 = 1 forces x_2 = 0
  };
  for (const auto &c : cases) {
    Found found = Enumerate(poly, c.equations);
    EXPECT_EQ(Points(found), c.expected);
    EXPECT_EQ(found.points.size(), c.expected.size());
  }
}

TEST(LrsPolyhedron, DegenerateApexReportedOnce) {
  // A square pyramid: four facets meet at the apex (1/2, 1/2, 1/2).
  LrsPolyhedron pyramid(5, 3);
  pyramid.SetRow(1, {"0", "0", "0", "1"});   // z >= 0
  pyramid.SetRow(2, {"0", "1", "0", "-1"});  // x >= z
  pyramid.SetRow(3, {"1", "-1", "0", "-1"}); // x <= 1 - z
  pyramid.SetRow(4, {"0", "0", "1", "-1"});  // y >= z
  pyramid.SetRow(5, {"1", "0", "-1", "-1"}); // y <= 1 - z
  Found found = Enumerate(pyramid, {});
  EXPECT_EQ(found.points.size(), 5u);
  EXPECT_EQ(Points(found).count({"1/2", "1/2", "1/2"}), 1u);
  EXPECT_EQ(Points(found).count({"1", "1", "0"}), 1u);
}

TEST(LrsPolyhedron, ExactFractionsAndLargeNumbers) {
  // 3x >= 1 and x <= 10^30 / 7, with unreduced input text.
  LrsPolyhedron segment(2, 1);
  segment.SetRow(1, {"-2/2", "6/2"});
  segment.SetRow(2, {"1000000000000000000000000000000/7", "-1"});
  EXPECT_EQ(Points(Enumerate(segment, {})),
            (std::set<Point>{{"1/3"}, {"1000000000000000000000000000000/7"}}));
  EXPECT_TRUE(Enumerate(segment, {1, 2}).points.empty());
}

TEST(LrsPolyhedron, EmptyAndUnboundedPolyhedra) {
  LrsPolyhedron empty(2, 1);
  empty.SetRow(1, {"-1", "1"}); // x >= 1
  empty.SetRow(2, {"0", "-1"}); // x <= 0
  EXPECT_TRUE(Enumerate(empty, {}).points.empty());

  LrsPolyhedron ray(1, 1);
  ray.SetRow(1, {"-5", "1"}); // x >= 5: one vertex, one ray
  EXPECT_EQ(Enumerate(ray, {}).points, (std::vector<Point>{{"5"}}));

  LrsPolyhedron freeVariable(1, 2);
  freeVariable.SetRow(1, {"0", "1", "0"}); // nothing bounds x_2
  EXPECT_THROW(Enumerate(freeVariable, {}), LrsSetupException);
  EXPECT_THROW(Enumerate(freeVariable, {}), LrsSetupException);
}

namespace {

// A face's vertices in the order reported, with the arithmetic the search
// was in when each was reported.
struct Trace {
  std::vector<Point> points;
  std::vector<std::vector<int>> slack;
  std::vector<LrsArithmetic> during;
};

// The simplex x >= 0 cut by four rows c_k - a_k . x >= 0 whose coefficients
// are near `scale` times small numbers (no row has a common factor, so the
// size stays): the 2 x 2 and 3 x 3 minors the search meets are near scale^2
// and scale^3.
void FillWideSimplex(LrsPolyhedron &poly, const mpz_class &scale) {
  const int small[4][4] = {{9, 3, 5, 7}, {10, 8, 2, 3}, {11, 4, 9, 2}, {12, 6, 5, 8}};
  for (int j = 1; j <= 3; ++j) {
    Point row(4, "0");
    row[j] = "1";
    poly.SetRow(j, row);
  }
  for (int k = 0; k < 4; ++k) {
    Point row(4);
    row[0] = mpz_class(scale * scale * small[k][0] + 1).get_str();
    for (int j = 1; j <= 3; ++j) {
      row[j] = mpz_class(-(scale * small[k][j] + j + k)).get_str();
    }
    poly.SetRow(4 + k, row);
  }
}

} // namespace

// The search starts in 64-bit integers and moves on when a number outgrows
// them, also in the middle of a face: the vertices and their order are
// those of the widest arithmetic alone.
TEST(LrsPolyhedron, EveryArithmeticReportsTheSameVerticesInOrder) {
  // The first face (an edge) fits 64 bits at the smaller scales; the whole
  // polytope, entered from the basis the edge left, does not.
  const std::vector<std::vector<int>> faces = {{2, 6}, {}, {4}, {1, 5}, {}, {2, 6, 7}, {4}};
  struct Case {
    mpz_class scale;
    LrsArithmetic reached; // from a start in 64 bits
    bool midFace;          // the last move comes after the first vertex
  };
  const std::vector<Case> cases = {
      {mpz_class(10), LrsArithmetic::Int64, false},
      {mpz_class(1) << 6, LrsArithmetic::Int128, true}, // 64 to 128 bits
      {mpz_class(1) << 14, LrsArithmetic::Gmp, true},   // 128 bits to GMP
      {mpz_class(1) << 40, LrsArithmetic::Gmp, false},  // GMP from the rows on
  };
  for (const auto &c : cases) {
    std::vector<std::vector<Trace>> byStart;
    for (LrsArithmetic start : {LrsArithmetic::Int64, LrsArithmetic::Int128, LrsArithmetic::Gmp}) {
      LrsPolyhedron poly(7, 3, start);
      FillWideSimplex(poly, c.scale);
      std::vector<Trace> traces;
      for (const auto &face : faces) {
        Trace trace;
        poly.EnumerateFace(face, [&](const LrsPolyhedron::Vertex &v) {
          trace.points.push_back(v.Coordinates());
          trace.slack.push_back(v.slackRows);
          trace.during.push_back(poly.Arithmetic());
        });
        traces.push_back(trace);
      }
      if (start == LrsArithmetic::Int64) {
        EXPECT_EQ(poly.Arithmetic(), c.reached) << c.scale;
      }
      byStart.push_back(traces);
    }
    EXPECT_EQ(byStart[0][1].points.size(), 10u) << c.scale;
    for (size_t s = 1; s < byStart.size(); ++s) {
      for (size_t f = 0; f < faces.size(); ++f) {
        EXPECT_EQ(byStart[s][f].points, byStart[0][f].points) << c.scale << " face " << f;
        EXPECT_EQ(byStart[s][f].slack, byStart[0][f].slack) << c.scale << " face " << f;
      }
    }
    const Trace &whole = byStart[0][1];
    EXPECT_EQ(whole.during.front() != whole.during.back(), c.midFace) << c.scale;
    EXPECT_EQ(whole.during.back(), c.reached) << c.scale;
  }
}

TEST(LrsPolyhedron, RejectsBadInput) {
  EXPECT_THROW(LrsPolyhedron(0, 2), Zelvon::DimensionException);
  EXPECT_THROW(LrsPolyhedron(2, 0), Zelvon::DimensionException);
  LrsPolyhedron poly(2, 1);
  EXPECT_THROW(poly.SetRow(0, {"0", "1"}), Zelvon::IndexException);
  EXPECT_THROW(poly.SetRow(3, {"0", "1"}), Zelvon::IndexException);
  EXPECT_THROW(poly.SetRow(1, {"0"}), Zelvon::DimensionException);
  for (const char *bad : {"", "x", "1/0", "1/", "/2", " 1", "1.5", "--1", "+1", "1/-2"}) {
    EXPECT_THROW(poly.SetRow(1, {"0", bad}), Zelvon::ValueException) << bad;
  }
  poly.SetRow(1, {"0", "1"});
  poly.SetRow(2, {"1", "-1"});
  EXPECT_THROW(poly.EnumerateFace({0}, [](const LrsPolyhedron::Vertex &) {}),
               Zelvon::IndexException);
  EXPECT_THROW(poly.EnumerateFace({3}, [](const LrsPolyhedron::Vertex &) {}),
               Zelvon::IndexException);
  EXPECT_EQ(Enumerate(poly, {}).points.size(), 2u);
  EXPECT_THROW(poly.SetRow(1, {"0", "1"}), LrsSetupException);
}

TEST(LrsPolyhedron, VisitorExceptionsPassThroughAndLeaveItUsable) {
  LrsPolyhedron cube(6, 3);
  FillCube(cube);
  struct Stop {};
  EXPECT_THROW(cube.EnumerateFace({}, [](const LrsPolyhedron::Vertex &) { throw Stop(); }), Stop);
  EXPECT_EQ(Enumerate(cube, {}).points.size(), 8u);
}

TEST(LrsPolyhedron, WritesNothingToStandardOutput) {
  testing::internal::CaptureStdout();
  {
    LrsVersion();
    LrsPolyhedron cube(6, 3);
    FillCube(cube);
    Enumerate(cube, {});
    Enumerate(cube, {1, 4});
    LrsPolyhedron redundant(2, 1);
    redundant.SetRow(1, {"0", "1"});
    redundant.SetRow(2, {"0", "2"});
    Enumerate(redundant, {1, 2});
  }
  fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(LrsPolyhedron, VersionNamesTheLinkedRelease) {
  std::string version = LrsVersion();
  EXPECT_EQ(version.rfind("v.", 0), 0u) << version;
  EXPECT_EQ(version.find('\n'), std::string::npos);
  std::string notice = LrsNotice();
  EXPECT_EQ(notice.rfind("Copyright", 0), 0u) << notice;
  EXPECT_EQ(notice.find('\n'), std::string::npos);
}
