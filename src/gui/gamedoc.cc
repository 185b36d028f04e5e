// The game document: views, changes, selection, analysis outputs, dominance
// stacks, undo and redo. The workbook reader and writer are in workbook.cc.

#include "gui/gamedoc.h"

#include <exception>
#include <sstream>

#include <wx/debug.h>

#include "gui/analysis.h"
#include "gui/workbook.h"
#include "gui/zelvon.h"
#include "libzelvon/file.h"

using namespace Zelvon;

//========================================================================
//                               Views
//========================================================================

zlwGameView::zlwGameView(zlwGameDocument *p_doc) : m_doc(p_doc) { m_doc->AddView(this); }

zlwGameView::~zlwGameView() {
  // The view leaves the list before the count is read: of two views, the first destroyed leaves 1
  // and the document stays, the second leaves 0 and deletes it. A document that is given views
  // must therefore come from new and have no other owner.
  m_doc->RemoveView(this);
  if (m_doc->m_views.Length() == 0) {
    delete m_doc;
  }
}

void zlwGameDocument::AddView(zlwGameView *p_view) { m_views.Append(p_view); }

void zlwGameDocument::RemoveView(zlwGameView *p_view) {
  const int index = m_views.Find(p_view);
  if (index < m_views.First()) {
    throw IndexException();
  }
  m_views.Remove(index);
}

void zlwGameDocument::NotifyViews() {
  // The number of views is read anew at every step: a view may register
  // another or record a change of its own from inside OnUpdate().
  for (int i = 1; i <= m_views.Length(); i++) {
    m_views[i]->OnUpdate();
  }
}

//========================================================================
//                     Construction and destruction
//========================================================================

zlwGameDocument::zlwGameDocument(Game p_game)
    : m_game(p_game), m_modified(false), m_behavSupports(this, true), m_stratSupports(this, true),
      m_currentProfileList(0) {
  // UpdateViews canonicalizes before each snapshot too, so the first text can be compared with
  // later ones.
  m_game->Canonicalize();
  wxGetApp().AddDocument(this);
  m_undoList.push_back(FullSnapshot());
}

// m_undoList(1) holds one empty string, the mark that the first snapshot is still to be made.
// CanUndo() needs two entries, so it stays false.
zlwGameDocument::zlwGameDocument(Game p_game, std::string p_gameText)
    : m_game(p_game), m_modified(false), m_behavSupports(this, true), m_stratSupports(this, true),
      m_currentProfileList(0), m_undoList(1), m_firstGameText(std::move(p_gameText)) {
  m_game->Canonicalize();
  wxGetApp().AddDocument(this);
  // As the first snapshot would.
  FillPlayerColors();
}

// The edit that leads here has already changed m_game, so the earlier state can only come from the
// text the game was read from.
void zlwGameDocument::MakeFirstSnapshot() {
  std::string text;
  text.swap(m_firstGameText);
  // A workbook loaded since has taken the first place.
  if (!m_undoList.front().empty()) {
    return;
  }
  try {
    std::istringstream stream(text);
    // The temporary document canonicalizes the game and records its first snapshot on
    // construction, with the default style. It has no views, and it leaves the application's list
    // again at the end of this block.
    const zlwGameDocument first(ReadGame(stream));
    m_undoList.front() = first.m_undoList.front();
  } catch (const Exception &) {
    // The text read once and no more: the history starts here.
    m_undoList.front() = FullSnapshot();
  }
}

zlwGameDocument::~zlwGameDocument() {
  wxGetApp().RemoveDocument(this);
  DeleteOutputs();
}

// Clearing the vector deletes the outputs, so pointers to them end here. List number 0 stands for
// none, and Output() refuses it.
void zlwGameDocument::DeleteOutputs() {
  m_profiles.clear();
  m_currentProfileList = 0;
}

//========================================================================
//                         Changes and refresh
//========================================================================

zlwDocumentEdit::zlwDocumentEdit(zlwGameDocument *p_doc, zlwGameModificationType p_kind)
    : m_doc(p_doc), m_kind(p_kind), m_exceptions(std::uncaught_exceptions()) {}

zlwDocumentEdit::~zlwDocumentEdit() {
  // The count is compared with the one at construction, not with 0, because an edit may itself be
  // made during unwinding: made at 1, it may stay open only if the count has risen to 2.
  wxASSERT_MSG(!m_open || std::uncaught_exceptions() > m_exceptions,
               "a document edit was neither committed nor cancelled");
}

void zlwDocumentEdit::Commit() {
  wxCHECK_RET(m_open, "a document edit is committed once");
  // Closed before the views are told, so an exception from UpdateViews does not find the edit open
  // and a second Commit() is refused.
  m_open = false;
  m_doc->UpdateViews(m_kind);
}

// Nothing is rolled back: whatever was already changed in the document stays changed.
void zlwDocumentEdit::Cancel() { m_open = false; }

void zlwGameDocument::FillPlayerColors() {
  // Asking for the last player's colour fills in those before it as well; without players there is
  // no number to ask for.
  if (m_game->NumPlayers() > 0) {
    m_style.GetPlayerColor(m_game->NumPlayers());
  }
}

std::string zlwGameDocument::FullSnapshot() {
  FillPlayerColors();
  return Snapshot();
}

void zlwGameDocument::UpdateViews(zlwGameModificationType p_modifications) {
  if (p_modifications != ZLW_DOC_MODIFIED_NONE) {
    // This must come before the comparison below: against an empty first entry every snapshot
    // would differ, and a step that changed nothing would be recorded.
    if (m_undoList.front().empty()) {
      MakeFirstSnapshot();
    }
    m_game->Canonicalize();
    std::string snapshot = FullSnapshot();
    // A step that changes no workbook text changes nothing: not even the
    // outputs of a game or payoff change go.
    if (snapshot != m_undoList.back()) {
      m_modified = true;
      // The undone states followed from a state that this change has now left behind.
      m_redoList.clear();
      if (p_modifications == ZLW_DOC_MODIFIED_GAME || p_modifications == ZLW_DOC_MODIFIED_PAYOFFS) {
        m_behavSupports.Reset();
        m_stratSupports.Reset();
        if (!m_profiles.empty()) {
          DeleteOutputs();
          // The state the document has reached.
          snapshot = Snapshot();
        }
      }
      // The last entry of the undo list is again the present state, which the next comparison and
      // Undo() rely on.
      m_undoList.push_back(std::move(snapshot));
    }
  }
  // Reached for every kind, also when the snapshot was equal, so views are refreshed even if no
  // step was recorded.
  NotifyViews();
}

void zlwGameDocument::PostPendingChanges() {
  for (int i = 1; i <= m_views.Length(); i++) {
    m_views[i]->PostPendingChanges();
  }
}

void zlwGameDocument::BuildNfg() {
  if (!m_game->IsTree()) {
    return;
  }
  // If this throws because the form is too large, the strategy stack and the outputs have not been
  // touched yet.
  m_game->BuildComputedValues();
  m_stratSupports.Reset();
  for (const auto &output : m_profiles) {
    output->BuildNfg();
  }
}

void zlwGameDocument::SetSelectNode(GameNode p_node) {
  m_selectNode = p_node;
  // As in NotifyViews: a view may change the selection again from here.
  for (int i = 1; i <= m_views.Length(); i++) {
    m_views[i]->OnSelectionChanged();
  }
}

//========================================================================
//                          Analysis outputs
//========================================================================

zlwAnalysisOutput &zlwGameDocument::Output(int p_index) const {
  // Lists are numbered from 1 and the vector from 0, so list 3 is element 2. With no outputs the
  // current number is 0 and raises here.
  if (p_index < 1 || p_index > NumProfileLists()) {
    throw IndexException();
  }
  return *m_profiles[static_cast<size_t>(p_index - 1)];
}

void zlwGameDocument::AddProfileList(zlwAnalysisOutput *p_profs, bool p_record) {
  zlwDocumentEdit edit(this, p_record ? ZLW_DOC_MODIFIED_VIEWS : ZLW_DOC_MODIFIED_NONE);
  // The output is in the list before the commit, so a recorded snapshot already contains it.
  m_profiles.emplace_back(p_profs);
  m_currentProfileList = NumProfileLists();
  edit.Commit();
}

void zlwGameDocument::RemoveLastProfileList(int p_current) {
  if (m_profiles.empty()) {
    return;
  }
  zlwDocumentEdit edit(this, ZLW_DOC_MODIFIED_NONE);
  m_profiles.pop_back();
  // Checked against the count after the removal: with 3 lists cut to 2, a p_current of 1 is kept,
  // while 3 or 0 gives 2. When no list is left the result is 0.
  m_currentProfileList =
      (p_current >= 1 && p_current <= NumProfileLists()) ? p_current : NumProfileLists();
  edit.Commit();
}

// The caller passes a number within 1..NumProfileLists(); it is stored as given, and Output()
// raises for others when the list is next asked for.
void zlwGameDocument::SetProfileList(int p_index) {
  zlwDocumentEdit edit(this, ZLW_DOC_MODIFIED_VIEWS);
  m_currentProfileList = p_index;
  edit.Commit();
}

int zlwGameDocument::GetCurrentProfile() const {
  return m_profiles.empty() ? 0 : GetProfiles().GetCurrent();
}

void zlwGameDocument::SetCurrentProfile(int p_profile) {
  zlwDocumentEdit edit(this, ZLW_DOC_MODIFIED_VIEWS);
  // When this raises for want of a current output, the edit is left open by the exception, so
  // nothing is recorded and no view is told.
  Output(m_currentProfileList).SetCurrent(p_profile);
  edit.Commit();
}

//========================================================================
//                        Dominance elimination
//========================================================================

void zlwGameDocument::TopStrategyElimLevel() {
  zlwDocumentEdit edit(this, ZLW_DOC_MODIFIED_VIEWS);
  m_stratSupports.TopLevel();
  edit.Commit();
}

void zlwGameDocument::PreviousStrategyElimLevel() {
  zlwDocumentEdit edit(this, ZLW_DOC_MODIFIED_VIEWS);
  m_stratSupports.PreviousLevel();
  edit.Commit();
}

bool zlwGameDocument::NextStrategyElimLevel() {
  zlwDocumentEdit edit(this, ZLW_DOC_MODIFIED_VIEWS);
  const bool moved = m_stratSupports.NextLevel();
  // Committed whether or not the stack moved: the snapshot comparison decides if there is a step,
  // and the result tells the caller if a further level was reached.
  edit.Commit();
  return moved;
}

void zlwGameDocument::SetStrategyElimStrength(bool p_strict) {
  zlwDocumentEdit edit(this, ZLW_DOC_MODIFIED_VIEWS);
  m_stratSupports.SetStrict(p_strict);
  edit.Commit();
}

// Moves the behaviour stack alone and leaves the strategy stack at its level, so a caller that
// wants both at the top calls both methods.
void zlwGameDocument::TopBehavElimLevel() {
  zlwDocumentEdit edit(this, ZLW_DOC_MODIFIED_VIEWS);
  m_behavSupports.TopLevel();
  edit.Commit();
}

void zlwGameDocument::PreviousBehavElimLevel() {
  zlwDocumentEdit edit(this, ZLW_DOC_MODIFIED_VIEWS);
  m_behavSupports.PreviousLevel();
  edit.Commit();
}

bool zlwGameDocument::NextBehavElimLevel() {
  zlwDocumentEdit edit(this, ZLW_DOC_MODIFIED_VIEWS);
  const bool moved = m_behavSupports.NextLevel();
  edit.Commit();
  return moved;
}

void zlwGameDocument::SetBehavElimStrength(bool p_strict) {
  zlwDocumentEdit edit(this, ZLW_DOC_MODIFIED_VIEWS);
  m_behavSupports.SetStrict(p_strict);
  edit.Commit();
}

//========================================================================
//                           Undo and redo
//========================================================================

void zlwGameDocument::Undo() {
  if (!CanUndo()) {
    return;
  }
  // The last entry is the present state, so the one before it is the target: with A, B, C, state B
  // is loaded, C moves to the redo list and A, B remain. The reload comes first because it may
  // throw, and the lists must then be as they were.
  ReloadSnapshot(m_undoList[m_undoList.size() - 2]);
  m_redoList.push_back(std::move(m_undoList.back()));
  m_undoList.pop_back();
  NotifyViews();
}

void zlwGameDocument::Redo() {
  if (!CanRedo()) {
    return;
  }
  // The same order as in Undo(): the lists change only once the snapshot has been read.
  ReloadSnapshot(m_redoList.back());
  m_undoList.push_back(std::move(m_redoList.back()));
  m_redoList.pop_back();
  NotifyViews();
}

GameNode zlwFindNode(const GameNode &p_node, long p_number) {
  std::vector<GameNode> stack{p_node};
  while (!stack.empty()) {
    GameNode node = stack.back();
    stack.pop_back();
    if (node->GetNumber() == p_number) {
      return node;
    }
    // Children are pushed last to first so that the first is popped first, which visits the nodes
    // in preorder: for a root with children 2 and 3, 3 is pushed, then 2, and 2 is looked at next.
    for (int i = node->NumChildren(); i >= 1; i--) {
      stack.push_back(node->GetChild(i));
    }
  }
  return nullptr;
}

void zlwGameDocument::ReloadSnapshot(const std::string &p_snapshot) {
  // A snapshot holds the whole style, so the reload starts from the
  // defaults: a setting the snapshot lacks (a player colour first asked for
  // after it) returns to its default rather than keeping a later value. The
  // reachable-only flag is no part of the history.
  zlwStyle style;
  style.SetRootReachable(m_style.RootReachable());
  zlwWorkbook workbook(style);
  if (!ReadWorkbook(p_snapshot, workbook)) {
    throw zlwSnapshotException(workbook.m_failure);
  }
  const GameNodeRep *selected = m_selectNode;
  // The number is taken before CommitWorkbook replaces the game, as the old node does not belong
  // to the new tree. A node that an edit has deleted is no longer valid and counts as no
  // selection, 0.
  const int number = (selected != nullptr && selected->IsValid()) ? selected->GetNumber() : 0;
  CommitWorkbook(workbook);
  // The match is by number only: if node 7 was selected and the restored tree has 5 nodes, the
  // search finds none and the selection becomes null.
  m_selectNode =
      (m_game->IsTree() && number >= 1) ? zlwFindNode(m_game->GetRoot(), number) : GameNode();
}
