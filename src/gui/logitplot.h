// The graph of the strategic logit dialog: for every strategy of every
// player, its probability in the logit equilibrium against lambda.
//
// - LogitPlotPanel holds the branch received so far (LogitMixedBranch, by
//   value), the strategy list on the left and the plot on the right. The
//   dialog gives it every result line (AddProfile, which does not redraw),
//   calls Plot() once the tool has ended, and routes its tools to the
//   panel: printing (PrintGraph), the whole graph (FitZoom) and the scale
//   control (SetScaleFactor). GetBranch() feeds the point table.
// - zlwLogitPlotCtrl shows x = s * lambda / (1 + s * lambda) for the scale
//   factor s, so that every lambda >= 0 lies in [0, 1); its x ticks stand
//   where the plot puts them and are labelled with the lambdas they stand
//   for (x = 1 is an unbounded lambda, "inf").
// - zlwLogitPlotStrategyList: one row per strategy (player, strategy, a
//   check box) in the players' colours; a click in the check-box column
//   shows or hides the strategy's curve and redraws at once. The cells are
//   the only record of what is shown, and they are read-only: only that
//   click changes them.
// - LogitPrintout: one page, the whole graph inset by 50 device units.
//
// Plot() rebuilds every curve from the whole branch, in global strategy
// order, each named "player:strategy" and drawn in its player's colour, a
// player's strategies told apart by their dash patterns (zlwStrategyPen),
// in the key too, and refits the view to the shown curves: linear in the
// points times the shown strategies. The game's strategies must not change
// while the panel lives (the dialog is modal).

#ifndef ZELVON_GUI_LOGITPLOT_H
#define ZELVON_GUI_LOGITPLOT_H

#include <wx/panel.h>
#include <wx/print.h>

#include "gui/logitbranch.h"
#include "gui/plot/plotctrl.h"
#include "gui/sheet/sheet.h"

class zlwGameDocument;

// The pen of a player's strategy (numbered from 1) in the graph and its
// key: width 1 in the player's colour, solid for the first strategy, then
// long dashes, short dashes, dots and dots with dashes; from the sixth on
// the five patterns again, darker, then lighter, and so on.
wxPen zlwStrategyPen(const wxColour &p_playerColour, int p_strategy);

class zlwLogitPlotCtrl : public zlwPlotCtrl {
public:
  zlwLogitPlotCtrl(wxWindow *p_parent, zlwGameDocument *p_doc);

  // Stores the factor; redraws nothing.
  void SetScaleFactor(double p_scale) { m_scaleFactor = p_scale; }
  double GetScaleFactor() const { return m_scaleFactor; }

  double LambdaToX(double p_lambda) const;
  double XToLambda(double p_x) const;

protected:
  void CalcXAxisTickPositions() override;

private:
  zlwGameDocument *m_doc;
  double m_scaleFactor;
};

class zlwLogitPlotStrategyList : public zlwSheet {
public:
  zlwLogitPlotStrategyList(wxWindow *p_parent, zlwGameDocument *p_doc);

  // Whether the strategy of that global index (from 1) has a curve.
  bool IsShown(int p_strategy);
  using zlwSheet::IsShown;

  void DrawCursorCellHighlight(wxDC &, const zlwSheetCellAttr &) override {}

private:
  void OnLeftDown(zlwSheetEvent &);
  void OnLeftUp(zlwSheetEvent &);

  zlwGameDocument *m_doc;
};

class LogitPlotPanel : public wxPanel {
public:
  LogitPlotPanel(wxWindow *p_parent, zlwGameDocument *p_doc);

  // Gives one result line of the logit tool to the branch.
  void AddProfile(const wxString &p_line) { m_branch.AddProfile(p_line); }
  // Rebuilds the curves of the shown strategies; with no points it leaves
  // the plot as it is.
  void Plot();
  void SetScaleFactor(double p_scale);
  // Fits the view to all curves.
  void FitZoom();
  // Prints the graph on one page, asking with the print dialog first; a
  // failure other than a cancel is reported in a message box over p_parent.
  void PrintGraph(wxWindow *p_parent);

  LogitMixedBranch &GetBranch() { return m_branch; }
  zlwPlotCtrl *GetPlotCtrl() const { return m_plotCtrl; }
  zlwLogitPlotStrategyList *GetStrategyList() const { return m_plotStrategies; }

private:
  void OnChangeStrategies(zlwSheetEvent &);

  zlwGameDocument *m_doc;
  LogitMixedBranch m_branch;
  zlwLogitPlotStrategyList *m_plotStrategies;
  zlwLogitPlotCtrl *m_plotCtrl;
};

class LogitPrintout : public wxPrintout {
public:
  LogitPrintout(zlwPlotCtrl *p_plot, const wxString &p_title);

  bool HasPage(int p_page) override { return p_page <= 1; }
  bool OnPrintPage(int p_page) override;
  void GetPageInfo(int *p_minPage, int *p_maxPage, int *p_selPageFrom, int *p_selPageTo) override;

  // The margin around the graph on every side, in device units.
  static constexpr int Margin = 50;

private:
  zlwPlotCtrl *m_plot;
};

#endif // ZELVON_GUI_LOGITPLOT_H
