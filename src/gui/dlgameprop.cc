// The game properties dialog.

#include "gui/dlgameprop.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

#include "gui/dlcommon.h"
#include "gui/gamedoc.h"
#include "gui/textconv.h"

using namespace Zelvon;

// Builds the dialog from the game in one pass: two editable fields, a box of fixed facts and the
// buttons. The edited texts stay in the controls, where the getters read them, so they must be
// fetched before the dialog is destroyed.
zlwGamePropertiesDialog::zlwGamePropertiesDialog(wxWindow *p_parent, zlwGameDocument *p_doc)
    : wxDialog(p_parent, wxID_ANY, _("Game properties"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      m_doc(p_doc) {
  const Game game = m_doc->GetGame();
  auto *topSizer = new wxBoxSizer(wxVERTICAL);

  m_title = new wxTextCtrl(this, wxID_ANY, ToWxString(game->GetTitle()), wxDefaultPosition,
                           wxSize(400, -1));
  topSizer->Add(zlwCreateLabelledRow(this, _("Title"), m_title), 0, wxEXPAND);

  m_comment = new wxTextCtrl(this, wxID_ANY, ToWxString(game->GetComment()), wxDefaultPosition,
                             wxSize(400, -1), wxTE_MULTILINE);
  topSizer->Add(zlwCreateLabelledRow(this, _("Comment"), m_comment), 1, wxEXPAND);

  auto *facts = new wxStaticBoxSizer(wxVERTICAL, this, _("Information about this game"));
  // The texts are children of the static box rather than of the dialog, as wxStaticBoxSizer
  // expects for what it holds.
  auto addFact = [facts](const wxString &p_text) {
    facts->Add(zlwCreateStaticText(facts->GetStaticBox(), p_text), 0, wxALL, 5);
  };
  addFact(_("Filename: ") + m_doc->GetFilename());
  addFact(wxString::Format(_("Number of players: %d"), game->NumPlayers()));
  addFact(game->IsConstSum() ? _("This is a constant-sum game")
                             : _("This is not a constant-sum game"));
  if (game->IsTree()) {
    // The recall test takes two information sets as arguments; only its yes or no is used here. It
    // is asked only of a game that is a tree.
    GameInfoset first, second;
    addFact(game->IsPerfectRecall(first, second) ? _("This is a game of perfect recall")
                                                 : _("This is not a game of perfect recall"));
  }
  topSizer->Add(facts, 0, wxALL | wxEXPAND, 5);

  zlwAddButtonRow(this, topSizer);
  zlwFinishDialog(this, topSizer);
}
