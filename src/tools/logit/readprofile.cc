#include "tools/logit/readprofile.h"

#include <cmath>
#include <fstream>
#include <limits>

namespace Logit {

namespace {

// Skips blanks (not line ends) and returns the next character, or EOF.
int SkipBlanks(std::istream &p_stream) {
  int c = p_stream.peek();
  while (c == ' ' || c == '\t') {
    p_stream.get();
    c = p_stream.peek();
  }
  return c;
}

} // namespace

bool ReadProfile(std::istream &p_stream, Zelvon::Array<double> &p_profile) {
  for (int i = p_profile.First(); i <= p_profile.Last(); i++) {
    const int c = SkipBlanks(p_stream);
    if (!p_stream || c == std::char_traits<char>::eof() || c == '\n' || c == '\r') {
      return false;
    }
    double value;
    if (!(p_stream >> value) || !std::isfinite(value)) {
      return false;
    }
    p_profile[i] = value;
    if (i < p_profile.Last()) {
      const int sep = SkipBlanks(p_stream);
      if (sep == std::char_traits<char>::eof() || sep == '\n' || sep == '\r') {
        return false;
      }
      p_stream.get();
    }
  }
  p_stream.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  return true;
}

bool ReadProfileFile(const std::string &p_fileName, Zelvon::Array<double> &p_profile) {
  std::ifstream file(p_fileName);
  return file && ReadProfile(file, p_profile);
}

} // namespace Logit
