// The strategic-table view at size: tables of 2 x 2, 20 x 20 x 20 (three
// players, 400 payoff rows by 60 columns) and 200 x 200 (200 payoff rows by
// 400 columns), each shown in a 900 x 600 frame with its player toolbar.
//
//   Open            the panel made, the document's first update, one paint
//                   of the three sheets, the frame destroyed
//   Update          the table's share of a document change: the assignment,
//                   the sheets resized and re-spanned, the marks forgotten
//   Repaint         the three sheets' visible areas drawn into memory DCs,
//                   in the middle of the table, with or without the
//                   dominance crosses
//   ScrollRepaint   a jump of the payoff sheet to a random origin (the
//                   headers follow), then the repaint
//   MarkAndRepaint  an update, then the repaint with crosses: the marks of
//                   the players in view computed afresh
//   DocumentPayoffChange  a payoff typed, as the document records it (a
//                   workbook snapshot) and tells every view, for scale
//
// "cells" counts the payoff cells in view, which is what a repaint
// computes, whatever the size of the table. Needs an X server: run as
//   tests/gui/common/xvfb-run-test.sh build/bench/gui/nfgtable_bench

#include <random>

#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>

#include "../../tests/gui/nfgharness/nfgharness.h"
#include "gui/zelvon.h"
#include "gui_bench_main.h"

namespace {

Zelvon::Game BenchGame(int p_shape) {
  switch (p_shape) {
  case 0:
    return nfgharness::TwoByTwo();
  case 1:
    return nfgharness::LargeTable({20, 20, 20});
  default:
    return nfgharness::LargeTable({200, 200});
  }
}

const char *ShapeName(int p_shape) {
  static const char *const names[] = {"2x2", "20x20x20", "200x200"};
  return names[p_shape];
}

struct View {
  explicit View(int p_shape) {
    frame = new nfgharness::zlwNfgHarnessFrame(new zlwGameDocument(BenchGame(p_shape)),
                                               wxSize(900, 600));
    wxYield();
  }
  ~View() {
    frame->Destroy();
    wxYield();
  }
  zlwTableWidget *Table() const { return frame->GetTable(); }
  nfgharness::zlwNfgHarnessFrame *frame;
};

// Draws the visible areas of the three sheets as their paint events do.
void Paint(zlwTableWidget *p_table) {
  for (zlwSheet *sheet : {static_cast<zlwSheet *>(p_table->GetPayoffSheet()),
                          static_cast<zlwSheet *>(p_table->GetRowSheet()),
                          static_cast<zlwSheet *>(p_table->GetColSheet())}) {
    const wxSize size = sheet->GetClientSize();
    wxBitmap bitmap(std::max(1, size.x), std::max(1, size.y));
    wxMemoryDC dc(bitmap);
    sheet->DrawVisibleArea(dc, wxRect(size));
  }
}

// The payoff cells that meet the payoff sheet's grid area.
double CellsInView(zlwSheet *p_sheet) {
  const wxSize area = p_sheet->GetGridAreaSize();
  const zlwSheetCoords first =
      p_sheet->FindCell(wxPoint(p_sheet->GetRowLabelWidth(), p_sheet->GetColLabelHeight()));
  const zlwSheetCoords last = p_sheet->FindCell(
      wxPoint(p_sheet->GetRowLabelWidth() + area.x - 1, p_sheet->GetColLabelHeight() + area.y - 1));
  const int rows =
      (last.GetRow() >= 0 ? last.GetRow() : p_sheet->GetNumberRows() - 1) - first.GetRow() + 1;
  const int cols =
      (last.GetCol() >= 0 ? last.GetCol() : p_sheet->GetNumberCols() - 1) - first.GetCol() + 1;
  return static_cast<double>(rows) * cols;
}

void SetLabel(benchmark::State &p_state, int p_shape, bool p_dominance) {
  p_state.SetLabel(std::string(ShapeName(p_shape)) + (p_dominance ? " crosses" : ""));
}

void BM_Open(benchmark::State &p_state) {
  const int shape = p_state.range(0);
  for (auto _ : p_state) {
    View view(shape);
    Paint(view.Table());
  }
  SetLabel(p_state, shape, false);
}
BENCHMARK(BM_Open)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_Update(benchmark::State &p_state) {
  const int shape = p_state.range(0);
  View view(shape);
  for (auto _ : p_state) {
    view.Table()->OnUpdate();
  }
  SetLabel(p_state, shape, false);
}
BENCHMARK(BM_Update)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_Repaint(benchmark::State &p_state) {
  const int shape = p_state.range(0);
  const bool dominance = p_state.range(1) != 0;
  View view(shape);
  view.frame->ShowDominance(dominance);
  zlwSheet *payoffs = view.Table()->GetPayoffSheet();
  payoffs->SetGridOrigin(payoffs->GetNumberCols() * 40, payoffs->GetNumberRows() * 12, true, true);
  Paint(view.Table());
  for (auto _ : p_state) {
    Paint(view.Table());
  }
  p_state.counters["cells"] = CellsInView(payoffs);
  SetLabel(p_state, shape, dominance);
}
BENCHMARK(BM_Repaint)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_ScrollRepaint(benchmark::State &p_state) {
  const int shape = p_state.range(0);
  const bool dominance = p_state.range(1) != 0;
  View view(shape);
  view.frame->ShowDominance(dominance);
  zlwSheet *payoffs = view.Table()->GetPayoffSheet();
  std::mt19937 random(11);
  const int width = payoffs->GetNumberCols() * payoffs->GetDefaultColWidth();
  const int height = payoffs->GetNumberRows() * payoffs->GetDefaultRowHeight();
  for (auto _ : p_state) {
    payoffs->SetGridOrigin(random() % width, random() % height, true, true);
    Paint(view.Table());
  }
  p_state.counters["cells"] = CellsInView(payoffs);
  SetLabel(p_state, shape, dominance);
}
BENCHMARK(BM_ScrollRepaint)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_MarkAndRepaint(benchmark::State &p_state) {
  const int shape = p_state.range(0);
  View view(shape);
  view.frame->ShowDominance(true);
  for (auto _ : p_state) {
    view.Table()->OnUpdate();
    Paint(view.Table());
  }
  SetLabel(p_state, shape, true);
}
BENCHMARK(BM_MarkAndRepaint)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// A typed payoff as the document takes it, for scale: the snapshot of the
// whole workbook and every view's update (the table view's included).
void BM_DocumentPayoffChange(benchmark::State &p_state) {
  const int shape = p_state.range(0);
  View view(shape);
  for (auto _ : p_state) {
    view.Table()->GetPayoffSheet()->SetCellValue({0, 0}, "7/2");
  }
  SetLabel(p_state, shape, false);
}
BENCHMARK(BM_DocumentPayoffChange)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

class BenchApp : public zlwApplication {};

} // namespace

int main(int argc, char **argv) { return RunGuiBenchmarks<BenchApp>(argc, argv); }
