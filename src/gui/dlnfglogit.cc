// The strategic logit dialog.

#include "gui/dlnfglogit.h"

#include <sstream>

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "gui/bitmaps/datasrc.xpm"
#include "gui/bitmaps/print.xpm"
#include "gui/bitmaps/savedata.xpm"
#include "gui/bitmaps/zoomfit.xpm"
#include "gui/dlcommon.h"
#include "gui/gamedoc.h"
#include "gui/logitpoints.h"
#include "gui/menuconst.h"
#include "gui/textconv.h"
#include "gui/zelvon.h"

namespace {

// The ids share one dialog with the tool VIEW_DATA, which is 2002, so the three values must stay
// different.
const int TIMER_ID = 2000;
const int PROCESS_ID = 2001;

} // namespace

// The strategic form is built before the dialog is constructed, because the constructor writes the
// game out in that form at once. If building throws, the edit is cancelled, the message is shown
// and no dialog opens.
void LogitStrategic(wxWindow *p_parent, zlwGameDocument *p_doc) {
  // The strategy stack is reset: the views follow it.
  zlwDocumentEdit edit(p_doc, ZLW_DOC_MODIFIED_NONE);
  try {
    p_doc->BuildNfg();
  } catch (const Zelvon::Exception &e) {
    edit.Cancel();
    zlwExceptionDialog(e.GetDescription(), p_parent);
    return;
  }
  // The edit is committed before the modal loop starts, so it does not stay open for as long as
  // the dialog is shown.
  edit.Commit();
  LogitMixedDialog dialog(p_parent, p_doc);
  dialog.ShowModal();
}

// The solver is started last: OnPoint() needs the plot and OnSolverEnd() the toolbar as well, so
// both must exist before the tool can deliver anything.
LogitMixedDialog::LogitMixedDialog(wxWindow *p_parent, zlwGameDocument *p_doc)
    : zlwLogitDialog(p_parent, TIMER_ID, PROCESS_ID), m_doc(p_doc) {
  wxBoxSizer *topSizer = GetTopSizer();

  m_toolBar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxTB_HORIZONTAL | wxNO_BORDER);
  m_toolBar->SetWindowStyle(wxTB_FLAT | wxTB_HORIZONTAL);
  m_toolBar->SetMargins(4, 4);
  m_toolBar->SetToolBitmapSize(wxSize(24, 24));
  const wxString saveHelp = _("Save the correspondence to a CSV file");
  m_toolBar->AddTool(wxID_SAVE, wxEmptyString, wxBitmap(savedata_xpm), saveHelp);
  m_toolBar->SetToolLongHelp(wxID_SAVE, saveHelp);
  // Saving and viewing the points stay disabled until OnSolverEnd(), so neither can act on a
  // branch that is still growing.
  m_toolBar->EnableTool(wxID_SAVE, false);
  const wxString viewHelp = _("View the points in the correspondence");
  m_toolBar->AddTool(VIEW_DATA, wxEmptyString, wxBitmap(datasrc_xpm), viewHelp);
  m_toolBar->SetToolLongHelp(VIEW_DATA, viewHelp);
  m_toolBar->EnableTool(VIEW_DATA, false);
  const wxString printHelp = _("Print the graph");
  m_toolBar->AddTool(wxID_PRINT, wxEmptyString, wxBitmap(print_xpm), printHelp);
  m_toolBar->SetToolLongHelp(wxID_PRINT, printHelp);
  m_toolBar->AddSeparator();
  const wxString fitHelp = _("Show the whole graph");
  m_toolBar->AddTool(ZLW_MENU_VIEW_ZOOMFIT, wxEmptyString, wxBitmap(zoomfit_xpm), fitHelp);
  m_toolBar->SetToolLongHelp(ZLW_MENU_VIEW_ZOOMFIT, fitHelp);

  m_toolBar->AddControl(new wxStaticText(m_toolBar, wxID_STATIC, _("Graph scaling:")));
  // The factor runs from 0.1 to 10 in steps of 0.1 and starts at 1. The single digit set below
  // matches the step, so each step is visible.
  m_scaler =
      new wxSpinCtrlDouble(m_toolBar, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           wxSP_ARROW_KEYS, 0.1, 10.0, 1.0, 0.1, "wxSpinCtrlDbl");
  m_scaler->SetDigits(1);
  m_toolBar->AddControl(m_scaler);
  // The toolbar has to be realized after its tools and controls are added, or they would not
  // appear properly.
  m_toolBar->Realize();
  topSizer->Add(m_toolBar, 0, wxALL | wxEXPAND, 5);

  Bind(
      wxEVT_TOOL, [this](wxCommandEvent &) { SaveOutput(); }, wxID_SAVE);
  Bind(wxEVT_TOOL, &LogitMixedDialog::OnPrint, this, wxID_PRINT);
  Bind(wxEVT_TOOL, &LogitMixedDialog::OnZoomFit, this, ZLW_MENU_VIEW_ZOOMFIT);
  Bind(wxEVT_TOOL, &LogitMixedDialog::OnViewData, this, VIEW_DATA);
  m_scaler->Bind(wxEVT_SPINCTRLDOUBLE, &LogitMixedDialog::OnChangeScale, this);

  auto *plotSizer = new wxBoxSizer(wxHORIZONTAL);
  m_plot = new LogitPlotPanel(this, m_doc);
  plotSizer->Add(m_plot, 0, wxALL | wxALIGN_CENTER, 5);
  topSizer->Add(plotSizer, 0, wxALL | wxALIGN_CENTER, 5);

  AddButtonRow({});

  std::ostringstream game;
  m_doc->GetGame()->WriteNfgFile(game);
  StartLogit("zelvon-logit -S", game.str());
}

// The end flag is ignored: a last line is added to the branch like the others, and drawing is left
// to OnSolverEnd().
void LogitMixedDialog::OnPoint(const wxString &p_line, bool) { m_plot->AddProfile(p_line); }

// The exit code is not looked at. After a run that stopped early, the points received until then
// are still drawn and can be viewed and saved.
void LogitMixedDialog::OnSolverEnd(int) {
  m_toolBar->EnableTool(wxID_SAVE, true);
  m_toolBar->EnableTool(VIEW_DATA, true);
  m_plot->Plot();
}

void LogitMixedDialog::OnPrint(wxCommandEvent &) { m_plot->PrintGraph(this); }

void LogitMixedDialog::OnZoomFit(wxCommandEvent &) { m_plot->FitZoom(); }

// The table takes its points from the plot's branch, the same data the graph is drawn from, and
// runs modally on top of this dialog.
void LogitMixedDialog::OnViewData(wxCommandEvent &) {
  LogitBranchDialog dialog(this, m_doc, m_plot->GetBranch());
  dialog.ShowModal();
}

void LogitMixedDialog::OnChangeScale(wxSpinDoubleEvent &) {
  m_plot->SetScaleFactor(m_scaler->GetValue());
}
