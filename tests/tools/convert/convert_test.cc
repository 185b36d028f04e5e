// Command-line tests of zelvon-latex and zelvon-html.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../common/cli_cases.h"
#include "../common/run_program.h"

using CliTest::ReadTestData;
using CliTest::RunOptions;
using CliTest::RunProgram;
using CliTest::RunResult;

namespace {

// These paths serve twice: RunProgram starts them as argv[0], and the expected error messages
// below begin with the same text.
const std::string Latex = CliTest::ToolPath("zelvon-latex");
const std::string Html = CliTest::ToolPath("zelvon-html");

// A missing file throws in ReadTestData, so a test cannot go on with empty input by mistake.
std::string Game(const std::string &name) { return ReadTestData("convert/" + name); }

// Uses EXPECT, not ASSERT, so one mismatch does not hide the others, and each failure prints the
// whole run. A program ended by a signal keeps status -1 and so matches neither 0 nor 1.
void ExpectRun(const RunResult &r, int status, const std::string &out, const std::string &err) {
  EXPECT_EQ(r.status, status) << r;
  EXPECT_EQ(r.out, out) << r;
  EXPECT_EQ(r.err, err) << r;
}

// One game file, the options after -q, and the tables written.
struct TableCase {
  std::string file;
  std::vector<std::string> args;
  // The complete standard output, compared byte for byte: spaces, a missing row end and the last
  // newline all count.
  std::string out;
};

void ExpectTables(const std::string &program, const std::vector<TableCase> &cases) {
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file);
    // With -q the banner is left out, which is why standard error is expected to be empty here.
    std::vector<std::string> args{"-q"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ExpectRun(RunProgram(program, args, Game(c.file)), 0, c.out, "");
  }
}

// What standard error must start with when a run without -q prints its banner; the error text
// follows directly.
const std::string LatexBanner = CliTest::Banner("Convert a Zelvon .nfg file to LaTeX tables");
const std::string HtmlBanner = CliTest::Banner("Convert a Zelvon .nfg file to HTML tables");

} // namespace

TEST(ConvertTables, Latex) {
  // The first two cases show that -r and -c swap the axes but not the payoffs in a cell: Up
  // against Right reads 0,0.50 in both, player 1 first. With more than two players there is one
  // table for each combination of the others' strategies, named in the third bracket, and the
  // tables follow each other without a line break.
  const std::vector<TableCase> cases = {
      // Payoff texts as stored; a cell without outcome shows 0 for everyone.
      {"square.nfg",
       {},
       "\\begin{game}{2}{2}[Ann][Bob]\n"
       "&Left & Right\\\\\n"
       "Up &  $1,1$  &  $0,0.50$ \\\\\n"
       "Down &  $0,0$  &  $2,1/2$ \n"
       "\\end{game}\n"},
      {"square.nfg",
       {"-r", "2", "-c", "1"},
       "\\begin{game}{2}{2}[Bob][Ann]\n"
       "&Up & Down\\\\\n"
       "Left &  $1,1$  &  $0,0$ \\\\\n"
       "Right &  $0,0.50$  &  $2,1/2$ \n"
       "\\end{game}\n"},
      {"three.nfg",
       {},
       "\\begin{game}{2}{1}[A][B][Player 3 Strategy 1 ]\n"
       "&1\\\\\n"
       "1 &  $1,2,3$ \\\\\n"
       "2 &  $4,5,6$ \n"
       "\\end{game}\\begin{game}{2}{1}[A][B][Player 3 Strategy 2 ]\n"
       "&1\\\\\n"
       "1 &  $7,8,9$ \\\\\n"
       "2 &  $10,11,12$ \n"
       "\\end{game}\n"},
      // The players not shown vary with the lowest-numbered fastest.
      {"four.nfg",
       {"-r", "2", "-c", "4"},
       "\\begin{game}{1}{1}[P2][P4][Player 1 Strategy 1 Player 3 Strategy 1 ]\n"
       "&1\\\\\n"
       "1 &  $1,1,1,1$ \n"
       "\\end{game}\\begin{game}{1}{1}[P2][P4][Player 1 Strategy 2 Player 3 Strategy 1 ]\n"
       "&1\\\\\n"
       "1 &  $2,2,2,2$ \n"
       "\\end{game}\\begin{game}{1}{1}[P2][P4][Player 1 Strategy 1 Player 3 Strategy 2 ]\n"
       "&1\\\\\n"
       "1 &  $3,3,3,3$ \n"
       "\\end{game}\\begin{game}{1}{1}[P2][P4][Player 1 Strategy 2 Player 3 Strategy 2 ]\n"
       "&1\\\\\n"
       "1 &  $4,4,4,4$ \n"
       "\\end{game}\n"},
      // Labels verbatim: LaTeX in them is meant.
      {"markup.nfg",
       {},
       "\\begin{game}{2}{2}[$\\alpha$][B&B]\n"
       "&$\\beta_1$ & a&b\\\\\n"
       "<i>x</i> &  $1,2$  &  $5,6$ \\\\\n"
       "\"y\" &  $3,4$  &  $7,8$ \n"
       "\\end{game}\n"},
  };
  ExpectTables(Latex, cases);
}

TEST(ConvertTables, Html) {
  // Unlike the LaTeX output, the page opens with the game's title as a heading. Adjacent literals
  // join into one string, so breaks inside a tag are only in this source; the output has a newline
  // after the heading and one at the very end.
  const std::vector<TableCase> cases = {
      {"square.nfg",
       {},
       "<center><h1>A square table</h1></center>\n"
       "<table><tr><td></td><td align=center><b>Left</b></td><td "
       "align=center><b>Right</b></td></tr>"
       "<tr><td align=center><b>Up</b></td><td align=center>1,1</td><td "
       "align=center>0,0.50</td></tr>"
       "<tr><td align=center><b>Down</b></td><td align=center>0,0</td><td "
       "align=center>2,1/2</td></tr>"
       "</table>\n"},
      {"three.nfg",
       {},
       "<center><h1>Three players</h1></center>\n"
       "<center><b>Subtable with strategies:</b></center><center><b>Player 3 Strategy "
       "1</b></center>"
       "<table><tr><td></td><td align=center><b>1</b></td></tr>"
       "<tr><td align=center><b>1</b></td><td align=center>1,2,3</td></tr>"
       "<tr><td align=center><b>2</b></td><td align=center>4,5,6</td></tr></table>"
       "<center><b>Subtable with strategies:</b></center><center><b>Player 3 Strategy "
       "2</b></center>"
       "<table><tr><td></td><td align=center><b>1</b></td></tr>"
       "<tr><td align=center><b>1</b></td><td align=center>7,8,9</td></tr>"
       "<tr><td align=center><b>2</b></td><td align=center>10,11,12</td></tr></table>\n"},
      // Outside text cannot inject markup.
      {"markup.nfg",
       {},
       "<center><h1>Tom &amp; Jerry &lt;b&gt;&quot;chase&quot;&lt;/b&gt;</h1></center>\n"
       "<table><tr><td></td><td align=center><b>$\\beta_1$</b></td><td "
       "align=center><b>a&amp;b</b></td></tr>"
       "<tr><td align=center><b>&lt;i&gt;x&lt;/i&gt;</b></td><td align=center>1,2</td><td "
       "align=center>5,6</td></tr>"
       "<tr><td align=center><b>&quot;y&quot;</b></td><td align=center>3,4</td><td "
       "align=center>7,8</td></tr>"
       "</table>\n"},
  };
  ExpectTables(Html, cases);
}

TEST(ConvertTables, TreeIsShownByItsReducedStrategicForm) {
  // The path climbs out of the test data directory, so Game(), which adds "convert/", cannot be
  // used. Both cells of the Entrant's first row are 0,2: after that choice the Incumbent's
  // strategy makes no difference.
  const std::string entry = ReadTestData("../../examples/entry.efg");
  ExpectRun(RunProgram(Latex, {"-q"}, entry), 0,
            "\\begin{game}{2}{2}[Entrant][Incumbent]\n"
            "&1 & 2\\\\\n"
            "1 &  $0,2$  &  $0,2$ \\\\\n"
            "2 &  $-1,-1$  &  $1,1$ \n"
            "\\end{game}\n",
            "");
  RunResult html = RunProgram(Html, {"-q"}, entry);
  EXPECT_EQ(html.status, 0) << html;
  // Only the second row's two neighbouring cells are looked for; the LaTeX run above already
  // compares the full table.
  EXPECT_NE(html.out.find("<td align=center>-1,-1</td><td align=center>1,1</td>"),
            std::string::npos)
      << html;
}

TEST(ConvertFrame, PlayerChecks) {
  // Starts at the colon because each program puts its own path in front.
  const std::string same = ": Row and column players must be different.\n";
  // zelvon-latex tests before its banner, zelvon-html after it.
  ExpectRun(RunProgram(Latex, {"-r", "1", "-c", "1"}, Game("square.nfg")), 1, "", Latex + same);
  ExpectRun(RunProgram(Html, {"-r", "1", "-c", "1"}, Game("square.nfg")), 1, "",
            HtmlBanner + Html + same);
  ExpectRun(RunProgram(Html, {"-q", "-c", "2", "-r", "2"}, Game("square.nfg")), 1, "", Html + same);

  struct Case {
    std::string file;
    // Passed without -q, so the banner is part of what is expected.
    std::vector<std::string> args;
    std::string message;
  };
  // With no options the players are 1 and 2, so a game without a second player already fails. A
  // value that is no number, such as "x", is reported as player 0. In the last case the first -c 1
  // would clash with the default row player 1, so a message about player 9 shows that it was
  // replaced before the check.
  const std::vector<Case> cases = {
      {"solo.nfg", {}, ": Player 2 does not exist.\n"},
      {"square.nfg", {"-r", "x"}, ": Player 0 does not exist.\n"},
      {"square.nfg",
       {"-r", "3", "-c", "-1"},
       ": Player 3 does not exist.\n"}, // the row player first
      {"square.nfg", {"-c", "7"}, ": Player 7 does not exist.\n"},
      {"square.nfg",
       {"-c", "1", "-c", "9"},
       ": Player 9 does not exist.\n"}, // the later value holds
  };
  for (const auto &program : {Latex, Html}) {
    for (const auto &c : cases) {
      SCOPED_TRACE(program + " " + c.message);
      // Standard output must stay empty: a refused player leaves no partial table. The comparison
      // with Latex is by string value, as the loop runs over copies of the two paths.
      ExpectRun(RunProgram(program, c.args, Game(c.file)), 1, "",
                (program == Latex ? LatexBanner : HtmlBanner) + program + c.message);
    }
  }
}

TEST(ConvertFrame, DeepTreeGivesItsTable) {
  // However large the tree, the expected table has a single cell, 1,2, with "*" as the label of
  // both strategies. A crash on such input would show as status -1 with the signal printed.
  const std::string tree = CliTest::DeepChanceTree(100000);
  ExpectRun(RunProgram(Latex, {"-q"}, tree), 0,
            "\\begin{game}{1}{1}[A][B]\n&*\\\\\n* &  $1,2$ \n\\end{game}\n", "");
}
