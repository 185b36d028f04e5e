// The tree layout dialog: its pages over a style, what GetSettings writes,
// and "Set to defaults", which ends the dialog and resets the whole style.

#include "dltest_util.h"
#include "gui/dllayout.h"
#include "gui/dllegend.h"

#include <wx/button.h>
#include <wx/notebook.h>

namespace {

// Every setting of a style, as the workbook holds it.
std::string StyleText(const zlwStyle &p_style) {
  // Joins the four XML texts and the two settings read apart from them, so two styles compare as
  // one string. A setting left out here would go unnoticed by both tests that compare whole
  // styles.
  return p_style.GetColorXML() + p_style.GetFontXML() + p_style.GetLayoutXML() +
         p_style.GetLabelXML() + std::to_string(p_style.NumDecimals()) +
         (p_style.RootReachable() ? " reachable" : "");
}

// Holds one dialog for each test, with typed pointers to its pages. Open must run first, since
// Controls and the page pointers are null or empty until then.
class LayoutDialogTest : public zlwtest::DocumentTest {
protected:
  // Returns void because the ASSERT macros can only be used in a function that does.
  void Open(const zlwStyle &p_style) {
    m_dialog = std::make_unique<zlwLayoutDialog>(nullptr, p_style);
    const auto notebooks = dltest::FindAll<wxNotebook>(m_dialog.get());
    ASSERT_EQ(notebooks.size(), 1u);
    m_notebook = notebooks[0];
    ASSERT_EQ(m_notebook->GetPageCount(), 3u);
    // The casts give null when a page is of another type, so a change in the order of the pages
    // fails at the ASSERT_TRUE below.
    m_nodes = dynamic_cast<zlwLayoutNodesPanel *>(m_notebook->GetPage(0));
    m_branches = dynamic_cast<zlwLayoutBranchesPanel *>(m_notebook->GetPage(1));
    m_infosets = dynamic_cast<zlwLayoutInfosetsPanel *>(m_notebook->GetPage(2));
    ASSERT_TRUE(m_nodes && m_branches && m_infosets);
  }
  // The page's choices and spin controls in the order they are shown.
  template <class T> std::vector<T *> Controls(int p_page) const {
    // Tests pick controls by index, so the order matters: on page 0 the choices are chance, player
    // and terminal token, and the spin controls are node size and terminal spacing.
    return dltest::FindAll<T>(m_notebook->GetPage(p_page));
  }

  // Owns the dialog. The plain pointers below belong to its window tree and are valid only as long
  // as it lives.
  std::unique_ptr<zlwLayoutDialog> m_dialog;
  wxNotebook *m_notebook = nullptr;
  zlwLayoutNodesPanel *m_nodes = nullptr;
  zlwLayoutBranchesPanel *m_branches = nullptr;
  zlwLayoutInfosetsPanel *m_infosets = nullptr;
};

TEST_F(LayoutDialogTest, ANewStyleOpensOnItsDefaults) {
  Open(zlwStyle());
  EXPECT_EQ(m_notebook->GetPageText(0), "Nodes");
  EXPECT_EQ(m_notebook->GetPageText(1), "Branches");
  EXPECT_EQ(m_notebook->GetPageText(2), "Information sets");
  EXPECT_EQ(m_notebook->GetSelection(), 0);

  // Gathers the selections page by page: three from the nodes page, then two from each of the
  // others.
  std::vector<wxString> shown;
  for (int page = 0; page < 3; page++) {
    for (wxChoice *choice : Controls<wxChoice>(page)) {
      shown.push_back(choice->GetStringSelection());
    }
  }
  EXPECT_EQ(shown, (std::vector<wxString>{"a filled circle", "a filled circle", "a filled circle",
                                          "with a tine for branch labels", "horizontally",
                                          "regardless of level", "using bubbles"}));
  // The order of the entries is part of the stored format: a position is the number kept in the
  // style, so selecting 0, "a line", comes back as chance token 0.
  EXPECT_EQ(dltest::Entries(Controls<wxChoice>(0)[0]),
            (std::vector<wxString>{"a line", "a box", "an unfilled circle", "a diamond",
                                   "a filled circle"}));
  EXPECT_EQ(dltest::Entries(Controls<wxChoice>(2)[0]),
            (std::vector<wxString>{"invisibly (don't draw indicators)",
                                   "only when on the same level", "regardless of level"}));
  EXPECT_EQ(m_nodes->NodeSize(), 10);
  EXPECT_EQ(m_nodes->TerminalSpacing(), 50);
  EXPECT_EQ(m_branches->BranchLength(), 60);
  EXPECT_EQ(m_branches->TineLength(), 20);
}

// The bounds of each spin control, and a stored size beyond them.
TEST_F(LayoutDialogTest, SizesAreBoundedAndStoredSizesBroughtIntoTheBounds) {
  zlwStyle style;
  // Each size lies outside its control's range, above it for 1000 and below it for the other
  // three, so both ends are tried.
  style.SetNodeSize(1000);
  style.SetTerminalSpacing(3);
  style.SetBranchLength(-5);
  style.SetTineLength(0);
  // No entry stands at position 7; the branch style is expected back as 1, the value a new style
  // shows.
  style.SetBranchStyle(7);
  Open(style);
  const auto nodeSpins = Controls<wxSpinCtrl>(0), branchSpins = Controls<wxSpinCtrl>(1);
  ASSERT_EQ(nodeSpins.size(), 2u);
  ASSERT_EQ(branchSpins.size(), 2u);
  const std::vector<std::pair<wxSpinCtrl *, std::pair<int, int>>> bounds = {
      {nodeSpins[0], {5, 100}},
      {nodeSpins[1], {15, 60}},
      {branchSpins[0], {0, 100}},
      {branchSpins[1], {20, 100}}};
  for (const auto &[spin, range] : bounds) {
    EXPECT_EQ(spin->GetMin(), range.first);
    EXPECT_EQ(spin->GetMax(), range.second);
  }
  // Writes into the same style that opened the dialog, so the bounded values replace the stored
  // ones: 1000 becomes 100, 3 becomes 15, -5 becomes 0 and 0 becomes 20.
  m_dialog->GetSettings(style);
  EXPECT_EQ(style.NodeSize(), 100);
  EXPECT_EQ(style.TerminalSpacing(), 15);
  EXPECT_EQ(style.BranchLength(), 0);
  EXPECT_EQ(style.TineLength(), 20);
  EXPECT_EQ(style.BranchStyle(), 1);
}

TEST_F(LayoutDialogTest, GetSettingsStoresTheControlsAndNothingElse) {
  zlwStyle style;
  // These three have no control on the pages, so they show whether GetSettings leaves other
  // settings alone.
  style.SetNodeAboveLabel(0);
  style.SetNumDecimals(7);
  style.SetRootReachable(true);
  Open(style);
  const auto nodeChoices = Controls<wxChoice>(0), branchChoices = Controls<wxChoice>(1),
             infosetChoices = Controls<wxChoice>(2);
  // The three tokens get different positions, 0, 1 and 3, so that two controls read in the wrong
  // order would show in the result.
  nodeChoices[0]->SetSelection(0);
  nodeChoices[1]->SetSelection(1);
  nodeChoices[2]->SetSelection(3);
  Controls<wxSpinCtrl>(0)[0]->SetValue(33);
  Controls<wxSpinCtrl>(0)[1]->SetValue(44);
  branchChoices[0]->SetSelection(0);
  branchChoices[1]->SetSelection(1);
  Controls<wxSpinCtrl>(1)[0]->SetValue(0);
  Controls<wxSpinCtrl>(1)[1]->SetValue(99);
  infosetChoices[0]->SetSelection(1);
  infosetChoices[1]->SetSelection(0);

  // Copied before GetSettings runs, so it carries the label, decimals and reachable values set
  // above; a change to any of them would make the two texts differ.
  zlwStyle expected = style;
  expected.SetChanceToken(0);
  expected.SetPlayerToken(1);
  expected.SetTerminalToken(3);
  expected.SetNodeSize(33);
  expected.SetTerminalSpacing(44);
  expected.SetBranchStyle(0);
  expected.SetBranchLabels(1);
  expected.SetBranchLength(0);
  expected.SetTineLength(99);
  expected.SetInfosetConnect(1);
  expected.SetInfosetJoin(0);
  m_dialog->GetSettings(style);
  EXPECT_EQ(StyleText(style), StyleText(expected));
}

// "Set to defaults" after changes: the dialog ends with OK at once, and the
// style returns whole to its defaults, the legend's label choices included.
TEST_F(LayoutDialogTest, SetToDefaultsEndsTheDialogAndResetsTheWholeStyle) {
  zlwStyle style;
  // Most of what is set from here on has no control in this dialog, so reading the controls back
  // could not restore it.
  style.SetNodeAboveLabel(0);
  style.SetBranchBelowLabel(3);
  style.SetNumDecimals(9);
  style.SetRootReachable(true);
  style.SetFont(wxFont(wxFontInfo(14).Family(wxFONTFAMILY_ROMAN).Italic()));
  style.SetChanceColor(wxColour(1, 2, 3));
  // The result is dropped; the fresh style below gets the same call, so both texts come from
  // styles that were asked for player 1's colour.
  style.GetPlayerColor(1);
  style.SetPlayerColor(1, wxColour(4, 5, 6));
  style.SetNodeSize(77);
  Open(style);
  // The control now holds 12 and the style 77. Neither may survive the reset.
  Controls<wxSpinCtrl>(0)[0]->SetValue(12);
  wxButton *defaults = nullptr;
  for (wxButton *button : dltest::FindAll<wxButton>(m_dialog.get())) {
    if (button->GetLabel() == "Set to defaults") {
      defaults = button;
    }
  }
  ASSERT_NE(defaults, nullptr);
  EXPECT_EQ(dltest::RunModal(*m_dialog, [defaults]() { dltest::Click(defaults); }), wxID_OK);
  // The dialog took the style as const, so the defaults reach it only through this call, made
  // after the dialog has ended.
  m_dialog->GetSettings(style);
  zlwStyle fresh;
  fresh.GetPlayerColor(1);
  EXPECT_EQ(StyleText(style), StyleText(fresh));

  // Reads the label choices through the other dialog: they were set to 0 and 3 and must be back at
  // 1 and 2.
  zlwLegendDialog legend(nullptr, style);
  EXPECT_EQ(legend.GetNodeAbove(), 1);
  EXPECT_EQ(legend.GetBranchBelow(), 2);
}

} // namespace
