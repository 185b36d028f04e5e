// The logit graph of a game's branch in a window, to look at: built, not
// run as a test.
//
//   showgraph [options] [GAME.nfg [LINES]]
//
// Without LINES it runs "zelvon-logit -q -S" on the game (a 3 x 3 table of
// its own without GAME) and plots what the tool writes; LINES is a file of
// result lines instead, notices included. Options:
//   --scale S   the graph scaling factor (default 1)
//   --hide N    hides the strategy of global index N (may repeat)
//   --points    also opens the point table
//   --zoom      zooms into the first tenth of the x axis after plotting
//   --print     prints the page into print.png in the current directory

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include "gui/gamedoc.h"
#include "gui/logitplot.h"
#include "gui/logitpoints.h"
#include "gui/zelvon.h"
#include "libzelvon/file.h"

namespace {

const char *const OwnGame =
    "NFG 1 R \"Three by three\" { \"Alice\" \"Bob\" }\n\n"
    "{ { \"T\" \"M\" \"B\" }\n{ \"L\" \"C\" \"R\" }\n}\n\"\"\n\n"
    "{\n{ \"\" 3, 1 }\n{ \"\" 0, 2 }\n{ \"\" 1, 0 }\n{ \"\" 1, 0 }\n{ \"\" 2, 3 }\n"
    "{ \"\" 0, 1 }\n{ \"\" 0, 2 }\n{ \"\" 1, 1 }\n{ \"\" 3, 0 }\n}\n"
    "1 2 3 4 5 6 7 8 9\n";

std::vector<std::string> ReadLines(FILE *p_file) {
  std::vector<std::string> lines;
  std::string line;
  for (int c; (c = std::fgetc(p_file)) != EOF;) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(c);
    }
  }
  if (!line.empty()) {
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> RunTool(const std::string &p_gameFile) {
  const std::string command =
      std::string(ZELVON_TOOLS_DIR) + "/zelvon-logit -q -S < '" + p_gameFile + "'";
  FILE *pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return {};
  }
  std::vector<std::string> lines = ReadLines(pipe);
  pclose(pipe);
  return lines;
}

class ShowGraphApp : public zlwApplication {
public:
  bool OnInit() override {
    wxInitAllImageHandlers();
    std::vector<std::string> files;
    double scale = 1.0;
    std::vector<int> hidden;
    bool points = false, zoom = false, print = false;
    for (int i = 1; i < argc; i++) {
      const wxString arg = argv[i];
      if (arg == "--scale" && i + 1 < argc) {
        argv[++i].ToCDouble(&scale);
      } else if (arg == "--hide" && i + 1 < argc) {
        long index = 0;
        argv[++i].ToLong(&index);
        hidden.push_back(static_cast<int>(index));
      } else if (arg == "--points") {
        points = true;
      } else if (arg == "--zoom") {
        zoom = true;
      } else if (arg == "--print") {
        print = true;
      } else {
        files.push_back(arg.ToStdString());
      }
    }
    std::string gameFile = files.empty() ? "" : files[0];
    if (gameFile.empty()) {
      gameFile = m_ownGameFile = wxFileName::CreateTempFileName("showgraph").ToStdString();
      std::ofstream(gameFile) << OwnGame;
    }
    std::ifstream gameStream(gameFile);
    Zelvon::Game game;
    try {
      game = Zelvon::ReadGame(gameStream);
    } catch (const Zelvon::Exception &) {
      std::fprintf(stderr, "showgraph: %s is no game\n", gameFile.c_str());
      return false;
    }
    m_doc = new zlwGameDocument(game);
    m_doc->BuildNfg();
    std::vector<std::string> lines;
    if (files.size() > 1) {
      FILE *file = std::fopen(files[1].c_str(), "r");
      if (file != nullptr) {
        lines = ReadLines(file);
        std::fclose(file);
      }
    } else {
      lines = RunTool(gameFile);
    }

    auto *frame = new wxFrame(nullptr, wxID_ANY, "showgraph", wxPoint(0, 0));
    auto *panel = new LogitPlotPanel(frame, m_doc);
    for (const std::string &line : lines) {
      panel->AddProfile(line);
    }
    for (const int index : hidden) {
      zlwLogitPlotStrategyList *list = panel->GetStrategyList();
      if (index >= 1 && index <= list->GetNumberRows()) {
        list->SetCellValue({index - 1, 2}, "0");
      }
    }
    panel->SetScaleFactor(scale);
    if (zoom) {
      const wxRect2DDouble view = panel->GetPlotCtrl()->GetViewRect();
      panel->GetPlotCtrl()->SetViewRect(wxRect2DDouble(-0.01, view.m_y, 0.11, view.m_height));
    }
    auto *sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND);
    frame->SetSizerAndFit(sizer);
    frame->Show();
    std::printf("%d lines, %d points\n", static_cast<int>(lines.size()),
                panel->GetBranch().NumPoints());
    if (points) {
      (new LogitBranchDialog(frame, m_doc, panel->GetBranch()))->Show();
    }
    if (print) {
      LogitPrintout printout(panel->GetPlotCtrl(), "Logit correspondence");
      wxBitmap page(850, 1100);
      {
        wxMemoryDC dc(page);
        dc.SetBackground(*wxLIGHT_GREY_BRUSH);
        dc.Clear();
        printout.SetDC(&dc);
        printout.OnPrintPage(1);
        printout.SetDC(nullptr);
      }
      page.SaveFile("print.png", wxBITMAP_TYPE_PNG);
    }
    return true;
  }
  int OnExit() override {
    if (!m_ownGameFile.empty()) {
      std::remove(m_ownGameFile.c_str());
    }
    delete m_doc;
    return zlwApplication::OnExit();
  }

private:
  zlwGameDocument *m_doc = nullptr;
  std::string m_ownGameFile;
};

} // namespace

int main(int argc, char **argv) {
  wxApp::SetInstance(new ShowGraphApp);
  return wxEntry(argc, argv);
}
