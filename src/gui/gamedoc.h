// The game document: the model of the workbench. One game together with
// everything the windows show about it (display style, selected node,
// elimination levels, computed profile lists) and the history of its
// changes. Views observe it; every view, dialog and command changes the game
// only through it. It knows no window.
//
// Interface at a glance:
// - Views: derive from zlwGameView(doc); the view registers on construction,
//   unregisters on destruction, and the document is deleted with its last
//   view. OnUpdate() is called after every change, PostPendingChanges()
//   asks a view to commit an in-place edit still open.
// - Changes: every change is a zlwDocumentEdit (below): made where the
//   change begins, naming its kind; then the game is edited through the
//   library (GetGame()), or the style, the outputs or the levels through
//   the document; then the edit is committed, once. The commit
//   (UpdateViews): every kind but NONE canonicalizes the game and takes a
//   snapshot (the workbook text); when it equals the present one, nothing
//   changed and nothing is recorded (no step, the modified flag, the redo
//   list, the outputs and the levels as they were). Otherwise the document
//   is marked modified, the redo list is emptied and the snapshot becomes
//   an undo step; GAME and PAYOFFS first return both dominance stacks to
//   level 1 and delete every analysis output, so the step is the state the
//   document reached. Then every view, in order of registration, gets
//   OnUpdate(). A commit may be re-entered from a view; the inner one runs
//   to its end first.
// - Selection: GetSelectNode(), SetSelectNode(node). The selection is no
//   part of the workbook: selecting records nothing and tells the views
//   only OnSelectionChanged(), so that views that show it repaint what it
//   changes.
// - Analysis outputs: AddProfileList (the document owns the output from
//   then on; it becomes current), SetProfileList, NumProfileLists,
//   GetCurrentProfileList, GetProfiles, GetCurrentProfile, SetCurrentProfile.
//   Outputs are deleted on GAME and PAYOFFS changes, on undo, redo and load:
//   whoever fills an output (the equilibrium monitor) must not keep its
//   pointer across those.
// - Dominance: Top/Previous/Next...ElimLevel, Set...ElimStrength,
//   Can...Elim, Get...ElimLevel, GetNfgSupport, GetEfgSupport; each step
//   records a VIEWS step. The strategy stack of a tree game has no level
//   (level 0, cannot eliminate) until BuildNfg() builds the strategic form.
// - BuildNfg(): for a tree, builds the reduced strategic form, resets the
//   strategy stack and gives every output the mixed versions of its
//   profiles; records nothing and tells no view. TableSizeException when
//   the strategic form is too large.
// - Undo and redo: CanUndo, Undo, CanRedo, Redo. Snapshots are workbook
//   texts held in memory; undo and redo parse them back (the whole style
//   with them: what a snapshot lacks, such as a player colour first asked
//   for later, takes its default), keep the selected node by its node
//   number and refresh the views without recording. A snapshot that does
//   not read back is an error (zlwSnapshotException), not a step skipped.
// - Workbook: SaveDocument(stream), LoadDocument(file, saveUndo). A load
//   changes the document only when the whole file has been read.
// - Accessors: GetGame, GetFilename/SetFilename, IsModified/SetModified,
//   GetStyle (the display style, by reference), NumPlayers, IsConstSum,
//   IsTree.
//
// Cost: every change but NONE writes the whole workbook text into memory
// (game, style and every profile), twice for a game or payoff change while
// outputs exist, and nothing bounds the undo list; an undo or redo step
// parses one workbook text. A selection writes nothing. A document made
// from a game file's text reads and writes that text once more at its
// first change, and not while it opens. Single-threaded: everything runs
// on the toolkit's event loop.

#ifndef ZELVON_GUI_GAMEDOC_H
#define ZELVON_GUI_GAMEDOC_H

#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "gui/dominancestack.h"
#include "gui/style.h"
#include "libzelvon/array.h"
#include "libzelvon/behavspt.h"
#include "libzelvon/game.h"
#include "libzelvon/list.h"
#include "libzelvon/stratspt.h"

class zlwAnalysisOutput;
class zlwGameDocument;
struct zlwWorkbook;

// The node numbered p_number in the subtree of p_node (numbers count a
// tree's nodes in preorder from 1); null when there is none. One walk of
// the subtree, without recursion.
Zelvon::GameNode zlwFindNode(const Zelvon::GameNode &p_node, long p_number);

// The kinds of change an edit names, one at a time.
enum zlwGameModificationType {
  ZLW_DOC_MODIFIED_NONE = 0,    // nothing recorded; the views are refreshed
  ZLW_DOC_MODIFIED_GAME = 1,    // the tree, players, strategies or outcomes
  ZLW_DOC_MODIFIED_PAYOFFS = 2, // payoffs
  ZLW_DOC_MODIFIED_LABELS = 4,  // labels of players or strategies
  ZLW_DOC_MODIFIED_VIEWS = 8    // only what the views show
};

// An observer of a document.
class zlwGameView {
protected:
  zlwGameDocument *m_doc;

public:
  explicit zlwGameView(zlwGameDocument *p_doc);
  // Unregisters; the document goes with its last view.
  virtual ~zlwGameView();
  zlwGameView(const zlwGameView &) = delete;
  zlwGameView &operator=(const zlwGameView &) = delete;

  zlwGameDocument *GetDocument() const { return m_doc; }

  // The document changed: refresh from it.
  virtual void OnUpdate() = 0;
  // The selected node changed, nothing else did. Views that do not show
  // the selection ignore it.
  virtual void OnSelectionChanged() {}
  // Commit an in-place edit that is still open; by default nothing.
  virtual void PostPendingChanges() {}
};

// An undo or redo step whose snapshot does not read back: a fault of the
// writer, told to the user rather than left as a step that does nothing.
class zlwSnapshotException : public Zelvon::Exception {
public:
  explicit zlwSnapshotException(std::string p_reason) : m_reason(std::move(p_reason)) {}
  std::string GetDescription() const override {
    return "The state of that step cannot be read back: " + m_reason;
  }

private:
  std::string m_reason;
};

// One change of a document, as a scope: made where the change begins, with
// the kind of the change; Commit() when the change is made records it as
// its kind says and refreshes the views (see the document's Changes
// above). An edit commits once; Cancel() says that the change was not made
// after all (the views are not told). An edit left open by an exception
// records nothing and tells no view, as the change it stood for may be
// half made; one left open otherwise is a fault, which the toolkit's
// assertion reports.
class zlwDocumentEdit {
public:
  zlwDocumentEdit(zlwGameDocument *p_doc, zlwGameModificationType p_kind);
  ~zlwDocumentEdit();
  zlwDocumentEdit(const zlwDocumentEdit &) = delete;
  zlwDocumentEdit &operator=(const zlwDocumentEdit &) = delete;

  zlwGameModificationType GetKind() const { return m_kind; }
  void Commit();
  void Cancel();

private:
  zlwGameDocument *m_doc;
  zlwGameModificationType m_kind;
  bool m_open = true;
  int m_exceptions;
};

class zlwGameDocument {
  friend class zlwGameView;
  friend class zlwDocumentEdit;

public:
  // Takes the game (canonicalized) with the default style; registers with
  // the application and records the first snapshot. No view is told.
  explicit zlwGameDocument(Zelvon::Game p_game);
  // The same for a game just read from p_gameText (a game file's text):
  // the first snapshot is made from the text when the first change needs
  // it, not while the game opens.
  zlwGameDocument(Zelvon::Game p_game, std::string p_gameText);
  // Unregisters from the application and deletes the analysis outputs.
  ~zlwGameDocument();
  zlwGameDocument(const zlwGameDocument &) = delete;
  zlwGameDocument &operator=(const zlwGameDocument &) = delete;

  // Asks every view to commit its open in-place edit.
  void PostPendingChanges();
  void BuildNfg();

  // Selection.
  Zelvon::GameNode GetSelectNode() const { return m_selectNode; }
  void SetSelectNode(Zelvon::GameNode p_node);

  // Analysis outputs, numbered from 1.
  // With p_record false the views are refreshed and no step is recorded:
  // the equilibrium monitor records its run once it has ended, or takes the
  // output back with RemoveLastProfileList when the run found nothing.
  void AddProfileList(zlwAnalysisOutput *p_profs, bool p_record = true);
  // Deletes the output added last and makes list p_current (0 for none)
  // current again; the views are refreshed, nothing is recorded.
  void RemoveLastProfileList(int p_current);
  void SetProfileList(int p_index);
  int NumProfileLists() const { return static_cast<int>(m_profiles.size()); }
  int GetCurrentProfileList() const { return m_currentProfileList; }
  // IndexException for a number outside 1..NumProfileLists().
  const zlwAnalysisOutput &GetProfiles() const { return Output(m_currentProfileList); }
  const zlwAnalysisOutput &GetProfiles(int p_index) const { return Output(p_index); }
  int GetCurrentProfile() const;
  // IndexException without a current output.
  void SetCurrentProfile(int p_profile);

  // Dominance elimination.
  void TopStrategyElimLevel();
  void PreviousStrategyElimLevel();
  bool NextStrategyElimLevel();
  void SetStrategyElimStrength(bool p_strict);
  bool GetStrategyElimStrength() const { return m_stratSupports.GetStrict(); }
  bool CanStrategyElim() const { return m_stratSupports.CanEliminate(); }
  int GetStrategyElimLevel() const { return m_stratSupports.GetLevel(); }
  const Zelvon::StrategySupport &GetNfgSupport() const { return m_stratSupports.GetCurrent(); }
  void TopBehavElimLevel();
  void PreviousBehavElimLevel();
  bool NextBehavElimLevel();
  void SetBehavElimStrength(bool p_strict);
  bool CanBehavElim() const { return m_behavSupports.CanEliminate(); }
  int GetBehavElimLevel() const { return m_behavSupports.GetLevel(); }
  const Zelvon::BehavSupport &GetEfgSupport() const { return m_behavSupports.GetCurrent(); }

  // Undo and redo; each does nothing when there is nothing to step to, and
  // raises zlwSnapshotException, with the document and its history as they
  // were, when its snapshot cannot be read back.
  bool CanUndo() const { return m_undoList.size() >= 2; }
  void Undo();
  bool CanRedo() const { return !m_redoList.empty(); }
  void Redo();

  // The workbook of the document. The stream's state tells whether writing
  // succeeded.
  void SaveDocument(std::ostream &p_file) const;
  // Reads a workbook file into the document; false, with the document
  // unchanged, when the file is no workbook that can be read whole (or
  // holds a table beyond zlwMaxTableCells), and then p_reason, if given,
  // says what and where. With p_saveUndo the loaded state is recorded as an
  // undo snapshot (replacing the only snapshot of a document that has
  // recorded no change yet). Sets no file name and tells no view; the
  // selection is cleared.
  bool LoadDocument(const wxString &p_filename, bool p_saveUndo, std::string *p_reason = nullptr);

  Zelvon::Game GetGame() const { return m_game; }
  const wxString &GetFilename() const { return m_filename; }
  void SetFilename(const wxString &p_filename) { m_filename = p_filename; }
  bool IsModified() const { return m_modified; }
  void SetModified(bool p_modified) { m_modified = p_modified; }
  zlwStyle &GetStyle() { return m_style; }
  const zlwStyle &GetStyle() const { return m_style; }
  int NumPlayers() const { return m_game->NumPlayers(); }
  bool IsConstSum() const { return m_game->IsConstSum(); }
  bool IsTree() const { return m_game->IsTree(); }

private:
  Zelvon::Array<zlwGameView *> m_views;
  Zelvon::Game m_game;
  wxString m_filename;
  zlwStyle m_style;
  Zelvon::GameNode m_selectNode;
  bool m_modified;
  zlwBehavDominanceStack m_behavSupports;
  zlwStrategyDominanceStack m_stratSupports;
  // In the order added; indexed in constant time, as every snapshot walks them.
  std::vector<std::unique_ptr<zlwAnalysisOutput>> m_profiles;
  int m_currentProfileList;
  // Workbook snapshots, oldest first; the last one is the present state.
  // An empty first one is still to be made from m_firstGameText.
  std::vector<std::string> m_undoList;
  std::string m_firstGameText;
  // Undone snapshots, the most recently undone last.
  std::vector<std::string> m_redoList;

  zlwAnalysisOutput &Output(int p_index) const;
  // The commit of an edit.
  void UpdateViews(zlwGameModificationType p_modifications);
  void AddView(zlwGameView *p_view);
  void RemoveView(zlwGameView *p_view);
  void NotifyViews();
  void DeleteOutputs();
  std::string Snapshot() const;
  // The snapshot of the present state, the style holding a colour for
  // every player: a colour asked for later by a view (the table extends
  // itself) would otherwise tell apart two snapshots of one state.
  std::string FullSnapshot();
  void FillPlayerColors();
  // The first snapshot, from the text the game was read from: what the
  // document of that game would have recorded on its construction.
  void MakeFirstSnapshot();
  // Reads a workbook text; false, with nothing changed, when it cannot be
  // read whole.
  bool ReadWorkbook(const std::string &p_text, zlwWorkbook &p_workbook);
  void CommitWorkbook(zlwWorkbook &p_workbook);
  // Makes a snapshot the present state, the selected node mapped to the
  // node of the same number; zlwSnapshotException, with nothing changed,
  // when it cannot be read.
  void ReloadSnapshot(const std::string &p_snapshot);
};

#endif // ZELVON_GUI_GAMEDOC_H
