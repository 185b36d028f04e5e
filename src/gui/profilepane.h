// The profiles pane, the lower pane of a main window's splitter: a choice
// of the document's analysis outputs with the current one's description,
// and below it the list of the current output's profiles, as behaviour
// profiles (beside the tree) or as mixed profiles (beside the table).
//
// zlwAnalysisNotebook is the pane (a plain panel, despite the name); it
// holds zlwProfileListPanel, which holds the two lists and shows one. The
// lists are views of the document and refresh themselves; the pane's
// refresh costs one entry per analysis output.

#ifndef ZELVON_GUI_PROFILEPANE_H
#define ZELVON_GUI_PROFILEPANE_H

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include "gui/gamedoc.h"

class zlwProfileListPanel : public wxPanel, public zlwGameView {
public:
  // The behaviour list exists only for a game with a tree; both lists
  // start hidden.
  zlwProfileListPanel(wxWindow *p_parent, zlwGameDocument *p_doc);

  // The lists refresh themselves.
  void OnUpdate() override {}
  // Shows the mixed list, or else the behaviour list (none for a table
  // game).
  void ShowMixed(bool p_show);

private:
  wxWindow *m_behavProfiles;
  wxWindow *m_mixedProfiles;
};

class zlwAnalysisNotebook : public wxPanel, public zlwGameView {
public:
  zlwAnalysisNotebook(wxWindow *p_parent, zlwGameDocument *p_doc);

  // Refills the choice ("Profiles 1", "Profiles 2", ...), selects the
  // current output and shows its description.
  void OnUpdate() override;
  void ShowMixed(bool p_show) { m_profiles->ShowMixed(p_show); }

private:
  zlwProfileListPanel *m_profiles;
  wxChoice *m_choices;
  wxStaticText *m_description;

  // Makes the chosen output current (a change of the views).
  void OnChoice(wxCommandEvent &p_event);
};

#endif // ZELVON_GUI_PROFILEPANE_H
