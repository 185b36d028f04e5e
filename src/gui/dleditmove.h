// zlwEditMoveDialog: the properties of one information set: its label, the
// player it belongs to (a personal set may go to another player) and, in
// zlwActionSheet, the labels of its actions and, for a chance set, their
// probabilities.
//
// The sheet has one row per action: column "Label" and, for a chance set,
// column "Probability" with the probability's text as stored, drawn as a
// stacked fraction and edited as number text. Labels of the sheet are
// read-only. The dialog changes nothing; the command reads the answers
// after OK. The action getters first store a cell edit still open, so what
// was typed counts even when OK was pressed during the edit.
//
// Probabilities: GetActionProbs() reads every probability at once, so that
// the command can refuse them all before it changes anything.
//
// Cost: one row per action; building lists the game's players once.

#ifndef ZELVON_GUI_DLEDITMOVE_H
#define ZELVON_GUI_DLEDITMOVE_H

#include <string>

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "gui/dlcommon.h"
#include "gui/sheet/sheet.h"
#include "libzelvon/array.h"
#include "libzelvon/game.h"
#include "libzelvon/number.h"

// A probability text of the move dialog that is no number; the description
// names the action by its number and label, and quotes the text.
class zlwActionProbException : public Zelvon::Exception {
public:
  zlwActionProbException(int p_action, const std::string &p_label, const std::string &p_text)
      : m_action(p_action), m_label(p_label), m_text(p_text) {}
  std::string GetDescription() const override;
  int GetAction() const { return m_action; }

private:
  int m_action;
  std::string m_label, m_text;
};

class zlwActionSheet : public zlwSheet {
public:
  zlwActionSheet(wxWindow *p_parent, const Zelvon::GameInfoset &p_infoset);

  // Labels: bold, centred, read-only. Grid cells: centred and editable;
  // column 1 with the fraction renderer and the number editor.
  zlwSheetCellAttr GetAttr(const zlwSheetCoords &p_coords,
                           zlwSheetAttr_Type p_type = zlwSHEET_AttrAny) const override;

private:
  Zelvon::GameInfoset m_infoset;
};

class zlwEditMoveDialog : public wxDialog {
public:
  zlwEditMoveDialog(wxWindow *p_parent, const Zelvon::GameInfoset &p_infoset);

  std::string GetInfosetName() const;
  // The chosen entry's position plus 1: the player's number for a personal
  // set; 1, meaning nothing, for a chance set.
  int GetPlayer() const;
  // The texts of action p_act (from 1); the probability for chance sets only.
  std::string GetActionName(int p_act) const;
  std::string GetActionProb(int p_act) const;
  // Every action's probability, read as a number, indexed like the
  // actions; empty for a personal set. zlwActionProbException for the
  // first text that is no number.
  Zelvon::Array<Zelvon::Number> GetActionProbs() const;

  // The dialog checks nothing, so OK always ends it. The toolkit's own
  // check descends into every child, and the number editor of a cell still
  // being edited, which holds no value of its own, would refuse it.
  bool Validate() override { return true; }
  bool TransferDataFromWindow() override { return true; }

private:
  Zelvon::GameInfoset m_infoset;
  zlwListChoice *m_player;
  wxTextCtrl *m_infosetName;
  zlwActionSheet *m_actionSheet;

  void FillActionSheet();
  std::string GetCellText(int p_act, int p_col) const;
};

#endif // ZELVON_GUI_DLEDITMOVE_H
