// The main window's equilibrium command end to end: the method choice, the
// monitor running the real solvers on a tree and on a table, the profiles
// listed, and the profiles pane opened after the run.

#include <cstdio>
#include <memory>

#include <gtest/gtest.h>

#include <wx/modalhook.h>

#include "gui/dlnash.h"
#include "gui/dlnashmon.h"
#include "gui/menuconst.h"
#include "libzelvon/behav.h"
#include "libzelvon/mixed.h"
#include "libzelvon/rational.h"
#include "dltest_util.h"
#include "solver_test_util.h"

namespace zlwtest {
namespace {

// The nine payoff pairs put 3,3 then 2,2 then 1,1 on the diagonal and 0,0 elsewhere. Matching
// strategies are therefore three pure equilibria, with mixed ones between them, so that asking for
// one equilibrium and asking for more can give different lists.
Game CoordinationTable() {
  return ReadGameText("NFG 1 R \"Coordination\" { \"P1\" \"P2\" } { 3 3 }\n\n"
                      "3 3 0 0 0 0 0 0 2 2 0 0 0 0 0 0 1 1\n");
}

// The four payoff pairs each sum to zero, the kind of game the linear program is for. Its one
// equilibrium is mixed: player 1 is indifferent when 3q - 1 = 1 - 2q, so both players put 2/5 on
// their first strategy, and the listed values must be true fractions.
Game ZeroSumTable() {
  return ReadGameText("NFG 1 R \"Zero sum\" { \"P1\" \"P2\" } { 2 2 }\n\n"
                      "2 -2 -1 1 -1 1 1 -1\n");
}

// Out ends the game at 1,3; In lets player 2 choose between 0,0 and 2,2. Both In with Acc and Out
// with Fight are pure equilibria. The payoffs sum to 4 or to 0, so this tree is not constant-sum,
// and the linear program row below uses another tree.
Game EntryTree() {
  return ReadGameText("EFG 2 R \"Entry\" { \"P1\" \"P2\" }\n\"\"\n\n"
                      "p \"\" 1 1 \"I\" { \"Out\" \"In\" } 0\n"
                      "t \"\" 1 \"\" { 1, 3 }\n"
                      "p \"\" 2 1 \"J\" { \"Fight\" \"Acc\" } 0\n"
                      "t \"\" 2 \"\" { 0, 0 }\n"
                      "t \"\" 3 \"\" { 2, 2 }\n");
}

// Answers the method choice with the given count, method and
// representation, and lets the monitor run to its end before its OK.
class RunEquilibrium : public wxModalDialogHook {
public:
  // p_count and p_rep are positions in their choice controls, while p_method is the label to look
  // up. A negative p_rep leaves the representation as the dialog has it. The hook is active from
  // construction to destruction, so the object must live across the command that opens the
  // dialogs.
  RunEquilibrium(int p_count, const wxString &p_method, int p_rep)
      : m_count(p_count), m_method(p_method), m_rep(p_rep) {
    Register();
  }
  ~RunEquilibrium() override { Unregister(); }

  wxString m_command;
  // Stays false both when no monitor was opened and when the wait for its end gave up.
  bool m_ended = false;
  // Called with the monitor once its run has ended.
  std::function<void(zlwNashMonitorDialog *)> m_onEnd;

protected:
  // Any result but wxID_NONE makes the toolkit skip its own modal loop and hand that result to the
  // caller of ShowModal. One command opens the choice first and the monitor after it, so both
  // kinds of dialog are answered here.
  int Enter(wxDialog *p_dialog) override {
    if (auto *choice = dynamic_cast<zlwNashChoiceDialog *>(p_dialog)) {
      dltest::Choose(choice->GetCountChoice(), m_count);
      EXPECT_TRUE(choice->GetMethodChoice()->SetStringSelection(m_method)) << m_method;
      // SetStringSelection sends no event, so the position it found is chosen again through the
      // helper.
      dltest::Choose(choice->GetMethodChoice(), choice->GetMethodChoice()->GetSelection());
      // A control that is disabled is left alone: the last row below passes 0 with enummixed on a
      // tree and still expects the strategic command.
      if (m_rep >= 0 && choice->GetRepChoice()->IsEnabled()) {
        choice->GetRepChoice()->SetSelection(m_rep);
      }
      // The output made here serves to read the command text and is freed when this block ends.
      std::unique_ptr<zlwAnalysisOutput> peek(choice->GetCommand());
      m_command = peek->GetCommand();
      return wxID_OK;
    }
    if (auto *monitor = dynamic_cast<zlwNashMonitorDialog *>(p_dialog)) {
      // Since the hook's answer replaces the modal loop, the monitor has to be shown and the
      // events pumped here for the solver's output to be taken in.
      monitor->Show();
      m_ended = PumpFor(20000, [&] { return monitor->HasEnded(); });
      // The callback runs while the dialog still exists, and also after a wait that gave up, so a
      // test checks m_ended as well.
      if (m_onEnd) {
        m_onEnd(monitor);
      }
      monitor->Hide();
      return wxID_OK;
    }
    // Cancelling lets the command return, so a surprise dialog fails the test without blocking it.
    ADD_FAILURE() << "unexpected dialog";
    return wxID_CANCEL;
  }
  void Exit(wxDialog *) override {}

private:
  int m_count;
  wxString m_method;
  int m_rep;
};

// The "NE" lines the solver prints for the game text, run directly.
std::vector<std::vector<std::string>>
SolverLines(const wxString &p_command, const std::string &p_gameText, const TempDir &p_dir) {
  const std::string input = p_dir.Path("game");
  WriteFileText(input, p_gameText);
  // The solver reads the game from its standard input. Its error output is dropped, so what is
  // parsed below is its standard output alone.
  const std::string shell = std::string(ZELVON_TOOLS_DIR) + "/" + p_command.ToStdString() + " < " +
                            input + " 2>/dev/null";
  std::vector<std::vector<std::string>> lines;
  FILE *pipe = popen(shell.c_str(), "r");
  char buffer[4096];
  // If the pipe could not be opened the result is an empty list, which the caller's check for
  // lines turns into a failure.
  while (pipe != nullptr && fgets(buffer, sizeof buffer, pipe) != nullptr) {
    std::string line(buffer);
    // A newline left in place would stay in the last field and spoil the comparison of texts.
    while (!line.empty() && line.back() == '\n') {
      line.pop_back();
    }
    std::vector<std::string> fields;
    std::istringstream stream(line);
    std::string field;
    while (std::getline(stream, field, ',')) {
      fields.push_back(field);
    }
    // The tag is removed, so that a line "NE,1,0,1,0" becomes the four fields 1, 0, 1, 0, and
    // field k - 1 belongs to probability k. Lines with another tag are passed over.
    if (!fields.empty() && fields[0] == "NE") {
      fields.erase(fields.begin());
      lines.push_back(fields);
    }
  }
  if (pipe != nullptr) {
    pclose(pipe);
  }
  return lines;
}

class EquilibriumCommandTest : public FrameTest {
protected:
  SolversOnPath m_path;
  TempDir m_dir;
};

TEST_F(EquilibriumCommandTest, RealSolversListTheirOwnLines) {
  const wxString lcp = "by solving a linear complementarity program";
  const wxString enumpure = "by looking for pure strategy equilibria";
  const wxString lp = "by solving a linear program";
  const wxString enummixed = "by enumerating extreme points";
  // The game is a function so that each row gets a game of its own. The field behav says whether
  // the list holds action probabilities or strategy probabilities; a tree solved with -S gives the
  // latter.
  struct Case {
    Game (*game)();
    int count;
    wxString method;
    int rep;
    const char *command;
    bool behav;
  } cases[] = {
      {CoordinationTable, 1, lcp, -1, "zelvon-lcp -S ", false},
      {CoordinationTable, 1, enumpure, -1, "zelvon-enumpure -S ", false},
      {ZeroSumTable, 0, lp, -1, "zelvon-lp -S ", false},
      {CoordinationTable, 2, enummixed, -1, "zelvon-enummixed -S ", false},
      {EntryTree, 1, lcp, 0, "zelvon-lcp", true},
      {EntryTree, 1, enumpure, 0, "zelvon-enumpure", true},
      {TwoByTwoTree, 0, lp, 0, "zelvon-lp", true},
      {EntryTree, 1, lcp, 1, "zelvon-lcp -S ", false},
      {EntryTree, 2, enummixed, 0, "zelvon-enummixed -S ", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.command);
    zlwGameFrame *frame = NewFrame(c.game());
    zlwGameDocument *doc = DocOf(frame);
    {
      DialogsExpected expected;
      RunEquilibrium run(c.count, c.method, c.rep);
      Command(frame, ZLW_MENU_TOOLS_EQUILIBRIUM);
      EXPECT_EQ(run.m_command, c.command);
      EXPECT_TRUE(run.m_ended);
    }
    ASSERT_EQ(doc->NumProfileLists(), 1);
    const zlwAnalysisOutput &output = doc->GetProfiles();
    EXPECT_EQ(output.IsBehavior(), c.behav);
    EXPECT_TRUE(MenuChecked(frame, ZLW_MENU_VIEW_PROFILES));

    const Game game = doc->GetGame();
    std::ostringstream text;
    if (c.behav) {
      game->WriteEfgFile(text);
    } else {
      // A tree solved on its strategic form is written as a table here, to match the strategy
      // probabilities its list holds.
      game->WriteNfgFile(text);
    }
    const auto lines = SolverLines(c.command, text.str(), m_dir);
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(output.NumProfiles(), static_cast<int>(lines.size()));
    game->BuildComputedValues();
    for (int i = 1; i <= output.NumProfiles(); i++) {
      // Profiles count from 1 and the vector from 0.
      const std::vector<std::string> &line = lines[i - 1];
      std::vector<std::string> listed;
      for (size_t k = 1; k <= line.size(); k++) {
        listed.push_back(c.behav ? output.GetActionProb(static_cast<int>(k), i)
                                 : output.GetStrategyProb(static_cast<int>(k), i));
      }
      // The comparison is of text, so the order of the profiles and the form of each fraction must
      // agree too.
      EXPECT_EQ(listed, line) << "profile " << i;
      // Each line is an equilibrium of the strategic form.
      if (c.behav) {
        MixedBehavProfile<Rational> behav{BehavSupport(game)};
        for (size_t k = 1; k <= line.size(); k++) {
          behav[static_cast<int>(k)] = ToNumber(line[k - 1]);
        }
        // The Liapunov value is zero exactly at a Nash equilibrium, and rational arithmetic allows
        // a test for zero without a tolerance. The behaviour profile is first turned into a mixed
        // one.
        EXPECT_EQ(MixedStrategyProfile<Rational>(behav).GetLiapValue(), Rational(0));
      } else {
        MixedStrategyProfile<Rational> mixed{StrategySupport(game)};
        for (size_t k = 1; k <= line.size(); k++) {
          mixed[static_cast<int>(k)] = ToNumber(line[k - 1]);
        }
        EXPECT_EQ(mixed.GetLiapValue(), Rational(0));
      }
    }
  }
}

// Linear programming is offered for a constant-sum game of three players
// and refuses it: the monitor says why, and no empty list is left behind.
TEST_F(EquilibriumCommandTest, ARunThatFailsWithoutAProfileLeavesNoList) {
  zlwGameFrame *frame = NewFrame(ThreePlayerTable());
  zlwGameDocument *doc = DocOf(frame);
  wxString status;
  {
    DialogsExpected expected;
    RunEquilibrium run(0, "by solving a linear program", -1);
    // The label is copied while the monitor is still open, for the checks made after the command
    // has returned.
    run.m_onEnd = [&status](zlwNashMonitorDialog *p_monitor) {
      status = p_monitor->GetStatusText()->GetLabel();
    };
    Command(frame, ZLW_MENU_TOOLS_EQUILIBRIUM);
    EXPECT_EQ(run.m_command, "zelvon-lp -S ");
    // A run that fails has ended all the same; the failure shows in the status text.
    EXPECT_TRUE(run.m_ended);
  }
  EXPECT_EQ(status, "The computation ended abnormally.\n"
                    "zelvon-lp ended with status 1: Error: Game does not have two players.");
  EXPECT_EQ(doc->NumProfileLists(), 0);
  EXPECT_FALSE(MenuChecked(frame, ZLW_MENU_VIEW_PROFILES));
  EXPECT_FALSE(MenuEnabled(frame, ZLW_MENU_VIEW_PROFILES));
}

TEST_F(EquilibriumCommandTest, ACancelledChoiceRecordsNothing) {
  zlwGameFrame *frame = NewFrame(EntryTree());
  zlwGameDocument *doc = DocOf(frame);
  // Without this the check after the cancel could not tell an old step from a new one.
  ASSERT_FALSE(doc->CanUndo());
  ZLW_TEST_DIALOG(Command(frame, ZLW_MENU_TOOLS_EQUILIBRIUM),
                  wxExpectDismissableModal<zlwNashChoiceDialog>(wxID_CANCEL));
  EXPECT_FALSE(doc->CanUndo());
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(doc->NumProfileLists(), 0);
}

// The refreshes of one computation that change no workbook text are no
// steps: undo walks back through states that differ, to the game as it was.
TEST_F(EquilibriumCommandTest, EveryStepOfARunChangesTheWorkbook) {
  zlwGameFrame *frame = NewFrame(EntryTree());
  zlwGameDocument *doc = DocOf(frame);
  std::vector<std::string> states{WorkbookText(*doc)};
  {
    DialogsExpected expected;
    RunEquilibrium run(1, "by looking for pure strategy equilibria", 0);
    Command(frame, ZLW_MENU_TOOLS_EQUILIBRIUM);
    ASSERT_TRUE(run.m_ended);
  }
  ASSERT_EQ(doc->NumProfileLists(), 1);
  // The text before the run is states[0]. With two steps the loop adds the final state and then
  // the one between, three in all, and the last undo must give states[0] again. Each undo is
  // compared with the state it just left, so a step that changed nothing is caught.
  while (doc->CanUndo()) {
    states.push_back(WorkbookText(*doc));
    doc->Undo();
    EXPECT_NE(WorkbookText(*doc), states.back()) << "step " << states.size() - 1;
  }
  EXPECT_EQ(WorkbookText(*doc), states.front());
  EXPECT_LE(states.size(), 3u) << "the list added, then filled";
}

} // namespace
} // namespace zlwtest
