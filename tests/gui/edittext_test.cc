// The editable label: its two states, what it tells its parent and when,
// and colours and fonts on both of its parts.

#include <vector>

#include <wx/panel.h>

#include "gui/edittext.h"
#include "sheet/guitest.h"

namespace {

// Tests an editable label that holds a static text and a text field and shows one of them at a
// time. The fixture puts the control in a panel and binds the panel to the button and enter
// events, so each test sees what a parent would be told. The handler stores the control's state
// along with each event, which lets a test check what was already true when the notice arrived.
// Tests drive the control by simulated input or by direct calls, then compare both parts with the
// recorded notices.
struct Notice {
  wxEventType type;
  int id;
  wxString value;
  bool editing;
};

class EditableTextTest : public guitest::FrameTest {
protected:
  static constexpr int Id = 4711;

  void SetUp() override {
    FrameTest::SetUp();
    m_frame->SetClientSize(400, 200);
    m_panel = new wxPanel(m_frame);
    m_panel->SetSize(m_frame->GetClientSize());
    m_text = new zlwEditableText(m_panel, Id, "Tom & Jerry", wxPoint(10, 10), wxSize(200, 30));
    m_text->SetSize(10, 10, 200, 30);
    for (wxEventType type : {wxEVT_COMMAND_BUTTON_CLICKED, wxEVT_COMMAND_TEXT_ENTER}) {
      // The event types are run-time values here, so each is wrapped in a tag that tells Bind
      // which event class to expect. Value and editing state are read inside the handler, because
      // reading them later would miss the order of events.
      m_panel->Bind(wxEventTypeTag<wxCommandEvent>(type), [this](wxCommandEvent &p_event) {
        m_notices.push_back(
            {p_event.GetEventType(), p_event.GetId(), m_text->GetValue(), m_text->IsEditing()});
      });
    }
    guitest::Settle(50);
  }
  // The text field part of the control.
  wxTextCtrl *Field() const {
    // Finds the part by its type among the children, so a second text field in the control would
    // make the result depend on child order. Callers use the result without a null check.
    for (wxWindow *child : m_text->GetChildren()) {
      if (auto *field = dynamic_cast<wxTextCtrl *>(child)) {
        return field;
      }
    }
    return nullptr;
  }
  wxStaticText *Label() const {
    for (wxWindow *child : m_text->GetChildren()) {
      if (auto *label = dynamic_cast<wxStaticText *>(child)) {
        return label;
      }
    }
    return nullptr;
  }

  wxPanel *m_panel = nullptr;
  zlwEditableText *m_text = nullptr;
  std::vector<Notice> m_notices;
};

TEST_F(EditableTextTest, ShowsTheLabelAsItStands) {
  EXPECT_FALSE(m_text->IsEditing());
  EXPECT_TRUE(Label()->IsShown());
  EXPECT_FALSE(Field()->IsShown());
  EXPECT_EQ(m_text->GetValue(), "Tom & Jerry");
  // GetLabelText strips mnemonic markers, so the ampersand survives only if the control doubled it
  // when setting the label.
  EXPECT_EQ(Label()->GetLabelText(), "Tom & Jerry");
}

TEST_F(EditableTextTest, APressOnTheLabelOnlyAsksTheParent) {
  Click(Label(), wxPoint(5, 5));
  ASSERT_TRUE(guitest::WaitFor([&] { return !m_notices.empty(); }));
  ASSERT_EQ(m_notices.size(), 1u);
  EXPECT_EQ(m_notices[0].type, wxEVT_COMMAND_BUTTON_CLICKED);
  EXPECT_EQ(m_notices[0].id, Id);
  // The press does not open the field; the parent has to answer with BeginEdit.
  EXPECT_FALSE(m_text->IsEditing());
}

TEST_F(EditableTextTest, EnterKeepsTheTextAndTellsTheParentAfterTheEditEnded) {
  m_text->BeginEdit();
  EXPECT_TRUE(m_text->IsEditing());
  EXPECT_FALSE(Label()->IsShown());
  long from = 0, to = 0;
  Field()->GetSelection(&from, &to);
  EXPECT_EQ(from, 0);
  // All 11 characters are selected, so the typing below replaces the old text instead of adding to
  // it.
  EXPECT_EQ(to, 11);
  PointAt(Field());
  Field()->SetFocus();
  guitest::Settle(50);
  Type("Alice");
  EXPECT_EQ(m_text->GetValue(), "Alice");
  EXPECT_TRUE(m_notices.empty());
  Key(WXK_RETURN);
  ASSERT_TRUE(guitest::WaitFor([&] { return !m_notices.empty(); }));
  ASSERT_EQ(m_notices.size(), 1u);
  EXPECT_EQ(m_notices[0].type, wxEVT_COMMAND_TEXT_ENTER);
  EXPECT_EQ(m_notices[0].id, Id);
  EXPECT_EQ(m_notices[0].value, "Alice");
  EXPECT_FALSE(m_notices[0].editing);
  EXPECT_EQ(Label()->GetLabelText(), "Alice");

  // Unchanged and empty texts are accepted the same way.
  m_text->BeginEdit();
  Key(WXK_RETURN);
  m_text->BeginEdit();
  // BeginEdit selects "Alice" again, so one backspace empties the field.
  Key(WXK_BACK);
  Key(WXK_RETURN);
  ASSERT_TRUE(guitest::WaitFor([&] { return m_notices.size() == 3; }));
  EXPECT_EQ(m_notices[1].value, "Alice");
  EXPECT_EQ(m_notices[2].value, "");
  EXPECT_EQ(m_text->GetValue(), "");
}

TEST_F(EditableTextTest, EndingWithoutAcceptingRestoresTheLabel) {
  m_text->BeginEdit();
  Field()->ChangeValue("typed");
  EXPECT_EQ(m_text->GetValue(), "typed");
  m_text->EndEdit(false);
  EXPECT_FALSE(m_text->IsEditing());
  EXPECT_EQ(m_text->GetValue(), "Tom & Jerry");
  EXPECT_EQ(Field()->GetValue(), "typed"); // until the next edit begins
  m_text->BeginEdit();
  EXPECT_EQ(Field()->GetValue(), "Tom & Jerry");
  // Beginning again discards what was typed.
  Field()->ChangeValue("more");
  m_text->BeginEdit();
  EXPECT_EQ(m_text->GetValue(), "Tom & Jerry");
  // Setting the value replaces both texts and keeps the field open.
  m_text->SetValue("Bob");
  EXPECT_TRUE(m_text->IsEditing());
  EXPECT_EQ(m_text->GetValue(), "Bob");
  EXPECT_EQ(Label()->GetLabelText(), "Bob");
  m_text->EndEdit(true);
  EXPECT_EQ(m_text->GetValue(), "Bob");
  // Gives a late event time to arrive, since the check below expects none: EndEdit itself sends no
  // notice, even when it accepts.
  guitest::Settle(50);
  EXPECT_TRUE(m_notices.empty());
}

TEST_F(EditableTextTest, ColoursAndFontsGoToBothParts) {
  // The qualified call reads the panel's own colour, not one the control may report for its parts.
  const wxColour panelColour = m_text->wxPanel::GetForegroundColour();
  const wxFont font(wxFontInfo(14).Family(wxFONTFAMILY_SWISS).Bold());
  EXPECT_TRUE(m_text->SetForegroundColour(*wxRED));
  EXPECT_TRUE(m_text->SetBackgroundColour(*wxCYAN));
  EXPECT_TRUE(m_text->SetFont(font));
  for (wxWindow *part : {static_cast<wxWindow *>(Label()), static_cast<wxWindow *>(Field())}) {
    EXPECT_EQ(part->GetForegroundColour(), *wxRED);
    EXPECT_EQ(part->GetBackgroundColour(), *wxCYAN);
    EXPECT_EQ(part->GetFont().GetPointSize(), 14);
  }
  EXPECT_EQ(m_text->wxPanel::GetForegroundColour(), panelColour);
  EXPECT_NE(m_text->wxPanel::GetBackgroundColour(), *wxCYAN);
}

} // namespace
