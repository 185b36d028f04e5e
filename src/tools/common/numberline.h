// Reading one line of a start-point or perturbation file, as zelvon-liap and
// zelvon-gnm take them with -s: `count` decimal numbers, each but the last
// followed by one separator character (a comma as a rule: the separator is
// the next character that is not white space, so a short line takes its
// remaining numbers from the next one); the rest of the line is ignored.

#ifndef ZELVON_TOOLS_COMMON_NUMBERLINE_H
#define ZELVON_TOOLS_COMMON_NUMBERLINE_H

#include <istream>
#include <limits>

namespace Cli {

// Hands the i-th number (i from 0) to store(i, value). False, with nothing
// to use, when the stream is at its end or a number does not parse; the
// numbers before that have been stored.
template <class Store> bool ReadNumberLine(std::istream &p_stream, int p_count, Store p_store) {
  for (int i = 0; i < p_count; i++) {
    if (p_stream.eof() || !p_stream)
      return false;
    double value;
    p_stream >> value;
    if (p_stream.fail())
      return false;
    p_store(i, value);
    if (i < p_count - 1) {
      char separator;
      p_stream >> separator;
    }
  }
  if (p_stream.fail())
    return false;
  p_stream.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  return true;
}

} // namespace Cli

#endif // ZELVON_TOOLS_COMMON_NUMBERLINE_H
