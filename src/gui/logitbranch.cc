#include "gui/logitbranch.h"

#include <cctype>
#include <cmath>
#include <vector>

#include <wx/tokenzr.h>

#include "gui/gamedoc.h"
#include "gui/textconv.h"
#include "libzelvon/rational.h"

using namespace Zelvon;

namespace {

// Whether the text is a decimal number as a whole: optional white space, an
// optional sign, digits with an optional fraction, and an optional exponent
// with digits. ToNumber reads such texts only as far as they go.
bool IsDecimalText(const std::string &p_text) {
  size_t i = 0, digits = 0;
  auto isDigit = [&](size_t p_at) {
    return p_at < p_text.size() && std::isdigit(static_cast<unsigned char>(p_text[p_at]));
  };
  while (i < p_text.size() && std::isspace(static_cast<unsigned char>(p_text[i]))) {
    i++;
  }
  if (i < p_text.size() && (p_text[i] == '-' || p_text[i] == '+')) {
    i++;
  }
  for (; isDigit(i); i++) {
    digits++;
  }
  if (i < p_text.size() && p_text[i] == '.') {
    for (i++; isDigit(i); i++) {
      digits++;
    }
  }
  if (digits == 0) {
    return false;
  }
  if (i < p_text.size() && (p_text[i] == 'e' || p_text[i] == 'E')) {
    i++;
    if (i < p_text.size() && (p_text[i] == '-' || p_text[i] == '+')) {
      i++;
    }
    if (!isDigit(i)) {
      return false;
    }
    while (isDigit(i)) {
      i++;
    }
  }
  return i == p_text.size();
}

// The value of a field that is a number text as a whole, as ToNumber reads
// it; false for any other field and for values that are not finite.
bool ParseField(const wxString &p_field, double &p_value) {
  const std::string text = ToStdString(p_field);
  // ToNumber reads a text without "." and "e" exactly, and refuses what is
  // left over; a decimal it reads only as far as it goes.
  if ((text.find('.') != std::string::npos || text.find('e') != std::string::npos) &&
      !IsDecimalText(text)) {
    return false;
  }
  try {
    p_value = static_cast<double>(ToNumber(text));
  } catch (const ValueException &) {
    return false;
  }
  return std::isfinite(p_value);
}

} // namespace

bool LogitParsePoint(const wxString &p_line, std::vector<double> &p_values) {
  p_values.clear();
  wxStringTokenizer tokens(p_line, ",");
  while (tokens.HasMoreTokens()) {
    double value;
    if (!ParseField(tokens.GetNextToken(), value)) {
      p_values.clear();
      return false;
    }
    p_values.push_back(value);
  }
  return !p_values.empty();
}

LogitMixedBranch::LogitMixedBranch(zlwGameDocument *p_doc) : m_doc(p_doc) {}

void LogitMixedBranch::AddProfile(const wxString &p_line) {
  std::vector<double> values;
  if (!LogitParsePoint(p_line, values)) {
    return;
  }
  try {
    MixedStrategyProfile<double> profile{StrategySupport(m_doc->GetGame())};
    for (int i = 1; i <= profile.Length(); i++) {
      profile[i] = static_cast<size_t>(i) < values.size() ? values[i] : 0.0;
    }
    m_profiles.Append(profile);
  } catch (const UndefinedException &) {
    // A tree whose strategic form is not built has no profile to fill.
    return;
  }
  m_lambdas.Append(values[0]);
}
