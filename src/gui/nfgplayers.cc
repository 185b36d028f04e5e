/*
 * Builds the player strip beside the table. The toolbar creates one panel per player through
 * NewPlayerPanel, and each panel arranges its name row and payoff line once, in its constructor.
 * ShowFigures later fills or hides the payoff line as the current profile comes and goes, while
 * the button leads to OnNewStrategy, which changes the game inside a document edit.
 */
#include "gui/nfgplayers.h"

#include <wx/bmpbuttn.h>
#include <wx/intl.h>

#include "gui/analysis.h"
#include "gui/textconv.h"

#include "gui/bitmaps/newrow.xpm"

using namespace Zelvon;

zlwTablePlayerPanel::zlwTablePlayerPanel(wxWindow *p_parent, zlwGameDocument *p_doc, int p_player)
    : zlwPlayerPanel(p_parent, p_doc, p_player) {
  if (p_doc->IsTree()) {
    AddNameRow({}, 5);
  } else {
    auto *button = new wxBitmapButton(this, wxID_ANY, wxBitmap(newrow_xpm), wxDefaultPosition,
                                      wxDefaultSize, wxBORDER_NONE);
    button->SetToolTip(_("Add a strategy for this player"));
    Bind(wxEVT_COMMAND_BUTTON_CLICKED, &zlwTablePlayerPanel::OnNewStrategy, this, button->GetId());
    AddNameRow({button}, 5);
  }
  m_payoff = AddFigureLine("Payoff:");
  FinishLayout();
}

void zlwTablePlayerPanel::ShowFigures(const wxColour &p_colour) {
  if (const zlwAnalysisOutput *profile = zlwCurrentProfile(m_doc)) {
    m_payoff->SetForegroundColour(p_colour);
    m_payoff->SetLabelText("Payoff: " + ToWxString(profile->GetPayoff(m_player, -1)));
    m_payoff->Show();
  } else {
    m_payoff->Hide();
  }
}

void zlwTablePlayerPanel::OnNewStrategy(wxCommandEvent &) {
  // Open cell edits are stored before this edit begins, so that they do not become part of the new
  // strategy's change.
  m_doc->PostPendingChanges();
  zlwDocumentEdit edit(m_doc, ZLW_DOC_MODIFIED_GAME);
  try {
    const GameStrategy strategy = m_doc->GetGame()->GetPlayer(m_player)->NewStrategy();
    strategy->SetLabel(ToText(strategy->GetNumber()));
  } catch (const Exception &) {
    // A table that would grow past the library's limit stays as it is.
    edit.Cancel();
    // Leaving here skips Commit, so the cancelled edit reports no change.
    return;
  }
  edit.Commit();
}

zlwTablePlayerToolbar::zlwTablePlayerToolbar(wxWindow *p_parent, zlwGameDocument *p_doc)
    : zlwPlayerToolbar(p_parent, p_doc) {
  // As wide as the player panels need: a fixed width would cut the names.
  FollowPlayers();
  Layout();
}

zlwPlayerPanel *zlwTablePlayerToolbar::NewPlayerPanel(int p_player) {
  return new zlwTablePlayerPanel(this, m_doc, p_player);
}
