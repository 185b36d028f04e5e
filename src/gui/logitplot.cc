/*
 * Draws strategy probabilities against lambda on an axis squeezed into [0, 1), and prints the
 * result. Result lines collect in the panel's branch without drawing; Plot() then reads the
 * check-box cells to see which strategies to show, maps each lambda through LambdaToX and hands
 * fresh curves to the plot control. A click in the list flips its cell first and then travels on
 * to the panel, which calls Plot() again. A new scale factor takes the same route, because the
 * curves store x values that are already mapped.
 */
#include "gui/logitplot.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "gui/gamedoc.h"
#include "gui/textconv.h"

using namespace Zelvon;

namespace {

wxFont AxisFont() { return wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS).Bold()); }

// Column 2 of the strategy list holds whether the strategy is shown.
constexpr int ShownColumn = 2;

} // namespace

wxPen zlwStrategyPen(const wxColour &p_playerColour, int p_strategy) {
  static const wxPenStyle styles[] = {wxPENSTYLE_SOLID, wxPENSTYLE_LONG_DASH, wxPENSTYLE_SHORT_DASH,
                                      wxPENSTYLE_DOT, wxPENSTYLE_DOT_DASH};
  constexpr int count = static_cast<int>(sizeof(styles) / sizeof(styles[0]));
  // A number below 1 counts as the first strategy, so the array index cannot go negative. Strategy
  // 7 has index 6: round 1, pattern 6 % 5 = 1 (long dashes).
  const int index = std::max(p_strategy, 1) - 1;
  // Each further round of the styles darker, then lighter, by steps.
  const int round = index / count;
  const int step = 35 * ((round + 1) / 2);
  // Lightness 100 leaves a colour unchanged. Rounds 1 to 4 give 65, 135, 30 and 170; from round 5
  // on the clamp yields 10 or 190 in turn, short of pure black and white, so later rounds repeat
  // those two shades.
  const int lightness = std::clamp(round % 2 == 1 ? 100 - step : 100 + step, 10, 190);
  const wxColour colour = (round == 0) ? p_playerColour : p_playerColour.ChangeLightness(lightness);
  return wxPen(colour, 1, styles[index % count]);
}

//----------------------------------------------------------------------------
//                             zlwLogitPlotCtrl
//----------------------------------------------------------------------------

zlwLogitPlotCtrl::zlwLogitPlotCtrl(wxWindow *p_parent, zlwGameDocument *p_doc)
    : zlwPlotCtrl(p_parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, zlwPLOT_DEFAULT),
      m_doc(p_doc), m_scaleFactor(1.0) {
  SetAxisLabelColour(*wxBLUE);
  SetAxisLabelFont(AxisFont());
  SetAxisColour(*wxBLUE);
  SetAxisFont(AxisFont());
  SetDrawSymbols(false);
  // Probabilities need no more room than this; SetAxisFont reserved more.
  int width = 0, height = 0, descent = 0, leading = 0;
  const wxFont font = GetAxisFont();
  GetTextExtent("0.88", &width, &height, &descent, &leading, &font);
  SetYAxisTextWidth(width + leading);
  SetXAxisLabel(_("Lambda"));
  SetShowXAxisLabel(true);
  SetYAxisLabel(_("Probability"));
  SetShowYAxisLabel(true);
  SetShowKey(true);
  // The full range of both axes, as mapped lambdas and probabilities both lie between 0 and 1.
  SetViewRect(wxRect2DDouble(0.0, 0.0, 1.0, 1.0), false);
}

// With factor 1, lambda 3 maps to 3 / 4 = 0.75; with factor 0.1 it maps to 0.3 / 1.3, about 0.23,
// so a smaller factor leaves more room for large lambdas.
double zlwLogitPlotCtrl::LambdaToX(double p_lambda) const {
  const double t = m_scaleFactor * p_lambda;
  return t / (t + 1.0);
}

// The inverse of LambdaToX: with factor 1, x = 0.75 gives 0.75 / 0.25 = 3. At x = 1 the divisor is
// 0 and the floating-point result is infinity.
double zlwLogitPlotCtrl::XToLambda(double p_x) const { return p_x / ((1.0 - p_x) * m_scaleFactor); }

void zlwLogitPlotCtrl::CalcXAxisTickPositions() {
  CalcXTicks([this](double p_x) { return XToLambda(p_x); });
}

//----------------------------------------------------------------------------
//                         zlwLogitPlotStrategyList
//----------------------------------------------------------------------------

zlwLogitPlotStrategyList::zlwLogitPlotStrategyList(wxWindow *p_parent, zlwGameDocument *p_doc)
    : zlwSheet(p_parent), m_doc(p_doc) {
  const Game game = m_doc->GetGame();
  const int strategies = game->MixedProfileLength();
  CreateGrid(strategies, 3);
  SetRowLabelWidth(0);
  SetColLabelHeight(0);
  SetGridLineColour(*wxWHITE);
  // Runs on across players, so a row is the global strategy index minus 1. With players of 2 and 3
  // strategies, the second player's first strategy is in row 2 and has global index 3.
  int row = 0;
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    const GamePlayer player = game->GetPlayer(pl);
    const wxColour colour = m_doc->GetStyle().GetPlayerColor(pl);
    for (int st = 1; st <= player->NumStrategies(); st++, row++) {
      if (st == 1) {
        // The player's name is one cell spanning all of that player's rows, so it is set up only
        // at the first strategy.
        SetCellSpan({row, 0}, {player->NumStrategies(), 1});
        SetCellValue({row, 0}, ToWxString(player->GetLabel()));
        SetAttrForegroundColour({row, 0}, colour);
        SetAttrAlignment({row, 0}, zlwSHEET_AttrAlignCenter, zlwSHEET_AttrAlignCenter);
        SetAttrReadOnly({row, 0});
      }
      SetCellValue({row, 1}, ToWxString(player->GetStrategy(st)->GetLabel()));
      SetAttrForegroundColour({row, 1}, colour);
      SetAttrReadOnly({row, 1});
      // Every strategy starts out shown. IsShown and OnLeftUp compare against this exact text.
      SetCellValue({row, ShownColumn}, "1");
      SetAttrForegroundColour({row, ShownColumn}, colour);
      SetAttrRenderer({row, ShownColumn},
                      zlwSheetCellRenderer(new zlwSheetCellBoolRendererRefData));
      SetAttrEditor({row, ShownColumn}, zlwSheetCellEditor(new zlwSheetCellBoolEditorRefData));
      // Read-only stops editing by the user; OnLeftUp still changes the cell through SetCellValue.
      SetAttrReadOnly({row, ShownColumn});
    }
  }
  AutoSizeCols(true);
  Bind(zlwEVT_SHEET_CELL_LEFT_DOWN, &zlwLogitPlotStrategyList::OnLeftDown, this, GetId());
  Bind(zlwEVT_SHEET_CELL_LEFT_UP, &zlwLogitPlotStrategyList::OnLeftUp, this, GetId());
}

bool zlwLogitPlotStrategyList::IsShown(int p_strategy) {
  return GetCellValue({p_strategy - 1, ShownColumn}) == "1";
}

void zlwLogitPlotStrategyList::OnLeftDown(zlwSheetEvent &) {
  // Taken: no cursor move, no editor.
}

void zlwLogitPlotStrategyList::OnLeftUp(zlwSheetEvent &p_event) {
  if (p_event.GetCol() != ShownColumn) {
    return;
  }
  const zlwSheetCoords cell = p_event.GetCoords();
  // The cell must change before the event is skipped, because the panel's handler reads it back
  // through IsShown.
  SetCellValue(cell, GetCellValue(cell) == "1" ? "0" : "1");
  RefreshCell(cell);
  // On to the panel, which redraws the graph.
  p_event.Skip();
}

//----------------------------------------------------------------------------
//                              LogitPlotPanel
//----------------------------------------------------------------------------

LogitPlotPanel::LogitPlotPanel(wxWindow *p_parent, zlwGameDocument *p_doc)
    : wxPanel(p_parent), m_doc(p_doc), m_branch(p_doc) {
  m_plotCtrl = new zlwLogitPlotCtrl(this, p_doc);
  m_plotCtrl->SetMinSize(wxSize(600, 400));

  auto *strategiesBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Show strategies"));
  m_plotStrategies = new zlwLogitPlotStrategyList(strategiesBox->GetStaticBox(), p_doc);
  strategiesBox->Add(m_plotStrategies, 1, wxEXPAND | wxALL, 5);
  // The box is not widened for its title on every toolkit.
  wxStaticBox *box = strategiesBox->GetStaticBox();
  strategiesBox->SetMinSize(box->GetTextExtent(box->GetLabelText()).x + 4 * box->GetCharWidth(),
                            -1);

  auto *sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(strategiesBox, 0, wxEXPAND | wxALL, 5);
  sizer->Add(m_plotCtrl, 0, wxALL, 5);
  // Arrives here only when the list's own handler skips the event, so clicks outside the check-box
  // column cause no replot.
  Bind(zlwEVT_SHEET_CELL_LEFT_UP, &LogitPlotPanel::OnChangeStrategies, this,
       m_plotStrategies->GetId());
  SetSizer(sizer);
  Layout();
}

void LogitPlotPanel::Plot() {
  const int points = m_branch.NumPoints();
  if (points == 0) {
    return;
  }
  // Comes after the test for points but before any strategy is checked: with every strategy
  // hidden, the plot ends up without curves.
  m_plotCtrl->DeleteCurve(-1, false);
  const Game game = m_doc->GetGame();
  // The shown strategies' curves, filled in one pass over the branch.
  std::vector<int> strategies;
  // Parallel to strategies: curves[k] belongs to global index strategies[k]. The pointers own the
  // curves until they are handed to the plot control.
  std::vector<std::unique_ptr<zlwPlotData>> curves;
  for (int i = 1; i <= game->MixedProfileLength(); i++) {
    if (!m_plotStrategies->IsShown(i)) {
      continue;
    }
    const GameStrategy strategy = game->GetStrategy(i);
    const GamePlayer player = strategy->GetPlayer();
    auto curve = std::make_unique<zlwPlotData>(points);
    curve->SetName(ToWxString(player->GetLabel()) + ":" + ToWxString(strategy->GetLabel()));
    curve->SetPen(zlwPLOTPEN_NORMAL,
                  zlwStrategyPen(m_doc->GetStyle().GetPlayerColor(player->GetNumber()),
                                 strategy->GetNumber()));
    strategies.push_back(i);
    curves.push_back(std::move(curve));
  }
  for (int j = 0; j < points; j++) {
    // Curve values count from 0, branch points from 1. Ascending order also keeps each list access
    // to a single step.
    const double x = m_plotCtrl->LambdaToX(m_branch.GetLambda(j + 1));
    const MixedStrategyProfile<double> &profile = m_branch.GetProfile(j + 1);
    for (size_t k = 0; k < curves.size(); k++) {
      curves[k]->SetValue(j, x, profile[strategies[k]]);
    }
  }
  for (auto &curve : curves) {
    // release() gives up ownership, so the curve is not destroyed together with the vector.
    m_plotCtrl->AddCurve(curve.release(), false, false);
  }
}

void LogitPlotPanel::SetScaleFactor(double p_scale) {
  // The factor has to be stored first, since Plot() maps every lambda with it.
  m_plotCtrl->SetScaleFactor(p_scale);
  Plot();
}

void LogitPlotPanel::FitZoom() { m_plotCtrl->MakeCurveVisible(-1, false); }

void LogitPlotPanel::PrintGraph(wxWindow *p_parent) {
  wxPrintDialogData data;
  wxPrinter printer(&data);
  LogitPrintout printout(m_plotCtrl, "Logit correspondence");
  // Print also returns false when the user cancels the dialog; the last error tells that apart
  // from a real failure.
  if (!printer.Print(p_parent, &printout, true) && wxPrinter::GetLastError() == wxPRINTER_ERROR) {
    wxMessageBox(_("There was an error in printing"), _("Error"), wxOK, p_parent);
  }
}

void LogitPlotPanel::OnChangeStrategies(zlwSheetEvent &) { Plot(); }

//----------------------------------------------------------------------------
//                               LogitPrintout
//----------------------------------------------------------------------------

LogitPrintout::LogitPrintout(zlwPlotCtrl *p_plot, const wxString &p_title)
    : wxPrintout(p_title), m_plot(p_plot) {}

bool LogitPrintout::OnPrintPage(int) {
  wxDC *dc = GetDC();
  if (dc == nullptr) {
    return false;
  }
  int width = 0, height = 0;
  dc->GetSize(&width, &height);
  // The margin is taken off both sides: a page of 1000 by 800 units leaves 900 by 700 starting at
  // (50, 50).
  m_plot->DrawWholePlot(*dc, wxRect(Margin, Margin, width - 2 * Margin, height - 2 * Margin), 72.0);
  return true;
}

void LogitPrintout::GetPageInfo(int *p_minPage, int *p_maxPage, int *p_selPageFrom,
                                int *p_selPageTo) {
  *p_minPage = 1;
  *p_maxPage = 1;
  *p_selPageFrom = 1;
  *p_selPageTo = 1;
}
