// The main window's tree-editing and undo commands: each command's tree
// against the tree file of the same edit made through the library, one
// undo step that gives back the tree and the workbook before it, redo, the
// guards that make a command do nothing, cancelled dialogs, refused
// probabilities and library errors caught on the way.

#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "dltest_util.h"
#include "frame_test_util.h"
#include "gui/dleditmove.h"
#include "gui/dleditnode.h"
#include "gui/dlgameprop.h"
#include "gui/dlinsertmove.h"
#include "gui/dlreveal.h"
#include "gui/efgdisplay.h"
#include "gui/menuconst.h"

namespace zlwtest {
namespace {

using dltest::Choose;
using dltest::FindAll;
using Path = std::vector<int>;

// The node reached from the root through the children numbered in p_path.
GameNode At(const Game &p_game, const Path &p_path) {
  // An empty path gives the root itself. Children count from 1, so {2, 1, 1} is the first child of
  // the first child of the root's second child.
  GameNode node = p_game->GetRoot();
  for (int child : p_path) {
    node = node->GetChild(child);
  }
  return node;
}

// A new tree game as the program makes it: two players, one node.
Game NewTree() {
  // The two labels matter to the tests: a third player added by a command is expected to be called
  // "Player 3", next in this row.
  Game game = new GameRep();
  game->SetTitle("Untitled Extensive Game");
  game->NewPlayer()->SetLabel("Player 1");
  game->NewPlayer()->SetLabel("Player 2");
  return game;
}

// Fixture for one window and its document at a time. Open must come first, since the other helpers
// work through the pointers it sets. A test then selects a node and hands its command to
// ExpectOneStep or ExpectNoChange, which compare the texts of the game and the workbook around it.
class EditCommandTest : public FrameTest {
protected:
  // May be called again in a loop, once the caller has destroyed the window before it; the two
  // pointers then move on to the new window and document.
  void Open(const Game &p_game) {
    m_frame = NewFrame(p_game);
    m_doc = DocOf(m_frame);
    // Gives the new window's posted events and idle work time to finish, so that they do not fall
    // into the middle of a command under test.
    Pump(30);
  }
  // The path is looked up in the game as it stands now, so after an edit it must name the node's
  // new place. An empty path selects the root, which is not the same as selecting nothing.
  void Select(const Path &p_path) { m_doc->SetSelectNode(At(m_doc->GetGame(), p_path)); }
  GameNode Selected() const { return m_doc->GetSelectNode(); }

  // Runs the command; the game must then be the one p_edit makes of a copy
  // of the game before, through the library, and undo and redo must step
  // between the two in one step each. A command whose edit changes nothing
  // must record nothing.
  void ExpectOneStep(const std::function<void()> &p_run,
                     const std::function<void(const Game &)> &p_edit) {
    // Both texts must be taken before the command runs: the game's text is the start for the
    // expected edit, and the workbook's text is what undo has to bring back.
    const std::string book = WorkbookText(*m_doc);
    const std::string before = GameText(m_doc->GetGame());
    // Parsing the text gives a separate game, so p_edit cannot touch the document's own.
    const Game expected = ReadGameText(before);
    p_edit(expected);
    // The edits in p_edit call the library directly; this brings the copy into canonical form
    // before its text is compared.
    expected->Canonicalize();
    const std::string after = GameText(expected);
    // An edit without effect leaves no step that undo could take back, so the checks below would
    // not fit. Examples are a reveal to no player and a node dialog confirmed with the values it
    // showed.
    if (after == before) {
      ExpectNoChange(p_run);
      return;
    }

    p_run();
    EXPECT_EQ(GameText(m_doc->GetGame()), after);
    EXPECT_TRUE(m_doc->IsModified());
    // A new edit must leave nothing to redo.
    EXPECT_FALSE(m_doc->CanRedo());

    // Undo and redo are sent as menu commands rather than called on the document, so the window's
    // handlers are tested along with the history.
    Command(m_frame, wxID_UNDO);
    EXPECT_EQ(GameText(m_doc->GetGame()), before);
    EXPECT_EQ(WorkbookText(*m_doc), book);
    EXPECT_TRUE(m_doc->CanRedo());
    Command(m_frame, wxID_REDO);
    // The document is left in the redone state, so a test can go on to check the edited game after
    // this helper returns.
    EXPECT_EQ(GameText(m_doc->GetGame()), after);
    EXPECT_FALSE(m_doc->CanRedo());
  }

  // Runs the command, which must leave the document as it was.
  void ExpectNoChange(const std::function<void()> &p_run) {
    // The flags are compared with their earlier values, not with false, so this also works on a
    // document that already has edits. The caller must not have a redo pending, because the last
    // check requires that there is none.
    const std::string book = WorkbookText(*m_doc);
    const bool modified = m_doc->IsModified(), canUndo = m_doc->CanUndo();
    p_run();
    EXPECT_EQ(WorkbookText(*m_doc), book);
    EXPECT_EQ(m_doc->IsModified(), modified);
    EXPECT_EQ(m_doc->CanUndo(), canUndo);
    EXPECT_FALSE(m_doc->CanRedo());
  }

  // The insert-move command with the dialog answered: player entry,
  // information-set entry and, for a new set, the number of actions.
  void InsertMove(int p_player, int p_infoset, int p_actions = 2) {
    // The player list begins with chance at entry 0, then the players by number, then a new
    // player: with two players, entry 3 adds a third. In the set list entry 0 is a new set and
    // entry 1 the first existing one. The player is chosen first, because the set entry is meant
    // within that player's sets.
    ZLW_TEST_DIALOG(Command(m_frame, ZLW_MENU_EDIT_INSERT_MOVE),
                    ExpectDialog<zlwInsertMoveDialog>([=](zlwInsertMoveDialog *d) {
                      const auto choices = FindAll<zlwListChoice>(d);
                      Choose(choices.at(0), p_player);
                      Choose(choices.at(1), p_infoset);
                      // An existing set brings its own number of actions, so p_actions counts only
                      // for a new set.
                      if (p_infoset == 0) {
                        FindAll<wxSpinCtrl>(d).at(0)->SetValue(p_actions);
                      }
                      return wxID_OK;
                    }));
  }

  // Neither pointer owns anything: the window owns the document, and both are gone once the window
  // has been destroyed and the event loop has run.
  zlwGameFrame *m_frame = nullptr;
  zlwGameDocument *m_doc = nullptr;
};

//------------------------------------------------------------------------
//                              Insert move
//------------------------------------------------------------------------

TEST_F(EditCommandTest, InsertMoveForANewSetNumbersItsActions) {
  Open(NewTree());
  Select({});
  ExpectOneStep(
      [this] {
        // The checks on the new tree stand inside the run step, because ExpectOneStep goes on to
        // undo and redo as soon as it returns. A failed ASSERT here leaves only this lambda, not
        // the test.
        InsertMove(1, 0, 3);
        const GameNode root = m_doc->GetGame()->GetRoot();
        ASSERT_EQ(root->NumChildren(), 3);
        EXPECT_EQ(root->GetPlayer()->GetNumber(), 1);
        EXPECT_EQ(root->GetInfoset()->GetAction(3)->GetLabel(), "3");
        EXPECT_EQ(Selected(), root->GetChild(1)) << "the old root, now the first child";
      },
      [](const Game &g) {
        // The command numbers the actions of a new set, so the expected edit has to set the labels
        // "1", "2" and "3" as well.
        const GameInfoset set = g->GetRoot()->InsertMove(g->GetPlayer(1), 3);
        for (int a = 1; a <= 3; a++) {
          set->GetAction(a)->SetLabel(std::to_string(a));
        }
      });
}

TEST_F(EditCommandTest, InsertMoveIntoAnExistingSetKeepsItsLabels) {
  Open(dlfixtures::MarketTree());
  // A terminal node: the inserted move takes its place and the node moves below it.
  Select({2, 2, 2});
  ExpectOneStep([this] { InsertMove(2, 1); },
                [](const Game &g) {
                  At(g, {2, 2, 2})->InsertMove(g->GetPlayer(2)->GetInfoset(1));
                });
  const GameInfoset set = m_doc->GetGame()->GetPlayer(2)->GetInfoset(1);
  // The set had three members, and the inserted node is the fourth.
  EXPECT_EQ(set->NumMembers(), 4);
  EXPECT_EQ(set->GetAction(1)->GetLabel(), "yes");
}

TEST_F(EditCommandTest, InsertMoveForANewPlayerAddsExactlyOnePlayer) {
  Open(dlfixtures::MarketTree());
  Select({1, 1, 1});
  // Entry 3 is the new player, since the game has two. The player, the label and the move must
  // together make up a single undo step.
  ExpectOneStep([this] { InsertMove(3, 0, 2); },
                [](const Game &g) {
                  const GamePlayer player = g->NewPlayer();
                  player->SetLabel("Player 3");
                  const GameInfoset set = At(g, {1, 1, 1})->InsertMove(player, 2);
                  set->GetAction(1)->SetLabel("1");
                  set->GetAction(2)->SetLabel("2");
                });
  EXPECT_EQ(m_doc->GetGame()->NumPlayers(), 3);
  EXPECT_EQ(m_doc->GetGame()->GetPlayer(3)->GetLabel(), "Player 3");
}

TEST_F(EditCommandTest, InsertMoveForChanceStartsAChanceSet) {
  Open(dlfixtures::MarketTree());
  Select({1, 2});
  // Player entry 0 is chance. The expected edit sets only labels, so the command must leave the
  // probabilities as the library gives them to a new chance set.
  ExpectOneStep([this] { InsertMove(0, 0, 2); },
                [](const Game &g) {
                  const GameInfoset set = At(g, {1, 2})->InsertMove(g->GetChance(), 2);
                  set->GetAction(1)->SetLabel("1");
                  set->GetAction(2)->SetLabel("2");
                });
}

// Without a selected node the insertion fails after the dialog added its
// player: the error is shown, and the added player is one recorded step,
// so that screen, history and modified flag agree.
TEST_F(EditCommandTest, AFailedInsertionAfterANewPlayerIsStillOneStep) {
  // There is no Select after Open, and that is what makes the insertion fail.
  Open(dlfixtures::MarketTree());
  wxString message, caption;
  ExpectOneStep(
      [&] {
        // The expectations are met in order: first the dialog, then the error box that follows
        // once the dialog was accepted.
        ZLW_TEST_DIALOG(Command(m_frame, ZLW_MENU_EDIT_INSERT_MOVE),
                        ExpectDialog<zlwInsertMoveDialog>([](zlwInsertMoveDialog *d) {
                          Choose(FindAll<zlwListChoice>(d).at(0), 3);
                          return wxID_OK;
                        }),
                        ExpectMessage(wxID_OK, &message, &caption));
      },
      [](const Game &g) { g->NewPlayer()->SetLabel("Player 3"); });
  // The expected game gains the player but no move, so the part done before the error stays and
  // can be undone.
  EXPECT_EQ(message, "An internal error occurred in Zelvon:\nDereferencing null pointer");
  EXPECT_EQ(caption, "Zelvon Error");
}

TEST_F(EditCommandTest, AFailedInsertionThatChangedNothingRecordsNothing) {
  Open(dlfixtures::MarketTree());
  wxString message;
  // Here the dialog keeps its player entry and takes an existing set, so no player is added before
  // the error and there is nothing to record.
  ExpectNoChange([&] {
    ZLW_TEST_DIALOG(Command(m_frame, ZLW_MENU_EDIT_INSERT_MOVE),
                    ExpectDialog<zlwInsertMoveDialog>([](zlwInsertMoveDialog *d) {
                      Choose(FindAll<zlwListChoice>(d).at(1), 1);
                      return wxID_OK;
                    }),
                    ExpectMessage(wxID_OK, &message));
  });
  EXPECT_EQ(message, "An internal error occurred in Zelvon:\nDereferencing null pointer");
  EXPECT_FALSE(m_doc->IsModified());
}

//------------------------------------------------------------------------
//                     Commands without a dialog
//------------------------------------------------------------------------

TEST_F(EditCommandTest, CommandsWithoutADialogMakeTheLibraryEdit) {
  // The edit runs on the copy that ExpectOneStep makes, so it must find its node from the game it
  // is given and not through m_doc.
  struct Case {
    const char *name;
    Path node;
    int command;
    std::function<void(const Game &)> edit;
  };
  // InsertAction(nullptr) adds the action after the last one. Both sets used here have two
  // actions, so the new one is labelled "3".
  const std::vector<Case> cases = {
      {"insert action, chance",
       {},
       ZLW_MENU_EDIT_INSERT_ACTION,
       [](const Game &g) { g->GetRoot()->GetInfoset()->InsertAction(nullptr)->SetLabel("3"); }},
      {"insert action, personal",
       {2},
       ZLW_MENU_EDIT_INSERT_ACTION,
       [](const Game &g) { At(g, {2})->GetInfoset()->InsertAction(nullptr)->SetLabel("3"); }},
      {"delete subtree at the root",
       {},
       ZLW_MENU_EDIT_DELETE_TREE,
       [](const Game &g) { g->GetRoot()->DeleteTree(); }},
      {"delete parent",
       {1},
       ZLW_MENU_EDIT_DELETE_PARENT,
       [](const Game &g) { At(g, {1})->DeleteParent(); }},
      {"remove interior outcome",
       {2, 1, 1},
       ZLW_MENU_EDIT_REMOVE_OUTCOME,
       [](const Game &g) {
         At(g, {2, 1, 1})->SetOutcome(nullptr);
       }},
      {"add player",
       {},
       ZLW_MENU_EDIT_NEWPLAYER,
       [](const Game &g) { g->NewPlayer()->SetLabel("Player 3"); }},
  };
  // Each case opens a fresh tree, because the paths and the expected edits are written for the
  // unedited game.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Open(dlfixtures::MarketTree());
    Select(c.node);
    ExpectOneStep([&] { Command(m_frame, c.command); }, c.edit);
    // Destroy only schedules the deletion, so the event loop has to run before the next case opens
    // its window.
    m_frame->Destroy();
    Pump(20);
  }
}

TEST_F(EditCommandTest, TheCommandsLeaveWhatTheyChangeSelectedAndTheOutcomesInTheGame) {
  // The commands below run one after the other on the same document, so each path refers to the
  // tree that the commands before it have left.
  Open(dlfixtures::MarketTree());
  Select({});
  Command(m_frame, ZLW_MENU_EDIT_INSERT_ACTION);
  // The new chance action starts with probability 0, so the probabilities still add up to what
  // they did before. The cast picks the number's rational value rather than its text.
  EXPECT_EQ(
      static_cast<const Rational &>(m_doc->GetGame()->GetRoot()->GetInfoset()->GetActionProb(3)),
      Rational(0));
  // Counted before the command, since removing an outcome only detaches it from the node: the game
  // must still have as many afterwards.
  const int outcomes = m_doc->GetGame()->NumOutcomes();
  Select({1, 1, 1});
  Command(m_frame, ZLW_MENU_EDIT_REMOVE_OUTCOME);
  EXPECT_FALSE(Selected()->GetOutcome());
  EXPECT_EQ(m_doc->GetGame()->NumOutcomes(), outcomes);
  Select({1});
  Command(m_frame, ZLW_MENU_EDIT_DELETE_PARENT);
  // The node that was {1} has taken its parent's place and is now the root, still selected and
  // still in its set "Offer".
  EXPECT_EQ(Selected(), m_doc->GetGame()->GetRoot());
  EXPECT_EQ(Selected()->GetInfoset()->GetLabel(), "Offer");
  // This acts on the root, which the command before left selected, so the whole tree shrinks to
  // one bare node.
  Command(m_frame, ZLW_MENU_EDIT_DELETE_TREE);
  const GameNode root = m_doc->GetGame()->GetRoot();
  EXPECT_EQ(Selected(), root);
  EXPECT_TRUE(root->IsTerminal());
  EXPECT_EQ(root->GetLabel(), "");
  EXPECT_FALSE(root->GetOutcome());
  EXPECT_FALSE(root->GetInfoset());
}

TEST_F(EditCommandTest, AddPlayerToATableGivesItAStrategyLabelled1) {
  Open(HostileTable());
  ExpectOneStep([&] { Command(m_frame, ZLW_MENU_EDIT_NEWPLAYER); },
                [](const Game &g) {
                  // In a table a new player comes with one strategy already, which the command
                  // labels "1"; the expected edit has to do the same.
                  const GamePlayer player = g->NewPlayer();
                  player->SetLabel("Player 3");
                  player->GetStrategy(1)->SetLabel("1");
                });
  EXPECT_EQ(m_doc->GetGame()->GetPlayer(3)->NumStrategies(), 1);
}

// A command whose needs fail does nothing: no dialog (any would fail the
// test), no edit, no step.
TEST_F(EditCommandTest, CommandsWhoseNeedsFailDoNothing) {
  // The select flag is needed because an empty path means the root: {} with true selects the root,
  // and {} with false leaves nothing selected.
  const struct {
    const char *name;
    bool select;
    Path node;
    int command;
  } cases[] = {
      {"insert action at a terminal node", true, {1, 1, 1}, ZLW_MENU_EDIT_INSERT_ACTION},
      {"insert action, nothing selected", false, {}, ZLW_MENU_EDIT_INSERT_ACTION},
      {"delete subtree, nothing selected", false, {}, ZLW_MENU_EDIT_DELETE_TREE},
      {"delete parent of the root", true, {}, ZLW_MENU_EDIT_DELETE_PARENT},
      {"remove outcome where there is none", true, {1}, ZLW_MENU_EDIT_REMOVE_OUTCOME},
      {"move at a terminal node", true, {2, 2, 2}, ZLW_MENU_EDIT_MOVE},
      {"move, nothing selected", false, {}, ZLW_MENU_EDIT_MOVE},
      {"node, nothing selected", false, {}, ZLW_MENU_EDIT_NODE},
      {"undo with only the first snapshot", false, {}, wxID_UNDO},
      {"redo with nothing to redo", false, {}, wxID_REDO},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Open(dlfixtures::MarketTree());
    if (c.select) {
      Select(c.node);
    }
    ExpectNoChange([&] { Command(m_frame, c.command); });
    m_frame->Destroy();
    Pump(20);
  }
}

TEST_F(EditCommandTest, CancelledDialogsChangeNothing) {
  // The command number in each pair only labels the trace; the function beside it sends the
  // command and cancels the dialog.
  const std::vector<std::pair<int, std::function<void()>>> cases = {
      {ZLW_MENU_EDIT_INSERT_MOVE,
       [this] {
         ZLW_TEST_DIALOG(Command(m_frame, ZLW_MENU_EDIT_INSERT_MOVE),
                         ExpectDialog<zlwInsertMoveDialog>([](zlwInsertMoveDialog *d) {
                           // Even with the new-player entry chosen.
                           Choose(FindAll<zlwListChoice>(d).at(0), 3);
                           return wxID_CANCEL;
                         }));
       }},
      {ZLW_MENU_EDIT_REVEAL,
       [this] {
         ZLW_TEST_DIALOG(Command(m_frame, ZLW_MENU_EDIT_REVEAL),
                         wxExpectDismissableModal<zlwRevealMoveDialog>(wxID_CANCEL));
       }},
      {ZLW_MENU_EDIT_NODE,
       [this] {
         ZLW_TEST_DIALOG(Command(m_frame, ZLW_MENU_EDIT_NODE),
                         ExpectDialog<dialogEditNode>([](dialogEditNode *d) {
                           // The text is changed before the cancel, to show that what was typed is
                           // dropped and not written as the dialog closes.
                           FindAll<wxTextCtrl>(d).at(0)->SetValue("changed");
                           return wxID_CANCEL;
                         }));
       }},
      {ZLW_MENU_EDIT_MOVE,
       [this] {
         ZLW_TEST_DIALOG(Command(m_frame, ZLW_MENU_EDIT_MOVE),
                         wxExpectDismissableModal<zlwEditMoveDialog>(wxID_CANCEL));
       }},
      {ZLW_MENU_EDIT_GAME,
       [this] {
         ZLW_TEST_DIALOG(Command(m_frame, ZLW_MENU_EDIT_GAME),
                         ExpectDialog<zlwGamePropertiesDialog>([](zlwGamePropertiesDialog *d) {
                           FindAll<wxTextCtrl>(d).at(0)->SetValue("changed");
                           return wxID_CANCEL;
                         }));
       }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.first);
    Open(dlfixtures::MarketTree());
    // Node {2} has a personal move, which the move command needs before it shows its dialog.
    Select({2});
    ExpectNoChange(c.second);
    m_frame->Destroy();
    Pump(20);
  }
}

//------------------------------------------------------------------------
//                               Reveal
//------------------------------------------------------------------------

TEST_F(EditCommandTest, RevealToTheTickedPlayers) {
  // One tick for each player's box, and the players that the ticks stand for. The last case ticks
  // nobody, so its edit is empty and ExpectOneStep requires that no step is recorded.
  const struct {
    std::vector<bool> ticked;
    std::vector<int> players;
  } cases[] = {{{true, true}, {1, 2}}, {{false, true}, {2}}, {{false, false}, {}}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.players.size());
    Open(dlfixtures::MarketTree());
    Select({});
    ExpectOneStep(
        [&] {
          ZLW_TEST_DIALOG(Command(m_frame, ZLW_MENU_EDIT_REVEAL),
                          ExpectDialog<zlwRevealMoveDialog>([&](zlwRevealMoveDialog *d) {
                            const auto boxes = FindAll<wxCheckBox>(d);
                            for (size_t i = 0; i < boxes.size(); i++) {
                              // The at() throws if the dialog has more boxes than the case has
                              // ticks, so an extra box does not go unnoticed.
                              boxes[i]->SetValue(c.ticked.at(i));
                            }
                            return wxID_OK;
                          }));
        },
        [&](const Game &g) {
          for (int player : c.players) {
            g->GetRoot()->GetInfoset()->Reveal(g->GetPlayer(player));
          }
        });
    m_frame->Destroy();
    Pump(20);
  }
}

TEST_F(EditCommandTest, ARevealThatFailsAtOnceRecordsNothing) {
  Open(dlfixtures::MarketTree());
  // A terminal node has no information set to reveal, so the command fails before its first
  // change, although its dialog still opens.
  Select({1, 1, 1});
  wxString message;
  ExpectNoChange([&] {
    ZLW_TEST_DIALOG(Command(m_frame, ZLW_MENU_EDIT_REVEAL),
                    wxExpectDismissableModal<zlwRevealMoveDialog>(wxID_OK),
                    ExpectMessage(wxID_OK, &message));
  });
  EXPECT_EQ(message, "An internal error occurred in Zelvon:\nDereferencing null pointer");
}

//------------------------------------------------------------------------
//                          Node properties
//------------------------------------------------------------------------

TEST_F(EditCommandTest, NodePropertiesSetLabelOutcomeAndSet) {
  struct Case {
    const char *name;
    Path node;
    std::string label;
    int infoset, outcome; // positions in the dialog's choices; -1 as shown
    std::function<void(const Game &)> edit;
  };
  // In the set list entry 0 is a new set and entry 1 is player 1's first set; in the outcome list
  // entry 0 is no outcome and entry 3 is outcome 3. The label is typed in every case, so a case
  // that should keep it repeats the node's own, such as "answer" at {2}.
  const std::vector<Case> cases = {
      {"into a new set, with outcome 3",
       {1, 1},
       "asked",
       0,
       3,
       [](const Game &g) {
         const GameNode node = At(g, {1, 1});
         node->SetLabel("asked");
         node->SetOutcome(g->GetOutcome(3));
         node->LeaveInfoset();
       }},
      {"into another player's set",
       {1, 2},
       "",
       1,
       -1,
       [](const Game &g) {
         At(g, {1, 2})->SetInfoset(g->GetPlayer(1)->GetInfoset(1));
       }},
      {"outcome detached",
       {1, 1, 1},
       "",
       -1,
       0,
       [](const Game &g) {
         At(g, {1, 1, 1})->SetOutcome(nullptr);
       }},
      {"everything as shown", {2}, "answer", -1, -1, [](const Game &) {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Open(dlfixtures::MarketTree());
    Select(c.node);
    ExpectOneStep(
        [&] {
          ZLW_TEST_DIALOG(Command(m_frame, ZLW_MENU_EDIT_NODE),
                          ExpectDialog<dialogEditNode>([&](dialogEditNode *d) {
                            FindAll<wxTextCtrl>(d).at(0)->SetValue(c.label);
                            const auto choices = FindAll<zlwListChoice>(d);
                            if (c.infoset >= 0) {
                              Choose(choices.at(0), c.infoset);
                            }
                            if (c.outcome >= 0) {
                              Choose(choices.at(1), c.outcome);
                            }
                            return wxID_OK;
                          }));
        },
        c.edit);
    m_frame->Destroy();
    Pump(20);
  }
}

//------------------------------------------------------------------------
//                          Move properties
//------------------------------------------------------------------------

// Answers the move dialog: the set's label, the player entry (-1: as
// shown) and each action's label and probability text.
ExpectDialog<zlwEditMoveDialog> MoveAnswer(const std::string &p_label, int p_player,
                                           const std::vector<std::string> &p_labels,
                                           const std::vector<std::string> &p_probs) {
  // The lambda captures copies, since it runs only when the dialog is shown and must not depend on
  // the caller's strings. In the sheet, column 0 holds labels and column 1 probabilities, and rows
  // count from 0, so action 2 is row 1. With p_probs empty no probability cell is touched, as a
  // personal set needs.
  return ExpectDialog<zlwEditMoveDialog>([=](zlwEditMoveDialog *d) {
    FindAll<wxTextCtrl>(d).at(0)->SetValue(p_label);
    if (p_player >= 0) {
      Choose(FindAll<zlwListChoice>(d).at(0), p_player);
    }
    zlwActionSheet *sheet = FindAll<zlwActionSheet>(d).at(0);
    for (size_t i = 0; i < p_labels.size(); i++) {
      sheet->SetCellValue({static_cast<int>(i), 0}, p_labels[i]);
    }
    for (size_t i = 0; i < p_probs.size(); i++) {
      sheet->SetCellValue({static_cast<int>(i), 1}, p_probs[i]);
    }
    return wxID_OK;
  });
}

TEST_F(EditCommandTest, MovePropertiesOfAChanceSetStoreTheTextsAsTyped) {
  Open(dlfixtures::MarketTree());
  Select({});
  ExpectOneStep(
      [&] {
        // The probabilities mix a fraction and a decimal on purpose, and 1/4 + 0.75 adds up to 1.
        ZLW_TEST_DIALOG(Command(m_frame, ZLW_MENU_EDIT_MOVE),
                        MoveAnswer("deal", -1, {"up", "down"}, {"1/4", "0.75"}));
      },
      [](const Game &g) {
        const GameInfoset set = g->GetRoot()->GetInfoset();
        set->SetLabel("deal");
        set->GetAction(1)->SetLabel("up");
        set->GetAction(2)->SetLabel("down");
        set->SetActionProb(1, "1/4");
        set->SetActionProb(2, "0.75");
      });
  // The cast reads the number's text, which must still be "0.75" and not an equal fraction such as
  // 3/4.
  EXPECT_EQ(
      static_cast<const std::string &>(m_doc->GetGame()->GetRoot()->GetInfoset()->GetActionProb(2)),
      "0.75");
}

TEST_F(EditCommandTest, MovePropertiesHandAPersonalSetToAnotherPlayer) {
  Open(dlfixtures::MarketTree());
  Select({2});
  ExpectOneStep(
      [&] {
        // The player list of this dialog has no entry for chance, so entry 1 is player 2, unlike
        // in the insert-move dialog. "Offer" and "buy" are the present labels, so only "later" is
        // a change of text.
        ZLW_TEST_DIALOG(Command(m_frame, ZLW_MENU_EDIT_MOVE),
                        MoveAnswer("Offer", 1, {"buy", "later"}, {}));
      },
      [](const Game &g) {
        const GameInfoset set = At(g, {2})->GetInfoset();
        set->SetPlayer(g->GetPlayer(2));
        set->GetAction(2)->SetLabel("later");
      });
  EXPECT_EQ(Selected()->GetInfoset()->NumMembers(), 2) << "the whole set moved";
  EXPECT_EQ(Selected()->GetPlayer()->GetNumber(), 2);
}

// A probability that is no number refuses the whole edit, before anything
// changed, with a message that names the action.
TEST_F(EditCommandTest, AProbabilityThatIsNoNumberChangesNothing) {
  Open(dlfixtures::MarketTree());
  Select({});
  wxString message, caption;
  // The set's label, both action labels and the first probability are acceptable; still none of
  // them may be stored, because "1/0" has a zero denominator.
  ExpectNoChange([&] {
    ZLW_TEST_DIALOG(Command(m_frame, ZLW_MENU_EDIT_MOVE),
                    MoveAnswer("deal", -1, {"up", "down"}, {"1/2", "1/0"}),
                    ExpectMessage(wxID_OK, &message, &caption));
  });
  EXPECT_EQ(message, "The probability \"1/0\" of action 2 \"down\" is not a number");
  EXPECT_EQ(caption, "Move properties");
}

//------------------------------------------------------------------------
//                       Game properties and undo
//------------------------------------------------------------------------

TEST_F(EditCommandTest, GamePropertiesSetTitleAndComment) {
  // The command serves trees and tables alike, so it runs on one of each.
  for (const Game &game : {dlfixtures::MarketTree(), HostileTable()}) {
    Open(game);
    ExpectOneStep(
        [&] {
          ZLW_TEST_DIALOG(Command(m_frame, ZLW_MENU_EDIT_GAME),
                          ExpectDialog<zlwGamePropertiesDialog>([](zlwGamePropertiesDialog *d) {
                            const auto fields = FindAll<wxTextCtrl>(d);
                            fields.at(0)->SetValue("Bazaar");
                            fields.at(1)->SetValue("first line\nsecond line");
                            return wxID_OK;
                          }));
        },
        [](const Game &g) {
          g->SetTitle("Bazaar");
          g->SetComment("first line\nsecond line");
        });
    // Checked after the redo, so the title bar must have followed the history. Only the start is
    // compared, as more text may come after the game's title.
    EXPECT_TRUE(m_frame->GetTitle().StartsWith("Zelvon - Bazaar")) << m_frame->GetTitle();
    m_frame->Destroy();
    Pump(20);
  }
}

// Every command is one step, and a selection none: undo walks back through
// each state to the first, redo forward to the last.
TEST_F(EditCommandTest, UndoAndRedoWalkASeriesOfEditsOneStepEach) {
  Open(NewTree());
  // The first entry is the state before any edit, and entry i the state after i steps.
  std::vector<std::string> books{WorkbookText(*m_doc)};
  auto step = [&](const std::function<void()> &p_change) {
    p_change();
    books.push_back(WorkbookText(*m_doc));
  };
  Select({});
  step([&] { InsertMove(1, 0, 2); });
  Select({1});
  step([&] { InsertMove(2, 0, 3); });
  // Inserting a move leaves the old node selected, which is now the terminal node {1, 1}. The new
  // move has to be selected again for the action to be added to its set.
  Select({1});
  step([&] { Command(m_frame, ZLW_MENU_EDIT_INSERT_ACTION); });
  step([&] { Command(m_frame, ZLW_MENU_EDIT_NEWPLAYER); });
  // Three actions from the insertion and one from the insert-action command.
  ASSERT_EQ(m_doc->GetGame()->GetRoot()->GetChild(1)->NumChildren(), 4);
  // With four steps there are five texts, and i runs from 3 to 0. Undo must stay possible until
  // the first text is reached, and the menu item must agree with the document each time.
  for (int i = static_cast<int>(books.size()) - 2; i >= 0; i--) {
    Command(m_frame, wxID_UNDO);
    EXPECT_EQ(WorkbookText(*m_doc), books[i]) << i;
    EXPECT_EQ(m_doc->CanUndo(), i > 0) << i;
    EXPECT_EQ(MenuEnabled(m_frame, wxID_UNDO), i > 0) << i;
  }
  for (size_t i = 1; i < books.size(); i++) {
    Command(m_frame, wxID_REDO);
    EXPECT_EQ(WorkbookText(*m_doc), books[i]) << i;
  }
  EXPECT_FALSE(m_doc->CanRedo());
  EXPECT_FALSE(MenuEnabled(m_frame, wxID_REDO));
}

//------------------------------------------------------------------------
//                     From the canvas's keys and clicks
//------------------------------------------------------------------------

TEST_F(EditCommandTest, TheCanvasKeysReachTheCommands) {
  Open(dlfixtures::MarketTree());
  const auto canvases = FindAll<zlwEfgDisplay>(m_frame);
  ASSERT_EQ(canvases.size(), 1u);
  zlwEfgDisplay *canvas = canvases[0];
  // The event goes straight to the canvas's handler, so neither keyboard focus nor the pointer
  // matters. Codes from WXK_START on, such as WXK_DELETE, are sent as special keys, and smaller
  // ones, such as 'n', as characters.
  auto press = [canvas](int p_key) {
    wxKeyEvent event =
        (p_key >= WXK_START) ? guitest::SpecialKeyEvent(p_key) : guitest::CharEvent(p_key);
    event.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(event);
  };
  Select({2});
  ExpectOneStep(
      [&] {
        press(WXK_DELETE);
        // Lets events posted by the key press run before ExpectOneStep compares the game.
        Pump(50);
      },
      [](const Game &g) { At(g, {2})->DeleteTree(); });
  // Still a valid path, because the deletion before emptied only the branch below {2}.
  Select({1, 1});
  ExpectOneStep(
      [&] {
        // The pump belongs to the code under test here, so that a dialog opened from the event
        // loop still appears while it is expected.
        ZLW_TEST_DIALOG(
            {
              press('n');
              Pump(50);
            },
            ExpectDialog<dialogEditNode>([](dialogEditNode *d) {
              FindAll<wxTextCtrl>(d).at(0)->SetValue("by key");
              return wxID_OK;
            }));
      },
      [](const Game &g) {
        At(g, {1, 1})->SetLabel("by key");
      });
}

} // namespace
} // namespace zlwtest
