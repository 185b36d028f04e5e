// The profiles pane at work: the list it hides, or that hides with it, does
// nothing for the document's changes until it is shown, and then shows
// them all.

#include <gtest/gtest.h>

#include "gui/analysis.h"
#include "gui/efgprofile.h"
#include "gui/menuconst.h"
#include "gui/nfgprofile.h"
#include "gui/profilepane.h"
#include "frame_test_util.h"

namespace zlwtest {
namespace {

using ProfilesPaneLists = FrameTest;

TEST_F(ProfilesPaneLists, AHiddenListCatchesUpWhenShown) {
  struct Case {
    Game (*game)();
    bool behav;
  } cases[] = {{HostileTable, false}, {TwoByTwoTree, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.behav ? "tree" : "table");
    zlwGameFrame *frame = NewFrame(c.game());
    auto *lists = ChildOf<zlwProfileListPanel>(ChildOf<zlwAnalysisNotebook>(SplitterOf(frame)));
    ASSERT_NE(lists, nullptr);
    auto *mixed = ChildOf<zlwMixedProfileList>(lists);
    auto *behav = ChildOf<zlwBehavProfileList>(lists);
    zlwSheet *shown = c.behav ? static_cast<zlwSheet *>(behav) : mixed;
    ASSERT_NE(shown, nullptr);
    const int columns = c.behav ? 4 : DocOf(frame)->GetGame()->MixedProfileLength();
    std::string line = "NE";
    for (int i = 0; i < columns; i++) {
      line += (i % 2 == 0) ? ",1" : ",0";
    }
    auto *output = new zlwAnalysisProfileList<Rational>(DocOf(frame), c.behav);
    for (int i = 0; i < 3; i++) {
      output->AddOutput(line);
    }
    DocOf(frame)->AddProfileList(output);
    Pump(50);
    // The pane is closed: nothing was done.
    EXPECT_EQ(shown->GetNumberRows(), 0);
    EXPECT_EQ(shown->GetNumberCols(), 0);

    Command(frame, ZLW_MENU_VIEW_PROFILES);
    ASSERT_TRUE(PumpUntil([&] { return shown->GetNumberRows() == 3; }));
    EXPECT_EQ(shown->GetNumberCols(), columns);
    // The other list of a tree game stays hidden, and idle.
    if (c.behav) {
      EXPECT_FALSE(mixed->IsShown());
      EXPECT_EQ(mixed->GetNumberRows(), 0);
    }
    // A change while the pane is closed again waits for it too.
    Command(frame, ZLW_MENU_VIEW_PROFILES);
    output->AddOutput(line);
    zlwDocumentEdit(DocOf(frame), ZLW_DOC_MODIFIED_NONE).Commit();
    Pump(50);
    EXPECT_EQ(shown->GetNumberRows(), 3);
    Command(frame, ZLW_MENU_VIEW_PROFILES);
    EXPECT_TRUE(PumpUntil([&] { return shown->GetNumberRows() == 4; }));
  }
}

} // namespace
} // namespace zlwtest
