/*
 * Turns each result line into numbers and, when that succeeds, into one mixed profile plus its
 * lambda, appended to two lists that stay equal in length.
 */
#include "gui/logitbranch.h"

#include <vector>

#include <wx/tokenzr.h>

#include "gui/analysis.h"
#include "gui/gamedoc.h"
#include "gui/textconv.h"

using namespace Zelvon;

bool LogitParsePoint(const wxString &p_line, std::vector<double> &p_values) {
  p_values.clear();
  wxStringTokenizer tokens(p_line, ",");
  while (tokens.HasMoreTokens()) {
    double value;
    if (!zlwReadValueField(ToStdString(tokens.GetNextToken()), value)) {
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
      // Field 0 is lambda, so fields and profile entries share an index: "0.5,0.2,0.8" gives
      // profile[1] = 0.2 and profile[2] = 0.8.
      profile[i] = static_cast<size_t>(i) < values.size() ? values[i] : 0.0;
    }
    m_profiles.Append(profile);
  } catch (const UndefinedException &) {
    // A tree whose strategic form is not built has no profile to fill.
    return;
  }
  // Reached only once the profile is stored, which keeps both lists paired.
  m_lambdas.Append(values[0]);
}
