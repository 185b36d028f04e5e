// Reading one line of a profile, start-point, frequency or perturbation
// file: `count` decimal numbers, each but the last followed by one separator
// character (a comma as a rule), the rest of the line ignored. Two modes,
// chosen by the caller:
// - WithinLine (zelvon-logit and zelvon-dynamics: profile and frequency
//   files): blanks before a number or a separator are skipped, but the
//   numbers must all be on the line, and each must be finite;
// - AcrossLines (zelvon-liap and zelvon-gnm: start and perturbation lines):
//   the separator is the next character that is not white space, so a short
//   line takes its remaining numbers from the next one.

#ifndef ZELVON_TOOLS_COMMON_NUMBERLINE_H
#define ZELVON_TOOLS_COMMON_NUMBERLINE_H

#include <cmath>
#include <istream>
#include <limits>

namespace Cli {

enum class NumberLine { WithinLine, AcrossLines };

namespace detail {

// Skips blanks (not line ends) and returns the next character, or EOF.
inline int SkipBlanks(std::istream &p_stream) {
  int c = p_stream.peek();
  while (c == ' ' || c == '\t') {
    p_stream.get();
    c = p_stream.peek();
  }
  return c;
}

inline bool AtLineEnd(int c) {
  return c == std::char_traits<char>::eof() || c == '\n' || c == '\r';
}

} // namespace detail

// Hands the i-th number (i from 0) to store(i, value). False, with nothing
// more to use, when the stream ends, a number does not parse, or (within a
// line) the line ends early or a number is not finite; the numbers before
// that have been stored.
template <class Store>
bool ReadNumberLine(std::istream &p_stream, int p_count, NumberLine p_mode, Store p_store) {
  const bool withinLine = p_mode == NumberLine::WithinLine;
  for (int i = 0; i < p_count; i++) {
    if (withinLine) {
      if (!p_stream || detail::AtLineEnd(detail::SkipBlanks(p_stream)))
        return false;
    } else if (p_stream.eof() || !p_stream) {
      return false;
    }
    double value;
    p_stream >> value;
    if (p_stream.fail() || (withinLine && !std::isfinite(value)))
      return false;
    p_store(i, value);
    if (i < p_count - 1) {
      if (withinLine) {
        if (detail::AtLineEnd(detail::SkipBlanks(p_stream)))
          return false;
        p_stream.get();
      } else {
        char separator;
        p_stream >> separator;
      }
    }
  }
  if (!withinLine && p_stream.fail())
    return false;
  p_stream.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  return true;
}

} // namespace Cli

#endif // ZELVON_TOOLS_COMMON_NUMBERLINE_H
