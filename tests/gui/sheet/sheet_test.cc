// The sheet window: geometry, stored data through row and column changes,
// drawing (only the cells in view; pixels of spans, borders and labels in a
// memory DC), auto-sizing, scrolling and its events, the editor's life,
// mouse events, and keys typed through the toolkit's input simulator.

#include <algorithm>
#include <set>
#include <vector>

#include <wx/settings.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/textctrl.h>

#include "gui/sheet/sheet.h"
#include "guitest.h"

namespace {

// A sheet that computes every cell, records what it is asked for, and
// gives each grid cell a background colour of its own.
class VirtualSheet : public zlwSheet {
public:
  VirtualSheet(wxWindow *p_parent, int p_rows, int p_cols) : zlwSheet(p_parent) {
    CreateGrid(p_rows, p_cols);
  }

  static wxColour CellColour(const zlwSheetCoords &p_coords) {
    return wxColour((p_coords.GetRow() * 40) % 256, (p_coords.GetCol() * 40) % 256, 200);
  }

  wxString GetCellValue(const zlwSheetCoords &p_coords) override {
    if (p_coords.IsGridCell()) {
      m_asked.insert(p_coords);
    }
    const auto stored = m_stored.find(p_coords);
    return stored != m_stored.end() ? stored->second : wxString();
  }
  void SetCellValue(const zlwSheetCoords &p_coords, const wxString &p_value) override {
    m_set.push_back({p_coords, p_value});
    m_stored[p_coords] = p_value;
  }
  zlwSheetCellAttr GetAttr(const zlwSheetCoords &p_coords, zlwSheetAttr_Type) const override {
    zlwSheetCellAttr attr = GetDefaultAttr(p_coords);
    if (p_coords.IsGridCell()) {
      attr.SetBackgroundColour(CellColour(p_coords));
      attr.SetReadOnly(m_readOnly.count(p_coords) > 0);
    }
    return attr;
  }
  void DrawCell(wxDC &p_dc, const zlwSheetCoords &p_coords) override {
    m_drawn.push_back(p_coords);
    zlwSheet::DrawCell(p_dc, p_coords);
  }

  std::set<zlwSheetCoords> m_asked;
  std::vector<zlwSheetCoords> m_drawn;
  std::map<zlwSheetCoords, wxString> m_stored;
  std::vector<std::pair<zlwSheetCoords, wxString>> m_set;
  std::set<zlwSheetCoords> m_readOnly;
};

// The text field of the sheet's open editor.
wxTextCtrl *EditorText(zlwSheet *p_sheet) {
  for (wxWindow *child : p_sheet->GetChildren()) {
    auto *text = dynamic_cast<wxTextCtrl *>(child);
    if (text && text->IsShown()) {
      return text;
    }
  }
  return nullptr;
}

// Pixels of p_size drawn by p_draw into a memory DC cleared to white.
wxImage Render(const wxSize &p_size, const std::function<void(wxDC &)> &p_draw) {
  wxBitmap bitmap(p_size);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    p_draw(dc);
  }
  return bitmap.ConvertToImage();
}

wxColour Pixel(const wxImage &p_image, int p_x, int p_y) {
  return wxColour(p_image.GetRed(p_x, p_y), p_image.GetGreen(p_x, p_y), p_image.GetBlue(p_x, p_y));
}

class SheetTest : public guitest::FrameTest {
protected:
  // A sheet filling the frame's 640 x 480 client area.
  VirtualSheet *MakeSheet(int p_rows, int p_cols) {
    m_frame->SetClientSize(640, 480);
    auto *sheet = new VirtualSheet(m_frame, p_rows, p_cols);
    sheet->SetSize(m_frame->GetClientSize());
    guitest::Settle(50);
    return sheet;
  }
  // Records every sheet event of a type that reaches the frame.
  void Record(wxEventType p_type) {
    m_frame->Bind(wxEventTypeTag<zlwSheetEvent>(p_type), [this](zlwSheetEvent &p_event) {
      m_events.push_back({p_event.GetEventType(), p_event.GetCoords()});
      p_event.Skip();
    });
  }
  int Count(wxEventType p_type) const {
    int n = 0;
    for (const auto &event : m_events) {
      n += event.first == p_type;
    }
    return n;
  }

  std::vector<std::pair<wxEventType, zlwSheetCoords>> m_events;
};

TEST_F(SheetTest, CellsLabelsAndSpansMapToRectanglesAndBack) {
  VirtualSheet *sheet = MakeSheet(40, 9);
  sheet->SetRowLabelWidth(40);
  sheet->SetColLabelHeight(20);
  sheet->SetColWidth(1, 50);
  sheet->SetCellSpan({2, 1}, {3, 2});
  sheet->SetCellSpan({-1, 3}, {1, 2});

  EXPECT_EQ(sheet->CellToRect({0, 0}), wxRect(0, 0, 79, 24));
  EXPECT_EQ(sheet->CellToRect({0, 2}), wxRect(130, 0, 79, 24));
  EXPECT_EQ(sheet->CellToRect({3, 2}), wxRect(80, 50, 129, 74)); // the whole block
  EXPECT_EQ(sheet->CellToRect({-1, 4}), wxRect(210, 0, 159, 19));
  EXPECT_EQ(sheet->CellToRect({5, -1}), wxRect(0, 125, 39, 24));
  EXPECT_EQ(sheet->CellToRect({-1, -1}), wxRect(0, 0, 39, 19));
  EXPECT_EQ(sheet->GetCellSpan({4, 2}), zlwSheetCoords(3, 2));

  sheet->SetGridOrigin(30, 60);
  EXPECT_EQ(sheet->CellToRect({3, 2}, true), wxRect(90, 10, 129, 74));
  EXPECT_EQ(sheet->CellToRect({-1, 4}, true), wxRect(220, 0, 159, 19));

  const struct {
    wxPoint at;
    zlwSheetCoords cell;
  } hits[] = {{{5, 5}, {-1, -1}},
              {{45, 5}, {-1, 0}},
              {{230, 10}, {-1, 3}},
              {{5, 25}, {2, -1}},
              {{100, 30}, {2, 1}},
              {{215, 80}, {2, 1}},
              {{225, 80}, {4, 3}},
              {{41, 21}, {2, 0}},
              {{639, 100}, zlwNullSheetCoords},
              {{-1, 30}, zlwNullSheetCoords}};
  for (const auto &hit : hits) {
    EXPECT_EQ(sheet->FindCell(hit.at), hit.cell) << hit.at.x << "," << hit.at.y;
  }
}

TEST_F(SheetTest, StoredValuesAttributesSpansAndCursorFollowRowAndColumnChanges) {
  auto *sheet = new zlwSheet(m_frame);
  sheet->CreateGrid(5, 4);
  EXPECT_EQ(sheet->GetGridCursorCell(), zlwSheetCoords(0, 0));
  sheet->SetCellValue({3, 2}, "x");
  sheet->SetColLabelValue(2, "Label");
  sheet->SetAttrForegroundColour({3, 2}, *wxRED);
  sheet->SetCellSpan({1, 0}, {3, 1});
  sheet->SetGridCursorCell({4, 3});

  EXPECT_TRUE(sheet->UpdateRows(0, 2));
  EXPECT_EQ(sheet->GetCellValue({5, 2}), "x");
  EXPECT_EQ(sheet->GetCellValue({3, 2}), "");
  EXPECT_EQ(sheet->GetAttr({5, 2}).GetForegroundColour(), *wxRED);
  EXPECT_EQ(sheet->GetCellBlock({4, 0}), zlwSheetBlock(3, 0, 3, 1));

  EXPECT_TRUE(sheet->UpdateCols(1, -1));
  EXPECT_EQ(sheet->GetCellValue({5, 1}), "x");
  EXPECT_EQ(sheet->GetColLabelValue(1), "Label");
  EXPECT_EQ(sheet->GetColLabelValue(2), "C"); // a default label
  EXPECT_EQ(sheet->GetRowLabelValue(0), "1");

  EXPECT_TRUE(sheet->UpdateRows(5, -100)); // removes what there is
  EXPECT_EQ(sheet->GetNumberRows(), 5);
  EXPECT_EQ(sheet->GetCellValue({5, 1}), "");
  EXPECT_EQ(sheet->GetGridCursorCell(), zlwSheetCoords(4, 2));
  EXPECT_FALSE(sheet->UpdateRows(6, 1));
  EXPECT_FALSE(sheet->UpdateCols(-1, 1));

  EXPECT_TRUE(sheet->UpdateRows(0, -5));
  EXPECT_EQ(sheet->GetGridCursorCell(), zlwNullSheetCoords);
  EXPECT_TRUE(sheet->InsertRows(0, 2));
  EXPECT_EQ(sheet->GetGridCursorCell(), zlwSheetCoords(0, 0));
}

// The repaint of a large virtual sheet asks for the cells in view and no others.
TEST_F(SheetTest, ARepaintAsksOnlyForTheCellsInView) {
  VirtualSheet *sheet = MakeSheet(1000, 1000);
  const wxSize client = sheet->GetClientSize();
  const wxSize area = sheet->GetGridAreaSize();
  for (const wxPoint origin : {wxPoint(0, 0), wxPoint(41234, 12345), wxPoint(79999, 24999)}) {
    sheet->SetGridOrigin(origin.x, origin.y);
    sheet->m_asked.clear();
    Render(client, [&](wxDC &p_dc) { sheet->DrawVisibleArea(p_dc, wxRect(client)); });
    const wxPoint at = sheet->GetGridOrigin();
    const int top = at.y / 25, bottom = (at.y + area.y - 1) / 25;
    const int left = at.x / 80, right = (at.x + area.x - 1) / 80;
    EXPECT_EQ(sheet->m_asked.size(), size_t((bottom - top + 1) * (right - left + 1)));
    for (const zlwSheetCoords &cell : sheet->m_asked) {
      EXPECT_TRUE(cell.GetRow() >= top && cell.GetRow() <= bottom && cell.GetCol() >= left &&
                  cell.GetCol() <= right)
          << cell.GetRow() << "," << cell.GetCol();
    }
  }
  // A damaged strip repaints only its own cells.
  sheet->SetGridOrigin(0, 0);
  sheet->m_asked.clear();
  Render(client, [&](wxDC &p_dc) { sheet->DrawVisibleArea(p_dc, wxRect(130, 40, 20, 10)); });
  EXPECT_EQ(sheet->m_asked, (std::set<zlwSheetCoords>{{0, 0}, {0, 1}}));
}

TEST_F(SheetTest, GridCellsDrawIntoAMemoryDCWithSpansAndBorders) {
  VirtualSheet *sheet = MakeSheet(4, 4);
  sheet->SetGridLineColour(*wxGREEN);
  sheet->SetCellSpan({1, 1}, {2, 2});
  sheet->m_drawn.clear();
  const wxImage image = Render({400, 200}, [&](wxDC &p_dc) {
    p_dc.SetDeviceOrigin(10, 5);
    sheet->DrawGridCells(p_dc, {0, 0, 4, 4});
  });
  // Every cell once, the block once, by its top-left cell.
  EXPECT_EQ(sheet->m_drawn.size(), 13u);
  EXPECT_EQ(std::count(sheet->m_drawn.begin(), sheet->m_drawn.end(), zlwSheetCoords(1, 1)), 1);

  auto at = [&](int x, int y) { return Pixel(image, x + 10, y + 5); };
  EXPECT_EQ(at(40, 12), VirtualSheet::CellColour({0, 0}));
  EXPECT_EQ(at(79, 12), *wxGREEN); // the grid line on a cell's last pixel column
  EXPECT_EQ(at(40, 24), *wxGREEN);
  EXPECT_EQ(at(100, 30), VirtualSheet::CellColour({1, 1}));
  // No grid line inside the block: its colour runs across the inner boundaries.
  EXPECT_EQ(at(159, 49), VirtualSheet::CellColour({1, 1}));
  EXPECT_EQ(at(200, 60), VirtualSheet::CellColour({1, 1}));
  EXPECT_EQ(at(239, 60), *wxGREEN);
  EXPECT_EQ(at(200, 74), *wxGREEN);
  EXPECT_EQ(at(300, 90), VirtualSheet::CellColour({3, 3}));
  EXPECT_EQ(at(330, 60), *wxWHITE); // beyond the last column

  // A block of the grid draws only its cells, and the spanned block whole.
  sheet->m_drawn.clear();
  Render({400, 200}, [&](wxDC &p_dc) { sheet->DrawGridCells(p_dc, {2, 2, 5, 5}); });
  EXPECT_EQ(sheet->m_drawn, (std::vector<zlwSheetCoords>{{1, 1}, {2, 3}, {3, 2}, {3, 3}}));

  // A window disabled because a modal one is open (print preview) still
  // draws its colours; a disabled sheet draws greyed.
  auto cell = [&] {
    return Pixel(Render({400, 200},
                        [&](wxDC &p_dc) {
                          sheet->DrawGridCells(p_dc, {0, 0, 1, 1});
                        }),
                 40, 12);
  };
  m_frame->Disable();
  EXPECT_EQ(cell(), VirtualSheet::CellColour({0, 0}));
  m_frame->Enable();
  sheet->Disable();
  EXPECT_EQ(cell(), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  sheet->Enable();
}

TEST_F(SheetTest, TheVisibleAreaShowsLabelsAndTheScrolledGrid) {
  VirtualSheet *sheet = MakeSheet(100, 100);
  sheet->SetRowLabelWidth(50);
  sheet->SetColLabelHeight(30);
  sheet->SetGridOrigin(3 * 80 + 10, 5 * 25 + 5);
  sheet->SetCellSpan({6, -1}, {2, 1});
  const wxSize client = sheet->GetClientSize();
  const wxImage image =
      Render(client, [&](wxDC &p_dc) { sheet->DrawVisibleArea(p_dc, wxRect(client)); });
  const wxColour label = sheet->GetDefaultColLabelAttr().GetBackgroundColour();
  EXPECT_EQ(Pixel(image, 20, 10), label); // the corner
  EXPECT_EQ(Pixel(image, 20, 100), label);
  EXPECT_EQ(Pixel(image, 300, 10), label);
  // The cell at the grid area's top left is (5, 3), 10 and 5 pixels scrolled away.
  EXPECT_EQ(Pixel(image, 50, 30), VirtualSheet::CellColour({5, 3}));
  EXPECT_EQ(Pixel(image, 50 + 68, 30 + 18), VirtualSheet::CellColour({5, 3}));
  EXPECT_EQ(Pixel(image, 50 + 69, 30 + 18), sheet->GetGridLineColour());
  EXPECT_EQ(Pixel(image, 50 + 71, 30 + 21), VirtualSheet::CellColour({6, 4}));
  // Row labels 6 and 7 are one block: no line between them; one under row 8.
  const int row7 = 30 + 7 * 25 - 130;
  EXPECT_EQ(Pixel(image, 20, row7 - 1), label);
  EXPECT_NE(Pixel(image, 20, row7 + 25 - 1), label);
}

TEST(SheetText, VerticalTextReadsUpwardsCentredInItsRectangle) {
  auto ink = [&](int p_orient) {
    const wxImage image = Render({100, 110}, [&](wxDC &p_dc) {
      p_dc.SetFont(*wxNORMAL_FONT);
      p_dc.SetTextForeground(*wxBLACK);
      zlwSheetCellRendererRefData::DrawTextRectangle(p_dc, "Vertical", {0, 0, 80, 100},
                                                     wxALIGN_CENTER, p_orient);
    });
    wxRect box;
    for (int y = 0; y < 110; y++) {
      for (int x = 0; x < 100; x++) {
        if (Pixel(image, x, y) != *wxWHITE) {
          box.Union(wxRect(x, y, 1, 1));
        }
      }
    }
    return box;
  };
  const wxRect across = ink(wxHORIZONTAL), up = ink(wxVERTICAL);
  EXPECT_GT(across.width, across.height);
  EXPECT_GT(up.height, up.width);
  EXPECT_NEAR(up.y + up.height / 2.0, 50, 3);
  EXPECT_NEAR(up.x + up.width / 2.0, 40, 3);
}

// A renderer whose best size is (10 * (col + 1), 7 * (row + 1)).
class SizedRenderer : public zlwSheetCellStringRendererRefData {
public:
  wxSize GetBestSize(zlwSheet &, const zlwSheetCellAttr &, wxDC &,
                     const zlwSheetCoords &p_coords) override {
    return {10 * (p_coords.GetCol() + 1), 7 * (p_coords.GetRow() + 1)};
  }
};

TEST_F(SheetTest, AutoSizingTakesTheRenderersBestSizes) {
  auto *sheet = new zlwSheet(m_frame);
  sheet->CreateGrid(3, 3);
  for (int row = -1; row < 3; row++) {
    for (int col = -1; col < 3; col++) {
      sheet->SetAttrRenderer({row, col}, zlwSheetCellRenderer(new SizedRenderer));
    }
  }
  // A block over two columns sizes neither of them.
  sheet->SetCellSpan({2, 0}, {1, 2});
  sheet->AutoSizeCols(true);
  sheet->AutoSizeRows(false);
  // Widths: column 0 from rows -1..1 (30 from row 2 is spanned), column 1 from its cells.
  EXPECT_EQ(sheet->GetColWidth(0), 10 + 9);
  EXPECT_EQ(sheet->GetColWidth(1), 20 + 9);
  EXPECT_EQ(sheet->GetColWidth(2), 30 + 9);
  EXPECT_EQ(sheet->GetRowHeight(0), 7 + 5);
  EXPECT_EQ(sheet->GetRowHeight(2), 21 + 5);
  // Columns keep their auto-sized widths as minimums; rows do not.
  sheet->SetColWidth(1, 5);
  sheet->SetRowHeight(2, 5);
  EXPECT_EQ(sheet->GetColWidth(1), 29);
  EXPECT_EQ(sheet->GetRowHeight(2), 5);
  sheet->SetDefaultColWidth(12, true);
  EXPECT_EQ(sheet->GetColWidth(2), 39);
  // A label counts while it shows: empty cells under a wide label.
  auto *plain = new zlwSheet(m_frame);
  plain->CreateGrid(2, 2);
  plain->SetColLabelValue(0, "A wide column label");
  plain->AutoSizeCol(0, false);
  EXPECT_GT(plain->GetColWidth(0), 9 + 50);
  plain->SetColLabelHeight(0);
  plain->AutoSizeCol(0, false);
  EXPECT_EQ(plain->GetColWidth(0), 9);
}

// Sizing by drawn cells: rows of one height from the font, columns from
// their labels, both grown by what paints draw and never shrunk; cells out
// of view are never measured.
TEST_F(SheetTest, SizingByDrawnCellsMeasuresOnlyWhatIsPainted) {
  // Wider and taller far down: (10 * (col + 1) + row, 12 + 20 * (row >= 500)),
  // and labels of 25 + col; counts the cells asked for their best size.
  class Growing : public zlwSheetCellStringRendererRefData {
  public:
    explicit Growing(std::set<int> *p_rows) : m_rows(p_rows) {}
    wxSize GetBestSize(zlwSheet &, const zlwSheetCellAttr &, wxDC &,
                       const zlwSheetCoords &p_coords) override {
      const int row = p_coords.GetRow(), col = p_coords.GetCol();
      if (row < 0) {
        return {25 + col, 12};
      }
      if (col < 0) {
        return {row >= 500 ? 100 : 20, 12};
      }
      m_rows->insert(row);
      return {10 * (col + 1) + row, row >= 500 ? 32 : 12};
    }
    zlwSheetCellRendererRefData *Clone() const override { return new Growing(m_rows); }

  private:
    std::set<int> *m_rows;
  };
  class ListSheet : public zlwSheet {
  public:
    ListSheet(wxWindow *p_parent, bool p_oneWidth) : zlwSheet(p_parent) {
      SetSizeByDrawnCells(p_oneWidth);
    }
    zlwSheetCellAttr GetAttr(const zlwSheetCoords &p_coords, zlwSheetAttr_Type) const override {
      zlwSheetCellAttr attr = GetDefaultAttr(p_coords);
      attr.SetRenderer(zlwSheetCellRenderer(new Growing(&m_measured)));
      return attr;
    }
    mutable std::set<int> m_measured;
  };
  const wxFont font(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
  const auto painted = [](zlwSheet *p_sheet) {
    p_sheet->Refresh();
    guitest::Settle(200);
  };
  for (const bool oneWidth : {false, true}) {
    SCOPED_TRACE(oneWidth ? "one width" : "a width per column");
    auto *sheet = new ListSheet(m_frame, oneWidth);
    sheet->SetSize(0, 0, 300, 200);
    sheet->CreateGrid(1000, 3);
    sheet->ResetDrawnSizes(font);
    // Before a paint: the labels' widths, one line of the font.
    EXPECT_EQ(sheet->GetColWidth(0), oneWidth ? 27 + 9 : 25 + 9);
    EXPECT_EQ(sheet->GetColWidth(2), 27 + 9);
    const int line = sheet->GetRowHeight(0);
    EXPECT_GT(line, 10);
    EXPECT_EQ(sheet->GetRowHeight(999), line);
    EXPECT_TRUE(sheet->m_measured.empty());

    painted(sheet);
    ASSERT_FALSE(sheet->m_measured.empty());
    // Only rows in view were measured; columns fit the widest of them.
    const int lastSeen = *sheet->m_measured.rbegin();
    EXPECT_LT(lastSeen, 20);
    const int widest = 30 + lastSeen + 9;
    EXPECT_EQ(sheet->GetColWidth(2), widest);
    EXPECT_EQ(sheet->GetColWidth(0), oneWidth ? widest : std::max(34, 10 + lastSeen + 9));
    EXPECT_EQ(sheet->GetRowHeight(0), line);
    EXPECT_EQ(sheet->GetRowLabelWidth(), zlwSheet::DefaultRowLabelWidth);

    // Rows added take the one height and are not measured.
    sheet->m_measured.clear();
    sheet->UpdateRows(1000, 500);
    EXPECT_EQ(sheet->GetRowHeight(1400), line);
    EXPECT_EQ(sheet->m_measured.count(1400), 0u);

    // Taller cells seen far down make every row taller, wider ones widen;
    // back at the top, nothing shrinks.
    sheet->MakeCellVisible({1200, 2});
    painted(sheet);
    EXPECT_EQ(sheet->GetRowHeight(0), 32 + 5);
    EXPECT_EQ(sheet->GetRowHeight(1499), 32 + 5);
    EXPECT_EQ(sheet->GetRowLabelWidth(), 100 + 9);
    const int farWidth = sheet->GetColWidth(2);
    EXPECT_GT(farWidth, 30 + 1000);
    sheet->SetGridOrigin(0, 0);
    painted(sheet);
    EXPECT_EQ(sheet->GetColWidth(2), farWidth);
    EXPECT_EQ(sheet->GetRowHeight(0), 32 + 5);
    if (oneWidth) {
      EXPECT_EQ(sheet->GetColWidth(0), farWidth);
    }
    // A user cannot drag a column narrower than what it showed.
    sheet->SetColWidth(2, 5);
    EXPECT_EQ(sheet->GetColWidth(2), farWidth);
    // A reset starts again from the labels.
    sheet->ResetDrawnSizes(font);
    EXPECT_EQ(sheet->GetColWidth(2), 27 + 9);
    EXPECT_EQ(sheet->GetRowHeight(1200), line);
    EXPECT_EQ(sheet->GetRowLabelWidth(), 100 + 9);
    sheet->Destroy();
  }
}

TEST_F(SheetTest, TheOriginMovesWithinTheGridAndTellsWhenAsked) {
  VirtualSheet *sheet = MakeSheet(40, 20); // 1000 x 1600 pixels of cells
  Record(zlwEVT_SHEET_VIEW_CHANGED);
  const wxSize area = sheet->GetGridAreaSize();
  sheet->SetGridOrigin(100, 200, true, false);
  EXPECT_EQ(sheet->GetGridOrigin(), wxPoint(100, 200));
  EXPECT_EQ(Count(zlwEVT_SHEET_VIEW_CHANGED), 0);
  sheet->SetGridOrigin(-1, 300, true, true);
  EXPECT_EQ(sheet->GetGridOrigin(), wxPoint(100, 300));
  EXPECT_EQ(Count(zlwEVT_SHEET_VIEW_CHANGED), 1);
  sheet->SetGridOrigin(-1, 300, true, true); // no move, no event
  EXPECT_EQ(Count(zlwEVT_SHEET_VIEW_CHANGED), 1);

  sheet->SetGridOrigin(99999, 99999);
  EXPECT_EQ(sheet->GetGridOrigin(), wxPoint(1600 - area.x, 1000 - area.y));
  sheet->SetMargins(30, 40);
  sheet->SetGridOrigin(99999, 99999);
  EXPECT_EQ(sheet->GetGridOrigin(), wxPoint(1630 - area.x, 1040 - area.y));

  // The wheel scrolls three rows a notch, the scroll bar where it is dragged.
  sheet->SetGridOrigin(0, 100);
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.m_wheelRotation = -120;
  wheel.m_wheelDelta = 120;
  wheel.m_linesPerAction = 3;
  sheet->GetEventHandler()->ProcessEvent(wheel);
  EXPECT_EQ(sheet->GetGridOrigin(), wxPoint(0, 175));
  EXPECT_EQ(Count(zlwEVT_SHEET_VIEW_CHANGED), 2);
  wxScrollEvent drag(wxEVT_SCROLL_THUMBTRACK, sheet->GetVerticalScrollBar()->GetId(), 400,
                     wxVERTICAL);
  drag.SetEventObject(sheet->GetVerticalScrollBar());
  sheet->GetVerticalScrollBar()->GetEventHandler()->ProcessEvent(drag);
  EXPECT_EQ(sheet->GetGridOrigin(), wxPoint(0, 400));
  EXPECT_EQ(Count(zlwEVT_SHEET_VIEW_CHANGED), 3);

  // Scrolled as little as shows the cell, with a notice.
  sheet->SetGridOrigin(0, 0);
  EXPECT_TRUE(sheet->MakeCellVisible({30, 1}));
  EXPECT_EQ(sheet->GetGridOrigin(), wxPoint(0, 31 * 25 - area.y));
  EXPECT_EQ(Count(zlwEVT_SHEET_VIEW_CHANGED), 4);
  EXPECT_FALSE(sheet->MakeCellVisible({30, 1}));
  EXPECT_TRUE(sheet->MakeCellVisible({0, 0}));
  EXPECT_EQ(sheet->GetGridOrigin(), wxPoint(0, 0));
}

TEST_F(SheetTest, ScrollBarsShowAsNeededAndHaveNoSizeWhenHidden) {
  VirtualSheet *sheet = MakeSheet(3, 3);
  EXPECT_FALSE(sheet->GetVerticalScrollBar()->IsShown());
  EXPECT_EQ(sheet->GetVerticalScrollBar()->GetSize(), wxSize(0, 0));
  EXPECT_EQ(sheet->GetHorizontalScrollBar()->GetSize(), wxSize(0, 0));
  EXPECT_EQ(sheet->GetGridAreaSize(), wxSize(640 - 60, 480 - 25));

  // Inside a batch the bars are laid out once, at its end.
  sheet->BeginBatch();
  sheet->UpdateRows(0, 100);
  EXPECT_FALSE(sheet->GetVerticalScrollBar()->IsShown());
  sheet->EndBatch();
  wxScrollBar *bar = sheet->GetVerticalScrollBar();
  EXPECT_TRUE(bar->IsShown());
  EXPECT_GT(bar->GetSize().x, 0);
  EXPECT_EQ(bar->GetSize().y, 480);
  EXPECT_FALSE(sheet->GetHorizontalScrollBar()->IsShown());
  EXPECT_EQ(sheet->GetGridAreaSize().x, 640 - 60 - bar->GetSize().x);
  sheet->SetGridOrigin(0, 500);
  EXPECT_EQ(bar->GetThumbPosition(), 500);

  sheet->SetScrollBarMode(zlwSheet::SB_NEVER);
  EXPECT_FALSE(bar->IsShown());
  sheet->SetGridOrigin(0, 700);
  EXPECT_EQ(sheet->GetGridOrigin(), wxPoint(0, 700));
}

TEST_F(SheetTest, AnEditorOpensAfterTheNoticeAndStoresOnlyAChangedValue) {
  VirtualSheet *sheet = MakeSheet(5, 5);
  sheet->m_stored[{1, 1}] = "old";
  sheet->m_readOnly.insert({2, 2});
  std::vector<bool> shownAtNotice;
  bool veto = false;
  sheet->Bind(zlwEVT_SHEET_EDITOR_ENABLED, [&](zlwSheetEvent &p_event) {
    shownAtNotice.push_back(sheet->IsCellEditControlShown());
    EXPECT_EQ(p_event.GetCoords(), sheet->GetGridCursorCell());
    if (veto) {
      p_event.Veto();
    }
  });

  sheet->SetGridCursorCell({1, 1});
  ASSERT_TRUE(sheet->EnableCellEditControl());
  wxTextCtrl *text = EditorText(sheet);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetValue(), "old");
  sheet->DisableCellEditControl(true); // unchanged: nothing stored
  EXPECT_TRUE(sheet->m_set.empty());

  ASSERT_TRUE(sheet->EnableCellEditControl());
  EditorText(sheet)->ChangeValue("new");
  sheet->SetGridCursorCell({3, 3}); // moving away keeps the value, then opening elsewhere
  ASSERT_EQ(sheet->m_set.size(), 1u);
  EXPECT_EQ(sheet->m_set[0].first, zlwSheetCoords(1, 1));
  EXPECT_EQ(sheet->m_set[0].second, "new");
  ASSERT_TRUE(sheet->EnableCellEditControl());
  sheet->SetGridCursorCell({0, 0});
  ASSERT_TRUE(sheet->EnableCellEditControl()); // closes (3, 3) first
  EXPECT_EQ(shownAtNotice, (std::vector<bool>{false, false, false, false}));
  EditorText(sheet)->ChangeValue("dropped");
  sheet->DisableCellEditControl(false);
  EXPECT_EQ(sheet->m_set.size(), 1u);

  sheet->SetGridCursorCell({2, 2}); // read-only: no editor, no notice
  EXPECT_FALSE(sheet->EnableCellEditControl());
  EXPECT_EQ(shownAtNotice.size(), 4u);
  veto = true;
  sheet->SetGridCursorCell({4, 4});
  EXPECT_FALSE(sheet->EnableCellEditControl());
  EXPECT_FALSE(sheet->IsCellEditControlShown());
}

TEST_F(SheetTest, MousePressesReachOwnersAsSheetEvents) {
  VirtualSheet *sheet = MakeSheet(10, 5);
  for (wxEventType type :
       {zlwEVT_SHEET_CELL_LEFT_DOWN, zlwEVT_SHEET_CELL_LEFT_UP, zlwEVT_SHEET_CELL_RIGHT_DOWN,
        zlwEVT_SHEET_LABEL_LEFT_DOWN, zlwEVT_SHEET_COL_SIZE}) {
    Record(type);
  }
  sheet->SetCellSpan({2, 1}, {2, 2});
  Click(sheet, {60 + 170, 25 + 80}); // inside the block
  Click(sheet, {30, 25 + 60});       // row label of row 2
  Click(sheet, {60 + 100, 10});      // column label of column 1
  Click(sheet, {60 + 20, 25 + 10}, wxMOUSE_BTN_RIGHT);
  const std::vector<std::pair<wxEventType, zlwSheetCoords>> expected = {
      {zlwEVT_SHEET_CELL_LEFT_DOWN, {2, 1}},
      {zlwEVT_SHEET_CELL_LEFT_UP, {2, 1}},
      {zlwEVT_SHEET_LABEL_LEFT_DOWN, {2, -1}},
      {zlwEVT_SHEET_LABEL_LEFT_DOWN, {-1, 1}},
      {zlwEVT_SHEET_CELL_RIGHT_DOWN, {0, 0}}};
  EXPECT_EQ(m_events, expected);
  // Nobody took the press on the block: the cursor went there.
  EXPECT_EQ(sheet->GetGridCursorCell(), zlwSheetCoords(2, 1));
  // A press on the cursor cell opens its editor.
  Click(sheet, {60 + 100, 25 + 55});
  EXPECT_TRUE(sheet->IsCellEditControlShown());

  // Dragging a column's grid line resizes it and tells.
  m_events.clear();
  const wxPoint line = sheet->ClientToScreen(wxPoint(60 + 79, 10));
  m_sim.MouseMove(line);
  guitest::Settle(30);
  m_sim.MouseDown();
  guitest::Settle(30);
  m_sim.MouseMove(line + wxPoint(30, 0));
  guitest::Settle(30);
  m_sim.MouseUp();
  guitest::Settle(60);
  EXPECT_EQ(sheet->GetColWidth(0), 110);
  EXPECT_EQ(m_events, (std::vector<std::pair<wxEventType, zlwSheetCoords>>{
                          {zlwEVT_SHEET_COL_SIZE, {-1, 0}}}));
}

// An owner's handler that takes the press keeps the cursor where it is.
TEST_F(SheetTest, AHandledPressStopsTheSheetsOwnHandling) {
  VirtualSheet *sheet = MakeSheet(10, 5);
  sheet->Bind(zlwEVT_SHEET_CELL_LEFT_DOWN, [](zlwSheetEvent &) {});
  Click(sheet, {60 + 170, 25 + 80});
  EXPECT_EQ(sheet->GetGridCursorCell(), zlwSheetCoords(0, 0));
  EXPECT_FALSE(sheet->IsCellEditControlShown());
}

// A sheet whose own key table takes Tab while editing, as the payoff sheet does.
class TabSheet : public VirtualSheet {
public:
  using VirtualSheet::VirtualSheet;
  void OnKeyDown(wxKeyEvent &p_event) {
    if (p_event.GetKeyCode() != WXK_TAB || !IsCellEditControlShown()) {
      p_event.Skip();
      return;
    }
    m_tabs++;
    DisableCellEditControl(true);
    SetGridCursorCell({GetGridCursorRow() + 1, 0});
    EnableCellEditControl();
  }
  int m_tabs = 0;
  wxDECLARE_EVENT_TABLE();
};

// clang-format off
wxBEGIN_EVENT_TABLE(TabSheet, VirtualSheet)
  EVT_KEY_DOWN(TabSheet::OnKeyDown)
wxEND_EVENT_TABLE()
// clang-format on

TEST_F(SheetTest, KeysMoveTheCursorAndTypeIntoCells) {
  VirtualSheet *sheet = MakeSheet(6, 6);
  PointAt(sheet);
  sheet->SetFocus();
  guitest::Settle(50);
  Key(WXK_RIGHT);
  Key(WXK_DOWN);
  Key(WXK_DOWN);
  Key(WXK_LEFT);
  EXPECT_EQ(sheet->GetGridCursorCell(), zlwSheetCoords(2, 0));
  Key(WXK_TAB);
  Key(WXK_TAB);
  Key(WXK_TAB, wxMOD_SHIFT);
  Key(WXK_RETURN);
  EXPECT_EQ(sheet->GetGridCursorCell(), zlwSheetCoords(3, 1));
  Key(WXK_UP);
  Key(WXK_UP);
  Key(WXK_UP);
  Key(WXK_UP); // stops at the edge
  EXPECT_EQ(sheet->GetGridCursorCell(), zlwSheetCoords(0, 1));

  // A typed character opens the editor with it; Enter stores and moves down.
  Type("7x");
  EXPECT_TRUE(sheet->IsCellEditControlShown());
  Key(WXK_RETURN);
  EXPECT_FALSE(sheet->IsCellEditControlShown());
  EXPECT_EQ(sheet->m_stored[zlwSheetCoords(0, 1)], "7x");
  EXPECT_EQ(sheet->GetGridCursorCell(), zlwSheetCoords(1, 1));
  // Tab in an editor stores and moves right; Escape drops what was typed.
  Type("ab");
  Key(WXK_TAB);
  EXPECT_EQ(sheet->m_stored[zlwSheetCoords(1, 1)], "ab");
  EXPECT_EQ(sheet->GetGridCursorCell(), zlwSheetCoords(1, 2));
  Type("zz");
  Key(WXK_ESCAPE);
  EXPECT_FALSE(sheet->IsCellEditControlShown());
  EXPECT_EQ(sheet->m_stored.count(zlwSheetCoords(1, 2)), 0u);
  // F2 opens the editor on the cell's text.
  Key(WXK_LEFT);
  Key(WXK_F2);
  wxTextCtrl *text = EditorText(sheet);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetValue(), "ab");
}

TEST_F(SheetTest, TabInAnEditorReachesTheSheetsOwnKeyHandler) {
  m_frame->SetClientSize(640, 480);
  auto *sheet = new TabSheet(m_frame, 6, 6);
  sheet->SetSize(m_frame->GetClientSize());
  PointAt(sheet);
  sheet->SetGridCursorCell({0, 3});
  ASSERT_TRUE(sheet->EnableCellEditControl());
  guitest::Settle(50);
  Type("5");
  Key(WXK_TAB);
  EXPECT_EQ(sheet->m_tabs, 1);
  EXPECT_EQ(sheet->m_stored[zlwSheetCoords(0, 3)], "5");
  EXPECT_TRUE(sheet->IsCellEditControlShown());
  EXPECT_EQ(sheet->GetEditControlCoords(), zlwSheetCoords(1, 0));
}

// In a dialog, Escape and Enter end the edit and leave the dialog alone;
// Escape on the sheet itself still reaches the dialog.
TEST_F(SheetTest, InADialogTheEditorKeepsItsKeys) {
  auto *dialog = new wxDialog(m_frame, wxID_ANY, "dialog", wxPoint(0, 0), wxSize(500, 300));
  auto *sheet = new VirtualSheet(dialog, 5, 3);
  sheet->SetSize(0, 0, 400, 200);
  auto *cancel = new wxButton(dialog, wxID_CANCEL, "Cancel", wxPoint(410, 10));
  int cancelled = 0;
  cancel->Bind(wxEVT_BUTTON, [&](wxCommandEvent &) { cancelled++; });
  dialog->Show();
  guitest::Settle(100);
  PointAt(sheet);
  sheet->SetFocus();
  guitest::Settle(50);
  Type("12");
  ASSERT_TRUE(sheet->IsCellEditControlShown());
  Key(WXK_RETURN);
  EXPECT_EQ(sheet->m_stored[zlwSheetCoords(0, 0)], "12");
  Type("3");
  Key(WXK_ESCAPE);
  EXPECT_FALSE(sheet->IsCellEditControlShown());
  EXPECT_EQ(sheet->m_stored.count(zlwSheetCoords(1, 0)), 0u);
  EXPECT_EQ(cancelled, 0);
  EXPECT_TRUE(dialog->IsShown());
  Key(WXK_ESCAPE);
  EXPECT_EQ(cancelled, 1);
  dialog->Destroy();
}

TEST_F(SheetTest, ACheckBoxCellFlipsThroughItsEditor) {
  m_frame->SetClientSize(640, 480);
  auto *sheet = new zlwSheet(m_frame);
  sheet->SetSize(m_frame->GetClientSize());
  sheet->CreateGrid(2, 2);
  sheet->SetCellValue({1, 1}, "1");
  sheet->SetAttrRenderer({1, 1}, zlwSheetCellRenderer(new zlwSheetCellBoolRendererRefData));
  sheet->SetAttrEditor({1, 1}, zlwSheetCellEditor(new zlwSheetCellBoolEditorRefData));
  const zlwSheetCellEditor editor = sheet->GetCompleteAttr({1, 1}).GetEditor();
  wxKeyEvent space = guitest::CharEvent(' '), letter = guitest::CharEvent('x');
  EXPECT_TRUE(editor->IsAcceptedKey(space));
  EXPECT_FALSE(editor->IsAcceptedKey(letter));

  // The first press moves the cursor there, the second opens the box flipped.
  const wxRect box = sheet->CellToRect({1, 1}, true);
  Click(sheet, box.GetPosition() + wxPoint(3, 3));
  EXPECT_FALSE(sheet->IsCellEditControlShown());
  Click(sheet, box.GetPosition() + wxPoint(3, 3));
  ASSERT_TRUE(sheet->IsCellEditControlShown());
  sheet->DisableCellEditControl(true);
  EXPECT_EQ(sheet->GetCellValue({1, 1}), "0");

  // The renderer ticks "1" and leaves "0" empty inside the box.
  auto inked = [&](const wxString &p_value) {
    sheet->SetCellValue({1, 1}, p_value);
    const wxImage image = Render({200, 60}, [&](wxDC &p_dc) {
      sheet->DrawGridCells(p_dc, {1, 1, 1, 1});
    });
    const wxRect cell = sheet->CellToRect({1, 1});
    const int size = zlwSheetCellBoolRendererRefData::BoxSize;
    const int x0 = cell.x + (cell.width - size) / 2, y0 = cell.y + (cell.height - size) / 2;
    int count = 0;
    for (int x = x0 + 2; x < x0 + size - 2; x++) {
      for (int y = y0 + 2; y < y0 + size - 2; y++) {
        count += Pixel(image, x, y) != *wxWHITE;
      }
    }
    return count;
  };
  EXPECT_EQ(inked("0"), 0);
  EXPECT_GT(inked("1"), 5);
}

TEST(SheetClasses, RenderersAndEditorsAreMadeByClassName) {
  for (const char *name : {"zlwSheetCellRendererRefData", "zlwSheetCellStringRendererRefData",
                           "zlwSheetCellBoolRendererRefData"}) {
    wxObject *object = wxCreateDynamicObject(name);
    EXPECT_NE(dynamic_cast<zlwSheetCellRendererRefData *>(object), nullptr) << name;
    delete object;
  }
  for (const char *name : {"zlwSheetCellEditorRefData", "zlwSheetCellTextEditorRefData",
                           "zlwSheetCellBoolEditorRefData"}) {
    wxObject *object = wxCreateDynamicObject(name);
    EXPECT_NE(dynamic_cast<zlwSheetCellEditorRefData *>(object), nullptr) << name;
    delete object;
  }
}

} // namespace
