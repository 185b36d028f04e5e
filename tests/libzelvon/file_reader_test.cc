// ReadGame: tokens, both table bodies, the tree records, and every rejection.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <locale>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "libzelvon/file.h"
#include "libzelvon/game.h"
#include "libzelvon/rational.h"
#include "libzelvon/stratitr.h"

using namespace Zelvon;

namespace {

Game Read(const std::string &p_text) {
  std::istringstream in(p_text);
  return ReadGame(in);
}

// Only InvalidFileException counts as a rejection. An exception of another type leaves this
// function and fails the test that called it.
bool Accepted(const std::string &p_text) {
  try {
    Read(p_text);
    return true;
  } catch (const InvalidFileException &) {
    return false;
  }
}

// The conversion to std::string yields the payoff as it was written, so 6/4 stays "6/4";
// PayoffValue converts the same payoff to a number instead.
std::string PayoffText(const Game &p_game, int p_outcome, int p_player) {
  return p_game->GetOutcome(p_outcome)->GetPayoff(p_player);
}

Rational PayoffValue(const Game &p_game, int p_outcome, int p_player) {
  return p_game->GetOutcome(p_outcome)->GetPayoff(p_player);
}

// The outcome number in each cell, player 1 fastest (0: none).
std::vector<int> CellOutcomes(const Game &p_game) {
  std::vector<int> cells;
  // Visits the cells of the full support, so the result has one entry per cell and its index is
  // the cell number less one.
  for (StrategyIterator cell{StrategySupport(p_game)}; !cell.AtEnd(); ++cell) {
    GameOutcome outcome = cell->GetOutcome();
    cells.push_back(outcome ? outcome->GetNumber() : 0);
  }
  return cells;
}

// Four cells with two payoffs each, so a payoff list needs eight numbers to fill the table. Tests
// append the body to this header.
const std::string kTwoByTwo = "NFG 1 R \"\" { \"1\" \"2\" } { 2 2 }\n";
const std::string kTreeHeader = "EFG 2 R \"\" { \"P1\" \"P2\" } \"\"\n";

// The name becomes part of the test name, so it has to be unique and may hold only letters, digits
// and underscores.
struct ReaderCase {
  const char *name;
  std::string text;
  bool accepted;
};

// Lets the test framework print a case by its name rather than by the bytes of the struct.
std::ostream &operator<<(std::ostream &os, const ReaderCase &c) { return os << c.name; }

class ReaderCases : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderCases, AcceptsOrRejects) {
  EXPECT_EQ(Accepted(GetParam().text), GetParam().accepted) << GetParam().text;
}

// The shared headers must be defined above this table, because objects at namespace scope in one
// file are initialized in order of definition and many texts are built from them. A case tells
// only whether the text is accepted; the games that result are checked in the tests below. Some
// accepted texts may surprise: a strategy count with a fraction, a payoff list that stops short, a
// huge negative contingency, and chance probabilities of 2 and -1. In the size cases, 16384 by
// 16385 makes 268451840 cells, which is refused before any body could fill them.
const ReaderCase kCases[] = {
    // Headers and tokens.
    {"EmptyStream", "", false},
    {"WhiteSpaceOnly", " \t\r\n\v\f", false},
    {"LowerCaseKeyword", "nfg 1 R \"\" { \"1\" } { 1 } 1", false},
    {"ByteOrderMark", "\xEF\xBB\xBFNFG 1 R \"\" { \"1\" } { 1 } 1", false},
    {"OtherKeyword", "XFG 1 R \"\" { \"1\" } { 1 } 1", false},
    {"FirstTokenNotSymbol", "\"NFG\" 1 R \"\" { \"1\" } { 1 } 1", false},
    {"TableMinimal", "NFG 1 R \"\" { \"1\" } { 1 } 1", true},
    {"TableLetterD", "NFG 1 D \"\" { \"1\" } { 1 } 1", true},
    {"TableLetterOther", "NFG 1 X \"\" { \"1\" } { 1 } 1", false},
    {"TableVersionDecimal", "NFG 1.0 R \"\" { \"1\" } { 1 } 1", false},
    {"TableVersionLeadingZero", "NFG 01 R \"\" { \"1\" } { 1 } 1", false},
    {"TableVersionOfTree", "NFG 2 R \"\" { \"1\" } { 1 } 1", false},
    {"TableNoTitle", "NFG 1 R { \"1\" } { 1 } 1", false},
    {"TablePlayersNotClosed", "NFG 1 R \"\" { \"1\" { 1 } 1", false},
    {"TableNoPlayers", "NFG 1 R \"\" { } { 1 } 1", false},
    {"TableNoPlayersNamed", "NFG 1 R \"\" { } { { \"a\" } } 1", false},
    {"TableFewerCounts", "NFG 1 R \"\" { \"1\" \"2\" } { 2 } 1", false},
    {"TableMoreCounts", "NFG 1 R \"\" { \"1\" } { 2 2 } 1", false},
    {"TableFewerLists", "NFG 1 R \"\" { \"1\" \"2\" } { { \"a\" } } 1", false},
    {"TableMoreLists", "NFG 1 R \"\" { \"1\" } { { \"a\" } { \"b\" } } 1", false},
    {"TableStrategySectionText", "NFG 1 R \"\" { \"1\" } { \"a\" } 1", false},
    {"TableCountZero", "NFG 1 R \"\" { \"1\" } { 0 } 1", false},
    {"TableCountNegative", "NFG 1 R \"\" { \"1\" } { -2 } 1", false},
    {"TableEmptyStrategyList", "NFG 1 R \"\" { \"1\" \"2\" } { { \"a\" } { } } 1 2", false},
    {"TableCountWithFraction", "NFG 1 R \"\" { \"1\" } { 2.7 } 1 2", true},
    {"TableEndsAfterHeader", "NFG 1 R \"\" { \"1\" } { 1 } \"comment\"", false},
    {"TableBodyStartsWithText", "NFG 1 R \"\" { \"1\" } { 1 } \"c\" \"x\"", false},
    {"TableNoCommentBodyFollows", "NFG 1 R \"\" { \"1\" } { 1 }\n5", true},
    {"TableUnterminatedText", "NFG 1 R \"title { \"1\" } { 1 } 1", false},
    {"TableDecimalAtEndOfInput", "NFG 1 R \"\" { \"1\" } { 1 } 1.5", true},
    // Payoff-list body.
    {"PayoffListWithCommas", kTwoByTwo + "1, 2 3 4 5 6 7 8", false},
    {"PayoffListBrace", kTwoByTwo + "1 2 { 3 }", false},
    {"PayoffListPlusSign", kTwoByTwo + "+1 2", false},
    {"PayoffListExponentPlus", kTwoByTwo + "1e+5 2", false},
    {"PayoffListZeroDenominator", kTwoByTwo + "5/0 2", false},
    {"PayoffListNumberThenSymbol", kTwoByTwo + "1/2/3", false},
    {"PayoffListShort", kTwoByTwo + "1 2 3", true},
    // Outcome-list body.
    {"OutcomeListEmpty", kTwoByTwo + "{ } 1 2 3 4", true},
    {"OutcomeListOne", kTwoByTwo + "{ { \"a\" 1 2 } } 1 0 -1 1", true},
    {"OutcomeListCommas", kTwoByTwo + "{ { \"a\" 1, 2, } } 1", true},
    {"OutcomeListNoLabel", kTwoByTwo + "{ { 1 2 } } 1", false},
    {"OutcomeListFewPayoffs", kTwoByTwo + "{ { \"a\" 1 } } 1", false},
    {"OutcomeListManyPayoffs", kTwoByTwo + "{ { \"a\" 1 2 3 } } 1", false},
    {"OutcomeListDoubleComma", kTwoByTwo + "{ { \"a\" 1,, 2 } } 1", false},
    {"OutcomeNotClosed", kTwoByTwo + "{ { \"a\" 1 2 } 1", false},
    {"OutcomeListNotClosed", kTwoByTwo + "{ { \"a\" 1 2 }", false},
    {"OutcomeListBadPayoff", kTwoByTwo + "{ { \"a\" 1 +2 } } 1", false},
    {"ContingencyAboveOutcomes", kTwoByTwo + "{ { \"a\" 1 2 } } 2", false},
    {"ContingencyText", kTwoByTwo + "{ { \"a\" 1 2 } } \"1\"", false},
    {"ContingencyHugeNumber", kTwoByTwo + "{ { \"a\" 1 2 } } 99999999999999999999", false},
    {"ContingencyHugeNegative", kTwoByTwo + "{ { \"a\" 1 2 } } -99999999999999999999", true},
    // Table size.
    {"TableBeyondCellLimit", "NFG 1 R \"\" { \"1\" \"2\" \"3\" } { 100000 100000 100000 } 1",
     false},
    {"TableJustBeyondCellLimit", "NFG 1 R \"\" { \"1\" \"2\" } { 16384 16385 } 1", false},
    {"StrategiesBeyondLimit", "NFG 1 R \"\" { \"1\" } { 1048577 } 1", false},
    {"BlankOutcomesBeyondLimit", "NFG 1 R \"\" { \"1\" \"2\" } { 2048 1024 } { } 1", false},
    {"TableCountBeyondInt", "NFG 1 R \"\" { \"1\" } { 99999999999999999999 } 1", false},
    // Tree header and lines.
    {"TreeTerminalRootOnly", "EFG 2 R \"\" { } t \"\" 0", true},
    {"TreeLetterD", "EFG 2 D \"\" { \"1\" } t \"\" 0", true},
    {"TreeLetterOther", "EFG 2 Q \"\" { \"1\" } t \"\" 0", false},
    {"TreeVersionOfTable", "EFG 1 R \"\" { \"1\" } t \"\" 0", false},
    {"TreeVersionDecimal", "EFG 2.0 R \"\" { \"1\" } t \"\" 0", false},
    {"TreeNoTitle", "EFG 2 R { \"1\" } t \"\" 0", false},
    {"TreePlayersNotClosed", "EFG 2 R \"\" { \"1\" t \"\" 0", false},
    {"TreeNoNodeLines", "EFG 2 R \"\" { \"1\" } \"comment\"", false},
    {"TreeBadKind", kTreeHeader + "x \"\" 0", false},
    {"TreeKindAgainstQuote", kTreeHeader + "t\"\" 0", false},
    {"TreeLineMissingLabel", kTreeHeader + "t 0", false},
    {"TreeLineMissingOutcome", kTreeHeader + "t \"\"", false},
    {"TreeLinesEndEarly", kTreeHeader + "p \"\" 1 1 \"\" { \"a\" \"b\" } 0\nt \"\" 0", false},
    {"TreeExtraLinesIgnored",
     kTreeHeader + "p \"\" 1 1 \"\" { \"a\" } 0\nt \"\" 0\nt \"\" 0\nt \"\" 0", true},
    {"TreePlayerBeyondHeader", kTreeHeader + "p \"\" 3 1 \"\" { \"a\" } 0\nt \"\" 0", false},
    {"TreePlayerNegativeIsTerminal", kTreeHeader + "p \"\" -1 1 0", true},
    {"TreePlayerZeroNewSet", kTreeHeader + "p \"\" 0 1 \"\" { \"a\" } 0\nt \"\" 0", false},
    {"TreeNewSetWithoutBlock", kTreeHeader + "p \"\" 1 1 0", false},
    {"TreeNewOutcomeWithoutBlock", kTreeHeader + "t \"\" 1", false},
    {"TreeEmptyActionList", kTreeHeader + "p \"\" 1 1 \"\" { } 0", false},
    {"TreeCommaInActionList",
     kTreeHeader + "p \"\" 1 1 \"\" { \"a\", \"b\" } 0\nt \"\" 0\nt \"\" 0", false},
    {"TreeCommaInChanceBlock",
     kTreeHeader + "c \"\" 1 \"\" { \"a\" 1/2, \"b\" 1/2 } 0\nt \"\" 0\nt \"\" 0", false},
    {"TreeChanceWithoutProbability", kTreeHeader + "c \"\" 1 \"\" { \"a\" } 0\nt \"\" 0", false},
    {"TreeChanceBadProbability", kTreeHeader + "c \"\" 1 \"\" { \"a\" +1 } 0\nt \"\" 0", false},
    {"TreeSetBlockWithoutBrace", kTreeHeader + "p \"\" 1 1 \"\" \"a\" } 0\nt \"\" 0", false},
    {"TreeEmptyPayoffList", kTreeHeader + "t \"\" 1 \"o\" { }", false},
    {"TreePayoffListNotClosed", kTreeHeader + "t \"\" 1 \"o\" { 1 2", false},
    {"TreeTooFewPayoffs", kTreeHeader + "t \"\" 1 \"o\" { 1 }", false},
    {"TreeBadPayoff", kTreeHeader + "t \"\" 1 \"o\" { 1 1e+2 }", false},
    {"TreePayoffsCommasOrBlanks",
     kTreeHeader + "p \"\" 1 1 \"\" { \"a\" \"b\" \"c\" } 0\n"
                   "t \"\" 1 \"\" { 1, 2 }\nt \"\" 2 \"\" { 1 2, }\n"
                   "t \"\" 3 \"\" { 1\n2 }",
     true},
    {"TreeChanceProbabilitiesUnchecked",
     kTreeHeader + "c \"\" 1 \"\" { \"a\" 2 \"b\" -1 } 0\nt \"\" 0\nt \"\" 0", true},
    {"TreePlayerZeroJoinsChanceSet",
     kTreeHeader + "c \"\" 1 \"\" { \"a\" 1 } 0\n"
                   "p \"\" 0 1 0\nt \"\" 0",
     true},
    {"TreeNoPlayersChanceOnly",
     "EFG 2 R \"\" { } c \"\" 1 \"\" { \"a\" 1/2 \"b\" 1/2 } 0\nt \"\" 0\nt \"\" 0", true},
    {"TreeHugeInfosetNumber", kTreeHeader + "p \"\" 1 99999999999999 \"\" { \"a\" } 0\nt \"\" 0",
     false},
    // A set of many actions joined by many short lines would grow far beyond
    // the lines that the file has; it is refused before the nodes are made.
    {"TreeJoinedSetsBeyondLines",
     kTreeHeader + "p \"\" 1 1 \"\" { \"a\" \"b\" \"c\" \"d\" } 0\np \"\" 1 1 0\np \"\" 1 1 0\n",
     false},
};

// Without this name generator the cases would be reported by their index, and inserting one would
// rename those after it.
INSTANTIATE_TEST_SUITE_P(File, ReaderCases, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A backslash escapes just a quote or another backslash. Before any other character it is ordinary
// text, so C:\dir\file keeps both of its backslashes, while two in a row become one. Line breaks,
// tabs and bytes beyond ASCII pass through as they are.
TEST(FileTokens, TextEscapes) {
  struct {
    const char *written;
    const char *read;
  } cases[] = {
      {R"("a\"b")", "a\"b"},
      {R"("C:\dir\file")", R"(C:\dir\file)"},
      {R"("a\\")", "a\\"},
      {R"("a\\\"b")", "a\\\"b"},
      {R"("\\\\")", "\\\\"},
      {"\"two\nlines\ttab\"", "two\nlines\ttab"},
      {"\"\xC3\xA9t\xC3\xA9\"", "\xC3\xA9t\xC3\xA9"},
  };
  for (const auto &c : cases) {
    // The title carries the text. If its closing quote were found in the wrong place, the player
    // list and the root line after it would not parse.
    Game game = Read(std::string("EFG 2 R ") + c.written + " { } t \"\" 0");
    EXPECT_EQ(game->GetTitle(), c.read) << c.written;
  }
}

TEST(FileTokens, NumberEndsAtBraceAndAtEndOfInput) {
  // No blank stands between the number and the braces, so the closing brace itself has to end the
  // number and still be read as a token.
  Game game = Read("EFG 2 R \"\" { \"1\" } t \"\" 1 \"o\" {1/2}");
  EXPECT_EQ(PayoffText(game, 1, 1), "1/2");
  // Here a comma ends the number, and the list may close right after that comma.
  game = Read("EFG 2 R \"\" { \"1\" } t \"\" 1 \"o\" {-1.5e-2,}");
  EXPECT_EQ(PayoffText(game, 1, 1), "-1.5e-2");
  game = Read("NFG 1 R \"\" { \"1\" } { 1 } 1.5");
  EXPECT_EQ(PayoffText(game, 1, 1), "1.5");
  EXPECT_EQ(PayoffValue(game, 1, 1), Rational(3) / Rational(2));
}

// A stream imbued with a locale that calls the digits white space and the
// letters digits must read exactly as any other.
class StrangeCtype : public std::ctype<char> {
public:
  // The base class is initialized before the object exists, which works because Table is static.
  // By default the facet does not delete the table it is given.
  StrangeCtype() : std::ctype<char>(Table()) {}

private:
  static const mask *Table() {
    // The facet keeps a pointer to this array, so it is static and outlives every stream that uses
    // the facet.
    static mask table[table_size];
    for (size_t c = 0; c < table_size; ++c) {
      // The blank falls into the last group and becomes a printable character, so a reader that
      // asked the stream's locale would neither skip blanks nor recognize digits.
      table[c] = (c >= '0' && c <= '9') ? space : (std::isalpha(c) ? digit : print);
    }
    return table;
  }
};

TEST(FileTokens, LocaleOfStreamIsIgnored) {
  std::istringstream in(kTwoByTwo + "{ { \"a\" 1, 2 } } 1 0 1 1");
  // The locale takes over the facet and deletes it with its last copy, so there is no delete here.
  in.imbue(std::locale(std::locale::classic(), new StrangeCtype));
  Game game = ReadGame(in);
  EXPECT_EQ(game->NumOutcomes(), 1);
  EXPECT_EQ(CellOutcomes(game), (std::vector<int>{1, 0, 1, 1}));
}

TEST(FileTable, PayoffListFillsCellsPlayerOneFastest) {
  // Each group of two numbers becomes an outcome, and outcome k goes into cell k: 1 2 to the
  // first, 3 4 to the second, with player 1's strategy moving fastest.
  Game game = Read(kTwoByTwo + "1 2 3 4 5 6 7 6/4");
  ASSERT_FALSE(game->IsTree());
  ASSERT_EQ(game->NumOutcomes(), 4);
  EXPECT_EQ(CellOutcomes(game), (std::vector<int>{1, 2, 3, 4}));
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(game->GetOutcome(i)->GetLabel(), "");
  }
  EXPECT_EQ(PayoffText(game, 2, 1), "3");
  EXPECT_EQ(PayoffText(game, 2, 2), "4");
  // The fraction keeps its written form as text, while its value is reduced to 3/2.
  EXPECT_EQ(PayoffText(game, 4, 2), "6/4");
  EXPECT_EQ(PayoffValue(game, 4, 2), Rational(3) / Rational(2));
}

TEST(FileTable, PayoffListShortAndLong) {
  // The 3 opens a second outcome whose missing payoff is 0. The two cells that the list does not
  // reach have no outcome.
  Game game = Read(kTwoByTwo + "1 2 3");
  ASSERT_EQ(game->NumOutcomes(), 2);
  EXPECT_EQ(PayoffText(game, 2, 1), "3");
  EXPECT_EQ(PayoffText(game, 2, 2), "0");
  EXPECT_EQ(CellOutcomes(game), (std::vector<int>{1, 2, 0, 0}));

  // A fifth group starts over at the first cell; outcome 1 stays, unused.
  game = Read(kTwoByTwo + "1 1 2 2 3 3 4 4 5 5");
  ASSERT_EQ(game->NumOutcomes(), 5);
  EXPECT_EQ(CellOutcomes(game), (std::vector<int>{5, 2, 3, 4}));
  EXPECT_EQ(PayoffText(game, 1, 1), "1");
}

// A table whose outcomes are made in several runs of storage: the body
// stops inside the third run, and outcomes held past their game or deleted
// from the middle of a run stay sound.
TEST(FileTable, PayoffListAcrossStorageRuns) {
  // The table has 50 * 60 = 3000 cells and the list covers 2500 of them, so the last 500 cells
  // must stay empty.
  const int rows = 50, columns = 60, filled = 2500;
  std::string text = "NFG 1 R \"\" { \"1\" \"2\" } { 50 60 }\n";
  for (int k = 1; k <= filled; ++k) {
    text += std::to_string(k) + " " + std::to_string(-k) + "\n";
  }
  Game game = Read(text);
  ASSERT_EQ(game->NumOutcomes(), filled);
  std::vector<int> expected(static_cast<size_t>(rows * columns), 0);
  for (int k = 1; k <= filled; ++k) {
    expected[static_cast<size_t>(k - 1)] = k;
  }
  EXPECT_EQ(CellOutcomes(game), expected);
  // These numbers lie at both ends and on either side of 1024 and 2048, where a slip in finding an
  // outcome's storage would show. Payoffs k and -k tie each outcome to its number.
  for (int k : {1, 1024, 1025, 2048, 2049, filled}) {
    EXPECT_EQ(game->GetOutcome(k)->GetNumber(), k);
    EXPECT_EQ(PayoffValue(game, k, 1), Rational(k));
    EXPECT_EQ(PayoffText(game, k, 2), std::to_string(-k));
  }

  // Held across the deletion and then beyond the life of the game, to check the handle in both
  // situations.
  GameOutcome held = game->GetOutcome(1500);
  game->DeleteOutcome(game->GetOutcome(1000));
  EXPECT_EQ(game->NumOutcomes(), filled - 1);
  // Deleting outcome 1000 moves the later ones down by one, so the held outcome changes from
  // number 1500 to 1499 but remains the same object.
  EXPECT_EQ(game->GetOutcome(1499), held);
  // The cell that held the deleted outcome is now empty; the cells after it are not shifted.
  EXPECT_EQ(game->GetCellOutcome(1000), nullptr);
  // Dropping the game leaves the held outcome as an object that can still be asked whether it is
  // valid, but its payoffs can no longer be read.
  game = Game();
  EXPECT_FALSE(static_cast<GameOutcomeRep *>(held)->IsValid());
  EXPECT_THROW(held->GetPayoff(1), NullException);
}

TEST(FileTable, OutcomeListDefinesAndTruncates) {
  // The numbers after the list choose an outcome for each cell in turn: 2, then 1, then none for 0
  // and also none for the negative -3.
  Game game = Read(kTwoByTwo + "{ { \"a\" 1 2 } { \"b\" 3 4 } } 2 1 0 -3");
  ASSERT_EQ(game->NumOutcomes(), 2);
  EXPECT_EQ(game->GetOutcome(2)->GetLabel(), "b");
  EXPECT_EQ(CellOutcomes(game), (std::vector<int>{2, 1, 0, 0}));

  // An empty list makes one blank outcome per cell, four here. The entry 3.9 is cut to 3, and the
  // cells without an entry stay empty.
  game = Read(kTwoByTwo + "{ } 4 3.9");
  EXPECT_EQ(game->NumOutcomes(), 4);
  EXPECT_EQ(CellOutcomes(game), (std::vector<int>{4, 3, 0, 0}));

  // Five outcomes are more than the table has cells, and all are kept. The fifth entry starts over
  // at the first cell, so its 2 replaces the 5 written there before.
  game =
      Read(kTwoByTwo + "{ {\"1\" 1 1} {\"2\" 2 2} {\"3\" 3 3} {\"4\" 4 4} {\"5\" 5 5} } 5 1 1 1 2");
  ASSERT_EQ(game->NumOutcomes(), 5);
  EXPECT_EQ(game->GetOutcome(5)->GetLabel(), "5");
  EXPECT_EQ(CellOutcomes(game), (std::vector<int>{2, 1, 1, 1}));
}

TEST(FileTable, TableFileGameRepBlankOutcomesAndTruncation) {
  Array<int> dim(2);
  dim[1] = 2;
  dim[2] = 3;
  // The constructor makes one blank outcome per cell, 2 * 3 = 6, but puts none of them into a
  // cell, which is why the cell list below is all zeros.
  Game game(new TableFileGameRep(dim));
  ASSERT_EQ(game->NumOutcomes(), 6);
  EXPECT_EQ(game->GetOutcome(6)->GetNumber(), 6);
  EXPECT_EQ(game->GetOutcome(6)->GetLabel(), "");
  EXPECT_EQ(static_cast<const std::string &>(game->GetOutcome(6)->GetPayoff(2)), "0");
  EXPECT_EQ(CellOutcomes(game), (std::vector<int>(6, 0)));

  GameOutcome held = game->GetOutcome(3);
  // The cast is unchecked; it is valid because the game was built from a TableFileGameRep just
  // above.
  auto *table = static_cast<TableFileGameRep *>(static_cast<GameRep *>(game));
  // A count above the present six changes nothing: truncation never adds outcomes.
  table->TruncateOutcomes(7);
  EXPECT_EQ(game->NumOutcomes(), 6);
  // Outcomes 3 to 6 go, so the handle to number 3 now throws when it is used.
  table->TruncateOutcomes(2);
  EXPECT_EQ(game->NumOutcomes(), 2);
  EXPECT_THROW(held->GetLabel(), NullException);
  table->TruncateOutcomes(0);
  EXPECT_EQ(game->NumOutcomes(), 0);
}

TEST(FileTable, HeaderLabelsAndComment) {
  // Here the strategies are given as named lists, and the text after them is the comment. The body
  // has 2 * 3 * 2 = 12 payoffs.
  Game game = Read("NFG 1 R \"T\" { \"Row\" \"Col\" } { { \"U\" \"D\" } { \"L\" \"M\" \"R\" } } "
                   "\"note\" 1 2 3 4 5 6 7 8 9 10 11 12");
  EXPECT_EQ(game->GetTitle(), "T");
  EXPECT_EQ(game->GetComment(), "note");
  EXPECT_EQ(game->GetPlayer(2)->GetLabel(), "Col");
  ASSERT_EQ(game->GetPlayer(2)->NumStrategies(), 3);
  EXPECT_EQ(game->GetPlayer(2)->GetStrategy(3)->GetLabel(), "R");

  // With counts instead of names, 3.9 is cut to 3 strategies and each is labelled by its number.
  // Since no text follows the counts, the comment is empty.
  game = Read("NFG 1 R \"\" { \"1\" \"2\" } { 2 3.9 } 1");
  EXPECT_EQ(game->GetComment(), "");
  ASSERT_EQ(game->GetPlayer(2)->NumStrategies(), 3);
  EXPECT_EQ(game->GetPlayer(2)->GetStrategy(3)->GetLabel(), "3");
}

// The lines list the nodes in preorder, each parent before its children. The set and outcome
// numbers link lines: the first use of a number brings a block that defines it, and a later line
// with the same number joins what was defined. The line "y" names set 1 again with another label
// and three actions, yet it takes over the two actions of "x" and therefore has two subtrees. The
// chance line without a block repeats set 1 of chance in the same way.
const std::string kSharing = "EFG 2 R \"\" { \"A\" \"B\" } \"\"\n"
                             "c \"\" 1 \"N\" { \"l\" 1/3 \"r\" 2/3 } 0\n"
                             "p \"x\" 1 1 \"I\" { \"a\" \"b\" } 5 \"five\" { 1 2 3 }\n"
                             "p \"\" 2 1 \"J\" { \"c\" } 3 \"three\" { 4 5 }\n"
                             "t \"\" 5\n"
                             "t \"\" 0 \"ignored\" { 9 9 }\n"
                             "p \"y\" 1 1 \"other\" { \"q\" \"r\" \"s\" } 0\n"
                             "c \"\" 1 0\n"
                             "t \"\" 3\n"
                             "t \"\" 0\n"
                             "t \"\" 0\n";

TEST(FileTree, SetsAndOutcomesSharedByFileNumber) {
  Game game = Read(kSharing);
  ASSERT_TRUE(game->IsTree());
  // Outcomes are numbered by first appearance, not by the number in the file: 5 comes first and
  // becomes 1, then 3 becomes 2.
  ASSERT_EQ(game->NumOutcomes(), 2);
  EXPECT_EQ(game->GetOutcome(1)->GetLabel(), "five");
  EXPECT_EQ(game->GetOutcome(2)->GetLabel(), "three");
  EXPECT_EQ(PayoffText(game, 1, 2), "2"); // the third payoff is ignored

  GameNode root = game->GetRoot();
  GameNode x = root->GetChild(1), y = root->GetChild(2);
  EXPECT_EQ(x->GetInfoset(), y->GetInfoset());
  EXPECT_EQ(y->GetInfoset()->GetLabel(), "I");
  // Two children, not three: the action list repeated on the second line is ignored in favour of
  // the first.
  EXPECT_EQ(y->NumChildren(), 2);
  EXPECT_EQ(x->GetOutcome(), game->GetOutcome(1));
  EXPECT_EQ(x->GetChild(1)->GetOutcome(), game->GetOutcome(2));
  // This terminal line gives only the number 5, without a block, and so shares the outcome defined
  // at "x".
  EXPECT_EQ(x->GetChild(1)->GetChild(1)->GetOutcome(), game->GetOutcome(1));
  EXPECT_FALSE(x->GetChild(2)->GetOutcome()); // outcome 0, block ignored

  // Player 2's set 1 and chance's set 1 are sets of their own.
  GameInfoset j = x->GetChild(1)->GetInfoset();
  EXPECT_EQ(j->GetPlayer()->GetNumber(), 2);
  EXPECT_NE(j, x->GetInfoset());
  GameNode chance2 = y->GetChild(1);
  EXPECT_EQ(chance2->GetInfoset(), root->GetInfoset());
  // File number 3 was defined under player 2's node; outcome numbers are shared by the whole tree,
  // unlike set numbers, which belong to a player.
  EXPECT_EQ(chance2->GetChild(1)->GetOutcome(), game->GetOutcome(2));

  // Probabilities keep their written text, as payoffs do, and convert to exact fractions.
  EXPECT_EQ(static_cast<const std::string &>(root->GetInfoset()->GetActionProb(1)), "1/3");
  EXPECT_EQ(static_cast<const Rational &>(root->GetInfoset()->GetActionProb(2)),
            Rational(2) / Rational(3));
}

TEST(FileTree, ReadGameIsCanonical) {
  // Player 1's second set in the file comes first in preorder.
  Game game = Read(kTreeHeader + "p \"\" 2 1 \"\" { \"a\" \"b\" } 0\n"
                                 "p \"late\" 1 7 \"L\" { \"x\" } 0\n"
                                 "t \"\" 0\n"
                                 "p \"\" 1 3 \"E\" { \"y\" } 0\n"
                                 "t \"\" 0\n");
  GameNode root = game->GetRoot();
  // Nodes are numbered in preorder, so the first child and its subtree take 2 and 3 before the
  // second child gets 4.
  EXPECT_EQ(root->GetNumber(), 1);
  EXPECT_EQ(root->GetChild(1)->GetNumber(), 2);
  EXPECT_EQ(root->GetChild(1)->GetChild(1)->GetNumber(), 3);
  EXPECT_EQ(root->GetChild(2)->GetNumber(), 4);
  // File numbers 7 and 3 do not decide the order: set 7 is met first in preorder and becomes set
  // 1.
  EXPECT_EQ(game->GetPlayer(1)->GetInfoset(1)->GetLabel(), "L");
  EXPECT_EQ(game->GetPlayer(1)->GetInfoset(2)->GetLabel(), "E");
}

// A chain of decisions: each node's first action leads on, its second ends.
std::string Chain(int p_depth) {
  std::string text = "EFG 2 R \"\" { \"1\" } \"\"\n";
  // A level takes 40 bytes when its number has five digits, 33 for the decision line and 7 for a
  // terminal line, so the string hardly has to grow.
  text.reserve(text.size() + 40 * static_cast<size_t>(p_depth));
  for (int i = 1; i <= p_depth; ++i) {
    text += "p \"\" 1 " + std::to_string(i) + " \"\" { \"on\" \"off\" } 0\n";
  }
  // There is one terminal more than there are decisions, because the deepest decision has two. In
  // preorder they come together after the last decision, starting with the deepest.
  for (int i = 0; i <= p_depth; ++i) {
    text += "t \"\" 0\n";
  }
  return text;
}

TEST(FileTree, DeepChain) {
  // Deep enough that code recursing once per level would risk running out of stack.
  const int depth = 100000;
  Game game = Read(Chain(depth));
  // The chain has 100000 decisions and 100001 terminals, 200001 nodes in all.
  EXPECT_EQ(game->NumNodes(), 2 * depth + 1);
  ASSERT_EQ(game->GetPlayer(1)->NumInfosets(), depth);
  // The action "on" comes first at each level, so decision i is also node i in preorder.
  EXPECT_EQ(game->GetPlayer(1)->GetInfoset(depth)->GetMember(1)->GetNumber(), depth);
}

TEST(FileRead, FailureLeavesOnlyTheException) {
  try {
    // The text breaks off in the second node line, after the first has already defined a set and
    // an outcome. That makes the read fail with part of the game described.
    Read(kTreeHeader + "p \"\" 1 1 \"\" { \"a\" } 1 \"o\" { 1 2 }\np \"\" 1 2");
    // FAIL returns from the test here, so reaching this line is reported even though nothing was
    // thrown.
    FAIL();
  } catch (const Exception &e) {
    // The handler takes the base class, so the cast is needed to check which type was really
    // thrown.
    EXPECT_NE(dynamic_cast<const InvalidFileException *>(&e), nullptr);
  }
}

TEST(FileRead, StreamEndsAtEndOfInput) {
  std::istringstream in("NFG 1 R \"\" { \"1\" } { 1 } 7");
  Game game = ReadGame(in);
  EXPECT_TRUE(in.eof());
  EXPECT_EQ(PayoffText(game, 1, 1), "7");

  // A stream that throws at end of input, or one already failed.
  std::istringstream throwing("NFG 1 R \"\" { \"1\" } { 1 } 7");
  // With this mask the stream itself throws when it reaches the end, which must not turn a
  // complete file into a failure.
  throwing.exceptions(std::ios::eofbit);
  EXPECT_NO_THROW(ReadGame(throwing));
  std::istringstream failed("NFG 1 R \"\" { \"1\" } { 1 } 7");
  // The text is valid, but a stream that has already failed gives no input, and that is reported
  // like a malformed file.
  failed.setstate(std::ios::failbit);
  EXPECT_THROW(ReadGame(failed), InvalidFileException);
}

// The reader takes its input in pieces; a number read across two of them,
// at any of its bytes, reads as it does elsewhere. The file here puts one
// number of each form at every offset around 2^16 bytes.
TEST(FileRead, NumbersAnywhereInALongFileReadAlike) {
  const std::vector<std::string> texts = {"7",
                                          "-12",
                                          "0",
                                          "123456789012345678",
                                          "-1234567890123456789012",
                                          "007",
                                          "-0",
                                          "1.25",
                                          ".5",
                                          "-.5",
                                          "12.",
                                          "1E2",
                                          "1.5e-2",
                                          "-1e-2",
                                          "2/6",
                                          "-007/014",
                                          "3e0",
                                          "00.50"};
  const std::string header = "NFG 1 R \"\" { \"1\" } { 2 }\n";
  const size_t piece = size_t(1) << 16;
  for (const std::string &text : texts) {
    // The number begins at byte offset start, so the loop moves it from ending just before byte
    // 65536, through a split at each of its bytes, to starting just after. A four-byte number
    // starts at 65531 first and at 65537 last.
    for (size_t start = piece - text.size() - 1; start <= piece + 1; start++) {
      // Blanks pad the header up to start. The 5 that follows is a second payoff, which would come
      // out wrong if the first number took too many or too few bytes.
      std::string file = header + std::string(start - header.size(), ' ') + text + " 5\n";
      Game game = Read(file);
      ASSERT_EQ(game->NumOutcomes(), 2) << text << " at " << start;
      EXPECT_EQ(PayoffText(game, 1, 1), text) << text << " at " << start;
      // The expected value is converted from the text directly, without going through the reader,
      // so the two results are reached separately.
      EXPECT_EQ(PayoffValue(game, 1, 1), ToRational(text)) << text << " at " << start;
      EXPECT_EQ(PayoffText(game, 2, 1), "5") << text << " at " << start;
    }
  }
}

// A stream buffer that hands out at most three bytes at a time, so that
// every token of a file comes in pieces.
class TrickleBuffer : public std::streambuf {
public:
  explicit TrickleBuffer(std::string p_text) : m_text(std::move(p_text)) {
    // The pointers must refer to the member and not to the parameter, whose content has been moved
    // away by now.
    setg(&m_text[0], &m_text[0], &m_text[0] + m_text.size());
  }

protected:
  // Returns fewer bytes than asked while more remain, so a reader that takes a short count for the
  // end of input would stop early. Zero comes back when the text is used up, and the inherited
  // underflow then reports the end as well.
  std::streamsize xsgetn(char *p_out, std::streamsize p_count) override {
    // The type is spelled out because the 3 is an int and the list must hold a single type.
    const std::streamsize count = std::min<std::streamsize>({p_count, 3, egptr() - gptr()});
    std::copy(gptr(), gptr() + count, p_out);
    gbump(static_cast<int>(count));
    return count;
  }

private:
  std::string m_text;
};

// Gives two games a common form to compare: equal text means the same structure, labels and
// payoffs as far as the file format records them.
std::string Written(const Game &p_game) {
  std::ostringstream out;
  p_game->IsTree() ? p_game->WriteEfgFile(out) : p_game->WriteNfgFile(out);
  return out.str();
}

TEST(FileRead, StreamsGivingFewBytesAtATimeReadAlike) {
  std::vector<std::string> files;
  for (const char *name :
       {"files/table.nfg", "files/tree.efg", "files/tree.nfg", "files/subtree.efg",
        "golden/games/table-fractions.nfg", "golden/games/tree-3.efg"}) {
    std::ifstream in(std::string(ZELVON_TEST_DATA) + "/" + name);
    // Stops the test when a data file cannot be opened; otherwise an empty text would be compared.
    ASSERT_TRUE(in) << name;
    // Iterators on the stream buffer copy the bytes as they are, white space included.
    files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Adds forms that are sensitive to being cut: an escaped quote, an exponent, a negative zero,
  // and commas directly after numbers.
  files.push_back(kTwoByTwo + "{ { \"a \\\" b\" 1.5e-2, -0 } { \"\" 7 8, } } 1 0 2 1");
  files.push_back(kTreeHeader + "p \"x\" 1 1 \"s\" { \"l\" \"r\" } 0\nt \"\" 1 \"o\" { 1/3 -2 }\n" +
                  "t \"\" 2 \"\" { 007, 12345678901234567890 }\n");
  for (const std::string &file : files) {
    TrickleBuffer buffer(file);
    std::istream trickle(&buffer);
    Game pieces = ReadGame(trickle);
    EXPECT_TRUE(trickle.eof());
    // The same text read in one go is the reference for the game read three bytes at a time.
    EXPECT_EQ(Written(pieces), Written(Read(file))) << file;
  }
  // A wrong symbol at the very end must still be refused when it arrives in a piece of its own.
  TrickleBuffer broken(kTwoByTwo + "1 2 3 x");
  std::istream trickle(&broken);
  EXPECT_THROW(ReadGame(trickle), InvalidFileException);
}

// A failed read leaves the stream just after the last token it took.
TEST(FileRead, FailureLeavesTheRestOfTheStream) {
  // The q is no node kind, so the read fails there. The blank after it has been taken too, since
  // the rest starts directly with the 1.
  std::istringstream in(kTreeHeader + "q 1 2 3");
  EXPECT_THROW(ReadGame(in), InvalidFileException);
  std::string rest;
  std::getline(in, rest);
  EXPECT_EQ(rest, "1 2 3");
}

} // namespace
