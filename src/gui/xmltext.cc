// XML escaping and safe reading for workbook files.

#include "gui/xmltext.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <string_view>
#include <vector>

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
  // The parser reads a byte 0 as the end of the text.
  if (length == 0 || c == '\0') {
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

// TinyXML 2.6's parse, followed without building anything: its grammar in
// its own order (legacy encoding, condensed white space), with a stack of
// the open elements' names in place of its recursion. Each function takes
// and returns what the parser's function of the same part does: the text
// after the part, or null where the parser gives up, and the whole parse
// then ends. So the count of open elements is the parser's depth of
// recursion at every point, and the attributes counted on an element are
// those it adds. Cost: linear in the text; an element's attributes are
// tested against each other only up to the bound.
class ParseFollower {
public:
  ParseFollower(const char *p_text, int p_maxDepth, int p_maxAttributes)
      : m_text(p_text), m_maxDepth(p_maxDepth), m_maxAttributes(p_maxAttributes) {}

  zlwXmlExtent Follow() {
    const char *p = SkipSpace(m_text);
    while (p != nullptr && *p != '\0' && !m_stopped) {
      p = Node(p);
      p = SkipSpace(p);
    }
    return m_extent;
  }

private:
  const char *m_text;
  const int m_maxDepth, m_maxAttributes;
  // The open elements, innermost last.
  std::vector<std::string_view> m_open;
  zlwXmlExtent m_extent;
  bool m_stopped = false;

  static bool IsAlpha(char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    return b >= 127 || std::isalpha(b);
  }
  static bool IsAlphaNum(char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    return b >= 127 || std::isalnum(b);
  }
  static const char *SkipSpace(const char *p) {
    if (p == nullptr || *p == '\0') {
      return nullptr;
    }
    while (*p != '\0' && IsXmlSpace(*p)) {
      p++;
    }
    return p;
  }
  static bool StartsWith(const char *p, const char *p_tag, bool p_ignoreCase = false) {
    if (p == nullptr || *p == '\0') {
      return false;
    }
    for (; *p_tag != '\0'; p++, p_tag++) {
      const bool same = p_ignoreCase && static_cast<unsigned char>(*p) < 0x80
                            ? std::tolower(static_cast<unsigned char>(*p)) == *p_tag
                            : *p == *p_tag;
      if (*p == '\0' || !same) {
        return false;
      }
    }
    return true;
  }
  static const char *ReadName(const char *p, std::string_view &p_name) {
    if (p == nullptr || *p == '\0' || !(IsAlpha(*p) || *p == '_')) {
      return nullptr;
    }
    const char *start = p;
    while (*p != '\0' && (IsAlphaNum(*p) || *p == '_' || *p == '-' || *p == '.' || *p == ':')) {
      p++;
    }
    p_name = std::string_view(start, static_cast<size_t>(p - start));
    return p;
  }
  // A reference at p ("&..."): numeric ones run to the next ';' when
  // everything back from it to the '#' (or the last 'x') is a digit.
  static const char *SkipEntity(const char *p) {
    if (p[1] == '#' && p[2] != '\0') {
      const bool hex = (p[2] == 'x');
      if (hex && p[3] == '\0') {
        return nullptr;
      }
      const char *end = std::strchr(p + (hex ? 3 : 2), ';');
      if (end == nullptr) {
        return nullptr;
      }
      for (const char *q = end - 1; *q != (hex ? 'x' : '#'); q--) {
        const unsigned char digit = static_cast<unsigned char>(*q);
        if (!(hex ? std::isxdigit(digit) : std::isdigit(digit))) {
          return nullptr;
        }
      }
      return end + 1;
    }
    for (const char *entity : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"}) {
      if (std::strncmp(entity, p, std::strlen(entity)) == 0) {
        return p + std::strlen(entity);
      }
    }
    return p + 1;
  }
  // Text up to the character p_end and past it (TinyXML's ReadText, whose
  // dropping of white space moves the same way): only a reference can
  // carry it over an end.
  static const char *Text(const char *p, char p_end) {
    const char stops[] = {p_end, '&', '\0'};
    while (p != nullptr && *(p = p + std::strcspn(p, stops)) == '&') {
      p = SkipEntity(p);
    }
    if (p == nullptr || *p == '\0' || p[1] == '\0') {
      return nullptr;
    }
    return p + 1;
  }
  static const char *Attribute(const char *p, std::string_view &p_name) {
    p = SkipSpace(p);
    if (p == nullptr || *p == '\0') {
      return nullptr;
    }
    p = ReadName(p, p_name);
    p = SkipSpace(p);
    if (p == nullptr || *p != '=') {
      return nullptr;
    }
    p = SkipSpace(p + 1);
    if (p == nullptr || *p == '\0') {
      return nullptr;
    }
    if (*p == '\'' || *p == '"') {
      return Text(p + 1, *p);
    }
    while (*p != '\0' && !IsXmlSpace(*p) && *p != '/' && *p != '>') {
      if (*p == '\'' || *p == '"') {
        return nullptr;
      }
      p++;
    }
    return p;
  }
  static const char *Declaration(const char *p) {
    p += 5;
    while (p != nullptr && *p != '\0') {
      if (*p == '>') {
        return p + 1;
      }
      p = SkipSpace(p);
      if (StartsWith(p, "version", true) || StartsWith(p, "encoding", true) ||
          StartsWith(p, "standalone", true)) {
        std::string_view name;
        p = Attribute(p, name);
      } else {
        while (p != nullptr && *p != '\0' && *p != '>' && !IsXmlSpace(*p)) {
          p++;
        }
      }
    }
    return nullptr;
  }
  static const char *Unknown(const char *p) {
    for (p++; *p != '\0' && *p != '>'; p++) {
    }
    return (*p == '>') ? p + 1 : p;
  }
  const char *Stop(const char *p) {
    if (!m_stopped) {
      m_stopped = true;
      m_extent.where = static_cast<size_t>(p - m_text);
    }
    return nullptr;
  }

  // One node at p, which is at a '<' or in an element's text; returns
  // the text after it, where the enclosing element goes on.
  const char *Node(const char *p) {
    if (*p != '<') {
      if (m_open.empty()) {
        // Text at the top level ends the parse.
        m_stopped = true;
        return nullptr;
      }
      p = Text(p, '<');
      return (p != nullptr) ? p - 1 : nullptr;
    }
    if (!m_open.empty() && StartsWith(p, "</")) {
      return EndTag(p);
    }
    if (StartsWith(p, "<?xml", true)) {
      return Declaration(p);
    }
    if (StartsWith(p, "<!--")) {
      const char *found = std::strstr(p + 4, "-->");
      return (found != nullptr) ? found + 3 : p + std::strlen(p);
    }
    if (StartsWith(p, "<![CDATA[")) {
      const char *found = std::strstr(p + 9, "]]>");
      return (found != nullptr && found[3] != '\0') ? found + 3 : nullptr;
    }
    if (!StartsWith(p, "<!") && (IsAlpha(p[1]) || p[1] == '_')) {
      return StartTag(p);
    }
    return Unknown(p);
  }

  const char *StartTag(const char *p) {
    const int depth = static_cast<int>(m_open.size()) + 1;
    m_extent.depth = std::max(m_extent.depth, depth);
    if (depth > m_maxDepth) {
      return Stop(p);
    }
    const char *start = p;
    std::string_view name;
    p = ReadName(p + 1, name);
    if (p == nullptr || *p == '\0') {
      return nullptr;
    }
    std::vector<std::string_view> attributes;
    while (true) {
      p = SkipSpace(p);
      if (p == nullptr || *p == '\0') {
        return nullptr;
      }
      if (*p == '/') {
        return (p[1] == '>') ? p + 2 : nullptr;
      }
      if (*p == '>') {
        m_open.push_back(name);
        return p + 1;
      }
      std::string_view attribute;
      p = Attribute(p, attribute);
      if (p == nullptr || *p == '\0' ||
          std::find(attributes.begin(), attributes.end(), attribute) != attributes.end()) {
        return nullptr;
      }
      attributes.push_back(attribute);
      const int count = static_cast<int>(attributes.size());
      m_extent.attributes = std::max(m_extent.attributes, count);
      if (count > m_maxAttributes) {
        return Stop(start);
      }
    }
  }

  // "</" in an element: its end tag, the name and a '>' after blanks.
  const char *EndTag(const char *p) {
    const std::string_view name = m_open.back();
    if (std::strncmp(p + 2, name.data(), name.size()) != 0) {
      return nullptr;
    }
    p = SkipSpace(p + 2 + name.size());
    if (p == nullptr || *p != '>') {
      return nullptr;
    }
    m_open.pop_back();
    return p + 1;
  }
};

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

zlwXmlExtent zlwMeasureXml(const char *p_text, int p_maxDepth, int p_maxAttributes) {
  return ParseFollower(p_text, p_maxDepth, p_maxAttributes).Follow();
}

std::string zlwXmlPlace(int p_line, int p_column) {
  if (p_line < 1) {
    return std::string();
  }
  return "Line " + std::to_string(p_line) + ", column " + std::to_string(std::max(p_column, 1)) +
         ": ";
}

std::string zlwXmlPlace(const std::string &p_text, size_t p_offset) {
  p_offset = std::min(p_offset, p_text.size());
  const size_t lineStart = (p_offset == 0) ? std::string::npos : p_text.rfind('\n', p_offset - 1);
  const int line =
      1 + static_cast<int>(std::count(p_text.begin(), p_text.begin() + p_offset, '\n'));
  const size_t column = (lineStart == std::string::npos) ? p_offset + 1 : p_offset - lineStart;
  return zlwXmlPlace(line, static_cast<int>(std::min<size_t>(column, INT_MAX)));
}

std::string zlwXmlPlace(const TiXmlNode *p_node) {
  return (p_node != nullptr) ? zlwXmlPlace(p_node->Row(), p_node->Column()) : std::string();
}

bool zlwParseXml(const std::string &p_text, TiXmlDocument &p_document, std::string &p_reason) {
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
  // TinyXML recurses once per level of nesting, and tests every attribute
  // it adds against those before: both are bounded before it starts.
  const zlwXmlExtent extent = zlwMeasureXml(buffer.c_str(), zlwMaxXmlDepth, zlwMaxXmlAttributes);
  if (extent.depth > zlwMaxXmlDepth) {
    p_reason = zlwXmlPlace(buffer, extent.where) + "Elements nest deeper than " +
               std::to_string(zlwMaxXmlDepth) + " levels.";
    return false;
  }
  if (extent.attributes > zlwMaxXmlAttributes) {
    p_reason = zlwXmlPlace(buffer, extent.where) + "An element has more than " +
               std::to_string(zlwMaxXmlAttributes) + " attributes.";
    return false;
  }
  // Columns count bytes, as the places above do.
  p_document.SetTabSize(1);
  // Byte by byte: its UTF-8 mode would take bytes that are no UTF-8 for
  // parts of a character (and step past the end of a truncated one).
  p_document.Parse(buffer.c_str(), nullptr, TIXML_ENCODING_LEGACY);
  if (p_document.Error()) {
    p_reason = zlwXmlPlace(p_document.ErrorRow(), p_document.ErrorCol()) + p_document.ErrorDesc();
    return false;
  }
  return true;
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
