// The layers of the sources, held by reading every #include line under src/:
//
// - the library, lowest first: numbers and containers < game model and files
//   < supports < profiles; every library file is named in LibraryLayers();
// - the library < the command-line tools: the library includes no tool or
//   workbench header; a tool includes the library, its own directory and the
//   shared tool code (tools/common, tools/tableau, tools/seqform), no other tool's;
// - in the workbench, the document code (gui/gamedoc, dominancestack,
//   style, analysis, workbook, xmltext, textconv, and the application's
//   header gui/zelvon.h, with which documents register) includes no view
//   (any other workbench file, the application's code among them), and the
//   widget layers gui/sheet and gui/plot include no workbench header.
//
// Beside the layers, the naming rules of src/tools/README.md that a reader
// can check: header guards and tool code outside namespace Zelvon.
//
// The workbench rules go by name, so they hold for files added later.
// Includes are resolved as the compiler does: against the including file's
// directory, then against src/; headers from outside the project are not
// judged.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum LibraryLayer { NUMBERS = 1, GAME_MODEL, SUPPORTS, PROFILES };

const char *LayerName(int layer) {
  switch (layer) {
  case NUMBERS:
    return "numbers and containers";
  case GAME_MODEL:
    return "game model and files";
  case SUPPORTS:
    return "supports";
  default:
    return "profiles";
  }
}

// Every module of src/libzelvon, by file stem.
const std::map<std::string, int> &LibraryLayers() {
  static const std::map<std::string, int> layers = {
      {"libzelvon", NUMBERS},    {"integer", NUMBERS},   {"rational", NUMBERS},
      {"number", NUMBERS},       {"array", NUMBERS},     {"list", NUMBERS},
      {"recarray", NUMBERS},     {"vector", NUMBERS},    {"pvector", NUMBERS},
      {"dvector", NUMBERS},      {"matrix", NUMBERS},    {"sqmatrix", NUMBERS},
      {"map", NUMBERS},          {"game", GAME_MODEL},   {"file", GAME_MODEL},
      {"gamewrite", GAME_MODEL}, {"stratspt", SUPPORTS}, {"stratdom", SUPPORTS},
      {"stratitr", SUPPORTS},    {"behavspt", SUPPORTS}, {"behavitr", SUPPORTS},
      {"pureprof", SUPPORTS},    {"mixed", PROFILES},    {"behav", PROFILES},
      {"subgame", PROFILES},
  };
  return layers;
}

// Includes that break the layers today. Each is to go; once one has gone
// the test asks for its removal here, so the list only shrinks.
const std::set<std::pair<std::string, std::string>> &KnownBreaks() {
  static const std::set<std::pair<std::string, std::string>> breaks = {
      // game.h ends by including the pure profiles for its users.
      {"libzelvon/game.h", "libzelvon/pureprof.h"},
      // The table writer walks a tree's contingencies with the strategy
      // iterator.
      {"libzelvon/gamewrite.cc", "libzelvon/stratitr.h"},
  };
  return breaks;
}

const std::set<std::string> &SharedToolDirectories() {
  static const std::set<std::string> dirs = {"common", "tableau", "seqform"};
  return dirs;
}

const std::set<std::string> &DocumentStems() {
  static const std::set<std::string> stems = {"gamedoc",  "dominancestack", "style",   "analysis",
                                              "workbook", "xmltext",        "textconv"};
  return stems;
}

const std::set<std::string> &WidgetDirectories() {
  static const std::set<std::string> dirs = {"sheet", "plot"};
  return dirs;
}

// A file under src/, as the components of its relative path.
struct SourcePath {
  std::vector<std::string> parts;

  explicit SourcePath(const std::string &path) {
    for (const auto &part : fs::path(path)) {
      parts.push_back(part.string());
    }
  }
  const std::string &Top() const { return parts.front(); }
  std::string Directory(size_t depth) const { return depth < parts.size() - 1 ? parts[depth] : ""; }
  std::string Stem() const { return fs::path(parts.back()).stem().string(); }
};

bool IsDocumentCode(const SourcePath &p) {
  return p.Top() == "gui" && p.parts.size() == 2 &&
         (DocumentStems().count(p.Stem()) > 0 || p.parts.back() == "zelvon.h");
}

bool IsWidgetLayer(const SourcePath &p) {
  return p.Top() == "gui" && WidgetDirectories().count(p.Directory(1)) > 0;
}

// Why the include of `to` by `from` (both relative to src/) breaks the
// layers, or the empty text when it keeps them.
std::string Violation(const std::string &from, const std::string &to) {
  const SourcePath source(from), target(to);
  if (source.Top() == "libzelvon") {
    if (target.Top() != "libzelvon") {
      return "the library includes no " + target.Top() + " header";
    }
    const auto &layers = LibraryLayers();
    const auto own = layers.find(source.Stem()), other = layers.find(target.Stem());
    if (own == layers.end() || other == layers.end()) {
      return "a library file without a layer";
    }
    if (other->second > own->second) {
      return std::string(LayerName(own->second)) + " lie below " + LayerName(other->second);
    }
    return "";
  }
  if (source.Top() == "tools") {
    if (target.Top() == "gui") {
      return "a tool includes no workbench header";
    }
    if (target.Top() == "tools") {
      const std::string dir = target.Directory(1);
      if (dir != source.Directory(1) && SharedToolDirectories().count(dir) == 0) {
        return "a tool includes no other tool's header, only tools/common, tools/tableau and "
               "tools/seqform";
      }
    }
    return "";
  }
  if (source.Top() == "gui" && target.Top() == "gui") {
    if (IsDocumentCode(source) && !IsDocumentCode(target)) {
      return "the document code includes no view";
    }
    if (IsWidgetLayer(source) && !IsWidgetLayer(target)) {
      return "the widget layers include no workbench header";
    }
  }
  return "";
}

const fs::path &SourceRoot() {
  static const fs::path root = fs::path(ZELVON_SOURCE_DIR) / "src";
  return root;
}

bool IsSource(const fs::path &p) {
  static const std::set<std::string> extensions = {".h",  ".hh",  ".hpp", ".c",
                                                   ".cc", ".cpp", ".cxx"};
  return fs::is_regular_file(p) && extensions.count(p.extension().string()) > 0;
}

std::string Relative(const fs::path &p) {
  return p.lexically_normal().lexically_relative(SourceRoot()).generic_string();
}

// Every source file under src/, relative to src/, in order.
std::vector<std::string> SourceFiles() {
  std::vector<std::string> files;
  for (const auto &entry : fs::recursive_directory_iterator(SourceRoot())) {
    if (IsSource(entry.path())) {
      files.push_back(Relative(entry.path()));
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

struct Include {
  std::string from, to;
  int line;
};

// The project file that `name` names from `from`, or the empty text for a
// header from outside the project.
std::string Resolve(const std::string &from, const std::string &name, bool quoted) {
  if (quoted) {
    const fs::path sibling = (SourceRoot() / from).parent_path() / name;
    if (IsSource(sibling) && Relative(sibling).rfind("..", 0) != 0) {
      return Relative(sibling);
    }
  }
  const fs::path inSource = SourceRoot() / name;
  const std::string top = SourcePath(name).Top();
  if (IsSource(inSource) || top == "libzelvon" || top == "tools" || top == "gui") {
    return Relative(inSource);
  }
  return "";
}

std::vector<Include> ProjectIncludes(const std::string &file) {
  static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
  std::vector<Include> includes;
  std::ifstream in(SourceRoot() / file);
  std::string text;
  std::smatch match;
  for (int line = 1; std::getline(in, text); line++) {
    if (std::regex_search(text, match, directive)) {
      const std::string target = Resolve(file, match[2].str(), match[1].str() == "\"");
      if (!target.empty()) {
        includes.push_back({file, target, line});
      }
    }
  }
  return includes;
}

std::vector<Include> AllIncludes() {
  std::vector<Include> all;
  for (const std::string &file : SourceFiles()) {
    for (const Include &include : ProjectIncludes(file)) {
      all.push_back(include);
    }
  }
  return all;
}

TEST(Layering, RulesOnNamedFiles) {
  struct Case {
    const char *from, *to;
    bool keeps;
  };
  const Case cases[] = {
      {"libzelvon/game.h", "libzelvon/rational.h", true},
      {"libzelvon/stratspt.h", "libzelvon/game.h", true},
      {"libzelvon/mixed.cc", "libzelvon/behav.h", true},
      {"libzelvon/number.h", "libzelvon/game.h", false},
      {"libzelvon/file.cc", "libzelvon/behavspt.h", false},
      {"libzelvon/behavspt.h", "libzelvon/mixed.h", false},
      {"libzelvon/game.cc", "tools/common/frame.h", false},
      {"libzelvon/game.cc", "gui/gamedoc.h", false},
      {"libzelvon/newmodule.cc", "libzelvon/array.h", false},
      {"tools/lp/lp.cc", "tools/tableau/lptab.h", true},
      {"tools/lp/lp.cc", "tools/common/frame.h", true},
      {"tools/lp/lp.cc", "tools/lp/lpsolve.h", true},
      {"tools/lp/lp.cc", "libzelvon/subgame.h", true},
      {"tools/lp/lp.cc", "tools/lcp/lcp.h", false},
      {"tools/tableau/tableau.cc", "tools/lp/lpsolve.h", false},
      {"tools/lcp/lcp.cc", "gui/analysis.h", false},
      {"gui/gamedoc.cc", "gui/style.h", true},
      {"gui/analysis.h", "libzelvon/mixed.h", true},
      {"gui/gamedoc.cc", "gui/efgpanel.h", false},
      {"gui/gamedoc.cc", "gui/zelvon.h", true},
      {"gui/zelvon.h", "gui/gameframe.h", false},
      {"gui/zelvon.cc", "gui/gameframe.h", true},
      {"gui/style.cc", "gui/sheet/sheet.h", false},
      {"gui/gamedoc.h", "gui/dialogs/dlmove.h", false},
      {"gui/dialogs/gamedoc.h", "gui/efgpanel.h", true},
      {"gui/efgpanel.cc", "gui/gamedoc.h", true},
      {"gui/nfgpanel.cc", "gui/sheet/sheet.h", true},
      {"gui/sheet/sheet.cc", "gui/sheet/sheetcell.h", true},
      {"gui/plot/plotctrl.cc", "gui/sheet/sheet.h", true},
      {"gui/sheet/sheet.cc", "gui/gamedoc.h", false},
      {"gui/plot/plotctrl.cc", "gui/plotdialog.h", false},
      {"gui/plot/curves/curve.cc", "gui/zelvon.h", false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Violation(c.from, c.to).empty(), c.keeps) << c.from << " includes " << c.to;
  }
}

TEST(Layering, EveryLibraryFileHasALayer) {
  for (const std::string &file : SourceFiles()) {
    const SourcePath path(file);
    if (path.Top() == "libzelvon") {
      EXPECT_EQ(path.parts.size(), 2u) << file << ": the library has no subdirectories";
      EXPECT_EQ(LibraryLayers().count(path.Stem()), 1u)
          << file << " has no layer; name it in LibraryLayers()";
    }
  }
}

TEST(Layering, IncludesKeepTheLayers) {
  const std::vector<Include> includes = AllIncludes();
  ASSERT_FALSE(includes.empty()) << "no includes found under " << SourceRoot();
  for (const Include &include : includes) {
    if (KnownBreaks().count({include.from, include.to}) > 0) {
      continue;
    }
    const std::string why = Violation(include.from, include.to);
    EXPECT_TRUE(why.empty()) << include.from << ":" << include.line << " includes " << include.to
                             << ": " << why;
  }
}

TEST(Layering, KnownBreaksAreStillThere) {
  std::set<std::pair<std::string, std::string>> present;
  for (const Include &include : AllIncludes()) {
    present.insert({include.from, include.to});
  }
  for (const auto &known : KnownBreaks()) {
    EXPECT_EQ(present.count(known), 1u) << known.first << " no longer includes " << known.second
                                        << "; remove it from KnownBreaks()";
    EXPECT_FALSE(Violation(known.first, known.second).empty())
        << known.first << " including " << known.second << " keeps the layers";
  }
}

// The header guard that the header at `path` (relative to the source tree)
// carries: ZELVON_ and its path in capitals, src/ left out.
std::string ExpectedGuard(const std::string &path) {
  std::string rest = path.rfind("src/", 0) == 0 ? path.substr(4) : path;
  std::string guard = "ZELVON_";
  for (char c : rest) {
    guard += (c == '/' || c == '.') ? '_' : static_cast<char>(std::toupper(c));
  }
  return guard;
}

// Headers and sources under the directories that follow the naming rules,
// relative to the source tree.
std::vector<std::string> NamedFiles() {
  const fs::path top(ZELVON_SOURCE_DIR);
  std::vector<std::string> files;
  for (const char *dir :
       {"src/libzelvon", "src/tools", "tests/libzelvon", "tests/tools", "bench"}) {
    for (const auto &entry : fs::recursive_directory_iterator(top / dir)) {
      const std::string rel = entry.path().lexically_relative(top).generic_string();
      if (IsSource(entry.path()) && rel.rfind("bench/gui/", 0) != 0) {
        files.push_back(rel);
      }
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(Naming, HeaderGuards) {
  for (const std::string &file : NamedFiles()) {
    if (fs::path(file).extension() != ".h") {
      continue;
    }
    std::ifstream in(fs::path(ZELVON_SOURCE_DIR) / file);
    std::string line, previous, found;
    while (found.empty() && std::getline(in, line)) {
      if (previous.rfind("#ifndef ", 0) == 0 && line.rfind("#define ", 0) == 0 &&
          previous.substr(8) == line.substr(8)) {
        found = line.substr(8);
      }
      previous = line;
    }
    EXPECT_EQ(found, ExpectedGuard(file)) << file;
  }
}

TEST(Naming, ToolCodeOutsideTheLibraryNamespace) {
  static const std::regex opening(R"(^\s*namespace\s+Zelvon\b)");
  for (const std::string &file : NamedFiles()) {
    if (file.rfind("src/tools/", 0) != 0) {
      continue;
    }
    std::ifstream in(fs::path(ZELVON_SOURCE_DIR) / file);
    std::string line;
    for (int number = 1; std::getline(in, line); number++) {
      EXPECT_FALSE(std::regex_search(line, opening)) << file << ":" << number;
    }
  }
}

} // namespace
