// The one conversion between the library's texts and the toolkit's strings.
//
// Labels, names and game files are UTF-8 bytes in the library; wxString is
// Unicode. Every crossing goes through these two functions, so that a name
// typed, saved, read back and dragged stays the same text. Bytes that are
// not UTF-8 (files written elsewhere) are shown as Latin-1.

#ifndef ZELVON_GUI_TEXTCONV_H
#define ZELVON_GUI_TEXTCONV_H

#include <string>

#include <wx/string.h>

inline wxString ToWxString(const std::string &p_text) {
  if (p_text.empty()) {
    return wxString();
  }
  // ASCII, the common case (numbers, most labels), needs no decoding.
  bool ascii = true;
  for (const char c : p_text) {
    ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  }
  if (ascii) {
    // Widened in place: the toolkit's FromAscii converts through a
    // conversion object, some thousand steps a text.
    return wxString(std::wstring(p_text.begin(), p_text.end()));
  }
  const wxString utf8 = wxString::FromUTF8(p_text.data(), p_text.size());
  return utf8.empty() ? wxString(p_text.data(), wxConvISO8859_1, p_text.size()) : utf8;
}

inline std::string ToStdString(const wxString &p_text) {
  const wxScopedCharBuffer utf8 = p_text.utf8_str();
  return std::string(utf8.data(), utf8.length());
}

#endif // ZELVON_GUI_TEXTCONV_H
