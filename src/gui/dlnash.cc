// zlwNashChoiceDialog: method choice and solver command lines.

#include "gui/dlnash.h"

#include <wx/sizer.h>

#include "gui/analysis.h"
#include "gui/dlcommon.h"
#include "gui/gamedoc.h"

namespace {

const wxString s_recommended = wxT("with Zelvon's recommended method");
const wxString s_enumpure = wxT("by looking for pure strategy equilibria");
const wxString s_enummixed = wxT("by enumerating extreme points");
const wxString s_enumpoly = wxT("by solving systems of polynomial equations");
const wxString s_lp = wxT("by solving a linear program");
const wxString s_lcp = wxT("by solving a linear complementarity program");
const wxString s_liap = wxT("by minimizing the Lyapunov function");
const wxString s_logit = wxT("by tracing logit equilibria");
const wxString s_simpdiv = wxT("by simplicial subdivision");

enum { COUNT_ONE = 0, COUNT_SOME = 1, COUNT_ALL = 2 };

// One way to run a computation: what the output is made of and says.
struct Run {
  wxString command;
  bool exact;
  bool behav;
  wxString description;
};

zlwAnalysisOutput *MakeOutput(zlwGameDocument *p_doc, const Run &p_run) {
  zlwAnalysisOutput *output;
  if (p_run.exact) {
    output = new zlwAnalysisProfileList<Zelvon::Rational>(p_doc, p_run.behav);
  } else {
    output = new zlwAnalysisProfileList<double>(p_doc, p_run.behav);
  }
  output->SetCommand(p_run.command);
  output->SetDescription(p_run.description);
  return output;
}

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
  m_countChoice->SetSelection(COUNT_ALL);
  Bind(wxEVT_CHOICE, &zlwNashChoiceDialog::OnCount, this, m_countChoice->GetId());
  topSizer->Add(m_countChoice, 0, wxALL | wxEXPAND, 5);

  m_methodChoice = new wxChoice(this, wxID_ANY);
  FillMethods(COUNT_ALL);
  topSizer->Add(m_methodChoice, 0, wxALL | wxEXPAND, 5);

  if (m_doc->IsTree()) {
    wxArrayString reps;
    reps.Add(_("using the extensive game"));
    reps.Add(_("using the strategic game"));
    m_repChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, reps);
    m_repChoice->SetSelection(0);
    Bind(wxEVT_CHOICE, &zlwNashChoiceDialog::OnMethod, this, m_methodChoice->GetId());
    topSizer->Add(m_repChoice, 0, wxALL | wxEXPAND, 5);
  }

  zlwAddButtonRow(this, topSizer);
  zlwFinishDialog(this, topSizer);
}

void zlwNashChoiceDialog::FillMethods(int p_count) {
  const bool twoPlayers = (m_doc->NumPlayers() == 2);
  m_methodChoice->Clear();
  m_methodChoice->Append(s_recommended);
  if (p_count == COUNT_ONE) {
    if (m_doc->IsConstSum()) {
      m_methodChoice->Append(s_lp);
    }
    m_methodChoice->Append(s_simpdiv);
    m_methodChoice->Append(s_logit);
  } else if (p_count == COUNT_SOME) {
    if (twoPlayers) {
      m_methodChoice->Append(s_lcp);
    }
    m_methodChoice->Append(s_enumpure);
    m_methodChoice->Append(s_liap);
  } else {
    if (twoPlayers) {
      m_methodChoice->Append(s_enummixed);
    }
    m_methodChoice->Append(s_enumpoly);
  }
  m_methodChoice->SetSelection(0);
}

void zlwNashChoiceDialog::OnCount(wxCommandEvent &p_event) { FillMethods(p_event.GetSelection()); }

void zlwNashChoiceDialog::OnMethod(wxCommandEvent &p_event) {
  const wxString method = m_methodChoice->GetString(p_event.GetSelection());
  if (method == s_simpdiv || method == s_enummixed) {
    m_repChoice->SetSelection(1);
    m_repChoice->Enable(false);
  } else {
    m_repChoice->Enable(true);
  }
}

zlwAnalysisOutput *zlwNashChoiceDialog::GetCommand() const {
  const bool useTree = (m_repChoice != nullptr && m_repChoice->GetSelection() == 0);
  const wxString prefix = wxT("zelvon-");
  const wxString option = useTree ? wxString() : wxString(wxT(" -S "));
  const wxString rep = useTree ? wxT("in extensive game") : wxT("in strategic game");
  const int count = m_countChoice->GetSelection();
  const wxString countText = (count == COUNT_ONE)    ? wxT("One equilibrium")
                             : (count == COUNT_SOME) ? wxT("Some equilibria")
                                                     : wxT("All equilibria");
  const wxString method = m_methodChoice->GetStringSelection();
  const bool twoPlayers = (m_doc->NumPlayers() == 2);

  if (method == s_recommended) {
    if (count == COUNT_ONE) {
      if (twoPlayers && m_doc->IsConstSum()) {
        return MakeOutput(m_doc, {prefix + "lp" + option, true, useTree,
                                  "One equilibrium by solving a linear program " + rep});
      }
      return MakeOutput(m_doc, {"zelvon-logit -e -d 10", false, useTree,
                                "One equilibrium by logit tracing " + rep});
    }
    if (count == COUNT_SOME) {
      if (twoPlayers) {
        return MakeOutput(m_doc,
                          {prefix + "lcp" + option, true, useTree,
                           "Some equilibria by solving a linear complementarity program " + rep});
      }
      return MakeOutput(m_doc, {prefix + "enumpoly -d 10" + option, false, useTree,
                                "Some equilibria by solving polynomial systems " + rep});
    }
    if (twoPlayers) {
      return MakeOutput(m_doc,
                        {"zelvon-enummixed", true, false,
                         "All equilibria by enumeration of mixed strategies in strategic game"});
    }
    return MakeOutput(m_doc, {prefix + "enumpoly -d 10" + option, false, useTree,
                              "All equilibria by solving polynomial systems " + rep});
  }
  if (method == s_enumpure) {
    return MakeOutput(m_doc, {prefix + "enumpure" + option, true, useTree,
                              countText + " in pure strategies " + rep});
  }
  if (method == s_enummixed) {
    return MakeOutput(m_doc, {prefix + "enummixed" + option, true, false,
                              countText + " by enumeration of mixed strategies in strategic game"});
  }
  if (method == s_enumpoly) {
    return MakeOutput(m_doc, {prefix + "enumpoly -d 10" + option, false, useTree,
                              countText + " by solving polynomial systems " + rep});
  }
  if (method == s_lp) {
    return MakeOutput(m_doc, {prefix + "lp" + option, true, useTree,
                              countText + " by solving a linear program " + rep});
  }
  if (method == s_lcp) {
    return MakeOutput(m_doc, {prefix + "lcp" + option, true, useTree,
                              countText + " by solving a linear complementarity program " + rep});
  }
  if (method == s_liap) {
    return MakeOutput(m_doc, {prefix + "liap -d 10" + option, false, useTree,
                              countText + " by function minimization " + rep});
  }
  if (method == s_logit) {
    return MakeOutput(m_doc, {prefix + "logit -e -d 10" + option, false, useTree,
                              countText + " by logit tracing " + rep});
  }
  if (method == s_simpdiv) {
    return MakeOutput(m_doc, {prefix + "simpdiv" + option, false, false,
                              countText + " by simplicial subdivision in strategic game"});
  }
  return nullptr;
}
