// The move properties dialog and its action sheet.

#include "gui/dleditmove.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

#include "gui/dlcommon.h"
#include "gui/renratio.h"
#include "gui/textconv.h"

using namespace Zelvon;

namespace {

// Shows an information set in a dialog and reads the edited answers back as text or numbers. The
// constructor copies the set's label, owner and actions into controls, and the sheet supplies the
// look and the editor of each cell through GetAttr. After the dialog ends, the getters read from
// the controls, so they need the dialog to be still alive. Actions count from 1 but sheet rows
// from 0, so action 1 is in row 0; the conversion is made where cells are filled and in
// GetCellText.
const int LabelColumn = 0, ProbColumn = 1;

wxFont SheetFont(bool p_bold) {
  wxFontInfo info(10);
  info.Family(wxFONTFAMILY_SWISS).Bold(p_bold);
  return wxFont(info);
}

} // namespace

std::string zlwActionProbException::GetDescription() const {
  // For action 2 labelled Up with the text abc, the result is: The probability "abc" of action 2
  // "Up" is not a number. Without a label the quoted name is left out.
  std::string action = "action " + std::to_string(m_action);
  if (!m_label.empty()) {
    action += " \"" + m_label + "\"";
  }
  return "The probability \"" + m_text + "\" of " + action + " is not a number";
}

//----------------------------------------------------------------------------
//                               Action sheet
//----------------------------------------------------------------------------

zlwActionSheet::zlwActionSheet(wxWindow *p_parent, const GameInfoset &p_infoset)
    : zlwSheet(p_parent, 1), m_infoset(p_infoset) {}

zlwSheetCellAttr zlwActionSheet::GetAttr(const zlwSheetCoords &p_coords, zlwSheetAttr_Type) const {
  // The corner is settled first and keeps the sheet's default look; row and column labels come
  // next, and what remains is an editable cell.
  if (p_coords.IsCornerLabelCell()) {
    return GetDefaultCornerLabelAttr();
  }
  zlwSheetCellAttr attr = GetDefaultAttr(p_coords);
  attr.SetAlignment(zlwSHEET_AttrAlignCenter, zlwSHEET_AttrAlignCenter);
  attr.SetOrientation(wxHORIZONTAL);
  if (p_coords.IsLabelCell()) {
    attr.SetFont(SheetFont(true));
    attr.SetReadOnly(true);
    return attr;
  }
  attr.SetFont(SheetFont(false));
  attr.SetReadOnly(false);
  // Reached for chance sets only, since the sheet of a personal set has no second column.
  if (p_coords.GetCol() == ProbColumn) {
    attr.SetRenderer(zlwSheetCellRenderer(new zlwRationalRendererRefData));
    attr.SetEditor(zlwSheetCellEditor(new zlwRationalEditorRefData));
  } else {
    attr.SetRenderer(zlwSheetCellRenderer(new zlwSheetCellStringRendererRefData));
    attr.SetEditor(zlwSheetCellEditor(new zlwSheetCellTextEditorRefData));
  }
  return attr;
}

//----------------------------------------------------------------------------
//                                  Dialog
//----------------------------------------------------------------------------

zlwEditMoveDialog::zlwEditMoveDialog(wxWindow *p_parent, const GameInfoset &p_infoset)
    : wxDialog(p_parent, wxID_ANY, _("Move properties"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      m_infoset(p_infoset) {
  auto *topSizer = new wxBoxSizer(wxVERTICAL);

  m_infosetName = new wxTextCtrl(this, wxID_ANY, ToWxString(m_infoset->GetLabel()));
  topSizer->Add(zlwCreateLabelledRow(this, _("Information set label"), m_infosetName), 0, wxEXPAND);

  topSizer->Add(zlwCreateStaticText(
                    this, wxString::Format(_("Number of members: %d"), m_infoset->NumMembers())),
                0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);

  wxArrayString players;
  // Position in the list, from 0: a set of player 3 starts on entry 2. GetPlayer adds the 1 back.
  int owner = 0;
  // A chance set gets a single entry, so the user can't hand it to a player.
  if (m_infoset->IsChanceInfoset()) {
    players.Add(_("Chance"));
  } else {
    const Game game = m_infoset->GetGame();
    for (int pl = 1; pl <= game->NumPlayers(); pl++) {
      // The label is appended, not passed through Format, so a percent sign in it stays plain
      // text.
      players.Add(wxString::Format("%d: ", pl) + ToWxString(game->GetPlayer(pl)->GetLabel()));
    }
    owner = m_infoset->GetPlayer()->GetNumber() - 1;
  }
  m_player = new zlwListChoice(this, players, owner);
  topSizer->Add(zlwCreateLabelledRow(this, _("Belongs to player"), m_player), 0, wxEXPAND);

  auto *actionsBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Actions"));
  // The sheet's parent is the static box, not the dialog, because the box surrounds it.
  m_actionSheet = new zlwActionSheet(actionsBox->GetStaticBox(), m_infoset);
  FillActionSheet();
  actionsBox->Add(m_actionSheet, 1, wxALL | wxEXPAND, 5);
  topSizer->Add(actionsBox, 1, wxALL | wxEXPAND, 5);

  zlwAddButtonRow(this, topSizer);
  zlwFinishDialog(this, topSizer);
}

void zlwEditMoveDialog::FillActionSheet() {
  const bool chance = m_infoset->IsChanceInfoset();
  const int actions = m_infoset->NumActions();
  // The grid must exist before the labels and cells below can be set.
  m_actionSheet->CreateGrid(actions, chance ? 2 : 1);
  m_actionSheet->SetRowLabelWidth(40);
  m_actionSheet->SetColLabelHeight(25);
  m_actionSheet->SetColLabelValue(LabelColumn, _("Label"));
  if (chance) {
    m_actionSheet->SetColLabelValue(ProbColumn, _("Probability"));
  }
  for (int act = 1; act <= actions; act++) {
    m_actionSheet->SetCellValue({act - 1, LabelColumn},
                                ToWxString(m_infoset->GetAction(act)->GetLabel()));
    if (chance) {
      // The cast takes the number's stored text, so a fraction such as 1/3 is not turned into a
      // decimal.
      m_actionSheet->SetCellValue(
          {act - 1, ProbColumn},
          ToWxString(static_cast<const std::string &>(m_infoset->GetActionProb(act))));
    }
  }
  m_actionSheet->SetDefaultColWidth(150, true);
  m_actionSheet->AutoSizeRows(true);
}

std::string zlwEditMoveDialog::GetInfosetName() const {
  return ToStdString(m_infosetName->GetValue());
}

int zlwEditMoveDialog::GetPlayer() const { return m_player->GetSelection() + 1; }

std::string zlwEditMoveDialog::GetCellText(int p_act, int p_col) const {
  // Must come before the read, or the cell would still give its text from before the open edit.
  // The method can be const because only the sheet changes, not the dialog's pointer to it.
  m_actionSheet->SaveEditControlValue();
  return ToStdString(m_actionSheet->GetCellValue({p_act - 1, p_col}));
}

std::string zlwEditMoveDialog::GetActionName(int p_act) const {
  return GetCellText(p_act, LabelColumn);
}

std::string zlwEditMoveDialog::GetActionProb(int p_act) const {
  return GetCellText(p_act, ProbColumn);
}

Array<Number> zlwEditMoveDialog::GetActionProbs() const {
  std::vector<Number> probs;
  // Leaves before any cell is read, because a personal set has no probability column.
  if (!m_infoset->IsChanceInfoset()) {
    return Array<Number>();
  }
  for (int act = 1; act <= m_infoset->NumActions(); act++) {
    // Read outside the try block so that the handler can quote it.
    const std::string text = GetActionProb(act);
    try {
      // Number's constructor throws on text it can't read. The handler replaces that exception
      // with one that names the action, and the loop ends there, so the caller gets either all the
      // probabilities or none.
      probs.emplace_back(text);
    } catch (const Exception &) {
      throw zlwActionProbException(act, GetActionName(act), text);
    }
  }
  // Moves the values from positions 0, 1, ... to 1, 2, ..., so that index and action number agree.
  return zlwToArray(probs);
}
