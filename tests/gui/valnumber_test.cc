// The number validator: its keystroke filter, its whole-text check with the
// exact messages it shows, and its transfers.

#include <vector>

#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "gui/valnumber.h"
#include "sheet/guitest.h"

namespace {

// What one message box said, copied out of the dialog so that it can be checked after the dialog
// is gone.
struct Message {
  wxString text, caption;
  long style;
};

// Answers every message box with OK and records what it said.
class CaptureMessage : public wxExpectModalBase<wxMessageDialog, CaptureMessage> {
public:
  explicit CaptureMessage(std::vector<Message> *p_shown) : m_shown(p_shown) {}

protected:
  // Called in place of showing the dialog; the return value acts as the button pressed. The
  // function is const, so the record is written through a pointer.
  int OnInvoked(wxMessageDialog *p_dialog) const override {
    m_shown->push_back(
        {p_dialog->GetMessage(), p_dialog->GetCaption(), p_dialog->GetMessageDialogStyle()});
    return wxID_OK;
  }

private:
  // Not owned: the vector belongs to the caller and must outlive the expectation.
  std::vector<Message> *m_shown;
};

class NumberValidatorTest : public guitest::FrameTest {
protected:
  void SetUp() override {
    FrameTest::SetUp();
    // Refused keys and texts would otherwise ring the bell during the tests.
    wxValidator::SuppressBellOnError(true);
  }
  // A text control named "Probability" that holds its own copy of p_validator.
  wxTextCtrl *MakeControl(const zlwNumberValidator &p_validator) {
    // The control clones the validator it is given, so the argument may be a temporary. The window
    // name matters too, because the messages name the control by it.
    auto *control = new wxTextCtrl(m_frame, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, 0, p_validator, "Probability");
    // Points at the clone that the control owns. Each call moves m_validator to the newest
    // control, so Check must be given the control made last.
    m_validator = dynamic_cast<zlwNumberValidator *>(control->GetValidator());
    return control;
  }
  // Validates p_text; the message shown, empty for none.
  wxString Check(wxTextCtrl *p_control, const wxString &p_text, bool &p_result) {
    // ChangeValue sets the text without sending a text event and without passing through the
    // keystroke filter, so invalid text can be put in.
    p_control->ChangeValue(p_text);
    std::vector<Message> shown;
    // The dialog is optional: a valid text shows none, and that must not count as a failure.
    wxTEST_DIALOG(p_result = m_validator->Validate(m_frame), CaptureMessage(&shown).Optional());
    if (shown.empty()) {
      return wxString();
    }
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Error");
    // Tests just the two expected bits, as the dialog's style may carry others.
    EXPECT_EQ(shown[0].style & (wxOK | wxICON_EXCLAMATION), wxOK | wxICON_EXCLAMATION);
    return shown[0].text;
  }

  // Belongs to the control made last; not to be deleted here.
  zlwNumberValidator *m_validator = nullptr;
};

// Text before the key, the selection (equal ends: the insertion point),
// the key, and whether the key gets through to the control.
TEST_F(NumberValidatorTest, KeystrokesAreFilteredByWhereTheyWouldGo) {
  wxTextCtrl *control = MakeControl(zlwNumberValidator(nullptr));
  // The filter looks at the place as well as the character. A minus passes at the front of "5" but
  // not behind it; with the 4 of "45" selected it would replace that digit, so it passes. A slash
  // needs a number before it and no decimal point, and a point is refused in a fraction. A minus
  // before "-5" does pass, and the result is left to the check of the whole text.
  const struct {
    const char *text;
    long from, to;
    int key;
    bool passes;
  } cases[] = {
      {"", 0, 0, '5', true},        {"", 0, 0, 'e', false},        {"", 0, 0, ' ', false},
      {"", 0, 0, '/', false},       {"", 0, 0, '-', true},         {"-", 1, 1, '/', false},
      {"-3", 2, 2, '/', true},      {"1/2", 0, 0, '.', false},     {"1/2", 3, 3, '.', false},
      {"0.5", 1, 1, '/', false},    {"0.5", 3, 3, '/', false},     {"5", 0, 0, '-', true},
      {"5", 1, 1, '-', false},      {"45", 0, 1, '-', true},       {"45", 1, 2, '-', false},
      {"-5", 0, 0, '-', true},      {"12", 2, 2, '.', true},       {"", 0, 0, ',', false},
      {"", 0, 0, 0x436, false},     {"", 0, 0, 0x20AC, false},     {"", 0, 0, 0xE9, false},
      {"1", 1, 1, WXK_BACK, true},  {"1", 0, 0, WXK_DELETE, true}, {"1", 1, 1, WXK_TAB, true},
      {"1", 1, 1, WXK_RETURN, true}};
  for (const auto &c : cases) {
    control->ChangeValue(c.text);
    // Equal ends place the insertion point; different ends select the text that the key would
    // replace.
    control->SetSelection(c.from, c.to);
    wxKeyEvent event = guitest::CharEvent(c.key);
    m_validator->OnChar(event);
    // A skipped event goes on to the control, which then inserts the character; an event that is
    // not skipped ends in the filter.
    EXPECT_EQ(event.GetSkipped(), c.passes)
        << "key " << c.key << " on \"" << c.text << "\" at " << c.from << ".." << c.to;
  }
  // Keys without a character (arrows, Home, End) always pass.
  for (int key : {WXK_LEFT, WXK_RIGHT, WXK_HOME, WXK_END, WXK_F2}) {
    wxKeyEvent event = guitest::SpecialKeyEvent(key);
    m_validator->OnChar(event);
    EXPECT_TRUE(event.GetSkipped()) << key;
  }
  // Without a window the filter lets everything through.
  zlwNumberValidator unattached(nullptr);
  // The letter x is no part of a number, so its passing shows that nothing is filtered when there
  // is no window.
  wxKeyEvent letter = guitest::CharEvent('x');
  unattached.OnChar(letter);
  EXPECT_TRUE(letter.GetSkipped());
}

TEST_F(NumberValidatorTest, TypingIntoTheControlKeepsOnlyNumberText) {
  wxTextCtrl *control = MakeControl(zlwNumberValidator(nullptr));
  m_frame->SetClientSize(300, 100);
  control->SetSize(0, 0, 300, 30);
  // The control is placed, pointed at and focused, and the events are given time to settle,
  // because Type sends its keys to whatever has the focus.
  PointAt(control);
  control->SetFocus();
  guitest::Settle(50);
  // The letter is dropped, the slash follows "-5" and passes, and the point after "-5/3" is
  // refused because the text is already a fraction. What is left is "-5/31".
  Type("-5a/3.1");
  EXPECT_EQ(control->GetValue(), "-5/31");
}

TEST_F(NumberValidatorTest, TheWholeTextIsCheckedForItsForm) {
  wxString text;
  wxTextCtrl *control = MakeControl(zlwNumberValidator(&text));
  bool valid = false;
  // The empty text is accepted, and a decimal needs digits on one side of the point only.
  for (const char *good : {"-3/4", ".5", "5.", "12", "", "0/7"}) {
    EXPECT_EQ(Check(control, good, valid), "") << good;
    EXPECT_TRUE(valid) << good;
  }
  // A text without a digit is no number, nor is a zero denominator or a
  // decimal beyond the range of a double.
  const wxString huge = wxString('9', 400) + ".5";
  for (const wxString &bad :
       {wxString("3/"), wxString("/4"), wxString("1.5/2"), wxString("1/2.5"), wxString("--1"),
        wxString("1-"), wxString("1 2"), wxString("1e5"), wxString("-"), wxString("."),
        wxString("-."), wxString("1/0"), huge}) {
    EXPECT_EQ(Check(control, bad, valid),
              "The value " + bad + " in Probability is not a valid number.");
    EXPECT_FALSE(valid) << bad;
  }
  // A refused text leaves the focus on its control.
  m_frame->SetFocus();
  Check(control, "1/", valid);
  // Waits, since a change of focus may take effect only after further events.
  EXPECT_TRUE(guitest::WaitFor([&] { return wxWindow::FindFocus() == control; }));
}

TEST_F(NumberValidatorTest, TheMessageNamesTheBoundsThatApply) {
  wxString text;
  bool valid = false;
  wxTextCtrl *both =
      MakeControl(zlwNumberValidator(&text, Zelvon::Rational(0), Zelvon::Rational(1)));
  // Both bounds belong to the range, and the value counts, not its spelling: "1.0" is accepted as
  // 1.
  for (const char *inside : {"1/2", "0", "1", "1.0", "0.1"}) {
    EXPECT_EQ(Check(both, inside, valid), "") << inside;
    EXPECT_TRUE(valid);
  }
  EXPECT_EQ(Check(both, "3/2", valid), "The value 3/2 in Probability is out of the range [0, 1].");
  EXPECT_FALSE(valid);
  EXPECT_EQ(Check(both, "-1", valid), "The value -1 in Probability is out of the range [0, 1].");

  // With a lower bound alone there is no range to name, so the message says "less than" and large
  // values pass.
  wxTextCtrl *lower = MakeControl(
      zlwNumberValidator(&text, Zelvon::Rational(Zelvon::Integer(1), Zelvon::Integer(3))));
  EXPECT_EQ(Check(lower, "1/3", valid), "");
  EXPECT_TRUE(valid);
  EXPECT_EQ(Check(lower, "1000", valid), "");
  // The comparison is exact: 0.3333 is 3333/10000, which is below 1/3 by 1/30000.
  EXPECT_EQ(Check(lower, "0.3333", valid), "The value 0.3333 in Probability is less than 1/3.");
  EXPECT_FALSE(valid);
}

TEST_F(NumberValidatorTest, DisabledControlsPassAndUnboundValidatorsFailSilently) {
  wxString text;
  bool valid = false;
  wxTextCtrl *bound =
      MakeControl(zlwNumberValidator(&text, Zelvon::Rational(0), Zelvon::Rational(1)));
  // A disabled control is not checked at all, so even letters are valid.
  bound->Disable();
  EXPECT_EQ(Check(bound, "abc", valid), "");
  EXPECT_TRUE(valid);

  // A validator without a string to fill fails at validation and at both transfers, even for a
  // good text, and shows no message.
  wxTextCtrl *unbound = MakeControl(zlwNumberValidator(nullptr));
  EXPECT_EQ(Check(unbound, "1/2", valid), "");
  EXPECT_FALSE(valid);
  EXPECT_FALSE(m_validator->TransferToWindow());
  EXPECT_FALSE(m_validator->TransferFromWindow());
}

TEST_F(NumberValidatorTest, TransfersMoveTheTextBetweenControlAndString) {
  wxString text = "3/4";
  wxTextCtrl *control = MakeControl(zlwNumberValidator(&text, Zelvon::Rational(0)));
  EXPECT_TRUE(m_validator->TransferToWindow());
  EXPECT_EQ(control->GetValue(), "3/4");
  control->ChangeValue("-2");
  // The transfer copies without checking: -2 is below the bound 0 and still reaches the string.
  // Range and form are the business of Validate.
  EXPECT_TRUE(m_validator->TransferFromWindow());
  EXPECT_EQ(text, "-2");
  // A clone shares the string and the bounds.
  std::unique_ptr<wxObject> clone(m_validator->Clone());
  auto *copy = dynamic_cast<zlwNumberValidator *>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetWindow(), control);
  control->ChangeValue("5");
  EXPECT_TRUE(copy->TransferFromWindow());
  EXPECT_EQ(text, "5");
}

} // namespace
