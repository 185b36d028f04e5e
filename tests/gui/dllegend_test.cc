// The legend dialog: the four label choices over a style.

#include "dltest_util.h"
#include "gui/dllegend.h"

namespace {

// Adds nothing to its base; it gives these tests a suite name of their own.
class LegendDialogTest : public zlwtest::DocumentTest {};

TEST_F(LegendDialogTest, ANewStyleOpensOnItsDefaults) {
  zlwLegendDialog dialog(nullptr, zlwStyle());
  const auto choices = dltest::FindAll<wxChoice>(&dialog);
  // Stops the test here on a wrong count, since the lines below index up to choices[3].
  ASSERT_EQ(choices.size(), 4u);
  const std::vector<wxString> nodeKinds = {"no label",
                                           "the node's label",
                                           "the player's name",
                                           "the information set's label",
                                           "the information set's number",
                                           "the realization probability",
                                           "the belief probability",
                                           "the payoff of reaching the node"};
  const std::vector<wxString> actionKinds = {"no label", "the name of the action",
                                             "the probability the action is played",
                                             "the value of the action"};
  // The choices come as node above, node below, action above, action below, so each list of
  // entries is expected twice.
  EXPECT_EQ(dltest::Entries(choices[0]), nodeKinds);
  EXPECT_EQ(dltest::Entries(choices[1]), nodeKinds);
  EXPECT_EQ(dltest::Entries(choices[2]), actionKinds);
  EXPECT_EQ(dltest::Entries(choices[3]), actionKinds);
  EXPECT_EQ(choices[0]->GetStringSelection(), "the node's label");
  EXPECT_EQ(choices[1]->GetStringSelection(), "the information set's number");
  EXPECT_EQ(choices[2]->GetStringSelection(), "the name of the action");
  EXPECT_EQ(choices[3]->GetStringSelection(), "the probability the action is played");
  // The texts come in pairs, one pair for each choice, and tell the user which position that
  // choice sets.
  EXPECT_EQ(
      dltest::StaticTexts(&dialog),
      (std::vector<wxString>{"Display", "above each node", "Display", "below each node", "Display",
                             "above each action", "Display", "below each action"}));
}

TEST_F(LegendDialogTest, TheAnswersAreTheChosenPositions) {
  zlwStyle style;
  // 7 and 3 are the last positions of the eight node entries and the four action entries, and 0 is
  // the first, so both ends of the lists are tried.
  style.SetNodeAboveLabel(7);
  style.SetNodeBelowLabel(7);
  style.SetBranchAboveLabel(0);
  style.SetBranchBelowLabel(3);
  zlwLegendDialog dialog(nullptr, style);
  EXPECT_EQ(dialog.GetNodeAbove(), 7);
  EXPECT_EQ(dialog.GetNodeBelow(), 7);
  EXPECT_EQ(dialog.GetBranchAbove(), 0);
  EXPECT_EQ(dialog.GetBranchBelow(), 3);
  const auto choices = dltest::FindAll<wxChoice>(&dialog);
  for (wxChoice *choice : choices) {
    // The getters must follow the controls as they stand now, not the style the dialog was opened
    // with.
    choice->SetSelection(0);
  }
  // Only one choice moves away from 0, so a getter reading the wrong control would answer 2 in the
  // wrong place.
  choices[2]->SetSelection(2);
  EXPECT_EQ(dialog.GetNodeAbove(), 0);
  EXPECT_EQ(dialog.GetNodeBelow(), 0);
  EXPECT_EQ(dialog.GetBranchAbove(), 2);
  EXPECT_EQ(dialog.GetBranchBelow(), 0);
}

} // namespace
