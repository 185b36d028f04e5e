// The game document at real size: a tree of about 10^4 nodes with a list of
// 1000 floating-point profiles, saved and loaded as a workbook, and undo
// steps after histories of different lengths (an undo step should cost the
// same whatever the length); a recorded change of a document with many
// profile lists, and reading a workbook whose element carries many
// attributes (both should grow linearly).
//
// Needs an X server (tests/gui/common/xvfb-run-test.sh).

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/init.h>

#include "gui/analysis.h"
#include "gui/gamedoc.h"
#include "gui/zelvon.h"

using namespace Zelvon;

namespace {

// A ternary tree of depth 8 (9841 nodes); the nodes of one level form one
// information set, the players take turns by level, every leaf has an
// outcome of its own.
Game LevelTree() {
  Game game = new GameRep();
  GamePlayer players[2] = {game->NewPlayer(), game->NewPlayer()};
  players[0]->SetLabel("First");
  players[1]->SetLabel("Second");
  std::vector<GameNode> level{game->GetRoot()};
  for (int depth = 0; depth < 8; depth++) {
    GameInfoset infoset;
    std::vector<GameNode> next;
    for (const GameNode &node : level) {
      infoset = infoset ? node->AppendMove(infoset) : node->AppendMove(players[depth % 2], 3);
      for (int i = 1; i <= 3; i++) {
        next.push_back(node->GetChild(i));
      }
    }
    level = next;
  }
  int k = 0;
  for (const GameNode &leaf : level) {
    GameOutcome outcome = game->NewOutcome();
    outcome->SetPayoff(1, std::to_string(k % 7));
    outcome->SetPayoff(2, std::to_string(-(k % 5)) + "/3");
    leaf->SetOutcome(outcome);
    k++;
  }
  return game;
}

// A document on the tree with one list of p_profiles random profiles.
zlwGameDocument *FilledDocument(int p_profiles) {
  zlwGameDocument *doc = new zlwGameDocument(LevelTree());
  auto *list = new zlwAnalysisProfileList<double>(doc, true);
  std::mt19937 random(17);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const int length = doc->GetGame()->BehavProfileLength();
  for (int p = 0; p < p_profiles; p++) {
    std::string line = "NE";
    for (int i = 0; i < length; i++) {
      char value[32];
      std::snprintf(value, sizeof(value), ",%.17g", unit(random));
      line += value;
    }
    list->AddOutput(line);
  }
  doc->AddProfileList(list);
  return doc;
}

std::string Workbook(const zlwGameDocument &p_doc) {
  std::ostringstream stream;
  p_doc.SaveDocument(stream);
  return stream.str();
}

void BM_SaveWorkbook(benchmark::State &state) {
  zlwGameDocument *doc = FilledDocument(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = Workbook(*doc).size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  delete doc;
}
BENCHMARK(BM_SaveWorkbook)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

// A file in the temporary folder holding the text, removed with the object.
class TempText {
public:
  explicit TempText(const std::string &p_text) {
    char name[] = "/tmp/zelvon-bench-XXXXXX";
    close(mkstemp(name));
    m_name = name;
    std::ofstream(m_name, std::ios::binary) << p_text;
  }
  ~TempText() { std::remove(m_name.c_str()); }
  TempText(const TempText &) = delete;
  TempText &operator=(const TempText &) = delete;
  wxString Name() const { return m_name; }

private:
  std::string m_name;
};

void BM_LoadWorkbook(benchmark::State &state) {
  zlwGameDocument *source = FilledDocument(static_cast<int>(state.range(0)));
  const TempText file(Workbook(*source));
  delete source;
  zlwGameDocument *doc = new zlwGameDocument(new GameRep());
  for (auto _ : state) {
    if (!doc->LoadDocument(file.Name(), false)) {
      state.SkipWithError("the workbook did not load");
      break;
    }
  }
  delete doc;
}
BENCHMARK(BM_LoadWorkbook)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

// One undo and one redo after a history of state.range(0) recorded steps.
void BM_UndoRedo(benchmark::State &state) {
  zlwGameDocument *doc = FilledDocument(1000);
  for (int step = 0; step < state.range(0); step++) {
    doc->GetStyle().SetNodeSize(10 + step % 20);
    zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_VIEWS).Commit();
  }
  for (auto _ : state) {
    doc->Undo();
    doc->Redo();
  }
  delete doc;
}
BENCHMARK(BM_UndoRedo)->Arg(1)->Arg(16)->Arg(128)->Unit(benchmark::kMillisecond);

// One recorded change: the snapshot of the whole document.
void BM_RecordChange(benchmark::State &state) {
  zlwGameDocument *doc = FilledDocument(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_VIEWS).Commit();
  }
  delete doc;
}
BENCHMARK(BM_RecordChange)->Arg(0)->Arg(1000)->Iterations(20)->Unit(benchmark::kMillisecond);

// A tree game's workbook with p_lists profile lists of one profile each.
std::string ManyLists(int p_lists) {
  std::string text = "<game><efgfile>EFG 2 R \"\" { \"P\" }\n"
                     "p \"\" 1 1 \"\" { \"a\" \"b\" } 0\nt \"\" 0\nt \"\" 0\n</efgfile>\n";
  for (int i = 0; i < p_lists; i++) {
    text += "<analysis type=\"list\"><description>run</description>"
            "<profile type=\"behav\">1,0</profile></analysis>\n";
  }
  return text + "</game>\n";
}

// One recorded change of a document holding state.range(0) profile lists.
void BM_RecordChangeManyLists(benchmark::State &state) {
  zlwGameDocument *doc = new zlwGameDocument(new GameRep());
  TempText file(ManyLists(static_cast<int>(state.range(0))));
  if (!doc->LoadDocument(file.Name(), false)) {
    state.SkipWithError("the workbook did not load");
  }
  for (auto _ : state) {
    zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_VIEWS).Commit();
  }
  delete doc;
}
BENCHMARK(BM_RecordChangeManyLists)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Reading a workbook whose font element has state.range(0) attributes.
void BM_LoadManyAttributes(benchmark::State &state) {
  std::string text = "<font";
  for (int i = 0; i < state.range(0); i++) {
    text += " a" + std::to_string(i) + "=\"1\"";
  }
  text += "/>" + ManyLists(0);
  TempText file(text);
  zlwGameDocument *doc = new zlwGameDocument(new GameRep());
  for (auto _ : state) {
    benchmark::DoNotOptimize(doc->LoadDocument(file.Name(), false));
  }
  delete doc;
}
BENCHMARK(BM_LoadManyAttributes)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  wxApp::SetInstance(new zlwApplication);
  if (!wxEntryStart(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxEntryCleanup();
  return 0;
}
