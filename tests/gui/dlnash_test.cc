// The method choice: the method lists by count and game, the
// representation held by the strategic-only methods, and the command
// lines, number kinds and descriptions of the lists it makes.

#include <cstdlib>
#include <memory>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include "gui/analysis.h"
#include "gui/dlnash.h"
#include "gui/solverprocess.h"
#include "dltest_util.h"
#include "solver_test_util.h"

namespace zlwtest {
namespace {

// Players 2 and 3 have one strategy each, and the payoffs of both outcomes, 1 -1 0 and 0 1 -1, add
// up to 0. That makes the linear program available although there are three players.
Game ThreePlayerConstSumTable() {
  return ReadGameText("NFG 1 R \"Three\" { \"1\" \"2\" \"3\" } { 2 1 1 }\n\n"
                      "1 -1 0 0 1 -1\n");
}

// Player 1 alone moves. The payoffs add up to 6 after "A" and to 1 after "B", so the game is not
// constant-sum and no linear program is offered.
Game ThreePlayerTree() {
  return ReadGameText("EFG 2 R \"Three\" { \"1\" \"2\" \"3\" }\n\"\"\n\n"
                      "p \"\" 1 1 \"\" { \"A\" \"B\" } 0\n"
                      "t \"\" 1 \"\" { 1, 2, 3 }\n"
                      "t \"\" 2 \"\" { 0, 1, 0 }\n");
}

// The payoff pairs add up to 2, 2, 3 and 2, so this two-player game is not constant-sum and its
// list for one equilibrium lacks the linear program.
Game TwoPlayerTable() {
  return ReadGameText("NFG 1 R \"Two\" { \"1\" \"2\" } { 2 2 }\n\n1 1 0 2 3 0 1 1\n");
}

// While it lives, a folder first on PATH holds stand-ins for the two
// solvers that are not part of this system (besides the real solvers).
class OutsideSolvers {
public:
  OutsideSolvers() {
    for (const char *name : {"zelvon-enumpoly", "zelvon-simpdiv"}) {
      WriteFileText(m_dir.Path(name), "#!/bin/sh\nexit 0\n");
      // The execute bit is needed, since a plain file on PATH does not count as a program.
      chmod(m_dir.Path(name).c_str(), 0755);
    }
    // Copied into a string before setenv, which may make the pointer from getenv invalid.
    const char *path = std::getenv("PATH");
    m_saved = (path != nullptr) ? path : "";
    setenv("PATH", (m_dir.Name() + ":" + m_saved).c_str(), 1);
  }
  // Puts back the whole PATH as it was at construction, so a change made in between is lost.
  // Objects that change PATH must therefore end in the reverse of the order in which they began.
  ~OutsideSolvers() { setenv("PATH", m_saved.c_str(), 1); }
  // A copy would set PATH back a second time, at a moment of its own.
  OutsideSolvers(const OutsideSolvers &) = delete;
  OutsideSolvers &operator=(const OutsideSolvers &) = delete;

private:
  // Destroyed after the destructor's body, so the folder has left PATH by then.
  TempDir m_dir;
  std::string m_saved;
};

class NashChoiceTest : public FrameTest {
protected:
  // Declared before m_outside, so it is built first and destroyed last; m_outside then saves and
  // restores PATH as this member left it.
  SolversOnPath m_solvers;
  std::unique_ptr<OutsideSolvers> m_outside = std::make_unique<OutsideSolvers>();

  static std::vector<std::string> Entries(wxChoice *p_choice) {
    std::vector<std::string> entries;
    for (unsigned int i = 0; i < p_choice->GetCount(); i++) {
      entries.push_back(p_choice->GetString(i).ToStdString());
    }
    return entries;
  }
};

TEST_F(NashChoiceTest, MethodListsFollowTheCountAndTheGame) {
  struct Case {
    // A function rather than a game, so each call reads a new one and the cases share none.
    Game (*game)();
    int count;
    std::vector<std::string> methods;
  } cases[] = {
      {TwoByTwoTree,
       0,
       {"with Zelvon's recommended method", "by solving a linear program",
        "by simplicial subdivision", "by tracing logit equilibria"}},
      {TwoPlayerTable,
       0,
       {"with Zelvon's recommended method", "by simplicial subdivision",
        "by tracing logit equilibria"}},
      {ThreePlayerConstSumTable,
       0,
       {"with Zelvon's recommended method", "by solving a linear program",
        "by simplicial subdivision", "by tracing logit equilibria"}},
      {TwoPlayerTable,
       1,
       {"with Zelvon's recommended method", "by solving a linear complementarity program",
        "by looking for pure strategy equilibria", "by minimizing the Lyapunov function"}},
      {ThreePlayerTree,
       1,
       {"with Zelvon's recommended method", "by looking for pure strategy equilibria",
        "by minimizing the Lyapunov function"}},
      {TwoPlayerTable,
       2,
       {"with Zelvon's recommended method", "by enumerating extreme points",
        "by solving systems of polynomial equations"}},
      {ThreePlayerTree,
       2,
       {"with Zelvon's recommended method", "by solving systems of polynomial equations"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.count);
    zlwGameFrame *frame = NewFrame(c.game());
    zlwNashChoiceDialog dialog(frame, DocOf(frame));
    if (c.count != 2) {
      // Choosing a count refills the method list, which is why the methods are read only
      // afterwards.
      dltest::Choose(dialog.GetCountChoice(), c.count);
    } else {
      EXPECT_EQ(dialog.GetCountChoice()->GetSelection(), 2);
    }
    EXPECT_EQ(Entries(dialog.GetMethodChoice()), c.methods);
    EXPECT_EQ(dialog.GetMethodChoice()->GetSelection(), 0);
    // Only a tree can be solved in two forms, so a table gets no representation control at all.
    EXPECT_EQ(dialog.GetRepChoice() != nullptr, c.game()->IsTree());
  }
}

TEST_F(NashChoiceTest, CommandsNumbersAndDescriptions) {
  struct Case {
    Game (*game)();
    int count;
    int method;
    int rep; // -1: no representation choice
    // Compared to the last character: a command that ends in -S also ends in a blank.
    const char *command;
    bool exact, behav;
    const char *description;
  } cases[] = {
      {TwoByTwoTree, 1, 0, 0, "zelvon-lcp", true, true,
       "Some equilibria by solving a linear complementarity program in extensive game"},
      {ThreePlayerTree, 0, 0, 1, "zelvon-logit -e -d 10", false, false,
       "One equilibrium by logit tracing in strategic game"},
      {TwoByTwoTree, 2, 0, 0, "zelvon-enummixed", true, false,
       "All equilibria by enumeration of mixed strategies in strategic game"},
      {TwoByTwoTree, 0, 0, 0, "zelvon-lp", true, true,
       "One equilibrium by solving a linear program in extensive game"},
      {ThreePlayerConstSumTable, 0, 0, -1, "zelvon-logit -e -d 10", false, false,
       "One equilibrium by logit tracing in strategic game"},
      {ThreePlayerConstSumTable, 0, 1, -1, "zelvon-lp -S ", true, false,
       "One equilibrium by solving a linear program in strategic game"},
      {TwoPlayerTable, 1, 1, -1, "zelvon-lcp -S ", true, false,
       "Some equilibria by solving a linear complementarity program in strategic game"},
      {TwoByTwoTree, 1, 2, 0, "zelvon-enumpure", true, true,
       "Some equilibria in pure strategies in extensive game"},
      {TwoByTwoTree, 1, 3, 1, "zelvon-liap -d 10 -S ", false, false,
       "Some equilibria by function minimization in strategic game"},
      {ThreePlayerTree, 2, 1, 0, "zelvon-enumpoly -d 10", false, true,
       "All equilibria by solving polynomial systems in extensive game"},
      {TwoByTwoTree, 0, 2, 0, "zelvon-simpdiv -S ", false, false,
       "One equilibrium by simplicial subdivision in strategic game"},
      {TwoByTwoTree, 0, 3, 0, "zelvon-logit -e -d 10", false, true,
       "One equilibrium by logit tracing in extensive game"},
      {TwoByTwoTree, 2, 1, 0, "zelvon-enummixed -S ", true, false,
       "All equilibria by enumeration of mixed strategies in strategic game"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.description);
    zlwGameFrame *frame = NewFrame(c.game());
    zlwNashChoiceDialog dialog(frame, DocOf(frame));
    // The order counts: a new count selects method 0 again, and the method decides whether the
    // representation can still be chosen.
    dltest::Choose(dialog.GetCountChoice(), c.count);
    if (dialog.GetRepChoice() != nullptr) {
      dltest::Choose(dialog.GetMethodChoice(), c.method);
      // A method held to the strategic game ignores the row's rep. Simplicial subdivision on the
      // tree has rep 0 here, yet its command carries -S and its description says strategic game.
      if (dialog.GetRepChoice()->IsEnabled()) {
        dialog.GetRepChoice()->SetSelection(c.rep);
      }
    } else {
      dialog.GetMethodChoice()->SetSelection(c.method);
    }
    // GetCommand hands over a new output, which the test has to free.
    std::unique_ptr<zlwAnalysisOutput> output(dialog.GetCommand());
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->GetCommand(), c.command);
    EXPECT_EQ(output->GetDescription(), c.description);
    EXPECT_EQ(output->IsBehavior(), c.behav);
    // The list's number type tells exact solvers from the others: zelvon-lcp gives a list of
    // Rational, while zelvon-logit with -d 10 does not.
    EXPECT_EQ(dynamic_cast<zlwAnalysisProfileList<Rational> *>(output.get()) != nullptr, c.exact);
    // Making the command runs nothing, so the list is still empty.
    EXPECT_EQ(output->NumProfiles(), 0);
  }
}

TEST_F(NashChoiceTest, StrategicOnlyMethodsHoldTheRepresentation) {
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  zlwNashChoiceDialog dialog(frame, DocOf(frame));
  dltest::Choose(dialog.GetCountChoice(), 0);
  // Starts from the extensive game, so the 1 read below can only come from the choice of method.
  dialog.GetRepChoice()->SetSelection(0);
  dltest::Choose(dialog.GetMethodChoice(), 2); // simplicial subdivision
  EXPECT_EQ(dialog.GetRepChoice()->GetSelection(), 1);
  EXPECT_FALSE(dialog.GetRepChoice()->IsEnabled());
  // A new count selects the recommended method and keeps the hold.
  dltest::Choose(dialog.GetCountChoice(), 1);
  EXPECT_EQ(dialog.GetMethodChoice()->GetSelection(), 0);
  EXPECT_EQ(dialog.GetRepChoice()->GetSelection(), 1);
  EXPECT_FALSE(dialog.GetRepChoice()->IsEnabled());
  // The held choice is read: the recommended method runs on the table.
  std::unique_ptr<zlwAnalysisOutput> output(dialog.GetCommand());
  // With representation 0 the same count and method give plain "zelvon-lcp", as in the table of
  // the test above; the -S comes from the held choice.
  EXPECT_EQ(output->GetCommand(), "zelvon-lcp -S ");
  // Another method releases it.
  dltest::Choose(dialog.GetMethodChoice(), 2);
  // Position 2 of the "some" list looks for pure strategies, which works on the tree as well.
  EXPECT_TRUE(dialog.GetRepChoice()->IsEnabled());
}

// Without the two outside solvers (as on this system) the lists offer
// what can run; a count with no method starts the dialog on another, and
// OK waits for a method.
TEST_F(NashChoiceTest, OnlyMethodsWhoseProgramIsFoundAreOffered) {
  m_outside.reset();
  // A machine with this solver installed would offer longer lists, so the test stops here rather
  // than fail on each of them.
  ASSERT_FALSE(zlwSolverProcess::CanFindProgram("zelvon-enumpoly"));
  ASSERT_TRUE(zlwSolverProcess::CanFindProgram("zelvon-enumpure"));
  const std::vector<std::string> pureAndLiap = {"by looking for pure strategy equilibria",
                                                "by minimizing the Lyapunov function"};
  struct Case {
    Game (*game)();
    // -1 leaves the count as the dialog chose it, to check where it starts.
    int count;
    std::vector<std::string> methods;
  } cases[] = {
      // Three players: "all" has no method, so the dialog starts on "some".
      {ThreePlayerTree, -1, pureAndLiap},
      {ThreePlayerTree, 2, {}},
      {ThreePlayerTree, 0, {"with Zelvon's recommended method", "by tracing logit equilibria"}},
      {ThreePlayerConstSumTable,
       0,
       {"with Zelvon's recommended method", "by solving a linear program",
        "by tracing logit equilibria"}},
      // Two players: "all" by enumerating extreme points.
      {TwoByTwoTree, -1, {"with Zelvon's recommended method", "by enumerating extreme points"}},
      {TwoPlayerTable, 0, {"with Zelvon's recommended method", "by tracing logit equilibria"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.count);
    zlwGameFrame *frame = NewFrame(c.game());
    zlwNashChoiceDialog dialog(frame, DocOf(frame));
    if (c.count >= 0) {
      dltest::Choose(dialog.GetCountChoice(), c.count);
    } else {
      // Two players start on "all", which extreme points can still serve; three players fall back
      // to "some".
      EXPECT_EQ(dialog.GetCountChoice()->GetSelection(), c.game()->NumPlayers() == 2 ? 2 : 1);
    }
    EXPECT_EQ(Entries(dialog.GetMethodChoice()), c.methods);
    wxWindow *ok = dialog.FindWindow(wxID_OK);
    ASSERT_NE(ok, nullptr);
    // Only the three-player tree with count 2 has an empty list. OK must then be disabled, as
    // there is no method to make a command from.
    EXPECT_EQ(ok->IsEnabled(), !c.methods.empty());
    EXPECT_EQ(dialog.GetMethodChoice()->IsEnabled(), !c.methods.empty());
    if (!c.methods.empty()) {
      std::unique_ptr<zlwAnalysisOutput> output(dialog.GetCommand());
      ASSERT_NE(output, nullptr);
      // The first word is the program and the rest are options: "zelvon-logit -e -d 10" is looked
      // up as "zelvon-logit".
      EXPECT_TRUE(zlwSolverProcess::CanFindProgram(
          zlwSolverProcess::SplitCommand(output->GetCommand())[0]));
    }
  }
  // A program beside the others on PATH is offered again.
  m_outside = std::make_unique<OutsideSolvers>();
  zlwGameFrame *frame = NewFrame(ThreePlayerTree());
  zlwNashChoiceDialog dialog(frame, DocOf(frame));
  // The same game started on 1 above, so a new dialog must look for the programs again and not
  // keep an earlier answer.
  EXPECT_EQ(dialog.GetCountChoice()->GetSelection(), 2);
  EXPECT_EQ(Entries(dialog.GetMethodChoice()),
            (std::vector<std::string>{"with Zelvon's recommended method",
                                      "by solving systems of polynomial equations"}));
}

TEST(SolverCommandTest, ProgramsAreFoundBesideTheWorkbenchAndOnPath) {
  TempDir dir;
  WriteFileText(dir.Path("zelvon-here"), "#!/bin/sh\n");
  // No chmod follows for this file; it has the right kind of name and place but must still be
  // refused.
  WriteFileText(dir.Path("zelvon-plain"), "not a program\n");
  chmod(dir.Path("zelvon-here").c_str(), 0755);
  const char *path = std::getenv("PATH");
  const std::string saved = (path != nullptr) ? path : "";
  // A folder that does not exist and an empty entry stand before the real one, and the search has
  // to get past both.
  setenv("PATH", ("/nonexistent::" + dir.Name() + ":" + saved).c_str(), 1);
  EXPECT_TRUE(zlwSolverProcess::CanFindProgram("zelvon-here"));
  EXPECT_FALSE(zlwSolverProcess::CanFindProgram("zelvon-plain"));
  EXPECT_FALSE(zlwSolverProcess::CanFindProgram("zelvon-nowhere"));
  EXPECT_FALSE(zlwSolverProcess::CanFindProgram(""));
  // A full path is tested as it stands, without a search, and the execute bit still decides.
  EXPECT_TRUE(zlwSolverProcess::CanFindProgram(dir.Path("zelvon-here")));
  EXPECT_FALSE(zlwSolverProcess::CanFindProgram(dir.Path("zelvon-plain")));
  // The test program itself is a program beside "the workbench".
  EXPECT_TRUE(zlwSolverProcess::CanFindProgram(
      wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetFullName()));
  // The checks above are EXPECT and not ASSERT, so a failed one does not return early and PATH is
  // still put back for the tests that follow.
  setenv("PATH", saved.c_str(), 1);
}

} // namespace
} // namespace zlwtest
