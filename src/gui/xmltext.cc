// XML escaping and safe reading for workbook files.

#include "gui/xmltext.h"

#include <cctype>
#include <climits>

#include <tinyxml.h>

namespace {

// TinyXML's whitespace test, which its condensing applies byte by byte.
bool IsXmlSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) || c == '\n' || c == '\r';
}

// The length of the valid UTF-8 sequence that starts at p_text[i], 0 when
// the bytes there form none.
size_t Utf8Length(const std::string &p_text, size_t i) {
  auto byte = [&](size_t k) -> unsigned {
    return (k < p_text.size()) ? static_cast<unsigned char>(p_text[k]) : 0u;
  };
  auto continuation = [&](size_t k, unsigned lo, unsigned hi) {
    const unsigned b = byte(k);
    return b >= lo && b <= hi;
  };
  const unsigned lead = byte(i);
  if (lead < 0x80) {
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    return continuation(i + 1, 0x80, 0xBF) ? 2 : 0;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    const unsigned lo = (lead == 0xE0) ? 0xA0 : 0x80, hi = (lead == 0xED) ? 0x9F : 0xBF;
    return (continuation(i + 1, lo, hi) && continuation(i + 2, 0x80, 0xBF)) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned lo = (lead == 0xF0) ? 0x90 : 0x80, hi = (lead == 0xF4) ? 0x8F : 0xBF;
    return (continuation(i + 1, lo, hi) && continuation(i + 2, 0x80, 0xBF) &&
            continuation(i + 3, 0x80, 0xBF))
               ? 4
               : 0;
  }
  return 0;
}

void AppendReference(std::string &p_out, char c) {
  p_out += "&#";
  p_out += std::to_string(static_cast<unsigned char>(c));
  p_out += ';';
}

// Appends the character at p_text[i] (and, for a multibyte character, the
// bytes that belong to it) with the escapes common to every context but
// whitespace, which the caller has dealt with; returns the next position.
size_t AppendCharacter(std::string &p_out, const std::string &p_text, size_t i, bool p_quote) {
  const char c = p_text[i];
  switch (c) {
  case '&':
    p_out += "&amp;";
    return i + 1;
  case '<':
    p_out += "&lt;";
    return i + 1;
  case '>':
    p_out += "&gt;";
    return i + 1;
  case '"':
    p_out += p_quote ? "&quot;" : "\"";
    return i + 1;
  default:
    break;
  }
  const size_t length = Utf8Length(p_text, i);
  if (length == 0) {
    AppendReference(p_out, c);
    return i + 1;
  }
  // A byte that the locale calls whitespace would be condensed: such a
  // character goes byte by byte as references.
  bool plain = true;
  for (size_t k = i; k < i + length; k++) {
    if (IsXmlSpace(p_text[k])) {
      plain = false;
    }
  }
  for (size_t k = i; k < i + length; k++) {
    if (plain) {
      p_out += p_text[k];
    } else {
      AppendReference(p_out, p_text[k]);
    }
  }
  return i + length;
}

// Whitespace at p_text[i] inside text that the reader condenses: a blank
// survives only alone and between two other characters.
void AppendCondensedSpace(std::string &p_out, const std::string &p_text, size_t i) {
  const char c = p_text[i];
  if (c == ' ' && i > 0 && i + 1 < p_text.size() && p_text[i - 1] != ' ' && p_text[i + 1] != ' ') {
    p_out += ' ';
  } else {
    AppendReference(p_out, c);
  }
}

// How deep elements nest, counted the way TinyXML recurses, so that a
// hostile file cannot exhaust the parser's stack.
const int MaxXmlDepth = 256;

size_t SkipPast(const std::string &p_text, size_t i, const char *p_end) {
  const size_t found = p_text.find(p_end, i);
  return (found == std::string::npos) ? p_text.size()
                                      : found + std::char_traits<char>::length(p_end);
}

bool NestsTooDeep(const std::string &p_text) {
  int depth = 0;
  size_t i = 0;
  const size_t n = p_text.size();
  while (i < n) {
    if (p_text[i] != '<') {
      i++;
      continue;
    }
    if (p_text.compare(i, 4, "<!--") == 0) {
      i = SkipPast(p_text, i + 4, "-->");
    } else if (p_text.compare(i, 9, "<![CDATA[") == 0) {
      i = SkipPast(p_text, i + 9, "]]>");
    } else if (p_text.compare(i, 2, "<?") == 0) {
      i = SkipPast(p_text, i + 2, "?>");
    } else if (p_text.compare(i, 2, "<!") == 0) {
      i = SkipPast(p_text, i + 2, ">");
    } else if (p_text.compare(i, 2, "</") == 0) {
      depth--;
      i = SkipPast(p_text, i + 2, ">");
    } else {
      if (++depth > MaxXmlDepth) {
        return true;
      }
      // The start tag, its quoted attribute values skipped whole.
      char last = '<';
      for (i++; i < n && p_text[i] != '>'; i++) {
        if (p_text[i] == '"' || p_text[i] == '\'') {
          const size_t close = p_text.find(p_text[i], i + 1);
          i = (close == std::string::npos) ? n - 1 : close;
        }
        last = p_text[i];
      }
      if (last == '/') {
        depth--;
      }
      i++;
    }
  }
  return false;
}

} // namespace

void zlwAppendXmlText(std::string &p_out, const std::string &p_text) {
  const size_t n = p_text.size();
  for (size_t i = 0; i < n;) {
    if (IsXmlSpace(p_text[i])) {
      AppendCondensedSpace(p_out, p_text, i);
      i++;
    } else {
      i = AppendCharacter(p_out, p_text, i, false);
    }
  }
}

void zlwAppendXmlAttribute(std::string &p_out, const std::string &p_text) {
  // Attribute values are not condensed; line ends and tabs are escaped all
  // the same, since the reader makes every line end a line feed.
  for (size_t i = 0; i < p_text.size();) {
    const char c = p_text[i];
    if (c == '\n' || c == '\r' || c == '\t') {
      AppendReference(p_out, c);
      i++;
    } else {
      i = AppendCharacter(p_out, p_text, i, true);
    }
  }
}

void zlwAppendXmlGameText(std::string &p_out, const std::string &p_text) {
  // Quoted texts of the game formats: from an unescaped '"' to the next; a
  // backslash takes the character after it into the text.
  const size_t n = p_text.size();
  bool quoted = false;
  for (size_t i = 0; i < n;) {
    const char c = p_text[i];
    if (!quoted) {
      if (c == '"') {
        quoted = true;
        p_out += c;
        i++;
      } else if (IsXmlSpace(c) && static_cast<unsigned char>(c) < 0x80) {
        p_out += c;
        i++;
      } else {
        i = AppendCharacter(p_out, p_text, i, false);
      }
      continue;
    }
    if (c == '"') {
      quoted = false;
      p_out += c;
      i++;
      continue;
    }
    if (c == '\\') {
      p_out += c;
      if (++i >= n) {
        break;
      }
    }
    if (IsXmlSpace(p_text[i])) {
      AppendCondensedSpace(p_out, p_text, i);
      i++;
    } else {
      i = AppendCharacter(p_out, p_text, i, false);
    }
  }
}

bool zlwParseXml(const std::string &p_text, TiXmlDocument &p_document) {
  size_t start = 0;
  if (p_text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    start = 3;
  }
  std::string buffer;
  buffer.reserve(p_text.size() - start);
  for (size_t i = start; i < p_text.size(); i++) {
    if (p_text[i] == '\r') {
      buffer += '\n';
      if (i + 1 < p_text.size() && p_text[i + 1] == '\n') {
        i++;
      }
    } else {
      buffer += p_text[i];
    }
  }
  // TinyXML recurses once per level of nesting.
  if (NestsTooDeep(buffer)) {
    return false;
  }
  // Byte by byte: its UTF-8 mode would take bytes that are no UTF-8 for
  // parts of a character (and step past the end of a truncated one).
  p_document.Parse(buffer.c_str(), nullptr, TIXML_ENCODING_LEGACY);
  return !p_document.Error();
}

std::string zlwXmlText(const TiXmlNode *p_element) {
  std::string text;
  if (p_element == nullptr) {
    return text;
  }
  for (const TiXmlNode *child = p_element->FirstChild(); child != nullptr;
       child = child->NextSibling()) {
    if (child->ToText() != nullptr) {
      text += child->ValueStr();
    }
  }
  return text;
}

bool zlwXmlIntAttribute(const TiXmlElement *p_element, const char *p_name, int &p_value) {
  const char *text = (p_element != nullptr) ? p_element->Attribute(p_name) : nullptr;
  if (text == nullptr) {
    return false;
  }
  while (std::isspace(static_cast<unsigned char>(*text))) {
    text++;
  }
  bool negative = false;
  if (*text == '-' || *text == '+') {
    negative = (*text == '-');
    text++;
  }
  if (!std::isdigit(static_cast<unsigned char>(*text))) {
    return false;
  }
  long long value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)); text++) {
    value = value * 10 + (*text - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) {
      return false;
    }
  }
  value = negative ? -value : value;
  if (value > INT_MAX || value < INT_MIN) {
    return false;
  }
  p_value = static_cast<int>(value);
  return true;
}
