// HiGHS as the outside solver of a linear program, run out of process by
// highs_lp.py under Debian's /usr/bin/python3 (python3-scipy): whether it
// is installed, a dense program as that script's input, and the figures of
// the line it prints.

#ifndef ZELVON_BENCH_HIGHS_H
#define ZELVON_BENCH_HIGHS_H

#include <cstdlib>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace Bench {

inline bool HasScipy() {
  return std::system("/usr/bin/python3 -c 'import scipy.optimize' >/dev/null 2>&1") == 0;
}

// maximise c.x subject to A x <= b in the first rows and A x = b in the last
// `nequals`, x >= 0, in highs_lp.py's input format (its zero entries left
// out). A is by rows.
inline std::string ProgramText(const std::vector<std::vector<double>> &A,
                               const std::vector<double> &b, const std::vector<double> &c,
                               int nequals) {
  std::ostringstream entries;
  entries << std::setprecision(std::numeric_limits<double>::max_digits10);
  long nonzeros = 0;
  for (size_t i = 0; i < A.size(); i++) {
    for (size_t j = 0; j < A[i].size(); j++) {
      if (A[i][j] != 0.0) {
        entries << i + 1 << ' ' << j + 1 << ' ' << A[i][j] << '\n';
        nonzeros++;
      }
    }
  }
  std::ostringstream text;
  text << std::setprecision(std::numeric_limits<double>::max_digits10);
  text << b.size() << ' ' << c.size() << ' ' << nequals << ' ' << nonzeros << '\n';
  for (size_t i = 0; i < b.size(); i++) {
    text << b[i] << (i + 1 < b.size() ? ' ' : '\n');
  }
  for (size_t j = 0; j < c.size(); j++) {
    text << c[j] << (j + 1 < c.size() ? ' ' : '\n');
  }
  text << entries.str();
  return text.str();
}

// The figures of highs_lp.py's line "value V read_ms R solve_ms S highs_s H":
// the optimum, the linprog call timed by the script (ms) and the run time
// HiGHS reports in its log (s); -1 for a figure the line lacks.
struct HighsFigures {
  double value = 0, solveMs = -1, highsSeconds = -1;
};

inline HighsFigures ReadHighsLine(const std::string &line) {
  HighsFigures figures;
  std::istringstream words(line);
  std::string word;
  double number = 0;
  while (words >> word) {
    if (word == "value" && words >> number) {
      figures.value = number;
    } else if (word == "solve_ms" && words >> number) {
      figures.solveMs = number;
    } else if (word == "highs_s" && words >> number) {
      figures.highsSeconds = number;
    }
  }
  return figures;
}

} // namespace Bench

#endif // ZELVON_BENCH_HIGHS_H
