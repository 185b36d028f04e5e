// The legend dialog.

#include "gui/dllegend.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

#include "gui/dlcommon.h"

namespace {

// Lets the user pick the texts drawn above and below nodes and actions. Two lists of label kinds
// each serve a pair of choices, which AddLabelRow builds with the style's present value selected.
// A value is a position in its list, so an entry inserted in the middle would shift the meaning of
// those after it. The style is only read here.
wxArrayString NodeLabelKinds() {
  wxArrayString kinds;
  kinds.Add(_("no label"));
  kinds.Add(_("the node's label"));
  kinds.Add(_("the player's name"));
  kinds.Add(_("the information set's label"));
  kinds.Add(_("the information set's number"));
  kinds.Add(_("the realization probability"));
  kinds.Add(_("the belief probability"));
  kinds.Add(_("the payoff of reaching the node"));
  return kinds;
}

// These positions are separate from those for nodes: 2 is the probability of the action here, but
// the player's name in the node list.
wxArrayString ActionLabelKinds() {
  wxArrayString kinds;
  kinds.Add(_("no label"));
  kinds.Add(_("the name of the action"));
  kinds.Add(_("the probability the action is played"));
  kinds.Add(_("the value of the action"));
  return kinds;
}

// "Display" [choice] p_where, as a row of the box.
wxChoice *AddLabelRow(wxStaticBoxSizer *p_box, const wxArrayString &p_kinds, int p_value,
                      const wxString &p_where) {
  // Both the choice and the row around it take the static box as parent, so that they belong to
  // the box whose sizer lays them out.
  wxChoice *choice = zlwCreateChoice(p_box->GetStaticBox(), p_kinds, p_value);
  p_box->Add(zlwCreateLabelledRow(p_box->GetStaticBox(), _("Display"), choice, p_where), 0,
             wxALL | wxEXPAND, 5);
  return choice;
}

} // namespace

zlwLegendDialog::zlwLegendDialog(wxWindow *p_parent, const zlwStyle &p_settings)
    : wxDialog(p_parent, wxID_ANY, _("Labels"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
  auto *topSizer = new wxBoxSizer(wxVERTICAL);

  auto *nodeBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Node labeling"));
  m_nodeAbove =
      AddLabelRow(nodeBox, NodeLabelKinds(), p_settings.NodeAboveLabel(), _("above each node"));
  m_nodeBelow =
      AddLabelRow(nodeBox, NodeLabelKinds(), p_settings.NodeBelowLabel(), _("below each node"));
  topSizer->Add(nodeBox, 0, wxALL | wxEXPAND, 5);

  auto *actionBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Action labeling"));
  // The style speaks of branches where the dialog speaks of actions; both mean the text along a
  // branch of the tree.
  m_actionAbove = AddLabelRow(actionBox, ActionLabelKinds(), p_settings.BranchAboveLabel(),
                              _("above each action"));
  m_actionBelow = AddLabelRow(actionBox, ActionLabelKinds(), p_settings.BranchBelowLabel(),
                              _("below each action"));
  topSizer->Add(actionBox, 0, wxALL | wxEXPAND, 5);

  zlwAddButtonRow(this, topSizer);
  // This comes last, once the sizer holds both boxes and the buttons.
  zlwFinishDialog(this, topSizer);
}
