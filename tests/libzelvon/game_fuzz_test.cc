// Random sequences of edits keep the tree consistent (the sanitizer build
// also checks that nothing is used after release or leaked).

#include <random>

#include <gtest/gtest.h>

#include "game_test_util.h"
#include "libzelvon/game.h"

using namespace Zelvon;
using namespace Zelvon::testing;

namespace {

// Makes random edits to two-player trees and, after each step, checks that nodes, information
// sets, players, actions and outcomes still agree with each other. ExpectConsistent walks the
// nodes first, then the sets of chance and of the players, then the outcomes. The test grows the
// tree with moves at leaves, mixes in copies, moves and deletions, and checks once more after
// canonical numbering. One generator with a fixed seed feeds all runs, so a failure comes back at
// the same run and step in the same build.
void ExpectConsistent(const Game &p_game) {
  for (const GameNode &node : Nodes(p_game)) {
    for (int i = 1; i <= node->NumChildren(); i++) {
      ASSERT_EQ(node->GetChild(i)->GetParent(), node);
    }
    // A terminal node has no information set, so it skips the checks below, which would go through
    // a null handle.
    if (node->IsTerminal()) {
      ASSERT_TRUE(!node->GetInfoset());
      continue;
    }
    GameInfoset set = node->GetInfoset();
    ASSERT_EQ(set->NumActions(), node->NumChildren());
    ASSERT_GE(node->NumberInInfoset(), 1);
    ASSERT_EQ(set->GetMember(node->NumberInInfoset()), node);
  }
  // GetPlayer counts from 1 and does not reach chance, so chance is added by hand to give its sets
  // the same checks.
  std::vector<GamePlayer> players{p_game->GetChance()};
  for (int pl = 1; pl <= p_game->NumPlayers(); pl++) {
    players.push_back(p_game->GetPlayer(pl));
  }
  for (const GamePlayer &player : players) {
    for (int i = 1; i <= player->NumInfosets(); i++) {
      GameInfoset set = player->GetInfoset(i);
      ASSERT_EQ(set->GetNumber(), i);
      ASSERT_EQ(set->GetPlayer(), player);
      // A set that lost its last member must be gone from its player's list, not left there empty.
      ASSERT_GE(set->NumMembers(), 1);
      for (int m = 1; m <= set->NumMembers(); m++) {
        ASSERT_EQ(set->GetMember(m)->GetInfoset(), set);
      }
      for (int a = 1; a <= set->NumActions(); a++) {
        ASSERT_EQ(set->GetAction(a)->GetNumber(), a);
        ASSERT_EQ(set->GetAction(a)->GetInfoset(), set);
        if (player->IsChance()) {
          // The value is dropped; the read itself is the check, as it would throw or trip the
          // sanitizer if the probabilities fell out of step with the actions.
          set->GetActionProb(a);
        }
      }
    }
  }
  for (int i = 1; i <= p_game->NumOutcomes(); i++) {
    ASSERT_EQ(p_game->GetOutcome(i)->GetNumber(), i);
  }
}

TEST(GameFuzz, RandomEditsKeepTheTreeConsistent) {
  std::mt19937 gen(1234567);
  // n must be at least 1, since n - 1 would wrap for 0; pick(3) gives 0, 1 or 2.
  auto pick = [&gen](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(gen); };
  for (int run = 0; run < 40; run++) {
    Game game = NewTree(2);
    std::vector<GameInfoset> kept; // handles that may outlive their sets
    for (int step = 0; step < 150; step++) {
      const std::vector<GameNode> nodes = Nodes(game);
      GameNode node = nodes[pick(nodes.size())], other = nodes[pick(nodes.size())];
      std::vector<GameNode> leaves;
      for (const GameNode &n : nodes) {
        if (n->IsTerminal()) {
          leaves.push_back(n);
        }
      }
      // A finite tree has at least one leaf, so pick never gets 0 here.
      GameNode leaf = leaves[pick(leaves.size())];
      const int who = static_cast<int>(pick(game->NumPlayers() + 1));
      GamePlayer player = (who == 0) ? game->GetChance() : game->GetPlayer(who);
      GameInfoset someSet =
          player->NumInfosets() > 0
              ? player->GetInfoset(1 + static_cast<int>(pick(player->NumInfosets())))
              : GameInfoset();
      try {
        // Above 120 nodes the step is a forced DeleteTree, which keeps repeated copies from
        // growing the tree without bound.
        switch (nodes.size() > 120 ? 2 : pick(20)) {
        case 0:
        case 1:
        case 16:
        case 17:
          kept.push_back(leaf->AppendMove(player, 1 + static_cast<int>(pick(3))));
          break;
        case 18:
        case 19:
          if (someSet)
            leaf->AppendMove(someSet);
          break;
        case 2:
          node->DeleteTree();
          break;
        case 3:
          node->DeleteParent();
          break;
        case 4:
          node->CopyTree(other);
          break;
        case 5:
          node->MoveTree(other);
          break;
        case 6:
          if (someSet)
            node->AppendMove(someSet);
          break;
        case 7:
          if (someSet)
            node->InsertMove(someSet);
          else
            node->InsertMove(player, 2);
          break;
        case 8:
          if (someSet)
            node->SetInfoset(someSet);
          break;
        case 9:
          node->LeaveInfoset();
          break;
        case 10:
          if (someSet)
            someSet->SetPlayer(game->GetPlayer(1 + static_cast<int>(pick(2))));
          break;
        case 11:
          if (someSet)
            someSet->Reveal(game->GetPlayer(1 + static_cast<int>(pick(2))));
          break;
        case 12:
          if (someSet)
            someSet->InsertAction(pick(2) ? someSet->GetAction(1) : GameAction());
          break;
        case 13:
          if (someSet)
            someSet->GetAction(1 + static_cast<int>(pick(someSet->NumActions())))->DeleteAction();
          break;
        case 14:
          if (pick(3) == 0 && game->NumOutcomes() > 0) {
            game->DeleteOutcome(game->GetOutcome(1 + static_cast<int>(pick(game->NumOutcomes()))));
          } else {
            node->SetOutcome(game->NewOutcome());
          }
          break;
        case 15:
          game->BuildComputedValues();
          game->IsPerfectRecall();
          game->IsConstSum();
          break;
        }
      } catch (const UndefinedException &) {
      } catch (const MismatchException &) {
      } catch (const TableSizeException &) {
      }
      // This runs after a caught exception too, so a refused edit must also leave the tree
      // consistent.
      ExpectConsistent(game);
      // A failed ASSERT in the helper only returns from the helper, so the failure has to be
      // picked up here to end the test.
      if (::testing::Test::HasFatalFailure()) {
        FAIL() << "run " << run << " step " << step;
      }
    }
    game->Canonicalize();
    ExpectConsistent(game);
  }
}

} // namespace
