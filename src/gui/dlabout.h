// zlwAboutDialog: the about box. The product picture, the program's name
// and kind, the version of this build and the toolkit version it was built
// with, above an OK button.

#ifndef ZELVON_GUI_DLABOUT_H
#define ZELVON_GUI_DLABOUT_H

#include <wx/dialog.h>
#include <wx/stattext.h>

class zlwAboutDialog : public wxDialog {
public:
  explicit zlwAboutDialog(wxWindow *p_parent);
};

// A static text of the parent, in the given font, for the caller to place.
wxStaticText *FormattedText(wxWindow *p_parent, const wxString &p_label, const wxFont &p_font);

#endif // ZELVON_GUI_DLABOUT_H
