// The status line and the stop button of the solver dialogs.

#include "gui/solverdialog.h"

#include "gui/bitmaps/stop.xpm"

wxStaticText *zlwCreateSolverStatus(wxWindow *p_parent) {
  auto *status =
      new wxStaticText(p_parent, wxID_STATIC, _("The computation is currently in progress."));
  status->SetForegroundColour(*wxBLUE);
  return status;
}

void zlwShowSolverEnd(wxStaticText *p_status, int p_exitCode) {
  if (p_exitCode == 0) {
    p_status->SetLabel(_("The computation has completed."));
    p_status->SetForegroundColour(wxColour(0, 192, 0));
  } else {
    p_status->SetLabel(_("The computation ended abnormally."));
    p_status->SetForegroundColour(*wxRED);
  }
  p_status->GetParent()->Layout();
}

wxBitmapButton *zlwCreateStopButton(wxWindow *p_parent) {
  auto *button = new wxBitmapButton(p_parent, wxID_CANCEL, wxBitmap(stop_xpm));
  button->SetToolTip(_("Stop the computation"));
  button->Enable(false);
  return button;
}
