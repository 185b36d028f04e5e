// The logit graph at size: branches of 10^3 to 10^5 points of a 3 x 3
// table (six curves), as "zelvon-logit -S" writes them.
//
// - parsing the result lines into the branch (per line);
// - Plot(): rebuilding the six curves and refitting the view;
// - drawing the whole plot into a memory DC of 600 x 400, fitted and zoomed
//   into a tenth of the x axis (most segments clipped);
// - repainting the point table at its last rows.
//
// The "points" counter is the number of curve points drawn per iteration;
// the time per point should stay flat as the branch grows. Needs an X
// server: run as
//   tests/gui/common/xvfb-run-test.sh build/bench/gui/plot_bench

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "gui/gamedoc.h"
#include "gui/logitplot.h"
#include "gui/logitpoints.h"
#include "gui/zelvon.h"
#include "libzelvon/file.h"
#include "gui_bench_main.h"

namespace {

const char *const Game3x3 =
    "NFG 1 R \"Three by three\" { \"Alice\" \"Bob\" }\n\n"
    "{ { \"T\" \"M\" \"B\" }\n{ \"L\" \"C\" \"R\" }\n}\n\"\"\n\n"
    "{\n{ \"\" 3, 1 }\n{ \"\" 0, 2 }\n{ \"\" 1, 0 }\n{ \"\" 1, 0 }\n{ \"\" 2, 3 }\n"
    "{ \"\" 0, 1 }\n{ \"\" 0, 2 }\n{ \"\" 1, 1 }\n{ \"\" 3, 0 }\n}\n"
    "1 2 3 4 5 6 7 8 9\n";

// A branch of n points: lambda growing geometrically to about 10^6, each
// player's probabilities moving smoothly away from the centroid.
std::vector<std::string> BranchLines(int p_points) {
  std::vector<std::string> lines;
  lines.reserve(p_points);
  for (int j = 0; j < p_points; j++) {
    const double lambda = j == 0 ? 0.0 : std::pow(10.0, 6.0 * j / (p_points - 1)) - 1.0;
    const double t = lambda / (1.0 + lambda);
    char line[256];
    const double a = 1.0 / 3 + t / 6, b = 1.0 / 3 - t / 3 * std::sin(3 * t);
    const double c = 1.0 / 3 + t / 4 * std::cos(5 * t), d = 1.0 / 3 - t / 12;
    std::snprintf(line, sizeof(line), "%f,%g,%g,%g,%g,%g,%g", lambda, a, b, 1 - a - b, c, d,
                  1 - c - d);
    lines.push_back(line);
  }
  return lines;
}

struct Window {
  explicit Window(int p_points) {
    std::istringstream text(Game3x3);
    doc = std::make_unique<zlwGameDocument>(Zelvon::ReadGame(text));
    frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(900, 500));
    panel = new LogitPlotPanel(frame, doc.get());
    panel->SetSize(frame->GetClientSize());
    for (const std::string &line : BranchLines(p_points)) {
      panel->AddProfile(line);
    }
    panel->Plot();
    frame->Show();
    wxYield();
  }
  ~Window() {
    frame->Destroy();
    wxYield();
  }
  std::unique_ptr<zlwGameDocument> doc;
  wxFrame *frame;
  LogitPlotPanel *panel;
};

void BM_ParseLines(benchmark::State &p_state) {
  std::istringstream text(Game3x3);
  zlwGameDocument doc(Zelvon::ReadGame(text));
  const std::vector<std::string> lines = BranchLines(p_state.range(0));
  std::vector<wxString> wxLines(lines.begin(), lines.end());
  for (auto _ : p_state) {
    LogitMixedBranch branch(&doc);
    for (const wxString &line : wxLines) {
      branch.AddProfile(line);
    }
    benchmark::DoNotOptimize(branch.NumPoints());
  }
  p_state.SetItemsProcessed(p_state.iterations() * p_state.range(0));
}
BENCHMARK(BM_ParseLines)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Plot(benchmark::State &p_state) {
  Window window(p_state.range(0));
  for (auto _ : p_state) {
    window.panel->Plot();
  }
  p_state.SetItemsProcessed(p_state.iterations() * p_state.range(0));
}
BENCHMARK(BM_Plot)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void Draw(benchmark::State &p_state, bool p_zoomed) {
  Window window(p_state.range(0));
  zlwPlotCtrl *plot = window.panel->GetPlotCtrl();
  if (p_zoomed) {
    const wxRect2DDouble view = plot->GetViewRect();
    plot->SetViewRect(wxRect2DDouble(0.45, view.m_y, 0.1, view.m_height), false);
  }
  wxBitmap bitmap(600, 400);
  wxMemoryDC dc(bitmap);
  for (auto _ : p_state) {
    plot->DrawWholePlot(dc, wxRect(0, 0, 600, 400), dc.GetPPI().y);
  }
  p_state.counters["points"] = 6.0 * p_state.range(0);
  p_state.SetItemsProcessed(p_state.iterations() * 6 * p_state.range(0));
}

void BM_DrawFitted(benchmark::State &p_state) { Draw(p_state, false); }
BENCHMARK(BM_DrawFitted)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DrawZoomed(benchmark::State &p_state) { Draw(p_state, true); }
BENCHMARK(BM_DrawZoomed)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The visible cells of the point table with its last rows in view.
void BM_PointTableAtTheEnd(benchmark::State &p_state) {
  Window window(p_state.range(0));
  LogitMixedSheet *sheet =
      new LogitMixedSheet(window.frame, window.doc.get(), window.panel->GetBranch());
  sheet->SetSize(600, 400);
  sheet->SetGridOrigin(0, sheet->GetNumberRows() * sheet->GetDefaultRowHeight());
  wxBitmap bitmap(600, 400);
  wxMemoryDC dc(bitmap);
  for (auto _ : p_state) {
    sheet->DrawVisibleArea(dc, wxRect(0, 0, 600, 400));
  }
}
BENCHMARK(BM_PointTableAtTheEnd)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return RunGuiBenchmarks<zlwApplication>(argc, argv); }
