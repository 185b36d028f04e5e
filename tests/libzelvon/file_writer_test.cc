// The writers byte for byte against golden files, label round trips, the
// independence from the caller's stream settings, failures that write
// nothing, and Copy.

#include <gtest/gtest.h>

#include <fstream>
#include <iomanip>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "libzelvon/file.h"
#include "libzelvon/game.h"

using namespace Zelvon;

namespace {

// A missing file records a failure through EXPECT_TRUE but does not stop the test: the function
// then returns an empty string, so the caller's comparison fails as well. Binary mode keeps the
// line ends as stored, which a byte for byte comparison needs.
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

// The stream is built on each call, so it takes the global locale in force at that moment.
// GlobalLocaleChangesNothing relies on this.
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

// Payoffs go in as texts, so spellings such as "3/2" and "2.5" reach the model as written. Fits
// games with two players only.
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
  // Joins a2 to the set made at a1, so both chance branches lie in one information set, and the
  // labels given to its actions above hold for both nodes.
  a2->AppendMove(setA);
  a1->GetChild(1)->SetOutcome(win);
  GameNode b1 = a1->GetChild(2);
  b1->SetLabel("b1");
  GameInfoset setB = b1->AppendMove(bob, 2);
  setB->SetLabel("B");
  setB->GetAction(1)->SetLabel("l");
  setB->GetAction(2)->SetLabel("r");
  // The second child of b1 is left without an outcome, so the golden files also cover a bare
  // terminal node.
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
  // The profile keeps the row choice made before, so c lands in the cell (D, R). Three assignments
  // for four cells leave at least one cell without an outcome.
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
  // The table writer refuses a tree whose computed values have not been built, as
  // FailuresWriteNothing checks. The tree writer above needs no such step.
  game->BuildComputedValues();
  EXPECT_EQ(Nfg(game), Golden("tree.nfg"));
}

TEST(FileWriter, GoldenTable) { EXPECT_EQ(Nfg(BuildGoldenTable()), Golden("table.nfg")); }

TEST(FileWriter, GoldenFilesReadBackToThemselves) {
  EXPECT_EQ(Efg(Read(Golden("tree.efg"))), Golden("tree.efg"));
  EXPECT_EQ(Nfg(Read(Golden("table.nfg"))), Golden("table.nfg"));
  // The payoff list reads as a table whose outcomes carry the values.
  Game table = Read(Golden("tree.nfg"));
  // Alice and Bob each have one information set with two actions, which gives 2 x 2 = 4 strategy
  // profiles and one outcome for each.
  EXPECT_EQ(table->NumOutcomes(), 4);
  EXPECT_EQ(Read(Nfg(table))->NumOutcomes(), 4);
  // A subtree file is a game of its own.
  Game sub = Read(Golden("subtree.efg"));
  // The five nodes are a1, its two children and the two children of b1. The outcomes are win and
  // draw; x hangs only below a2 and so stays out of the file.
  EXPECT_EQ(sub->NumNodes(), 5);
  EXPECT_EQ(sub->NumPlayers(), 2);
  EXPECT_EQ(sub->NumOutcomes(), 2);
}

TEST(FileWriter, TableWithoutOutcomes) {
  Array<int> dim(2);
  dim[1] = 1;
  dim[2] = 3;
  std::string text = Nfg(Game(new GameRep(dim)));
  // With no outcomes the list is an empty pair of braces, and each of the 1 x 3 = 3 cells is
  // written as 0 followed by a blank.
  const std::string tail = "\"\"\n\n{\n}\n0 0 0 \n";
  // Must stop the test on failure: with a shorter text the unsigned subtraction below would wrap
  // round and substr would throw.
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(FileWriter, LabelsRoundTrip) {
  // The hard cases are backslashes next to quotes. A label ending in a backslash, written
  // carelessly, would swallow its closing quote, and a backslash before a quote has to come back
  // as two characters. Line ends, runs of blanks and bytes outside ASCII must survive unchanged
  // too.
  const std::string labels[] = {
      "ends in backslash\\",
      "holds \\\" inside",
      "\\\\",
      "\"",
      "two\nlines\r\n",
      "tab\there",
      "runs   of  blanks ",
      "",
      "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC",
      "C:\\dir\\x",
  };
  for (const std::string &label : labels) {
    Game game = BuildGoldenTree();
    game->SetTitle(label);
    game->SetComment(label);
    game->GetPlayer(1)->SetLabel(label);
    game->GetRoot()->SetLabel(label);
    game->GetRoot()->GetInfoset()->SetLabel(label);
    game->GetRoot()->GetInfoset()->GetAction(2)->SetLabel(label);
    // Outcome 3 can be looked up by number after reading because the tree meets win, draw and x in
    // that order, so numbering by first use gives x the number 3 again.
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
    // Writing the reread game must give the same bytes, which also covers the parts not compared
    // one by one above.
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
  // The string holds the byte value 1, a group size of one digit that repeats, so 1234567 would
  // print as 1.2.3.4.5.6.7. Even a two-digit number would betray a writer that uses the stream's
  // locale.
  std::string do_grouping() const override { return "\1"; }
};

TEST(FileWriter, CallersStreamSettingsChangeNothing) {
  Game tree = BuildGoldenTree();
  Game table = BuildGoldenTable();
  std::ostringstream efg, sub, nfg;
  // Each stream gets the grouping locale, which owns the facet and deletes it, and then flags that
  // would change numbers, plus a width and fill that would pad the first item written.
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

TEST(FileWriter, GlobalLocaleChangesNothing) {
  Game tree = BuildGoldenTree();
  // A number of seven digits gives the grouping something to act on; the payoffs of the golden
  // tree are too short to show it. It is set before the computed values are built so that the
  // table text carries it.
  tree->GetOutcome(1)->SetPayoff(1, "1234567");
  tree->BuildComputedValues();
  const std::string efg = Efg(tree), nfg = Nfg(tree);
  // The texts above were made under the old locale and serve as the reference. The streams made
  // inside Efg and Nfg from here on pick up the grouping.
  const std::locale previous =
      std::locale::global(std::locale(std::locale::classic(), new Grouping));
  const std::string efgThen = Efg(tree), nfgThen = Nfg(tree);
  // Put back before the checks, so that neither the test output nor later tests run under the
  // grouping locale.
  std::locale::global(previous);
  EXPECT_EQ(efgThen, efg);
  EXPECT_EQ(nfgThen, nfg);
  // Equal texts alone could both lack the number. When Alice plays L, both chance branches end in
  // win, so the expected payoffs are 1234567 and -1 however chance splits.
  EXPECT_NE(nfg.find("1234567 -1 "), std::string::npos) << nfg;
}

// The exception type is named by the caller and the callable's type is deduced. The empty stream
// shows that the writer makes its checks before its first output.
template <class E, class F> void ExpectThrowsAndWritesNothing(F p_write) {
  std::ostringstream out;
  EXPECT_THROW(p_write(out), E);
  EXPECT_EQ(out.str(), "");
}

TEST(FileWriter, FailuresWriteNothing) {
  Game tree = BuildGoldenTree();
  Game table = BuildGoldenTable();
  Game other = BuildGoldenTree();
  // The tree is sound, but its computed values have not been built.
  ExpectThrowsAndWritesNothing<UndefinedException>(
      [&](std::ostream &out) { tree->WriteNfgFile(out); });
  ExpectThrowsAndWritesNothing<UndefinedException>(
      [&](std::ostream &out) { table->WriteEfgFile(out); });
  // The node belongs to another game as well, yet the expected exception is the one for a table:
  // that check comes before the one on the node's owner.
  ExpectThrowsAndWritesNothing<UndefinedException>(
      [&](std::ostream &out) { table->WriteEfgFile(out, tree->GetRoot()); });
  ExpectThrowsAndWritesNothing<NullException>(
      [&](std::ostream &out) { tree->WriteEfgFile(out, GameNode()); });
  // The other game has the same content, so what counts is which game object the node belongs to,
  // not what it looks like.
  ExpectThrowsAndWritesNothing<MismatchException>(
      [&](std::ostream &out) { tree->WriteEfgFile(out, other->GetRoot()); });
  // A node removed from the tree while a handle holds it.
  GameNode gone = tree->GetRoot()->GetChild(1)->GetChild(2);
  // The handle to b1 is taken first, since it cannot be reached once the moves below a1 are gone.
  // The deletion changes the tree for good, so this case stands last.
  tree->GetRoot()->GetChild(1)->DeleteTree();
  ExpectThrowsAndWritesNothing<NullException>(
      [&](std::ostream &out) { tree->WriteEfgFile(out, gone); });
}

TEST(FileWriter, NumberTextsTheReaderCannotTakeAreWrittenExactly) {
  Game game = BuildGoldenTable();
  // The number layer accepts these texts, the tokenizer would not.
  game->GetOutcome(1)->SetPayoff(1, "");
  // The value is .5 x 10 = 5, and the text is expected to hold 5 in place of this spelling.
  game->GetOutcome(1)->SetPayoff(2, ".5e1");
  game->GetOutcome(2)->SetPayoff(1, "7e"); // would take the separator along
  const std::string text = Nfg(game);
  EXPECT_NE(text.find("{ \"a\" 0, 5 }"), std::string::npos) << text;
  // Without its dangling exponent the number is a plain 7, and the comma after it stays a
  // separator.
  EXPECT_NE(text.find("{ \"b \\\"q\\\"\" 7, -3 }"), std::string::npos) << text;
  EXPECT_EQ(Nfg(Read(text)), text);
  // The same in the tree format.
  Game tree = BuildGoldenTree();
  tree->GetOutcome(3)->SetPayoff(2, "25e-1");
  tree->GetOutcome(3)->SetPayoff(1, "3E");
  const std::string efg = Efg(tree);
  // The text 25e-1 is kept as spelled, not turned into 2.5, while 3E is written as 3. Only
  // spellings the reader cannot take are replaced.
  EXPECT_NE(efg.find("{ 3, 25e-1 }"), std::string::npos) << efg;
  EXPECT_EQ(Efg(Read(efg)), efg);
}

TEST(FileWriter, TreeWithoutPlayersRoundTrips) {
  Game game(new GameRep());
  GameOutcome outcome = game->NewOutcome();
  outcome->SetLabel("end");
  game->GetRoot()->SetOutcome(outcome);
  const std::string text = Efg(game);
  // Even without players the payoff list holds a single 0, and the list of players is an empty
  // pair of braces.
  EXPECT_EQ(text, "EFG 2 R \"\" { }\n\"\"\n\nt \"\" 1 \"end\" { 0 }\n");
  Game back = Read(text);
  EXPECT_EQ(back->NumOutcomes(), 1);
  EXPECT_EQ(back->GetRoot()->GetOutcome()->GetLabel(), "end");

  // Its strategic form has no player, and a table without players does not
  // read: the table writer refuses it before writing.
  game->BuildComputedValues();
  // The computed values have just been built, so the refusal can only come from the lack of
  // players.
  ExpectThrowsAndWritesNothing<UndefinedException>(
      [&](std::ostream &out) { game->WriteNfgFile(out); });
}

// A chain of decisions as the writer writes it: each node's first action
// leads on, its second ends.
std::string Chain(int p_depth) {
  std::string text = "EFG 2 R \"\" { \"1\" }\n\"\"\n\n";
  text.reserve(text.size() + 40 * static_cast<size_t>(p_depth));
  for (int i = 1; i <= p_depth; ++i) {
    text += "p \"\" 1 " + std::to_string(i) + " \"\" { \"on\" \"off\" } 0\n";
  }
  // One more terminal than decisions: the first is where the last "on" leads, the others are the
  // "off" ends from the deepest decision upwards. Depth 2 gives p, p, t, t, t.
  for (int i = 0; i <= p_depth; ++i) {
    text += "t \"\" 0\n";
  }
  return text;
}

TEST(FileWriter, DeepChainWritesAndCopies) {
  // A walk that recursed once per level would need 100000 nested calls, so reader, writer and Copy
  // are all put to the test here.
  const int depth = 100000;
  const std::string text = Chain(depth);
  Game game = Read(text);
  EXPECT_EQ(Efg(game), text);
  std::ostringstream subtree;
  game->WriteEfgFile(subtree, game->GetRoot()->GetChild(1));
  // The chain has depth decisions and depth + 1 terminals, 2 * depth + 1 nodes. Leaving out the
  // root and its "off" end takes away two.
  EXPECT_EQ(Read(subtree.str())->NumNodes(), 2 * depth - 1);
  EXPECT_EQ(game->Copy()->NumNodes(), 2 * depth + 1);
}

// Random trees through the game model: shared information sets, chance
// moves, shared outcomes, awkward labels and number texts.
class RandomTreeBuilder {
public:
  // The standard fixes the output of mt19937 for a given seed, so a seed named in a failure trace
  // builds the same tree again.
  explicit RandomTreeBuilder(unsigned p_seed) : m_random(p_seed) {}

  Game Build() {
    Game game(new GameRep());
    game->SetTitle(Label());
    game->SetComment(Label());
    const int players = Pick(4); // 0 to 3
    for (int pl = 0; pl < players; ++pl) {
      game->NewPlayer()->SetLabel(Label());
    }
    for (int i = Pick(4); i > 0; --i) {
      GameOutcome outcome = game->NewOutcome();
      outcome->SetLabel(Label());
      for (int pl = 1; pl <= players; ++pl) {
        outcome->SetPayoff(pl, Payoff());
      }
    }
    // Holds the nodes that have no move yet. Each round takes one out at random, gives it a move
    // and puts its children in, so no node gets two moves.
    std::vector<GameNode> leaves{game->GetRoot()};
    for (int moves = 1 + Pick(12); moves > 0 && !leaves.empty(); --moves) {
      const size_t at = static_cast<size_t>(Pick(static_cast<int>(leaves.size())));
      GameNode node = leaves[at];
      leaves.erase(leaves.begin() + static_cast<long>(at));
      // The test for zero players comes first because Pick(0) would divide by zero.
      GamePlayer player =
          (players == 0 || Pick(4) == 0) ? game->GetChance() : game->GetPlayer(1 + Pick(players));
      GameInfoset infoset;
      if (player->NumInfosets() > 0 && Pick(2) == 0) {
        // The node joins an existing set and takes over its actions, so labels and probabilities
        // are set only for new sets below.
        infoset = node->AppendMove(player->GetInfoset(1 + Pick(player->NumInfosets())));
      } else {
        infoset = node->AppendMove(player, 1 + Pick(3));
        infoset->SetLabel(Label());
        for (int act = 1; act <= infoset->NumActions(); ++act) {
          infoset->GetAction(act)->SetLabel(Label());
          if (player->IsChance() && Pick(2) == 0) {
            // Probabilities are drawn from the payoff texts, so they may be negative and need not
            // add up to one. The tests ask that they come back unchanged, not that they make
            // sense.
            infoset->SetActionProb(act, Payoff());
          }
        }
      }
      node->SetLabel(Label());
      for (int child = 1; child <= node->NumChildren(); ++child) {
        leaves.push_back(node->GetChild(child));
      }
    }
    for (GameNode leaf : leaves) {
      // About two leaves in three get an outcome, drawn with repetition, so some outcomes are
      // shared and others may stay unused.
      if (game->NumOutcomes() > 0 && Pick(3) > 0) {
        leaf->SetOutcome(game->GetOutcome(1 + Pick(game->NumOutcomes())));
      }
    }
    // The moves were made in random order, while ExpectSameTree compares set numbers with those of
    // the reread game, so the numbering is settled before the game is handed out.
    game->Canonicalize();
    return game;
  }

private:
  std::mt19937 m_random;

  // Gives 0 to p_count - 1; p_count must be positive. The remainder is taken unsigned, so it
  // cannot be negative.
  int Pick(int p_count) { return static_cast<int>(m_random() % static_cast<unsigned>(p_count)); }
  std::string Label() {
    // Joining up to three pieces puts backslashes beside quotes and at the end of labels. Braces,
    // commas, "p" and digits look like file syntax and must stay plain text inside the quotes.
    static const char *const pieces[] = {"",  "a", "\"", "\\",       "\\\"", " ", "\n", "\t",
                                         "{", "}", ",",  "\xC3\xA9", "p",    "1", "\\x"};
    std::string label;
    for (int i = Pick(4); i > 0; --i) {
      label += pieces[Pick(sizeof(pieces) / sizeof(pieces[0]))];
    }
    return label;
  }
  std::string Payoff() {
    // Includes an unreduced fraction, exponents and a trailing point, spellings that would be lost
    // if the writer printed values instead of the texts.
    static const char *const payoffs[] = {"0",   "1",       "-2",  "3/4", "-6/8",
                                          "0.5", "1.25e-2", "7e3", "5."};
    return payoffs[Pick(sizeof(payoffs) / sizeof(payoffs[0]))];
  }
};

// Node by node in preorder: everything the tree format carries. Outcome
// numbers are not compared: the reader numbers outcomes by first use.
void ExpectSameTree(const Game &p_a, const Game &p_b) {
  // A failed ASSERT leaves only this function; the calling test goes on with its next check.
  ASSERT_EQ(p_a->GetTitle(), p_b->GetTitle());
  ASSERT_EQ(p_a->GetComment(), p_b->GetComment());
  ASSERT_EQ(p_a->NumPlayers(), p_b->NumPlayers());
  for (int pl = 1; pl <= p_a->NumPlayers(); ++pl) {
    ASSERT_EQ(p_a->GetPlayer(pl)->GetLabel(), p_b->GetPlayer(pl)->GetLabel());
  }
  std::vector<std::pair<GameNode, GameNode>> pending{{p_a->GetRoot(), p_b->GetRoot()}};
  while (!pending.empty()) {
    GameNode a = pending.back().first, b = pending.back().second;
    pending.pop_back();
    ASSERT_EQ(a->GetLabel(), b->GetLabel());
    ASSERT_EQ(a->NumChildren(), b->NumChildren());
    GameOutcome oa = a->GetOutcome(), ob = b->GetOutcome();
    // Compares only whether both nodes have an outcome, which also makes it right to follow ob
    // once oa is known to be set.
    ASSERT_EQ(!oa, !ob);
    if (oa) {
      ASSERT_EQ(oa->GetLabel(), ob->GetLabel());
      for (int pl = 1; pl <= p_a->NumPlayers(); ++pl) {
        // The cast compares spellings, not values: 3/4 and 0.75 would count as different.
        ASSERT_EQ(static_cast<const std::string &>(oa->GetPayoff(pl)),
                  static_cast<const std::string &>(ob->GetPayoff(pl)));
      }
    }
    // A terminal node has no information set to compare, so it must be left before the lines
    // below.
    if (a->NumChildren() == 0) {
      continue;
    }
    GameInfoset sa = a->GetInfoset(), sb = b->GetInfoset();
    ASSERT_EQ(sa->GetPlayer()->GetNumber(), sb->GetPlayer()->GetNumber());
    ASSERT_EQ(sa->GetNumber(), sb->GetNumber());
    ASSERT_EQ(sa->NumMembers(), sb->NumMembers());
    ASSERT_EQ(sa->GetLabel(), sb->GetLabel());
    for (int act = 1; act <= sa->NumActions(); ++act) {
      ASSERT_EQ(sa->GetAction(act)->GetLabel(), sb->GetAction(act)->GetLabel());
      if (sa->IsChanceInfoset()) {
        ASSERT_EQ(static_cast<const std::string &>(sa->GetActionProb(act)),
                  static_cast<const std::string &>(sb->GetActionProb(act)));
      }
    }
    // Pushed from last to first so that the first child is popped next, which keeps the walk in
    // preorder.
    for (int child = a->NumChildren(); child >= 1; --child) {
      pending.emplace_back(a->GetChild(child), b->GetChild(child));
    }
  }
}

TEST(FileWriter, RandomTreesRoundTrip) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Game game = RandomTreeBuilder(seed).Build();
    Game back = Read(Efg(game));
    ExpectSameTree(game, back);
    ExpectSameTree(game, game->Copy());
    // The text is a fixed point from the first writing on, whatever order
    // the outcomes were made in.
    const std::string efg = Efg(back);
    // The game numbers its outcomes by creation and the reread one by first use. Their texts agree
    // only if the writer numbers outcomes as it meets them.
    EXPECT_EQ(Efg(game), efg);
    EXPECT_EQ(Efg(Read(efg)), efg);
    // A game without players has no table text to compare, as the table writer refuses it.
    if (game->NumPlayers() > 0) {
      game->BuildComputedValues();
      back->BuildComputedValues();
      const std::string nfg = Nfg(game);
      EXPECT_EQ(Nfg(back), nfg);
      // The payoff list reads as a table that writes and reads back alike.
      Game table = Read(nfg);
      // The first table text is a payoff list, while the reread table has outcomes to list, so the
      // comparison starts from the table's own text.
      EXPECT_EQ(Nfg(Read(Nfg(table))), Nfg(table));
    }
  }
}

// The direct copy of every subtree is the game its text reads back as: the
// same tree, sets numbered alike, outcomes made in the same order, the
// same text.
TEST(FileCopy, SubtreeCopyIsTheSubtreeReadBack) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Game game = RandomTreeBuilder(seed).Build();
    std::vector<GameNode> nodes{game->GetRoot()};
    // The list grows while it is walked, so the loop goes by index and reads the size anew each
    // time. It ends with every node of the tree, leaves included.
    for (size_t i = 0; i < nodes.size(); ++i) {
      for (int child = 1; child <= nodes[i]->NumChildren(); ++child) {
        nodes.push_back(nodes[i]->GetChild(child));
      }
    }
    for (const GameNode &node : nodes) {
      std::ostringstream text;
      game->WriteEfgFile(text, node);
      const Game back = Read(text.str());
      const Game copy = game->CopySubtree(node);
      ExpectSameTree(back, copy);
      EXPECT_EQ(Efg(copy), Efg(back));
      ASSERT_EQ(copy->NumNodes(), back->NumNodes());
      ASSERT_EQ(copy->NumOutcomes(), back->NumOutcomes());
      for (int pl = 1; pl <= back->NumPlayers(); ++pl) {
        EXPECT_EQ(copy->GetPlayer(pl)->NumInfosets(), back->GetPlayer(pl)->NumInfosets());
      }
      // A second walk for the outcome numbers, which ExpectSameTree leaves out. The order of the
      // visits does not matter here.
      std::vector<std::pair<GameNode, GameNode>> pending{{back->GetRoot(), copy->GetRoot()}};
      while (!pending.empty()) {
        const GameNode a = pending.back().first, b = pending.back().second;
        pending.pop_back();
        const GameOutcome oa = a->GetOutcome(), ob = b->GetOutcome();
        // Outcomes are numbered from 1, so 0 can stand for a node without one.
        EXPECT_EQ(oa ? oa->GetNumber() : 0, ob ? ob->GetNumber() : 0);
        for (int child = 1; child <= a->NumChildren(); ++child) {
          pending.emplace_back(a->GetChild(child), b->GetChild(child));
        }
      }
    }
  }
  Game other = RandomTreeBuilder(1).Build();
  // The temporary game lives until the end of the full expression, so its root is still valid
  // during the call.
  EXPECT_THROW(other->CopySubtree(RandomTreeBuilder(2).Build()->GetRoot()), MismatchException);
  EXPECT_THROW(BuildGoldenTable()->CopySubtree(other->GetRoot()), UndefinedException);
}

TEST(FileCopy, TableCopyIsEqualAndIndependent) {
  Game game = BuildGoldenTable();
  Game copy = game->Copy();
  EXPECT_EQ(Nfg(copy), Nfg(game));
  // Only the copy is changed. If the two games shared outcomes or players, the new labels would
  // show up in the original's text below.
  copy->GetOutcome(1)->SetLabel("changed");
  copy->GetPlayer(1)->SetLabel("changed");
  EXPECT_EQ(Nfg(game), Golden("table.nfg"));
}

TEST(FileCopy, TreeCopyIsEqualAndIndependent) {
  Game game = BuildGoldenTree();
  Game copy = game->Copy();
  EXPECT_EQ(Efg(copy), Golden("tree.efg"));
  // The original never had its computed values built, and copying must not build them on the side.
  EXPECT_FALSE(copy->HasComputedValues());
  // In the original, a2 shares an information set with a1, so a set shared between the games would
  // lose a member and change the original's text.
  copy->GetRoot()->GetChild(2)->DeleteTree();
  EXPECT_EQ(Efg(game), Golden("tree.efg"));
}

} // namespace
