// Fixtures of the logit graph and point table tests: games written for the
// tests, lines recorded from "zelvon-logit -S" on them, and a shown frame
// with a document for the windows under test.

#ifndef ZELVON_TESTS_GUI_PLOT_LOGIT_FIXTURE_H
#define ZELVON_TESTS_GUI_PLOT_LOGIT_FIXTURE_H

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../sheet/guitest.h"
#include "gui/gamedoc.h"
#include "libzelvon/file.h"
#include "../../tools/common/test_games.h"

namespace logittest {

using CliTest::ReadGameText;

// Alice (T, M, B) against Bob (L, C, R), no pure equilibrium.
inline const char *ThreeByThreeText() {
  return "NFG 1 R \"Three by three\" { \"Alice\" \"Bob\" }\n\n"
         "{ { \"T\" \"M\" \"B\" }\n{ \"L\" \"C\" \"R\" }\n}\n\"\"\n\n"
         "{\n{ \"\" 3, 1 }\n{ \"\" 0, 2 }\n{ \"\" 1, 0 }\n{ \"\" 1, 0 }\n{ \"\" 2, 3 }\n"
         "{ \"\" 0, 1 }\n{ \"\" 0, 2 }\n{ \"\" 1, 1 }\n{ \"\" 3, 0 }\n}\n"
         "1 2 3 4 5 6 7 8 9\n";
}

// Lines of "zelvon-logit -S" on ThreeByThreeText: the first three, two
// from the middle and the last two.
inline std::vector<std::string> ThreeByThreeLines() {
  return {"0.000000,0.333333,0.333333,0.333333,0.333333,0.333333,0.333333",
          "0.028046,0.334367,0.331294,0.334339,0.33229,0.335392,0.332319",
          "0.059008,0.335495,0.329132,0.335374,0.331128,0.33762,0.331252",
          "558.069445,0.499493,0.499109,0.0013982,0.25,0.440133,0.309867",
          "613.934824,0.49954,0.499189,0.00127129,0.25,0.439932,0.310068",
          "945741.736808,0.5,0.499999,8.27664e-07,0.25,0.437504,0.312496",
          "1040315.969095,0.5,0.5,7.52422e-07,0.25,0.437503,0.312497"};
}

// Matching pennies: Row (H, T) against Col (h, t).
inline const char *TwoByTwoText() {
  return "NFG 1 R \"Matching\" { \"Row\" \"Col\" }\n\n"
         "{ { \"H\" \"T\" }\n{ \"h\" \"t\" }\n}\n\"\"\n\n"
         "{\n{ \"\" 1, -1 }\n{ \"\" -1, 1 }\n{ \"\" -1, 1 }\n{ \"\" 1, -1 }\n}\n1 2 3 4\n";
}

// Three players; the second has a single strategy.
inline const char *SoloStrategyText() {
  return "NFG 1 R \"Solo\" { \"One\" \"Two\" \"Three\" }\n\n"
         "{ { \"a\" \"b\" }\n{ \"only\" }\n{ \"x\" \"y\" \"z\" }\n}\n\"\"\n\n"
         "{\n}\n0 0 0 0 0 0\n";
}

// A shown frame and documents that go at the end of the test, after the
// windows.
class LogitTest : public guitest::FrameTest {
protected:
  void TearDown() override {
    FrameTest::TearDown();
    m_docs.clear();
  }
  zlwGameDocument *NewDocument(const char *p_text) {
    m_docs.emplace_back(new zlwGameDocument(ReadGameText(p_text)));
    return m_docs.back().get();
  }

private:
  std::vector<std::unique_ptr<zlwGameDocument>> m_docs;
};

} // namespace logittest

#endif // ZELVON_TESTS_GUI_PLOT_LOGIT_FIXTURE_H
