// The behaviour profile list at size: an update that sizes rows and
// columns to their texts (a new current profile), one that leaves the
// sizes (another selected node), and a repaint of a window's worth of
// cells, for lists of 10 exact profiles over trees of 900 and 9000
// actions. Needs an X server: run as
//   tests/gui/common/xvfb-run-test.sh build/bench/gui/efgprofile_bench

#include <string>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "gui/analysis.h"
#include "gui/efgprofile.h"
#include "gui/zelvon.h"
#include "gui_bench_main.h"

using namespace Zelvon;

namespace {

// A chain of moves of two players, three actions each, a terminal beside
// every step: p_moves information sets, 3 p_moves actions.
Game Chain(int p_moves) {
  Game game = new GameRep();
  GamePlayer players[] = {game->NewPlayer(), game->NewPlayer()};
  GameNode node = game->GetRoot();
  for (int i = 0; i < p_moves; i++) {
    GameInfoset set = node->AppendMove(players[i % 2], 3);
    for (int a = 1; a <= 3; a++) {
      set->GetAction(a)->SetLabel(std::string(1, static_cast<char>('a' + a - 1)));
    }
    node = node->GetChild(1);
  }
  game->Canonicalize();
  return game;
}

struct ListWindow {
  explicit ListWindow(int p_moves) {
    frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(900, 400));
    doc = new zlwGameDocument(Chain(p_moves));
    list = new zlwBehavProfileList(frame, doc);
    list->SetSize(frame->GetClientSize());
    auto *profiles = new zlwAnalysisProfileList<Rational>(doc, true);
    for (int p = 0; p < 10; p++) {
      std::string line = "NE";
      for (int i = 0; i < p_moves; i++) {
        line += (p % 2 == 0) ? ",1/3,1/3,1/3" : ",1,0,0";
      }
      profiles->AddOutput(wxString(line));
    }
    doc->AddProfileList(profiles);
    frame->Show();
    wxYield();
  }
  ~ListWindow() {
    frame->Destroy();
    wxYield();
  }
  wxFrame *frame;
  zlwGameDocument *doc;
  zlwBehavProfileList *list;
};

void BM_ProfileListNewProfile(benchmark::State &p_state) {
  ListWindow window(static_cast<int>(p_state.range(0)));
  int current = 0;
  for (auto _ : p_state) {
    window.doc->SetCurrentProfile(1 + current++ % 10);
  }
  p_state.counters["columns"] = window.list->GetNumberCols();
}
BENCHMARK(BM_ProfileListNewProfile)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_ProfileListSelection(benchmark::State &p_state) {
  ListWindow window(static_cast<int>(p_state.range(0)));
  const GameNode root = window.doc->GetGame()->GetRoot();
  for (auto _ : p_state) {
    window.doc->SetSelectNode(root);
  }
}
BENCHMARK(BM_ProfileListSelection)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_ProfileListRepaint(benchmark::State &p_state) {
  ListWindow window(static_cast<int>(p_state.range(0)));
  window.list->SetGridOrigin(window.list->GetNumberCols() * 20, 0);
  const wxSize client = window.list->GetClientSize();
  wxBitmap bitmap(client);
  wxMemoryDC dc(bitmap);
  for (auto _ : p_state) {
    window.list->DrawVisibleArea(dc, wxRect(client));
  }
}
BENCHMARK(BM_ProfileListRepaint)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return RunGuiBenchmarks<zlwApplication>(argc, argv); }
