// Analysis outputs: solver result lines accepted and ignored, the text of
// every displayed quantity, the mixed versions of behaviour profiles, and
// the analysis element of a workbook.

#include <cmath>

#include "doc_test_util.h"

using namespace zlwtest;

namespace {

// Each test makes a document from a small sample game, feeds solver result lines to a list through
// AddOutput and compares the texts its getters return or Save writes. Profiles, players, actions
// and strategies count from 1, and profile index -1 stands for the list's current profile, which a
// newly accepted line becomes.
class AnalysisTest : public DocumentTest {
protected:
  // T sets the arithmetic: Rational lists keep fractions exact, double lists round. p_behav says
  // whether the numbers of a line are action probabilities (true) or strategy probabilities
  // (false).
  template <class T>
  std::unique_ptr<zlwAnalysisProfileList<T>> List(zlwGameDocument *p_doc, bool p_behav) {
    return std::make_unique<zlwAnalysisProfileList<T>>(p_doc, p_behav);
  }

  // The four components of profile p_index of a list of TwoByTwoTree.
  static std::vector<std::string> Components(const zlwAnalysisOutput &p_list, int p_index) {
    // Actions are numbered through the whole game here, so 1 and 2 belong to player 1's set and 3
    // and 4 to player 2's. The result has the order of the fields in a result line.
    std::vector<std::string> texts;
    for (int a = 1; a <= 4; a++) {
      texts.push_back(p_list.GetActionProb(a, p_index));
    }
    return texts;
  }

  static std::string SavedText(const zlwAnalysisOutput &p_list) {
    std::ostringstream stream;
    p_list.Save(stream);
    return stream.str();
  }

  // A node of the tree by its number.
  static GameNode Node(const zlwGameDocument *p_doc, int p_number) {
    return zlwFindNode(p_doc->GetGame()->GetRoot(), p_number);
  }
};

TEST_F(AnalysisTest, ResultLinesAcceptedAndIgnored) {
  struct Case {
    const char *line;
    std::vector<std::string> components; // empty: the line is ignored
  };
  // The empty second field in "NE,1,,1/2,1/2" has to read as 0 to match this.
  const std::vector<std::string> half{"1", "0", "1/2", "1/2"};
  const Case cases[] = {
      {"NE,1,0,1/2,1/2", half},
      {"NE,1,0,1/2,1/2,", half},
      {"NE,1,,1/2,1/2", half},
      {"NE, 1, 0, 0.5, 0.5", half},
      {"NE,1,0,1/2,1/2\r", half},
      {"NE,1,0,1/2,1/2\r\n", half},
      {"NE,1,0,1/2,1e-1", {"1", "0", "1/2", Zelvon::ToText(Zelvon::Rational(0.1))}},
      {"NE,1,0,1/2", {}},
      {"NE,1,0,1/2,1/2,0", {}},
      // The tokenizer returns no empty field at the end of a line.
      {"NE,1,0,1/2,1/2,,", half},
      {"ne,1,0,1/2,1/2", {}},
      {" NE,1,0,1/2,1/2", {}},
      {"NE ,1,0,1/2,1/2", {}},
      {"start,1,0,1/2,1/2", {}},
      {"", {}},
      {"NE", {}},
      {"NE,1,0,x,1/2", {}},
      {"NE,1,0,1/2,1/2x", {}},
      {"NE,nan,0,1/2,1/2", {}},
      {"NE,1,0,inf,1/2", {}},
      {"NE,1,0,-inf,1/2", {}},
      {"NE,1,0,1e999,1/2", {}},
      {"NE,1/0,0,1/2,1/2", {}},
      // A field is a number as a whole, as the logit branch reads its fields.
      {"NE,1,0,0.5abc,0.5", {}},
      {"NE,1,0,0.5,0.5e", {}},
      {"NE,1,0,0.5 ,0.5", {}},
      {"NE,1,0,+0.5,.5", half},
  };
  zlwGameDocument *doc = NewDocument(TwoByTwoTree());
  auto list = List<Zelvon::Rational>(doc, true);
  // One list takes all the lines in turn, so this running count is both the expected number of
  // profiles and the expected current one. Inserting a case needs no other number changed.
  int accepted = 0;
  for (const Case &c : cases) {
    list->AddOutput(wxString::FromUTF8(c.line));
    if (c.components.empty()) {
      EXPECT_EQ(list->NumProfiles(), accepted) << "ignored: " << c.line;
      // An ignored line must also leave the selection on the last accepted profile.
      EXPECT_EQ(list->GetCurrent(), accepted) << c.line;
    } else {
      accepted++;
      EXPECT_EQ(list->NumProfiles(), accepted) << "accepted: " << c.line;
      EXPECT_EQ(list->GetCurrent(), accepted) << c.line;
      EXPECT_EQ(Components(*list, -1), c.components) << c.line;
    }
  }
}

TEST_F(AnalysisTest, FloatingPointListsRefuseValuesNoDoubleHolds) {
  zlwGameDocument *doc = NewDocument(TwoByTwoTree());
  // The digit 1 and 400 zeros, 10^400, lies far above the largest double, about 1.8e308, but is an
  // ordinary integer for a Rational.
  const std::string huge = "1" + std::string(400, '0');
  auto exact = List<Zelvon::Rational>(doc, true);
  auto real = List<double>(doc, true);
  // The two lists are different instantiations of the template, so both are cast to their common
  // base for one loop to feed them the same lines.
  for (zlwAnalysisOutput *list : {static_cast<zlwAnalysisOutput *>(exact.get()),
                                  static_cast<zlwAnalysisOutput *>(real.get())}) {
    list->AddOutput("NE," + huge + ",0,1,0");
    // Both extremes still fit a double: 1e308 is just below the maximum and 1e-320 is subnormal
    // but not zero. That the numbers do not sum to one is no reason for refusal.
    list->AddOutput("NE,1e308,0,1e-320,0");
  }
  EXPECT_EQ(exact->NumProfiles(), 2);
  EXPECT_EQ(exact->GetActionProb(1, 1), huge);
  EXPECT_EQ(real->NumProfiles(), 1) << "an integer beyond every double is no value";
  // Profile 1 of the floating-point list is the second line, as the first was refused.
  EXPECT_EQ(real->GetActionProb(3, 1), Zelvon::ToText(1e-320, 4));
}

TEST_F(AnalysisTest, NumbersOfTheLineAreExactOrNearestDoubles) {
  zlwGameDocument *doc = NewDocument(HostileTable());
  auto real = List<double>(doc, false);
  real->AddOutput("NE,1/3,2/3,1/2,1/2");
  auto exact = List<Zelvon::Rational>(doc, false);
  exact->AddOutput("NE,0.1,0.9,0.5,0.5");
  ASSERT_EQ(real->NumProfiles(), 1);
  ASSERT_EQ(exact->NumProfiles(), 1);
  // The newlines on both sides make the match cover the whole line of numbers, so extra digits or
  // fields would fail it.
  EXPECT_NE(SavedText(*real).find("\n0.3333333333333333,0.6666666666666666,0.5,0.5\n"),
            std::string::npos)
      << SavedText(*real);
  // A decimal passes through a double on its way to a Rational, so the expected text comes from
  // the same conversion and is not written as 1/10. 0.5 is a double exactly and therefore gives
  // 1/2 below.
  EXPECT_EQ(exact->GetStrategyProb(1, 1), Zelvon::ToText(Zelvon::Rational(0.1)));
  EXPECT_EQ(exact->GetStrategyProb(2, 1), Zelvon::ToText(Zelvon::Rational(0.9)));
  EXPECT_EQ(exact->GetStrategyProb(3, 1), "1/2");
}

TEST_F(AnalysisTest, TextsOfExactValues) {
  zlwGameDocument *doc = NewDocument(TwoByTwoTree());
  auto list = List<Zelvon::Rational>(doc, true);
  list->AddOutput("NE,1,0,1/8,7/8");
  // Against player 1's first action, player 2's two actions pay player 1 1 and -1, so the payoff
  // is 1/8 * 1 + 7/8 * (-1) = -3/4.
  EXPECT_EQ(list->GetPayoff(1, -1), "-3/4");
  EXPECT_EQ(list->GetPayoff(2, 1), "3/4");
  EXPECT_EQ(list->GetActionProb(1, -1), "1");
  EXPECT_EQ(list->GetActionProb(2, -1), "0");
  // With a node given, the action number counts within that node's set: action 1 here is action 3
  // of the whole game.
  EXPECT_EQ(list->GetActionProb(Node(doc, 2), 1, -1), "1/8");
  // The action is played with probability 1, so its value equals the payoff of the profile.
  EXPECT_EQ(list->GetActionValue(Node(doc, 1), 1, -1), "-3/4");
  doc->GetStyle().SetNumDecimals(1);
  EXPECT_EQ(list->GetPayoff(1, -1), "-3/4") << "exact lists ignore the decimals";
  // Numbers outside their ranges give the empty text.
  for (int index : {-2, 0, 2}) {
    EXPECT_EQ(list->GetPayoff(1, index), "") << index;
    EXPECT_EQ(list->GetActionProb(1, index), "") << index;
  }
  for (int player : {0, 3}) {
    EXPECT_EQ(list->GetPayoff(player, -1), "");
    EXPECT_EQ(list->GetNodeValue(Node(doc, 1), player, -1), "");
  }
  EXPECT_EQ(list->GetActionProb(0, -1), "");
  EXPECT_EQ(list->GetActionProb(5, -1), "");
  EXPECT_EQ(list->GetActionProb(Node(doc, 2), 3, -1), "");
  EXPECT_EQ(list->GetActionValue(Node(doc, 2), 0, -1), "");
  // Selecting a profile that does not exist is allowed; -1 then refers to nothing and the getters
  // return the empty text.
  list->SetCurrent(7);
  EXPECT_EQ(list->GetPayoff(1, -1), "");
}

TEST_F(AnalysisTest, TextsOfFloatingPointValuesFollowTheDocumentsDecimals) {
  zlwGameDocument *doc = NewDocument(HostileTable());
  auto list = List<double>(doc, false);
  list->AddOutput("NE,1/3,2/3,1,0");
  list->AddOutput("NE,-0.00001,1.00001,1,0");
  EXPECT_EQ(list->GetStrategyProb(1, 1), "0.3333");
  EXPECT_EQ(list->GetStrategyProb(2, 1), "0.6667");
  EXPECT_EQ(list->GetStrategyProb(3, 1), "1.0000");
  EXPECT_EQ(list->GetStrategyProb(4, 1), "0.0000");
  // The sign outlives the rounding: -0.00001 has no nonzero digit in four decimals but is still
  // shown as negative.
  EXPECT_EQ(list->GetStrategyProb(1, 2), "-0.0000");
  // Row's strategies against the column player's L, and the reverse.
  EXPECT_EQ(list->GetStrategyValue(1, 1), "1.0000");
  EXPECT_EQ(list->GetStrategyValue(2, 1), "0.5000");
  EXPECT_EQ(list->GetStrategyValue(3, 1), "-1.3333");
  // The payoff is the mean of the two strategy values above: 1/3 * 1 + 2/3 * 0.5 = 0.6667.
  EXPECT_EQ(list->GetPayoff(1, 1), "0.6667");
  // The texts are made when asked for, so the new number of decimals shows in the existing list
  // without adding the profiles again.
  doc->GetStyle().SetNumDecimals(2);
  EXPECT_EQ(list->GetStrategyProb(1, 1), "0.33");
  EXPECT_EQ(list->GetStrategyProb(2, 1), "0.67");
  EXPECT_EQ(list->GetStrategyProb(3, 1), "1.00");
  EXPECT_EQ(list->GetStrategyProb(4, 1), "0.00");
  EXPECT_EQ(list->GetStrategyProb(5, 1), "");
  EXPECT_EQ(list->GetStrategyValue(5, 1), "");
}

TEST_F(AnalysisTest, NodeTextsAtChanceTerminalAndUnreachedNodes) {
  zlwGameDocument *doc = NewDocument(HostileTree());
  const Game game = doc->GetGame();
  const GameNode root = game->GetRoot();
  const GameNode left = root->GetChild(1), answer = left->GetChild(1);
  const GameNode terminal = answer->GetChild(1);
  auto list = List<Zelvon::Rational>(doc, true);

  // An empty list: the stored chance probabilities, and nothing else.
  EXPECT_EQ(list->GetActionProb(root, 1, -1), "1/3");
  EXPECT_EQ(list->GetActionProb(root, 2, -1), "2/3");
  EXPECT_EQ(list->GetRealizProb(root, -1), "");
  EXPECT_EQ(list->GetActionProb(left, 1, -1), "");
  EXPECT_EQ(list->GetPayoff(1, -1), "");

  // Player 1 never takes the action that leads to player 2.
  list->AddOutput("NE,0,1,1/4,3/4");
  EXPECT_EQ(list->GetRealizProb(root, -1), "1");
  EXPECT_EQ(list->GetBeliefProb(root, -1), "1");
  EXPECT_EQ(list->GetInfosetProb(root, -1), "1");
  // A chance node has no player of its own to take a value for, so the text is empty rather than
  // "*".
  EXPECT_EQ(list->GetInfosetValue(root, -1), "");
  EXPECT_EQ(list->GetActionValue(root, 1, -1), "");
  EXPECT_EQ(list->GetActionProb(root, 1, -1), "1/3");
  // The set is reached with probability 1 but this node only through the chance action of 1/3, so
  // the belief is (1/3) / 1.
  EXPECT_EQ(list->GetBeliefProb(left, -1), "1/3");
  EXPECT_EQ(list->GetInfosetProb(left, -1), "1");
  // "*" marks an undefined quantity, unlike the empty text for one that does not apply. The set
  // has probability 0, so a belief in it would be 0/0, while its action probabilities are given by
  // the profile and stay defined.
  EXPECT_EQ(list->GetBeliefProb(answer, -1), "*");
  EXPECT_EQ(list->GetInfosetValue(answer, -1), "*");
  EXPECT_EQ(list->GetActionValue(answer, 1, -1), "*");
  EXPECT_EQ(list->GetInfosetProb(answer, -1), "0");
  EXPECT_EQ(list->GetActionProb(answer, 2, -1), "3/4");
  EXPECT_EQ(list->GetRealizProb(answer, -1), "0");
  // A terminal node belongs to no information set and has no actions, so only its realization
  // probability and node value have a text.
  for (const std::string &text :
       {list->GetBeliefProb(terminal, -1), list->GetInfosetProb(terminal, -1),
        list->GetInfosetValue(terminal, -1), list->GetActionValue(terminal, 1, -1),
        list->GetActionProb(terminal, 1, -1)}) {
    EXPECT_EQ(text, "");
  }
  EXPECT_EQ(list->GetRealizProb(terminal, -1), "0");
  EXPECT_EQ(list->GetNodeValue(terminal, 1, -1), "7/2") << "outcomes on the path count";

  // Player 2 gives no action a positive probability: undefined there.
  list->AddOutput("NE,1,0,0,0");
  EXPECT_EQ(list->GetActionProb(answer, 1, -1), "*");
  // The same action by its number in the whole game must give the same mark, while player 1's
  // actions keep their numbers.
  EXPECT_EQ(list->GetActionProb(3, -1), "*");
  EXPECT_EQ(list->GetActionProb(1, -1), "1");
  EXPECT_EQ(list->GetActionProb(answer, 1, 1), "1/4") << "an earlier profile by number";
}

TEST_F(AnalysisTest, BehaviourListsCarryMixedVersionsOnceTheStrategicFormExists) {
  zlwGameDocument *doc = NewDocument(TwoByTwoTree());
  auto list = List<Zelvon::Rational>(doc, true);
  list->AddOutput("NE,1,0,1/8,7/8");
  EXPECT_EQ(list->GetStrategyProb(3, 1), "") << "no strategies yet";
  // The document's strategic form must come first, since the list's mixed versions are profiles
  // over its strategies.
  doc->BuildNfg();
  list->BuildNfg();
  EXPECT_EQ(list->GetStrategyProb(3, 1), "1/8");
  list->AddOutput("NE,0,1,1,0");
  EXPECT_EQ(list->GetStrategyProb(2, 2), "1") << "appended with the behaviour profile";
  // Strategy 1 has probability 0 in this profile, yet has a value: what it would earn against
  // player 2's first strategy, played for certain.
  EXPECT_EQ(list->GetStrategyValue(1, 2), "1");
  list->BuildNfg();
  EXPECT_EQ(list->GetStrategyProb(3, 1), "1/8") << "built anew, not appended";
  // Two behaviour profiles give two mixed ones; had the second build appended, a third would
  // answer here.
  EXPECT_EQ(list->GetStrategyProb(1, 3), "");
}

TEST_F(AnalysisTest, MixedListsOnATreeCarryBehaviourVersions) {
  zlwGameDocument *doc = NewDocument(TwoByTwoTree());
  auto list = List<Zelvon::Rational>(doc, false);
  list->AddOutput("NE,1,0,1/8,7/8");
  EXPECT_EQ(list->NumProfiles(), 0) << "no strategic form: the line cannot be read";
  doc->BuildNfg();
  list->AddOutput("NE,1,0,1/8,7/8");
  EXPECT_FALSE(list->IsBehavior());
  EXPECT_EQ(list->NumProfiles(), 1);
  EXPECT_EQ(list->GetCurrent(), 1);
  EXPECT_EQ(list->GetPayoff(1, -1), "-3/4");
  // The mixed profile is turned into action probabilities on the tree: strategy 4 with 7/8 becomes
  // action 2 at player 2's node.
  EXPECT_EQ(list->GetActionProb(Node(doc, 2), 2, -1), "7/8");
  EXPECT_EQ(list->GetStrategyProb(4, -1), "7/8");
  list->BuildNfg();
  EXPECT_EQ(list->GetStrategyProb(4, -1), "7/8") << "the solver's own mixed profiles stay";
}

TEST_F(AnalysisTest, ClearKeepsTheTexts) {
  zlwGameDocument *doc = NewDocument(TwoByTwoTree());
  auto list = List<double>(doc, true);
  list->SetDescription("two");
  list->SetCommand("zelvon-lcp");
  list->AddOutput("NE,1,0,1,0");
  list->Clear();
  EXPECT_EQ(list->NumProfiles(), 0);
  EXPECT_EQ(list->GetCurrent(), 0);
  EXPECT_EQ(list->GetDescription(), "two");
  EXPECT_EQ(list->GetCommand(), "zelvon-lcp");
  EXPECT_TRUE(list->IsBehavior());
}

TEST_F(AnalysisTest, SavedElements) {
  zlwGameDocument *table = NewDocument(HostileTable());
  auto exact = List<Zelvon::Rational>(table, false);
  exact->SetDescription(wxString::FromUTF8("Nash <&> \xC3\xA9  two\nlines"));
  exact->AddOutput("NE,2/3,1/3,1,0");
  // A single space is kept, but each space of a run and the line break inside the text become
  // character references. The plain newlines around the text are layout of the element.
  EXPECT_EQ(SavedText(*exact), "<analysis type=\"list\">\n<description>\n"
                               "Nash &lt;&amp;&gt; \xC3\xA9&#32;&#32;two&#10;lines\n"
                               "</description>\n"
                               "<profile type=\"mixed\">\n2/3,1/3,1,0\n</profile>\n"
                               "</analysis>\n");
  auto real = List<double>(table, false);
  // 0.30000000000000004 is the double next to the one written 0.3, so dropping digits would save a
  // different number.
  real->AddOutput("NE,0.123456789,1e-7,0.30000000000000004,1");
  EXPECT_NE(SavedText(*real).find("\n0.123456789,1e-07,0.30000000000000004,1\n"), std::string::npos)
      << "the shortest text that reads back as the same double";

  // A tree's lists store behaviour profiles, also when computed as mixed.
  zlwGameDocument *tree = NewDocument(TwoByTwoTree());
  // Without the strategic form the mixed list would ignore the line below and have no profile to
  // save.
  tree->BuildNfg();
  auto mixed = List<Zelvon::Rational>(tree, false);
  mixed->AddOutput("NE,1,0,1/8,7/8");
  EXPECT_NE(SavedText(*mixed).find("<profile type=\"behav\">\n1,0,1/8,7/8\n</profile>"),
            std::string::npos);
}

} // namespace
