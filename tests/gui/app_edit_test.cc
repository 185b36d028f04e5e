// A game built in the real program from its new empty tree, only through
// the menus, the keys of the tree, its double clicks, its popup menu and the
// dialogs: moves inserted for a player, for chance and into an existing
// information set, actions and probabilities set in the move dialog,
// outcomes made and their payoffs typed, an outcome attached in the node
// dialog, an action inserted, the title set, a mistake undone; then saved, and the tree file
// compared with one written by hand.
//
// The window has no window manager, so it stands at the top left corner of
// the screen; the points clicked on the tree follow from the default
// layout, and those in the dialogs from their own top left corners.

#include "program_test_util.h"

namespace zlwtest {
namespace {

const char *const Expected = "EFG 2 R \"Built by hand\" { \"Player 1\" \"Player 2\" }\n"
                             "\"\"\n"
                             "\n"
                             "p \"\" 1 1 \"Start\" { \"L\" \"R\" } 0\n"
                             "t \"\" 1 \"\" { 1, 2 }\n"
                             "c \"\" 1 \"Nature\" { \"h\" 1/3 \"t\" 2/3 } 0\n"
                             "p \"\" 2 1 \"\" { \"1\" \"2\" \"3\" } 0\n"
                             "t \"\" 2 \"\" { 3, -1/2 }\n"
                             "t \"\" 0\n"
                             "t \"\" 0\n"
                             "p \"\" 2 1 \"\" { \"1\" \"2\" \"3\" } 0\n"
                             "t \"\" 0\n"
                             "t \"\" 1 \"\" { 1, 2 }\n"
                             "t \"\" 0\n";

// The tree text of a workbook.
std::string TreeOf(const std::string &p_workbook) {
  const std::string open = "<efgfile>\n", close = "</efgfile>";
  const size_t begin = p_workbook.find(open), end = p_workbook.find(close);
  if (begin == std::string::npos || end == std::string::npos) {
    return "";
  }
  return p_workbook.substr(begin + open.size(), end - begin - open.size());
}

class BuiltByHand : public DocumentTest {
protected:
  // The dialog of that title, once it is open.
  std::string Dialog(const std::string &p_title) {
    const std::string dialog = WaitForWindow("^" + p_title + "$");
    EXPECT_FALSE(dialog.empty()) << p_title;
    usleep(800 * 1000); // drawn and taking keys, also on a busy machine
    return dialog;
  }
  void InsertMove() {
    Keys("alt+e");
    Keys("i");
  }
  // A cell of the move dialog: clicked, typed into, stored with Return.
  void Cell(const std::string &p_dialog, int p_x, int p_y, const std::string &p_text) {
    ClickIn(p_dialog, p_x, p_y);
    TypeText(p_text);
    Keys("Return");
  }
  // Double click on the outcome of a terminal node; the payoffs typed into
  // the editor that opens, Tab between them.
  void Payoffs(int p_x, int p_y, const std::string &p_first, const std::string &p_second) {
    ClickAt(p_x, p_y, 2);
    TypeText(p_first);
    Keys("Tab");
    TypeText(p_second);
    Keys("Return");
  }
};

TEST_F(BuiltByHand, AGameBuiltThroughTheMenusAndDialogsSavesTheTreeWrittenByHand) {
  TempDir dir;
  const std::string path = dir.Path("built.zlw");
  Program program(dir, {});
  const std::string window = WaitForWindow("^Zelvon - ");
  ASSERT_FALSE(window.empty()) << ReadFileText(dir.Path(".zelvon-output"));
  usleep(2500 * 1000); // the splash picture goes

  // The root: a move of player 1 with two actions, the entries as shown.
  ClickAt(700, 500);
  PressKeys(window, "r");
  InsertMove();
  Dialog("Insert Move");
  Keys("Return");

  // Its set's label and actions.
  PressKeys(window, "r m");
  std::string move = Dialog("Move properties");
  TypeText("Start");
  Cell(move, 125, 171, "L");
  Cell(move, 125, 193, "R");
  ClickIn(move, 200, 240);

  // After R, a chance move; its actions and probabilities.
  PressKeys(window, "r Right Down");
  InsertMove();
  Dialog("Insert Move");
  Keys("Up Return");
  PressKeys(window, "Left m");
  move = Dialog("Move properties");
  TypeText("Nature");
  Cell(move, 125, 175, "h");
  Cell(move, 125, 204, "t");
  Cell(move, 275, 175, "1/3");
  Cell(move, 275, 204, "2/3");
  ClickIn(move, 306, 254);

  // After h, a move of player 2; after t, a node of the same set.
  PressKeys(window, "Right");
  InsertMove();
  Dialog("Insert Move");
  Keys("Down Return");
  PressKeys(window, "Left Down");
  InsertMove();
  const std::string insert = Dialog("Insert Move");
  Keys("Down");
  ClickIn(insert, 120, 63);
  Keys("Down Return");
  Keys("Return");

  // Two outcomes made on the tree; the first attached once more.
  Payoffs(422, 107, "1", "2");
  Payoffs(762, 156, "3", "-1/2");
  ClickAt(729, 306, 2);
  const std::string node = Dialog("Node properties");
  ClickIn(node, 126, 127);
  Keys("Down Return");
  Keys("Return");

  Keys("alt+e");
  Keys("g");
  Dialog("Game properties");
  TypeText("Built by hand");
  Keys("Return");
  ASSERT_FALSE(WaitForWindow("^Zelvon - Built by hand \\(unsaved changes\\)$").empty());

  // From the popup menu of player 2's first node: a third action.
  Shell("xdotool mousemove 557 182 click 3");
  usleep(800 * 1000);
  ClickAt(640, 270);

  // A mistake, undone: the chance move's subtree deleted.
  PressKeys(window, "r Down Delete");
  PressKeys(window, "ctrl+z");

  PressKeys(window, "ctrl+s");
  const std::string save = Dialog("Choose file");
  SaveThroughChooser(save, path);
  ASSERT_FALSE(WaitForWindow("^Zelvon - \\[" + path + "\\] Built by hand$").empty());
  EXPECT_EQ(TreeOf(ReadFileText(path)), Expected);

  PressKeys(window, "ctrl+q");
  EXPECT_EQ(program.WaitForEnd(), 0);
}

} // namespace
} // namespace zlwtest
