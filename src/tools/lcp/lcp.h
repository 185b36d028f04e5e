// zelvon-lcp: Nash equilibria of two-player games by linear complementarity,
// Lemke-Howson on the table (nfglcp.h) and Lemke's method on the sequence
// form of a tree (efglcp.h), optionally subgame by subgame.
//
// This header holds what both searches share with the main function: the
// settings of the command line and the cell formatting of the detail tables.

#ifndef ZELVON_TOOLS_LCP_LCP_H
#define ZELVON_TOOLS_LCP_LCP_H

#include <sstream>
#include <string>
#include <unordered_set>

#include "libzelvon/libzelvon.h"
#include "libzelvon/rational.h"

// What the command line sets. Result lines write doubles in the stream's
// default notation and rationals exactly (Cli::WriteResultLine).
struct LcpSettings {
  int numDecimals = 6;      // decimals of the floating-point detail tables (-d)
  bool printDetail = false; // detail tables after each "NE" line (-D)
};

// A number of a detail table: exact text for Rational, fixed-point text with
// the given decimals for double.
inline std::string DetailText(const Zelvon::Rational &value, int) { return Zelvon::ToText(value); }
inline std::string DetailText(double value, int decimals) {
  return Zelvon::ToText(value, decimals);
}

// printf's "%<width>s" and "%<width>d" without a buffer: right-aligned in
// width columns, longer texts whole.
inline std::string PadLeft(const std::string &text, int width) {
  const auto size = static_cast<std::string::size_type>(width);
  return text.size() >= size ? text : std::string(size - text.size(), ' ') + text;
}
inline std::string PadLeft(int number, int width) { return PadLeft(std::to_string(number), width); }

// The near-copies among the equilibria of a floating-point search: a
// profile whose result line would equal, at the printed precision (the
// stream's default notation, -0 read as 0), the line of one given before
// is not new. Exact profiles are all new, as every basis found is given.
// Cost: the line's text once per profile, kept in a hash set.
template <class T> class DistinctProfiles {
public:
  template <class Profile> bool IsNew(const Profile &) { return true; }
};

template <> class DistinctProfiles<double> {
public:
  template <class Profile> bool IsNew(const Profile &profile) {
    std::ostringstream line;
    for (int i = 1; i <= profile.Length(); i++) {
      line << ',' << (profile[i] == 0.0 ? 0.0 : profile[i]);
    }
    return m_lines.insert(line.str()).second;
  }

private:
  std::unordered_set<std::string> m_lines;
};

#endif // ZELVON_TOOLS_LCP_LCP_H
