// The sheet layer at size: repainting the visible area of virtual sheets of
// 10 x 10, 1000 x 1000, 10^5 x 10 and 10^5 x 1000 cells (standing still and
// after a jump to a new origin), reshaping a sheet of 10^5 rows, and
// spanning the header blocks of a table with 10^5 rows.
//
// The sheets compute every cell on demand and build a fresh attribute with
// a new renderer per cell, as the workbench's views do. A repaint draws into
// a memory DC of the window's size (10 x 10 cells) through the sheet's own paint code; the
// "cells" counter is the number of cells it drew. Needs an X server: run as
//   tests/gui/common/xvfb-run-test.sh build/bench/gui/sheet_bench

#include <random>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "gui/sheet/sheet.h"
#include "gui_bench_main.h"

namespace {

class VirtualSheet : public zlwSheet {
public:
  VirtualSheet(wxWindow *p_parent, int p_rows, int p_cols) : zlwSheet(p_parent) {
    CreateGrid(p_rows, p_cols);
  }
  wxString GetCellValue(const zlwSheetCoords &p_coords) override {
    if (!p_coords.IsGridCell()) {
      return zlwSheet::GetCellValue(p_coords);
    }
    return wxString::Format("%d/%d", p_coords.GetRow() % 97, p_coords.GetCol() % 89 + 1);
  }
  zlwSheetCellAttr GetAttr(const zlwSheetCoords &p_coords, zlwSheetAttr_Type) const override {
    zlwSheetCellAttr attr = GetDefaultAttr(p_coords);
    if (p_coords.IsGridCell()) {
      attr.SetAlignment(zlwSHEET_AttrAlignCenter, zlwSHEET_AttrAlignCenter);
      attr.SetForegroundColour(p_coords.GetCol() % 2 ? *wxRED : *wxBLUE);
      attr.SetRenderer(zlwSheetCellRenderer(new zlwSheetCellStringRendererRefData));
    }
    return attr;
  }
  void DrawCell(wxDC &p_dc, const zlwSheetCoords &p_coords) override {
    m_drawn++;
    zlwSheet::DrawCell(p_dc, p_coords);
  }
  long m_drawn = 0;
};

// A frame holding one sheet of the given size, just large enough to show
// 10 x 10 cells of the default size with their labels, so that every sheet
// shows (up to its scroll bars) the same number of cells.
struct Window {
  Window(int p_rows, int p_cols) {
    const wxSize size(zlwSheet::DefaultRowLabelWidth + 10 * zlwSheet::DefaultColWidth,
                      zlwSheet::DefaultColLabelHeight + 10 * zlwSheet::DefaultRowHeight);
    frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), size);
    frame->SetClientSize(size);
    sheet = new VirtualSheet(frame, p_rows, p_cols);
    sheet->SetSize(frame->GetClientSize());
    frame->Show();
    wxYield();
  }
  ~Window() {
    frame->Destroy();
    wxYield();
  }
  wxFrame *frame;
  VirtualSheet *sheet;
};

void Repaint(benchmark::State &p_state, Window &p_window,
             const std::function<void()> &p_beforeEach) {
  const wxSize client = p_window.sheet->GetClientSize();
  wxBitmap bitmap(client);
  wxMemoryDC dc(bitmap);
  p_window.sheet->m_drawn = 0;
  for (auto _ : p_state) {
    p_beforeEach();
    p_window.sheet->DrawVisibleArea(dc, wxRect(client));
  }
  p_state.counters["cells"] =
      benchmark::Counter(double(p_window.sheet->m_drawn), benchmark::Counter::kAvgIterations);
}

void BM_RepaintInPlace(benchmark::State &p_state) {
  Window window(p_state.range(0), p_state.range(1));
  // A view in the middle of the sheet.
  window.sheet->SetGridOrigin(window.sheet->GetNumberCols() * 40,
                              window.sheet->GetNumberRows() * 12);
  Repaint(p_state, window, [] {});
}
BENCHMARK(BM_RepaintInPlace)
    ->Args({10, 10})
    ->Args({1000, 1000})
    ->Args({100000, 10})
    ->Args({100000, 1000})
    ->Unit(benchmark::kMicrosecond);

void BM_ScrollAndRepaint(benchmark::State &p_state) {
  Window window(p_state.range(0), p_state.range(1));
  std::mt19937 random(7);
  const int width = window.sheet->GetNumberCols() * zlwSheet::DefaultColWidth;
  const int height = window.sheet->GetNumberRows() * zlwSheet::DefaultRowHeight;
  Repaint(p_state, window,
          [&] { window.sheet->SetGridOrigin(random() % width, random() % height, true, true); });
}
BENCHMARK(BM_ScrollAndRepaint)
    ->Args({10, 10})
    ->Args({1000, 1000})
    ->Args({100000, 10})
    ->Args({100000, 1000})
    ->Unit(benchmark::kMicrosecond);

// Moving the origin alone: scroll bars and the repaint request.
void BM_MoveOrigin(benchmark::State &p_state) {
  Window window(100000, 1000);
  std::mt19937 random(7);
  for (auto _ : p_state) {
    window.sheet->SetGridOrigin(random() % 80000, random() % 2500000, true, true);
  }
}
BENCHMARK(BM_MoveOrigin)->Unit(benchmark::kMicrosecond);

// Removing and inserting all rows of a sheet, as a profile list's update does.
void BM_ReshapeRows(benchmark::State &p_state) {
  Window window(0, 10);
  const int rows = p_state.range(0);
  for (auto _ : p_state) {
    window.sheet->BeginBatch();
    window.sheet->UpdateRows(0, -window.sheet->GetNumberRows());
    window.sheet->UpdateRows(0, rows);
    window.sheet->EndBatch(false);
  }
}
BENCHMARK(BM_ReshapeRows)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The row header of a table whose rows are the contingencies of three row
// players with 100, 100 and 10 strategies: every cell reset to one cell,
// then the blocks of each column spanned.
void BM_SpanHeaderBlocks(benchmark::State &p_state) {
  Window window(100000, 3);
  const int spans[] = {1000, 10, 1};
  for (auto _ : p_state) {
    window.sheet->BeginBatch();
    for (int col = 0; col < 3; col++) {
      for (int row = 0; row < window.sheet->GetNumberRows(); row++) {
        window.sheet->SetCellSpan({row, col}, {1, 1});
      }
      for (int row = 0; row < window.sheet->GetNumberRows(); row += spans[col]) {
        window.sheet->SetCellSpan({row, col}, {spans[col], 1});
      }
    }
    window.sheet->EndBatch(false);
  }
}
BENCHMARK(BM_SpanHeaderBlocks)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return RunGuiBenchmarks<wxApp>(argc, argv); }
