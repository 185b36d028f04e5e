// The tree panel of one document in a window, to look at:
//
//   efg_demo [poker | levels | dominated | random N | FILE.efg] [options]
//
// Options: --fit (zoom to fit), --zoom Z, --select N (select node N and
// keep it in view), --straight (straight branches), --rotated (rotated
// branch labels), --lines (connectors as lines), --same (connect only on
// the same level), --size WxH (window size), --scroll X,Y,STEPS (after a
// second, scroll by (X, Y) units STEPS times, 50 ms apart, as the scroll
// bars do: each step repaints only the strip it uncovers), --profile LINE
// (a solver's result line, "NE,..." of exact numbers, made the current
// profile), --list (the behaviour profile list below the tree),
// --dominance L (the dominance toolbar shown, at level L), --reachable
// (only reachable nodes shown).

#include <fstream>

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/timer.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include "../efg_test_games.h"
#include "gui/analysis.h"
#include "gui/efgdisplay.h"
#include "gui/efgpanel.h"
#include "gui/efgprofile.h"
#include "gui/menuconst.h"
#include "gui/zelvon.h"
#include "libzelvon/file.h"

namespace {

class DemoApp : public zlwApplication {
public:
  bool OnInit() override {
    Zelvon::Game game = efgtest::PokerTree();
    wxSize size(900, 650);
    int zoom = 0, select = 0, dominance = 0;
    bool list = false;
    wxString profile;
    long scrollX = 0, scrollY = 0, scrollSteps = 0;
    bool fit = false;
    std::vector<std::function<void(zlwStyle &)>> styles;
    for (int i = 1; i < argc; i++) {
      const wxString arg = argv[i];
      long value = 0;
      if (arg == "poker") {
        game = efgtest::PokerTree();
      } else if (arg == "levels") {
        game = efgtest::LevelsTree();
      } else if (arg == "dominated") {
        game = efgtest::DominanceTree();
      } else if (arg == "--profile" && i + 1 < argc) {
        profile = argv[++i];
      } else if (arg == "--list") {
        list = true;
      } else if (arg == "--dominance" && i + 1 < argc && argv[i + 1].ToLong(&value)) {
        dominance = static_cast<int>(value);
        i++;
      } else if (arg == "--reachable") {
        styles.push_back([](zlwStyle &s) { s.SetRootReachable(true); });
      } else if (arg == "random" && i + 1 < argc && argv[i + 1].ToLong(&value)) {
        game = efgtest::RandomTree(static_cast<int>(value));
        i++;
      } else if (arg == "--fit") {
        fit = true;
      } else if (arg == "--zoom" && i + 1 < argc && argv[i + 1].ToLong(&value)) {
        zoom = static_cast<int>(value);
        i++;
      } else if (arg == "--select" && i + 1 < argc && argv[i + 1].ToLong(&value)) {
        select = static_cast<int>(value);
        i++;
      } else if (arg == "--size" && i + 1 < argc) {
        long w = 0, h = 0;
        if (argv[i + 1].BeforeFirst('x').ToLong(&w) && argv[i + 1].AfterFirst('x').ToLong(&h)) {
          size = wxSize(static_cast<int>(w), static_cast<int>(h));
        }
        i++;
      } else if (arg == "--scroll" && i + 1 < argc) {
        const wxArrayString parts = wxSplit(argv[i + 1], ',');
        if (parts.size() == 3) {
          parts[0].ToLong(&scrollX);
          parts[1].ToLong(&scrollY);
          parts[2].ToLong(&scrollSteps);
        }
        i++;
      } else if (arg == "--straight") {
        styles.push_back([](zlwStyle &s) { s.SetBranchStyle(ZLW_BRANCH_STYLE_LINE); });
      } else if (arg == "--rotated") {
        styles.push_back([](zlwStyle &s) { s.SetBranchLabels(ZLW_BRANCH_LABEL_ROTATED); });
      } else if (arg == "--lines") {
        styles.push_back([](zlwStyle &s) { s.SetInfosetJoin(ZLW_INFOSET_JOIN_LINES); });
      } else if (arg == "--same") {
        styles.push_back([](zlwStyle &s) { s.SetInfosetConnect(ZLW_INFOSET_CONNECT_SAME); });
      } else {
        std::ifstream file(arg.utf8_str());
        game = Zelvon::ReadGame(file);
      }
    }
    auto *doc = new zlwGameDocument(game);
    for (auto &style : styles) {
      style(doc->GetStyle());
    }
    auto *frame = new wxFrame(nullptr, wxID_ANY, "tree", wxPoint(0, 0), size);
    auto *holder = new wxPanel(frame);
    auto *sizer = new wxBoxSizer(wxVERTICAL);
    auto *panel = new zlwEfgPanel(holder, doc);
    sizer->Add(panel, 3, wxEXPAND);
    if (list) {
      sizer->Add(new zlwBehavProfileList(holder, doc), 1, wxEXPAND);
    }
    holder->SetSizer(sizer);
    auto *frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(holder, 1, wxEXPAND);
    frame->SetSizer(frameSizer);
    frame->Layout();
    zlwEfgDisplay *canvas = panel->GetCanvas();
    frame->Show();
    zlwDocumentEdit(doc, ZLW_DOC_MODIFIED_NONE).Commit();
    if (!profile.empty()) {
      auto *output = new zlwAnalysisProfileList<Zelvon::Rational>(doc, true);
      output->AddOutput(profile);
      doc->AddProfileList(output);
    }
    if (dominance > 0) {
      wxCommandEvent show(wxEVT_COMMAND_MENU_SELECTED, ZLW_MENU_TOOLS_DOMINANCE);
      show.SetInt(1);
      panel->GetEventHandler()->ProcessEvent(show);
      for (int level = 1; level < dominance; level++) {
        doc->NextBehavElimLevel();
      }
    }
    if (select > 0) {
      doc->SetSelectNode(efgtest::NodeNumbered(doc->GetGame(), select));
    }
    if (fit) {
      canvas->FitZoom();
    } else if (zoom > 0) {
      canvas->SetZoom(zoom);
    }
    if (select > 0) {
      CallAfter([canvas, doc] { canvas->EnsureNodeVisible(doc->GetSelectNode()); });
    }
    if (scrollSteps > 0) {
      auto *timer = new wxTimer();
      timer->Bind(wxEVT_TIMER, [=](wxTimerEvent &) {
        static long done = 0;
        if (done++ >= scrollSteps) {
          timer->Stop();
          return;
        }
        int x = 0, y = 0;
        canvas->GetViewStart(&x, &y);
        canvas->Scroll(x + static_cast<int>(scrollX), y + static_cast<int>(scrollY));
      });
      CallAfter([timer] { timer->Start(50); });
    }
    return true;
  }
};

} // namespace

int main(int argc, char **argv) {
  wxApp::SetInstance(new DemoApp);
  return wxEntry(argc, argv);
}
