// The XML layer of workbook files: escaping for the writer, and reading
// helpers for the reader that are safe on any input.
//
// Workbooks are written as plain text and read with TinyXML in its default
// whitespace mode, which drops the leading and trailing whitespace of an
// element's text and turns every inner run into one blank. The writers
// below escape exactly what that would damage, so that every text reads
// back byte for byte:
// - "&", "<" and ">" (and a double quote in attributes) become entities;
// - in element text, every whitespace character but a single blank between
//   two other characters becomes a character reference;
// - in game file text, whitespace outside quoted texts is written as it is
//   (the game reader does not care how tokens are separated), whitespace
//   inside quoted texts is escaped as in element text, so workbooks keep
//   one line per node;
// - bytes that are not part of valid UTF-8, and the byte 0 (which would end
//   the parser's text), become character references of their value, so
//   that the file is well-formed UTF-8 while game texts stay bytes.
//
// The reader parses in TinyXML's legacy (byte) encoding, so bytes pass
// through unchanged and a character reference below 256 gives back that
// byte. TinyXML recurses once per level of nesting and tests each
// attribute it adds against all before it; a text that would nest deeper
// than zlwMaxXmlDepth, or give an element more than zlwMaxXmlAttributes
// attributes, is refused before it parses (a workbook nests 4 deep and
// uses at most 5 attributes). Cost: linear in the text.

#ifndef ZELVON_GUI_XMLTEXT_H
#define ZELVON_GUI_XMLTEXT_H

#include <string>

class TiXmlDocument;
class TiXmlElement;
class TiXmlNode;

// Element text.
void zlwAppendXmlText(std::string &p_out, const std::string &p_text);
// An attribute value (without the quotes around it).
void zlwAppendXmlAttribute(std::string &p_out, const std::string &p_text);
// The text of a game file in either format.
void zlwAppendXmlGameText(std::string &p_out, const std::string &p_text);

constexpr int zlwMaxXmlDepth = 256;
constexpr int zlwMaxXmlAttributes = 64;

// Parses a whole XML text: a UTF-8 byte-order mark is skipped and line ends
// are made line feeds, as TinyXML's own file reader does. False when the text
// is not well-formed XML or passes the bounds above; p_reason then says what
// and where ("Line 3, column 7: Error reading end tag.").
bool zlwParseXml(const std::string &p_text, TiXmlDocument &p_document, std::string &p_reason);

// How far TinyXML's parse of a text (as zlwParseXml gives it) goes: the
// deepest nesting of elements its recursion reaches and the most attributes
// it adds to one element, counting elements whose start tag fails. Found in
// one pass without recursion, by following the parser's grammar to where
// it stops; following stops early at the first element beyond either
// bound, whose offset is then `where`.
struct zlwXmlExtent {
  int depth = 0;
  int attributes = 0;
  size_t where = 0;
};
zlwXmlExtent zlwMeasureXml(const char *p_text, int p_maxDepth, int p_maxAttributes);

// "Line L, column C: " for a place in a text, by its offset or as the
// parser stamped a node, to begin a reason with; empty when unknown.
std::string zlwXmlPlace(int p_line, int p_column);
std::string zlwXmlPlace(const std::string &p_text, size_t p_offset);
std::string zlwXmlPlace(const TiXmlNode *p_node);

// The text of an element: its text and CDATA children joined; empty when it
// has none (or for a null element).
std::string zlwXmlText(const TiXmlNode *p_element);

// An integer attribute: blanks, an optional sign and decimal digits, whatever
// follows ignored. False, with p_value unchanged, when the attribute is
// absent, does not begin with an integer, or its value does not fit an int.
bool zlwXmlIntAttribute(const TiXmlElement *p_element, const char *p_name, int &p_value);

#endif // ZELVON_GUI_XMLTEXT_H
