// The tree view at size: building and laying out trees of 10^3 to 10^5
// nodes (with all nodes, with the reachable-only setting, with the labels
// of a current profile), repainting a window's worth of them (standing
// still and after a jump), hit tests, and what a new selection costs the
// document.
//
// The trees are random (fixed seed): moves of two or three actions for
// three players and chance, personal moves joining an earlier set of their
// player of at most four members one time in three. The repaint draws into
// a memory DC of 900 x 650 pixels at zoom 100; its "entries" counter is the
// number of entries the clip met. Needs an X server: run as
//   tests/gui/common/xvfb-run-test.sh build/bench/gui/efglayout_bench

#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>

#include "gui/analysis.h"
#include "gui/efglayout.h"
#include "gui/gamedoc.h"
#include "gui/zelvon.h"
#include "gui_bench_main.h"
#include "../../tests/gui/efg_test_games.h"

using namespace Zelvon;

namespace {

// Sets of at most four members, as the view meets them in practice.
Game BenchTree(int p_nodes) { return efgtest::RandomTree(p_nodes, 7, 4); }

// A document of a random tree with a layout, laid out once; the layout
// is the document's only view and takes it along when it goes.
struct Tree {
  explicit Tree(int p_nodes, bool p_reachable = false) {
    doc = new zlwGameDocument(BenchTree(p_nodes));
    doc->GetStyle().SetRootReachable(p_reachable);
    layout = new zlwTreeLayout(nullptr, doc);
    Relayout();
  }
  ~Tree() { delete layout; }
  void Relayout() {
    layout->BuildNodeList(doc->GetEfgSupport());
    layout->Layout(doc->GetEfgSupport());
  }
  zlwGameDocument *doc;
  zlwTreeLayout *layout;
};

void BM_Layout(benchmark::State &p_state) {
  Tree tree(static_cast<int>(p_state.range(0)), p_state.range(1) != 0);
  for (auto _ : p_state) {
    tree.Relayout();
  }
  p_state.counters["entries"] = tree.layout->NumEntries();
}
BENCHMARK(BM_Layout)
    ->ArgNames({"nodes", "reachable"})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

// With an exact profile current: every branch shows its probability and
// the bars read it back.
void BM_LayoutWithProfile(benchmark::State &p_state) {
  Tree tree(static_cast<int>(p_state.range(0)));
  const Game game = tree.doc->GetGame();
  std::string line = "NE";
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    for (int iset = 1; iset <= game->GetPlayer(pl)->NumInfosets(); iset++) {
      const int actions = game->GetPlayer(pl)->GetInfoset(iset)->NumActions();
      for (int a = 1; a <= actions; a++) {
        line += ",1/" + std::to_string(actions);
      }
    }
  }
  auto *list = new zlwAnalysisProfileList<Rational>(tree.doc, true);
  list->AddOutput(wxString(line));
  tree.doc->AddProfileList(list);
  tree.doc->GetStyle().SetNodeBelowLabel(p_state.range(1));
  // The first layout after a new current profile also pays for the
  // output's evaluation of the profile on the whole tree; it is not counted.
  tree.Relayout();
  for (auto _ : p_state) {
    tree.Relayout();
  }
}
BENCHMARK(BM_LayoutWithProfile)
    ->ArgNames({"nodes", "nodeLabel"})
    ->Args({10000, 5})
    ->Args({100000, 5})
    ->Args({100000, 0})
    ->Args({100000, 4})
    ->Unit(benchmark::kMillisecond);

// The window's worth around the middle entry, or at random places.
void BM_Repaint(benchmark::State &p_state) {
  Tree tree(static_cast<int>(p_state.range(0)));
  const wxSize window(900, 650);
  wxBitmap bitmap(window);
  wxMemoryDC dc(bitmap);
  std::mt19937 random(3);
  const zlwNodeEntry &middle = *tree.layout->GetEntryAt(tree.layout->NumEntries() / 2);
  wxRect clip(middle.X() - window.x / 2, middle.Y() - window.y / 2, window.x, window.y);
  const bool jump = p_state.range(1) != 0;
  long entries = 0;
  for (auto _ : p_state) {
    if (jump) {
      clip.x = static_cast<int>(random() % static_cast<unsigned>(tree.layout->MaxX()));
      clip.y = static_cast<int>(random() % static_cast<unsigned>(tree.layout->MaxY()));
    }
    dc.SetDeviceOrigin(-clip.x, -clip.y);
    dc.Clear();
    tree.layout->Render(dc, false, clip);
    entries += static_cast<long>(tree.layout->EntriesIn(clip).size());
  }
  p_state.counters["entries"] =
      benchmark::Counter(static_cast<double>(entries), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Repaint)
    ->ArgNames({"nodes", "jump"})
    ->Args({10, 0})
    ->Args({1000, 0})
    ->Args({100000, 0})
    ->Args({10, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_NodeHitTest(benchmark::State &p_state) {
  Tree tree(static_cast<int>(p_state.range(0)));
  std::mt19937 random(5);
  const int count = tree.layout->NumEntries();
  for (auto _ : p_state) {
    const zlwNodeEntry &entry = *tree.layout->GetEntryAt(1 + static_cast<int>(random() % count));
    benchmark::DoNotOptimize(tree.layout->NodeHitTest(entry.X() + 1, entry.Y()));
    benchmark::DoNotOptimize(tree.layout->OutcomeHitTest(entry.X() + 40, entry.Y()));
  }
}
BENCHMARK(BM_NodeHitTest)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// What a click that selects a node costs the document on such a tree: it
// tells its views, and records nothing (the canvas then repaints two nodes,
// which BM_Repaint bounds).
void BM_SelectionChange(benchmark::State &p_state) {
  Tree tree(static_cast<int>(p_state.range(0)));
  std::mt19937 random(9);
  for (auto _ : p_state) {
    const int index = 1 + static_cast<int>(random() % tree.layout->NumEntries());
    tree.doc->SetSelectNode(tree.layout->GetEntryAt(index)->GetNode());
  }
}
BENCHMARK(BM_SelectionChange)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return RunGuiBenchmarks<zlwApplication>(argc, argv); }
