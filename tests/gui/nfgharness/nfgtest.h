// The fixture of the strategic view's tests: a document on a game, shown in
// a harness frame, a view that counts the document's updates, the mouse and
// keyboard through wxUIActionSimulator, and the check that an edit made
// exactly one change of its kind.

#ifndef ZELVON_TESTS_GUI_NFGHARNESS_NFGTEST_H
#define ZELVON_TESTS_GUI_NFGHARNESS_NFGTEST_H

#include <string>

#include <wx/uiaction.h>

#include "../doc_test_util.h"
#include "../sheet/guitest.h"
#include "nfgharness.h"

namespace nfgharness {

enum ChangeKind { GameOrPayoffs, LabelsOrViews };

class NfgViewTest : public zlwtest::DocumentTest {
protected:
  void TearDown() override {
    // The frame's views hold the document: it goes with the frame.
    delete m_recorder;
    m_recorder = nullptr;
    if (m_frame) {
      m_frame->Destroy();
      guitest::Settle(30);
    }
    DocumentTest::TearDown();
  }

  void Open(const Zelvon::Game &p_game, bool p_profiles = false,
            const wxSize &p_size = wxSize(900, 600)) {
    m_doc = NewDocument(p_game);
    GiveToViews(m_doc);
    m_recorder = new zlwtest::RecordingView(m_doc, "recorder");
    m_frame = new zlwNfgHarnessFrame(m_doc, p_size, p_profiles);
    guitest::Settle(80);
  }

  zlwTableWidget *Table() const { return m_frame->GetTable(); }
  zlwPayoffsWidget *Payoffs() const { return Table()->GetPayoffSheet(); }
  zlwRowPlayerWidget *RowHeaders() const { return Table()->GetRowSheet(); }
  zlwColPlayerWidget *ColHeaders() const { return Table()->GetColSheet(); }
  Zelvon::Game GetGame() const { return m_doc->GetGame(); }

  // Remembers the state before an edit: the game's text, the updates so
  // far; a profile list and a second elimination level (where there is
  // one) show whether the change was one of the game or the payoffs.
  void BeforeEdit() {
    AddProfiles(m_doc, {}, 0);
    m_lists = m_doc->NumProfileLists();
    m_before = zlwtest::GameText(GetGame());
    m_updates = m_recorder->m_updates;
  }
  // One update, one undo step back to the state before, and the effects of
  // the kind.
  void ExpectOneChange(ChangeKind p_kind) {
    EXPECT_EQ(m_recorder->m_updates - m_updates, 1);
    EXPECT_EQ(m_doc->NumProfileLists(), p_kind == GameOrPayoffs ? 0 : m_lists);
    const std::string after = zlwtest::GameText(GetGame());
    m_doc->Undo();
    EXPECT_EQ(zlwtest::GameText(GetGame()), m_before);
    m_doc->Redo();
    EXPECT_EQ(zlwtest::GameText(GetGame()), after);
  }
  void ExpectNoChange() {
    EXPECT_EQ(m_recorder->m_updates, m_updates);
    EXPECT_EQ(zlwtest::GameText(GetGame()), m_before);
    EXPECT_EQ(m_doc->NumProfileLists(), m_lists);
  }

  // The mouse on a window's pixel, then a click there.
  void Click(wxWindow *p_window, const wxPoint &p_at, int p_button = wxMOUSE_BTN_LEFT) {
    // Layouts still pending move the window.
    guitest::Settle(50);
    m_sim.MouseMove(p_window->ClientToScreen(p_at));
    guitest::Settle(30);
    m_sim.MouseClick(p_button);
    guitest::Settle(80);
  }
  // A click in the middle of the part of a sheet's cell that shows in the
  // window.
  void ClickCell(zlwSheet *p_sheet, const zlwSheetCoords &p_coords,
                 int p_button = wxMOUSE_BTN_LEFT) {
    const wxRect rect =
        p_sheet->CellToRect(p_coords, true).Intersect(wxRect(p_sheet->GetClientSize()));
    Click(p_sheet, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2), p_button);
  }
  void Key(int p_key, int p_modifiers = wxMOD_NONE) {
    m_sim.Char(p_key, p_modifiers);
    guitest::Settle(80);
  }
  void Type(const wxString &p_text) {
    m_sim.Text(p_text.utf8_str());
    guitest::Settle(80);
  }

  zlwGameDocument *m_doc = nullptr;
  zlwtest::RecordingView *m_recorder = nullptr;
  zlwNfgHarnessFrame *m_frame = nullptr;
  wxUIActionSimulator m_sim;
  std::string m_before;
  int m_updates = 0, m_lists = 0;
};

} // namespace nfgharness

#endif // ZELVON_TESTS_GUI_NFGHARNESS_NFGTEST_H
