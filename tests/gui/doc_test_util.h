// Fixtures shared by the tests of the game document, its style, workbooks
// and analysis outputs: games written for the tests, a view that records
// what it is told, and workbook texts in and out of documents.

#ifndef ZELVON_TESTS_GUI_DOC_TEST_UTIL_H
#define ZELVON_TESTS_GUI_DOC_TEST_UTIL_H

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/debug.h>

#include "gui/analysis.h"
#include "gui/gamedoc.h"
#include "gui/zelvon.h"
#include "libzelvon/file.h"
#include "../tools/common/test_games.h"

namespace zlwtest {

using namespace Zelvon;

using CliTest::ReadGameText;

inline std::string GameText(const Game &p_game) {
  std::ostringstream stream;
  if (p_game->IsTree()) {
    p_game->WriteEfgFile(stream);
  } else {
    p_game->WriteNfgFile(stream);
  }
  return stream.str();
}

// A label that XML and whitespace condensing would both damage.
const char *const HostileLabel = "A<B & \"C\"\\\n  x\t]]>&amp; ";

// A tree with chance, an information set across two branches of chance,
// outcomes on interior nodes, and hostile labels everywhere.
inline Game HostileTree() {
  Game game = new GameRep();
  game->SetTitle(std::string("Title ") + HostileLabel);
  game->SetComment("  two\n\nlines  ");
  GamePlayer p1 = game->NewPlayer(), p2 = game->NewPlayer();
  p1->SetLabel(HostileLabel);
  p2->SetLabel("Bob  \t two");
  GameNode root = game->GetRoot();
  root->SetLabel("root\n");
  GameInfoset nature = root->AppendMove(game->GetChance(), 2);
  nature->SetLabel("nature <>");
  nature->GetAction(1)->SetLabel(" heads");
  nature->GetAction(2)->SetLabel("tails ");
  nature->SetActionProb(1, "1/3");
  nature->SetActionProb(2, "2/3");
  GameInfoset left = root->GetChild(1)->AppendMove(p1, 2);
  root->GetChild(2)->AppendMove(left);
  left->SetLabel(HostileLabel);
  left->GetAction(1)->SetLabel("L&R");
  left->GetAction(2)->SetLabel("\"R\"");
  GameInfoset answer = root->GetChild(1)->GetChild(1)->AppendMove(p2, 2);
  root->GetChild(2)->GetChild(1)->AppendMove(answer);
  answer->GetAction(1)->SetLabel("l");
  answer->GetAction(2)->SetLabel("r");
  int k = 0;
  auto outcome = [&](const GameNode &p_node, const std::string &a, const std::string &b) {
    GameOutcome o = game->NewOutcome();
    o->SetLabel("outcome " + std::to_string(++k) + " <&>");
    o->SetPayoff(1, a);
    o->SetPayoff(2, b);
    p_node->SetOutcome(o);
  };
  outcome(root->GetChild(1), "1/2", "0");                // interior node
  outcome(root->GetChild(2)->GetChild(1), "-1", "0.25"); // interior node
  outcome(root->GetChild(1)->GetChild(1)->GetChild(1), "3", "1");
  outcome(root->GetChild(1)->GetChild(1)->GetChild(2), "0", "2");
  outcome(root->GetChild(1)->GetChild(2), "1", "1");
  outcome(root->GetChild(2)->GetChild(1)->GetChild(1), "2", "-2");
  outcome(root->GetChild(2)->GetChild(1)->GetChild(2), "1e-3", "4");
  outcome(root->GetChild(2)->GetChild(2), "7/3", "0");
  game->Canonicalize();
  return game;
}

// Two players, one set of two actions each: behaviour profiles have four
// components.
inline Game TwoByTwoTree() {
  return ReadGameText("EFG 2 R \"Two moves\" { \"P1\" \"P2\" }\n\"\"\n\n"
                      "p \"\" 1 1 \"I\" { \"U\" \"D\" } 0\n"
                      "p \"\" 2 1 \"J\" { \"L\" \"R\" } 0\n"
                      "t \"\" 1 \"\" { 1, -1 }\n"
                      "t \"\" 2 \"\" { -1, 1 }\n"
                      "p \"\" 2 1 \"J\" { \"L\" \"R\" } 0\n"
                      "t \"\" 3 \"\" { -1, 1 }\n"
                      "t \"\" 4 \"\" { 1, -1 }\n");
}

// Player 1's D is strictly dominated, and player 2's R wherever player 2
// moves; on the strategic form R is strictly dominated once D is gone.
inline Game DominatedTree() {
  return ReadGameText("EFG 2 R \"Dominated\" { \"P1\" \"P2\" }\n\"\"\n\n"
                      "p \"\" 1 1 \"I\" { \"U\" \"D\" } 0\n"
                      "p \"\" 2 1 \"J\" { \"L\" \"R\" } 0\n"
                      "t \"\" 1 \"\" { 2, 1 }\n"
                      "t \"\" 2 \"\" { 2, 0 }\n"
                      "t \"\" 3 \"\" { 0, 0 }\n");
}

// A table of two players with two strategies each, and hostile labels.
inline Game HostileTable() {
  Game game = ReadGameText("NFG 1 R \"Table\" { \"Row\" \"Col\" }\n\n"
                           "{ { \"U\" \"D\" }\n{ \"L\" \"R\" }\n}\n\"\"\n\n"
                           "{\n{ \"a\" 1, 2 }\n{ \"b\" 1/2, -3 }\n{ \"\" 6/4, 0 }\n}\n"
                           "1 2 0 3\n");
  game->GetPlayer(1)->SetLabel(HostileLabel);
  game->GetPlayer(2)->GetStrategy(2)->SetLabel("  R\n");
  game->GetOutcome(1)->SetLabel(HostileLabel);
  return game;
}

// Records every OnUpdate() in a shared log under its name, and runs a hook
// (once, if it resets itself) from inside OnUpdate().
class RecordingView : public zlwGameView {
public:
  RecordingView(zlwGameDocument *p_doc, std::string p_name = "view",
                std::vector<std::string> *p_log = nullptr)
      : zlwGameView(p_doc), m_name(std::move(p_name)), m_log(p_log) {}

  void OnUpdate() override {
    m_updates++;
    if (m_log != nullptr) {
      m_log->push_back(m_name);
    }
    if (m_hook) {
      auto hook = std::move(m_hook);
      m_hook = nullptr;
      hook();
    }
  }

  void OnSelectionChanged() override { m_selections++; }

  int m_updates = 0, m_selections = 0;
  std::function<void()> m_hook;

private:
  std::string m_name;
  std::vector<std::string> *m_log;
};

inline std::string WorkbookText(const zlwGameDocument &p_doc) {
  std::ostringstream stream;
  p_doc.SaveDocument(stream);
  return stream.str();
}

// A file's bytes, and a file made of bytes.
inline std::string ReadFileText(const std::string &p_name) {
  std::ifstream file(p_name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteFileText(const std::string &p_name, const std::string &p_text) {
  std::ofstream file(p_name, std::ios::binary | std::ios::trunc);
  file << p_text;
}

// A file of its own in the temporary directory, removed with the object.
class TempFile {
public:
  TempFile() {
    char name[] = "/tmp/zelvon-doc-test-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) {
      close(fd);
    }
    m_name = name;
  }
  explicit TempFile(const std::string &p_text) : TempFile() { Write(p_text); }
  ~TempFile() { std::remove(m_name.c_str()); }
  TempFile(const TempFile &) = delete;
  TempFile &operator=(const TempFile &) = delete;

  void Write(const std::string &p_text) const { WriteFileText(m_name, p_text); }
  const std::string &Name() const { return m_name; }

private:
  std::string m_name;
};

inline bool LoadText(zlwGameDocument &p_doc, const std::string &p_text, bool p_saveUndo = false) {
  TempFile file(p_text);
  return p_doc.LoadDocument(wxString(file.Name()), p_saveUndo);
}

// A document for a test, on a game; deleted at the end of the test unless
// a view took it over (a view deletes its document with itself).
class DocumentTest : public ::testing::Test {
protected:
  void SetUp() override {
    // An assertion of the toolkit would open a dialog and stall the test.
    wxSetAssertHandler([](const wxString &p_file, int p_line, const wxString &,
                          const wxString &p_cond, const wxString &p_msg) {
      ADD_FAILURE() << "toolkit assertion at " << p_file << ":" << p_line << ": " << p_cond << " "
                    << p_msg;
    });
  }
  void TearDown() override {
    for (zlwGameDocument *doc : m_docs) {
      delete doc;
    }
  }

  zlwGameDocument *NewDocument(const Game &p_game) {
    m_docs.push_back(new zlwGameDocument(p_game));
    return m_docs.back();
  }
  zlwGameDocument *NewTreeDocument() { return NewDocument(new GameRep()); }
  // The document goes with the test's views from now on.
  void GiveToViews(zlwGameDocument *p_doc) {
    m_docs.erase(std::find(m_docs.begin(), m_docs.end(), p_doc));
  }

  static zlwApplication &App() { return wxGetApp(); }

private:
  std::vector<zlwGameDocument *> m_docs;
};

} // namespace zlwtest

#endif // ZELVON_TESTS_GUI_DOC_TEST_UTIL_H
