// The writers byte for byte against golden files, label round trips, the
// independence from the caller's stream settings, failures that write
// nothing, and Copy.

#include <gtest/gtest.h>

#include <fstream>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string>

#include "libzelvon/file.h"
#include "libzelvon/game.h"

using namespace Zelvon;

namespace {

std::string Golden(const std::string &p_name) {
  std::ifstream in(std::string(ZELVON_TEST_DATA) + "/files/" + p_name, std::ios::binary);
  EXPECT_TRUE(in.good()) << p_name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Game Read(const std::string &p_text) {
  std::istringstream in(p_text);
  return ReadGame(in);
}

std::string Efg(const Game &p_game) {
  std::ostringstream out;
  p_game->WriteEfgFile(out);
  return out.str();
}

std::string Nfg(const Game &p_game) {
  std::ostringstream out;
  p_game->WriteNfgFile(out);
  return out.str();
}

void SetOutcome(const GameOutcome &p_outcome, const std::string &p_label, const char *p_one,
                const char *p_two) {
  p_outcome->SetLabel(p_label);
  p_outcome->SetPayoff(1, p_one);
  p_outcome->SetPayoff(2, p_two);
}

// The game of tree.efg, built through the game model alone.
Game BuildGoldenTree() {
  Game game(new GameRep());
  game->SetTitle("Tree \"golden\"");
  game->SetComment("line1\nline2");
  GamePlayer alice = game->NewPlayer(), bob = game->NewPlayer();
  alice->SetLabel("Alice");
  bob->SetLabel("Bob\\");
  GameOutcome win = game->NewOutcome(), draw = game->NewOutcome(), x = game->NewOutcome();
  SetOutcome(win, "win", "1", "-1");
  SetOutcome(draw, "draw", "0", "0");
  SetOutcome(x, "x", "3/2", "2.5");

  GameNode root = game->GetRoot();
  root->SetLabel("root");
  GameInfoset nature = root->AppendMove(game->GetChance(), 2);
  nature->SetLabel("nature");
  nature->GetAction(1)->SetLabel("H");
  nature->GetAction(2)->SetLabel("T");

  GameNode a1 = root->GetChild(1), a2 = root->GetChild(2);
  a1->SetLabel("a1");
  a2->SetLabel("a2");
  GameInfoset setA = a1->AppendMove(alice, 2);
  setA->SetLabel("A");
  setA->GetAction(1)->SetLabel("L");
  setA->GetAction(2)->SetLabel("R");
  a2->AppendMove(setA);
  a1->GetChild(1)->SetOutcome(win);
  GameNode b1 = a1->GetChild(2);
  b1->SetLabel("b1");
  GameInfoset setB = b1->AppendMove(bob, 2);
  setB->SetLabel("B");
  setB->GetAction(1)->SetLabel("l");
  setB->GetAction(2)->SetLabel("r");
  b1->GetChild(1)->SetOutcome(draw);
  a2->GetChild(1)->SetOutcome(win);
  a2->GetChild(2)->SetOutcome(x);
  game->Canonicalize();
  return game;
}

// The game of table.nfg, built through the game model alone.
Game BuildGoldenTable() {
  Array<int> dim(2);
  dim[1] = 2;
  dim[2] = 2;
  Game game(new GameRep(dim));
  game->SetTitle("Table");
  game->GetPlayer(1)->SetLabel("Row");
  game->GetPlayer(2)->SetLabel("Col");
  game->GetPlayer(1)->GetStrategy(1)->SetLabel("U");
  game->GetPlayer(1)->GetStrategy(2)->SetLabel("D");
  game->GetPlayer(2)->GetStrategy(1)->SetLabel("L");
  game->GetPlayer(2)->GetStrategy(2)->SetLabel("R");
  GameOutcome a = game->NewOutcome(), b = game->NewOutcome(), c = game->NewOutcome();
  SetOutcome(a, "a", "1", "2");
  SetOutcome(b, "b \"q\"", "0.5", "-3");
  SetOutcome(c, "", "6/4", "0");
  PureStrategyProfile cell(game);
  cell.SetOutcome(a);
  cell.SetStrategy(game->GetPlayer(1)->GetStrategy(2));
  cell.SetOutcome(b);
  cell.SetStrategy(game->GetPlayer(2)->GetStrategy(2));
  cell.SetOutcome(c);
  return game;
}

TEST(FileWriter, GoldenTree) {
  Game game = BuildGoldenTree();
  EXPECT_EQ(Efg(game), Golden("tree.efg"));
  std::ostringstream subtree;
  game->WriteEfgFile(subtree, game->GetRoot()->GetChild(1));
  EXPECT_EQ(subtree.str(), Golden("subtree.efg"));
  game->BuildComputedValues();
  EXPECT_EQ(Nfg(game), Golden("tree.nfg"));
}

TEST(FileWriter, GoldenTable) { EXPECT_EQ(Nfg(BuildGoldenTable()), Golden("table.nfg")); }

TEST(FileWriter, GoldenFilesReadBackToThemselves) {
  EXPECT_EQ(Efg(Read(Golden("tree.efg"))), Golden("tree.efg"));
  EXPECT_EQ(Nfg(Read(Golden("table.nfg"))), Golden("table.nfg"));
  // The payoff list reads as a table whose outcomes carry the values.
  Game table = Read(Golden("tree.nfg"));
  EXPECT_EQ(table->NumOutcomes(), 4);
  EXPECT_EQ(Read(Nfg(table))->NumOutcomes(), 4);
  // A subtree file is a game of its own.
  Game sub = Read(Golden("subtree.efg"));
  EXPECT_EQ(sub->NumNodes(), 5);
  EXPECT_EQ(sub->NumPlayers(), 2);
  EXPECT_EQ(sub->NumOutcomes(), 2);
}

TEST(FileWriter, TableWithoutOutcomes) {
  Array<int> dim(2);
  dim[1] = 1;
  dim[2] = 3;
  std::string text = Nfg(Game(new GameRep(dim)));
  const std::string tail = "\"\"\n\n{\n}\n0 0 0 \n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(FileWriter, LabelsRoundTrip) {
  const std::string labels[] = {
      "ends in backslash\\", "holds \\\" inside", "\\\\", "\"", "two\nlines\r\n",
      "tab\there", "runs   of  blanks ", "", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", "C:\\dir\\x",
  };
  for (const std::string &label : labels) {
    Game game = BuildGoldenTree();
    game->SetTitle(label);
    game->SetComment(label);
    game->GetPlayer(1)->SetLabel(label);
    game->GetRoot()->SetLabel(label);
    game->GetRoot()->GetInfoset()->SetLabel(label);
    game->GetRoot()->GetInfoset()->GetAction(2)->SetLabel(label);
    game->GetOutcome(3)->SetLabel(label);
    const std::string text = Efg(game);
    Game back = Read(text);
    EXPECT_EQ(back->GetTitle(), label);
    EXPECT_EQ(back->GetComment(), label);
    EXPECT_EQ(back->GetPlayer(1)->GetLabel(), label);
    EXPECT_EQ(back->GetRoot()->GetLabel(), label);
    EXPECT_EQ(back->GetRoot()->GetInfoset()->GetLabel(), label);
    EXPECT_EQ(back->GetRoot()->GetInfoset()->GetAction(2)->GetLabel(), label);
    EXPECT_EQ(back->GetOutcome(3)->GetLabel(), label);
    EXPECT_EQ(Efg(back), text);

    Game table = BuildGoldenTable();
    table->GetPlayer(2)->GetStrategy(1)->SetLabel(label);
    table->GetOutcome(2)->SetLabel(label);
    const std::string nfg = Nfg(table);
    Game tableBack = Read(nfg);
    EXPECT_EQ(tableBack->GetPlayer(2)->GetStrategy(1)->GetLabel(), label);
    EXPECT_EQ(tableBack->GetOutcome(2)->GetLabel(), label);
    EXPECT_EQ(Nfg(tableBack), nfg);
  }
}

// Grouping with a thousands separator, as some locales do.
struct Grouping : std::numpunct<char> {
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\1"; }
};

TEST(FileWriter, CallersStreamSettingsChangeNothing) {
  Game tree = BuildGoldenTree();
  Game table = BuildGoldenTable();
  std::ostringstream efg, sub, nfg;
  for (std::ostringstream *out : {&efg, &sub, &nfg}) {
    out->imbue(std::locale(std::locale::classic(), new Grouping));
    *out << std::hex << std::showpos << std::showbase << std::setfill('*') << std::setw(30)
         << std::uppercase << std::left;
  }
  tree->WriteEfgFile(efg);
  tree->WriteEfgFile(sub, tree->GetRoot()->GetChild(1));
  table->WriteNfgFile(nfg);
  EXPECT_EQ(efg.str(), Golden("tree.efg"));
  EXPECT_EQ(sub.str(), Golden("subtree.efg"));
  EXPECT_EQ(nfg.str(), Golden("table.nfg"));
}

template <class E, class F> void ExpectThrowsAndWritesNothing(F p_write) {
  std::ostringstream out;
  EXPECT_THROW(p_write(out), E);
  EXPECT_EQ(out.str(), "");
}

TEST(FileWriter, FailuresWriteNothing) {
  Game tree = BuildGoldenTree();
  Game table = BuildGoldenTable();
  Game other = BuildGoldenTree();
  ExpectThrowsAndWritesNothing<UndefinedException>(
      [&](std::ostream &out) { tree->WriteNfgFile(out); });
  ExpectThrowsAndWritesNothing<UndefinedException>(
      [&](std::ostream &out) { table->WriteEfgFile(out); });
  ExpectThrowsAndWritesNothing<UndefinedException>(
      [&](std::ostream &out) { table->WriteEfgFile(out, tree->GetRoot()); });
  ExpectThrowsAndWritesNothing<NullException>(
      [&](std::ostream &out) { tree->WriteEfgFile(out, GameNode()); });
  ExpectThrowsAndWritesNothing<MismatchException>(
      [&](std::ostream &out) { tree->WriteEfgFile(out, other->GetRoot()); });
  // A node removed from the tree while a handle holds it.
  GameNode gone = tree->GetRoot()->GetChild(1)->GetChild(2);
  tree->GetRoot()->GetChild(1)->DeleteTree();
  ExpectThrowsAndWritesNothing<NullException>(
      [&](std::ostream &out) { tree->WriteEfgFile(out, gone); });
}

TEST(FileWriter, NumberTextsTheReaderCannotTakeAreWrittenExactly) {
  Game game = BuildGoldenTable();
  // The number layer accepts these texts, the tokenizer would not.
  game->GetOutcome(1)->SetPayoff(1, "");
  game->GetOutcome(1)->SetPayoff(2, ".5e1");
  game->GetOutcome(2)->SetPayoff(1, "7e");  // would take the separator along
  const std::string text = Nfg(game);
  EXPECT_NE(text.find("{ \"a\" 0, 5 }"), std::string::npos) << text;
  EXPECT_NE(text.find("{ \"b \\\"q\\\"\" 7, -3 }"), std::string::npos) << text;
  EXPECT_EQ(Nfg(Read(text)), text);
  // The same in the tree format.
  Game tree = BuildGoldenTree();
  tree->GetOutcome(3)->SetPayoff(2, "25e-1");
  tree->GetOutcome(3)->SetPayoff(1, "3E");
  const std::string efg = Efg(tree);
  EXPECT_NE(efg.find("{ 3, 25e-1 }"), std::string::npos) << efg;
  EXPECT_EQ(Efg(Read(efg)), efg);
}

TEST(FileWriter, TreeWithoutPlayersRoundTrips) {
  Game game(new GameRep());
  GameOutcome outcome = game->NewOutcome();
  outcome->SetLabel("end");
  game->GetRoot()->SetOutcome(outcome);
  const std::string text = Efg(game);
  EXPECT_EQ(text, "EFG 2 R \"\" { }\n\"\"\n\nt \"\" 1 \"end\" { 0 }\n");
  Game back = Read(text);
  EXPECT_EQ(back->NumOutcomes(), 1);
  EXPECT_EQ(back->GetRoot()->GetOutcome()->GetLabel(), "end");
}

// A chain of decisions as the writer writes it: each node's first action
// leads on, its second ends.
std::string Chain(int p_depth) {
  std::string text = "EFG 2 R \"\" { \"1\" }\n\"\"\n\n";
  text.reserve(text.size() + 40 * static_cast<size_t>(p_depth));
  for (int i = 1; i <= p_depth; ++i) {
    text += "p \"\" 1 " + std::to_string(i) + " \"\" { \"on\" \"off\" } 0\n";
  }
  for (int i = 0; i <= p_depth; ++i) {
    text += "t \"\" 0\n";
  }
  return text;
}

TEST(FileWriter, DeepChainWritesAndCopies) {
  const int depth = 100000;
  const std::string text = Chain(depth);
  Game game = Read(text);
  EXPECT_EQ(Efg(game), text);
  std::ostringstream subtree;
  game->WriteEfgFile(subtree, game->GetRoot()->GetChild(1));
  EXPECT_EQ(Read(subtree.str())->NumNodes(), 2 * depth - 1);
  EXPECT_EQ(game->Copy()->NumNodes(), 2 * depth + 1);
}

TEST(FileCopy, TableCopyIsEqualAndIndependent) {
  Game game = BuildGoldenTable();
  Game copy = game->Copy();
  EXPECT_EQ(Nfg(copy), Nfg(game));
  copy->GetOutcome(1)->SetLabel("changed");
  copy->GetPlayer(1)->SetLabel("changed");
  EXPECT_EQ(Nfg(game), Golden("table.nfg"));
}

TEST(FileCopy, TreeCopyIsEqualAndIndependent) {
  Game game = BuildGoldenTree();
  Game copy = game->Copy();
  EXPECT_EQ(Efg(copy), Golden("tree.efg"));
  EXPECT_FALSE(copy->HasComputedValues());
  copy->GetRoot()->GetChild(2)->DeleteTree();
  EXPECT_EQ(Efg(game), Golden("tree.efg"));
}

} // namespace
