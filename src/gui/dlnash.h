// zlwNashChoiceDialog: the first step of computing Nash equilibria. The
// user picks how many equilibria to look for, a method and, for a game with
// a tree, whether to work on the tree or its strategic form; GetCommand()
// turns the three choices into a new, empty list of computed profiles that
// carries the solver's command line and a description of the computation.
//
// The method lists depend on the count and on the game (two players,
// constant-sum), and offer only the methods whose program the monitor
// would find (beside the workbench or on PATH); the dialog starts on "all"
// or, when no method finds all, on the next count that has one, and OK
// stays disabled while the list is empty. The methods that work only on
// the strategic form (enumerating extreme points, simplicial subdivision)
// hold the representation choice at "using the strategic game" until
// another method is chosen.

#ifndef ZELVON_GUI_DLNASH_H
#define ZELVON_GUI_DLNASH_H

#include <vector>

#include <wx/choice.h>
#include <wx/dialog.h>

class zlwAnalysisOutput;
class zlwGameDocument;

class zlwNashChoiceDialog : public wxDialog {
public:
  zlwNashChoiceDialog(wxWindow *p_parent, zlwGameDocument *p_doc);

  // A new output for the current choices, owned by the caller; null only
  // for a method text that is none of the dialog's own.
  zlwAnalysisOutput *GetCommand() const;

  wxChoice *GetCountChoice() const { return m_countChoice; }
  wxChoice *GetMethodChoice() const { return m_methodChoice; }
  // Null for a game without a tree.
  wxChoice *GetRepChoice() const { return m_repChoice; }

private:
  // One way to run a computation: what the output is made of and says.
  struct Run {
    wxString command;
    bool exact = false, behav = false;
    wxString description;
  };
  // The run of a method for a count (an empty command for a text that is
  // none of the dialog's methods).
  Run RunOf(int p_count, const wxString &p_method, bool p_useTree) const;
  // The methods offered for a count, in order.
  std::vector<wxString> Methods(int p_count) const;
  void FillMethods(int p_count);
  void OnCount(wxCommandEvent &p_event);
  void OnMethod(wxCommandEvent &p_event);

  zlwGameDocument *m_doc;
  wxChoice *m_countChoice, *m_methodChoice, *m_repChoice;
};

#endif // ZELVON_GUI_DLNASH_H
