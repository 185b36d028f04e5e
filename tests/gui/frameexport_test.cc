// Picture export and printing: bitmaps of the shown panel with their
// margins, PostScript and SVG files that parse, the messages for a picture
// too large and a file that cannot be written, page set-up, preview and
// print.

#include <tinyxml.h>
#include <wx/image.h>
#include <wx/printdlg.h>
#include <wx/prntbase.h>

#include "frame_test_util.h"
#include "gui/efgdisplay.h"
#include "gui/efglayout.h"
#include "gui/efgpanel.h"
#include "gui/menuconst.h"
#include "gui/nfgpanel.h"
#include "gui/nfgtable.h"
#include "sheet/pixels.h"

namespace zlwtest {
namespace {

// Player 1 chooses among six actions, each ending the game.
Game SixWayTree() {
  return ReadGameText(
      "EFG 2 R \"Six ways\" { \"P1\" \"P2\" }\n\"\"\n\n"
      "p \"\" 1 1 \"\" { \"a\" \"b\" \"c\" \"d\" \"e\" \"f\" } 0\n"
      "t \"\" 1 \"\" { 1, 2 }\nt \"\" 2 \"\" { 3, 4 }\nt \"\" 3 \"\" { 5, 6 }\n"
      "t \"\" 4 \"\" { 7, 8 }\nt \"\" 5 \"\" { 9, 10 }\nt \"\" 6 \"\" { 11, 12 }\n");
}

// Chance with 700 outcomes: a drawing far taller than a bitmap can be.
Game TallTree() {
  // Over 700 branches, a height above 32767 needs about 47 pixels a branch. The export test
  // asserts that height first, so a tighter default style shows up there and not as a missing
  // message.
  Game game = new GameRep();
  game->NewPlayer();
  game->GetRoot()->AppendMove(game->GetChance(), 700);
  return game;
}

// Returns a reference into the window's canvas, so it must not be used after the window is gone.
// Callers ask again after each style change instead of keeping it.
const zlwTreeLayout &LayoutOf(zlwGameFrame *p_frame) {
  return ChildOf<zlwEfgPanel>(SplitterOf(p_frame))->GetCanvas()->GetLayout();
}

// The file dialog answered with the path, keeping what it showed.
struct FileAnswer {
  wxString wildcard, message, dir;
  long style = 0;
};

// The path is copied into the callback because the dialog opens after this function has returned.
// p_shown is kept as a bare pointer, so it must outlive the dialog; null means that the caller
// does not care what was shown.
ExpectDialog<wxFileDialog> AnswerFile(const wxString &p_path, FileAnswer *p_shown = nullptr) {
  return ExpectDialog<wxFileDialog>([p_path, p_shown](wxFileDialog *p_dialog) {
    if (p_shown != nullptr) {
      p_shown->wildcard = p_dialog->GetWildcard();
      p_shown->message = p_dialog->GetMessage();
      p_shown->dir = p_dialog->GetDirectory();
      p_shown->style = p_dialog->GetWindowStyle();
    }
    // Set only after the fields above are read, because setting a path also changes the dialog's
    // directory and would hide the default that the tests check.
    p_dialog->SetPath(p_path);
    return wxID_OK;
  });
}

// Whether the text is a PostScript document whose strings, procedures,
// arrays and dictionaries all close, in order.
::testing::AssertionResult ParsesAsPostScript(const std::string &p_text) {
  // Searching backwards from position 0 can match only at the very start, so this is a prefix test
  // that does not scan the whole text.
  if (p_text.rfind("%!PS-Adobe", 0) != 0) {
    return ::testing::AssertionFailure() << "no PostScript header";
  }
  // The brackets still open, innermost last. After "{ [ 1 ]" it holds just "{", so the next
  // closing bracket has to be "}".
  std::string open;
  for (size_t i = 0; i < p_text.size(); i++) {
    const char c = p_text[i];
    if (c == '%') {
      // A comment runs to the end of its line, so brackets in a title line do not count. The
      // loop's own increment then steps past the newline.
      i = p_text.find('\n', i);
      // Without this stop, incrementing npos would wrap to 0 and the scan would start again from
      // the beginning, for ever.
      if (i == std::string::npos) {
        break;
      }
    } else if (c == '(') {
      // PostScript strings may hold balanced parentheses unescaped, so they are counted. In
      // "(a(b)c)" the depth goes 1, 2, 1, 0, and only the last parenthesis ends the string.
      int depth = 1;
      for (i++; i < p_text.size() && depth > 0; i++) {
        if (p_text[i] == '\\') {
          // Skips the escaped character, so that "\)" does not close the string and "\\" does not
          // escape what follows it.
          i++;
        } else if (p_text[i] == '(') {
          depth++;
        } else if (p_text[i] == ')') {
          depth--;
        }
      }
      if (depth > 0) {
        return ::testing::AssertionFailure() << "a string does not close";
      }
      // The inner loop leaves i one past the closing parenthesis. In "(a)}" it stops at 3; going
      // back to 2 lets the outer increment land on the brace at 3 instead of jumping over it.
      i--;
    } else if (c == '{' || c == '[') {
      open += c;
    } else if (c == '}' || c == ']') {
      // The empty test must come first, since back() on an empty string is undefined. A closing
      // bracket must match the innermost open one, so "{ [ }" fails although each kind might
      // balance later.
      if (open.empty() || open.back() != (c == '}' ? '{' : '[')) {
        return ::testing::AssertionFailure() << "unmatched '" << c << "' at " << i;
      }
      open.pop_back();
    }
  }
  if (!open.empty()) {
    return ::testing::AssertionFailure() << open.size() << " brackets left open";
  }
  return ::testing::AssertionSuccess();
}

// Fixture for the export tests, which read the written pictures back through wxImage and therefore
// need its format handlers.
class PictureExport : public FrameTest {
protected:
  void SetUp() override {
    FrameTest::SetUp();
    // The handler list belongs to the whole process and outlasts a test, so the handlers are added
    // just once. PNG stands for the full set, because all of them are added together.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
      wxInitAllImageHandlers();
    }
  }

  // A window on the six-way tree with the style set so that its drawing is
  // 400 x 300 pixels.
  zlwGameFrame *Frame400By300() {
    // Fixes the height through the terminal spacing and the width by measuring. With branch length
    // 0 the layout's MaxX is the part that does not depend on branches; the tree is one move deep,
    // so each pixel of branch length adds one pixel of width. If MaxX were 150, the branch length
    // would become 250 and the width 400.
    zlwGameFrame *frame = NewFrame(SixWayTree());
    zlwStyle &style = DocOf(frame)->GetStyle();
    style.SetTerminalSpacing(47);
    style.SetBranchLength(0);
    // The layout has to be redone with a branch length of 0 before the next line measures it, so
    // this commit cannot be merged with the later one.
    zlwDocumentEdit(DocOf(frame), ZLW_DOC_MODIFIED_VIEWS).Commit();
    style.SetBranchLength(400 - LayoutOf(frame).MaxX());
    zlwDocumentEdit(DocOf(frame), ZLW_DOC_MODIFIED_VIEWS).Commit();
    return frame;
  }
};

TEST_F(PictureExport, BitmapsHaveMarginsOf50AroundTheDrawing) {
  TempDir dir;
  wxGetApp().SetCurrentDir(dir.Name());
  zlwGameFrame *frame = Frame400By300();
  // The picture sizes and the margin rectangle below are worked out from 400 by 300. If the style
  // or the fonts give another size, the test stops here rather than failing on pixels.
  ASSERT_EQ(LayoutOf(frame).MaxX(), 400);
  ASSERT_EQ(LayoutOf(frame).MaxY(), 300);
  const struct {
    int command;
    const char *file;
    wxBitmapType type;
    const char *wildcard;
  } cases[] = {
      {ZLW_MENU_FILE_EXPORT_PNG, "tree.png", wxBITMAP_TYPE_PNG,
       "PNG files (*.png)|*.png|All files (*.*)|*.*"},
      {ZLW_MENU_FILE_EXPORT_BMP, "tree.bmp", wxBITMAP_TYPE_BMP,
       "Windows bitmap files (*.bmp)|*.bmp|All files (*.*)|*.*"},
      {ZLW_MENU_FILE_EXPORT_JPEG, "tree.jpeg", wxBITMAP_TYPE_JPEG,
       "JPEG files (*.jpeg)|*.jpeg|JPG files (*.jpg)|*.jpg|All files (*.*)|*.*"},
  };
  for (const auto &c : cases) {
    FileAnswer shown;
    ZLW_TEST_DIALOG(Command(frame, c.command), AnswerFile(dir.Path(c.file), &shown));
    EXPECT_EQ(shown.wildcard, c.wildcard);
    EXPECT_EQ(shown.message, "Choose output file");
    EXPECT_EQ(shown.dir, dir.Name());
    EXPECT_EQ(shown.style, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);

    wxImage image;
    ASSERT_TRUE(image.LoadFile(dir.Path(c.file), c.type)) << c.file;
    // 50 pixels on each side: 400 + 2 * 50 = 500 across and 300 + 2 * 50 = 400 down.
    EXPECT_EQ(image.GetWidth(), 500) << c.file;
    EXPECT_EQ(image.GetHeight(), 400) << c.file;
    // The margins are blank; the drawing is not.
    const wxRect drawing(45, 45, 410, 310);
    // Counts dark pixels on one side of the rectangle: true looks inside it, false in the margins.
    // The drawing starts at 50,50 and the rectangle at 45,45, which leaves a few pixels for line
    // widths. The threshold of 200 lets the near-white specks of lossy JPEG pass as blank.
    const auto inkedIn = [&](bool p_drawing) {
      return guitest::FindInk(image, wxRect(image.GetSize()), [&](int p_x, int p_y) {
        const bool white = image.GetRed(p_x, p_y) > 200 && image.GetGreen(p_x, p_y) > 200 &&
                           image.GetBlue(p_x, p_y) > 200;
        return !white && drawing.Contains(p_x, p_y) == p_drawing;
      });
    };
    const guitest::Ink margins = inkedIn(false);
    EXPECT_EQ(margins.count, 0) << c.file << " from " << margins.left << "," << margins.top;
    EXPECT_GT(inkedIn(true).count, 500) << c.file;
  }
  // Also shows that the three exports left nothing else in the folder.
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"tree.bmp", "tree.jpeg", "tree.png"}));
}

TEST_F(PictureExport, ATableShownExportsTheTable) {
  TempDir dir;
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  // The export takes the panel on show when the command runs, so the view is switched first.
  Command(frame, ZLW_MENU_VIEW_STRATEGIC, true);
  ZLW_TEST_DIALOG(Command(frame, ZLW_MENU_FILE_EXPORT_PNG), AnswerFile(dir.Path("table.png")));
  const wxSize table = ChildOf<zlwNfgPanel>(SplitterOf(frame))->GetTableWidget()->GetTableSize();
  ASSERT_GT(table.x, 0);
  wxImage image(dir.Path("table.png"), wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(image.IsOk());
  // The same margins as for a tree: 50 on both sides adds 100 to each dimension.
  EXPECT_EQ(image.GetSize(), table + wxSize(100, 100));
  // Makes the size check above mean something: a picture of the tree would have had this other
  // size.
  EXPECT_NE(image.GetSize(), wxSize(LayoutOf(frame).MaxX() + 100, LayoutOf(frame).MaxY() + 100));

  ZLW_TEST_DIALOG(Command(frame, ZLW_MENU_FILE_EXPORT_POSTSCRIPT),
                  AnswerFile(dir.Path("table.ps")));
  const std::string ps = ReadFileText(dir.Path("table.ps"));
  EXPECT_TRUE(ParsesAsPostScript(ps));
  EXPECT_NE(ps.find("%%Title: Zelvon strategic game\n"), std::string::npos);
}

TEST_F(PictureExport, ATooLargeDrawingIsRefusedBeforeAnyFileIsChosen) {
  TempDir dir;
  zlwGameFrame *frame = NewFrame(TallTree());
  ASSERT_GT(LayoutOf(frame).MaxY(), 32767);
  for (int command :
       {ZLW_MENU_FILE_EXPORT_PNG, ZLW_MENU_FILE_EXPORT_BMP, ZLW_MENU_FILE_EXPORT_JPEG}) {
    wxString message, caption;
    // The only dialog expected is the message, so a file dialog opening ahead of it would not
    // match.
    ZLW_TEST_DIALOG(Command(frame, command), ExpectMessage(wxID_OK, &message, &caption));
    EXPECT_EQ(message, "Game image too large to export to graphics file");
    EXPECT_EQ(caption, "Error");
  }
  // SVG has no such limit.
  ZLW_TEST_DIALOG(Command(frame, ZLW_MENU_FILE_EXPORT_SVG), AnswerFile(dir.Path("tall.svg")));
  TiXmlDocument svg;
  ASSERT_TRUE(svg.LoadFile(dir.Path("tall.svg").c_str()));
  EXPECT_STREQ(svg.RootElement()->Value(), "svg");
  // No bitmap was left behind by the three refusals.
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"tall.svg"}));
}

TEST_F(PictureExport, PostScriptAndSvgOfTheTreeParse) {
  TempDir dir;
  zlwGameFrame *frame = NewFrame(HostileTree());
  FileAnswer shown;
  ZLW_TEST_DIALOG(Command(frame, ZLW_MENU_FILE_EXPORT_POSTSCRIPT),
                  AnswerFile(dir.Path("tree.ps"), &shown));
  EXPECT_EQ(shown.wildcard, "PostScript files (*.ps)|*.ps");
  const std::string ps = ReadFileText(dir.Path("tree.ps"));
  EXPECT_TRUE(ParsesAsPostScript(ps));
  EXPECT_NE(ps.find("%%Title: Zelvon extensive game\n"), std::string::npos);
  EXPECT_NE(ps.find("%%Orientation: Portrait"), std::string::npos);
  EXPECT_NE(ps.find("showpage"), std::string::npos);

  ZLW_TEST_DIALOG(Command(frame, ZLW_MENU_FILE_EXPORT_SVG),
                  AnswerFile(dir.Path("tree.svg"), &shown));
  EXPECT_EQ(shown.wildcard, "SVG files (*.svg)|*.svg|All files (*.*)|*.*");
  TiXmlDocument svg;
  ASSERT_TRUE(svg.LoadFile(dir.Path("tree.svg").c_str())) << svg.ErrorDesc();
  const TiXmlElement *root = svg.RootElement();
  EXPECT_STREQ(root->Value(), "svg");
  // The SVG has the bitmap's margins too: a drawing of 400 by 300 would give "0 0 500 400".
  const std::string viewBox = "0 0 " + std::to_string(LayoutOf(frame).MaxX() + 100) + " " +
                              std::to_string(LayoutOf(frame).MaxY() + 100);
  // A null attribute must stop the test here, because the next line compares it with a
  // std::string.
  ASSERT_NE(root->Attribute("viewBox"), nullptr);
  EXPECT_EQ(root->Attribute("viewBox"), viewBox);
  EXPECT_NE(ReadFileText(dir.Path("tree.svg")).find("<text"), std::string::npos);
}

TEST_F(PictureExport, AFileThatCannotBeWrittenIsReportedAndAnOldOneKept) {
  TempDir dir;
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  WriteFileText(dir.Path("old.png"), "old");
  WriteFileText(dir.Path("old.ps"), "old");
  WriteFileText(dir.Path("old.svg"), "old");
  // The first three paths lie in a folder that does not exist; the last three name existing files
  // whose folder is read-only. Both kinds must give the same message.
  const struct {
    int command;
    std::string path;
  } cases[] = {
      {ZLW_MENU_FILE_EXPORT_PNG, dir.Path("missing/tree.png")},
      {ZLW_MENU_FILE_EXPORT_POSTSCRIPT, dir.Path("missing/tree.ps")},
      {ZLW_MENU_FILE_EXPORT_SVG, dir.Path("missing/tree.svg")},
      {ZLW_MENU_FILE_EXPORT_PNG, dir.Path("old.png")},
      {ZLW_MENU_FILE_EXPORT_POSTSCRIPT, dir.Path("old.ps")},
      {ZLW_MENU_FILE_EXPORT_SVG, dir.Path("old.svg")},
  };
  {
    // Lives only for this block, so the checks on the folder afterwards run without it.
    ReadOnlyFolder readOnly(dir.Name());
    for (const auto &c : cases) {
      wxString message, caption;
      ZLW_TEST_DIALOG(Command(frame, c.command), AnswerFile(c.path),
                      ExpectMessage(wxID_OK, &message, &caption));
      EXPECT_EQ(message, "An error occurred in writing " + c.path + ".");
      EXPECT_EQ(caption, "Error");
    }
  }
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"old.png", "old.ps", "old.svg"}));
  for (const char *file : {"old.png", "old.ps", "old.svg"}) {
    EXPECT_EQ(ReadFileText(dir.Path(file)), "old") << file;
  }
}

TEST_F(PictureExport, PageSetupTurnsThePagesToLandscapeUntilItsOkTakesItsOwn) {
  TempDir dir;
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  // The command itself turns the pages, whatever the answer: after Cancel the next export is
  // already landscape.
  ZLW_TEST_DIALOG(Command(frame, wxID_PRINT_SETUP),
                  ExpectDialog<wxDialog>([](wxDialog *) { return wxID_CANCEL; }));
  ZLW_TEST_DIALOG(Command(frame, ZLW_MENU_FILE_EXPORT_POSTSCRIPT), AnswerFile(dir.Path("tree.ps")));
  const std::string ps = ReadFileText(dir.Path("tree.ps"));
  EXPECT_NE(ps.find("%%Orientation: Landscape"), std::string::npos);
  // OK takes the dialog's settings, which were left as they were.
  ZLW_TEST_DIALOG(Command(frame, wxID_PRINT_SETUP),
                  ExpectDialog<wxDialog>([](wxDialog *) { return wxID_OK; }));
  ZLW_TEST_DIALOG(Command(frame, ZLW_MENU_FILE_EXPORT_POSTSCRIPT),
                  AnswerFile(dir.Path("again.ps")));
  EXPECT_NE(ReadFileText(dir.Path("again.ps")).find("%%Orientation: Portrait"), std::string::npos);
  // Another window keeps its own print settings.
  zlwGameFrame *other = NewFrame(TwoByTwoTree());
  ZLW_TEST_DIALOG(Command(other, ZLW_MENU_FILE_EXPORT_POSTSCRIPT),
                  AnswerFile(dir.Path("other.ps")));
  EXPECT_NE(ReadFileText(dir.Path("other.ps")).find("%%Orientation: Portrait"), std::string::npos);
}

TEST_F(PictureExport, PreviewOpensItsOwnFrame) {
  zlwGameFrame *frame = NewFrame(TwoByTwoTree());
  Command(frame, wxID_PREVIEW);
  wxPreviewFrame *preview = nullptr;
  // The command does not hand back the frame it opens, so it is looked up by type among the
  // toolkit's top-level windows.
  for (wxWindow *window : wxTopLevelWindows) {
    if (auto *found = dynamic_cast<wxPreviewFrame *>(window)) {
      preview = found;
    }
  }
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->GetTitle(), "Print Preview");
  EXPECT_EQ(preview->GetParent(), frame);
  EXPECT_EQ(preview->GetPosition(), wxPoint(100, 100));
  // The toolkit widens it to its control bar.
  EXPECT_GE(preview->GetSize().x, 600);
  EXPECT_EQ(preview->GetSize().y, 650);
  EXPECT_EQ(preview->GetName(), "frame");
  // Forced, so it cannot be vetoed. The toolkit deletes the frame later from its event loop, hence
  // the pump before the next check.
  preview->Close(true);
  Pump(50);
  // A preview frame disables the other windows while it is open by default, so closing it has to
  // give the main window back.
  EXPECT_TRUE(frame->IsEnabled());
}

TEST_F(PictureExport, ACancelledPrintDialogPrintsAndSaysNothing) {
  zlwGameFrame *frame = NewFrame(HostileTable());
  ZLW_TEST_DIALOG(Command(frame, wxID_PRINT),
                  ExpectDialog<wxDialog>([](wxDialog *) { return wxID_CANCEL; }));
  // Tells a cancel from a printing error. No second dialog is expected, so an error message would
  // not be matched.
  EXPECT_EQ(wxPrinter::GetLastError(), wxPRINTER_CANCELLED);
  EXPECT_EQ(MainWindows().size(), 1u);
}

} // namespace
} // namespace zlwtest
