// The tree view at size: building and laying out trees of 10^3 to 10^5
// nodes (with all nodes, with the reachable-only setting, with the labels
// of a current profile), repainting a window's worth of them (standing
// still and after a jump), hit tests, and one whole document change as the
// canvas sees it (the document's snapshot and the new layout).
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

using namespace Zelvon;

namespace {

Game RandomTree(int p_nodes) {
  std::mt19937 random(7);
  Game game = new GameRep();
  for (int pl = 1; pl <= 3; pl++) {
    game->NewPlayer()->SetLabel("Player " + std::to_string(pl));
  }
  std::vector<GameNode> open{game->GetRoot()};
  std::vector<std::vector<GameInfoset>> sets(4);
  int count = 1;
  size_t next = 0;
  while (next < open.size() && count < p_nodes) {
    GameNode node = open[next++];
    const int actions = 2 + static_cast<int>(random() % 2);
    const int who = static_cast<int>(random() % 4);
    GameInfoset set;
    if (who > 0 && random() % 3 == 0) {
      for (const GameInfoset &s : sets[who]) {
        if (s->NumActions() == actions && s->NumMembers() < 4) {
          set = s;
        }
      }
    }
    if (set) {
      node->AppendMove(set);
    } else {
      set = node->AppendMove((who == 0) ? game->GetChance() : game->GetPlayer(who), actions);
      sets[who].push_back(set);
      for (int a = 1; a <= actions; a++) {
        set->GetAction(a)->SetLabel(std::string(1, static_cast<char>('a' + a - 1)));
      }
    }
    for (int a = 1; a <= actions; a++) {
      open.push_back(node->GetChild(a));
    }
    count += actions;
  }
  for (const GameNode &node : open) {
    if (node->IsTerminal()) {
      GameOutcome outcome = game->NewOutcome();
      for (int pl = 1; pl <= 3; pl++) {
        const int v = static_cast<int>(random() % 7) - 3;
        outcome->SetPayoff(pl, (random() % 4 == 0) ? std::to_string(v) + "/2" : std::to_string(v));
      }
      node->SetOutcome(outcome);
    }
  }
  game->Canonicalize();
  return game;
}

// A document of a random tree with a layout, laid out once; the layout
// is the document's only view and takes it along when it goes.
struct Tree {
  explicit Tree(int p_nodes, bool p_reachable = false) {
    doc = new zlwGameDocument(RandomTree(p_nodes));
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

// What a click that selects a node costs on such a tree: the document's
// change (a workbook snapshot) and the canvas's new layout.
void BM_SelectionChange(benchmark::State &p_state) {
  Tree tree(static_cast<int>(p_state.range(0)));
  std::mt19937 random(9);
  for (auto _ : p_state) {
    const int index = 1 + static_cast<int>(random() % tree.layout->NumEntries());
    tree.doc->SetSelectNode(tree.layout->GetEntryAt(index)->GetNode());
    tree.Relayout();
  }
}
BENCHMARK(BM_SelectionChange)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return RunGuiBenchmarks<zlwApplication>(argc, argv); }
