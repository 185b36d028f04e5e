// zlwNashMonitorDialog: runs one equilibrium computation. It hands the new
// profile list to the document, runs the list's command as a child process
// (zlwSolverDialog), sends it the game (the tree for behaviour profiles,
// the strategic form otherwise), puts every result line into the list
// while the child runs, and shows the profiles found so far, their count
// and the status.
//
// The count line and the views are refreshed after a batch of lines at
// most every 250 ms (and never more often than four times the cost of a
// refresh) while lines keep coming, so a solver that prints many lines
// never freezes the window and the run stays linear in the lines. The list
// goes to the document at the start without an undo step and the run
// records one step at its end; a run that ends abnormally without a
// profile records none, and its caller takes the empty list back
// (FoundNothing).

#ifndef ZELVON_GUI_DLNASHMON_H
#define ZELVON_GUI_DLNASHMON_H

#include <wx/stopwatch.h>

#include "gui/solverdialog.h"

class zlwAnalysisOutput;
class zlwGameDocument;

class zlwNashMonitorDialog : public zlwSolverDialog {
public:
  // Takes the output over (it goes to the document) and starts its command.
  zlwNashMonitorDialog(wxWindow *p_parent, zlwGameDocument *p_doc, zlwAnalysisOutput *p_command);

  wxStaticText *GetCountText() const { return m_countText; }
  wxWindow *GetProfileList() const { return m_profileList; }
  // The run has ended abnormally (stopped, failed, not started) without a
  // profile.
  bool FoundNothing() const;

private:
  void Start(zlwAnalysisOutput *p_command);
  void ShowCount();
  void RefreshViews();

  void OnLine(const std::string &p_line, bool p_atEnd) override;
  void OnLinesRead(bool p_more) override;
  void OnSolverEnd(int p_exitCode) override;

  zlwGameDocument *m_doc;
  zlwAnalysisOutput *m_output = nullptr;
  wxWindow *m_profileList;
  wxStaticText *m_countText;
  // Lines read since the views were last refreshed.
  bool m_refreshPending = false;
  wxStopWatch m_sinceRefresh;
  long m_refreshGap = 250;
};

#endif // ZELVON_GUI_DLNASHMON_H
