/*
 * Shows the current profile's figures for the tree's players in a strip of panels, along with a
 * row for chance. The strip makes its chance panel itself, and NewPlayerPanel makes the figure
 * panel for a given player number. A player's panel takes the profile and the selected node from
 * the document at each refresh and hides the lines that have no meaning for them. Colour changes
 * go into the document's style through a document edit, and the panels read them back from there.
 */
#include "gui/efgplayers.h"

#include <wx/bmpbuttn.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "gui/analysis.h"
#include "gui/textconv.h"

using namespace Zelvon;

//------------------------------------------------------------------------
//                              Player panels
//------------------------------------------------------------------------

zlwTreePlayerPanel::zlwTreePlayerPanel(wxWindow *p_parent, zlwGameDocument *p_doc, int p_player)
    : zlwPlayerPanel(p_parent, p_doc, p_player) {
  AddNameRow({}, 10);
  // These texts are only first labels; ShowFigures replaces them with a prefix and a value. All
  // lines must be added before FinishLayout.
  m_payoff = AddFigureLine("Payoff:");
  m_nodeValue = AddFigureLine("Node value:");
  m_nodeProb = AddFigureLine("Node reached:");
  m_infosetValue = AddFigureLine("Infoset value:");
  m_infosetProb = AddFigureLine("Infoset reached:");
  m_belief = AddFigureLine("Belief:");
  FinishLayout();
}

// Lines count from 1 in the order in which the constructor adds them: 1 is the payoff, 6 the
// belief. p_line must lie in that range, as it indexes the array directly.
wxStaticText *zlwTreePlayerPanel::GetFigure(int p_line) const {
  wxStaticText *const lines[] = {m_payoff,       m_nodeValue,   m_nodeProb,
                                 m_infosetValue, m_infosetProb, m_belief};
  return lines[p_line - 1];
}

void zlwTreePlayerPanel::OnUpdate() {
  if (m_doc->IsTree()) {
    zlwPlayerPanel::OnUpdate();
  }
}

void zlwTreePlayerPanel::ShowFigures(const wxColour &p_colour) {
  m_payoff->SetForegroundColour(p_colour);
  wxSizer *sizer = GetSizer();
  // SetLabelText shows an ampersand as it is instead of taking it for a mnemonic.
  auto show = [&](wxStaticText *p_line, const wxString &p_prefix, const std::string &p_value) {
    p_line->SetForegroundColour(p_colour);
    p_line->SetLabelText(p_prefix + ToWxString(p_value));
    sizer->Show(p_line, true);
  };
  auto hide = [&](std::initializer_list<wxStaticText *> p_lines) {
    for (wxStaticText *line : p_lines) {
      sizer->Show(line, false);
    }
  };

  // The lines depend on ever more: without a profile none shows, without a selected node only the
  // payoff, and the last four need a node where this player moves.
  const zlwAnalysisOutput *profile = zlwCurrentProfile(m_doc);
  if (profile == nullptr) {
    hide({m_payoff, m_nodeValue, m_nodeProb, m_infosetValue, m_infosetProb, m_belief});
    return;
  }
  show(m_payoff, "Payoff: ", profile->GetPayoff(m_player, -1));
  const GameNode node = m_doc->GetSelectNode();
  if (!node) {
    hide({m_nodeValue, m_nodeProb, m_infosetValue, m_infosetProb, m_belief});
    return;
  }
  show(m_nodeValue, "Node value: ", profile->GetNodeValue(node, m_player, -1));
  // The infoset is tested first, so the player's number is not asked for at a node without one,
  // such as a terminal node.
  if (node->GetInfoset() && node->GetPlayer()->GetNumber() == m_player) {
    show(m_nodeProb, "Node reached: ", profile->GetRealizProb(node, -1));
    show(m_infosetValue, "Infoset value: ", profile->GetInfosetValue(node, -1));
    show(m_infosetProb, "Infoset reached: ", profile->GetInfosetProb(node, -1));
    show(m_belief, "Belief: ", profile->GetBeliefProb(node, -1));
  } else {
    hide({m_nodeProb, m_infosetValue, m_infosetProb, m_belief});
  }
}

//------------------------------------------------------------------------
//                               Chance panel
//------------------------------------------------------------------------

zlwTreeChancePanel::zlwTreeChancePanel(wxWindow *p_parent, zlwGameDocument *p_doc)
    : wxPanel(p_parent, wxID_ANY), zlwGameView(p_doc) {
  auto *sizer = new wxBoxSizer(wxVERTICAL);
  auto *nameRow = new wxBoxSizer(wxHORIZONTAL);
  // Player number 0 stands for chance here.
  nameRow->Add(new zlwPlayerIcon(this, p_doc, 0), 0, wxALL | wxALIGN_CENTER, 0);
  wxBitmapButton *color = zlwNewColourButton(this);
  nameRow->Add(color, 0, wxALL | wxALIGN_CENTER, 0);
  // The button's click event travels up to its parent, so the panel binds it and picks out its own
  // button by id.
  Bind(wxEVT_COMMAND_BUTTON_CLICKED, &zlwTreeChancePanel::OnSetColor, this, color->GetId());
  m_playerLabel = new wxStaticText(this, wxID_STATIC, "Chance", wxDefaultPosition, wxSize(125, -1));
  m_playerLabel->SetFont(zlwPlayerNameFont());
  nameRow->Add(m_playerLabel, 1, wxLEFT | wxALIGN_CENTER, 10);
  sizer->Add(nameRow, 0, wxALL, 0);
  SetSizer(sizer);
  sizer->SetSizeHints(this);
  Fit();
  Layout();
}

void zlwTreeChancePanel::OnUpdate() {
  m_playerLabel->SetForegroundColour(m_doc->GetStyle().ChanceColor());
  GetSizer()->Layout();
}

void zlwTreeChancePanel::OnSetColor(wxCommandEvent &) {
  wxColour colour = m_doc->GetStyle().ChanceColor();
  // The dialog starts from the present colour; unless it returns true, no edit is opened and the
  // document stays as it was.
  if (zlwAskColour(this, "Choose color for chance player", colour)) {
    zlwDocumentEdit edit(m_doc, ZLW_DOC_MODIFIED_VIEWS);
    m_doc->GetStyle().SetChanceColor(colour);
    edit.Commit();
  }
}

//------------------------------------------------------------------------
//                                The strip
//------------------------------------------------------------------------

zlwTreePlayerToolbar::zlwTreePlayerToolbar(wxWindow *p_parent, zlwGameDocument *p_doc)
    : zlwPlayerToolbar(p_parent, p_doc, wxSize(110, -1)) {
  m_chancePanel = new zlwTreeChancePanel(this, p_doc);
  GetSizer()->Add(m_chancePanel, 0, wxALL | wxEXPAND, 5);
  // Called from this constructor's body because a virtual call made in the base constructor would
  // not reach this class's NewPlayerPanel.
  FollowPlayers();
  // The toolkit keeps a size given at creation as the least size: the
  // strip is as wide as its panels need, 110 pixels being where it starts.
  SetMinSize(wxDefaultSize);
  Layout();
}

zlwPlayerPanel *zlwTreePlayerToolbar::NewPlayerPanel(int p_player) {
  return new zlwTreePlayerPanel(this, m_doc, p_player);
}

void zlwTreePlayerToolbar::OnSelectionChanged() {
  // Without a profile the panels hide every figure whatever node is selected, so a new selection
  // changes nothing in them.
  if (zlwCurrentProfile(m_doc) != nullptr) {
    RefreshPanels();
  }
}
