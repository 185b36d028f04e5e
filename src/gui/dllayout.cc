// The tree layout dialog and its three pages.

#include "gui/dllayout.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "gui/dlcommon.h"

namespace {

// A titled box on a page holding rows of a label and its control.
class SettingsBox {
public:
  // With p_growControls the control column takes the spare width.
  SettingsBox(wxWindow *p_page, const wxString &p_title, bool p_growControls)
      : m_box(new wxStaticBoxSizer(wxVERTICAL, p_page, p_title)), m_grid(new wxFlexGridSizer(2)),
        m_growControls(p_growControls) {
    // Columns count from 0, so 1 is the column of the controls; the labels keep their natural
    // width.
    if (p_growControls) {
      m_grid->AddGrowableCol(1);
    }
    m_box->Add(m_grid, 1, wxEXPAND);
  }

  // The control is a child of the static box, and p_value is the position selected at first. The
  // page keeps the returned pointer to read the answer later.
  wxChoice *AddChoice(const wxString &p_label, const wxArrayString &p_entries, int p_value) {
    wxChoice *choice = zlwCreateChoice(m_box->GetStaticBox(), p_entries, p_value);
    AddRow(p_label, choice);
    return choice;
  }

  // The starting value is passed twice, once as the text and once as the number, because
  // wxSpinCtrl takes both.
  wxSpinCtrl *AddSpin(const wxString &p_label, int p_min, int p_max, int p_value) {
    auto *spin =
        new wxSpinCtrl(m_box->GetStaticBox(), wxID_ANY, wxString::Format("%d", p_value),
                       wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, p_min, p_max, p_value);
    AddRow(p_label, spin);
    return spin;
  }

  wxStaticBoxSizer *GetSizer() const { return m_box; }

private:
  // The grid has two columns and fills them in the order of the calls. Each row must therefore add
  // exactly two items, or all rows after it would be shifted by a cell.
  void AddRow(const wxString &p_label, wxWindow *p_control) {
    m_grid->Add(zlwCreateStaticText(m_box->GetStaticBox(), p_label), 0,
                wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // The two flags belong to different wxWidgets enumerations, so both are turned into int to
    // give the conditional one plain type.
    const int fill = m_growControls ? int(wxEXPAND) : int(wxALIGN_CENTER_VERTICAL);
    m_grid->Add(p_control, 0, wxALL | fill, 5);
  }

  wxStaticBoxSizer *m_box;
  wxFlexGridSizer *m_grid;
  bool m_growControls;
};

// The boxes of a page, top to bottom.
void SetPageSizer(wxPanel *p_page, std::initializer_list<SettingsBox *> p_boxes) {
  // A SettingsBox does not delete its sizers; they pass to the page here. A box left out of the
  // list would have its sizer attached to nothing.
  auto *sizer = new wxBoxSizer(wxVERTICAL);
  for (SettingsBox *box : p_boxes) {
    sizer->Add(box->GetSizer(), 0, wxALL | wxEXPAND, 5);
  }
  p_page->SetSizer(sizer);
}

// The order is kept, which matters because a choice is stored as the position of its entry.
wxArrayString Entries(std::initializer_list<wxString> p_entries) {
  wxArrayString entries;
  for (const wxString &entry : p_entries) {
    entries.Add(entry);
  }
  return entries;
}

// The position is the stored token: 0 is a line, 4 a filled circle. Moving an entry would change
// what existing settings mean, for all three kinds of node at once.
wxArrayString NodeTokens() {
  return Entries(
      {_("a line"), _("a box"), _("an unfilled circle"), _("a diamond"), _("a filled circle")});
}

} // namespace

zlwLayoutNodesPanel::zlwLayoutNodesPanel(wxWindow *p_parent, const zlwStyle &p_settings)
    : wxPanel(p_parent, wxID_ANY) {
  // The SettingsBox helpers are locals that end with the constructor, while the controls and
  // sizers they made live on with the page. The three choices keep their natural width; the spin
  // controls in the second box stretch.
  SettingsBox drawing(this, _("Drawing nodes"), false);
  m_chanceToken =
      drawing.AddChoice(_("Indicate chance nodes with"), NodeTokens(), p_settings.ChanceToken());
  m_playerToken =
      drawing.AddChoice(_("Indicate player nodes with"), NodeTokens(), p_settings.PlayerToken());
  m_terminalToken = drawing.AddChoice(_("Indicate terminal nodes with"), NodeTokens(),
                                      p_settings.TerminalToken());
  SettingsBox sizing(this, _("Layout sizing"), true);
  m_nodeSize = sizing.AddSpin(_("Horizontal size of nodes"), 5, 100, p_settings.NodeSize());
  m_terminalSpacing = sizing.AddSpin(_("Vertical spacing between terminal nodes"), 15, 60,
                                     p_settings.TerminalSpacing());
  SetPageSizer(this, {&drawing, &sizing});
}

zlwLayoutBranchesPanel::zlwLayoutBranchesPanel(wxWindow *p_parent, const zlwStyle &p_settings)
    : wxPanel(p_parent, wxID_ANY) {
  SettingsBox drawing(this, _("Drawing branches"), false);
  // Position 0 is the straight line and 1 the tine, in the order that BranchStyle() returns them.
  m_branchStyle = drawing.AddChoice(
      _("Draw branches"),
      Entries({_("using straight lines between nodes"), _("with a tine for branch labels")}),
      p_settings.BranchStyle());
  m_branchLabels = drawing.AddChoice(
      _("Draw labels"), Entries({_("horizontally"), _("rotated parallel to the branch")}),
      p_settings.BranchLabels());
  SettingsBox lengths(this, _("Length of branches"), true);
  // The fork may shrink to length 0, but the tine, which carries the branch labels, keeps at least
  // 20.
  m_branchLength = lengths.AddSpin(_("Length of branch fork"), 0, 100, p_settings.BranchLength());
  m_tineLength = lengths.AddSpin(_("Length of branch tine"), 20, 100, p_settings.TineLength());
  SetPageSizer(this, {&drawing, &lengths});
}

zlwLayoutInfosetsPanel::zlwLayoutInfosetsPanel(wxWindow *p_parent, const zlwStyle &p_settings)
    : wxPanel(p_parent, wxID_ANY) {
  SettingsBox drawing(this, _("Drawing information sets"), false);
  // The positions run from least to most drawn: 0 connects nothing visibly, 1 only members on the
  // same level, 2 members on all levels.
  m_infosetConnect =
      drawing.AddChoice(_("Connect members of information sets"),
                        Entries({_("invisibly (don't draw indicators)"),
                                 _("only when on the same level"), _("regardless of level")}),
                        p_settings.InfosetConnect());
  m_infosetJoin =
      drawing.AddChoice(_("Draw information set connections"),
                        Entries({_("using lines"), _("using bubbles")}), p_settings.InfosetJoin());
  SetPageSizer(this, {&drawing});
}

zlwLayoutDialog::zlwLayoutDialog(wxWindow *p_parent, const zlwStyle &p_settings)
    : wxDialog(p_parent, wxID_ANY, _("Layout options"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
  m_notebook = new wxNotebook(this, wxID_ANY);
  // GetSettings fetches the pages by number and casts them, so the order of these three calls is
  // fixed: nodes 0, branches 1, information sets 2. The notebook owns the pages.
  m_notebook->AddPage(new zlwLayoutNodesPanel(m_notebook, p_settings), _("Nodes"), true);
  m_notebook->AddPage(new zlwLayoutBranchesPanel(m_notebook, p_settings), _("Branches"));
  m_notebook->AddPage(new zlwLayoutInfosetsPanel(m_notebook, p_settings), _("Information sets"));

  auto *topSizer = new wxBoxSizer(wxVERTICAL);
  topSizer->Add(m_notebook, 1, wxALL | wxEXPAND, 5);
  // Made first, so that it comes first in the keyboard order too.
  auto *defaults = new wxButton(this, wxID_ANY, _("Set to defaults"));
  // The button was created with wxID_ANY, so the id that wxWidgets gave it has to be asked for
  // before the handler can be bound to it.
  Bind(wxEVT_BUTTON, &zlwLayoutDialog::OnSetDefaults, this, defaults->GetId());
  zlwAddButtonRow(this, topSizer)->Insert(0, defaults, 0, wxALL, 5);
  zlwFinishDialog(this, topSizer);
}

void zlwLayoutDialog::GetSettings(zlwStyle &p_settings) {
  // This case returns before the pages are read, so whatever was changed in the controls before
  // "Set to defaults" was pressed is dropped.
  if (m_toDefaults) {
    p_settings.SetDefaults();
    return;
  }
  // The cast is not checked at run time; it holds only because the constructor added a page of
  // this type at this position. A page inserted before it would need new numbers here and below.
  const auto *nodes = static_cast<zlwLayoutNodesPanel *>(m_notebook->GetPage(0));
  p_settings.SetNodeSize(nodes->NodeSize());
  p_settings.SetTerminalSpacing(nodes->TerminalSpacing());
  p_settings.SetChanceToken(nodes->ChanceToken());
  p_settings.SetPlayerToken(nodes->PlayerToken());
  p_settings.SetTerminalToken(nodes->TerminalToken());

  const auto *branches = static_cast<zlwLayoutBranchesPanel *>(m_notebook->GetPage(1));
  p_settings.SetBranchLength(branches->BranchLength());
  p_settings.SetTineLength(branches->TineLength());
  p_settings.SetBranchStyle(branches->BranchStyle());
  p_settings.SetBranchLabels(branches->BranchLabels());

  // The sets page comes third. Both answers are positions in its choices, so with "regardless of
  // level" selected the connect setting becomes 2.
  const auto *infosets = static_cast<zlwLayoutInfosetsPanel *>(m_notebook->GetPage(2));
  p_settings.SetInfosetConnect(infosets->InfosetConnect());
  p_settings.SetInfosetJoin(infosets->InfosetJoin());
}

void zlwLayoutDialog::OnSetDefaults(wxCommandEvent &) {
  // The flag is set before the dialog ends, because the caller sees the same wxID_OK as for the OK
  // button and only GetSettings can tell the two apart. It is not cleared again, so this dialog
  // object gives defaults from then on.
  m_toDefaults = true;
  // As the OK button ends a dialog, modal or not.
  EndDialog(wxID_OK);
}
