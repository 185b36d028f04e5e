// The one text conversion between the library and the toolkit: ASCII,
// UTF-8 and bytes that are not UTF-8 (shown as Latin-1), both ways.

#include <gtest/gtest.h>

#include "gui/textconv.h"

namespace {

TEST(TextConversion, AsciiUtf8AndLatin1FallBackAsTheyShould) {
  struct Case {
    std::string bytes;
    wxString text;
    bool roundTrip;
  };
  const Case cases[] = {
      {"", wxString(), true},
      {"Player 1 & 1/2\t\n", wxString("Player 1 & 1/2\t\n"), true},
      {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", wxString::FromUTF8("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"),
       true},
      {"caf\xE9", wxString(L"caf\u00E9"), false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(ToWxString(c.bytes), c.text) << c.bytes;
    if (c.roundTrip) {
      EXPECT_EQ(ToStdString(ToWxString(c.bytes)), c.bytes) << c.bytes;
    }
  }
  EXPECT_EQ(ToStdString(wxString(L"caf\u00E9")), "caf\xC3\xA9");
}

} // namespace
