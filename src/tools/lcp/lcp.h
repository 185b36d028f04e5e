// zelvon-lcp: Nash equilibria of two-player games by linear complementarity,
// Lemke-Howson on the table (nfglcp.h) and Lemke's method on the sequence
// form of a tree (efglcp.h), optionally subgame by subgame.
//
// This header holds what both searches share with the main function: the two
// settings of the detail tables, the result-line writers and the cell
// formatting of the detail tables.

#ifndef ZELVON_TOOLS_LCP_LCP_H
#define ZELVON_TOOLS_LCP_LCP_H

#include <ostream>
#include <string>

#include "libzelvon/libzelvon.h"
#include "libzelvon/rational.h"
#include "tools/common/frame.h"

// Decimals of the floating-point detail tables (-d).
inline int g_numDecimals = 6;
// Detail tables after each "NE" line (-D).
inline bool g_printDetail = false;

// One result line: the label, then "," and each value of the profile in its
// own order; doubles in the stream's default notation, rationals exactly.
// Flushed; OutputFailure (frame.h) when the stream fails.
template <class Profile>
void PrintProfile(std::ostream &out, const std::string &label, const Profile &profile) {
  Cli::WriteResultLine(out, label, profile);
}

// A number of a detail table: exact text for Rational, fixed-point text with
// g_numDecimals decimals for double.
inline std::string DetailText(const Zelvon::Rational &value) { return Zelvon::ToText(value); }
inline std::string DetailText(double value) { return Zelvon::ToText(value, g_numDecimals); }

// printf's "%<width>s" and "%<width>d" without a buffer: right-aligned in
// width columns, longer texts whole.
inline std::string PadLeft(const std::string &text, int width) {
  const auto size = static_cast<std::string::size_type>(width);
  return text.size() >= size ? text : std::string(size - text.size(), ' ') + text;
}
inline std::string PadLeft(int number, int width) { return PadLeft(std::to_string(number), width); }

#endif // ZELVON_TOOLS_LCP_LCP_H
