/*
 * Fills an array of preset length with numbers from a stream or a named file.
 */
#include "tools/logit/readprofile.h"

#include <fstream>

#include "tools/common/numberline.h"

namespace Logit {

bool ReadProfile(std::istream &p_stream, Zelvon::Array<double> &p_profile) {
  const int first = p_profile.First();
  return Cli::ReadNumberLine(p_stream, p_profile.Length(), Cli::NumberLine::WithinLine,
                             [&](int i, double value) { p_profile[first + i] = value; });
}

bool ReadProfileFile(const std::string &p_fileName, Zelvon::Array<double> &p_profile) {
  std::ifstream file(p_fileName);
  // A file that fails to open short-circuits the test, leaving the profile untouched.
  return file && ReadProfile(file, p_profile);
}

} // namespace Logit
