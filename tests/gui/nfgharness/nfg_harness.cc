// The strategic view of a game in a frame of its own, to look at:
//
//   nfg_harness [2x2 | 3p | profiles | 20x20x20 | 200x200] [dominance] [edit] [x y]
//
// shows the game (default 2x2), with the dominance toolbar and crosses on
// request, an editor open on the payoff at the top left of the view, and
// the payoff sheet scrolled to the grid origin (x, y).

#include <wx/app.h>
#include <wx/init.h>

#include "gui/zelvon.h"
#include "nfgharness.h"

namespace {

class HarnessApp : public zlwApplication {
public:
  bool OnInit() override {
    const wxString kind = argc > 1 ? argv[1] : wxString("2x2");
    Zelvon::Game game = nfgharness::TwoByTwo();
    if (kind == "3p") {
      game = nfgharness::ThreePlayers();
    } else if (kind == "20x20x20") {
      game = nfgharness::LargeTable({20, 20, 20});
    } else if (kind == "200x200") {
      game = nfgharness::LargeTable({200, 200});
    }
    auto *doc = new zlwGameDocument(game);
    if (kind == "profiles") {
      nfgharness::AddProfiles(doc, {"NE,1,0,0,1", "NE,1/3,2/3,1/2,1/2", "NE,0,1,1,0"}, 2);
    }
    auto *frame = new nfgharness::zlwNfgHarnessFrame(doc, wxSize(900, 600), kind == "profiles");
    for (int i = 2; i < argc; i++) {
      long x = 0, y = 0;
      if (argv[i] == "dominance") {
        frame->ShowDominance(true);
      } else if (argv[i] == "edit") {
        CallAfter([frame]() {
          zlwSheet *payoffs = frame->GetTable()->GetPayoffSheet();
          payoffs->SetGridCursorCell(payoffs->FindCell(wxPoint(2, 2)));
          payoffs->EnableCellEditControl();
        });
      } else if (i + 1 < argc && argv[i].ToLong(&x) && argv[i + 1].ToLong(&y)) {
        frame->GetTable()->GetPayoffSheet()->SetGridOrigin(x, y, true, true);
        i++;
      }
    }
    return true;
  }
};

} // namespace

// The workbench library defines wxGetApp; the toolkit's application macros
// would define it again.
int main(int argc, char **argv) {
  wxApp::SetInstance(new HarnessApp);
  return wxEntry(argc, argv);
}
