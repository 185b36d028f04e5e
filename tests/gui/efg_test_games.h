// Games of the tree view's tests and demo, written for them, and a node
// by its number.

#ifndef ZELVON_TESTS_GUI_EFG_TEST_GAMES_H
#define ZELVON_TESTS_GUI_EFG_TEST_GAMES_H

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "gui/gamedoc.h"
#include "libzelvon/game.h"
#include "../tools/common/test_games.h"

namespace efgtest {

using namespace Zelvon;

// Player 1 moves (L, R), then player 2 (l, r) without seeing it.
inline Game SmallTree() {
  return CliTest::ReadGameText("EFG 2 R \"Small\" { \"P1\" \"P2\" }\n\"\"\n\n"
                               "p \"\" 1 1 \"\" { \"L\" \"R\" } 0\n"
                               "p \"\" 2 1 \"\" { \"l\" \"r\" } 0\n"
                               "t \"\" 1 \"\" { 3, 1 }\n"
                               "t \"\" 2 \"\" { 0, 0 }\n"
                               "p \"\" 2 1 \"\" { \"l\" \"r\" } 0\n"
                               "t \"\" 3 \"\" { 0, 0 }\n"
                               "t \"\" 4 \"\" { 1, 3 }\n");
}

// Chance deals High or Low (1/2 each); Alice, who sees the card, raises or
// folds; Bob, who does not, calls or passes after a raise: his information
// set spans both branches of chance. Alice's nodes carry an ante outcome
// (interior outcomes), entered as fractions.
inline Game PokerTree() {
  Game game = new GameRep();
  game->SetTitle("One-card poker");
  GamePlayer alice = game->NewPlayer(), bob = game->NewPlayer();
  alice->SetLabel("Alice");
  bob->SetLabel("Bob");
  GameNode root = game->GetRoot();
  GameInfoset deal = root->AppendMove(game->GetChance(), 2);
  deal->GetAction(1)->SetLabel("High");
  deal->GetAction(2)->SetLabel("Low");
  deal->SetActionProb(1, "1/2");
  deal->SetActionProb(2, "1/2");
  GameOutcome ante = game->NewOutcome();
  ante->SetLabel("Ante");
  ante->SetPayoff(1, "-1/2");
  ante->SetPayoff(2, "1/2");
  GameInfoset bobSet;
  for (int card = 1; card <= 2; card++) {
    GameNode node = root->GetChild(card);
    node->SetOutcome(ante);
    GameInfoset aliceSet = node->AppendMove(alice, 2);
    aliceSet->GetAction(1)->SetLabel("Raise");
    aliceSet->GetAction(2)->SetLabel("Fold");
    GameNode raised = node->GetChild(1);
    if (!bobSet) {
      bobSet = raised->AppendMove(bob, 2);
      bobSet->GetAction(1)->SetLabel("Call");
      bobSet->GetAction(2)->SetLabel("Pass");
    } else {
      raised->AppendMove(bobSet);
    }
    auto outcome = [&](const GameNode &p_node, const std::string &p_a, const std::string &p_b) {
      GameOutcome o = game->NewOutcome();
      o->SetPayoff(1, p_a);
      o->SetPayoff(2, p_b);
      p_node->SetOutcome(o);
    };
    outcome(raised->GetChild(1), (card == 1) ? "2" : "-2", (card == 1) ? "-2" : "2");
    outcome(raised->GetChild(2), "1", "-1");
    outcome(node->GetChild(2), "-1/2", "1/2");
  }
  game->Canonicalize();
  return game;
}

// Player 1 chooses L or R at the root; after L player 2 moves at once,
// after R chance moves first and player 2 moves below it: player 2's one
// information set has members on levels 1 and 2. Player 1 moves again in
// one set after both of player 2's choices on the left (two members on
// one level).
inline Game LevelsTree() {
  Game game = new GameRep();
  GamePlayer p1 = game->NewPlayer(), p2 = game->NewPlayer();
  p1->SetLabel("Player 1");
  p2->SetLabel("Player 2");
  GameNode root = game->GetRoot();
  GameInfoset first = root->AppendMove(p1, 2);
  first->GetAction(1)->SetLabel("L");
  first->GetAction(2)->SetLabel("R");
  GameInfoset answer = root->GetChild(1)->AppendMove(p2, 2);
  answer->GetAction(1)->SetLabel("l");
  answer->GetAction(2)->SetLabel("r");
  GameInfoset nature = root->GetChild(2)->AppendMove(game->GetChance(), 2);
  nature->SetActionProb(1, "1/3");
  nature->SetActionProb(2, "2/3");
  root->GetChild(2)->GetChild(1)->AppendMove(answer);
  GameInfoset again = root->GetChild(1)->GetChild(1)->AppendMove(p1, 2);
  root->GetChild(1)->GetChild(2)->AppendMove(again);
  again->GetAction(1)->SetLabel("a");
  again->GetAction(2)->SetLabel("b");
  game->Canonicalize();
  return game;
}

// A chain of p_moves moves of one player, two actions each, the game going
// on after the first: p_moves sets and 2 p_moves + 1 nodes. With
// p_outcomes, the second child of each move has an outcome of its own
// (no payoffs).
inline Game Chain(int p_moves, bool p_outcomes = false) {
  Game game = new GameRep();
  GamePlayer player = game->NewPlayer();
  GameNode node = game->GetRoot();
  for (int i = 0; i < p_moves; i++) {
    node->AppendMove(player, 2);
    if (p_outcomes) {
      node->GetChild(2)->SetOutcome(game->NewOutcome());
    }
    node = node->GetChild(1);
  }
  game->Canonicalize();
  return game;
}

// A random tree of about p_nodes nodes (fixed seed): moves of two to three
// actions for three players and chance, every third personal move joining
// an earlier information set of its player with as many actions, outcomes
// at every terminal node with small integer and fractional payoffs. With
// p_maxMembers, a set of that many members takes no more.
inline Game RandomTree(int p_nodes, unsigned p_seed = 7,
                       int p_maxMembers = std::numeric_limits<int>::max()) {
  std::mt19937 random(p_seed);
  Game game = new GameRep();
  for (int pl = 1; pl <= 3; pl++) {
    game->NewPlayer()->SetLabel("P" + std::to_string(pl));
  }
  std::vector<GameNode> open{game->GetRoot()};
  int count = 1;
  std::vector<std::vector<GameInfoset>> sets(4);
  size_t next = 0;
  while (next < open.size() && count < p_nodes) {
    GameNode node = open[next++];
    const int actions = 2 + static_cast<int>(random() % 2);
    const int who = static_cast<int>(random() % 4);
    GameInfoset set;
    if (who > 0 && random() % 3 == 0) {
      for (const GameInfoset &s : sets[who]) {
        if (s->NumActions() == actions && s->NumMembers() < p_maxMembers) {
          set = s;
        }
      }
    }
    if (set) {
      node->AppendMove(set);
    } else {
      set = node->AppendMove((who == 0) ? game->GetChance() : game->GetPlayer(who), actions);
      sets[who].push_back(set);
      for (int a = 1; a <= actions; a++) {
        set->GetAction(a)->SetLabel(std::string(1, static_cast<char>('a' + a - 1)));
      }
    }
    for (int a = 1; a <= actions; a++) {
      open.push_back(node->GetChild(a));
    }
    count += actions;
  }
  for (const GameNode &node : open) {
    if (node->IsTerminal()) {
      GameOutcome o = game->NewOutcome();
      for (int pl = 1; pl <= 3; pl++) {
        const int v = static_cast<int>(random() % 7) - 3;
        o->SetPayoff(pl, (random() % 4 == 0) ? std::to_string(v) + "/2" : std::to_string(v));
      }
      node->SetOutcome(o);
    }
  }
  game->Canonicalize();
  return game;
}

// Two rounds of strict dominance: player 2's Out is dominated by In at
// either node of her set, and then player 1's D; chance moves in between.
inline Game DominanceTree() {
  Game game = new GameRep();
  GamePlayer p1 = game->NewPlayer(), p2 = game->NewPlayer();
  p1->SetLabel("Ann");
  p2->SetLabel("Ben");
  GameNode root = game->GetRoot();
  GameInfoset first = root->AppendMove(p1, 2);
  first->GetAction(1)->SetLabel("U");
  first->GetAction(2)->SetLabel("D");
  GameInfoset nature = root->GetChild(1)->AppendMove(game->GetChance(), 2);
  nature->SetActionProb(1, "1/2");
  nature->SetActionProb(2, "1/2");
  GameInfoset answer = root->GetChild(1)->GetChild(1)->AppendMove(p2, 2);
  root->GetChild(1)->GetChild(2)->AppendMove(answer);
  answer->GetAction(1)->SetLabel("In");
  answer->GetAction(2)->SetLabel("Out");
  const char *const payoffs[][2] = {{"3", "2"}, {"0", "1"}, {"2", "1"}, {"1", "0"}};
  int k = 0;
  for (int c = 1; c <= 2; c++) {
    for (int a = 1; a <= 2; a++, k++) {
      GameOutcome o = game->NewOutcome();
      o->SetPayoff(1, payoffs[k][0]);
      o->SetPayoff(2, payoffs[k][1]);
      root->GetChild(1)->GetChild(c)->GetChild(a)->SetOutcome(o);
    }
  }
  // D: 1 for Ann whatever Ben does, against 5/2 after U and In.
  GameOutcome down = game->NewOutcome();
  down->SetPayoff(1, "1");
  down->SetPayoff(2, "3");
  root->GetChild(2)->SetOutcome(down);
  game->Canonicalize();
  return game;
}

// The node with a number in preorder; null when there is none.
inline GameNode NodeNumbered(const Game &p_game, int p_number) {
  return zlwFindNode(p_game->GetRoot(), p_number);
}

} // namespace efgtest

#endif // ZELVON_TESTS_GUI_EFG_TEST_GAMES_H
