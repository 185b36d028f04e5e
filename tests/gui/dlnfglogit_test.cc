// The strategic logit dialog and the quantal-response command: what the
// tool receives, the branch and the CSV text, the graph drawn at the end,
// the tools, the point table, the scale, stopping, and runs of the real
// logit tool.

#include <gtest/gtest.h>

#include <wx/modalhook.h>

#include "gui/dlefglogit.h"
#include "gui/dlnfglogit.h"
#include "gui/logitpoints.h"
#include "gui/menuconst.h"
#include "solver_test_util.h"

namespace zlwtest {
namespace {

// Runs the strategic logit dialog from opening to end and checks what goes in and what comes out.
// LogitStub stands in for the tool in the first three tests, giving chosen rows and keeping the
// input it was sent; the last test lets the real tool trace the branch. Dialogs that a command
// opens modally are caught by RunToEnd, which plays them to their end and calls m_atEnd while they
// still exist; the other tests make the dialog themselves and pump events until it has ended.
// Output lines become points of the branch, and at the end the points become one curve per
// strategy.
Game ThreeByThree() {
  return ReadGameText("NFG 1 R \"Three by three\" { \"Alice\" \"Bob\" }\n\n"
                      "{ { \"T\" \"M\" \"B\" }\n{ \"L\" \"C\" \"R\" }\n}\n\"\"\n\n"
                      "{\n{ \"\" 3, 1 }\n{ \"\" 0, 2 }\n{ \"\" 1, 0 }\n{ \"\" 1, 0 }\n"
                      "{ \"\" 2, 3 }\n{ \"\" 0, 1 }\n{ \"\" 0, 2 }\n{ \"\" 1, 1 }\n"
                      "{ \"\" 3, 0 }\n}\n1 2 3 4 5 6 7 8 9\n");
}

// Runs every solver dialog that is shown modally to its end, then answers
// OK; keeps which kind it was. Other dialogs go to the other hooks.
class RunToEnd : public wxModalDialogHook {
public:
  // Registers on construction and leaves on destruction, so the hook works for one scope. The
  // toolkit asks the hook registered last first, so this one sees a solver dialog before any hook
  // registered earlier does.
  RunToEnd() { Register(); }
  ~RunToEnd() override { Unregister(); }

  std::vector<std::string> m_kinds;
  std::function<void(wxDialog *)> m_atEnd;

protected:
  int Enter(wxDialog *p_dialog) override {
    auto *solver = dynamic_cast<zlwSolverDialog *>(p_dialog);
    if (solver == nullptr) {
      return wxID_NONE; // left to the other hooks
    }
    m_kinds.push_back(dynamic_cast<LogitMixedDialog *>(p_dialog) != nullptr ? "strategic" : "tree");
    // Enter() runs before the modal loop starts, so the dialog is shown modeless here and
    // PumpFor() handles its events; returning wxID_OK then makes ShowModal() give that answer
    // without showing anything.
    solver->Show();
    EXPECT_TRUE(PumpFor(20000, [&] { return solver->HasEnded(); }));
    if (m_atEnd) {
      m_atEnd(p_dialog);
    }
    solver->Hide();
    return wxID_OK;
  }
  void Exit(wxDialog *) override {}
};

class LogitMixedTest : public FrameTest {
protected:
  static bool WaitEnd(zlwSolverDialog *p_dialog) {
    return PumpFor(20000, [&] { return p_dialog->HasEnded(); });
  }
};

TEST_F(LogitMixedTest, ToolGetsTheStrategicFormAndOnlyPointsReachTheGraph) {
  LogitStub stub;
  stub.Output("0,0.5,0.5,0.5,0.5\n\n0.5,0.6,0.4,0.45,0.55\nBifurcation! at 0.7\n"
              "0.8,nan,0.4,0.45,0.55\n1,0.7,0.3,0.4,0.6");
  zlwGameFrame *frame = NewFrame(UnicodeLabels(SmallTree()));
  zlwGameDocument *doc = DocOf(frame);
  RecordingView view(doc);
  LogitMixedDialog *dialog = nullptr;
  {
    DialogsExpected expected;
    RunToEnd run;
    run.m_atEnd = [&](wxDialog *p_dialog) {
      dialog = dynamic_cast<LogitMixedDialog *>(p_dialog);
      ASSERT_NE(dialog, nullptr);
      // The document holds a tree, yet the tool must have read the table of its strategic form.
      EXPECT_EQ(ReadFileText(stub.Input()), TableText(doc->GetGame()));
      EXPECT_EQ(stub.Arguments(), "-S");
      const LogitMixedBranch &branch = dialog->GetPlot()->GetBranch();
      // Five lines carry text, but only the rows at 0, 0.5 and 1 count as points: the bifurcation
      // notice is no row of numbers and the row at 0.8 has a nan. The output text keeps both and
      // loses just the empty line.
      EXPECT_EQ(branch.NumPoints(), 3);
      EXPECT_EQ(dialog->GetOutput(),
                "0,0.5,0.5,0.5,0.5\n0.5,0.6,0.4,0.45,0.55\nBifurcation! at 0.7\n"
                "0.8,nan,0.4,0.45,0.55\n1,0.7,0.3,0.4,0.6\n");
      EXPECT_EQ(dialog->GetPlot()->GetPlotCtrl()->GetCurveCount(), 4);
      EXPECT_TRUE(dialog->GetOkButton()->IsEnabled());
      EXPECT_TRUE(dialog->GetToolBar()->GetToolEnabled(wxID_SAVE));
      EXPECT_TRUE(dialog->GetToolBar()->GetToolEnabled(LogitMixedDialog::VIEW_DATA));
      // The point table lists the points.
      LogitMixedSheet *sheet = nullptr;
      {
        wxCommandEvent viewData(wxEVT_TOOL, LogitMixedDialog::VIEW_DATA);
        wxTEST_DIALOG(dialog->ProcessWindowEvent(viewData),
                      wxExpectDismissableModal<LogitBranchDialog>(wxID_OK).Describe("table"));
        // The table opened by the tool is dismissed at once by wxTEST_DIALOG, so a second one is
        // made here to read its cells.
        LogitBranchDialog table(dialog, doc, dialog->GetPlot()->GetBranch());
        sheet = table.GetSheet();
        EXPECT_EQ(sheet->GetNumberRows(), 3);
        EXPECT_EQ(sheet->GetCellValue(zlwSheetCoords(2, 0)), "1.0000");
      }
      // The scale moves the points sideways and redraws.
      const double x = dialog->GetPlot()->GetPlotCtrl()->GetCurve(0)->GetXValue(2);
      // Setting the value in code raises no event, so the one a user's change would cause is sent
      // by hand.
      dialog->GetScaler()->SetValue(2.0);
      wxSpinDoubleEvent spin(wxEVT_SPINCTRLDOUBLE, dialog->GetScaler()->GetId(), 2.0);
      spin.SetEventObject(dialog->GetScaler());
      dialog->GetScaler()->ProcessWindowEvent(spin);
      EXPECT_GT(dialog->GetPlot()->GetPlotCtrl()->GetCurve(0)->GetXValue(2), x);
    };
    view.m_updates = 0;
    LogitStrategic(frame, doc);
    EXPECT_EQ(run.m_kinds, std::vector<std::string>{"strategic"});
  }
  // The views were told of the strategic form built for the run, and the
  // run recorded nothing.
  EXPECT_GE(view.m_updates, 1);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(LogitMixedTest, NothingIsDrawnBeforeTheEndAndStopKeepsThePoints) {
  LogitStub stub;
  stub.Output("0,0.333,0.333,0.334,0.333,0.333,0.334\n");
  stub.Hang();
  zlwGameFrame *frame = NewFrame(ThreeByThree());
  auto *dialog = new LogitMixedDialog(frame, DocOf(frame));
  dialog->Show();
  EXPECT_FALSE(dialog->GetOkButton()->IsEnabled());
  EXPECT_FALSE(dialog->GetToolBar()->GetToolEnabled(wxID_SAVE));
  EXPECT_TRUE(dialog->GetToolBar()->GetToolEnabled(wxID_PRINT));
  const long pid = PidFromFile(stub.Path("pid"));
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(PumpFor(5000, [&] { return !dialog->GetOutput().empty(); }));
  // With one row out and the stub still hanging, the point is already in the branch while the
  // graph has no curve.
  EXPECT_EQ(dialog->GetPlot()->GetBranch().NumPoints(), 1);
  EXPECT_EQ(dialog->GetPlot()->GetPlotCtrl()->GetCurveCount(), 0);
  wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
  dialog->GetStopButton()->GetEventHandler()->ProcessEvent(click);
  ASSERT_TRUE(WaitEnd(dialog));
  EXPECT_FALSE(ProcessExists(pid));
  EXPECT_EQ(dialog->GetStatusText()->GetLabel(), "The computation was stopped.");
  // Stopping draws what has arrived: one point gives 3 + 3 curves, one per strategy.
  EXPECT_EQ(dialog->GetPlot()->GetPlotCtrl()->GetCurveCount(), 6);
  EXPECT_TRUE(dialog->GetToolBar()->GetToolEnabled(wxID_SAVE));
  EXPECT_FALSE(dialog->Close());
  EXPECT_FALSE(IsClosing(dialog));
}

TEST_F(LogitMixedTest, QreOpensTheTreeDialogWhileTheTreeIsShown) {
  LogitStub stub;
  stub.Output("0,0.5,0.5,0.5,0.5\n");
  struct Case {
    Game (*game)();
    const char *kind;
  } cases[] = {{SmallTree, "tree"}, {ThreeByThree, "strategic"}};
  for (const Case &c : cases) {
    zlwGameFrame *frame = NewFrame(c.game());
    DialogsExpected expected;
    RunToEnd run;
    Command(frame, ZLW_MENU_TOOLS_QRE);
    EXPECT_EQ(run.m_kinds, std::vector<std::string>{c.kind});
    // GameText() writes a tree as a tree and a table as a table, so this also shows that the tree
    // went to the tool unreduced.
    EXPECT_EQ(ReadFileText(stub.Input()), GameText(DocOf(frame)->GetGame()));
    EXPECT_FALSE(DocOf(frame)->IsModified());
  }
}

TEST_F(LogitMixedTest, RealToolTracesTheTableAndTheTreesStrategicForm) {
  SolversOnPath path;
  struct Case {
    Game (*game)();
    std::vector<std::string> names;
  } cases[] = {
      {ThreeByThree, {"Alice:T", "Alice:M", "Alice:B", "Bob:L", "Bob:C", "Bob:R"}},
      {SmallTree, {"P1:1", "P1:2", "P2:1", "P2:2"}},
  };
  for (const Case &c : cases) {
    zlwGameFrame *frame = NewFrame(c.game());
    zlwGameDocument *doc = DocOf(frame);
    // No command opens the dialog here, so the test builds the strategic form itself before the
    // tool and GetStrategy() need it.
    doc->BuildNfg();
    auto *dialog = new LogitMixedDialog(frame, doc);
    dialog->Show();
    ASSERT_TRUE(WaitEnd(dialog));
    EXPECT_EQ(dialog->GetStatusText()->GetLabel(), "The computation has completed.");
    const LogitMixedBranch &branch = dialog->GetPlot()->GetBranch();
    ASSERT_GT(branch.NumPoints(), 10);
    zlwPlotCtrl *plot = dialog->GetPlot()->GetPlotCtrl();
    ASSERT_EQ(plot->GetCurveCount(), static_cast<int>(c.names.size()));
    const Game game = doc->GetGame();
    for (int i = 0; i < plot->GetCurveCount(); i++) {
      SCOPED_TRACE(c.names[i]);
      EXPECT_EQ(plot->GetCurve(i)->GetName(), c.names[i]);
      // Curves count from 0 and strategies from 1 across both players: curve 3 of the table is
      // strategy 4, Bob's L.
      const int player = game->GetStrategy(i + 1)->GetPlayer()->GetNumber();
      EXPECT_EQ(plot->GetCurve(i)->GetPen(zlwPLOTPEN_NORMAL).GetColour(),
                doc->GetStyle().GetPlayerColor(player));
      // Every curve starts at the centroid, at lambda 0.
      EXPECT_EQ(plot->GetCurve(i)->GetXValue(0), 0.0);
      // Equal shares: 1/3 for each strategy of the table, 1/2 for each of the tree.
      EXPECT_NEAR(plot->GetCurve(i)->GetYValue(0), 1.0 / game->GetPlayer(player)->NumStrategies(),
                  1e-6);
      EXPECT_EQ(plot->GetCurve(i)->GetCount(), branch.NumPoints());
    }
    dialog->Destroy();
  }
}

} // namespace
} // namespace zlwtest
