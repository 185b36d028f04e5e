// What the three solver dialogs share: the status line and its three
// states, and the stop button.

#ifndef ZELVON_GUI_SOLVERDIALOG_H
#define ZELVON_GUI_SOLVERDIALOG_H

#include <wx/bmpbuttn.h>
#include <wx/stattext.h>

// "The computation is currently in progress." in blue.
wxStaticText *zlwCreateSolverStatus(wxWindow *p_parent);
// Completed (green) for exit status 0, ended abnormally (red) otherwise.
void zlwShowSolverEnd(wxStaticText *p_status, int p_exitCode);
// The 24 x 24 stop button (wxID_CANCEL) with its tooltip, disabled.
wxBitmapButton *zlwCreateStopButton(wxWindow *p_parent);

#endif // ZELVON_GUI_SOLVERDIALOG_H
