// Vertex enumeration of small polyhedra through the lrslib layer.

#include <gtest/gtest.h>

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
    found.points.push_back(v.coordinates);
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
