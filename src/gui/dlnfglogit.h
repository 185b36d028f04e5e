// The strategic logit dialog: traces the principal branch of the logit
// correspondence of the game's strategic form with "zelvon-logit -S" and
// draws it as the probability of every strategy against lambda
// (LogitPlotPanel). While the tool runs, the points only go into the
// branch; the graph is drawn once, at the end. Then the points can be shown
// as a table and the received lines saved as a CSV file; printing, the
// whole-graph view and the lambda scale work all along.
//
// LogitStrategic is the entry point: it builds the strategic form (the
// views are told), runs the dialog modally and reports a strategic form
// too large to build. The dialog does not change the document otherwise.

#ifndef ZELVON_GUI_DLNFGLOGIT_H
#define ZELVON_GUI_DLNFGLOGIT_H

#include <string>

#include <wx/button.h>
#include <wx/spinctrl.h>
#include <wx/toolbar.h>

#include "gui/logitplot.h"
#include "gui/solverdialog.h"

class zlwGameDocument;

void LogitStrategic(wxWindow *p_parent, zlwGameDocument *p_doc);

class LogitMixedDialog : public zlwLogitDialog {
public:
  // The document's game must have its strategic form built.
  LogitMixedDialog(wxWindow *p_parent, zlwGameDocument *p_doc);

  LogitPlotPanel *GetPlot() const { return m_plot; }
  wxToolBar *GetToolBar() const { return m_toolBar; }
  wxSpinCtrlDouble *GetScaler() const { return m_scaler; }

  // The tool "View the points in the correspondence".
  static const int VIEW_DATA = 2002;

private:
  void OnPoint(const wxString &p_line, bool p_atEnd) override;
  void OnSolverEnd(int p_exitCode) override;

  void OnPrint(wxCommandEvent &);
  void OnZoomFit(wxCommandEvent &);
  void OnViewData(wxCommandEvent &);
  void OnChangeScale(wxSpinDoubleEvent &);

  zlwGameDocument *m_doc;
  LogitPlotPanel *m_plot;
  wxSpinCtrlDouble *m_scaler;
  wxToolBar *m_toolBar;
};

#endif // ZELVON_GUI_DLNFGLOGIT_H
