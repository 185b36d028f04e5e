// The main of a workbench benchmark: initialises the toolkit with an
// application object of type App, runs the benchmarks named on the command
// line and shuts the toolkit down. Needs an X server.

#ifndef ZELVON_BENCH_GUI_GUI_BENCH_MAIN_H
#define ZELVON_BENCH_GUI_GUI_BENCH_MAIN_H

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

template <class App> int RunGuiBenchmarks(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  wxApp::SetInstance(new App);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}

#endif // ZELVON_BENCH_GUI_GUI_BENCH_MAIN_H
