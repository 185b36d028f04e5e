// Shows one of the workbench's dialogs over a small game, modally, to look
// at. Built, not run as a test:
//
//   showdialogs insertmove | editnode | editnode-terminal | editmove |
//               editmove-chance | reveal | layout [page] | legend | gameprop |
//               logit | logit-tree
//
// "layout 1" and "layout 2" open the layout dialog on its second and third
// page; "popup" after another dialog opens the list of its last list
// choice, "edit" the editor of the second cell of its last column. The
// logit dialogs run zelvon-logit, which must be on PATH (logit: a 3 x 3
// table). The program ends when the dialog closes.

#include <iostream>
#include <sstream>

#include <wx/notebook.h>

#include "../dlfixtures.h"
#include "gui/dlefglogit.h"
#include "gui/dleditmove.h"
#include "gui/dleditnode.h"
#include "gui/dlgameprop.h"
#include "gui/dlinsertmove.h"
#include "gui/dllayout.h"
#include "gui/dllegend.h"
#include "gui/dlnfglogit.h"
#include "gui/dlreveal.h"
#include "gui/gamedoc.h"
#include "gui/zelvon.h"
#include "libzelvon/file.h"

namespace {

using namespace Zelvon;

// The first window of type T among p_window's descendants.
template <class T> T *FindChild(wxWindow *p_window) {
  for (wxWindow *child : p_window->GetChildren()) {
    if (auto *found = dynamic_cast<T *>(child)) {
      return found;
    }
    if (T *found = FindChild<T>(child)) {
      return found;
    }
  }
  return nullptr;
}

// The last window of type T among p_window's descendants.
template <class T> T *FindLast(wxWindow *p_window) {
  T *last = nullptr;
  for (wxWindow *child : p_window->GetChildren()) {
    if (auto *found = dynamic_cast<T *>(child)) {
      last = found;
    }
    if (T *found = FindLast<T>(child)) {
      last = found;
    }
  }
  return last;
}

class ShowApp : public zlwApplication {
public:
  bool OnInit() override {
    try {
      Show();
    } catch (const Exception &e) {
      std::cerr << "showdialogs: " << e.GetDescription() << "\n";
    }
    return false;
  }

private:
  void Show() {
    const wxString which = (argc > 1) ? argv[1] : wxString("insertmove");
    auto *doc = new zlwGameDocument(dlfixtures::MarketTree());
    const Game game = doc->GetGame();
    const GameNode root = game->GetRoot();
    wxDialog *dialog = nullptr;
    if (which == "insertmove") {
      dialog = new zlwInsertMoveDialog(nullptr, doc);
    } else if (which == "editnode") {
      dialog = new dialogEditNode(nullptr, root->GetChild(1)->GetChild(1));
    } else if (which == "editnode-terminal") {
      dialog = new dialogEditNode(nullptr, root->GetChild(1)->GetChild(1)->GetChild(1));
    } else if (which == "editmove") {
      dialog = new zlwEditMoveDialog(nullptr, root->GetChild(1)->GetInfoset());
    } else if (which == "editmove-chance") {
      dialog = new zlwEditMoveDialog(nullptr, root->GetInfoset());
    } else if (which == "reveal") {
      game->NewPlayer()->SetLabel("Tom & Jerry");
      dialog = new zlwRevealMoveDialog(nullptr, doc);
    } else if (which == "layout") {
      dialog = new zlwLayoutDialog(nullptr, doc->GetStyle());
      long page = 0;
      if (argc > 2 && argv[2].ToLong(&page)) {
        FindChild<wxNotebook>(dialog)->SetSelection(page);
      }
    } else if (which == "legend") {
      dialog = new zlwLegendDialog(nullptr, doc->GetStyle());
    } else if (which == "logit") {
      delete doc;
      std::istringstream text(
          "NFG 1 R \"Three by three\" { \"Alice\" \"Bob\" }\n\n"
          "{ { \"T\" \"M\" \"B\" }\n{ \"L\" \"C\" \"R\" }\n}\n\"\"\n\n"
          "{\n{ \"\" 3, 1 }\n{ \"\" 0, 2 }\n{ \"\" 1, 0 }\n{ \"\" 1, 0 }\n{ \"\" 2, 3 }\n"
          "{ \"\" 0, 1 }\n{ \"\" 0, 2 }\n{ \"\" 1, 1 }\n{ \"\" 3, 0 }\n}\n"
          "1 2 3 4 5 6 7 8 9\n");
      doc = new zlwGameDocument(ReadGame(text));
      dialog = new LogitMixedDialog(nullptr, doc);
    } else if (which == "logit-tree") {
      dialog = new zlwLogitBehavDialog(nullptr, doc);
    } else if (which == "gameprop") {
      doc->SetFilename("/home/user/games/market.zlw");
      dialog = new zlwGamePropertiesDialog(nullptr, doc);
    } else {
      std::cerr << "showdialogs: no dialog " << which << "\n";
      delete doc;
      return;
    }
    const wxString option = (argc > 2) ? argv[2] : wxString();
    if (option == "popup") {
      if (auto *list = FindLast<zlwListChoice>(dialog)) {
        dialog->CallAfter([list]() { list->Popup(); });
      }
    } else if (option == "edit") {
      if (auto *sheet = FindLast<zlwSheet>(dialog)) {
        dialog->CallAfter([sheet]() {
          sheet->SetGridCursorCell({1, sheet->GetNumberCols() - 1});
          sheet->EnableCellEditControl();
        });
      }
    }
    std::cout << "returned " << dialog->ShowModal() << std::endl;
    dialog->Destroy();
    delete doc;
  }
};

} // namespace

int main(int argc, char **argv) {
  wxApp::SetInstance(new ShowApp);
  return wxEntry(argc, argv);
}
