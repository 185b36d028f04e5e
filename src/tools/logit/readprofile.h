// Reading a line of numbers from a start or frequency file: each number but
// the last followed by one non-blank separator character (a comma as a
// rule), blanks before numbers and separators skipped, the rest of the line
// ignored.

#ifndef ZELVON_TOOLS_LOGIT_READPROFILE_H
#define ZELVON_TOOLS_LOGIT_READPROFILE_H

#include <istream>
#include <string>

#include "libzelvon/array.h"

namespace Logit {

// Reads p_profile.Length() numbers from the first line of the stream into
// p_profile. False when the line holds fewer numbers, one does not parse,
// or one is not finite; entries not reached keep their values.
bool ReadProfile(std::istream &p_stream, Zelvon::Array<double> &p_profile);

// The same from the file with that name; false also when it cannot be opened.
bool ReadProfileFile(const std::string &p_fileName, Zelvon::Array<double> &p_profile);

} // namespace Logit

#endif // ZELVON_TOOLS_LOGIT_READPROFILE_H
