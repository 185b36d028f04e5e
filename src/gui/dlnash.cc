// zlwNashChoiceDialog: method choice and solver command lines.

#include "gui/dlnash.h"

#include <wx/sizer.h>

#include "gui/analysis.h"
#include "gui/dlcommon.h"
#include "gui/gamedoc.h"
#include "gui/solverprocess.h"

namespace {

// These texts are both the entries of the method list and the keys that RunOf() and OnMethod()
// compare with, since a choice hands back only its text. They must stay distinct and reach the
// list unchanged: an entry altered on the way, by translation for instance, would match no branch
// and yield an empty command.
const wxString s_recommended = wxT("with Zelvon's recommended method");
const wxString s_enumpure = wxT("by looking for pure strategy equilibria");
const wxString s_enummixed = wxT("by enumerating extreme points");
const wxString s_enumpoly = wxT("by solving systems of polynomial equations");
const wxString s_lp = wxT("by solving a linear program");
const wxString s_lcp = wxT("by solving a linear complementarity program");
const wxString s_liap = wxT("by minimizing the Lyapunov function");
const wxString s_logit = wxT("by tracing logit equilibria");
const wxString s_simpdiv = wxT("by simplicial subdivision");

// The values are the positions of the entries in m_countChoice, whose selection is passed on as
// the count unconverted, so the entries and these numbers must change together. They run from
// least to most, which lets the constructor fall back to a smaller count by subtracting 1.
enum { COUNT_ONE = 0, COUNT_SOME = 1, COUNT_ALL = 2 };

} // namespace

zlwNashChoiceDialog::zlwNashChoiceDialog(wxWindow *p_parent, zlwGameDocument *p_doc)
    : wxDialog(p_parent, wxID_ANY, _("Compute Nash equilibria")), m_doc(p_doc),
      m_repChoice(nullptr) {
  auto *topSizer = new wxBoxSizer(wxVERTICAL);

  wxArrayString counts;
  counts.Add(_("Compute one Nash equilibrium"));
  counts.Add(_("Compute as many Nash equilibria as possible"));
  counts.Add(_("Compute all Nash equilibria"));
  m_countChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, counts);
  Bind(wxEVT_CHOICE, &zlwNashChoiceDialog::OnCount, this, m_countChoice->GetId());
  topSizer->Add(m_countChoice, 0, wxALL | wxEXPAND, 5);

  m_methodChoice = new wxChoice(this, wxID_ANY);
  topSizer->Add(m_methodChoice, 0, wxALL | wxEXPAND, 5);

  // Only a tree leaves a representation to choose. OnMethod() uses m_repChoice without a null
  // test, so it is bound only here, where the control exists; otherwise the pointer stays null and
  // GetCommand() takes the strategic form.
  if (m_doc->IsTree()) {
    wxArrayString reps;
    reps.Add(_("using the extensive game"));
    reps.Add(_("using the strategic game"));
    m_repChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, reps);
    m_repChoice->SetSelection(0);
    Bind(wxEVT_CHOICE, &zlwNashChoiceDialog::OnMethod, this, m_methodChoice->GetId());
    topSizer->Add(m_repChoice, 0, wxALL | wxEXPAND, 5);
  }

  // The buttons must exist before FillMethods() runs, because it looks up the OK button by its id
  // to enable or disable it.
  zlwAddButtonRow(this, topSizer);
  // All equilibria, or as many as a method can find here.
  int count = COUNT_ALL;
  // With three players and zelvon-logit as the only program found, the lists for 2 and 1 come out
  // empty and the loop ends at 0, whose list holds the recommended method and logit. Count 0 is
  // accepted untested, so its list may be empty too.
  while (count > COUNT_ONE && Methods(count).empty()) {
    count--;
  }
  m_countChoice->SetSelection(count);
  // Setting a selection from code sends no choice event, so OnCount() does not run and the list
  // has to be filled explicitly.
  FillMethods(count);
  zlwFinishDialog(this, topSizer);
}

// Candidates are gathered by count and game, then filtered by whether their program can be found.
// The recommended method goes in first because FillMethods() preselects the first entry that is
// left.
std::vector<wxString> zlwNashChoiceDialog::Methods(int p_count) const {
  std::vector<wxString> methods{s_recommended};
  if (p_count == COUNT_ONE) {
    if (m_doc->IsConstSum()) {
      methods.push_back(s_lp);
    }
    methods.push_back(s_simpdiv);
    methods.push_back(s_logit);
  } else if (p_count == COUNT_SOME) {
    if (m_doc->NumPlayers() == 2) {
      methods.push_back(s_lcp);
    }
    methods.push_back(s_enumpure);
    methods.push_back(s_liap);
  } else {
    if (m_doc->NumPlayers() == 2) {
      methods.push_back(s_enummixed);
    }
    methods.push_back(s_enumpoly);
  }
  // Only what the monitor can start.
  std::vector<wxString> found;
  for (const wxString &method : methods) {
    // Only the first word of the command matters here. The representation changes the options and
    // the description but not the program, so false serves for both.
    const Run run = RunOf(p_count, method, false);
    const std::vector<wxString> words = zlwSolverProcess::SplitCommand(run.command);
    if (!words.empty() && zlwSolverProcess::CanFindProgram(words[0])) {
      found.push_back(method);
    }
  }
  return found;
}

// Clearing the list drops its selection, so each refill selects the first entry again. With no
// entry, both the list and OK are disabled, which keeps the user from accepting a dialog without a
// method.
void zlwNashChoiceDialog::FillMethods(int p_count) {
  m_methodChoice->Clear();
  for (const wxString &method : Methods(p_count)) {
    m_methodChoice->Append(method);
  }
  const bool any = !m_methodChoice->IsEmpty();
  if (any) {
    m_methodChoice->SetSelection(0);
  }
  m_methodChoice->Enable(any);
  if (wxWindow *ok = FindWindow(wxID_OK)) {
    ok->Enable(any);
  }
}

void zlwNashChoiceDialog::OnCount(wxCommandEvent &p_event) { FillMethods(p_event.GetSelection()); }

void zlwNashChoiceDialog::OnMethod(wxCommandEvent &p_event) {
  const wxString method = m_methodChoice->GetString(p_event.GetSelection());
  // Both methods work on the strategic form alone, so position 1 is set and locked. Any other
  // method unlocks the control but leaves its position as it is.
  if (method == s_simpdiv || method == s_enummixed) {
    m_repChoice->SetSelection(1);
    m_repChoice->Enable(false);
  } else {
    m_repChoice->Enable(true);
  }
}

// The fields returned are, in order, the command, whether results are read as rationals, whether
// profiles are behaviour profiles, and the description.
zlwNashChoiceDialog::Run zlwNashChoiceDialog::RunOf(int p_count, const wxString &p_method,
                                                    bool p_useTree) const {
  const wxString prefix = wxT("zelvon-");
  const wxString option = p_useTree ? wxString() : wxString(wxT(" -S "));
  const wxString rep = p_useTree ? wxT("in extensive game") : wxT("in strategic game");
  const wxString countText = (p_count == COUNT_ONE)    ? wxT("One equilibrium")
                             : (p_count == COUNT_SOME) ? wxT("Some equilibria")
                                                       : wxT("All equilibria");
  const bool twoPlayers = (m_doc->NumPlayers() == 2);

  // The recommendation depends on the count and the game: for one equilibrium, lp with two players
  // and a constant sum, otherwise logit; for some, lcp with two players, otherwise enumpoly; for
  // all, enummixed with two players, otherwise enumpoly.
  if (p_method == s_recommended) {
    if (p_count == COUNT_ONE) {
      if (twoPlayers && m_doc->IsConstSum()) {
        return {prefix + "lp" + option, true, p_useTree,
                "One equilibrium by solving a linear program " + rep};
      }
      return {"zelvon-logit -e -d 10", false, p_useTree, "One equilibrium by logit tracing " + rep};
    }
    if (p_count == COUNT_SOME) {
      if (twoPlayers) {
        return {prefix + "lcp" + option, true, p_useTree,
                "Some equilibria by solving a linear complementarity program " + rep};
      }
      return {prefix + "enumpoly -d 10" + option, false, p_useTree,
              "Some equilibria by solving polynomial systems " + rep};
    }
    if (twoPlayers) {
      // The third field is false whatever p_useTree says, since this method yields mixed profiles
      // of the strategic form.
      return {"zelvon-enummixed", true, false,
              "All equilibria by enumeration of mixed strategies in strategic game"};
    }
    return {prefix + "enumpoly -d 10" + option, false, p_useTree,
            "All equilibria by solving polynomial systems " + rep};
  }
  if (p_method == s_enumpure) {
    return {prefix + "enumpure" + option, true, p_useTree,
            countText + " in pure strategies " + rep};
  }
  if (p_method == s_enummixed) {
    return {prefix + "enummixed" + option, true, false,
            countText + " by enumeration of mixed strategies in strategic game"};
  }
  if (p_method == s_enumpoly) {
    return {prefix + "enumpoly -d 10" + option, false, p_useTree,
            countText + " by solving polynomial systems " + rep};
  }
  if (p_method == s_lp) {
    return {prefix + "lp" + option, true, p_useTree,
            countText + " by solving a linear program " + rep};
  }
  if (p_method == s_lcp) {
    return {prefix + "lcp" + option, true, p_useTree,
            countText + " by solving a linear complementarity program " + rep};
  }
  if (p_method == s_liap) {
    return {prefix + "liap -d 10" + option, false, p_useTree,
            countText + " by function minimization " + rep};
  }
  if (p_method == s_logit) {
    return {prefix + "logit -e -d 10" + option, false, p_useTree,
            countText + " by logit tracing " + rep};
  }
  if (p_method == s_simpdiv) {
    return {prefix + "simpdiv" + option, false, false,
            countText + " by simplicial subdivision in strategic game"};
  }
  return {};
}

zlwAnalysisOutput *zlwNashChoiceDialog::GetCommand() const {
  const bool useTree = (m_repChoice != nullptr && m_repChoice->GetSelection() == 0);
  const Run run =
      RunOf(m_countChoice->GetSelection(), m_methodChoice->GetStringSelection(), useTree);
  if (run.command.empty()) {
    return nullptr;
  }
  zlwAnalysisOutput *output;
  // The number type of the list follows the method: rationals for lp, lcp, enumpure and enummixed,
  // doubles for enumpoly, liap, logit and simpdiv.
  if (run.exact) {
    output = new zlwAnalysisProfileList<Zelvon::Rational>(m_doc, run.behav);
  } else {
    output = new zlwAnalysisProfileList<double>(m_doc, run.behav);
  }
  output->SetCommand(run.command);
  output->SetDescription(run.description);
  return output;
}
