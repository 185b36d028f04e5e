// The move properties dialog: its action sheet for chance and personal
// sets, the player entries, text typed into a cell still being edited, and
// the probabilities read all at once or refused by action.

#include "dltest_util.h"
#include "gui/dleditmove.h"
#include "gui/renratio.h"

#include <wx/textctrl.h>

namespace {

using namespace Zelvon;
using dltest::Entries;

class EditMoveDialogTest : public zlwtest::DocumentTest {
protected:
  // Builds the dialog for one information set and looks up its single sheet and single player
  // list. Calling it again replaces the dialog, so pointers to controls of the earlier one must
  // not be used afterwards.
  void Open(const GameInfoset &p_infoset) {
    m_dialog = std::make_unique<zlwEditMoveDialog>(nullptr, p_infoset);
    const auto sheets = dltest::FindAll<zlwActionSheet>(m_dialog.get());
    ASSERT_EQ(sheets.size(), 1u);
    m_sheet = sheets[0];
    const auto choices = dltest::FindAll<zlwListChoice>(m_dialog.get());
    ASSERT_EQ(choices.size(), 1u);
    m_players = choices[0];
  }
  // Collects a column from top to bottom. Row -1 is the column's heading, so the result has one
  // entry more than the sheet has rows.
  std::vector<wxString> Column(int p_col) const {
    std::vector<wxString> cells;
    for (int row = -1; row < m_sheet->GetNumberRows(); row++) {
      cells.push_back(m_sheet->GetCellValue({row, p_col}));
    }
    return cells;
  }
  // The attribute hands out a wrapper, so the type is tested on the data object behind it. The
  // cast gives null for another kind of renderer, which makes the answer false.
  template <class T> bool Renders(const zlwSheetCoords &p_coords) const {
    return dynamic_cast<T *>(m_sheet->GetAttr(p_coords).GetRenderer().GetRefData()) != nullptr;
  }
  template <class T> bool Edits(const zlwSheetCoords &p_coords) const {
    return dynamic_cast<T *>(m_sheet->GetAttr(p_coords).GetEditor().GetRefData()) != nullptr;
  }

  // Declared before the dialog and therefore destroyed after it, so the game outlives the dialog
  // that shows it. Each test has a fixture of its own and may change its game freely.
  Game m_game = dlfixtures::MarketTree();
  std::unique_ptr<zlwEditMoveDialog> m_dialog;
  // This pointer and the next belong to the dialog's controls and are valid until the next Open.
  zlwActionSheet *m_sheet = nullptr;
  zlwListChoice *m_players = nullptr;
};

TEST_F(EditMoveDialogTest, AChanceSetShowsItsProbabilitiesAsStored) {
  Open(m_game->GetRoot()->GetInfoset());
  EXPECT_EQ(m_dialog->GetTitle(), "Move properties");
  ASSERT_EQ(m_sheet->GetNumberCols(), 2);
  EXPECT_EQ(Column(0), (std::vector<wxString>{"Label", "high", "low"}));
  EXPECT_EQ(Column(1), (std::vector<wxString>{"Probability", "1/3", "2/3"}));
  // Sheet rows count from 0 but are labelled from 1, the way actions are counted: row 1 is action
  // 2.
  EXPECT_EQ(m_sheet->GetRowLabelValue(1), "2");
  EXPECT_EQ(Entries(m_players), (std::vector<wxString>{"Chance"}));
  // The answer is the position in the list plus one. A chance set offers a single entry, so 1 here
  // does not mean the first personal player.
  EXPECT_EQ(m_dialog->GetPlayer(), 1);
  EXPECT_EQ(m_dialog->GetInfosetName(), "nature");
  EXPECT_EQ(m_dialog->GetActionName(1), "high");
  EXPECT_EQ(m_dialog->GetActionProb(2), "2/3");
  const auto texts = dltest::StaticTexts(m_dialog.get());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Number of members: 1"), texts.end());

  // Fractions are drawn stacked and typed as numbers; labels stay plain.
  EXPECT_TRUE(Renders<zlwRationalRendererRefData>({0, 1}));
  EXPECT_TRUE(Edits<zlwRationalEditorRefData>({1, 1}));
  EXPECT_FALSE(Renders<zlwRationalRendererRefData>({0, 0}));
  EXPECT_FALSE(Edits<zlwRationalEditorRefData>({0, 0}));
  EXPECT_TRUE(Edits<zlwSheetCellTextEditorRefData>({0, 0}));
}

TEST_F(EditMoveDialogTest, OnlyGridCellsCanBeEdited) {
  Open(m_game->GetRoot()->GetInfoset());
  for (const zlwSheetCoords &label : {zlwSheetCoords(0, -1), zlwSheetCoords(-1, 0),
                                      zlwSheetCoords(-1, 1), zlwSheetCoords(-1, -1)}) {
    // Row -1 holds the column headings, column -1 the row labels, and both together the corner.
    // The complete attribute is asked for because it includes the defaults a cell inherits.
    EXPECT_TRUE(m_sheet->GetCompleteAttr(label).GetReadOnly());
  }
  for (const zlwSheetCoords &cell : {zlwSheetCoords(0, 0), zlwSheetCoords(1, 1)}) {
    const zlwSheetCellAttr attr = m_sheet->GetCompleteAttr(cell);
    EXPECT_FALSE(attr.GetReadOnly());
    EXPECT_EQ(attr.GetAlignment(), wxALIGN_CENTER);
    EXPECT_EQ(attr.GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
  }
  EXPECT_EQ(m_sheet->GetCompleteAttr({-1, 0}).GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
  // The corner keeps the sheet's default font, unlike the column heading checked just before,
  // which is set to bold.
  EXPECT_EQ(m_sheet->GetCompleteAttr({-1, -1}).GetFont(),
            m_sheet->GetDefaultCornerLabelAttr().GetFont());
}

TEST_F(EditMoveDialogTest, APersonalSetShowsItsLabelsAndEveryPlayer) {
  Open(m_game->GetPlayer(1)->GetInfoset(1));
  ASSERT_EQ(m_sheet->GetNumberCols(), 1);
  EXPECT_EQ(Column(0), (std::vector<wxString>{"Label", "buy", "wait"}));
  // The second player has no name, and the entry still begins with the number so that it can be
  // told apart.
  EXPECT_EQ(Entries(m_players), (std::vector<wxString>{"1: Buyer", "2: "}));
  EXPECT_EQ(m_players->GetSelection(), 0);
  EXPECT_EQ(m_dialog->GetPlayer(), 1);
  dltest::Choose(m_players, 1);
  EXPECT_EQ(m_dialog->GetPlayer(), 2);
  // A personal set has no probability column, and asking for its probabilities gives an empty
  // array and no exception.
  EXPECT_EQ(m_dialog->GetActionProbs().Length(), 0);

  Open(m_game->GetPlayer(2)->GetInfoset(1));
  EXPECT_EQ(m_players->GetSelection(), 1);
  const auto texts = dltest::StaticTexts(m_dialog.get());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Number of members: 3"), texts.end());
}

// OK pressed while a cell is still being edited: what was typed counts,
// and the number editor kept what is no number text out.
TEST_F(EditMoveDialogTest, TextTypedIntoACellStillOpenIsTheAnswer) {
  // The same keys go into both columns. The label cell keeps 3/4x as typed, while the probability
  // cell refuses the x and keeps 3/4.
  for (int col : {0, 1}) {
    SCOPED_TRACE(col);
    Open(m_game->GetRoot()->GetInfoset());
    const int result = dltest::RunModal(*m_dialog, [this, col]() {
      dltest::Click(m_sheet);
      // Set after the click, which may itself move the cursor. Row 1 is action 2, whose values are
      // checked at the end.
      m_sheet->SetGridCursorCell({1, col});
      ASSERT_TRUE(m_sheet->EnableCellEditControl());
      guitest::Settle(50);
      dltest::Type("3/4x");
      // Makes sure that the editor is still open when OK is pressed; otherwise the value would
      // have been stored earlier and the test would show nothing about OK.
      ASSERT_TRUE(m_sheet->IsCellEditControlShown());
      dltest::Click(dltest::Button(*m_dialog, wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    // The column that was not edited must keep its old value, low or 2/3. The typed text replaces
    // the old content and is not added to it.
    EXPECT_EQ(m_dialog->GetActionName(2), col == 0 ? "3/4x" : "low");
    EXPECT_EQ(m_dialog->GetActionProb(2), col == 1 ? "3/4" : "2/3");
  }
  // Even after OK the dialog merely holds the answers; the label in the game is unchanged.
  EXPECT_EQ(m_game->GetRoot()->GetInfoset()->GetAction(2)->GetLabel(), "low");
}

TEST_F(EditMoveDialogTest, ProbabilitiesAreReadAllAtOnceOrRefusedByAction) {
  // Removing this label makes the messages for action 2 name it by number alone, while those for
  // action 1 also quote its name.
  m_game->GetRoot()->GetInfoset()->GetAction(2)->SetLabel("");
  Open(m_game->GetRoot()->GetInfoset());
  m_sheet->SetCellValue({0, 1}, "0.25");
  m_sheet->SetCellValue({1, 1}, "3/4");
  const Array<Number> probs = m_dialog->GetActionProbs();
  ASSERT_EQ(probs.Length(), 2);
  // A number keeps the text it was typed with: 0.25 is not turned into 1/4. The next check reads
  // the other side, the exact value.
  EXPECT_EQ(static_cast<const std::string &>(probs[1]), "0.25");
  EXPECT_EQ(static_cast<const Rational &>(probs[2]), Rational(3, 4));

  struct Case {
    const char *first, *second;
    int action;
    std::string description;
  };
  // Actions are read in order and the first bad one is reported: where both cells hold 1/0, the
  // message names action 1. The other cases cover a signed denominator, a missing one and a word.
  const std::vector<Case> cases = {
      {"2/-3", "1", 1, "The probability \"2/-3\" of action 1 \"high\" is not a number"},
      {"1/0", "1/0", 1, "The probability \"1/0\" of action 1 \"high\" is not a number"},
      {"1/2", "1/", 2, "The probability \"1/\" of action 2 is not a number"},
      {"1/2", "half", 2, "The probability \"half\" of action 2 is not a number"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.second);
    m_sheet->SetCellValue({0, 1}, c.first);
    m_sheet->SetCellValue({1, 1}, c.second);
    try {
      m_dialog->GetActionProbs();
      // Reached when the call returns normally, which would otherwise let a wrongly accepted text
      // pass unnoticed.
      ADD_FAILURE() << "no refusal";
    } catch (const zlwActionProbException &e) {
      EXPECT_EQ(e.GetAction(), c.action);
      EXPECT_EQ(e.GetDescription(), c.description);
    }
  }
  // Caught as any library error, and nothing in the game changed.
  EXPECT_THROW(m_dialog->GetActionProbs(), Exception);
  EXPECT_EQ(static_cast<const std::string &>(m_game->GetRoot()->GetInfoset()->GetActionProb(2)),
            "2/3");
}

} // namespace
