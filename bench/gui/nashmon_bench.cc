// The equilibrium monitor reading many result lines: a stub solver prints
// n equilibrium lines of a 2 x 2 tree game, and the monitor reads, lists
// and shows them, from its start to the handled end.
//
// - BM_MonitorLines: the monitor as built; time per line should stay flat
//   as n grows.
// - BM_RefreshViews/n/0: one refresh of every view (the monitor's profile
//   list among them) with n profiles listed, the longest step of a run
//   besides a batch of 500 lines: events wait at most that long.
//   BM_RefreshViews/n/1: the monitor's own list alone.
// - BM_SnapshotPerLine: for comparison, the same lines added one by one
//   with an undo snapshot and a refresh of every view per line, as a
//   monitor refreshing per line would: quadratic in n.
//
// Needs an X server: run as
//   tests/gui/common/xvfb-run-test.sh build/bench/gui/nashmon_bench

#include <filesystem>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "gui/analysis.h"
#include "gui/dlnashmon.h"
#include "gui/gamedoc.h"
#include "gui/gameframe.h"
#include "gui/zelvon.h"
#include "libzelvon/file.h"
#include "gui_bench_main.h"

namespace {

const char *const TreeText = "EFG 2 R \"Two moves\" { \"P1\" \"P2\" }\n\"\"\n\n"
                             "p \"\" 1 1 \"I\" { \"U\" \"D\" } 0\n"
                             "p \"\" 2 1 \"J\" { \"L\" \"R\" } 0\n"
                             "t \"\" 1 \"\" { 1, -1 }\n"
                             "t \"\" 2 \"\" { -1, 1 }\n"
                             "p \"\" 2 1 \"J\" { \"L\" \"R\" } 0\n"
                             "t \"\" 3 \"\" { -1, 1 }\n"
                             "t \"\" 4 \"\" { 1, -1 }\n";

const char *const Line = "NE,1,0,1/2,1/2";

std::string StubPath() {
  return (std::filesystem::path(__FILE__).parent_path() /
          "../../tests/gui/solverstubs/zelvon-stubmany")
      .lexically_normal()
      .string();
}

zlwGameFrame *NewFrame() {
  std::istringstream text(TreeText);
  return new zlwGameFrame(nullptr, new zlwGameDocument(Zelvon::ReadGame(text)));
}

void BM_MonitorLines(benchmark::State &p_state) {
  zlwGameFrame *frame = NewFrame();
  const wxString command =
      wxString::Format("%s %d %s", StubPath(), static_cast<int>(p_state.range(0)), Line);
  for (auto _ : p_state) {
    auto *output = new zlwAnalysisProfileList<Zelvon::Rational>(frame->GetDocument(), true);
    output->SetCommand(command);
    auto *monitor = new zlwNashMonitorDialog(frame, frame->GetDocument(), output);
    monitor->Show();
    while (!monitor->HasEnded()) {
      wxYield();
      wxMilliSleep(1);
    }
    if (output->NumProfiles() != p_state.range(0)) {
      p_state.SkipWithError("lines lost");
    }
    monitor->Destroy();
    wxYield();
  }
  p_state.SetItemsProcessed(p_state.iterations() * p_state.range(0));
  frame->Destroy();
  wxYield();
}
BENCHMARK(BM_MonitorLines)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_RefreshViews(benchmark::State &p_state) {
  zlwGameFrame *frame = NewFrame();
  zlwGameDocument *doc = frame->GetDocument();
  auto *output = new zlwAnalysisProfileList<Zelvon::Rational>(doc, true);
  output->SetCommand("zelvon-none");
  auto *monitor = new zlwNashMonitorDialog(frame, doc, output);
  monitor->Show();
  for (int i = 0; i < p_state.range(0); i++) {
    output->AddOutput(Line);
  }
  zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_NONE).Commit();
  int more = 0;
  for (auto _ : p_state) {
    // A new profile, as during a run: the rows change and are sized again.
    output->AddOutput(Line);
    more++;
    if (p_state.range(1) == 0) {
      zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_NONE).Commit();
    } else {
      dynamic_cast<zlwGameView *>(monitor->GetProfileList())->OnUpdate();
    }
  }
  benchmark::DoNotOptimize(more);
  monitor->Destroy();
  frame->Destroy();
  wxYield();
}
BENCHMARK(BM_RefreshViews)->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_SnapshotPerLine(benchmark::State &p_state) {
  zlwGameFrame *frame = NewFrame();
  zlwGameDocument *doc = frame->GetDocument();
  for (auto _ : p_state) {
    auto *output = new zlwAnalysisProfileList<Zelvon::Rational>(doc, true);
    doc->AddProfileList(output);
    for (int i = 0; i < p_state.range(0); i++) {
      output->AddOutput(Line);
      zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_VIEWS).Commit();
    }
  }
  p_state.SetItemsProcessed(p_state.iterations() * p_state.range(0));
  frame->Destroy();
  wxYield();
}
BENCHMARK(BM_SnapshotPerLine)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char **argv) { return RunGuiBenchmarks<zlwApplication>(argc, argv); }
