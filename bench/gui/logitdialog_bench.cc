// The logit dialogs reading a branch of n points: a stub logit tool prints
// n point lines, and the dialog reads, lists (the tree dialog's sheet) or
// collects and finally plots (the strategic dialog) them, from its start
// to the handled end. Time per point should stay flat as n grows.
//
// Needs an X server: run as
//   tests/gui/common/xvfb-run-test.sh build/bench/gui/logitdialog_bench

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/utils.h>

#include "gui/dlefglogit.h"
#include "gui/dlnfglogit.h"
#include "gui/gamedoc.h"
#include "gui/gameframe.h"
#include "gui/zelvon.h"
#include "libzelvon/file.h"
#include "gui_bench_main.h"
#include "../../tests/gui/efg_test_games.h"

namespace {

// n point lines of two players with two choices each, lambda growing to
// about 10^6, written to a file for the stub.
std::string PointFile(int p_points) {
  const std::string name = "/tmp/zelvon-logit-bench-" + std::to_string(p_points);
  std::ofstream file(name);
  for (int j = 0; j < p_points; j++) {
    const double lambda = std::pow(10.0, 6.0 * j / p_points) - 1.0;
    const double t = lambda / (1.0 + lambda);
    file << lambda << "," << 0.5 + t / 2 << "," << 0.5 - t / 2 << "," << 0.5 - t / 3 << ","
         << 0.5 + t / 3 << "\n";
  }
  return name;
}

void UseStub(int p_points) {
  static const std::string path = std::getenv("PATH");
  const std::string stubs =
      (std::filesystem::path(__FILE__).parent_path() / "../../tests/gui/solverstubs/logit")
          .lexically_normal()
          .string();
  setenv("PATH", (stubs + ":" + path).c_str(), 1);
  setenv("ZLW_STUB_INPUT", "/dev/null", 1);
  setenv("ZLW_STUB_OUTPUT", PointFile(p_points).c_str(), 1);
}

template <class Dialog> void Run(benchmark::State &p_state) {
  UseStub(static_cast<int>(p_state.range(0)));
  auto *frame = new zlwGameFrame(nullptr, new zlwGameDocument(efgtest::SmallTree()));
  frame->GetDocument()->BuildNfg();
  for (auto _ : p_state) {
    auto *dialog = new Dialog(frame, frame->GetDocument());
    dialog->Show();
    while (!dialog->HasEnded()) {
      wxYield();
      wxMilliSleep(1);
    }
    dialog->Destroy();
    wxYield();
  }
  p_state.SetItemsProcessed(p_state.iterations() * p_state.range(0));
  frame->Destroy();
  wxYield();
}

void BM_TreeLogitDialog(benchmark::State &p_state) { Run<zlwLogitBehavDialog>(p_state); }
BENCHMARK(BM_TreeLogitDialog)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_StrategicLogitDialog(benchmark::State &p_state) { Run<LogitMixedDialog>(p_state); }
BENCHMARK(BM_StrategicLogitDialog)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace

int main(int argc, char **argv) { return RunGuiBenchmarks<zlwApplication>(argc, argv); }
