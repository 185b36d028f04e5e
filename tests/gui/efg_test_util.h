// The fixtures of the tree view's tests: a frame that stands in for the
// main window (it lays one child out and records the menu commands that
// reach it, after asking the document to commit pending edits, as the main
// window does), and a test that opens a game's tree panel or canvas in it.

#ifndef ZELVON_TESTS_GUI_EFG_TEST_UTIL_H
#define ZELVON_TESTS_GUI_EFG_TEST_UTIL_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "doc_test_util.h"
#include "efg_test_games.h"
#include "gui/efgdisplay.h"
#include "gui/efgpanel.h"
#include "gui/gamedoc.h"
#include "sheet/guitest.h"

namespace efgtest {

// Stands in for the main window: one child fills it, and menu commands
// that climb to it are recorded after the document commits pending edits.
class MainWindowStandIn : public wxFrame {
public:
  MainWindowStandIn(zlwGameDocument *p_doc, const wxSize &p_size)
      : wxFrame(nullptr, wxID_ANY, "tree", wxPoint(0, 0), p_size), m_doc(p_doc) {
    Bind(wxEVT_MENU, [this](wxCommandEvent &p_event) {
      m_doc->PostPendingChanges();
      m_commands.push_back(p_event.GetId());
    });
  }
  // Gives the frame its one child, filling the client area.
  void Hold(wxWindow *p_child) {
    auto *sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(p_child, 1, wxEXPAND);
    SetSizer(sizer);
    Layout();
  }

  std::vector<int> m_commands;

private:
  zlwGameDocument *m_doc;
};

// A document of a game in the tree panel (or on a bare canvas) in a frame
// that stands in for the main window, with a view that counts updates.
class TreeWindowTest : public testing::Test {
protected:
  void OpenPanel(const Game &p_game, const std::function<void(zlwStyle &)> &p_style = nullptr,
                 const wxSize &p_client = wxSize(800, 600)) {
    Open(p_game, p_style, p_client, true);
  }
  void OpenCanvas(const Game &p_game, const std::function<void(zlwStyle &)> &p_style = nullptr,
                  const wxSize &p_client = wxSize(800, 600)) {
    Open(p_game, p_style, p_client, false);
  }
  void Show() {
    m_frame->Show();
    guitest::Settle(100);
  }
  void TearDown() override {
    if (m_frame != nullptr) {
      m_frame->Destroy();
      guitest::Settle(20);
    }
    m_counter.reset(); // the last view: the document goes with it
  }

  GameNode Node(int p_number) const { return NodeNumbered(m_doc->GetGame(), p_number); }
  const zlwNodeEntry &Entry(int p_number) const {
    const zlwNodeEntry *entry = m_canvas->GetLayout().GetEntry(Node(p_number));
    EXPECT_NE(entry, nullptr) << "node " << p_number;
    return *entry;
  }
  // The window point of a tree point.
  wxPoint At(const wxPoint &p_tree) const { return m_canvas->TreeToWindow(p_tree); }
  // The window point on a node's token.
  wxPoint OnToken(int p_number) const {
    return At(wxPoint(Entry(p_number).X() + Entry(p_number).GetSize() / 2, Entry(p_number).Y()));
  }
  // Draws the canvas as the screen does (into a memory DC), so that the
  // boxes of labels and payoffs exist.
  void Draw() {
    wxBitmap bitmap(m_canvas->GetClientSize());
    wxMemoryDC dc(bitmap);
    m_canvas->PrepareDC(dc);
    m_canvas->OnDraw(dc);
  }
  // Real input through the X server: a click at a window point of the
  // canvas, a key to the window with the focus.
  void Click(const wxPoint &p_at, int p_button = wxMOUSE_BTN_LEFT) {
    m_sim.MouseMove(m_canvas->ClientToScreen(p_at));
    guitest::Settle(30);
    m_sim.MouseClick(p_button);
    guitest::Settle(60);
  }
  void DoubleClick(const wxPoint &p_at) {
    m_sim.MouseMove(m_canvas->ClientToScreen(p_at));
    guitest::Settle(30);
    m_sim.MouseDblClick();
    guitest::Settle(80);
  }
  void Key(int p_key, int p_modifiers = wxMOD_NONE) {
    m_sim.Char(p_key, p_modifiers);
    guitest::Settle(60);
  }
  void Type(const wxString &p_text) {
    m_sim.Text(p_text.utf8_str());
    guitest::Settle(60);
  }

  int Updates() const { return m_counter->m_updates; }
  int Selections() const { return m_counter->m_selections; }
  std::string GameText() const { return zlwtest::GameText(m_doc->GetGame()); }

  zlwGameDocument *m_doc = nullptr;
  MainWindowStandIn *m_frame = nullptr;
  zlwEfgPanel *m_panel = nullptr;
  zlwEfgDisplay *m_canvas = nullptr;
  wxUIActionSimulator m_sim;

private:
  void Open(const Game &p_game, const std::function<void(zlwStyle &)> &p_style,
            const wxSize &p_client, bool p_panel) {
    m_doc = new zlwGameDocument(p_game);
    if (p_style) {
      p_style(m_doc->GetStyle());
    }
    m_frame = new MainWindowStandIn(m_doc, wxSize(900, 700));
    m_frame->SetClientSize(p_client);
    if (p_panel) {
      m_panel = new zlwEfgPanel(m_frame, m_doc);
      m_canvas = m_panel->GetCanvas();
      m_frame->Hold(m_panel);
    } else {
      m_canvas = new zlwEfgDisplay(m_frame, m_doc);
      m_frame->Hold(m_canvas);
    }
    m_counter = std::make_unique<zlwtest::RecordingView>(m_doc);
    zlwDocumentEdit(m_doc, ZLW_DOC_MODIFIED_NONE).Commit();
  }

  std::unique_ptr<zlwtest::RecordingView> m_counter;
};

} // namespace efgtest

#endif // ZELVON_TESTS_GUI_EFG_TEST_UTIL_H
