// The rational cell renderer and editor: where fractions and plain texts
// are drawn, the best sizes, the colours of selected and disabled cells,
// which keys start the editor, and typing a fraction into a cell.

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/settings.h>

#include "gui/renratio.h"
#include "gui/valnumber.h"
#include "sheet/guitest.h"
#include "sheet/pixels.h"

using guitest::FindNotColour;
using guitest::Ink;

namespace {

// Cells that hold what is typed into them, drawn and edited as exact numbers.
class NumberSheet : public zlwSheet {
public:
  // Four rows and columns leave cells (1, 1), (2, 2) and (2, 1), which the tests draw, measure and
  // type into, inside the grid.
  explicit NumberSheet(wxWindow *p_parent) : zlwSheet(p_parent) { CreateGrid(4, 4); }

  // The attribute is put together anew at each call, so a change of m_alignment shows in the next
  // drawing without any reset. Blue on white lets the tests tell ink from background by searching
  // for pixels that are not white.
  zlwSheetCellAttr GetAttr(const zlwSheetCoords &p_coords, zlwSheetAttr_Type) const override {
    zlwSheetCellAttr attr = GetDefaultAttr(p_coords);
    attr.SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).Bold()));
    attr.SetAlignment(m_alignment, zlwSHEET_AttrAlignCenterVert);
    attr.SetForegroundColour(*wxBLUE);
    attr.SetBackgroundColour(*wxWHITE);
    attr.SetRenderer(zlwSheetCellRenderer(new zlwRationalRendererRefData));
    attr.SetEditor(zlwSheetCellEditor(new zlwRationalEditorRefData));
    return attr;
  }
  // Selection is decided by m_selected alone, so a test can have one cell drawn as selected
  // without going through the sheet's own selection.
  bool IsCellSelected(const zlwSheetCoords &p_coords) const override {
    return p_coords == m_selected;
  }

  int m_alignment = zlwSHEET_AttrAlignCenterHoriz;
  // The null coordinates stand for no selected cell; a test sets them again to end a selection.
  zlwSheetCoords m_selected = zlwNullSheetCoords;
};

class RationalRendererTest : public guitest::FrameTest {
protected:
  // The base set-up has to come first, since m_frame is used right after it. Column 1 and row 1
  // get fixed sizes because the pixel positions in the tests are worked out from a cell of 100 x
  // 40.
  void SetUp() override {
    FrameTest::SetUp();
    m_frame->SetClientSize(640, 480);
    m_sheet = new NumberSheet(m_frame);
    m_sheet->SetSize(m_frame->GetClientSize());
    m_sheet->SetColWidth(1, 100);
    m_sheet->SetRowHeight(1, 40);
  }
  // Draws cell (1, 1) holding p_text; the image covers the grid from (0, 0).
  wxImage Draw(const wxString &p_text) {
    m_sheet->SetCellValue({1, 1}, p_text);
    wxBitmap bitmap(300, 120);
    {
      // The inner block ends the life of the device context, which releases the bitmap before it
      // is converted; a bitmap still selected into a context may not hold the finished drawing.
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      m_sheet->DrawGridCells(dc, {1, 1, 1, 1});
    }
    return bitmap.ConvertToImage();
  }
  // Text extents depend on the font and not on the size of the bitmap, so a single pixel is enough
  // to measure with.
  wxSize TextSize(const wxString &p_text, const wxFont &p_font) {
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    dc.SetFont(p_font);
    return dc.GetTextExtent(p_text);
  }

  NumberSheet *m_sheet = nullptr;
  // An instance of the test's own, for calling the size methods directly; the drawing uses the
  // renderers that GetAttr makes.
  zlwRationalRendererRefData m_renderer;
};

// The cell (1, 1) is 100 x 40 at (80, 25); less its grid line and one
// pixel all round, the text rectangle is (81, 26) 97 x 37, its middle row 44.
TEST_F(RationalRendererTest, AFractionStandsCentredOnABarOnTheMiddleRow) {
  const wxRect text(81, 26, 97, 37);
  const int mid = text.y + text.height / 2;
  const wxFont small = zlwRationalRendererRefData::FractionFont();
  // The first slash divides the text: "1/2/3" is 1 over "2/3". A minus sign stays with the
  // numerator.
  const struct {
    const char *value, *numerator, *denominator;
  } cases[] = {{"1/2", "1", "2"}, {"-7/3", "-7", "3"}, {"1/2/3", "1", "2/3"}, {"10/7", "10", "7"}};
  for (const auto &c : cases) {
    const wxImage image = Draw(c.value);
    // The wider part sets the length of the bar, which reaches two pixels past it on both sides.
    // With maxW = 7, x0 is 81 + 90 / 2 = 126 and the bar runs from 124 to 134, 11 pixels or maxW +
    // 4. A count equal to that length also shows that the bar has no gaps.
    const int maxW = std::max(TextSize(c.numerator, small).x, TextSize(c.denominator, small).x);
    const int x0 = text.x + (text.width - maxW) / 2;
    // The bar: exactly the middle row from x0 - 2 to x0 + maxW + 1.
    const Ink bar = FindNotColour(image, wxRect(text.x, mid, text.width, 1), *wxWHITE);
    EXPECT_EQ(bar.left, x0 - 2) << c.value;
    EXPECT_EQ(bar.right, x0 + maxW + 1) << c.value;
    EXPECT_EQ(bar.count, maxW + 4) << c.value;
    EXPECT_EQ(wxColour(image.GetRed(x0, mid), image.GetGreen(x0, mid), image.GetBlue(x0, mid)),
              *wxBLUE);
    // The numerator above the bar, the denominator below, each centred.
    const Ink above =
        FindNotColour(image, wxRect(text.x, text.y, text.width, mid - text.y), *wxWHITE);
    const Ink below = FindNotColour(
        image, wxRect(text.x, mid + 1, text.width, text.height - (mid + 1 - text.y)), *wxWHITE);
    // Without any ink the edges used below would mean nothing, so the test stops here.
    ASSERT_GT(above.count, 0) << c.value;
    ASSERT_GT(below.count, 0) << c.value;
    // The middle of the text rectangle is 81 + 48.5 = 129.5. Two pixels of tolerance allow for
    // glyphs that do not fill their measured width and for the halving in whole pixels.
    EXPECT_NEAR((above.left + above.right) / 2.0, text.x + text.width / 2.0, 2.0) << c.value;
    EXPECT_NEAR((below.left + below.right) / 2.0, text.x + text.width / 2.0, 2.0) << c.value;
    // The parts lie directly against the bar: the numerator's box ends above row 44 and the
    // denominator's begins at row 45, so neither may reach further away than its own text height.
    EXPECT_GE(above.top, mid - TextSize(c.numerator, small).y);
    EXPECT_LT(below.bottom, mid + 1 + TextSize(c.denominator, small).y);
  }
}

// Both parts are empty, so maxW is 0 and only the overhang of the bar is left: around column 81 +
// 48 = 129 it covers 127 to 130. An empty text has no slash and draws nothing at all.
TEST_F(RationalRendererTest, ALoneSlashIsABarOfFourPixels) {
  const wxRect text(81, 26, 97, 37);
  const wxImage image = Draw("/");
  const Ink ink = FindNotColour(image, text, *wxWHITE);
  const int centre = text.x + text.width / 2, mid = text.y + text.height / 2;
  EXPECT_EQ(ink.count, 4);
  EXPECT_EQ(ink.left, centre - 2);
  EXPECT_EQ(ink.right, centre + 1);
  EXPECT_EQ(ink.top, mid);
  EXPECT_EQ(FindNotColour(Draw(""), text, *wxWHITE).count, 0);
}

TEST_F(RationalRendererTest, PlainTextFollowsTheAlignment) {
  const wxRect text(81, 26, 97, 37);
  // The alignment must be set before Draw, because GetAttr reads it while the cell is drawn.
  m_sheet->m_alignment = zlwSHEET_AttrAlignRight;
  const Ink right = FindNotColour(Draw("-2.5"), text, *wxWHITE);
  m_sheet->m_alignment = zlwSHEET_AttrAlignLeft;
  const Ink left = FindNotColour(Draw("-2.5"), text, *wxWHITE);
  m_sheet->m_alignment = zlwSHEET_AttrAlignCenterHoriz;
  const Ink centre = FindNotColour(Draw("3"), text, *wxWHITE);
  ASSERT_GT(right.count, 0);
  EXPECT_GT(right.left, text.x + text.width / 2);
  EXPECT_LT(left.right, text.x + text.width / 2);
  EXPECT_LE(left.left, text.x + 3);
  EXPECT_NEAR((centre.left + centre.right) / 2.0, text.x + text.width / 2.0, 2.0);
}

TEST_F(RationalRendererTest, SelectedAndDisabledCellsTakeTheirColours) {
  // The probe at (82, 27) lies just inside the corner of the text rectangle, away from the centred
  // fraction, so it sees background only.
  auto background = [](const wxImage &p_image) {
    return wxColour(p_image.GetRed(82, 27), p_image.GetGreen(82, 27), p_image.GetBlue(82, 27));
  };
  m_sheet->m_selected = zlwSheetCoords(1, 1);
  m_sheet->SetSelectionBackground(wxColour(10, 20, 30));
  m_sheet->SetSelectionForeground(wxColour(250, 240, 0));
  wxImage image = Draw("1/2");
  EXPECT_EQ(background(image), wxColour(10, 20, 30));
  // The middle of the bar, on the cell's middle row and column.
  const int mid = 26 + 37 / 2, centre = 81 + 97 / 2;
  // Column 129 belongs to the bar whatever the font, as even the shortest bar covers 127 to 130.
  auto bar = [&](const wxImage &p_image) {
    return wxColour(p_image.GetRed(centre, mid), p_image.GetGreen(centre, mid),
                    p_image.GetBlue(centre, mid));
  };
  EXPECT_EQ(bar(image), wxColour(250, 240, 0));

  // The selection is taken back first, so that the colours found next can only come from the
  // disabled state.
  m_sheet->m_selected = zlwNullSheetCoords;
  m_sheet->Disable();
  image = Draw("1/2");
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  EXPECT_EQ(background(image), face);
  EXPECT_EQ(bar(image), wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
}

TEST_F(RationalRendererTest, BestSizesStackFractionsAndMeasurePlainText) {
  wxBitmap bitmap(1, 1);
  wxMemoryDC dc(bitmap);
  const zlwSheetCellAttr attr = m_sheet->GetCompleteAttr({1, 1});
  const wxFont small = zlwRationalRendererRefData::FractionFont();
  // DoGetBestSize takes the text as an argument, so these sizes need no cell contents.
  auto best = [&](const wxString &p_text) {
    return m_renderer.DoGetBestSize(*m_sheet, attr, dc, p_text);
  };
  const wxSize one = TextSize("1", small), two = TextSize("2", small);
  // Four pixels of width are the bar's overhang, two on each side. The heights are simply added,
  // with no extra row for the bar.
  EXPECT_EQ(best("1/2"), wxSize(std::max(one.x, two.x) + 4, one.y + two.y));
  const wxSize minus7 = TextSize("-7", small), three = TextSize("2/3", small);
  EXPECT_EQ(best("-7/2/3"), wxSize(std::max(minus7.x, three.x) + 4, minus7.y + three.y));
  EXPECT_EQ(best("/").x, 4);
  EXPECT_EQ(best(""), wxSize(0, 0));
  const wxSize plain = TextSize("-2.5", attr.GetFont());
  EXPECT_EQ(best("-2.5"), plain);
  const wxSize second = TextSize("10", attr.GetFont());
  // Plain text with a line break is as wide as its widest line and as high as its lines together,
  // in the cell's own font instead of the smaller fraction font.
  EXPECT_EQ(best("7\n10"), wxSize(std::max(TextSize("7", attr.GetFont()).x, second.x),
                                  TextSize("7", attr.GetFont()).y + second.y));
  // Through the sheet: the cell's own text.
  m_sheet->SetCellValue({2, 2}, "3/4");
  EXPECT_EQ(m_renderer.GetBestSize(*m_sheet, attr, dc, {2, 2}), best("3/4"));
  // Auto-sizing makes room for both parts of a fraction.
  m_sheet->AutoSizeRow(2);
  // The 3 pixels are the grid line and the one-pixel margins above and below, the same that turn a
  // row of 40 into a text height of 37.
  EXPECT_GE(m_sheet->GetRowHeight(2), best("3/4").y + 3);
}

TEST(RationalClasses, AreMadeByClassNameWithTheirBases) {
  std::unique_ptr<wxObject> renderer(wxCreateDynamicObject("zlwRationalRendererRefData"));
  // The cast also gives null when the name is not registered and no object was made, so the
  // assertion guards the call on the next line.
  ASSERT_NE(dynamic_cast<zlwRationalRendererRefData *>(renderer.get()), nullptr);
  EXPECT_EQ(wxString(renderer->GetClassInfo()->GetBaseClassName1()), "zlwSheetCellRendererRefData");
  std::unique_ptr<wxObject> editor(wxCreateDynamicObject("zlwRationalEditorRefData"));
  ASSERT_NE(dynamic_cast<zlwRationalEditorRefData *>(editor.get()), nullptr);
  EXPECT_EQ(wxString(editor->GetClassInfo()->GetBaseClassName1()), "zlwSheetCellTextEditorRefData");
  // Clone returns a base class pointer; the cast shows that the copy kept the derived type and was
  // not made by the base class.
  std::unique_ptr<zlwSheetCellRendererRefData> clone(zlwRationalRendererRefData().Clone());
  EXPECT_NE(dynamic_cast<zlwRationalRendererRefData *>(clone.get()), nullptr);
}

TEST(RationalEditor, StartsOnlyOnKeysThatBeginANumber) {
  zlwRationalEditorRefData editor;
  // A slash may follow digits but cannot begin a number. Digits with Control or Alt held are left
  // for shortcuts. The cases for point and comma hold where the locale's separator is a point.
  const struct {
    int key;
    bool control, alt, starts;
  } cases[] = {{'0', false, false, true},  {'7', false, false, true},   {'-', false, false, true},
               {'.', false, false, true},  {',', false, false, false},  {'/', false, false, false},
               {'a', false, false, false}, {' ', false, false, false},  {'5', true, false, false},
               {'5', false, true, false},  {0x436, false, false, false}};
  for (const auto &c : cases) {
    wxKeyEvent event = guitest::CharEvent(c.key, c.control, c.alt);
    EXPECT_EQ(editor.IsAcceptedKey(event), c.starts) << c.key;
  }
  wxKeyEvent arrow = guitest::SpecialKeyEvent(WXK_LEFT);
  EXPECT_FALSE(editor.IsAcceptedKey(arrow));
  // The decimal separator is the locale's.
  EXPECT_TRUE(zlwRationalEditorRefData::IsNumberStart(',', ","));
  EXPECT_FALSE(zlwRationalEditorRefData::IsNumberStart('.', ","));
  EXPECT_TRUE(zlwRationalEditorRefData::IsNumberStart('.', "."));
  // The key equals the separator here and is still refused, so matching the separator is not
  // enough for a character outside ASCII.
  EXPECT_FALSE(zlwRationalEditorRefData::IsNumberStart(0xB7, wxString(L"\u00B7")));
}

TEST_F(RationalRendererTest, TypingANumberOpensTheFilteredEditor) {
  PointAt(m_sheet);
  m_sheet->SetFocus();
  guitest::Settle(50);
  m_sheet->SetGridCursorCell({2, 1});
  // Neither key can begin a number, so the editor stays closed and the cell keeps its text.
  Type("/x");
  EXPECT_FALSE(m_sheet->IsCellEditControlShown());
  // The minus opens the editor and is kept as its first character. The letter is dropped, and so
  // is the point after the slash, which leaves "-3/4".
  Type("-3a/4.");
  ASSERT_TRUE(m_sheet->IsCellEditControlShown());
  wxTextCtrl *text = nullptr;
  // The text control is looked for among the sheet's child windows, and a hidden one does not
  // count.
  for (wxWindow *child : m_sheet->GetChildren()) {
    if (auto *found = dynamic_cast<wxTextCtrl *>(child); found && found->IsShown()) {
      text = found;
    }
  }
  ASSERT_NE(text, nullptr);
  EXPECT_NE(dynamic_cast<zlwNumberValidator *>(text->GetValidator()), nullptr);
  EXPECT_EQ(text->GetValue(), "-3/4");
  // Return closes the editor and stores its text in the cell where typing began.
  Key(WXK_RETURN);
  EXPECT_EQ(m_sheet->GetCellValue({2, 1}), "-3/4");
}

} // namespace
