// The tree logit dialog and its list of points: which lines become points,
// the cells, the batches of rows, what the tool receives, the CSV file,
// stopping, and a run of the real logit tool.

#include <cmath>

#include <gtest/gtest.h>

#include <wx/dcclient.h>

#include "gui/dlefglogit.h"
#include "solver_test_util.h"

namespace zlwtest {
namespace {

// Tests the path from the tool's printed lines to the rows on screen. The first tests feed lines
// straight to the list through AddProfile; the later ones run the whole dialog, with a stub in
// place of the logit tool and at last with the real one. The stub or the tool's path is set up
// before the dialog is made, and events have to be pumped before output or the end of a run can be
// seen.
class LogitBehavTest : public FrameTest {
protected:
  // Returns false when the time runs out, which callers assert, so a tool that never ends fails
  // its test instead of blocking the run.
  static bool WaitEnd(zlwSolverDialog *p_dialog) {
    return PumpFor(20000, [&] { return p_dialog->HasEnded(); });
  }
};

TEST_F(LogitBehavTest, OnlyLinesOfNumbersBecomePoints) {
  // Fields are lambda and then one probability per action. A short line is filled up with zeros,
  // as "2e1,1,0" shows, and surplus fields are dropped. A fraction such as 1/4 is read as 0.2500,
  // while nan, inf or a number with trailing characters rejects the whole line.
  struct Case {
    const char *line;
    bool point;
    std::vector<std::string> cells; // lambda and the four actions
  } cases[] = {
      {"0,0.5,0.5,0.5,0.5", true, {"0.0000", "0.5000", "0.5000", "0.5000", "0.5000"}},
      {"1.25,0.6,0.4,1/4,3/4", true, {"1.2500", "0.6000", "0.4000", "0.2500", "0.7500"}},
      {"2e1,1,0", true, {"20.0000", "1.0000", "0.0000", "0.0000", "0.0000"}},
      {"3,0.1,0.9,0.2,0.8,7,8", true, {"3.0000", "0.1000", "0.9000", "0.2000", "0.8000"}},
      {"Bifurcation! at 12.3", false, {}},
      {"nan,0.5,0.5,0.5,0.5", false, {}},
      {"4,inf,0,0,0", false, {}},
      {"5,0.5x,0.5,0.5,0.5", false, {}},
      // An empty field is read as 0.
      {"6,,0.5,0.5,0.5", true, {"6.0000", "0.0000", "0.5000", "0.5000", "0.5000"}},
  };
  zlwGameFrame *frame = NewFrame(SmallTree());
  auto *list = new zlwLogitBehavList(frame, DocOf(frame));
  int points = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    // Passing true shows the row at once, so points and rows can be compared after every line.
    // With false the row may wait for its batch.
    list->AddProfile(c.line, true);
    points += c.point ? 1 : 0;
    ASSERT_EQ(list->NumPoints(), points);
    ASSERT_EQ(list->GetNumberRows(), points);
    if (c.point) {
      for (int col = 0; col < 5; col++) {
        // The newest point is in the last row, and rows count from 0.
        EXPECT_EQ(list->GetCellValue(zlwSheetCoords(points - 1, col)), c.cells[col]);
      }
    }
  }
}

TEST_F(LogitBehavTest, LabelsColoursAndShades) {
  zlwGameFrame *frame = NewFrame(SmallTree());
  zlwGameDocument *doc = DocOf(frame);
  auto *list = new zlwLogitBehavList(frame, doc);
  list->AddProfile("0,0.5,0.5,0.5,0.5", true);
  ASSERT_EQ(list->GetNumberCols(), 5);
  // The number before each action is that of the information set, not of the player: both players'
  // columns start with "1:", and only the colour tells them apart.
  const char *labels[] = {"Lambda", "1: L", "1: R", "1: l", "1: r"};
  for (int col = 0; col < 5; col++) {
    SCOPED_TRACE(col);
    // Row -1 addresses the column labels and column -1 the row labels, which count from 1, so row
    // 0 is labelled "1".
    EXPECT_EQ(list->GetCellValue(zlwSheetCoords(-1, col)), labels[col]);
    const wxColour colour = col == 0   ? *wxBLACK
                            : col <= 2 ? doc->GetStyle().GetPlayerColor(1)
                                       : doc->GetStyle().GetPlayerColor(2);
    EXPECT_EQ(list->GetAttr(zlwSheetCoords(-1, col)).GetForegroundColour(), colour);
    const zlwSheetCellAttr cell = list->GetAttr(zlwSheetCoords(0, col));
    EXPECT_EQ(cell.GetForegroundColour(), colour);
    EXPECT_EQ(cell.GetBackgroundColour(),
              col == 0 ? wxColour(250, 250, 250) : wxColour(225, 225, 225));
    EXPECT_TRUE(cell.GetReadOnly());
  }
  EXPECT_EQ(list->GetCellValue(zlwSheetCoords(-1, -1)), "#");
  EXPECT_EQ(list->GetCellValue(zlwSheetCoords(0, -1)), "1");
  EXPECT_FALSE(list->SelectRow(0));
}

TEST_F(LogitBehavTest, RowsComeInBatchesOfTwentyOne) {
  zlwGameFrame *frame = NewFrame(SmallTree());
  auto *list = new zlwLogitBehavList(frame, DocOf(frame));
  // Twenty points are held back, the twenty-first brings all 21 rows at once, and the
  // twenty-second starts a new batch that waits.
  for (int i = 0; i < 20; i++) {
    list->AddProfile(wxString::Format("%d,0.5,0.5,0.5,0.5", i), false);
  }
  EXPECT_EQ(list->GetNumberRows(), 0);
  list->AddProfile("20,0.5,0.5,0.5,0.5", false);
  EXPECT_EQ(list->GetNumberRows(), 21);
  list->AddProfile("21,0.5,0.5,0.5,0.5", false);
  EXPECT_EQ(list->GetNumberRows(), 21);
  // Shows a batch that is not yet full; without this call, the last points of a run could stay
  // hidden.
  list->ShowPending();
  EXPECT_EQ(list->GetNumberRows(), 22);
  // Column 0 grows for a wider lambda, once it shows.
  list->SetSize(0, 0, 600, 400);
  // The width is measured only after the list has been painted, so that the later comparison
  // starts from a settled column and not from its initial width.
  list->Refresh();
  Pump(100);
  const int width = list->GetColWidth(0);
  list->AddProfile("123456789,0.5,0.5,0.5,0.5", true);
  list->Refresh();
  // The column widens while events are handled, not inside AddProfile, so the width is polled.
  EXPECT_TRUE(PumpFor(2000, [&] { return list->GetColWidth(0) > width; }));
}

// Every column is as wide as its label and what it shows.
TEST_F(LogitBehavTest, LongActionLabelsAreNotCut) {
  Game game = SmallTree();
  const std::string label = "Accommodate the entrant and share the market";
  // The label is set before the list is made. It belongs to the last column, column 4.
  game->GetPlayer(2)->GetInfoset(1)->GetAction(2)->SetLabel(label);
  zlwGameFrame *frame = NewFrame(game);
  auto *list = new zlwLogitBehavList(frame, DocOf(frame));
  list->SetSize(0, 0, 900, 400);
  list->AddProfile("0,0.5,0.5,0.5,0.5", true);
  list->AddProfile("1234.5,0.125,0.875,0.5,0.5", true);
  list->Refresh();
  Pump(200);
  wxClientDC dc(list);
  for (int col = 0; col < list->GetNumberCols(); col++) {
    SCOPED_TRACE(col);
    for (int row = -1; row < list->GetNumberRows(); row++) {
      const zlwSheetCellAttr attr = list->GetAttr(zlwSheetCoords(row, col));
      // Text extents depend on the font set in the device context, and labels and cells may differ
      // in font, so it is set anew for each cell. Row -1 takes in the column labels.
      dc.SetFont(attr.GetFont());
      EXPECT_GT(list->GetColWidth(col),
                dc.GetTextExtent(list->GetCellValue(zlwSheetCoords(row, col))).x)
          << row;
    }
  }
  EXPECT_EQ(list->GetColLabelValue(4), "1: " + label);
}

TEST_F(LogitBehavTest, ToolGetsTheTreeAndTheReceivedLinesAreSaved) {
  LogitStub stub;
  // Five lines now (one a notice, one empty), two after the first rows.
  stub.Output("0,0.5,0.5,0.5,0.5\n0.5,0.6,0.4,0.5,0.5\n\nBifurcation! at 0.7\n"
              "1,0.7,0.3,0.4,0.6\n");
  // These lines are held back until Release, which gives the test a steady moment with the tool
  // still running. The last one has no line end, yet it has to count as a point and be saved with
  // one.
  stub.Later("2,0.8,0.2,0.3,0.7\n3,0.9,0.1,0.2,0.8");
  // Labels outside ASCII check that the game reaches the tool in the same encoding as GameText
  // writes.
  zlwGameFrame *frame = NewFrame(UnicodeLabels(SmallTree()));
  auto *dialog = new zlwLogitBehavDialog(frame, DocOf(frame));
  dialog->Show();
  EXPECT_FALSE(dialog->GetSaveButton()->IsEnabled());
  EXPECT_FALSE(dialog->GetOkButton()->IsEnabled());
  // The first three kept lines take 18 + 20 + 20 = 58 characters with their line ends, so a size
  // above 60 means that the fourth has arrived too. By then three points are waiting.
  ASSERT_TRUE(PumpFor(5000, [&] { return dialog->GetOutput().size() > 60; }));
  // Fewer than 21 points wait: no row yet.
  EXPECT_EQ(dialog->GetList()->GetNumberRows(), 0);
  stub.Release();
  ASSERT_TRUE(WaitEnd(dialog));
  EXPECT_EQ(ReadFileText(stub.Input()), GameText(DocOf(frame)->GetGame()));
  EXPECT_EQ(stub.Arguments(), "");
  // Every point shown at the end; the notice is no point.
  EXPECT_EQ(dialog->GetList()->NumPoints(), 5);
  EXPECT_EQ(dialog->GetList()->GetNumberRows(), 5);
  // The empty line is dropped but the notice is kept: it is part of the saved text even though it
  // makes no row.
  const std::string lines = "0,0.5,0.5,0.5,0.5\n0.5,0.6,0.4,0.5,0.5\nBifurcation! at 0.7\n"
                            "1,0.7,0.3,0.4,0.6\n2,0.8,0.2,0.3,0.7\n3,0.9,0.1,0.2,0.8\n";
  EXPECT_EQ(dialog->GetOutput(), lines);
  EXPECT_EQ(dialog->GetStatusText()->GetLabel(), "The computation has completed.");
  EXPECT_TRUE(dialog->GetSaveButton()->IsEnabled());
  EXPECT_TRUE(dialog->GetOkButton()->IsEnabled());

  TempDir dir;
  // The name has no extension, and the file is read back under exactly this path, so nothing may
  // be appended to it.
  const std::string csv = dir.Path("branch");
  wxCommandEvent save(wxEVT_BUTTON, wxID_SAVE);
  ZLW_TEST_DIALOG(dialog->GetSaveButton()->GetEventHandler()->ProcessEvent(save),
                  wxExpectModal<wxFileDialog>(csv));
  EXPECT_EQ(ReadFileText(csv), lines);
  // A folder that refuses the file: the failure is told.
  ReadOnlyFolder locked(dir.Name());
  wxString message;
  // Two modal dialogs are expected in this order: the file dialog, then the message, which has to
  // name the file.
  ZLW_TEST_DIALOG(dialog->GetSaveButton()->GetEventHandler()->ProcessEvent(save),
                  wxExpectModal<wxFileDialog>(dir.Path("other.csv")),
                  ExpectMessage(wxID_OK, &message));
  EXPECT_TRUE(message.Contains("other.csv")) << message;
}

TEST_F(LogitBehavTest, StopLeavesThePointsToSave) {
  LogitStub stub;
  stub.Output("0,0.5,0.5,0.5,0.5\n");
  // The stub prints its one line and keeps running, so only a stop can end it.
  stub.Hang();
  zlwGameFrame *frame = NewFrame(SmallTree());
  auto *dialog = new zlwLogitBehavDialog(frame, DocOf(frame));
  dialog->Show();
  const long pid = PidFromFile(stub.Path("pid"));
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(PumpFor(5000, [&] { return !dialog->GetOutput().empty(); }));
  // The close box stops the tool and keeps the dialog.
  EXPECT_FALSE(dialog->Close());
  ASSERT_TRUE(WaitEnd(dialog));
  EXPECT_FALSE(ProcessExists(pid));
  EXPECT_FALSE(IsClosing(dialog));
  EXPECT_EQ(dialog->GetStatusText()->GetLabel(), "The computation was stopped.");
  // A single point is far short of a batch, so its row shows that stopping also brings out the
  // waiting points.
  EXPECT_EQ(dialog->GetList()->GetNumberRows(), 1);
  EXPECT_EQ(dialog->GetOutput(), "0,0.5,0.5,0.5,0.5\n");
  EXPECT_TRUE(dialog->GetSaveButton()->IsEnabled());
}

TEST_F(LogitBehavTest, RealToolTracesTheTreeFromTheCentroid) {
  SolversOnPath path;
  zlwGameFrame *frame = NewFrame(SmallTree());
  auto *dialog = new zlwLogitBehavDialog(frame, DocOf(frame));
  dialog->Show();
  ASSERT_TRUE(WaitEnd(dialog));
  EXPECT_EQ(dialog->GetStatusText()->GetLabel(), "The computation has completed.");
  zlwLogitBehavList *list = dialog->GetList();
  // Guards the loops below, which would prove little over a handful of rows.
  ASSERT_GT(list->NumPoints(), 10);
  EXPECT_EQ(list->GetNumberRows(), list->NumPoints());
  EXPECT_EQ(list->GetCellValue(zlwSheetCoords(0, 0)), "0.0000");
  // At lambda 0 every action of a set is equally likely, and each set here has two actions.
  for (int col = 1; col <= 4; col++) {
    EXPECT_EQ(list->GetCellValue(zlwSheetCoords(0, col)), "0.5000");
  }
  // Each information set's probabilities add up to 1 at every point.
  for (int row = 0; row < list->NumPoints(); row++) {
    double p1 = 0, p2 = 0;
    for (int col = 1; col <= 2; col++) {
      p1 += std::stod(list->GetCellValue(zlwSheetCoords(row, col)).ToStdString());
      p2 += std::stod(list->GetCellValue(zlwSheetCoords(row, col + 2)).ToStdString());
    }
    // Each cell is rounded to four decimals and may be off by 0.00005, so two add up to an error
    // of at most 0.0001; the tolerance is twice that.
    EXPECT_NEAR(p1, 1.0, 2e-4);
    EXPECT_NEAR(p2, 1.0, 2e-4);
  }
}

} // namespace
} // namespace zlwtest
