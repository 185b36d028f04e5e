// The main window's commands that change the game: undo and redo, insert
// move and action, delete subtree and parent, remove outcome, reveal, the
// node, move and game properties, and add player. Each change is one GAME
// edit of the document, one undo step.

#include <string>

#include <wx/msgdlg.h>

#include "gui/dleditmove.h"
#include "gui/dleditnode.h"
#include "gui/dlgameprop.h"
#include "gui/dlinsertmove.h"
#include "gui/dlreveal.h"
#include "gui/gameframe.h"
#include "gui/textconv.h"
#include "gui/zelvon.h"

using namespace Zelvon;

void zlwGameFrame::OnEditUndo(wxCommandEvent &) {
  if (m_doc->CanUndo()) {
    m_doc->Undo();
  }
}

void zlwGameFrame::OnEditRedo(wxCommandEvent &) {
  if (m_doc->CanRedo()) {
    m_doc->Redo();
  }
}

// The edit is opened only after the dialog is accepted, so a cancelled dialog leaves no undo step.
void zlwGameFrame::OnEditInsertMove(wxCommandEvent &) {
  zlwInsertMoveDialog dialog(this, m_doc);
  if (dialog.ShowModal() != wxID_OK) {
    return;
  }
  const Game game = m_doc->GetGame();
  // Counted before dialog.GetPlayer() runs, for the comparison after a failure: 2 players here and
  // 3 in the handler mean that the game has already changed.
  const int players = game->NumPlayers();
  zlwDocumentEdit edit(m_doc, ZLW_DOC_MODIFIED_GAME);
  try {
    const GameNode node = m_doc->GetSelectNode();
    // An existing information set brings its own actions and labels. Only a newly made one is
    // labelled here, so 3 actions become "1", "2" and "3".
    if (const GameInfoset infoset = dialog.GetInfoset()) {
      node->InsertMove(infoset);
    } else {
      const int actions = dialog.GetActions();
      const GamePlayer player = dialog.GetPlayer();
      const GameInfoset added = node->InsertMove(player, actions);
      for (int act = 1; act <= added->NumActions(); act++) {
        added->GetAction(act)->SetLabel(std::to_string(act));
      }
    }
  } catch (const Exception &e) {
    zlwExceptionDialog(e.GetDescription(), this);
    // The dialog may have added a player before the insertion failed.
    if (game->NumPlayers() == players) {
      // With no player added there is nothing to keep and the edit is dropped. Otherwise control
      // runs on to Commit, so the added player stays and can be undone.
      edit.Cancel();
      return;
    }
  }
  edit.Commit();
}

// Needs a selected node with an information set; the check comes before the edit is opened, so a
// refused command makes no undo step.
void zlwGameFrame::OnEditInsertAction(wxCommandEvent &) {
  const GameNode node = m_doc->GetSelectNode();
  if (!node || !node->GetInfoset()) {
    return;
  }
  zlwDocumentEdit edit(m_doc, ZLW_DOC_MODIFIED_GAME);
  const GameAction action = node->GetInfoset()->InsertAction(nullptr);
  // The number is asked of the action after it is inserted, so the label matches its place: an
  // action numbered 3 is labelled "3".
  action->SetLabel(std::to_string(action->GetNumber()));
  edit.Commit();
}

void zlwGameFrame::OnEditDeleteTree(wxCommandEvent &) {
  const GameNode node = m_doc->GetSelectNode();
  if (!node) {
    return;
  }
  zlwDocumentEdit edit(m_doc, ZLW_DOC_MODIFIED_GAME);
  node->DeleteTree();
  edit.Commit();
}

void zlwGameFrame::OnEditDeleteParent(wxCommandEvent &) {
  const GameNode node = m_doc->GetSelectNode();
  // The root has no parent to delete, so the command does nothing there.
  if (!node || !node->GetParent()) {
    return;
  }
  zlwDocumentEdit edit(m_doc, ZLW_DOC_MODIFIED_GAME);
  node->DeleteParent();
  edit.Commit();
}

void zlwGameFrame::OnEditRemoveOutcome(wxCommandEvent &) {
  const GameNode node = m_doc->GetSelectNode();
  if (!node || !node->GetOutcome()) {
    return;
  }
  zlwDocumentEdit edit(m_doc, ZLW_DOC_MODIFIED_GAME);
  // A null outcome detaches the node from its outcome; the test above skips nodes that have none,
  // which would otherwise cost an empty undo step.
  node->SetOutcome(nullptr);
  edit.Commit();
}

void zlwGameFrame::OnEditReveal(wxCommandEvent &) {
  zlwRevealMoveDialog dialog(this, m_doc);
  if (dialog.ShowModal() != wxID_OK) {
    return;
  }
  // Counts the calls that succeeded, as it rises only after Reveal returns. With three players, a
  // failure at the third leaves 2 and the edit is committed; a failure at the first leaves 0 and
  // it is cancelled.
  int revealed = 0;
  zlwDocumentEdit edit(m_doc, ZLW_DOC_MODIFIED_GAME);
  try {
    const GameNode node = m_doc->GetSelectNode();
    const Array<GamePlayer> players = dialog.GetPlayers();
    for (int i = 1; i <= players.Length(); i++) {
      node->GetInfoset()->Reveal(players[i]);
      revealed++;
    }
  } catch (const Exception &e) {
    zlwExceptionDialog(e.GetDescription(), this);
    // The players revealed to before the failure stay revealed to.
    if (revealed == 0) {
      edit.Cancel();
      return;
    }
  }
  edit.Commit();
}

void zlwGameFrame::OnEditNode(wxCommandEvent &) {
  const GameNode node = m_doc->GetSelectNode();
  if (!node) {
    return;
  }
  dialogEditNode dialog(this, node);
  if (dialog.ShowModal() != wxID_OK) {
    return;
  }
  zlwDocumentEdit edit(m_doc, ZLW_DOC_MODIFIED_GAME);
  node->SetLabel(dialog.GetNodeName());
  // The dialog gives an outcome by its number, from 1; zero or less stands for no outcome.
  if (dialog.GetOutcome() <= 0) {
    node->SetOutcome(nullptr);
  } else {
    node->SetOutcome(m_doc->GetGame()->GetOutcome(dialog.GetOutcome()));
  }
  const GameInfoset infoset = dialog.GetInfoset();
  // Only a node with children can change its information set here, and an unchanged choice is
  // skipped. A null choice takes the node out of its present set.
  if (node->NumChildren() > 0 && infoset != node->GetInfoset()) {
    if (infoset) {
      node->SetInfoset(infoset);
    } else {
      node->LeaveInfoset();
    }
  }
  edit.Commit();
}

void zlwGameFrame::OnEditMove(wxCommandEvent &) {
  const GameNode node = m_doc->GetSelectNode();
  if (!node || !node->GetInfoset()) {
    return;
  }
  const GameInfoset infoset = node->GetInfoset();
  zlwEditMoveDialog dialog(this, infoset);
  if (dialog.ShowModal() != wxID_OK) {
    return;
  }
  // Every probability is read before anything changes: one that is no
  // number refuses the whole edit.
  Array<Number> probs;
  // This runs before the edit is opened, so a refused probability needs no Cancel and leaves
  // labels and player untouched.
  try {
    probs = dialog.GetActionProbs();
  } catch (const zlwActionProbException &e) {
    wxMessageBox(ToWxString(e.GetDescription()), _("Move properties"), wxOK | wxICON_ERROR, this);
    return;
  }
  zlwDocumentEdit edit(m_doc, ZLW_DOC_MODIFIED_GAME);
  infoset->SetLabel(dialog.GetInfosetName());
  // A chance move keeps its player whatever the dialog returns; for the others SetPlayer is called
  // only when the number differs.
  if (!infoset->IsChanceInfoset() && dialog.GetPlayer() != infoset->GetPlayer()->GetNumber()) {
    infoset->SetPlayer(m_doc->GetGame()->GetPlayer(dialog.GetPlayer()));
  }
  for (int act = 1; act <= infoset->NumActions(); act++) {
    infoset->GetAction(act)->SetLabel(dialog.GetActionName(act));
    // The probabilities are used for chance moves only, and probs counts from 1 like the actions:
    // probs[2] belongs to action 2.
    if (infoset->IsChanceInfoset()) {
      infoset->SetActionProb(act, probs[act]);
    }
  }
  edit.Commit();
}

void zlwGameFrame::OnEditGame(wxCommandEvent &) {
  zlwGamePropertiesDialog dialog(this, m_doc);
  if (dialog.ShowModal() != wxID_OK) {
    return;
  }
  // Title and comment share one edit, so a single undo takes back both. Accepting the dialog
  // commits even when neither text was altered.
  zlwDocumentEdit edit(m_doc, ZLW_DOC_MODIFIED_GAME);
  m_doc->GetGame()->SetTitle(ToStdString(dialog.GetTitle()));
  m_doc->GetGame()->SetComment(ToStdString(dialog.GetComment()));
  edit.Commit();
}

void zlwGameFrame::OnEditNewPlayer(wxCommandEvent &) {
  const Game game = m_doc->GetGame();
  zlwDocumentEdit edit(m_doc, ZLW_DOC_MODIFIED_GAME);
  const GamePlayer player = game->NewPlayer();
  // The label uses the number the game gave the new player, so player 3 becomes "Player 3".
  player->SetLabel("Player " + std::to_string(player->GetNumber()));
  // In a strategic game the new player already has a strategy 1, which gets its label here; in a
  // tree this step is skipped.
  if (!game->IsTree()) {
    player->GetStrategy(1)->SetLabel("1");
  }
  edit.Commit();
}
