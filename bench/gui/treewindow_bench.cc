// The tree view as its user meets it: the time the window does not answer,
// not only the work. A real main window on an X server (the program's own
// frame, panels and canvas), keys sent through XTest, commands queued as
// the menu queues them, and a timer that pings the event loop every 20 ms:
// a tick that comes d ms late means the loop was busy for d ms.
//
// - BM_OpenTree: a tree file opened as the program opens it (reading, the
//   document, the window) up to the first paint of the canvas; root_shown:
//   whether the root then lies in the window.
// - BM_ArrowKeys: arrow keys through the tree, each waited for; frozen_ms:
//   the longest the loop did not answer around a key; key_ms: from the key
//   to its selection, on average; kb_per_key: memory the keys kept.
// - BM_HeldKey: Down held for a second (the X server repeats it) and let go,
//   by xdotool; run_on_ms: how long the selection still moved after the
//   release.
// - BM_Zoom: Fit, zoom steps in from there, 1:1, steps out, Fit again, each
//   followed for 1.2 s (GTK repaints its fading scroll bars about a second
//   after a scroll); frozen_ms: the worst of them, fit_ms: Fit's own.
//
// Trees: Leduc hold'em (9,457 nodes), Leduc with five ranks (55,361 nodes)
// and a random tree of 10^5 nodes. The figures carry the machine's load:
// compare runs made side by side. Needs an X server of its own:
//   tests/gui/common/xvfb-run-test.sh build/bench/gui/treewindow_bench

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "../poker_games.h"
#include "../tree_games.h"
#include "gui/efgdisplay.h"
#include "gui/gameframe.h"
#include "gui/menuconst.h"
#include "gui/zelvon.h"
#include "gui_bench_main.h"

using namespace Zelvon;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration p_duration) {
  return std::chrono::duration<double, std::milli>(p_duration).count();
}

// The program's application object without its start-up.
class BenchApplication : public zlwApplication {
public:
  BenchApplication() {
    static const std::string config = "/tmp/zelvon-bench-config-" + std::to_string(getpid());
    std::atexit([] { std::remove(config.c_str()); });
    SetConfigFile(config);
  }
  bool OnInit() override { return true; }
};

// Pings the event loop; the worst lateness of its ticks since Reset.
class LoopPing : public wxTimer {
public:
  static constexpr int Interval = 20;
  LoopPing() {
    Reset();
    Start(Interval);
  }
  void Notify() override {
    const Clock::time_point now = Clock::now();
    m_worst = std::max(m_worst, Ms(now - m_last) - Interval);
    m_last = now;
  }
  void Reset() {
    m_last = Clock::now();
    m_worst = 0;
  }
  double Worst() const { return std::max(0.0, m_worst); }

private:
  Clock::time_point m_last;
  double m_worst = 0;
};

// Lets the event loop run for p_ms, calling p_each between its turns.
void RunFor(double p_ms, const std::function<void()> &p_each = nullptr) {
  const Clock::time_point end = Clock::now() + std::chrono::microseconds(long(p_ms * 1000));
  while (Clock::now() < end) {
    wxYield();
    if (p_each) {
      p_each();
    }
    wxMilliSleep(1);
  }
}

template <class T> T *FindChild(wxWindow *p_window) {
  if (T *found = dynamic_cast<T *>(p_window)) {
    return found;
  }
  for (wxWindow *child : p_window->GetChildren()) {
    if (T *found = FindChild<T>(child)) {
      return found;
    }
  }
  return nullptr;
}

std::string TreeFile(int p_tree) {
  if (p_tree == 0 || p_tree == 1) {
    const int ranks = (p_tree == 0) ? 3 : 5;
    const std::string path = "/tmp/zelvon-bench-leduc-" + std::to_string(ranks) + ".efg";
    if (!std::ifstream(path)) {
      std::ofstream(path) << PokerBench::LeducText(ranks);
    }
    return path;
  }
  return TreeBench::TreeFile(TreeBench::Shape::RandomRecall, 100000);
}

const char *const TreeNames[] = {"leduc", "leduc5", "random100k"};

long ResidentKb() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A tree file open in a main window, the canvas painted once.
class OpenWindow {
public:
  explicit OpenWindow(const std::string &p_path) {
    const Clock::time_point start = Clock::now();
    if (wxGetApp().LoadFile(p_path) != ZLW_APP_FILE_OK) {
      return;
    }
    m_frame = dynamic_cast<zlwGameFrame *>(wxTopLevelWindows.GetLast()->GetData());
    m_canvas = (m_frame != nullptr) ? FindChild<zlwEfgDisplay>(m_frame) : nullptr;
    if (m_canvas == nullptr) {
      return;
    }
    m_canvas->Bind(wxEVT_PAINT, [this](wxPaintEvent &p_event) {
      p_event.Skip();
      // After the canvas's own drawing, which comes next.
      m_canvas->CallAfter([this] {
        m_paints++;
        m_lastPaint = Clock::now();
      });
    });
    for (int waited = 0; m_paints == 0 && waited < 60000; waited++) {
      RunFor(1);
    }
    m_openMs = Ms(m_lastPaint - start);
  }
  ~OpenWindow() {
    if (m_frame != nullptr) {
      m_frame->GetDocument()->SetModified(false);
      m_frame->Destroy();
      RunFor(100);
    }
  }
  bool IsOk() const { return m_canvas != nullptr && m_paints > 0; }
  // Whether it opened; the benchmark is skipped when not.
  bool Opened(benchmark::State &p_state) const {
    if (!IsOk()) {
      p_state.SkipWithError("the tree did not open");
    }
    return IsOk();
  }
  bool RootShown() const {
    const zlwNodeEntry *root = m_canvas->GetLayout().GetEntryAt(1);
    const wxPoint at = m_canvas->TreeToWindow(wxPoint(root->X(), root->Y()));
    return wxRect(m_canvas->GetClientSize()).Contains(at);
  }
  // Keys reach the canvas (the pointer over it, the focus in it), and the
  // root is selected by its key.
  void SelectRoot(wxUIActionSimulator &p_sim) {
    p_sim.MouseMove(m_canvas->ClientToScreen(wxPoint(m_canvas->GetClientSize().x / 2, 5)));
    m_canvas->SetFocus();
    RunFor(300);
    p_sim.Char('r');
    RunFor(500);
  }
  zlwGameDocument *GetDocument() const { return m_frame->GetDocument(); }
  zlwGameFrame *GetFrame() const { return m_frame; }
  double OpenMs() const { return m_openMs; }
  int Paints() const { return m_paints; }

private:
  zlwGameFrame *m_frame = nullptr;
  zlwEfgDisplay *m_canvas = nullptr;
  int m_paints = 0;
  Clock::time_point m_lastPaint;
  double m_openMs = 0;
};

void BM_OpenTree(benchmark::State &p_state) {
  const std::string path = TreeFile(static_cast<int>(p_state.range(0)));
  p_state.SetLabel(TreeNames[p_state.range(0)]);
  double frozen = 0, rootShown = 1;
  for (auto _ : p_state) {
    LoopPing ping;
    OpenWindow window(path);
    if (!window.Opened(p_state)) {
      return;
    }
    p_state.SetIterationTime(window.OpenMs() / 1000);
    rootShown = std::min(rootShown, window.RootShown() ? 1.0 : 0.0);
    // What follows the first paint: the loop is free again.
    ping.Reset();
    RunFor(500);
    frozen = std::max(frozen, ping.Worst());
  }
  p_state.counters["root_shown"] = rootShown;
  p_state.counters["frozen_after_ms"] = frozen;
}
BENCHMARK(BM_OpenTree)
    ->ArgName("tree")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The keys of a walk from the root: down the first branches, along the
// levels there and back up.
std::vector<int> WalkKeys() {
  std::vector<int> keys;
  for (int key : {WXK_RIGHT, WXK_DOWN, WXK_UP, WXK_LEFT}) {
    keys.insert(keys.end(), 6, key);
  }
  return keys;
}

void BM_ArrowKeys(benchmark::State &p_state) {
  const std::string path = TreeFile(static_cast<int>(p_state.range(0)));
  p_state.SetLabel(TreeNames[p_state.range(0)]);
  wxUIActionSimulator sim;
  double frozen = 0, keyMs = 0, keptKb = 0;
  int keys = 0;
  for (auto _ : p_state) {
    p_state.PauseTiming();
    OpenWindow window(path);
    if (!window.Opened(p_state)) {
      return;
    }
    zlwGameDocument *doc = window.GetDocument();
    window.SelectRoot(sim);
    const long before = ResidentKb();
    p_state.ResumeTiming();
    LoopPing ping;
    for (int key : WalkKeys()) {
      const GameNodeRep *selected = doc->GetSelectNode();
      ping.Reset();
      const Clock::time_point sent = Clock::now();
      sim.Char(key);
      Clock::time_point moved = sent;
      RunFor(300, [&] {
        if (moved == sent && doc->GetSelectNode() != selected) {
          moved = Clock::now();
        }
      });
      frozen = std::max(frozen, ping.Worst());
      if (moved != sent) {
        keyMs += Ms(moved - sent);
        keys++;
      }
    }
    p_state.PauseTiming();
    keptKb += static_cast<double>(ResidentKb() - before) / WalkKeys().size();
    p_state.ResumeTiming();
  }
  p_state.counters["frozen_ms"] = frozen;
  p_state.counters["key_ms"] = (keys > 0) ? keyMs / keys : 0;
  p_state.counters["kb_per_key"] = keptKb / p_state.iterations();
  p_state.counters["keys_moved"] = keys;
}
BENCHMARK(BM_ArrowKeys)->ArgName("tree")->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond);

void BM_HeldKey(benchmark::State &p_state) {
  const std::string path = TreeFile(static_cast<int>(p_state.range(0)));
  p_state.SetLabel(TreeNames[p_state.range(0)]);
  wxUIActionSimulator sim;
  double runOn = 0, frozen = 0;
  int keys = 0;
  for (auto _ : p_state) {
    OpenWindow window(path);
    if (!window.Opened(p_state)) {
      return;
    }
    zlwGameDocument *doc = window.GetDocument();
    window.SelectRoot(sim);
    // A level with many nodes: three steps down the first branches.
    for (int i = 0; i < 3; i++) {
      sim.Char(WXK_RIGHT);
      RunFor(800);
    }
    const GameNodeRep *last = doc->GetSelectNode();
    Clock::time_point lastMove = Clock::now();
    auto follow = [&] {
      if (doc->GetSelectNode() != last) {
        last = doc->GetSelectNode();
        lastMove = Clock::now();
      }
    };
    // The keys that reach the canvas, the server's repeats among them.
    FindChild<zlwEfgDisplay>(window.GetFrame())->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent &p_event) {
      keys++;
      p_event.Skip();
    });
    LoopPing ping;
    // The key is held and let go by another program, on time whatever
    // this one is doing.
    std::atomic<bool> released(false);
    Clock::time_point releasedAt;
    std::thread holder([&] {
      std::system("xdotool keydown Down sleep 1 keyup Down");
      releasedAt = Clock::now();
      released = true;
    });
    while (!released) {
      RunFor(1, follow);
    }
    holder.join();
    RunFor(5000, follow);
    frozen = std::max(frozen, ping.Worst());
    runOn = std::max(runOn, std::max(0.0, Ms(lastMove - releasedAt)));
  }
  p_state.counters["run_on_ms"] = runOn;
  p_state.counters["frozen_ms"] = frozen;
  p_state.counters["keys"] = keys;
}
BENCHMARK(BM_HeldKey)->ArgName("tree")->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond);

void BM_Zoom(benchmark::State &p_state) {
  const std::string path = TreeFile(static_cast<int>(p_state.range(0)));
  p_state.SetLabel(TreeNames[p_state.range(0)]);
  double frozen = 0, fit = 0;
  int commands = 0;
  for (auto _ : p_state) {
    OpenWindow window(path);
    if (!window.Opened(p_state)) {
      return;
    }
    RunFor(300);
    std::vector<int> sequence{ZLW_MENU_VIEW_ZOOMFIT};
    sequence.insert(sequence.end(), 5, ZLW_MENU_VIEW_ZOOMIN);
    sequence.push_back(ZLW_MENU_VIEW_ZOOM100);
    sequence.insert(sequence.end(), 3, ZLW_MENU_VIEW_ZOOMOUT);
    sequence.push_back(ZLW_MENU_VIEW_ZOOMFIT);
    LoopPing ping;
    for (int id : sequence) {
      ping.Reset();
      wxCommandEvent command(wxEVT_MENU, id);
      window.GetFrame()->GetEventHandler()->AddPendingEvent(command);
      RunFor(1200);
      frozen = std::max(frozen, ping.Worst());
      if (id == ZLW_MENU_VIEW_ZOOMFIT) {
        fit = std::max(fit, ping.Worst());
      }
      commands++;
    }
  }
  p_state.counters["frozen_ms"] = frozen;
  p_state.counters["fit_ms"] = fit;
  p_state.counters["commands"] = commands;
}
BENCHMARK(BM_Zoom)->ArgName("tree")->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv) { return RunGuiBenchmarks<BenchApplication>(argc, argv); }
