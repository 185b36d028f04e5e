// What every dialog shares: caption, the Cancel and OK row with OK as the
// default button, the fitted size, and the modal run that OK and Escape
// end; and the building blocks themselves.

#include "dltest_util.h"
#include "solver_test_util.h"
#include "gui/dleditmove.h"
#include "gui/dleditnode.h"
#include "gui/dlgameprop.h"
#include "gui/dlabout.h"
#include "gui/dlinsertmove.h"
#include "gui/logitbranch.h"
#include "gui/logitpoints.h"
#include "gui/dlnash.h"
#include "gui/dllayout.h"
#include "gui/dllegend.h"
#include "gui/dlreveal.h"

#include <wx/button.h>

namespace {

using namespace Zelvon;

// Holds a table of dialog makers, so that a rule common to the dialogs is written once and run
// over each of them. A dialog added to the table comes under every test that loops over it.
class DialogCommonTest : public zlwtest::DocumentTest {
protected:
  struct Kind {
    wxString caption;
    // Returns a new dialog without a parent window, so no other window deletes it and the caller
    // must; the tests put it into a unique_ptr.
    std::function<wxDialog *(zlwGameDocument *)> make;
  };
  static std::vector<Kind> Kinds() {
    return {
        {"Insert Move", [](zlwGameDocument *d) { return new zlwInsertMoveDialog(nullptr, d); }},
        {"Node properties",
         [](zlwGameDocument *d) { return new dialogEditNode(nullptr, d->GetGame()->GetRoot()); }},
        {"Move properties",
         [](zlwGameDocument *d) {
           // Reads the information set of the root, so the document must hold a tree whose root is
           // a move and not an end node. The market tree used by these tests has a chance move
           // there.
           return new zlwEditMoveDialog(nullptr, d->GetGame()->GetRoot()->GetInfoset());
         }},
        {"Reveal this move to players",
         [](zlwGameDocument *d) { return new zlwRevealMoveDialog(nullptr, d); }},
        {"Layout options",
         [](zlwGameDocument *d) { return new zlwLayoutDialog(nullptr, d->GetStyle()); }},
        {"Labels", [](zlwGameDocument *d) { return new zlwLegendDialog(nullptr, d->GetStyle()); }},
        {"Game properties",
         [](zlwGameDocument *d) { return new zlwGamePropertiesDialog(nullptr, d); }},
    };
  }
};

TEST_F(DialogCommonTest, EveryDialogEndsWithCancelThenTheDefaultOk) {
  zlwGameDocument *doc = NewDocument(dlfixtures::MarketTree());
  for (const Kind &kind : Kinds()) {
    SCOPED_TRACE(kind.caption);
    std::unique_ptr<wxDialog> dialog(kind.make(doc));
    // The caption as the window has it (the game properties dialog's own
    // GetTitle answers its title field).
    EXPECT_EQ(dialog->wxDialog::GetTitle(), kind.caption);
    const auto buttons = dltest::FindAll<wxButton>(dialog.get());
    // Stops the test before the subtraction below, which on an unsigned size of 0 or 1 would wrap
    // around to a huge index.
    ASSERT_GE(buttons.size(), 2u);
    // Taken from the end of the list, since a dialog may have further buttons of its own before
    // this row.
    const wxButton *cancel = buttons[buttons.size() - 2], *ok = buttons.back();
    EXPECT_EQ(cancel->GetId(), wxID_CANCEL);
    EXPECT_EQ(cancel->GetLabel(), "Cancel");
    EXPECT_EQ(ok->GetId(), wxID_OK);
    EXPECT_EQ(ok->GetLabel(), "OK");
    EXPECT_EQ(dialog->GetDefaultItem(), ok);
    EXPECT_LT(cancel->GetPosition().x, ok->GetPosition().x);
    // Fitted: the fitted size is the smallest, and every control shows whole.
    EXPECT_EQ(dialog->GetMinSize(), dialog->GetSize());
    EXPECT_LE(ok->GetRect().GetRight(), dialog->GetClientSize().GetWidth());
    EXPECT_LE(ok->GetRect().GetBottom(), dialog->GetClientSize().GetHeight());
  }
}

TEST_F(DialogCommonTest, OkAndEscapeEndEveryModalRun) {
  zlwGameDocument *doc = NewDocument(dlfixtures::MarketTree());
  // The game's text before any dialog ran. Pressing OK without having changed anything must leave
  // it as it was, just as Escape does.
  const std::string before = zlwtest::GameText(doc->GetGame());
  for (const Kind &kind : Kinds()) {
    SCOPED_TRACE(kind.caption);
    std::unique_ptr<wxDialog> dialog(kind.make(doc));
    // The function passed in runs while the dialog is modal, and RunModal hands back the code with
    // which the dialog ended.
    EXPECT_EQ(dltest::RunModal(*dialog, [&]() { dltest::Click(dltest::Button(*dialog, wxID_OK)); }),
              wxID_OK);
    // A new dialog for the second run, so that Escape meets the starting state and not one that
    // has already been through OK.
    dialog.reset(kind.make(doc));
    EXPECT_EQ(dltest::RunModal(*dialog,
                               [&]() {
                                 dltest::PointAt(dialog.get());
                                 dltest::Key(WXK_ESCAPE);
                               }),
              wxID_CANCEL);
  }
  EXPECT_EQ(zlwtest::GameText(doc->GetGame()), before);
}

// Return presses OK wherever the keyboard starts, a drop-down included.
TEST_F(DialogCommonTest, ReturnPressesTheDefaultButtonInEveryDialog) {
  zlwtest::SolversOnPath solvers;
  zlwGameDocument *doc = NewDocument(dlfixtures::MarketTree());
  // A copy extended for this test: the three dialogs added below are not held to the Cancel and OK
  // row or the Escape rule of the tests above.
  std::vector<Kind> kinds = Kinds();
  kinds.push_back({"Compute Nash equilibria",
                   [](zlwGameDocument *d) { return new zlwNashChoiceDialog(nullptr, d); }});
  kinds.push_back({"About", [](zlwGameDocument *) { return new zlwAboutDialog(nullptr); }});
  // The maker below captures the branch by reference and passes it to the dialog, so it has to
  // live until the loop is over.
  LogitMixedBranch branch(doc);
  kinds.push_back({"Logit equilibrium correspondence", [&branch](zlwGameDocument *d) {
                     // Runs before the dialog is constructed. This entry is the last in the list,
                     // so the dialogs before it meet a document on which the test has not yet
                     // called BuildNfg.
                     d->BuildNfg();
                     return new LogitBranchDialog(nullptr, d, branch);
                   }});
  for (const Kind &kind : kinds) {
    SCOPED_TRACE(kind.caption);
    std::unique_ptr<wxDialog> dialog(kind.make(doc));
    EXPECT_EQ(dltest::RunModal(*dialog,
                               [&]() {
                                 dltest::PointAt(dialog.get());
                                 dltest::Key(WXK_RETURN);
                               }),
              wxID_OK);
  }
}

// With the list of a drop-down open, Return takes the entry; the next one
// presses OK.
TEST_F(DialogCommonTest, ReturnInAnOpenListChoosesTheEntry) {
  zlwGameDocument *doc = NewDocument(dlfixtures::MarketTree());
  zlwInsertMoveDialog dialog(nullptr, doc);
  const auto choices = dltest::FindAll<zlwListChoice>(&dialog);
  ASSERT_FALSE(choices.empty());
  zlwListChoice *choice = choices.front();
  // Remembered to prove later that the first Return took the entry reached with the Down key and
  // did not just close the list.
  const int before = choice->GetSelection();
  bool stillOpen = false;
  EXPECT_EQ(dltest::RunModal(dialog,
                             [&]() {
                               dltest::PointAt(&dialog);
                               choice->SetFocus();
                               choice->Popup();
                               // Gives the opened list time to appear, so that the keys that
                               // follow reach it.
                               guitest::Settle(200);
                               dltest::Key(WXK_DOWN);
                               dltest::Key(WXK_RETURN);
                               guitest::Settle(100);
                               // Both halves matter: the list must have closed, and the dialog
                               // must still be running. Had the first Return gone through to OK,
                               // the dialog would have ended here already.
                               stillOpen = dialog.IsModal() && !choice->IsPopupShown();
                               dltest::PointAt(&dialog);
                               dltest::Key(WXK_RETURN);
                             }),
            wxID_OK);
  EXPECT_TRUE(stillOpen);
  EXPECT_NE(choice->GetSelection(), before);
}

TEST_F(DialogCommonTest, ChoicesStartOnAStoredValueBroughtIntoRange) {
  wxDialog dialog(nullptr, wxID_ANY, "choices");
  wxArrayString entries;
  entries.Add("a");
  entries.Add("b");
  entries.Add("c");
  // With three entries the valid positions are 0 to 2: -3 is raised to 0 and 99 lowered to 2, the
  // last entry. Both kinds of drop-down must agree.
  for (const auto &[stored, shown] : std::vector<std::pair<int, int>>{{1, 1}, {-3, 0}, {99, 2}}) {
    EXPECT_EQ(zlwCreateChoice(&dialog, entries, stored)->GetSelection(), shown);
    EXPECT_EQ((new zlwListChoice(&dialog, entries, stored))->GetSelection(), shown);
  }
  // With no entries there is no position to move into, so even the stored value 0 ends as no
  // selection.
  EXPECT_EQ(zlwCreateChoice(&dialog, wxArrayString(), 0)->GetSelection(), wxNOT_FOUND);
  // Wide enough for its widest entry, also after new entries.
  wxArrayString longEntries = entries;
  longEntries.Add("Insert move for the chance player");
  auto *wide = new zlwListChoice(&dialog, longEntries, 0);
  EXPECT_GT(wide->GetBestSize().x, wide->GetTextExtent(longEntries.Last()).x);
  // The new last entry is twice as long as the one before, so a width kept from the construction
  // would be too small.
  longEntries.Add(longEntries.Last() + longEntries.Last());
  wide->SetEntries(longEntries);
  EXPECT_GT(wide->GetBestSize().x, wide->GetTextExtent(longEntries.Last()).x);
  auto *list = new zlwListChoice(&dialog, entries, 2);
  entries.RemoveAt(0);
  list->SetEntries(entries);
  EXPECT_EQ(dltest::Entries(list), (std::vector<wxString>{"b", "c"}));
  // The choice stood on c at position 2. Following the text or limiting the old position would
  // both give 1 here, so 0 shows that new entries start again at the first.
  EXPECT_EQ(list->GetSelection(), 0);
}

TEST_F(DialogCommonTest, TextsShowLabelsLiterallyOrTheirNumber) {
  wxDialog dialog(nullptr, wxID_ANY, "texts");
  // In toolkit labels a single ampersand marks a shortcut letter and GetLabelText drops it, so the
  // text comes back whole only if the ampersand was escaped.
  EXPECT_EQ(zlwCreateStaticText(&dialog, "Tom & Jerry")->GetLabelText(), "Tom & Jerry");
  EXPECT_EQ(zlwCreateStaticText(&dialog, "x")->GetId(), wxID_STATIC);
  // An empty label falls back to the number put into the format; a label with text is used alone
  // and the number ignored. The second case also shows that label bytes are decoded as UTF-8.
  EXPECT_EQ(zlwLabelOrNumber("", "Player %d", 3), "Player 3");
  EXPECT_EQ(zlwLabelOrNumber("Z\xc3\xbcrich", "Player %d", 3), wxString::FromUTF8("Zürich"));
  // The library's arrays count from 1 and vectors from 0: the values 4, 5, 6 land at 1, 2, 3,
  // which makes array[3] the last one.
  const Array<int> array = zlwToArray(std::vector<int>{4, 5, 6});
  ASSERT_EQ(array.First(), 1);
  ASSERT_EQ(array.Length(), 3);
  EXPECT_EQ(array[3], 6);
  EXPECT_EQ(zlwToArray(std::vector<int>()).Length(), 0);
}

} // namespace
