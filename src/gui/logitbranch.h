// LogitMixedBranch: the points of one principal branch of the logit
// correspondence on a game's strategic form, as "zelvon-logit -S" writes
// them: one result line per point, the value of lambda followed by the
// probability of every strategy (the global strategy index, players in
// order).
//
// The strategic logit dialog feeds it one line at a time while the tool
// runs; the logit plot draws it and the point table lists it. Points are
// only appended. A line is a point only when every field is a finite
// number, read by the one reader of result-line fields (zlwReadValueField:
// an integer, a fraction or a decimal, and nothing else in the field); any
// other line, such as the tool's
// notice "Bifurcation! at 12.3" or a line holding "nan", is left out and
// nothing is thrown. Fields that a line lacks give probability 0; fields
// beyond the game's strategies are ignored. Point i of the lambdas belongs
// to point i of the profiles.
//
// Cost: a line is parsed in time linear in its length plus the game's
// strategies. GetLambda and GetProfile walk the lists from the previous
// access, so reading the points in order costs one step each; reading
// GetLambdas() or GetProfiles() by index does not move that cursor.
// Memory is one profile (with its support) per point.

#ifndef ZELVON_GUI_LOGITBRANCH_H
#define ZELVON_GUI_LOGITBRANCH_H

#include <vector>

#include <wx/string.h>

#include "libzelvon/list.h"
#include "libzelvon/mixed.h"

class zlwGameDocument;

// The fields of a point line of the logit tool, lambda first: true when
// the line has at least one field and every field is a finite number as
// above; false (and no values) otherwise.
bool LogitParsePoint(const wxString &p_line, std::vector<double> &p_values);

class LogitMixedBranch {
public:
  // An empty branch of the document's game. Its strategies (for a tree,
  // its reduced strategic form) must be built: until they are, no line
  // becomes a point.
  explicit LogitMixedBranch(zlwGameDocument *p_doc);

  // Appends the point that the line holds, if it holds one.
  void AddProfile(const wxString &p_line);

  int NumPoints() const { return m_lambdas.Length(); }
  // Point i, from 1; IndexException outside 1..NumPoints().
  double GetLambda(int p_index) const { return m_lambdas[p_index]; }
  const Zelvon::MixedStrategyProfile<double> &GetProfile(int p_index) const {
    return m_profiles[p_index];
  }
  const Zelvon::List<double> &GetLambdas() const { return m_lambdas; }
  const Zelvon::List<Zelvon::MixedStrategyProfile<double>> &GetProfiles() const {
    return m_profiles;
  }

private:
  zlwGameDocument *m_doc;
  // Mutable for their cursors only: reads in order walk one step each.
  mutable Zelvon::List<double> m_lambdas;
  mutable Zelvon::List<Zelvon::MixedStrategyProfile<double>> m_profiles;
};

#endif // ZELVON_GUI_LOGITBRANCH_H
