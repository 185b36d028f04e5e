// The payoff table: players on rows and columns and the mapping of sheet
// cells to strategies, typed payoffs and labels, deleted strategies,
// players dropped on the headers, dominance crosses, and the three sheets
// kept in step.

#include <map>

#include <wx/dcmemory.h>

#include "gui/dragtext.h"
#include "gui/renratio.h"
#include "nfgharness/nfgtest.h"
#include "sheet/pixels.h"

using namespace Zelvon;
using nfgharness::NfgViewTest;

namespace {

// The payoff texts of one player along a payoff row, as the sheet shows them.
std::vector<wxString> RowTexts(zlwSheet *p_sheet, int p_row) {
  std::vector<wxString> texts;
  for (int col = 0; col < p_sheet->GetNumberCols(); col++) {
    texts.push_back(p_sheet->GetCellValue({p_row, col}));
  }
  return texts;
}

std::vector<int> Players(const zlwTableWidget &p_table, bool p_rows) {
  std::vector<int> players;
  const int count = p_rows ? p_table.NumRowPlayers() : p_table.NumColPlayers();
  for (int i = 1; i <= count; i++) {
    players.push_back(p_rows ? p_table.GetRowPlayer(i) : p_table.GetColPlayer(i));
  }
  return players;
}

// Player 1's Down is strictly dominated by Up; player 2's Right only weakly
// by Left.
Game DominatedTable() {
  return nfgharness::MakeTable({2, 2}, [](const std::vector<int> &s, int pl) {
    static const char *const payoffs[2][2][2] = {{{"2", "1"}, {"2", "1"}},
                                                 {{"1", "0"}, {"0", "-1"}}};
    return std::string(payoffs[s[0] - 1][s[1] - 1][pl - 1]);
  });
}

} // namespace

TEST(NfgDragText, PlayerTextsAreWrittenAndReadAsStrtolReadsNumbers) {
  EXPECT_EQ(zlwDragText('P', 2), "P2");
  EXPECT_EQ(zlwDragText('P', 0), "P0");
  struct Case {
    const char *text;
    char kind;
    long number;
  };
  for (const Case &c : {Case{"P3", 'P', 3}, Case{"P", 'P', 0}, Case{"P12abc", 'P', 12},
                        Case{"P -4", 'P', -4}, Case{"Mxyz", 'M', 0}, Case{"o7", 'o', 7}}) {
    wxUniChar kind;
    long number = -99;
    ASSERT_TRUE(zlwReadDragText(c.text, kind, number)) << c.text;
    EXPECT_EQ(kind, wxUniChar(c.kind)) << c.text;
    EXPECT_EQ(number, c.number) << c.text;
  }
  wxUniChar kind;
  long number = 0;
  EXPECT_FALSE(zlwReadDragText("", kind, number));
}

TEST_F(NfgViewTest, ANewTwoPlayerTableHasPlayerOneOnTheRowsAndTwoPayoffColumnsPerColumn) {
  Open(nfgharness::TwoByTwo());
  EXPECT_EQ(Players(*Table(), true), std::vector<int>{1});
  EXPECT_EQ(Players(*Table(), false), std::vector<int>{2});
  EXPECT_EQ(Payoffs()->GetNumberRows(), 2);
  EXPECT_EQ(Payoffs()->GetNumberCols(), 4);
  EXPECT_EQ(RowTexts(Payoffs(), 0), (std::vector<wxString>{"3", "3", "0", "5/2"}));
  EXPECT_EQ(RowTexts(Payoffs(), 1), (std::vector<wxString>{"7/4", "0", "1", "-1/3"}));
  EXPECT_EQ(RowHeaders()->GetCellValue({1, 0}), "Down");
  EXPECT_EQ(ColHeaders()->GetCellValue({0, 3}), "Right");
  // Each column header spans the two payoff columns of its strategy.
  EXPECT_EQ(ColHeaders()->GetCellBlock({0, 3}), zlwSheetBlock(0, 2, 1, 2));
  // Player colours: player 1's payoffs and headers in its colour.
  const wxColour one = m_doc->GetStyle().GetPlayerColor(1),
                 two = m_doc->GetStyle().GetPlayerColor(2);
  EXPECT_EQ(Payoffs()->GetAttr({0, 2}).GetForegroundColour(), one);
  EXPECT_EQ(Payoffs()->GetAttr({0, 3}).GetForegroundColour(), two);
  EXPECT_EQ(RowHeaders()->GetAttr({0, 0}).GetForegroundColour(), one);
  EXPECT_EQ(ColHeaders()->GetAttr({0, 0}).GetForegroundColour(), two);
  EXPECT_FALSE(Payoffs()->GetAttr({0, 0}).GetReadOnly());
  EXPECT_TRUE(dynamic_cast<zlwRationalRendererRefData *>(
      Payoffs()->GetAttr({0, 0}).GetRenderer().GetRefData()));
}

TEST_F(NfgViewTest, TheThreePlayerMappingNestsTheColumnPlayers) {
  Open(nfgharness::ThreePlayers());
  // The third player joins the rows, after player 1, varying fastest.
  EXPECT_EQ(Players(*Table(), true), (std::vector<int>{1, 3}));
  EXPECT_EQ(Payoffs()->GetNumberRows(), 4);
  EXPECT_EQ(Payoffs()->GetCellValue({1, 0}), "1121");
  EXPECT_EQ(RowHeaders()->GetCellBlock({1, 0}), zlwSheetBlock(0, 0, 2, 1));

  Table()->SetColPlayer(2, 3);
  EXPECT_EQ(Players(*Table(), true), std::vector<int>{1});
  EXPECT_EQ(Players(*Table(), false), (std::vector<int>{2, 3}));
  EXPECT_EQ(Payoffs()->GetNumberRows(), 2);
  EXPECT_EQ(Payoffs()->GetNumberCols(), 18);
  EXPECT_EQ(Table()->NumColsSpanned(1), 2);
  EXPECT_EQ(Table()->NumColsSpanned(2), 1);
  // Payoff column 13 lies in column contingency 4: player 2 plays its
  // strategy 3, player 3 its strategy 1, and the column shows player 2.
  EXPECT_EQ(Table()->ColToStrategy(1, 13), 3);
  EXPECT_EQ(Table()->ColToStrategy(2, 13), 1);
  EXPECT_EQ(Payoffs()->ColToPlayer(13), 2);
  const PureStrategyProfile profile = Table()->CellToProfile({1, 13});
  EXPECT_EQ(profile.GetStrategy(1)->GetNumber(), 2);
  EXPECT_EQ(profile.GetStrategy(2)->GetNumber(), 3);
  EXPECT_EQ(profile.GetStrategy(3)->GetNumber(), 1);
  EXPECT_EQ(Payoffs()->GetCellValue({1, 13}), "2312");
  EXPECT_EQ(ColHeaders()->GetCellBlock({0, 13}), zlwSheetBlock(0, 12, 1, 6));
  EXPECT_EQ(ColHeaders()->GetCellBlock({1, 13}), zlwSheetBlock(1, 12, 1, 3));
  EXPECT_EQ(ColHeaders()->GetCellValue({1, 13}), "1");

  // All players on the rows: one column contingency of N payoff columns,
  // and the column header's one "Payoffs" cell over them, in black.
  Table()->SetRowPlayer(3, 2);
  Table()->SetRowPlayer(9, 3);
  EXPECT_EQ(Players(*Table(), true), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Table()->NumColContingencies(), 1);
  EXPECT_EQ(Payoffs()->GetNumberCols(), 3);
  EXPECT_EQ(Payoffs()->GetNumberRows(), 12);
  EXPECT_EQ(ColHeaders()->GetNumberRows(), 1);
  EXPECT_EQ(ColHeaders()->GetCellValue({0, 1}), "Payoffs");
  EXPECT_EQ(ColHeaders()->GetCellBlock({0, 1}), zlwSheetBlock(0, 0, 1, 3));
  EXPECT_EQ(ColHeaders()->GetAttr({0, 0}).GetForegroundColour(), *wxBLACK);
  EXPECT_TRUE(ColHeaders()->GetAttr({0, 0}).GetReadOnly());
}

TEST_F(NfgViewTest, PlayersMoveWithinASideAndBetweenSides) {
  Game game = nfgharness::MakeTable({2, 2, 2, 2}, [](const std::vector<int> &, int) { return ""; });
  Open(game);
  EXPECT_EQ(Players(*Table(), true), (std::vector<int>{1, 3, 4}));
  // Behind its own position: the removal shifts the later positions.
  Table()->SetRowPlayer(3, 1);
  EXPECT_EQ(Players(*Table(), true), (std::vector<int>{3, 1, 4}));
  Table()->SetRowPlayer(1, 4);
  EXPECT_EQ(Players(*Table(), true), (std::vector<int>{4, 3, 1}));
  // To the other side, at a position past the end.
  Table()->SetColPlayer(7, 3);
  EXPECT_EQ(Players(*Table(), true), (std::vector<int>{4, 1}));
  EXPECT_EQ(Players(*Table(), false), (std::vector<int>{2, 3}));
  EXPECT_EQ(Payoffs()->GetNumberRows(), 4);
  EXPECT_EQ(Payoffs()->GetNumberCols(), 16);

  // Players the game loses leave the assignment; new ones join the rows.
  game->NewPlayer();
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_GAME).Commit();
  EXPECT_EQ(Players(*Table(), true), (std::vector<int>{4, 1, 5}));
  m_doc->Undo();
  EXPECT_EQ(Players(*Table(), true), (std::vector<int>{4, 1}));
}

TEST_F(NfgViewTest, AOnePlayerTableHasNoColumnPlayers) {
  Open(nfgharness::MakeTable({3},
                             [](const std::vector<int> &s, int) { return std::to_string(s[0]); }));
  EXPECT_EQ(Table()->NumColPlayers(), 0);
  EXPECT_EQ(Payoffs()->GetNumberRows(), 3);
  EXPECT_EQ(Payoffs()->GetNumberCols(), 1);
  EXPECT_EQ(ColHeaders()->GetNumberRows(), 1);
  EXPECT_EQ(ColHeaders()->GetCellValue({0, 0}), "Payoffs");
  EXPECT_EQ(Payoffs()->GetCellValue({2, 0}), "3");
}

TEST_F(NfgViewTest, TypingIntoAnEmptyCellAttachesAnOutcomeOnlyForANumber) {
  Game game = nfgharness::TwoByTwo();
  // Down-Left loses its outcome.
  PureStrategyProfile cell(game);
  cell.SetStrategy(game->GetPlayer(1)->GetStrategy(2));
  cell.SetOutcome(nullptr);
  Open(game);
  EXPECT_EQ(RowTexts(Payoffs(), 1)[0], "0");

  // A text that is no number changes nothing, not even the empty cell.
  BeforeEdit();
  const int outcomes = GetGame()->NumOutcomes();
  for (const wxString &text : {wxString("--1"), wxString("1-"), wxString("1/0x"), wxString("abc"),
                               wxString("1/0"), wxString(), wxString(400000, '7')}) {
    Payoffs()->SetCellValue({1, 1}, text);
  }
  ExpectNoChange();
  EXPECT_EQ(GetGame()->NumOutcomes(), outcomes);
  EXPECT_FALSE(Table()->CellToProfile({1, 1}).GetOutcome());
  // The cell's editor opens again on the last text refused; Escape leaves it.
  guitest::Settle(50);
  ASSERT_TRUE(Payoffs()->IsCellEditControlShown());
  EXPECT_EQ(Payoffs()->GetEditControlCoords(), zlwSheetCoords(1, 1));
  Key(WXK_ESCAPE);
  EXPECT_FALSE(Payoffs()->IsCellEditControlShown());
  ExpectNoChange();

  // Typed through the editor: a click opens it, Enter keeps the number.
  ClickCell(Payoffs(), {1, 1});
  ASSERT_TRUE(Payoffs()->IsCellEditControlShown());
  Type("3/4");
  Key(WXK_RETURN);
  EXPECT_FALSE(Payoffs()->IsCellEditControlShown());
  EXPECT_EQ(GetGame()->NumOutcomes(), outcomes + 1);
  EXPECT_EQ(RowTexts(Payoffs(), 1)[0], "0");
  EXPECT_EQ(RowTexts(Payoffs(), 1)[1], "3/4");
  const GameOutcome outcome = Table()->CellToProfile({1, 1}).GetOutcome();
  ASSERT_TRUE(outcome);
  EXPECT_EQ(static_cast<const Rational &>(outcome->GetPayoff(2)), Rational(3, 4));
  ExpectOneChange(nfgharness::GameOrPayoffs);
}

// An emptied payoff is no 0: Enter leaves the payoff, and the cell's field
// opens again on what was typed and says why; a number typed there then
// goes in as usual.
TEST_F(NfgViewTest, AnEmptiedPayoffIsRefusedAndItsFieldSaysWhy) {
  Open(nfgharness::TwoByTwo());
  BeforeEdit();
  m_doc->SetModified(false);
  ClickCell(Payoffs(), {0, 1});
  ASSERT_TRUE(Payoffs()->IsCellEditControlShown());
  const wxString old = Payoffs()->GetCellValue({0, 1});
  Key('a', wxMOD_CONTROL);
  Key(WXK_BACK);
  Key(WXK_RETURN);
  ASSERT_TRUE(Payoffs()->IsCellEditControlShown());
  EXPECT_EQ(Payoffs()->GetEditControlCoords(), zlwSheetCoords(0, 1));
  auto *field = dynamic_cast<wxTextCtrl *>(wxWindow::FindFocus());
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetValue(), "");
  EXPECT_EQ(field->GetToolTipText(), "No number typed: the payoff stays " + old);
  EXPECT_EQ(Payoffs()->GetCellValue({0, 1}), old);
  ExpectNoChange();
  EXPECT_FALSE(m_doc->IsModified());
  Type("8");
  Key(WXK_RETURN);
  EXPECT_EQ(Payoffs()->GetCellValue({0, 1}), "8");
  ExpectOneChange(nfgharness::GameOrPayoffs);
}

TEST_F(NfgViewTest, ATypedDecimalKeepsItsTextAndSharedOutcomesChangeTogether) {
  Game game = nfgharness::TwoByTwo();
  // Up-Right shares Up-Left's outcome.
  PureStrategyProfile upLeft(game), upRight(game);
  upRight.SetStrategy(game->GetPlayer(2)->GetStrategy(2));
  upRight.SetOutcome(upLeft.GetOutcome());
  Open(game);
  BeforeEdit();
  ClickCell(Payoffs(), {0, 0});
  Type("1.5");
  Key(WXK_RETURN);
  EXPECT_EQ(RowTexts(Payoffs(), 0), (std::vector<wxString>{"1.5", "3", "1.5", "3"}));
  EXPECT_EQ(
      static_cast<const Rational &>(Table()->CellToProfile({0, 0}).GetOutcome()->GetPayoff(1)),
      Rational(3, 2));
  ExpectOneChange(nfgharness::GameOrPayoffs);
}

TEST_F(NfgViewTest, TabAndShiftTabWalkThePayoffsRowByRowAndWrap) {
  Open(nfgharness::TwoByTwo());
  ClickCell(Payoffs(), {1, 3});
  ASSERT_TRUE(Payoffs()->IsCellEditControlShown());
  Type("9");
  Key(WXK_TAB);
  // The typed payoff is stored, and the last cell wraps to the first.
  EXPECT_EQ(Payoffs()->GetCellValue({1, 3}), "9");
  EXPECT_TRUE(Payoffs()->IsCellEditControlShown());
  EXPECT_EQ(Payoffs()->GetEditControlCoords(), zlwSheetCoords(0, 0));
  Key(WXK_TAB);
  Key(WXK_TAB);
  Key(WXK_TAB);
  Key(WXK_TAB);
  EXPECT_EQ(Payoffs()->GetEditControlCoords(), zlwSheetCoords(1, 0));
  Key(WXK_TAB, wxMOD_SHIFT);
  EXPECT_EQ(Payoffs()->GetEditControlCoords(), zlwSheetCoords(0, 3));
  Table()->PostPendingChanges();
  Payoffs()->SetGridCursorCell({0, 0});
  Payoffs()->EnableCellEditControl();
  Key(WXK_TAB, wxMOD_SHIFT);
  EXPECT_EQ(Payoffs()->GetEditControlCoords(), zlwSheetCoords(1, 3));
  // Without an editor Tab does nothing.
  Table()->PostPendingChanges();
  EXPECT_FALSE(Payoffs()->IsCellEditControlShown());
  Key(WXK_TAB);
  EXPECT_FALSE(Payoffs()->IsCellEditControlShown());
  EXPECT_EQ(Payoffs()->GetGridCursorCell(), zlwSheetCoords(1, 3));
}

TEST_F(NfgViewTest, OpeningAnEditorCommitsTheEditOpenInAnotherSheet) {
  Open(nfgharness::TwoByTwo());
  ClickCell(RowHeaders(), {0, 0});
  ASSERT_TRUE(RowHeaders()->IsCellEditControlShown());
  Type("Top");
  BeforeEdit();
  ClickCell(Payoffs(), {0, 0});
  EXPECT_FALSE(RowHeaders()->IsCellEditControlShown());
  EXPECT_TRUE(Payoffs()->IsCellEditControlShown());
  EXPECT_EQ(GetGame()->GetPlayer(1)->GetStrategy(1)->GetLabel(), "Top");
  ExpectOneChange(nfgharness::LabelsOrViews);
}

TEST_F(NfgViewTest, HeaderCellsRenameTheirStrategyAsTyped) {
  Open(nfgharness::ThreePlayers());
  Table()->SetColPlayer(2, 3);
  BeforeEdit();
  // Player 2's second strategy, a block over three payoff columns.
  ClickCell(ColHeaders(), {1, 4});
  ASSERT_TRUE(ColHeaders()->IsCellEditControlShown());
  Type("Middle & more");
  Key(WXK_RETURN);
  EXPECT_EQ(GetGame()->GetPlayer(3)->GetStrategy(2)->GetLabel(), "Middle & more");
  EXPECT_EQ(ColHeaders()->GetCellValue({1, 3}), "Middle & more");
  ExpectOneChange(nfgharness::LabelsOrViews);

  // The empty text is a label too.
  BeforeEdit();
  ColHeaders()->SetCellValue({0, 0}, "");
  EXPECT_EQ(GetGame()->GetPlayer(2)->GetStrategy(1)->GetLabel(), "");
  EXPECT_EQ(ColHeaders()->GetCellValue({0, 5}), "");
  ExpectOneChange(nfgharness::LabelsOrViews);
}

TEST_F(NfgViewTest, ARightClickDeletesTheStrategyButAPlayersOnlyOneStays) {
  Game game = nfgharness::ThreePlayers();
  Open(game);
  Table()->SetColPlayer(2, 3);
  BeforeEdit();
  // Player 2's second strategy spans payoff columns 6 to 11.
  ClickCell(ColHeaders(), {0, 8}, wxMOUSE_BTN_RIGHT);
  ASSERT_EQ(GetGame()->GetPlayer(2)->NumStrategies(), 2);
  EXPECT_EQ(GetGame()->GetPlayer(2)->GetStrategy(2)->GetLabel(), "3");
  EXPECT_EQ(Payoffs()->GetNumberCols(), 12);
  ExpectOneChange(nfgharness::GameOrPayoffs);

  ClickCell(RowHeaders(), {0, 0}, wxMOUSE_BTN_RIGHT);
  ClickCell(ColHeaders(), {1, 0}, wxMOUSE_BTN_RIGHT);
  ASSERT_EQ(GetGame()->GetPlayer(1)->NumStrategies(), 1);
  ASSERT_EQ(GetGame()->GetPlayer(3)->NumStrategies(), 1);
  // A player's only strategy: nothing to delete, nothing recorded.
  BeforeEdit();
  ClickCell(RowHeaders(), {0, 0}, wxMOUSE_BTN_RIGHT);
  ClickCell(ColHeaders(), {1, 0}, wxMOUSE_BTN_RIGHT);
  ExpectNoChange();
}

TEST_F(NfgViewTest, ATreesStrategicFormIsShownReadOnlyOnceBuilt) {
  Open(zlwtest::DominatedTree());
  EXPECT_FALSE(Table()->IsReady());
  EXPECT_EQ(Payoffs()->GetNumberRows(), 0);
  EXPECT_EQ(Payoffs()->GetNumberCols(), 0);
  EXPECT_EQ(RowHeaders()->GetNumberRows(), 0);
  m_doc->BuildNfg();
  zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_NONE).Commit();
  ASSERT_TRUE(Table()->IsReady());
  EXPECT_EQ(Payoffs()->GetNumberRows(), 2);
  EXPECT_EQ(Payoffs()->GetNumberCols(), 4);
  EXPECT_EQ(RowTexts(Payoffs(), 0), (std::vector<wxString>{"2", "1", "2", "0"}));
  EXPECT_EQ(RowTexts(Payoffs(), 1), (std::vector<wxString>{"0", "0", "0", "0"}));
  EXPECT_TRUE(Payoffs()->GetAttr({0, 0}).GetReadOnly());
  EXPECT_TRUE(RowHeaders()->GetAttr({0, 0}).GetReadOnly());
  ClickCell(Payoffs(), {0, 0});
  EXPECT_FALSE(Payoffs()->IsCellEditControlShown());
  BeforeEdit();
  ClickCell(ColHeaders(), {0, 0}, wxMOUSE_BTN_RIGHT);
  EXPECT_EQ(m_recorder->m_updates, m_updates);
  EXPECT_EQ(GetGame()->GetPlayer(2)->NumStrategies(), 2);
}

TEST_F(NfgViewTest, AHigherEliminationLevelShowsOnlyTheSurvivingStrategies) {
  Open(DominatedTable());
  ASSERT_TRUE(m_doc->NextStrategyElimLevel());
  EXPECT_EQ(Payoffs()->GetNumberRows(), 1);
  EXPECT_EQ(RowHeaders()->GetCellValue({0, 0}), "1");
  EXPECT_EQ(RowTexts(Payoffs(), 0), (std::vector<wxString>{"2", "1", "2", "1"}));
  m_doc->SetStrategyElimStrength(false);
  ASSERT_TRUE(m_doc->NextStrategyElimLevel());
  EXPECT_EQ(Payoffs()->GetNumberRows(), 1);
  EXPECT_EQ(Payoffs()->GetNumberCols(), 2);
}

TEST_F(NfgViewTest, DroppedPlayerTextsMovePlayersBeforeOrBehindThePlayerUnderThem) {
  Open(nfgharness::ThreePlayers());
  // Player 3 onto the left half of player 1's column: in front of it.
  wxRect rect = RowHeaders()->CellToRect({0, 0}, true);
  EXPECT_TRUE(RowHeaders()->DropText(rect.x + 2, rect.y + 2, "P3"));
  EXPECT_EQ(Players(*Table(), true), (std::vector<int>{3, 1}));
  // Onto the lower half of the last row of the column headers: appended as
  // the innermost column player.
  rect = ColHeaders()->CellToRect({0, 0}, true);
  EXPECT_TRUE(ColHeaders()->DropText(rect.x + 2, rect.y + rect.height - 2, "P3x"));
  EXPECT_EQ(Players(*Table(), true), std::vector<int>{1});
  EXPECT_EQ(Players(*Table(), false), (std::vector<int>{2, 3}));
  // The last row player onto the upper half of the first column row: the
  // rows keep a "Payoffs" column.
  rect = ColHeaders()->CellToRect({0, 0}, true);
  EXPECT_TRUE(ColHeaders()->DropText(rect.x + 2, rect.y + 2, "P1"));
  EXPECT_EQ(Players(*Table(), false), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Table()->NumRowPlayers(), 0);
  EXPECT_EQ(RowHeaders()->GetCellValue({0, 0}), "Payoffs");
  // Onto a side without players, anywhere.
  EXPECT_TRUE(RowHeaders()->DropText(1, 1, "P2"));
  EXPECT_EQ(Players(*Table(), true), std::vector<int>{2});
  EXPECT_EQ(Players(*Table(), false), (std::vector<int>{1, 3}));

  // Texts of other kinds, of no player of this game, or beside every
  // header are refused and change nothing.
  m_updates = m_recorder->m_updates;
  rect = RowHeaders()->CellToRect({0, 0}, true);
  for (const char *text : {"M1", "p2", "P0", "P", "P-1", "P4", "P99999999999999999999", "", "x"}) {
    EXPECT_FALSE(RowHeaders()->DropText(rect.x + 2, rect.y + 2, text)) << text;
  }
  EXPECT_FALSE(RowHeaders()->DropText(rect.x + rect.width + 5, rect.y + 2, "P1"));
  EXPECT_FALSE(Payoffs()->DropText(5, 5, "P1"));
  EXPECT_EQ(m_recorder->m_updates, m_updates);
  EXPECT_EQ(Players(*Table(), true), std::vector<int>{2});
  EXPECT_EQ(Players(*Table(), false), (std::vector<int>{1, 3}));

  // The header sheets' drop targets pass texts on.
  auto *target = dynamic_cast<zlwTableWidgetDropTarget *>(ColHeaders()->GetDropTarget());
  ASSERT_NE(target, nullptr);
  rect = ColHeaders()->CellToRect({0, 0}, true);
  EXPECT_TRUE(target->OnDropText(rect.x + 2, rect.y + 2, "P2"));
  EXPECT_EQ(Players(*Table(), false), (std::vector<int>{2, 1, 3}));
}

TEST_F(NfgViewTest, DominatedStrategiesAreCrossedOnlyWhileTheToolbarIsShown) {
  Open(DominatedTable());
  const zlwSheetCoords down1(1, 0), right2(0, 3), left2(0, 1);
  EXPECT_EQ(Table()->GetDominanceMark(GetGame()->GetPlayer(1)->GetStrategy(2)),
            zlwDominanceMarks::StrictlyDominated);
  EXPECT_EQ(Table()->GetDominanceMark(GetGame()->GetPlayer(2)->GetStrategy(2)),
            zlwDominanceMarks::WeaklyDominated);
  EXPECT_EQ(Table()->GetDominanceMark(GetGame()->GetPlayer(2)->GetStrategy(1)),
            zlwDominanceMarks::NotDominated);

  // The crosses as drawn: the pixels of a cell that the crosses change,
  // towards the colour of the cell's player (the lines are smoothed).
  auto image = [](zlwSheet *p_sheet, const zlwSheetCoords &p_coords) {
    const wxRect rect = p_sheet->CellToRect(p_coords);
    wxBitmap bitmap(rect.x + rect.width + 2, rect.y + rect.height + 2);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      p_sheet->DrawCell(dc, p_coords);
    }
    return bitmap.ConvertToImage();
  };
  std::map<std::pair<zlwSheet *, zlwSheetCoords>, wxImage> plain;
  const std::vector<std::pair<zlwSheet *, zlwSheetCoords>> cells = {
      {Payoffs(), down1},     {Payoffs(), right2},    {Payoffs(), left2},    {Payoffs(), {1, 1}},
      {RowHeaders(), {1, 0}}, {RowHeaders(), {0, 0}}, {ColHeaders(), {0, 2}}};
  for (const auto &cell : cells) {
    plain[cell] = image(cell.first, cell.second);
  }
  auto crossPixels = [&](zlwSheet *p_sheet, const zlwSheetCoords &p_coords, int p_player) {
    const wxImage before = plain[{p_sheet, p_coords}], after = image(p_sheet, p_coords);
    const wxColour colour = m_doc->GetStyle().GetPlayerColor(p_player);
    // The pixels that came nearer to the player's colour.
    const auto nearer = [&](int p_x, int p_y) {
      using guitest::ColourDistance, guitest::PixelColour;
      return ColourDistance(PixelColour(after, p_x, p_y), colour) + 30 <
             ColourDistance(PixelColour(before, p_x, p_y), colour);
    };
    return guitest::FindInk(after, wxRect(after.GetSize()), nearer).count;
  };
  m_frame->ShowDominance(true);
  EXPECT_TRUE(m_frame->GetPanel()->IsDominanceShown());
  // Two diagonals of a cell 80 x 25 are some 170 pixels long: a strict
  // cross covers them in two pixels, a weak one in dashes of one.
  const int strict = crossPixels(Payoffs(), down1, 1), weak = crossPixels(Payoffs(), right2, 2);
  EXPECT_GT(strict, 300);
  EXPECT_GT(weak, 40);
  EXPECT_LT(weak, strict * 2 / 3);
  EXPECT_EQ(crossPixels(Payoffs(), left2, 2), 0);
  // Player 2's payoff beside player 1's dominated row is not crossed.
  EXPECT_EQ(crossPixels(Payoffs(), {1, 1}, 2), 0);
  // Headers: the whole block of the strategy.
  EXPECT_GT(crossPixels(RowHeaders(), {1, 0}, 1), 300);
  EXPECT_EQ(crossPixels(RowHeaders(), {0, 0}, 1), 0);
  EXPECT_GT(crossPixels(ColHeaders(), {0, 2}, 2), weak);
  m_frame->ShowDominance(false);
  EXPECT_EQ(crossPixels(Payoffs(), down1, 1), 0);
}

TEST_F(NfgViewTest, TheSheetsScrollAndSizeInStep) {
  Open(nfgharness::LargeTable({30, 30}), false, wxSize(700, 500));
  // Scrolled to the far end, the headers show what the payoffs show.
  Payoffs()->SetGridOrigin(100000, 100000, true, true);
  const wxPoint end = Payoffs()->GetGridOrigin();
  EXPECT_GT(end.x, 0);
  EXPECT_GT(end.y, 0);
  EXPECT_EQ(ColHeaders()->GetGridOrigin(), wxPoint(end.x, 0));
  EXPECT_EQ(RowHeaders()->GetGridOrigin(), wxPoint(0, end.y));
  EXPECT_EQ(ColHeaders()->GetMarginWidth(), Payoffs()->GetVerticalScrollBar()->GetSize().x);
  EXPECT_EQ(RowHeaders()->GetMarginHeight(), Payoffs()->GetHorizontalScrollBar()->GetSize().y);

  // The wheel over the row headers moves the payoffs along.
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.m_wheelRotation = 120;
  wheel.m_wheelDelta = 120;
  wheel.m_linesPerAction = 3;
  RowHeaders()->GetEventHandler()->ProcessEvent(wheel);
  EXPECT_LT(RowHeaders()->GetGridOrigin().y, end.y);
  EXPECT_EQ(Payoffs()->GetGridOrigin().y, RowHeaders()->GetGridOrigin().y);

  // Resizing one row or column resizes them all, in both sheets.
  RowHeaders()->SetRowHeight(3, 41);
  zlwSheetEvent rowSized(RowHeaders()->GetId(), zlwEVT_SHEET_ROW_SIZE, RowHeaders(), {3, -1});
  RowHeaders()->GetEventHandler()->ProcessEvent(rowSized);
  Payoffs()->SetColWidth(5, 57);
  zlwSheetEvent colSized(Payoffs()->GetId(), zlwEVT_SHEET_COL_SIZE, Payoffs(), {-1, 5});
  Payoffs()->GetEventHandler()->ProcessEvent(colSized);
  for (int row : {0, 3, 29}) {
    EXPECT_EQ(Payoffs()->GetRowHeight(row), 41);
    EXPECT_EQ(RowHeaders()->GetRowHeight(row), 41);
  }
  for (int col : {0, 5, 59}) {
    EXPECT_EQ(Payoffs()->GetColWidth(col), 57);
    EXPECT_EQ(ColHeaders()->GetColWidth(col), 57);
  }

  // A larger window takes away the scroll bars, and the headers' margins.
  m_frame->SetSize(wxSize(1270, 1000));
  Table()->GetRowSheet()->SetDefaultRowHeight(10, true);
  zlwSheetEvent shrunk(RowHeaders()->GetId(), zlwEVT_SHEET_ROW_SIZE, RowHeaders(), {0, -1});
  RowHeaders()->GetEventHandler()->ProcessEvent(shrunk);
  Payoffs()->SetDefaultColWidth(10, true);
  zlwSheetEvent narrowed(Payoffs()->GetId(), zlwEVT_SHEET_COL_SIZE, Payoffs(), {-1, 0});
  Payoffs()->GetEventHandler()->ProcessEvent(narrowed);
  guitest::Settle(100);
  EXPECT_EQ(Payoffs()->GetVerticalScrollBar()->GetSize().x, 0);
  EXPECT_EQ(ColHeaders()->GetMarginWidth(), 0);
  EXPECT_EQ(RowHeaders()->GetMarginHeight(), 0);
  EXPECT_EQ(Payoffs()->GetGridOrigin(), wxPoint(0, 0));
  EXPECT_EQ(RowHeaders()->GetGridOrigin(), wxPoint(0, 0));
}
