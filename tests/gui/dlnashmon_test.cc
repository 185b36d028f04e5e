// The equilibrium monitor and the solver process under it, run on stub
// solvers: what the child receives, the count and status lines, stopping,
// children that end at once or never read, many result lines, the close
// box and a child that cannot be started.

#include <gtest/gtest.h>

#include <wx/colour.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include "gui/analysis.h"
#include "gui/dlnashmon.h"
#include "gui/sheet/sheet.h"
#include "gui/solverprocess.h"
#include "dltest_util.h"
#include "solver_test_util.h"

namespace zlwtest {
namespace {

class NashMonitorTest : public FrameTest {
protected:
  SolversOnPath m_path;
  TempDir m_dir;

  // A shown monitor of a new exact list running p_command on the frame's
  // document.
  static zlwNashMonitorDialog *Monitor(zlwGameFrame *p_frame, const wxString &p_command,
                                       bool p_behav) {
    auto *output = new zlwAnalysisProfileList<Rational>(DocOf(p_frame), p_behav);
    output->SetCommand(p_command);
    auto *monitor = new zlwNashMonitorDialog(p_frame, DocOf(p_frame), output);
    monitor->Show();
    return monitor;
  }

  // A shown monitor of the stub that hangs, with a child of its own, on a
  // new window of a small tree; the process ids of the stub and its child.
  struct HangingRun {
    zlwGameFrame *frame;
    zlwNashMonitorDialog *monitor;
    long child, grandchild;
  };
  HangingRun StartHanging() {
    zlwGameFrame *frame = NewFrame(TwoByTwoTree());
    const std::string pidFile = m_dir.Path("pid");
    zlwNashMonitorDialog *monitor = Monitor(frame, "zelvon-stubhang " + pidFile, true);
    return {frame, monitor, PidFromFile(pidFile), PidFromFile(pidFile + ".child")};
  }

  static bool WaitEnd(zlwNashMonitorDialog *p_monitor, int p_milliseconds = 10000) {
    return PumpFor(p_milliseconds, [&] { return p_monitor->HasEnded(); });
  }

  static wxString Status(zlwNashMonitorDialog *p_monitor) {
    return p_monitor->GetStatusText()->GetLabel();
  }
  static wxColour StatusColour(zlwNashMonitorDialog *p_monitor) {
    return p_monitor->GetStatusText()->GetForegroundColour();
  }
};

Game UnicodeHostileTree() { return UnicodeLabels(HostileTree()); }

TEST_F(NashMonitorTest, ChildReceivesTheGameTextByteForByte) {
  struct Case {
    bool behav;
  } cases[] = {{true}, {false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.behav ? "tree text" : "table text");
    zlwGameFrame *frame = NewFrame(UnicodeHostileTree());
    const std::string received = m_dir.Path(c.behav ? "efg" : "nfg");
    zlwNashMonitorDialog *monitor = Monitor(frame, "zelvon-stubcopy " + received + " ", c.behav);
    // Blue while the child runs.
    EXPECT_EQ(Status(monitor), "The computation is currently in progress.");
    EXPECT_EQ(StatusColour(monitor), *wxBLUE);
    ASSERT_TRUE(WaitEnd(monitor));
    const Game game = DocOf(frame)->GetGame();
    const std::string expected = c.behav ? GameText(game) : TableText(game);
    EXPECT_EQ(ReadFileText(received), expected);
    EXPECT_NE(expected.find("\xc3\xb8"), std::string::npos);
    // Nothing on standard output: the count line keeps its first text.
    EXPECT_EQ(monitor->GetCountText()->GetLabel(), "Number of equilibria found so far: 0  ");
    EXPECT_EQ(Status(monitor), "The computation has completed.");
    EXPECT_EQ(StatusColour(monitor), wxColour(0, 192, 0));
    EXPECT_TRUE(monitor->GetOkButton()->IsEnabled());
    EXPECT_FALSE(monitor->GetStopButton()->IsEnabled());
  }
}

TEST_F(NashMonitorTest, AGameLongerThanThePipeArrivesWholeInPieces) {
  zlwGameFrame *frame = NewFrame(UnicodeLabels(LargeTable(150, 150)));
  const std::string received = m_dir.Path("nfg");
  zlwNashMonitorDialog *monitor = Monitor(frame, "zelvon-stubcopy " + received, false);
  const std::string expected = TableText(DocOf(frame)->GetGame());
  ASSERT_GT(expected.size(), 200000u);
  ASSERT_TRUE(WaitEnd(monitor));
  EXPECT_EQ(monitor->GetProcess().BytesWritten(), expected.size());
  EXPECT_EQ(ReadFileText(received), expected);
  EXPECT_EQ(Status(monitor), "The computation has completed.");
}

TEST_F(NashMonitorTest, ResultLinesBecomeProfilesAndTheCountFollowsThem) {
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  // A notice, an empty line, a line of the wrong length, two equilibria,
  // the last without a line end; then a non-zero status.
  WriteFileText(m_dir.Path("out"), "Bifurcation! at 2\n\nNE,1,0\nNE,1/2,1/2,1/3,2/3\nNE,1,0,0,1");
  zlwNashMonitorDialog *monitor =
      Monitor(frame, "zelvon-stubcopy " + m_dir.Path("in") + " " + m_dir.Path("out") + " 2", true);
  ASSERT_TRUE(WaitEnd(monitor));
  const zlwAnalysisOutput *output = &DocOf(frame)->GetProfiles();
  ASSERT_EQ(output->NumProfiles(), 2);
  EXPECT_EQ(output->GetActionProb(3, 1), "1/3");
  EXPECT_EQ(output->GetActionProb(4, 2), "1");
  EXPECT_EQ(monitor->GetCountText()->GetLabel(), "Number of equilibria found so far: 2");
  // The status names the program, its status and the end of the last line
  // of its 300000 bytes on standard error.
  EXPECT_EQ(Status(monitor), "The computation ended abnormally.\nzelvon-stubcopy ended with status "
                             "2: " +
                                 std::string(300, 'e') + "...");
  EXPECT_EQ(StatusColour(monitor), *wxRED);
  EXPECT_FALSE(monitor->FoundNothing());
}

TEST_F(NashMonitorTest, StopKillsTheChildAloneAndOnce) {
  const auto [frame, monitor, child, grandchild] = StartHanging();
  ASSERT_GT(child, 0);
  ASSERT_GT(grandchild, 0);
  EXPECT_EQ(monitor->GetProcess().GetPid(), child);
  ASSERT_TRUE(monitor->GetStopButton()->IsEnabled());

  wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
  monitor->GetStopButton()->GetEventHandler()->ProcessEvent(click);
  EXPECT_FALSE(monitor->GetStopButton()->IsEnabled());
  ASSERT_TRUE(WaitEnd(monitor));
  // Stopped, which is no failure.
  EXPECT_EQ(Status(monitor), "The computation was stopped.");
  EXPECT_NE(StatusColour(monitor), *wxRED);
  EXPECT_TRUE(monitor->FoundNothing());
  EXPECT_FALSE(ProcessExists(child));
  // The child's own child is not signalled.
  EXPECT_TRUE(ProcessExists(grandchild));
  kill(static_cast<pid_t>(grandchild), SIGKILL);
  // A second stop after the end signals nothing.
  monitor->GetStopButton()->Enable(true);
  monitor->GetStopButton()->GetEventHandler()->ProcessEvent(click);
  Pump(50);
}

TEST_F(NashMonitorTest, CloseBoxStopsARunningChildAndNeverClosesTheDialog) {
  const auto [frame, monitor, child, grandchild] = StartHanging();
  EXPECT_FALSE(monitor->Close());
  ASSERT_TRUE(WaitEnd(monitor));
  EXPECT_FALSE(ProcessExists(child));
  EXPECT_FALSE(IsClosing(monitor));
  // After the end only OK closes it.
  EXPECT_FALSE(monitor->Close());
  Pump(50);
  EXPECT_FALSE(IsClosing(monitor));
  kill(static_cast<pid_t>(grandchild), SIGKILL);
}

TEST_F(NashMonitorTest, AfterTheEndReturnPressesOk) {
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  auto *output = new zlwAnalysisProfileList<Rational>(DocOf(frame), true);
  output->SetCommand("zelvon-stubmany 3 NE,1,0,1,0");
  zlwNashMonitorDialog monitor(frame, DocOf(frame), output);
  DialogsExpected shown;
  EXPECT_EQ(dltest::RunModal(monitor,
                             [&]() {
                               ASSERT_TRUE(WaitEnd(&monitor));
                               dltest::PointAt(&monitor);
                               dltest::Key(WXK_RETURN);
                             }),
            wxID_OK);
}

TEST_F(NashMonitorTest, DestroyedWhileTheChildRunsKillsItAndOutlivesItsEnd) {
  const auto [frame, monitor, child, grandchild] = StartHanging();
  ASSERT_GT(child, 0);
  // A forced close destroys the dialog before the child's end arrives; the
  // process object then frees itself at that end.
  monitor->Destroy();
  ASSERT_TRUE(PumpFor(5000, [&] { return !ProcessExists(child); }));
  Pump(200);
  EXPECT_EQ(DocOf(frame)->NumProfileLists(), 1);
  kill(static_cast<pid_t>(grandchild), SIGKILL);
}

TEST_F(NashMonitorTest, ChildThatNeverReadsALargeGameLeavesTheWindowResponsive) {
  zlwGameFrame *frame = NewFrame(LargeTable(150, 150));
  const std::string pidFile = m_dir.Path("pid");
  wxStopWatch watch;
  zlwNashMonitorDialog *monitor = Monitor(frame, "zelvon-stubhang " + pidFile, false);
  // The constructor returned while the pipe was full.
  EXPECT_TRUE(monitor->GetProcess().IsWriting());
  EXPECT_LT(monitor->GetProcess().BytesWritten(), TableText(DocOf(frame)->GetGame()).size());
  const long grandchild = PidFromFile(pidFile + ".child");
  EXPECT_TRUE(monitor->GetStopButton()->IsEnabled());
  wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
  monitor->GetStopButton()->GetEventHandler()->ProcessEvent(click);
  ASSERT_TRUE(WaitEnd(monitor));
  EXPECT_FALSE(monitor->GetProcess().IsWriting());
  EXPECT_EQ(Status(monitor), "The computation was stopped.");
  kill(static_cast<pid_t>(grandchild), SIGKILL);
}

TEST_F(NashMonitorTest, ChildThatEndsAtOnceEndsTheRunWithoutAHang) {
  zlwGameFrame *frame = NewFrame(LargeTable(150, 150));
  zlwNashMonitorDialog *monitor = Monitor(frame, "zelvon-stubexit", false);
  ASSERT_TRUE(WaitEnd(monitor));
  EXPECT_FALSE(monitor->GetProcess().IsWriting());
  EXPECT_EQ(Status(monitor),
            "The computation ended abnormally.\nzelvon-stubexit ended with status 3.");
  EXPECT_TRUE(monitor->GetOkButton()->IsEnabled());
}

TEST_F(NashMonitorTest, FailuresNameTheProgramAndWhy) {
  // Found, but its interpreter is not there: the toolkit's child says why.
  const std::string badExec = m_dir.Path("zelvon-badexec");
  WriteFileText(badExec, "#!/nonexistent/interpreter\n");
  chmod(badExec.c_str(), 0755);
  const std::string exit200 = m_dir.Path("zelvon-exit200");
  WriteFileText(exit200, "#!/bin/sh\nexit 200\n");
  chmod(exit200.c_str(), 0755);
  const std::string notFound = " could not be started: it is neither in the workbench's folder "
                               "nor on PATH.";
  struct Case {
    Game (*game)();
    std::string command;
    std::string reason;
    bool prefix;
  } cases[] = {
      {TwoByTwoTree, "zelvon-enumpoly -d 10 -S ", "zelvon-enumpoly" + notFound, false},
      {TwoByTwoTree, "zelvon-simpdiv -S ", "zelvon-simpdiv" + notFound, false},
      {TwoByTwoTree, "", "The command names no program.", false},
      // The real program's own message, after its banner.
      {ThreePlayerTable, "zelvon-lp -S ",
       "zelvon-lp ended with status 1: Error: Game does not have two players.", false},
      {TwoByTwoTree, "zelvon-stubsignal", "zelvon-stubsignal was ended by signal 11: about to fail",
       false},
      {TwoByTwoTree, badExec, badExec + " could not be run: execvp(", true},
      {TwoByTwoTree, exit200, exit200 + " ended with status 200.", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.command);
    zlwGameFrame *frame = NewFrame(c.game());
    zlwNashMonitorDialog *monitor = Monitor(frame, c.command, false);
    ASSERT_TRUE(WaitEnd(monitor));
    const std::string status = Status(monitor).ToStdString();
    const std::string expected = "The computation ended abnormally.\n" + c.reason;
    EXPECT_EQ(c.prefix ? status.substr(0, expected.size()) : status, expected);
    EXPECT_EQ(StatusColour(monitor), *wxRED);
    // The whole status shows.
    EXPECT_GE(monitor->GetStatusText()->GetSize().x, monitor->GetStatusText()->GetBestSize().x);
    EXPECT_TRUE(monitor->GetOkButton()->IsEnabled());
    // The monitor leaves the empty list to its caller, which takes it back.
    EXPECT_EQ(DocOf(frame)->NumProfileLists(), 1);
    EXPECT_TRUE(monitor->FoundNothing());
  }
}

TEST_F(NashMonitorTest, StopWhileLinesArriveKeepsWhatWasFound) {
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  zlwNashMonitorDialog *monitor = Monitor(frame, "zelvon-stubmanyhang 3000 NE,1,0,1/2,1/2", true);
  ASSERT_TRUE(PumpFor(10000, [&] { return DocOf(frame)->GetProfiles().NumProfiles() == 3000; }));
  EXPECT_FALSE(monitor->HasEnded());
  ASSERT_TRUE(monitor->GetStopButton()->IsEnabled());
  wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
  monitor->GetStopButton()->GetEventHandler()->ProcessEvent(click);
  ASSERT_TRUE(WaitEnd(monitor));
  EXPECT_EQ(Status(monitor), "The computation was stopped.");
  EXPECT_EQ(monitor->GetCountText()->GetLabel(), "Number of equilibria found so far: 3000");
  EXPECT_FALSE(monitor->FoundNothing());
}

TEST_F(NashMonitorTest, ProcessThatDidNotStartIsNeverSignalled) {
  // kill(0, ...) would end this test's own process group.
  wxEvtHandler handler;
  zlwSolverProcess process(&handler, 1);
  EXPECT_FALSE(process.Start("", "text"));
  EXPECT_EQ(process.GetPid(), 0);
  EXPECT_TRUE(process.HasEnded());
  process.Kill();
  process.Kill();
  SUCCEED();
}

TEST_F(NashMonitorTest, TenThousandLinesAreAllListedWithOneUndoStep) {
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  zlwGameDocument *doc = DocOf(frame);
  auto undoSteps = [&] {
    int steps = 0;
    std::vector<std::string> texts;
    while (doc->CanUndo()) {
      doc->Undo();
      steps++;
    }
    for (int i = 0; i < steps; i++) {
      doc->Redo();
    }
    return steps;
  };
  const int before = undoSteps();
  zlwNashMonitorDialog *monitor = Monitor(frame, "zelvon-stubmany 10000 NE,1,0,1/2,1/2", true);
  ASSERT_TRUE(WaitEnd(monitor, 60000));
  EXPECT_EQ(doc->GetProfiles().NumProfiles(), 10000);
  EXPECT_EQ(monitor->GetCountText()->GetLabel(), "Number of equilibria found so far: 10000");
  auto *list = dynamic_cast<zlwSheet *>(monitor->GetProfileList());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetNumberRows(), 10000);
  // The run is one step, not one per line nor one for the empty list.
  EXPECT_EQ(undoSteps(), before + 1);
}

TEST(SolverCommandTest, CommandLinesSplitAtBlanks) {
  struct Case {
    const char *command;
    std::vector<std::string> words;
  } cases[] = {
      {"zelvon-lcp", {"zelvon-lcp"}},
      {"zelvon-lcp -S ", {"zelvon-lcp", "-S"}},
      {"zelvon-enumpoly -d 10 -S ", {"zelvon-enumpoly", "-d", "10", "-S"}},
      {"  ", {}},
  };
  for (const Case &c : cases) {
    std::vector<std::string> words;
    for (const wxString &word : zlwSolverProcess::SplitCommand(c.command)) {
      words.push_back(word.ToStdString());
    }
    EXPECT_EQ(words, c.words) << c.command;
  }
}

TEST(SolverCommandTest, ProgramsBesideTheWorkbenchComeFirst) {
  // This test program's folder holds no solver: the name is left to PATH.
  EXPECT_EQ(zlwSolverProcess::FindProgram("zelvon-lcp"), "zelvon-lcp");
  EXPECT_EQ(zlwSolverProcess::FindProgram("/bin/true"), "/bin/true");
  // The test program itself stands in for a program beside it.
  const wxString self = wxStandardPaths::Get().GetExecutablePath();
  EXPECT_EQ(zlwSolverProcess::FindProgram(wxFileName(self).GetFullName()), self);
}

} // namespace
} // namespace zlwtest
