// How long the window fails to answer while the workbench computes 10^4
// equilibria: Tools > Equilibrium, "as many as possible", pure strategies,
// on a table of p x p zero payoffs (every cell an equilibrium), driven as a
// user drives it, with the event loop pinged every 20 ms by a timer; a late
// ping is the time the window was frozen.
//
// The script runs from the pings: it answers the method dialog, waits for
// the monitor's end and presses OK, waits for the profiles pane, then
// clicks the pane's second row with the mouse (XTest). A thread watches the
// solver's process, so the solver's end is known apart from the window.
//
// Counters (milliseconds):
// - solver: the solver's run, from the monitor's start to its exit;
// - endShown: from the solver's exit to the first ping that sees the
//   monitor's end handled ("completed" shown);
// - runGap, afterGap: the longest ping interval beyond 20 ms while the
//   solver runs and its lines are read, and from the end to the painted
//   profiles pane;
// - click: from the click to the first ping that sees the new current
//   profile; clickGap: the longest ping interval after the click.
//
// Needs an X server: run as
//   tests/gui/common/xvfb-run-test.sh build/bench/gui/nashmon_freeze_bench

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/stdpaths.h>
#include <wx/timer.h>

#include "gui/dlnash.h"
#include "gui/dlnashmon.h"
#include "gui/gamedoc.h"
#include "gui/gameframe.h"
#include "gui/menuconst.h"
#include "gui/nfgprofile.h"
#include "gui/zelvon.h"
#include "libzelvon/file.h"
#include "gui_bench_main.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point p_from, Clock::time_point p_to = Clock::now()) {
  return std::chrono::duration<double, std::milli>(p_to - p_from).count();
}

Zelvon::Game ZeroTable(int p_size) {
  std::string text = "NFG 1 R \"Zeros\" { \"P1\" \"P2\" } { " + std::to_string(p_size) + " " +
                     std::to_string(p_size) + " }\n\n";
  for (int i = 0; i < p_size * p_size; i++) {
    text += "0 0 ";
  }
  std::istringstream stream(text + "\n");
  return Zelvon::ReadGame(stream);
}

// The solvers of the build come first on PATH.
void PutSolversOnPath() {
  const std::filesystem::path own(wxStandardPaths::Get().GetExecutablePath().ToStdString());
  const std::string tools = (own.parent_path() / "../../src/tools").lexically_normal().string();
  const char *path = std::getenv("PATH");
  setenv("PATH", (tools + ":" + (path != nullptr ? path : "")).c_str(), 1);
}

template <class T> T *FindWindow(wxWindow *p_window) {
  if (auto *found = dynamic_cast<T *>(p_window); found != nullptr && found->IsShownOnScreen()) {
    return found;
  }
  for (wxWindow *child : p_window->GetChildren()) {
    if (T *found = FindWindow<T>(child)) {
      return found;
    }
  }
  return nullptr;
}

template <class T> T *FindTopLevel() {
  for (wxWindow *window : wxTopLevelWindows) {
    if (auto *found = dynamic_cast<T *>(window); found != nullptr && found->IsShown()) {
      return found;
    }
  }
  return nullptr;
}

// Watches a process from a thread of its own: the time it ends.
class ExitWatch {
public:
  void Watch(long p_pid) {
    m_thread = std::thread([this, p_pid] {
      const std::string stat = "/proc/" + std::to_string(p_pid) + "/stat";
      for (;;) {
        std::ifstream file(stat);
        std::string pid, name, state;
        if (!(file >> pid >> name >> state) || state == "Z" || state == "X") {
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      m_end = Clock::now();
      m_ended = true;
    });
  }
  ~ExitWatch() {
    if (m_thread.joinable()) {
      m_thread.join();
    }
  }
  bool Ended() const { return m_ended; }
  Clock::time_point End() const { return m_end; }

private:
  std::thread m_thread;
  std::atomic<bool> m_ended{false};
  Clock::time_point m_end;
};

// A click sent as a user's: through XTest on a connection of its own to
// the X server, from a thread of its own, so that nothing of it runs in the
// window's event loop. The X libraries are loaded when first used.
class OutsideMouse {
public:
  ~OutsideMouse() {
    if (m_thread.joinable()) {
      m_thread.join();
    }
  }
  void Click(const wxPoint &p_screen) {
    m_thread = std::thread([this, p_screen] {
      using Display = struct _XDisplay;
      using OpenDisplay = Display *(*)(const char *);
      using CloseDisplay = int (*)(Display *);
      using Flush = int (*)(Display *);
      using FakeMotion = int (*)(Display *, int, int, int, unsigned long);
      using FakeButton = int (*)(Display *, unsigned int, int, unsigned long);
      void *x11 = dlopen("libX11.so.6", RTLD_NOW);
      void *xtst = dlopen("libXtst.so.6", RTLD_NOW);
      if (x11 == nullptr || xtst == nullptr) {
        m_done = true;
        return;
      }
      auto open = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
      auto close = reinterpret_cast<CloseDisplay>(dlsym(x11, "XCloseDisplay"));
      auto flush = reinterpret_cast<Flush>(dlsym(x11, "XFlush"));
      auto motion = reinterpret_cast<FakeMotion>(dlsym(xtst, "XTestFakeMotionEvent"));
      auto button = reinterpret_cast<FakeButton>(dlsym(xtst, "XTestFakeButtonEvent"));
      if (Display *display = open(nullptr)) {
        motion(display, -1, p_screen.x, p_screen.y, 0);
        flush(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        button(display, 1, 1, 0);
        button(display, 1, 0, 0);
        flush(display);
        m_sent = Clock::now();
        close(display);
      }
      m_done = true;
    });
  }
  bool Done() const { return m_done; }
  Clock::time_point Sent() const { return m_sent; }

private:
  std::thread m_thread;
  std::atomic<bool> m_done{false};
  Clock::time_point m_sent;
};

// The pings and the script they run.
class Run : public wxTimer {
public:
  Run(zlwGameFrame *p_frame, wxEventLoopBase *p_loop) : m_frame(p_frame), m_loop(p_loop) {}

  double solver = 0, endShown = 0, runGap = 0, afterGap = 0, click = 0, clickGap = 0;
  double clickArrived = 0;
  int profiles = 0;
  bool failed = false;

  void Notify() override {
    const Clock::time_point now = Clock::now();
    const double gap = MillisecondsSince(m_lastPing, now) - 20.0;
    m_lastPing = now;
    switch (m_step) {
    case Step::Choose:
      Choose();
      break;
    case Step::Running:
      runGap = std::max(runGap, gap);
      Running(now);
      break;
    case Step::Pane:
      afterGap = std::max(afterGap, gap);
      Pane();
      break;
    case Step::Clicked:
      clickGap = std::max(clickGap, gap);
      Clicked(now);
      break;
    case Step::Done:
      break;
    }
    if (MillisecondsSince(m_started, now) > 600000) {
      Finish(true);
    }
  }

  void Begin() {
    m_started = m_lastPing = Clock::now();
    Start(20);
  }

private:
  enum class Step { Choose, Running, Pane, Clicked, Done };

  void Choose() {
    auto *choice = FindTopLevel<zlwNashChoiceDialog>();
    if (choice == nullptr || !choice->IsModal()) {
      return;
    }
    choice->GetCountChoice()->SetSelection(1);
    wxCommandEvent count(wxEVT_CHOICE, choice->GetCountChoice()->GetId());
    count.SetInt(1);
    choice->GetCountChoice()->ProcessWindowEvent(count);
    const int pure =
        choice->GetMethodChoice()->FindString("by looking for pure strategy equilibria");
    if (pure == wxNOT_FOUND) {
      Finish(true);
      return;
    }
    choice->GetMethodChoice()->SetSelection(pure);
    choice->EndModal(wxID_OK);
    m_step = Step::Running;
  }

  void Running(Clock::time_point p_now) {
    auto *monitor = FindTopLevel<zlwNashMonitorDialog>();
    if (monitor == nullptr) {
      return;
    }
    if (!m_watching && monitor->GetProcess().GetPid() > 0) {
      m_watching = true;
      m_solverStart = p_now;
      m_exit.Watch(monitor->GetProcess().GetPid());
    }
    if (monitor->HasEnded() && monitor->IsModal()) {
      if (m_exit.Ended()) {
        solver = MillisecondsSince(m_solverStart, m_exit.End());
        endShown = MillisecondsSince(m_exit.End(), p_now);
      }
      m_endPressed = p_now;
      monitor->EndModal(wxID_OK);
      m_step = Step::Pane;
    }
  }

  void Pane() {
    zlwMixedProfileList *list = FindWindow<zlwMixedProfileList>(m_frame);
    if (list == nullptr || MillisecondsSince(m_endPressed) < 500) {
      return;
    }
    profiles = list->GetNumberRows();
    if (profiles < 2) {
      Finish(true);
      return;
    }
    // The second row's first cell, in screen pixels.
    const wxRect cell = list->CellToRect({1, 0}, true);
    list->Bind(zlwEVT_SHEET_CELL_LEFT_DOWN, [this](zlwSheetEvent &p_event) {
      clickArrived = MillisecondsSince(m_mouse.Sent());
      p_event.Skip();
    });
    m_mouse.Click(list->ClientToScreen(cell.GetPosition() + wxPoint(5, cell.height / 2)));
    m_step = Step::Clicked;
  }

  void Clicked(Clock::time_point p_now) {
    if (!m_mouse.Done()) {
      return;
    }
    if (click == 0 && m_frame->GetDocument()->GetCurrentProfile() == 2) {
      click = MillisecondsSince(m_mouse.Sent(), p_now);
    }
    if (MillisecondsSince(m_mouse.Sent(), p_now) > 1000 && click > 0) {
      Finish(false);
    }
  }

  void Finish(bool p_failed) {
    failed = failed || p_failed;
    m_step = Step::Done;
    Stop();
    m_loop->Exit();
  }

  zlwGameFrame *m_frame;
  wxEventLoopBase *m_loop;
  Step m_step = Step::Choose;
  Clock::time_point m_started, m_lastPing, m_solverStart, m_endPressed;
  bool m_watching = false;
  ExitWatch m_exit;
  OutsideMouse m_mouse;
};

void BM_PureEquilibriaOfAZeroTable(benchmark::State &p_state) {
  PutSolversOnPath();
  const int size = static_cast<int>(p_state.range(0));
  for (auto _ : p_state) {
    auto *frame = new zlwGameFrame(nullptr, new zlwGameDocument(ZeroTable(size)));
    frame->SetSize(0, 0, 800, 600);
    wxYield();
    wxGUIEventLoop loop;
    Run run(frame, &loop);
    run.Begin();
    frame->CallAfter([frame] {
      wxCommandEvent command(wxEVT_MENU, ZLW_MENU_TOOLS_EQUILIBRIUM);
      frame->ProcessWindowEvent(command);
    });
    loop.Run();
    if (run.failed || run.profiles != size * size) {
      p_state.SkipWithError("the run did not end as expected");
    }
    p_state.counters["solver"] = run.solver;
    p_state.counters["endShown"] = run.endShown;
    p_state.counters["runGap"] = run.runGap;
    p_state.counters["afterGap"] = run.afterGap;
    p_state.counters["click"] = run.click;
    p_state.counters["clickGap"] = run.clickGap;
    p_state.counters["clickArrived"] = run.clickArrived;
    frame->GetDocument()->SetModified(false);
    frame->Destroy();
    wxYield();
  }
}
BENCHMARK(BM_PureEquilibriaOfAZeroTable)
    ->Arg(30)
    ->Arg(60)
    ->Arg(100)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace

int main(int argc, char **argv) { return RunGuiBenchmarks<zlwApplication>(argc, argv); }
