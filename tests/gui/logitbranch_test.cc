// The logit branch: which result lines become points and what they hold.

#include <cmath>

#include "gui/logitbranch.h"
#include "plot/logit_fixture.h"

namespace {

using logittest::LogitTest;

// Runs each test against a fresh 2 x 2 table and an empty branch. A test feeds text lines through
// AddProfile and reads the resulting points back with ExpectPoint. Tests that need another game
// build a document and branch of their own.
class LogitBranchTest : public LogitTest {
protected:
  void SetUp() override {
    LogitTest::SetUp();
    m_doc = NewDocument(logittest::TwoByTwoText());
    m_branch.reset(new LogitMixedBranch(m_doc));
  }
  // Compares one stored point with its expected lambda and probabilities. Points count from 1. A
  // failing ASSERT leaves only this helper, so the calling test goes on to its next case.
  void ExpectPoint(int p_index, double p_lambda, const std::vector<double> &p_probs) {
    SCOPED_TRACE(p_index);
    ASSERT_LE(p_index, m_branch->NumPoints());
    EXPECT_DOUBLE_EQ(p_lambda, m_branch->GetLambda(p_index));
    const auto &profile = m_branch->GetProfile(p_index);
    // Guards the loop below, which indexes p_probs by the profile's length. The profile counts
    // from 1 and the vector from 0, hence i - 1.
    ASSERT_EQ(static_cast<int>(p_probs.size()), profile.Length());
    for (int i = 1; i <= profile.Length(); i++) {
      EXPECT_DOUBLE_EQ(p_probs[i - 1], profile[i]) << i;
    }
  }

  zlwGameDocument *m_doc = nullptr;
  std::unique_ptr<LogitMixedBranch> m_branch;
};

TEST_F(LogitBranchTest, PointLinesAreParsedFieldByField) {
  const struct {
    const char *line;
    double lambda;
    std::vector<double> probs;
  } cases[] = {
      // The tool's first line on a 2 x 2 table: the centroid.
      {"0.000000,0.5,0.5,0.5,0.5", 0.0, {0.5, 0.5, 0.5, 0.5}},
      // Too few values: the rest are 0; too many: the surplus is ignored.
      {"0.5,0.25,0.75", 0.5, {0.25, 0.75, 0, 0}},
      {"2,0.1,0.2,0.3,0.4,0.5,0.6", 2.0, {0.1, 0.2, 0.3, 0.4}},
      // An empty field is 0; trailing commas add nothing.
      {"3,0.1,,0.3,0.4", 3.0, {0.1, 0, 0.3, 0.4}},
      {"4,0.1,0.2,0.3,0.4,,", 4.0, {0.1, 0.2, 0.3, 0.4}},
      // Integers and fractions exactly, exponents as decimals.
      {"1/4,1,0,1/3,2/3", 0.25, {1, 0, 1.0 / 3, 2.0 / 3}},
      {"1e3,9.1043e-07,0.999999,1e-07,-0", 1000.0, {9.1043e-07, 0.999999, 1e-07, 0}},
      {"2.5e+06,1.,.5,+0.25,0.1E1", 2.5e6, {1, 0.5, 0.25, 1}},
      {"  7, 0.5,0.5,0.5,0.5", 7.0, {0.5, 0.5, 0.5, 0.5}},
  };
  int index = 0;
  // All cases go into one branch, so each line must append exactly one point: the first case is
  // checked as point 1, the second as point 2.
  for (const auto &c : cases) {
    m_branch->AddProfile(c.line);
    ExpectPoint(++index, c.lambda, c.probs);
  }
  EXPECT_EQ(index, m_branch->NumPoints());
  EXPECT_EQ(index, m_branch->GetProfiles().Length());
}

TEST_F(LogitBranchTest, LinesThatAreNoPointsAreLeftOutWithoutThrowing) {
  m_branch->AddProfile("0.000000,0.5,0.5,0.5,0.5");
  // One bad field rejects the whole line, even in the surplus: "5,0.5,0.5,0.5,0.5,x" is dropped
  // although surplus numbers are merely ignored. 1/0 has no value and 1e400 exceeds the range of a
  // double.
  for (const char *line :
       {"Bifurcation! at 12.300000", "bifurcation detected!", "NE,0.5,0.5,0.5,0.5",
        "5,nan,0.5,0.5,0.5", "nan,0.5,0.5,0.5,0.5", "5,-nan,0.5,0.5,0.5", "5,inf,0,0,0",
        "5,0.5abc,0.5,0.5,0.5", "5,0.5,0.5,0.5,0.5,x", "5,1/0,0.5,0.5,0.5", "1e400,0,0,0,0",
        "5,0.5 0.5,0.5,0.5", "12.3 Bifurcation", ""}) {
    EXPECT_NO_THROW(m_branch->AddProfile(line)) << line;
  }
  m_branch->AddProfile("1.5,0.25,0.75,0.5,0.5");
  // Rejected lines use up no index, so the good line after them is point 2.
  ASSERT_EQ(2, m_branch->NumPoints());
  EXPECT_EQ(2, m_branch->GetProfiles().Length());
  ExpectPoint(2, 1.5, {0.25, 0.75, 0.5, 0.5});
}

TEST_F(LogitBranchTest, ARecordedRunKeepsEveryPointAndDropsTheNotice) {
  zlwGameDocument *doc = NewDocument(logittest::ThreeByThreeText());
  LogitMixedBranch branch(doc);
  const std::vector<std::string> lines = logittest::ThreeByThreeLines();
  for (size_t i = 0; i < lines.size(); i++) {
    branch.AddProfile(lines[i]);
    // The notice falls between the fourth and fifth points. If it took an index, the checks on
    // point 7 below would read the wrong line.
    if (i == 3) {
      branch.AddProfile("Bifurcation! at 558.069445");
    }
  }
  ASSERT_EQ(static_cast<int>(lines.size()), branch.NumPoints());
  EXPECT_DOUBLE_EQ(0.0, branch.GetLambda(1));
  EXPECT_DOUBLE_EQ(1040315.969095, branch.GetLambda(7));
  EXPECT_DOUBLE_EQ(558.069445, branch.GetLambda(4));
  // A profile is one flat run over both players: 3 is the first player's last strategy, 6 the
  // second player's.
  EXPECT_DOUBLE_EQ(0.0013982, branch.GetProfile(4)[3]);
  EXPECT_DOUBLE_EQ(7.52422e-07, branch.GetProfile(7)[3]);
  EXPECT_DOUBLE_EQ(0.312497, branch.GetProfile(7)[6]);
  // Out of order, then in order again.
  EXPECT_DOUBLE_EQ(0.028046, branch.GetLambda(2));
  // With seven points, 8 is the first index past the end; 0 is below the first.
  EXPECT_THROW(branch.GetLambda(8), Zelvon::IndexException);
  EXPECT_THROW(branch.GetProfile(0), Zelvon::IndexException);
}

TEST_F(LogitBranchTest, ATreeGameGetsOneProbabilityPerReducedStrategy) {
  // Player 1 moves, then player 2 at two separate nodes: 2 and 4 reduced
  // strategies.
  zlwGameDocument *doc = NewDocument("EFG 2 R \"Tree\" { \"P1\" \"P2\" }\n\"\"\n\n"
                                     "p \"\" 1 1 \"\" { \"U\" \"D\" } 0\n"
                                     "p \"\" 2 1 \"\" { \"l\" \"r\" } 0\n"
                                     "t \"\" 1 \"\" { 1, 0 }\n"
                                     "t \"\" 2 \"\" { 0, 1 }\n"
                                     "p \"\" 2 2 \"\" { \"l\" \"r\" } 0\n"
                                     "t \"\" 3 \"\" { 0, 1 }\n"
                                     "t \"\" 4 \"\" { 1, 0 }\n");
  LogitMixedBranch branch(doc);
  // Without its strategic form the tree has no profiles to fill.
  EXPECT_NO_THROW(branch.AddProfile("0.000000,0.5,0.5,0.25,0.25,0.25,0.25"));
  EXPECT_EQ(0, branch.NumPoints());
  // The branch is older than the strategic form, so AddProfile has to look at the document on each
  // call, not just at construction. The line refused earlier is not kept for later: the count
  // after the second call is 1.
  doc->BuildNfg();
  branch.AddProfile("0.000000,0.5,0.5,0.25,0.25,0.25,0.25");
  ASSERT_EQ(1, branch.NumPoints());
  EXPECT_EQ(6, branch.GetProfile(1).Length());
  EXPECT_DOUBLE_EQ(0.25, branch.GetProfile(1)[6]);
}

} // namespace
